// SPDX-License-Identifier: MIT
// DemoCanvas: a panel painted with the toolkit's Graphics: shapes, a 3-D frame and text in
// Latin and Japanese script.
#pragma once

#include "host/Canvas.h"

namespace formwork::demo {

class DemoCanvas : public host::Canvas {
public:
    void paint(host::Graphics& g) override;
};

} // namespace formwork::demo
