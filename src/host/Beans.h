// SPDX-License-Identifier: MIT
/// \class formwork::host::Beans
/// Beans: the component framework's process-wide flags. At design time bound components keep
/// their bindings but resolve nothing.
#pragma once

#include "host/Export.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT Beans {
public:
    static bool isDesignTime();
    static void setDesignTime(bool designTime);
    /// Whether a window system is there to show components (false before the toolkit runs
    /// under no display and without the offscreen platform).
    static bool isGuiAvailable();
};

} // namespace formwork::host
