// SPDX-License-Identifier: MIT
/// \class formwork::host::Canvas
/// Canvas: a blank component to draw on; its default paint clears it to the background.
#pragma once

#include "host/Component.h"
#include "host/Export.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT Canvas : public Component {
public:
    Canvas() = default;

    void paint(Graphics& g) override;

protected:
    bool isFocusTraversableByDefault() const override { return false; }
};

} // namespace formwork::host
