// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::detail::CellText
/// CellText: a compact UTF-8 text for cell values, 16 bytes in the cell. Up to 15 bytes live in
/// place; longer texts take one exact-size block. Stored cells dominate a large table's memory.
#pragma once

#include "db/ModelExport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace formwork::db::awt::detail {

class FORMWORK_DB_MODEL_EXPORT CellText {
public:
    CellText() noexcept { clearInline(); }
    explicit CellText(std::string_view text) {
        clearInline();
        assign(text);
    }
    CellText(const CellText& o) : CellText(o.view()) {}
    CellText(CellText&& o) noexcept;
    CellText& operator=(const CellText& o);
    CellText& operator=(CellText&& o) noexcept;
    ~CellText() { freeHeap(); }

    void assign(std::string_view text);
    void clear() noexcept {
        freeHeap();
        clearInline();
    }

    std::string_view view() const noexcept;
    std::string str() const { return std::string(view()); }
    std::size_t size() const noexcept { return view().size(); }
    bool empty() const noexcept { return size() == 0; }

private:
    static constexpr std::size_t INLINE_MAX = 15;
    static constexpr unsigned char HEAP_TAG = 0xFF;

    bool onHeap() const noexcept { return m_buf[15] == HEAP_TAG; }
    void clearInline() noexcept {
        m_buf[0] = 0;
        m_buf[15] = 0;
    }
    void freeHeap() noexcept;

    /// Inline: bytes 0..14 hold the text, byte 15 its length. On the heap: a block pointer in bytes
    /// 0..7, the length in bytes 8..11, HEAP_TAG in byte 15.
    alignas(8) unsigned char m_buf[16];
};

} // namespace formwork::db::awt::detail
