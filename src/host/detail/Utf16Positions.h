// SPDX-License-Identifier: MIT
// Private to fw_host: the native editors count UTF-16 units, the toolkit counts code points.
// These convert positions between the two over the editor's current QString.
#pragma once

#include <QtCore/QString>
#include <algorithm>

namespace formwork::host::detail {

// Code-point index -> UTF-16 index; clamped to the string.
inline int utf16FromCodePoints(const QString& s, int cp) {
    int units = 0;
    const int n = int(s.size());
    for (int i = 0; i < cp && units < n; ++i) {
        units +=
            (s.at(units).isHighSurrogate() && units + 1 < n && s.at(units + 1).isLowSurrogate())
                ? 2
                : 1;
    }
    return units;
}

// UTF-16 index -> code-point index; an index inside a surrogate pair counts the pair as passed.
inline int codePointsFromUtf16(const QString& s, int units) {
    int cp = 0;
    const int n = std::min(units, int(s.size()));
    for (int i = 0; i < n; ++i) {
        if (!s.at(i).isLowSurrogate() || i == 0 || !s.at(i - 1).isHighSurrogate()) {
            ++cp;
        }
    }
    return cp;
}

} // namespace formwork::host::detail
