// SPDX-License-Identifier: MIT
// Cursor: the predefined shapes and their names.
#include "host/Cursor.h"

#include "rt/Exception.h"

#include <array>

namespace formwork::host {

namespace {

constexpr std::array<const char*, 14> kNames = {"Default Cursor",
                                                "Crosshair Cursor",
                                                "Text Cursor",
                                                "Wait Cursor",
                                                "Southwest Resize Cursor",
                                                "Southeast Resize Cursor",
                                                "Northwest Resize Cursor",
                                                "Northeast Resize Cursor",
                                                "North Resize Cursor",
                                                "South Resize Cursor",
                                                "West Resize Cursor",
                                                "East Resize Cursor",
                                                "Hand Cursor",
                                                "Move Cursor"};

} // namespace

Cursor::Cursor(int type) : m_type(type) {
    if (type < DEFAULT_CURSOR || type > MOVE_CURSOR) {
        throw rt::IllegalArgumentException("illegal cursor type");
    }
}

std::string Cursor::getName() const {
    return kNames[std::size_t(m_type)];
}

std::string Cursor::toString() const {
    return "Cursor[" + getName() + "]";
}

} // namespace formwork::host
