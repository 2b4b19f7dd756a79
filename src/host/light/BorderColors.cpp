// SPDX-License-Identifier: MIT
// The component colours that borders shade from.
#include "host/light/BorderColors.h"

#include "host/Component.h"

namespace formwork::host::light {

host::Color backgroundOf(host::Component* c) {
    return c != nullptr ? c->getBackground() : host::Color::lightGray;
}

host::Color foregroundOf(host::Component* c) {
    return c != nullptr ? c->getForeground() : host::Color::black;
}

} // namespace formwork::host::light
