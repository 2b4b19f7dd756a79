// SPDX-License-Identifier: MIT
/// \file
/// Shared colour rule of the shaded borders: shades follow the component's background, light
/// grey when painting for no component.
#pragma once

#include "host/Color.h"

namespace formwork::host {
class Component;
}

namespace formwork::host::light {

host::Color backgroundOf(host::Component* c);
host::Color foregroundOf(host::Component* c);

} // namespace formwork::host::light
