// SPDX-License-Identifier: MIT
/// \class formwork::host::Insets
/// Insets: the borders a container keeps free on each side (a plain value type).
#pragma once

#include "host/Export.h"

#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT Insets {
public:
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    constexpr Insets() = default;
    constexpr Insets(int t, int l, int b, int r) : top(t), left(l), bottom(b), right(r) {}

    constexpr void set(int t, int l, int b, int r) {
        top = t;
        left = l;
        bottom = b;
        right = r;
    }

    constexpr bool equals(const Insets& o) const { return *this == o; }
    friend constexpr bool operator==(const Insets&, const Insets&) = default;

    /// "Insets[top=1,left=2,bottom=3,right=4]"
    std::string toString() const;
};

} // namespace formwork::host
