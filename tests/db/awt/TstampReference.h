// SPDX-License-Identifier: MIT
// A plain, uncompiled transcription of the timestamp pattern language (format and parse straight
// off the pattern text with a real appended space), the yardstick for the compiled codec in the
// unit tests and the fuzzer.
#pragma once

#include "db/awt/TstampCodec.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace tstamp_reference {
using namespace formwork;

using db::awt::TstampCodec;
using db::awt::TstampFields;

// A plain range test, so the answer does not depend on the locale and no byte of a multi-byte
// letter counts as a digit.
inline bool digit(char c) {
    return c >= '0' && c <= '9';
}

inline std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// The month is 0-based: MM and M% add one, while M+ and M* use it as an index, so it must lie in 0
// to 11 for them.
inline std::string output(std::string_view code, const TstampFields& f) {
    // Counts from 0, not 12: hours 0 and 12 both give 0, and 15 gives 3.
    const int amhour = f.hour > 11 ? f.hour - 12 : f.hour;
    // calculday numbers the week from Sunday as 1, so a Friday's 6 becomes index 5. It is worked
    // out only for the two codes that name the weekday.
    const auto wd = [&] { return std::size_t(TstampCodec::calculday(f.day, f.month, f.year) - 1); };
    if (code == "DD")
        return twoDigits(f.day);
    if (code == "D%")
        return std::to_string(f.day);
    if (code == "D+")
        return std::string(TstampCodec::nDAY[wd()]);
    if (code == "D*")
        return std::string(TstampCodec::NDAY[wd()]);
    if (code == "TH") {
        // Has to come before the last digit is looked at, or 11 to 13 would end in st, nd and rd;
        // 21 to 23 do go by their last digit.
        if (f.day >= 10 && f.day <= 13)
            return "th";
        switch (f.day % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
        }
    }
    if (code == "MM")
        return twoDigits(f.month + 1);
    if (code == "M%")
        return std::to_string(f.month + 1);
    if (code == "M+")
        return std::string(TstampCodec::nMON[std::size_t(f.month)]);
    if (code == "M*")
        return std::string(TstampCodec::NMON[std::size_t(f.month)]);
    // Not padded: 2005 gives "5".
    if (code == "YY")
        return std::to_string(f.year % 100);
    if (code == "Y*")
        return std::to_string(f.year);
    if (code == "HH")
        return twoDigits(amhour);
    if (code == "H%")
        return std::to_string(amhour);
    if (code == "hh")
        return twoDigits(f.hour);
    if (code == "h%")
        return std::to_string(f.hour);
    if (code == "AM")
        return f.hour > 11 ? "PM" : "AM";
    if (code == "mm")
        return twoDigits(f.minute);
    if (code == "m%")
        return std::to_string(f.minute);
    if (code == "ss")
        return twoDigits(f.second);
    // Whatever is left counts as s%, so a code added to a table needs its own branch above or it
    // would print the seconds.
    return std::to_string(f.second); // s%
}

// At each position the table codes are tried first, then n with a digit; the character itself is
// copied only if neither moved pos. The appended space is copied too, which is why results end in
// one.
inline std::string format(const TstampFields& f, std::string pattern) {
    pattern += ' ';
    std::string out;
    const std::string_view* tables[] = {TstampCodec::DAY.data(), TstampCodec::MON.data(),
                                        TstampCodec::YEA.data(), TstampCodec::HOU.data(),
                                        TstampCodec::MIN.data(), TstampCodec::SEC.data()};
    const std::size_t sizes[] = {TstampCodec::DAY.size(), TstampCodec::MON.size(),
                                 TstampCodec::YEA.size(), TstampCodec::HOU.size(),
                                 TstampCodec::MIN.size(), TstampCodec::SEC.size()};
    for (std::size_t pos = 0; pos < pattern.size(); ++pos) {
        const std::size_t start = pos;
        for (int t = 0; t < 6; ++t) {
            for (std::size_t i = 0; i < sizes[t]; ++i) {
                std::string_view code = tables[t][i];
                if (std::string_view(pattern).substr(pos, code.size()) == code) {
                    out += output(code, f);
                    // Stops on the code's last character, not past it, and the search goes on from
                    // there through the later table entries. For day 22, "DD%" gives 22 for DD and
                    // then 22 again for the D% that begins at the second D: "2222". The order of
                    // the tables is therefore part of the result.
                    pos += code.size() - 1;
                }
            }
        }
        if (pattern[pos] == 'n' && pos + 1 < pattern.size() && digit(pattern[pos + 1])) {
            char nine[16];
            std::snprintf(nine, sizeof nine, "%09d", f.nanosec);
            // Cuts without rounding: 5000000 is "005000000", so n3 writes "005". n0 writes
            // nothing, yet both its characters are used up.
            out += std::string(nine).substr(0, std::size_t(pattern[pos + 1] - '0'));
            ++pos;
        }
        if (pos == start)
            out += pattern[pos];
    }
    return out;
}

// Reduces a display pattern to one letter per field. The pairs overlap, so "DDMMYY" passes through
// DM and MY, which count for nothing, and gives "DMY". The weekday codes D+ and D* give no letter,
// as they name no field to read.
inline std::string compact(const std::string& pattern) {
    if (pattern.size() > 2) {
        std::string letters;
        for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
            const std::string w = pattern.substr(i, 2);
            if (w == "DD" || w == "D%")
                letters += 'D';
            else if (w == "MM" || w == "M%" || w == "M+" || w == "M*")
                letters += 'M';
            else if (w == "YY" || w == "Y*")
                letters += 'Y';
            else if (w == "HH" || w == "H%" || w == "hh" || w == "h%")
                letters += 'h';
            else if (w == "m%" || w == "mm")
                letters += 'm';
            else if (w == "s%" || w == "ss")
                letters += 's';
            else if (w[0] == 'n')
                letters += 'n';
        }
        // Fewer than two letters means the pattern is taken as a list of elements already: "MDY"
        // holds no code and comes back as it is.
        if (letters.size() >= 2)
            return letters;
    }
    return pattern;
}

inline bool startsIgnoreCase(const std::string& text, std::size_t pos, const std::string& word) {
    if (pos + word.size() > text.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) !=
            std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// Walks the text and the elements side by side, changing f in place. Each pass steps over a
// character or completes an element, so the loop ends. An empty pattern returns before the clamps
// and leaves f untouched.
inline void parse(TstampFields& f, std::string text, const std::string& entryPattern) {
    const std::string pattern = compact(entryPattern);
    if (pattern.empty())
        return;
    text += ' ';
    bool douze = false, act = false;
    long long value = 0;
    std::size_t pos = 0, elem = 0;
    int count = 0;
    while (elem < pattern.size() && pos < text.size()) {
        const char e = pattern[elem];
        if (!act) {
            while (pos < text.size() && digit(text[pos])) {
                // The limit splits text without separators: "311299" read as DMY gives 31, 12 and
                // 99.
                if ((e == 'M' || e == 'D' || e == 'h' || e == 'm' || e == 's') && count == 2)
                    break;
                if (e == 'Y' && count == 4)
                    break;
                if (count < 9)
                    value = value * 10 + (text[pos] - '0');
                ++count;
                ++pos;
            }
            // The digits are a decimal fraction, filled up to nanoseconds: "5" becomes 500000000.
            if (e == 'n')
                for (int k = count; k < 9; ++k)
                    value *= 10;
            act = count > 0;
        }
        if (pos < text.size() && !digit(text[pos])) {
            if (e == 'M') {
                for (int i = 0; i < 12; ++i) {
                    if (startsIgnoreCase(text, pos,
                                         std::string(TstampCodec::nMON[i].substr(0, 3)))) {
                        value = i + 1;
                        act = true;
                        ++pos;
                    }
                }
            }
            if (startsIgnoreCase(text, pos, "PM"))
                douze = true;
            ++pos;
        }
        const int v = int(std::min(value, 999'999'999LL));
        // Stored on every pass, even before a value is found. An element that never meets its
        // value leaves 0, or -1 for the month, and the clamps below lift those to the first day or
        // month.
        switch (e) {
        case 'M':
            f.month = v - 1;
            break;
        case 'D':
            f.day = v;
            break;
        case 'Y':
            // 99 becomes 1999 and 100 becomes 2000, but 101 stays 101.
            f.year = v < 101 ? v + 1900 : v;
            break;
        case 'h':
            f.hour = v;
            break;
        case 'm':
            f.minute = v;
            break;
        case 's':
            f.second = v;
            break;
        case 'n':
            f.nanosec = v;
            break;
        }
        // Runs again on later passes; the test against 12 keeps 3 pm at 15 and leaves 12 pm alone.
        if (douze && f.hour < 12)
            f.hour += 12;
        if (act) {
            ++elem;
            value = 0;
            count = 0;
            act = false;
        }
    }
    // The elements may run out before the text: with "hm", "3:30 pm" is done after 30. PM here
    // raises the hour even when the pattern has no h.
    for (; pos < text.size(); ++pos)
        if (startsIgnoreCase(text, pos, "PM") && f.hour < 12)
            f.hour += 12;
    // The month comes first, because the day's limit depends on it and it indexes moffset.
    f.month = std::clamp(f.month, 0, 11);
    if (f.month == 1) {
        // If 29 February falls on the same weekday as 1 March, the year has no such day: 30
        // February becomes 28 in 1900 and 29 in 2000.
        if (f.day >= 29)
            f.day = TstampCodec::calculday(29, 1, f.year) == TstampCodec::calculday(1, 2, f.year)
                        ? 28
                        : 29;
    } else {
        f.day = std::min(f.day, TstampCodec::moffset[std::size_t(f.month) + 1] -
                                    TstampCodec::moffset[std::size_t(f.month)]);
    }
    f.day = std::max(f.day, 1);
    f.hour = std::clamp(f.hour, 0, 23);
    f.minute = std::clamp(f.minute, 0, 59);
    f.second = std::clamp(f.second, 0, 59);
    f.nanosec = std::clamp(f.nanosec, 0, 999'999'999);
}

} // namespace tstamp_reference
