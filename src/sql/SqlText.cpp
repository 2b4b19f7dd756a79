// SPDX-License-Identifier: MIT
// SqlText: a single pass over the statement that skips literals, quoted identifiers, comments
// and dollar-quoted bodies, so that a "?" or a keyword inside them is never touched.
#include "sql/SqlText.h"

#include "sql/CellText.h"

namespace formwork::sql::detail {
namespace {

// Scans SQL text once from left to right, copying it out while counting "?" placeholders, noting
// the highest $n and collecting lower-cased words. scanSql() picks a branch by the characters at
// the current index, and the branch moves the index past the whole piece it recognised, so the
// inside of a literal or comment is not looked at again. firstKeyword(), hasLockingClause() and
// isDataChange() work on the collected words alone, while withReturning() trims and extends raw
// text without a scan. Bytes from 0x80 up count as word characters, which keeps UTF-8 names in one
// piece.
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Length of a dollar-quote tag at s[i] ("$$" or "$tag$"), 0 when there is none.
size_t dollarTag(std::string_view s, size_t i) {
    size_t j = i + 1;
    if (j < s.size() && s[j] >= '0' && s[j] <= '9')
        return 0; // $1 is a parameter
    // Stops at the first character that cannot belong to a tag. "$fn$" gives 4 and "$$" gives 2,
    // while "$fn " gives 0 because no closing "$" follows directly.
    while (j < s.size() && isWordChar(s[j]) && s[j] != '$')
        ++j;
    if (j < s.size() && s[j] == '$')
        return j - i + 1;
    return 0;
}

} // namespace

ScannedSql scanSql(std::string_view s, bool numberPlaceholders) {
    ScannedSql out;
    out.text.reserve(s.size() + 16);
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\'' || c == '"') {
            size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == c) {
                    // A doubled quote stands for one quote inside the literal: in 'it''s' the pair
                    // is stepped over and the literal ends at the last quote.
                    if (j + 1 < s.size() && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Includes the closing quote. When there is none, j already equals s.size() and min()
            // keeps it from running past the end.
            j = std::min(j + 1, s.size());
            out.text.append(s.substr(i, j - i));
            i = j;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            size_t j = s.find('\n', i);
            j = j == std::string_view::npos ? s.size() : j;
            out.text.append(s.substr(i, j - i));
            i = j;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t j = s.find("*/", i + 2);
            j = j == std::string_view::npos ? s.size() : j + 2;
            out.text.append(s.substr(i, j - i));
            i = j;
        } else if (c == '$' && dollarTag(s, i) > 0) {
            size_t len = dollarTag(s, i);
            std::string_view tag = s.substr(i, len);
            // Only the identical tag closes the body, so a "$b$" inside "$a$ ... $a$" is copied as
            // plain content.
            size_t end = s.find(tag, i + len);
            size_t j = end == std::string_view::npos ? s.size() : end + len;
            out.text.append(s.substr(i, j - i));
            i = j;
        } else if (c == '$' && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9') {
            size_t j = i + 1;
            int n = 0;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9')
                n = n * 10 + (s[j++] - '0');
            out.highestDollarParameter = std::max(out.highestDollarParameter, n);
            out.text.append(s.substr(i, j - i));
            i = j;
        } else if (c == '?') {
            if (i + 1 < s.size() && s[i + 1] == '?') {
                out.text += '?';
                i += 2;
                continue;
            }
            ++out.placeholders;
            if (numberPlaceholders)
                out.text += '$' + std::to_string(out.placeholders);
            else
                out.text += '?';
            ++i;
        } else if (isWordChar(c)) {
            size_t j = i;
            while (j < s.size() && isWordChar(s[j]))
                ++j;
            std::string_view word = s.substr(i, j - i);
            // Numbers such as 10 are copied to the text but kept out of the word list.
            if (!(word[0] >= '0' && word[0] <= '9'))
                out.words.push_back(toLower(word));
            out.text.append(word);
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

std::string firstKeyword(const ScannedSql& scanned) {
    return scanned.words.empty() ? std::string() : scanned.words.front();
}

bool hasLockingClause(const ScannedSql& scanned) {
    const auto& w = scanned.words;
    // Writing the bound as i + 1 < size, not i < size - 1, matters for an empty list, where the
    // unsigned subtraction would wrap round.
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        if (w[i] != "for")
            continue;
        const std::string& n = w[i + 1];
        if (n == "update" || n == "share" || n == "no" || n == "key")
            return true;
    }
    return false;
}

bool isDataChange(const ScannedSql& scanned) {
    std::string k = firstKeyword(scanned);
    return k == "insert" || k == "update" || k == "delete" || k == "replace";
}

std::string withReturning(std::string_view sql, std::string_view what) {
    while (!sql.empty() && (sql.back() == ';' || sql.back() == ' ' || sql.back() == '\n' ||
                            sql.back() == '\t' || sql.back() == '\r'))
        sql.remove_suffix(1);
    // On a line of its own, so that a trailing line comment cannot swallow it.
    return std::string(sql) + "\nRETURNING " + std::string(what);
}

} // namespace formwork::sql::detail
