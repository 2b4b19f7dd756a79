// SPDX-License-Identifier: MIT
/// \class formwork::base::DateMaskFormatter
/// DateMaskFormatter: the date formatter of a value type (the SQL codes DATE 91, TIME 92,
/// TIMESTAMP 93) and a formatting style (FULL 0, LONG 1, MEDIUM 2, SHORT 3) for a locale; a
/// timestamp is its date and time patterns joined by a space.
#pragma once

#include "base/DateFormat.h"
#include "base/Export.h"
#include "rt/Locale.h"

#include <string>

namespace formwork::base {

class FORMWORK_BASE_EXPORT DateMaskFormatter {
public:
    static constexpr int DATE = 91;
    static constexpr int TIME = 92;
    static constexpr int TIMESTAMP = 93;
    static constexpr int FULL = 0;
    static constexpr int LONG = 1;
    static constexpr int MEDIUM = 2;
    static constexpr int SHORT = 3;

    /// The messages of the failures below, followed by ": " and the value.
    static constexpr const char* INVALID_TYPE = "Invalid date type";
    static constexpr const char* INVALID_STYLE = "Invalid date style";

    /// Throw IllegalArgumentException "Invalid date type: 4" / "Invalid date style: 7".
    static void checkType(int type);
    static void checkStyle(int style);

    static std::string getPattern(int type, int style,
                                  const rt::Locale& locale = rt::Locale::getDefault());
    static DateFormat getFormatter(int type, int style,
                                   const rt::Locale& locale = rt::Locale::getDefault());
};

} // namespace formwork::base
