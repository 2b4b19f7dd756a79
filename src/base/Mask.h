// SPDX-License-Identifier: MIT
/// \class formwork::base::Mask
/// Mask: the edit-mask language of the masked fields and the editing rules over it. A mask is a
/// row of slots: placeholders that take one character of a class, and literals that stand for
/// themselves. Content is kept per slot (U'\0' for an empty placeholder), so the text shown and
/// the text typed are always one code point per slot.
///
/// Language: "9" a digit, "A" a letter, "N" a letter or digit, "X" any printable character, "/"
/// makes the next character a literal ("/-", "/9", "//"), and a mask with exactly one unescaped
/// "." is a decimal mask whose "." is the decimal point. Every other character is a literal.
#pragma once

#include "base/Export.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formwork::base {

class FORMWORK_BASE_EXPORT Mask {
public:
    static constexpr char32_t ESCAPE = U'/';
    static constexpr char32_t DIGIT = U'9';
    static constexpr char32_t LETTER = U'A';
    static constexpr char32_t ALPHANUMERIC = U'N';
    static constexpr char32_t ANY = U'X';
    static constexpr char32_t DECIMAL_POINT = U'.';
    /// What an empty placeholder shows unless a field chooses otherwise.
    static constexpr char32_t DEFAULT_PLACEHOLDER = U'_';

    enum class SlotKind { Literal, Digit, Letter, Alphanumeric, Any, DecimalPoint };
    /// One position of the mask: what it takes, and the character a literal or decimal-point slot
    /// stands for.
    struct Slot {
        SlotKind kind = SlotKind::Literal;
        char32_t literal = 0; // the character of a literal or decimal-point slot
    };

    /// The empty mask: no slots, every text passes unchanged.
    Mask() = default;
    /// A mask ending in a lone "/" throws IllegalArgumentException "Mask ends with an escape
    /// character: <mask>".
    explicit Mask(std::string_view pattern);

    const std::string& getPattern() const { return m_pattern; }
    bool isEmpty() const { return m_slots.empty(); }
    int size() const { return int(m_slots.size()); }
    const Slot& slot(int i) const { return m_slots[std::size_t(i)]; }
    bool isPlaceholder(int i) const;
    int placeholderCount() const;

    bool isDecimal() const { return m_decimal >= 0; }
    /// Index of the decimal-point slot, -1 for other masks.
    int decimalSlot() const { return m_decimal; }
    /// Placeholders right of the decimal point (0 for other masks).
    int getDigitsAfterDecimal() const;

    /// The character slot i stores for c (digits of any script become ASCII), or nothing when
    /// the slot does not take it.
    std::optional<char32_t> accept(int i, char32_t c) const;

    // ---- Content: one code point per slot, U'\0' for an empty placeholder ----
    std::u32string emptyContent() const;
    /// Fits a text into the mask as typing it would: characters a placeholder takes fill it,
    /// literals of the mask are skipped or jump ahead to themselves, `placeholder` leaves a slot
    /// empty, and anything else (or anything past the end) is dropped. A decimal mask places
    /// the integer part right-aligned before the point and the fraction left-aligned after it.
    std::u32string fit(std::string_view text, char32_t placeholder = DEFAULT_PLACEHOLDER) const;
    /// The text shown: literals, stored characters, `placeholder` for empty slots.
    std::string display(const std::u32string& content,
                        char32_t placeholder = DEFAULT_PLACEHOLDER) const;
    /// The characters typed, without literals. A decimal mask keeps its point when a digit
    /// follows it, and writes "0" before a point that has no integer digit.
    std::string unmasked(const std::u32string& content) const;
    bool isBlank(const std::u32string& content) const;
    bool isComplete(const std::u32string& content) const;

    /// ---- Editing at a caret (a slot index 0..size()); each returns the new caret, or nothing
    /// when the key is refused and the content is unchanged ----
    std::optional<int> type(std::u32string& content, int caret, char32_t c) const;
    /// Clears the slots of [start, end) when it is not empty, else the placeholder before caret.
    int backspace(std::u32string& content, int caret, int start, int end) const;
    /// Clears the slots of [start, end) when it is not empty, else the placeholder at or after
    /// the caret.
    int erase(std::u32string& content, int caret, int start, int end) const;
    /// Where typing starts in this content: the first empty placeholder (the decimal point of a
    /// decimal mask), else the end.
    int entryCaret(const std::u32string& content) const;

private:
    int nextPlaceholder(int from, int limit) const;
    int previousPlaceholder(int before, int floor) const;
    int nextLiteral(int from) const;
    int skipLiterals(int from) const;
    void fitPlain(std::u32string& content, std::u32string_view text, char32_t placeholder,
                  int begin, int end) const;
    void fitDecimal(std::u32string& content, std::u32string_view text, char32_t placeholder) const;
    std::u32string integerDigits(const std::u32string& content) const;
    void placeInteger(std::u32string& content, const std::u32string& digits) const;
    int integerPlaceholders() const;

    std::string m_pattern;
    std::vector<Slot> m_slots;
    int m_decimal = -1;
};

} // namespace formwork::base
