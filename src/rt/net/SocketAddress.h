// SPDX-License-Identifier: MIT
/// \file
/// Conversions between InetAddress + port and the system's sockaddr forms, for the socket classes
/// of this folder only (not part of the public interface).
#pragma once

#include "rt/net/InetAddress.h"

#include <string>
#include <sys/socket.h>

namespace formwork::rt::net::detail {

socklen_t toSockaddr(const InetAddress& address, int port, sockaddr_storage& out);
InetAddress fromSockaddr(const sockaddr_storage& in, int* port);
/// "1.2.3.4:21" or "[::1]:21", for messages.
std::string describe(const InetAddress& address, int port);
/// The system's text for errno `err`.
std::string errorText(int err);

} // namespace formwork::rt::net::detail
