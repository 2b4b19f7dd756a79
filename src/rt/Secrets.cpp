// SPDX-License-Identifier: MIT
// Secrets: hand-written scanners instead of regular expressions: one pass per rule, no
// backtracking surprises on long protocol logs.
#include "rt/Secrets.h"

#include "rt/StringUtil.h"

namespace formwork::rt {

namespace {

constexpr std::string_view kMask = "****";

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAlnum(char c) {
    return isAlpha(c) || (c >= '0' && c <= '9');
}
bool isSchemeChar(char c) {
    return isAlnum(c) || c == '+' || c == '-' || c == '.';
}
bool isKeyChar(char c) {
    return isAlnum(c) || c == '_' || c == '-' || c == '.';
}

// scheme://user:password@host
std::string maskUrlPasswords(std::string_view s) {
    std::string out;
    std::size_t copied = 0, pos = 0;
    while ((pos = s.find("://", pos)) != std::string_view::npos) {
        std::size_t schemeStart = pos;
        while (schemeStart > 0 && isSchemeChar(s[schemeStart - 1]))
            --schemeStart;
        std::size_t userStart = pos + 3;
        pos = userStart;
        if (schemeStart == pos - 3 || !isAlpha(s[schemeStart]))
            continue;
        std::size_t i = userStart;
        while (i < s.size() && s[i] != ':' && s[i] != '/' && s[i] != '@' && !isSpace(s[i]))
            ++i;
        if (i >= s.size() || s[i] != ':')
            continue;
        std::size_t pwStart = i + 1;
        std::size_t at = pwStart;
        while (at < s.size() && s[at] != '@' && !isSpace(s[at]))
            ++at;
        if (at >= s.size() || s[at] != '@' || at == pwStart)
            continue;
        out.append(s.substr(copied, pwStart - copied)).append(kMask);
        copied = at;
        pos = at;
    }
    out.append(s.substr(copied));
    return out;
}

bool endsWithSecretKey(std::string_view key) {
    std::string lower = toLowerAscii(key);
    for (std::string_view k : {"password", "passwd", "pwd"})
        if (endsWith(lower, k))
            return true;
    return false;
}

// key=value with a password-like key
std::string maskKeyValues(std::string_view s) {
    std::string out;
    std::size_t copied = 0;
    for (std::size_t eq = s.find('='); eq != std::string_view::npos; eq = s.find('=', eq + 1)) {
        std::size_t keyEnd = eq;
        while (keyEnd > 0 && (s[keyEnd - 1] == ' ' || s[keyEnd - 1] == '\t'))
            --keyEnd;
        std::size_t keyStart = keyEnd;
        while (keyStart > 0 && isKeyChar(s[keyStart - 1]))
            --keyStart;
        if (keyStart < copied || keyStart == keyEnd ||
            !endsWithSecretKey(s.substr(keyStart, keyEnd - keyStart)))
            continue;
        std::size_t v = eq + 1;
        while (v < s.size() && (s[v] == ' ' || s[v] == '\t'))
            ++v;
        std::size_t valueStart = v, valueEnd = v;
        if (v < s.size() && (s[v] == '\'' || s[v] == '"')) {
            char quote = s[v];
            std::size_t i = v + 1;
            while (i < s.size() && s[i] != quote) {
                if (s[i] == '\\' && i + 1 < s.size())
                    ++i;
                ++i;
            }
            valueStart = v + 1;
            valueEnd = i; // the closing quote stays (or the text ends unterminated)
        } else {
            while (valueEnd < s.size() && !isSpace(s[valueEnd]) && s[valueEnd] != '&' &&
                   s[valueEnd] != ';')
                ++valueEnd;
        }
        out.append(s.substr(copied, valueStart - copied)).append(kMask);
        copied = valueEnd;
        eq = valueEnd > eq ? valueEnd - 1 : eq;
    }
    out.append(s.substr(copied));
    return out;
}

// FTP "PASS secret": upper case anywhere as a word, any case at the start of a line.
std::string maskPassCommands(std::string_view s) {
    std::string out;
    std::size_t copied = 0;
    for (std::size_t i = 0; i + 4 < s.size(); ++i) {
        if (!equalsIgnoreCase(s.substr(i, 4), "PASS") || s[i + 4] != ' ')
            continue;
        if (i > 0 && (isAlnum(s[i - 1]) || s[i - 1] == '_'))
            continue;
        bool upper = s.substr(i, 4) == "PASS";
        std::size_t lineStart = i;
        while (lineStart > 0 && (s[lineStart - 1] == ' ' || s[lineStart - 1] == '\t'))
            --lineStart;
        bool atLineStart = lineStart == 0 || s[lineStart - 1] == '\n' || s[lineStart - 1] == '\r';
        if (!upper && !atLineStart)
            continue;
        std::size_t argStart = i + 5;
        while (argStart < s.size() && s[argStart] == ' ')
            ++argStart;
        std::size_t argEnd = argStart;
        while (argEnd < s.size() && s[argEnd] != '\r' && s[argEnd] != '\n')
            ++argEnd;
        if (argEnd == argStart)
            continue;
        out.append(s.substr(copied, argStart - copied)).append(kMask);
        copied = argEnd;
        i = argEnd;
    }
    out.append(s.substr(copied));
    return out;
}

} // namespace

std::string maskSecrets(std::string_view text) {
    return maskPassCommands(maskKeyValues(maskUrlPasswords(text)));
}

} // namespace formwork::rt
