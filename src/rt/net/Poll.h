// SPDX-License-Identifier: MIT
/// \file
/// Waiting on several sockets at once (a data listener and its control connection, say).
#pragma once

#include "rt/Export.h"

#include <initializer_list>

namespace formwork::rt::net {

/// Waits until one of the native handles can be read without blocking (data, end of stream, a
/// pending connection or an error) and returns its position in `handles`, the first such one when
/// several are; -1 once `timeoutMs` passes (a negative timeout waits for ever).
FORMWORK_RT_EXPORT int waitReadable(std::initializer_list<int> handles, int timeoutMs);

} // namespace formwork::rt::net
