// SPDX-License-Identifier: MIT
/// \class formwork::host::Canvas
/// Canvas: a blank component to draw on; its default paint clears it to the background.
#pragma once

#include "host/Component.h"

namespace formwork::host {

class Canvas : public Component {
public:
    Canvas() = default;

    void paint(Graphics& g) override;

protected:
    bool isFocusTraversableByDefault() const override { return false; }
};

} // namespace formwork::host
