// SPDX-License-Identifier: MIT
// DateMaskHelper: value parsing and the fitting of formatted dates into masks.
#include "base/DateMaskHelper.h"

#include "base/DateMaskFormatter.h"
#include "base/Mask.h"
#include "rt/Character.h"
#include "rt/Exception.h"
#include "rt/StringUtil.h"
#include "rt/Utf8.h"

#include <optional>

namespace formwork::base {

namespace {

// Reads a value's text by trying several parsers in turn, and lays a formatted date out over a
// mask's slots. parseDateValue() runs each parser through attempt(), which turns a failure into an
// empty optional so that the next one gets its chance. getMatchedText() first cuts the mask into
// runs, then walks them with one position in the text that moves forward and never back. No state
// is kept between calls.
template <class F> std::optional<rt::Timestamp> attempt(F&& f) {
    try {
        return f();
    } catch (const rt::Exception&) {
        return std::nullopt;
    }
}

// The underscore counts as blank so that empty mask slots in the text are passed over like spaces.
bool isBlank(char32_t c) {
    return c == U'_' || rt::Character::isWhitespace(c) || rt::Character::isSpaceChar(c);
}

} // namespace

rt::Timestamp DateMaskHelper::parseDateValue(std::string_view text, int type,
                                             const DateFormat& formatter) {
    DateMaskFormatter::checkType(type);
    const std::string t = rt::trim(text);
    auto asDate = [&] { return rt::Timestamp{rt::parseDate(t), {}, 0}; };
    auto asTime = [&] { return rt::Timestamp{rt::Date{}, rt::parseTime(t), 0}; };
    auto asStamp = [&] { return rt::parseTimestamp(t); };
    std::optional<rt::Timestamp> ts;
    switch (type) {
    // A timestamp text serves as a date once its time is dropped: "2024-03-15 13:45:00.0" becomes
    // March 15 with a zero time.
    case DateMaskFormatter::DATE:
        ts = attempt(asDate);
        if (!ts) {
            if (auto s = attempt(asStamp)) {
                ts = rt::Timestamp{s->date, {}, 0};
            }
        }
        break;
    case DateMaskFormatter::TIME:
        ts = attempt(asTime);
        if (!ts) {
            if (auto s = attempt(asStamp)) {
                // The nanos belong to the time and are kept; the date is replaced by a default
                // one.
                ts = rt::Timestamp{rt::Date{}, s->time, s->nanos};
            }
        }
        break;
    default:
        ts = attempt(asStamp);
        if (!ts) {
            ts = attempt(asDate);
        }
        break;
    }
    // The formatter comes last, so a text in SQL form is read the same way whatever the pattern
    // is. Its result is returned as parsed, without the narrowing done above.
    if (!ts) {
        ts = attempt([&] { return formatter.parse(t); });
    }
    if (!ts) {
        // Quotes the text as it was passed in, before trimming.
        throw rt::IllegalArgumentException(std::string(INVALID_DATE) + ": \"" + std::string(text) +
                                           "\"");
    }
    return *ts;
}

std::string DateMaskHelper::toValueText(const rt::Timestamp& ts, int type) {
    DateMaskFormatter::checkType(type);
    switch (type) {
    case DateMaskFormatter::DATE:
        return rt::toString(ts.date);
    case DateMaskFormatter::TIME:
        return rt::toString(ts.time);
    default:
        return rt::toString(ts);
    }
}

std::string DateMaskHelper::getMatchedText(std::string_view text, std::string_view mask,
                                           char32_t digitChar, char32_t letterChar,
                                           char32_t escapeChar) {
    struct Run {
        char32_t kind; // digitChar, letterChar, or 0 for a literal
        std::size_t length;
        char32_t literal;
    };
    std::vector<Run> runs;
    const std::u32string m = rt::Utf8::toUtf32(mask);
    for (std::size_t i = 0; i < m.size(); ++i) {
        const char32_t c = m[i];
        // An escaped character is a literal even if it equals a slot character. An escape at the
        // very end has nothing to escape and falls through to the tests below.
        if (c == escapeChar && i + 1 < m.size()) {
            runs.push_back({0, 1, m[++i]});
        } else if (c == digitChar || c == letterChar) {
            // Neighbouring slots of one kind merge, so the mask of "yyyyMMdd" is a single run of
            // eight digits, not three fields.
            if (!runs.empty() && runs.back().kind == c) {
                ++runs.back().length;
            } else {
                runs.push_back({c, 1, 0});
            }
        } else {
            runs.push_back({0, 1, c});
        }
    }

    const std::u32string t = rt::Utf8::toUtf32(text);
    std::size_t pos = 0;
    std::u32string out;
    auto skipBlanks = [&] {
        while (pos < t.size() && isBlank(t[pos])) {
            ++pos;
        }
    };
    for (const Run& run : runs) {
        if (run.kind == 0) {
            if (pos < t.size() && t[pos] == run.literal) {
                // Blanks before a visible literal are skipped to find it. The literal is written
                // even when the text lacks it, which keeps the later slots in their places.
                ++pos;
            } else if (!isBlank(run.literal)) {
                skipBlanks();
                if (pos < t.size() && t[pos] == run.literal) {
                    ++pos;
                }
            }
            out.push_back(run.literal);
            continue;
        }
        skipBlanks();
        std::u32string field;
        if (run.kind == digitChar) {
            while (pos < t.size() && rt::Character::isDigit(t[pos])) {
                field.push_back(char32_t(U'0' + rt::Character::digit(t[pos], 10)));
                ++pos;
            }
            // Too many digits keep the rightmost ones: "2024" in two slots gives "24".
            if (field.size() > run.length) {
                field = field.substr(field.size() - run.length);
            }
            // Zeros go on the left, so "3/5/24" in a mask of three two-digit runs becomes
            // "03/05/24". A missing number is not padded; its slots stay empty.
            if (!field.empty()) {
                field.insert(0, run.length - field.size(), U'0');
            }
        } else {
            while (pos < t.size() && field.size() < run.length && rt::Character::isLetter(t[pos])) {
                field.push_back(t[pos]);
                ++pos;
            }
        }
        // Can only lengthen the field, as both branches cap it at run.length. The French "mai" in
        // four slots becomes "mai_".
        field.resize(run.length, Mask::DEFAULT_PLACEHOLDER);
        out += field;
    }
    return rt::Utf8::fromUtf32(out);
}

} // namespace formwork::base
