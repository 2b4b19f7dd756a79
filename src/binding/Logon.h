// SPDX-License-Identifier: MIT
/// \class formwork::binding::Logon
/// Logon: the callback the layer calls when a connection cannot be opened. The handler may
/// correct the connection description (user name, password) and answers whether to try again.
#pragma once

#include "binding/Export.h"

namespace formwork::binding {

class ConnectionInfo;

class FORMWORK_BINDING_EXPORT Logon {
public:
    /// Codes passed to logonFailed.
    static constexpr int INVALID_AUTHORIZATION = 1; // the server refused the user or password
    static constexpr int CONNECTION_FAILED = 2;     // anything else (no server, bad URL ...)

    virtual ~Logon() = default;
    /// Called on the thread that connects, which waits for the answer. True: try again.
    virtual bool logonFailed(ConnectionInfo& connection, int code) = 0;
};

} // namespace formwork::binding
