// SPDX-License-Identifier: MIT
// BrowserOptions: parsing of "--name value" and "--name=value" arguments.
#include "browse/BrowserOptions.h"

#include "rt/Exception.h"

#include <cctype>
#include <string_view>

using namespace formwork;

namespace formwork::browse {
namespace {

// Length picks the accepted shape: two characters must be lower-case letters ("fr"), five must be
// lower, underscore, upper ("en_US"). "EN", "en-US" and "en_us" all fail.
bool validLocale(std::string_view s) {
    auto letters = [](std::string_view part, bool upper) {
        if (part.size() != 2)
            return false;
        for (char c : part) {
            // The cast matters because the cctype functions are undefined for negative values,
            // which a plain char can hold for bytes above 127.
            if (!std::isalpha(static_cast<unsigned char>(c)) ||
                (upper ? !std::isupper(static_cast<unsigned char>(c))
                       : !std::islower(static_cast<unsigned char>(c))))
                return false;
        }
        return true;
    };
    if (s.size() == 2)
        return letters(s, false);
    // The size test comes first so that s[2] and both substr calls stay inside the string.
    return s.size() == 5 && s[2] == '_' && letters(s.substr(0, 2), false) &&
           letters(s.substr(3), true);
}

} // namespace

const char* BrowserOptions::usage() {
    return "usage: formwork-browse [--db URL|PATH] [--table NAME | --query SQL] [--locale ll_CC] "
           "[--screenshot FILE.png] [--stay-open]";
}

BrowserOptions BrowserOptions::parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] conventionally holds the program name.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parse(args);
}

BrowserOptions BrowserOptions::parse(const std::vector<std::string>& args) {
    BrowserOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        if (name == "--help" || name == "-h") {
            o.help = true;
            continue;
        }
        std::string value;
        bool hasValue = false;
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        if (name == "--stay-open") {
            if (hasValue)
                throw rt::IllegalArgumentException(name + " takes no value");
            o.stayOpen = true;
            continue;
        }
        std::string* target = name == "--db"           ? &o.db
                              : name == "--table"      ? &o.table
                              : name == "--query"      ? &o.query
                              : name == "--locale"     ? &o.locale
                              : name == "--screenshot" ? &o.screenshot
                                                       : nullptr;
        if (!target)
            throw rt::IllegalArgumentException(name.rfind("-", 0) == 0
                                                   ? "Unknown option: " + name
                                                   : "Unexpected argument: " + name);
        if (!hasValue) {
            if (i + 1 >= args.size())
                throw rt::IllegalArgumentException(name + " needs a value");
            value = args[++i];
        }
        // "--table --screenshot x" forgot the table rather than naming one "--screenshot".
        if (value.empty() || (!hasValue && value.rfind("--", 0) == 0))
            throw rt::IllegalArgumentException(name + " needs a value");
        *target = value;
    }
    if (!o.table.empty() && !o.query.empty())
        throw rt::IllegalArgumentException("--table and --query cannot be used together");
    if (!o.locale.empty() && !validLocale(o.locale))
        throw rt::IllegalArgumentException("--locale takes a name such as en_US or fr_FR: " +
                                           o.locale);
    return o;
}

} // namespace formwork::browse
