// SPDX-License-Identifier: MIT
/// \class formwork::host::light::Border
/// Border: what a lightweight component draws around its content and how much room that takes.
/// Borders carry no per-component state, so one border may serve many components (shared_ptr).
#pragma once

#include "host/Insets.h"
#include "host/light/Export.h"

namespace formwork::host {
class Component;
class Graphics;
} // namespace formwork::host

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT Border {
public:
    virtual ~Border() = default;

    /// Paints into the rectangle (x, y, width, height) of c's coordinate space; c may be null, and
    /// then colours that follow the component's background fall back to light grey.
    virtual void paintBorder(host::Component* c, host::Graphics& g, int x, int y, int width,
                             int height) = 0;
    virtual host::Insets getBorderInsets(host::Component* c) = 0;
    /// Whether the border paints every pixel of its insets (so the component need not clear them).
    virtual bool isBorderOpaque() const = 0;
};

} // namespace formwork::host::light
