// SPDX-License-Identifier: MIT
// Tstamp beside ICU's SimpleDateFormat, both in UTC: 1,000,000 distinct instants formatted with
// the default timestamp display pattern (ICU: its nearest equivalent), and 1,000,000 texts made
// by ICU with "M/d/yyyy H:mm:ss.SSS" read back by Tstamp ("MDYhmsn") and by ICU (the same
// pattern). Best of three runs each; the parsed instants of both are checked to agree.
// Usage: bench_tstamp [instants]
#include "common/BenchReport.h"
#include "db/awt/Tstamp.h"
#include "rt/TimeZone.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <vector>

using namespace formwork;

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

constexpr const char* DISPLAY = "D* M* D%TH, Y* H%:m%:s%,n3 AM";
// ICU takes letters as pattern fields, so the literal "th" has to stand in quotes.
constexpr const char* ICU_DISPLAY = "EEEE MMMM d'th', y h:m:s,SSS a";
// ICU both writes the texts and reads them back with this pattern. ENTRY has to list the fields in
// the same order, or Tstamp would read other instants.
constexpr const char* ICU_ENTRY = "M/d/yyyy H:mm:ss.SSS";
constexpr const char* ENTRY = "MDYhmsn";

// Volatile, so the sums are really stored and the timed loops can't be optimised away.
volatile std::uint64_t gSink;

// A Tstamp that takes the millisecond of its instant as well, as an SQL timestamp would carry.
class BenchTstamp : public db::awt::Tstamp {
public:
    void load(std::int64_t ms) {
        setTstamp(Instant(Ms(ms)));
        // In C++ the remainder of a negative number is negative, and instants before 1970 are
        // negative. For ms = -1 the steps give -1, 999, 999, so nanosec becomes 999,000,000 and
        // stays within one second.
        nanosec = static_cast<int>(((ms % 1000) + 1000) % 1000) * 1'000'000;
    }
    // The inverse of load(): the milliseconds kept in nanosec are added back to the date, and
    // main() compares the sum with the original instant.
    std::int64_t millis() { return getDate().time_since_epoch().count() + nanosec / 1'000'000; }
};

double best(const std::function<void()>& body) {
    double bestSeconds = 1e30;
    for (int run = 0; run < 3; ++run) {
        auto start = Clock::now();
        body();
        bestSeconds =
            std::min(bestSeconds, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return bestSeconds;
}

std::unique_ptr<icu::SimpleDateFormat> icuFormat(const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto f = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern),
                                                     icu::Locale::getUS(), status);
    // Without a working format there is nothing to compare with, so a bad pattern ends the program
    // at once.
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "bench_tstamp: ICU pattern %s: %s\n", pattern, u_errorName(status));
        std::exit(1);
    }
    // ICU copies the zone into the format; the GMT object itself belongs to ICU and must not be
    // deleted.
    f->setTimeZone(*icu::TimeZone::getGMT());
    return f;
}

} // namespace

int main(int argc, char** argv) {
    // At least one instant, because the averages divide by count and the sample output reads the
    // first text.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1'000'000;
    // Set before the first Tstamp is made, so that both sides take the same texts for the same
    // instants.
    rt::TimeZone::setDefault(rt::TimeZone::getUTC());

    // Distinct instants from 1950 on, about 52 minutes apart, with every millisecond value.
    std::vector<std::int64_t> instants(static_cast<std::size_t>(count));
    // The start value is 1950-01-01 00:00 UTC in milliseconds. A million steps of 3,155,761 ms
    // span about 100 years, so the set holds instants on both sides of 1970.
    for (int i = 0; i < count; ++i)
        instants[std::size_t(i)] =
            -631152000000LL + std::int64_t(i) * 3'155'761 + (i * 7919) % 1000;

    // --- formatting
    BenchTstamp ts;
    ts.setDisplayFormat(DISPLAY);
    auto icuDisplay = icuFormat(ICU_DISPLAY);
    // Loading the instant is timed with the formatting, since ICU too is handed each instant
    // within its timed call.
    double ours = best([&] {
        std::uint64_t sum = 0;
        for (std::int64_t ms : instants) {
            ts.load(ms);
            sum += ts.getTstamp().size();
        }
        gSink = sum;
    });
    double theirs = best([&] {
        std::uint64_t sum = 0;
        icu::UnicodeString out;
        for (std::int64_t ms : instants) {
            // format() appends to the string, so it is emptied each time; reusing one string
            // spares ICU a new buffer per text.
            out.remove();
            icuDisplay->format(static_cast<UDate>(ms), out);
            sum += static_cast<std::uint64_t>(out.length());
        }
        gSink = sum;
    });
    // The remainder keeps the sample index valid for small runs: with 1000 instants, 12345 becomes
    // 345.
    ts.load(instants[12345 % instants.size()]);
    icu::UnicodeString sample;
    icuDisplay->format(static_cast<UDate>(instants[12345 % instants.size()]), sample);
    std::string icuSample;
    sample.toUTF8String(icuSample);
    std::printf("format %d instants: Tstamp %.1f ns each, ICU %.1f ns each (%.1fx)\n", count,
                ours * 1e9 / count, theirs * 1e9 / count, theirs / ours);
    std::printf("  e.g. Tstamp [%s]  ICU [%s]\n", ts.getTstamp().c_str(), icuSample.c_str());
    // The goal is a fifth of ICU's time: where ICU takes 1000 ns, Tstamp may take 200.
    bench::reportRatio("format " + std::to_string(count) + " instants, \"" + DISPLAY + "\"",
                       {ours * 1e9 / count, "ns"}, "ICU SimpleDateFormat",
                       {theirs * 1e9 / count, "ns"}, bench::Bound::AtMost, 0.2);

    // --- parsing
    auto icuEntry = icuFormat(ICU_ENTRY);
    // Each text is kept as UTF-16 for ICU and as UTF-8 for Tstamp, so neither side pays for a
    // conversion while it is timed.
    std::vector<icu::UnicodeString> wide(instants.size());
    std::vector<std::string> narrow(instants.size());
    for (std::size_t i = 0; i < instants.size(); ++i) {
        icuEntry->format(static_cast<UDate>(instants[i]), wide[i]);
        wide[i].toUTF8String(narrow[i]);
    }
    ts.setEntryFormat(ENTRY);
    std::vector<std::int64_t> oursParsed(instants.size()), theirsParsed(instants.size());
    ours = best([&] {
        std::uint64_t sum = 0;
        for (const std::string& text : narrow) {
            ts.setTstamp(text);
            // Asking for the timestamp puts the parsed value to use, so the parse can't be skipped
            // as unused.
            sum += static_cast<std::uint64_t>(ts.getTimestamp().getNanos());
        }
        gSink = sum;
    });
    theirs = best([&] {
        std::uint64_t sum = 0;
        for (const icu::UnicodeString& text : wide) {
            // A fresh status for each text: ICU functions return at once when handed a status that
            // already holds an error, so one bad text would spoil all later ones.
            UErrorCode status = U_ZERO_ERROR;
            sum += static_cast<std::uint64_t>(icuEntry->parse(text, status));
        }
        gSink = sum;
    });
    // Both read every text back to the instant it was made from.
    std::size_t wrong = 0;
    // A separate pass outside the timing, so the comparison adds nothing to either figure.
    for (std::size_t i = 0; i < instants.size(); ++i) {
        ts.setTstamp(narrow[i]);
        UErrorCode status = U_ZERO_ERROR;
        UDate back = icuEntry->parse(wide[i], status);
        // UDate is a double counting milliseconds, and it holds whole numbers of this size
        // exactly, so the cast loses nothing.
        if (ts.millis() != instants[i] || static_cast<std::int64_t>(back) != instants[i])
            ++wrong;
    }
    std::printf("parse %d texts (e.g. [%s]): Tstamp %.1f ns each, ICU %.1f ns each (%.1fx); %zu "
                "read back wrong\n",
                count, narrow[0].c_str(), ours * 1e9 / count, theirs * 1e9 / count, theirs / ours,
                wrong);
    // One wrong text is enough to fail, and the parse ratio is then not reported at all.
    if (wrong != 0) {
        std::fprintf(stderr, "bench_tstamp: %zu texts read back to another instant\n", wrong);
        return 1;
    }
    bench::reportRatio("parse " + std::to_string(count) + " texts, \"" + ENTRY + "\"",
                       {ours * 1e9 / count, "ns"}, "ICU SimpleDateFormat",
                       {theirs * 1e9 / count, "ns"}, bench::Bound::AtMost, 0.2);
    return 0;
}
