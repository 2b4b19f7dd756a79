// SPDX-License-Identifier: MIT
// Version: the library's own version, compiled into fw_rt.
#include "rt/Version.h"

namespace formwork {

std::string version() {
    return FORMWORK_VERSION_STRING;
}

} // namespace formwork
