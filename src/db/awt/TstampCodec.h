// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::TstampCodec
/// TstampCodec: the timestamp pattern language without a toolkit: compiled display patterns (the
/// formatter), compiled entry patterns (the parser), the fixed English name tables and weekdays.
#pragma once

#include "db/TstampExport.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace formwork::db::awt {

/// The calendar fields of one timestamp, as the codec reads and writes them.
struct FORMWORK_DB_TSTAMP_EXPORT TstampFields {
    int day = 1;     // 1 ... 31
    int month = 0;   // 0 = January ... 11 = December
    int year = 0;    // full year
    int hour = 0;    // 0 ... 23
    int minute = 0;  // 0 ... 59
    int second = 0;  // 0 ... 59
    int nanosec = 0; // 0 ... 999'999'999
    friend bool operator==(const TstampFields&, const TstampFields&) = default;
};

/// A display pattern compiled once into literal runs and codes, so formatting never re-scans it.
class FORMWORK_DB_TSTAMP_EXPORT TstampFormat {
public:
    explicit TstampFormat(std::string_view pattern);

    /// Appends the text for `f`; it always ends with the one space the pattern is extended by.
    void format(const TstampFields& f, std::string& out) const;
    std::string format(const TstampFields& f) const;

private:
    enum class Code : std::uint8_t {
        Literal,
        DayPadded,
        Day,
        WeekdayShort,
        WeekdayLong,
        Ordinal,
        MonthPadded,
        Month,
        MonthShort,
        MonthLong,
        YearShort,
        YearFull,
        AmHourPadded,
        AmHour,
        HourPadded,
        Hour,
        AmPm,
        MinutePadded,
        Minute,
        SecondPadded,
        Second,
        Nanos
    };
    struct Step {
        Code code;
        std::uint8_t digits;  // Nanos: how many leading digits of the nine
        std::uint32_t offset; // Literal: the run in m_literals
        std::uint32_t length;
    };

    void literal(char c);

    std::vector<Step> m_steps;
    std::string m_literals;
    std::size_t m_maxSize = 0; // the longest text the steps can write
    bool m_namesMonth = false; // M+ or M*: the month indexes a name table
};

/// An entry pattern reduced once to its compact element string ("MDY", "YMDhmsn" ...).
class FORMWORK_DB_TSTAMP_EXPORT TstampEntry {
public:
    explicit TstampEntry(std::string_view pattern);

    /// Reads `text` into `f`. Never fails: what cannot be used is skipped and the fields are
    /// clamped; fields whose element is missing keep their values; no elements changes nothing.
    void parse(TstampFields& f, std::string_view text) const;
    const std::string& elements() const { return m_elements; }

private:
    std::string m_elements;
};

class FORMWORK_DB_TSTAMP_EXPORT TstampCodec {
public:
    /// The codes of the pattern language, tried in this order (tables, then index).
    static constexpr std::array<std::string_view, 5> DAY{"DD", "D%", "D+", "D*", "TH"};
    static constexpr std::array<std::string_view, 4> MON{"MM", "M%", "M+", "M*"};
    static constexpr std::array<std::string_view, 2> YEA{"YY", "Y*"};
    static constexpr std::array<std::string_view, 5> HOU{"HH", "H%", "hh", "h%", "AM"};
    static constexpr std::array<std::string_view, 2> MIN{"mm", "m%"};
    static constexpr std::array<std::string_view, 2> SEC{"ss", "s%"};
    /// The nanosecond table; `NAN` itself is a macro of `<cmath>`.
    static constexpr std::array<std::string_view, 1> NANO{"n"};
    static constexpr std::array<std::string_view, 12> nMON{"Jan.", "Feb.", "Mar.", "Apr.",
                                                           "May ", "Jun.", "Jul.", "Aug.",
                                                           "Sep.", "Oct.", "Nov.", "Dec."};
    static constexpr std::array<std::string_view, 12> NMON{
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    static constexpr std::array<std::string_view, 7> nDAY{"Sun.", "Mon.", "Tue.", "Wed.",
                                                          "Thu.", "Fri.", "Sat."};
    static constexpr std::array<std::string_view, 7> NDAY{
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static constexpr std::array<std::string_view, 14> WAYS{"DDMMYY",
                                                           "D% M% YY",
                                                           "D%/M%/Y*",
                                                           "Y*-MM-DD",
                                                           "DD/MM/YY",
                                                           "D%-M+-YY",
                                                           "D% M* Y*",
                                                           "D+ D% M+ Y*",
                                                           "D* D% M+ Y*",
                                                           "M* D% YY",
                                                           "D* M* D% Y*",
                                                           "<< M%.D%.YY >>",
                                                           "Today is D* the D% th of M* Y*",
                                                           "DD -- MM -- Y*"};
    static constexpr std::array<int, 13> moffset{0,   31,  59,  90,  120, 151, 181,
                                                 212, 243, 273, 304, 334, 365};

    /// 1 = Sunday ... 7 = Saturday in the host's default calendar; month 0-based, and days or
    /// months out of range roll over into the following ones. That calendar (and so the parser's
    /// "has 29 February" test) is Julian before 1582-10-15 (1500 has a 29 February; 1582-10-04 is
    /// followed by 1582-10-15) and Gregorian from then on; a day in the skipped gap reads as a
    /// Julian date, as the host reads it.
    static int calculday(int day, int month, int year);

    /// Compiled patterns, shared process-wide by pattern text (a bounded cache, safe on any
    /// thread).
    static std::shared_ptr<const TstampFormat> displayFormat(std::string_view pattern);
    static std::shared_ptr<const TstampEntry> entryFormat(std::string_view pattern);
};

} // namespace formwork::db::awt
