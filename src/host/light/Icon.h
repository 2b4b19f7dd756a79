// SPDX-License-Identifier: MIT
/// \class formwork::host::light::Icon
/// Icon: a small fixed-size picture a lightweight component paints (a button face, a label).
/// Icons are shared between buttons and toolbar models, so they travel as shared_ptr.
#pragma once

#include "host/light/Export.h"

namespace formwork::host {
class Component;
class Graphics;
} // namespace formwork::host

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT Icon {
public:
    virtual ~Icon() = default;

    /// Paints with the top-left corner at (x, y); c is the component painted on and may be null.
    virtual void paintIcon(host::Component* c, host::Graphics& g, int x, int y) = 0;
    virtual int getIconWidth() const = 0;
    virtual int getIconHeight() const = 0;
};

} // namespace formwork::host::light
