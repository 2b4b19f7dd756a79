// SPDX-License-Identifier: MIT
/// \class formwork::host::Cursor
/// Cursor: the mouse pointer shapes the toolkit predefines (a plain value type).
#pragma once

#include "host/Export.h"

#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT Cursor {
public:
    static constexpr int DEFAULT_CURSOR = 0;
    static constexpr int CROSSHAIR_CURSOR = 1;
    static constexpr int TEXT_CURSOR = 2;
    static constexpr int WAIT_CURSOR = 3;
    static constexpr int SW_RESIZE_CURSOR = 4;
    static constexpr int SE_RESIZE_CURSOR = 5;
    static constexpr int NW_RESIZE_CURSOR = 6;
    static constexpr int NE_RESIZE_CURSOR = 7;
    static constexpr int N_RESIZE_CURSOR = 8;
    static constexpr int S_RESIZE_CURSOR = 9;
    static constexpr int W_RESIZE_CURSOR = 10;
    static constexpr int E_RESIZE_CURSOR = 11;
    static constexpr int HAND_CURSOR = 12;
    static constexpr int MOVE_CURSOR = 13;

    /// The default cursor.
    Cursor() = default;
    /// Throws IllegalArgumentException "illegal cursor type" outside DEFAULT_CURSOR..MOVE_CURSOR.
    explicit Cursor(int type);

    static Cursor getPredefinedCursor(int type) { return Cursor(type); }
    static Cursor getDefaultCursor() { return Cursor(); }

    int getType() const { return m_type; }
    /// "Default Cursor", "Crosshair Cursor", "Text Cursor", "Wait Cursor", "Southwest Resize
    /// Cursor", ... "Hand Cursor", "Move Cursor".
    std::string getName() const;
    std::string toString() const;

    friend bool operator==(const Cursor&, const Cursor&) = default;

private:
    int m_type = DEFAULT_CURSOR;
};

} // namespace formwork::host
