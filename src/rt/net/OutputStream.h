// SPDX-License-Identifier: MIT
/// \class formwork::rt::net::OutputStream
/// OutputStream: a sink of bytes; a write returns once every byte has been handed on.
#pragma once

#include "rt/Export.h"

#include <cstddef>
#include <string_view>

namespace formwork::rt::net {

class FORMWORK_RT_EXPORT OutputStream {
public:
    OutputStream() = default;
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    virtual ~OutputStream() = default;

    virtual void write(const char* buf, std::size_t len) = 0;
    void write(std::string_view text) { write(text.data(), text.size()); }
    virtual void flush() {}
    virtual void close() {}
};

} // namespace formwork::rt::net
