// SPDX-License-Identifier: MIT
// libFuzzer target: a pattern and a text (split at the first 0xFF byte) go through the compiled
// codec and through the plain transcription of the language; they must agree, parsing must leave
// every field in range, and every formatted text must end with its one space.
#include "db/awt/TstampCodec.h"
#include "db/awt/TstampReference.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace formwork;

namespace {

using db::awt::TstampCodec;
using db::awt::TstampFields;

[[noreturn]] void fail(const char* what, const std::string& pattern, const std::string& text) {
    std::fprintf(stderr, "tstamp fuzz: %s\npattern [%s]\ntext [%s]\n", what, pattern.c_str(),
                 text.c_str());
    std::abort();
}

bool inRange(const TstampFields& f) {
    if (f.month < 0 || f.month > 11 || f.day < 1 || f.hour < 0 || f.hour > 23 || f.minute < 0 ||
        f.minute > 59 || f.second < 0 || f.second > 59 || f.nanosec < 0 || f.nanosec > 999'999'999)
        return false;
    const int length = TstampCodec::moffset[std::size_t(f.month) + 1] -
                       TstampCodec::moffset[std::size_t(f.month)] + (f.month == 1);
    return f.day <= length;
}

void checkFormat(const TstampFields& f, const std::string& pattern, const std::string& text) {
    const std::string out = TstampCodec::displayFormat(pattern)->format(f);
    if (out.empty() || out.back() != ' ')
        fail("formatted text does not end with a space", pattern, text);
    if (out != tstamp_reference::format(f, pattern))
        fail("format differs from the language", pattern, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\xFF');
    const std::string pattern = input.substr(0, cut);
    const std::string text = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    // A leap day in the Julian part and an ordinary afternoon: both are valid starting points.
    const TstampFields starts[] = {{29, 1, 1500, 23, 59, 59, 999'999'999},
                                   {22, 0, 1999, 15, 7, 9, 5'000'000}};
    for (const TstampFields& start : starts) {
        checkFormat(start, pattern, text);

        TstampFields compiled = start;
        TstampCodec::entryFormat(pattern)->parse(compiled, text);
        TstampFields expected = start;
        tstamp_reference::parse(expected, text, pattern);
        if (!(compiled == expected))
            fail("parse differs from the language", pattern, text);
        if (!inRange(compiled))
            fail("parse left a field out of range", pattern, text);
        checkFormat(compiled, pattern, text);
        // The text as a pattern too: the fuzzer's texts are patterns as good as any.
        checkFormat(compiled, text, pattern);
    }
    return 0;
}
