// SPDX-License-Identifier: MIT
// CellText: inline/heap switching of the compact cell text.
#include "db/awt/CellText.h"

#include <cstring>
#include <memory>
#include <stdexcept>

namespace formwork::db::awt::detail {

namespace {

char* heapPtr(const unsigned char* buf) {
    char* p;
    std::memcpy(&p, buf, sizeof p);
    return p;
}

std::uint32_t heapSize(const unsigned char* buf) {
    std::uint32_t n;
    std::memcpy(&n, buf + 8, sizeof n);
    return n;
}

} // namespace

CellText::CellText(CellText&& o) noexcept {
    std::memcpy(m_buf, o.m_buf, sizeof m_buf);
    o.clearInline();
}

CellText& CellText::operator=(const CellText& o) {
    if (this != &o)
        assign(o.view());
    return *this;
}

CellText& CellText::operator=(CellText&& o) noexcept {
    if (this == &o)
        return *this;
    freeHeap();
    std::memcpy(m_buf, o.m_buf, sizeof m_buf);
    o.clearInline();
    return *this;
}

std::string_view CellText::view() const noexcept {
    if (onHeap())
        return {heapPtr(m_buf), heapSize(m_buf)};
    return {reinterpret_cast<const char*>(m_buf), m_buf[15]};
}

void CellText::assign(std::string_view text) {
    if (text.size() > UINT32_MAX)
        throw std::length_error("cell text too long");
    if (text.size() <= INLINE_MAX) {
        // Copy first: `text` may point into this object's own block.
        unsigned char tmp[INLINE_MAX];
        if (!text.empty())
            std::memcpy(tmp, text.data(), text.size());
        freeHeap();
        if (!text.empty())
            std::memcpy(m_buf, tmp, text.size());
        m_buf[15] = static_cast<unsigned char>(text.size());
        return;
    }
    char* block = std::allocator<char>().allocate(text.size());
    std::memcpy(block, text.data(), text.size());
    freeHeap();
    auto n = static_cast<std::uint32_t>(text.size());
    std::memcpy(m_buf, &block, sizeof block);
    std::memcpy(m_buf + 8, &n, sizeof n);
    m_buf[15] = HEAP_TAG;
}

void CellText::freeHeap() noexcept {
    if (!onHeap())
        return;
    std::allocator<char>().deallocate(heapPtr(m_buf), heapSize(m_buf));
    clearInline();
}

} // namespace formwork::db::awt::detail
