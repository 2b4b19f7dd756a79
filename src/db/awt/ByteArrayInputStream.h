// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::ByteArrayInputStream
/// ByteArrayInputStream: a stream over bytes held in memory, read from the start; what the image
/// viewer keeps over the bytes of its image and hands back from a fetch.
#pragma once

#include "db/ControlsExport.h"
#include "rt/Value.h"
#include "rt/net/InputStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace formwork::db::awt {

class FORMWORK_DB_CONTROLS_EXPORT ByteArrayInputStream : public rt::net::InputStream {
public:
    explicit ByteArrayInputStream(rt::Bytes bytes) : m_bytes(std::move(bytes)) {}

    std::size_t read(char* buf, std::size_t len) override {
        std::size_t n = std::min(len, m_bytes.size() - m_pos);
        if (n > 0)
            std::memcpy(buf, m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }
    /// Back to the first byte, so the same stream can be read again.
    void reset() { m_pos = 0; }
    std::size_t available() const { return m_bytes.size() - m_pos; }
    const rt::Bytes& bytes() const { return m_bytes; }

private:
    rt::Bytes m_bytes;
    std::size_t m_pos = 0;
};

} // namespace formwork::db::awt
