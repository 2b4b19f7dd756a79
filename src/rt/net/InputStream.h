// SPDX-License-Identifier: MIT
/// \class formwork::rt::net::InputStream
/// InputStream: a source of bytes (a socket, a transfer, a buffered reader over either).
#pragma once

#include "rt/Export.h"

#include <cstddef>

namespace formwork::rt::net {

class FORMWORK_RT_EXPORT InputStream {
public:
    InputStream() = default;
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
    virtual ~InputStream() = default;

    /// Reads at most `len` bytes into `buf` and returns how many arrived; 0 means end of stream.
    /// Blocks until at least one byte is there; failures are rt::IOException.
    virtual std::size_t read(char* buf, std::size_t len) = 0;
    virtual void close() {}
};

} // namespace formwork::rt::net
