// SPDX-License-Identifier: MIT
/// \file
/// Shared colour rule of the shaded borders: shades follow the component's background, light
/// grey when painting for no component.
#pragma once

#include "host/Color.h"
#include "host/light/Export.h"

namespace formwork::host {
class Component;
}

namespace formwork::host::light {

FORMWORK_LIGHT_EXPORT host::Color backgroundOf(host::Component* c);
FORMWORK_LIGHT_EXPORT host::Color foregroundOf(host::Component* c);

} // namespace formwork::host::light
