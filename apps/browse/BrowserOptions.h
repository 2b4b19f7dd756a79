// SPDX-License-Identifier: MIT
// BrowserOptions: the form browser's command line. Every mistake is reported as one line that
// says what was wrong, so the program can print it and stop without a trace.
#pragma once

#include <string>
#include <vector>

namespace formwork::browse {

struct BrowserOptions {
    // Empty: the embedded sample database.
    std::string db;
    // At most one of table and query is set; with neither the first table is shown.
    std::string table;
    std::string query;
    // "ll_CC" (or "ll"); empty keeps the default locale.
    std::string locale;
    // Where to write a PNG of the first full paint; empty: only when there is no display.
    std::string screenshot;
    // Keep the window open in the event loop until it is closed, even without a display (where
    // the browser otherwise writes its PNG and ends); a --screenshot is written first.
    bool stayOpen = false;
    bool help = false;

    // IllegalArgumentException with the one-line reason ("Unknown option: --x",
    // "--db needs a value", "--stay-open takes no value", "--table and --query cannot be used
    // together", ...).
    static BrowserOptions parse(const std::vector<std::string>& args);
    static BrowserOptions parse(int argc, char** argv);

    static const char* usage();
};

} // namespace formwork::browse
