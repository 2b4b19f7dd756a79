// SPDX-License-Identifier: MIT
// Secrets: hand-written scanners instead of regular expressions: one pass per rule, no
// backtracking surprises on long protocol logs. A pass may still see a secret that a later pass
// masks, so every buffer a pass lets go of is wiped first.
#include "rt/Secrets.h"

#include "rt/StringUtil.h"

#include <span>

namespace formwork::rt {

void wipe(std::string& secret) noexcept {
    // Bytes past size() may hold what the string held before it shrank.
    secret.resize(secret.capacity());
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        p[i] = '\0';
    secret.clear();
    secret.shrink_to_fit();
}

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
bool isWordChar(char c) {
    return isAlnum(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// One pass's output. A growing std::string would free its old buffer as it is; this one wipes
// it first.
class Output {
public:
    explicit Output(std::size_t hint) { m_text.reserve(hint + 16); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& append(std::string_view piece) {
        if (m_text.size() + piece.size() > m_text.capacity()) {
            std::string bigger;
            bigger.reserve(2 * (m_text.size() + piece.size()));
            bigger.append(m_text);
            wipe(m_text);
            m_text = std::move(bigger);
        }
        m_text.append(piece);
        return *this;
    }
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

// Copies s to out with [from, to) ranges replaced by the mask; `copied` is where the copy stands.
struct Masking {
    std::string_view s;
    Output out;
    std::size_t copied = 0;

    explicit Masking(std::string_view text) : s(text), out(text.size()) {}
    void mask(std::size_t from, std::size_t to) {
        out.append(s.substr(copied, from - copied)).append(kMask);
        copied = to;
    }
    std::string finish() {
        out.append(s.substr(copied));
        return out.take();
    }
};

// scheme://user:password@host
std::string maskUrlPasswords(std::string_view s) {
    Masking m(s);
    std::size_t pos = 0;
    while ((pos = s.find("://", pos)) != std::string_view::npos) {
        std::size_t schemeStart = pos;
        while (schemeStart > 0 && isSchemeChar(s[schemeStart - 1]))
            --schemeStart;
        std::size_t userStart = pos + 3;
        pos = userStart;
        if (schemeStart == userStart - 3 || !isAlpha(s[schemeStart]) || schemeStart < m.copied)
            continue;
        std::size_t authorityEnd = userStart;
        while (authorityEnd < s.size() && s[authorityEnd] != '/' && s[authorityEnd] != '?' &&
               s[authorityEnd] != '#' && !isSpace(s[authorityEnd]))
            ++authorityEnd;
        std::size_t at = s.substr(userStart, authorityEnd - userStart).rfind('@');
        if (at == std::string_view::npos)
            continue;
        at += userStart;
        std::size_t colon = s.substr(userStart, at - userStart).find(':');
        if (colon == std::string_view::npos || userStart + colon + 1 == at)
            continue;
        m.mask(userStart + colon + 1, at);
        pos = at;
    }
    return m.finish();
}

// The end of a SQL string literal whose opening quote is at `open` (the closing quote's
// position, or the text's end when it is unterminated).
std::size_t literalEnd(std::string_view s, std::size_t open, bool backslashEscapes) {
    std::size_t i = open + 1;
    while (i < s.size()) {
        if (s[i] == '\'') {
            if (i + 1 < s.size() && s[i + 1] == '\'') {
                i += 2;
                continue;
            }
            return i;
        }
        i += backslashEscapes && s[i] == '\\' && i + 1 < s.size() ? 2 : 1;
    }
    return s.size();
}

// PASSWORD 'secret' (also E'...' and $tag$...$tag$)
std::string maskPasswordClauses(std::string_view s) {
    constexpr std::string_view word = "password";
    Masking m(s);
    for (std::size_t i = 0; i + word.size() < s.size(); ++i) {
        if (!equalsIgnoreCase(s.substr(i, word.size()), word) || (i > 0 && isWordChar(s[i - 1])) ||
            !isSpace(s[i + word.size()]))
            continue;
        std::size_t j = i + word.size();
        while (j < s.size() && isSpace(s[j]))
            ++j;
        bool escapes = false;
        if (j + 1 < s.size() && (s[j] == 'E' || s[j] == 'e') && s[j + 1] == '\'') {
            escapes = true;
            ++j;
        }
        if (j >= s.size())
            break;
        std::size_t valueStart = 0, valueEnd = 0;
        if (s[j] == '\'') {
            valueStart = j + 1;
            valueEnd = literalEnd(s, j, escapes);
        } else if (s[j] == '$') {
            std::size_t k = j + 1;
            while (k < s.size() && isWordChar(s[k]))
                ++k;
            if (k >= s.size() || s[k] != '$')
                continue;
            std::string_view tag = s.substr(j, k - j + 1);
            valueStart = k + 1;
            valueEnd = s.find(tag, valueStart);
            if (valueEnd == std::string_view::npos)
                valueEnd = s.size();
        } else {
            continue;
        }
        m.mask(valueStart, valueEnd);
        i = valueEnd;
    }
    return m.finish();
}

// The pieces of a connection string libpq quotes when it cannot parse it or use it.
std::string maskConnectionStringEchoes(std::string_view s) {
    enum class Until {
        LastQuote, // the last '"' of the line
        Trail,     // the last `trail` of the line
        LastAt,    // the last '@' before the last '"' (user info taken for a host name)
    };
    struct Echo {
        std::string_view lead;
        Until until;
        std::string_view trail = {};
    };
    constexpr Echo echoes[] = {
        {"percent-encoded token: \"", Until::LastQuote},
        {"percent-encoded value: \"", Until::LastQuote},
        {"missing \"=\" after \"", Until::Trail, "\" in connection info string"},
        {"host name \"", Until::LastAt},
    };
    Masking m(s);
    std::size_t from = 0;
    for (;;) {
        std::size_t start = std::string_view::npos;
        const Echo* found = nullptr;
        for (const Echo& e : echoes) {
            std::size_t at = s.find(e.lead, from);
            if (at != std::string_view::npos && (start == std::string_view::npos || at < start)) {
                start = at;
                found = &e;
            }
        }
        if (!found)
            break;
        std::size_t valueStart = start + found->lead.size();
        std::size_t lineEnd = s.find_first_of("\r\n", valueStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = s.size();
        std::string_view line = s.substr(valueStart, lineEnd - valueStart);
        std::size_t end = line.rfind(found->until == Until::Trail ? found->trail : "\"");
        if (end == std::string_view::npos)
            end = line.size();
        if (found->until == Until::LastAt) {
            end = line.substr(0, end).rfind('@');
            if (end == std::string_view::npos)
                end = 0;
        }
        if (end > 0)
            m.mask(valueStart, valueStart + end);
        from = valueStart + end;
    }
    return m.finish();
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
    Masking m(s);
    for (std::size_t eq = s.find('='); eq != std::string_view::npos; eq = s.find('=', eq + 1)) {
        std::size_t keyEnd = eq;
        while (keyEnd > 0 && (s[keyEnd - 1] == ' ' || s[keyEnd - 1] == '\t'))
            --keyEnd;
        std::size_t keyStart = keyEnd;
        while (keyStart > 0 && isKeyChar(s[keyStart - 1]))
            --keyStart;
        if (keyStart < m.copied || keyStart == keyEnd ||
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
        m.mask(valueStart, valueEnd);
        eq = valueEnd > eq ? valueEnd - 1 : eq;
    }
    return m.finish();
}

// FTP "PASS secret": upper case anywhere as a word, any case at the start of a line.
std::string maskPassCommands(std::string_view s) {
    Masking m(s);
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
        m.mask(argStart, argEnd);
        i = argEnd;
    }
    return m.finish();
}

} // namespace

std::string maskSecrets(std::string_view text) {
    using Pass = std::string (*)(std::string_view);
    constexpr Pass passes[] = {maskUrlPasswords, maskPasswordClauses, maskConnectionStringEchoes,
                               maskKeyValues, maskPassCommands};
    std::string current = passes[0](text);
    for (Pass pass : std::span(passes).subspan(1)) {
        std::string next = pass(current);
        wipe(current);
        current = std::move(next);
    }
    return current;
}

} // namespace formwork::rt
