// SPDX-License-Identifier: MIT
// BenchReport: the machine-readable line every benchmark prints for each figure it measures, for
// scripts/bench.sh to gather into one table (the format is in bench/README.md).
#pragma once

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace bench {

// A measured amount and its unit ("ms", "MiB/s", "B"), printed with `decimals` digits.
struct Quantity {
    double value = 0;
    std::string_view unit;
    int decimals = 1;
};

// Which way a ratio goal points: Formwork ÷ peer at most (times, memory) or at least
// (throughput) the limit.
enum class Bound { AtMost, AtLeast };

namespace detail {

// A field never carries the separators of the line format.
inline std::string field(std::string_view text) {
    std::string out(text.empty() ? std::string_view("-") : text);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return out;
}

inline std::string number(double v, int decimals) {
    if (!std::isfinite(v))
        return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

} // namespace detail

// The general form: any goal text, met or not as the benchmark judged it (nullopt: no goal).
// `peer` empty means the figure has no peer; the ratio is then left out.
inline void report(std::string_view figure, Quantity formwork, std::string_view peer,
                   Quantity peerValue, std::string_view goal, std::optional<bool> met) {
    using detail::field;
    using detail::number;
    bool hasPeer = !peer.empty();
    std::string line =
        "BENCH\t" + field(figure) + "\t" + number(formwork.value, formwork.decimals) + "\t" +
        field(formwork.unit) + "\t" + field(peer) + "\t" +
        (hasPeer ? number(peerValue.value, peerValue.decimals) : "-") + "\t" +
        (hasPeer ? field(peerValue.unit) : "-") + "\t" +
        (hasPeer && peerValue.value != 0 ? number(formwork.value / peerValue.value, 2) : "-") +
        "\t" + field(goal) + "\t" + (met ? (*met ? "yes" : "no") : "-") + "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

// A figure whose goal bounds the ratio Formwork ÷ peer.
inline void reportRatio(std::string_view figure, Quantity formwork, std::string_view peer,
                        Quantity peerValue, Bound bound, double limit) {
    double ratio = formwork.value / peerValue.value;
    bool met = bound == Bound::AtMost ? ratio <= limit : ratio >= limit;
    std::string goal = (bound == Bound::AtMost ? "<= " : ">= ") + detail::number(limit, 2) + "x";
    report(figure, formwork, peer, peerValue, goal, std::isfinite(ratio) && met);
}

// A figure shown beside its peer without a goal of its own.
inline void reportInfo(std::string_view figure, Quantity formwork, std::string_view peer,
                       Quantity peerValue) {
    report(figure, formwork, peer, peerValue, {}, std::nullopt);
}

// A benchmark that cannot run here says why, instead of printing no figures.
inline void reportSkipped(std::string_view reason) {
    std::string line = "BENCH-SKIP\t" + detail::field(reason) + "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace bench
