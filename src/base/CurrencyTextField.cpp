// SPDX-License-Identifier: MIT
// CurrencyTextField: formatting on show and focus loss, plain editing while focused.
#include "base/CurrencyTextField.h"

#include "host/AWTEvent.h"
#include "host/FocusEvent.h"
#include "host/KeyEvent.h"
#include "rt/Character.h"
#include "rt/StringUtil.h"
#include "rt/Utf8.h"

namespace formwork::base {

// Keeps the amount only as the text on display and converts that text whenever a value is needed.
// setFormattedText turns a value into display text and getDataText reads it back; gaining the
// focus swaps in the editing form and losing it calls format. Typed characters are filtered and
// inserted by processKeyEvent itself. The shared state is m_format, which the methods use through
// a copy taken under its lock.
CurrencyTextField::CurrencyTextField() : CurrencyTextField(rt::Locale::getDefault(), 0) {}

CurrencyTextField::CurrencyTextField(int columns)
    : CurrencyTextField(rt::Locale::getDefault(), columns) {}

CurrencyTextField::CurrencyTextField(const rt::Locale& locale, int columns)
    : host::TextField(std::string(), columns), m_format(locale) {
    enableEvents(host::AWTEvent::KEY_EVENT_MASK | host::AWTEvent::FOCUS_EVENT_MASK);
}

CurrencyTextField::~CurrencyTextField() = default;

// A copy lets one operation use the same symbol, separators and digit count throughout, even if
// another thread changes the locale meanwhile.
CurrencyFormat CurrencyTextField::formatCopy() const {
    std::lock_guard lock(m_formatLock);
    return m_format;
}

void CurrencyTextField::setLocale(const rt::Locale& locale) {
    // The text must be read with the old format before it is replaced. "$1,234.50" yields
    // "1234.50" and then shows as "1.234,50" with the euro sign for de_DE, whose own parse would
    // refuse the dollar sign.
    const std::string data = getDataText();
    {
        std::lock_guard lock(m_formatLock);
        m_format = CurrencyFormat(locale);
    }
    setFormattedText(data);
}

rt::Locale CurrencyTextField::getLocale() const {
    return formatCopy().getLocale();
}

std::string CurrencyTextField::getCurrencySymbol() const {
    return formatCopy().getSymbol();
}

void CurrencyTextField::setDigitsAfterDecimal(int digits) {
    // The value read is already rounded to the old count, so going from 2 to 0 and back to 2 turns
    // 12.50 into 13.00. A negative count throws before the text is touched.
    const std::string data = getDataText();
    {
        std::lock_guard lock(m_formatLock);
        m_format.setFractionDigits(digits);
    }
    setFormattedText(data);
}

int CurrencyTextField::getDigitsAfterDecimal() const {
    return formatCopy().getFractionDigits();
}

void CurrencyTextField::setFormattedText(const std::string& s) {
    const CurrencyFormat f = formatCopy();
    if (rt::trim(s).empty()) {
        setText("");
        return;
    }
    // Values arrive in the plain form; a text like "1.234" is therefore one point two three
    // four, whatever the locale's grouping.
    auto amount = f.canonical(s);
    // Reached by texts that are not in plain form. In de_DE "1.234,50" fails above because of its
    // comma and is read here as 1234.50.
    if (!amount) {
        amount = f.parse(s);
    }
    setText(amount ? f.format(*amount) : s);
}

std::string CurrencyTextField::getDataText() const {
    const CurrencyFormat f = formatCopy();
    const std::string shown = getText();
    if (rt::trim(shown).empty()) {
        return {};
    }
    const auto amount = f.parse(shown);
    return amount ? *amount : rt::trim(shown);
}

void CurrencyTextField::format() {
    const CurrencyFormat f = formatCopy();
    // The text on display is in the locale's writing, so the plain form is not tried first:
    // "1.234" in de_DE is 1234 here, while setFormattedText takes it as 1.23.
    const auto amount = f.parse(getText());
    if (amount) {
        setText(f.format(*amount));
    }
}

void CurrencyTextField::processFocusEvent(host::FocusEvent& e) {
    const CurrencyFormat f = formatCopy();
    // Temporary focus changes leave the text alone. On a lasting one the text is changed before
    // the base class handles the event.
    if (e.getID() == host::FocusEvent::FOCUS_GAINED && !e.isTemporary()) {
        if (const auto amount = f.parse(getText())) {
            setText(f.editText(*amount));
        }
    } else if (e.getID() == host::FocusEvent::FOCUS_LOST && !e.isTemporary()) {
        format();
    }
    host::TextField::processFocusEvent(e);
}

void CurrencyTextField::processKeyEvent(host::KeyEvent& e) {
    host::TextField::processKeyEvent(e);
    if (e.isConsumed() || e.getID() != host::KeyEvent::KEY_TYPED) {
        return;
    }
    const char32_t c = e.getKeyChar();
    const bool shortcut =
        (e.isControlDown() || e.isAltDown() || e.isMetaDown()) && !e.isAltGraphDown();
    if (c == host::KeyEvent::CHAR_UNDEFINED || rt::Character::isISOControl(c) || shortcut) {
        return;
    }
    // From here on the character is dealt with in this method alone. Control characters and
    // shortcuts have returned above unconsumed, and AltGr combinations count as typing.
    e.consume();
    if (!isEditable()) {
        return;
    }
    const CurrencyFormat f = formatCopy();
    const std::string text = host::TextField::getText();
    const int start = getSelectionStart();
    const int end = getSelectionEnd();
    // The text as it would be without the selection, to judge signs and separators.
    const std::string rest =
        rt::Utf8::substr(text, 0, std::size_t(start)) + rt::Utf8::substr(text, std::size_t(end));
    std::string insert;
    const int d = rt::Character::isDigit(c) ? rt::Character::digit(c, 10) : -1;
    if (d >= 0) {
        insert = std::string(1, char('0' + d));
    } else if (c == U'-') {
        // Judged without the selection, so a minus can replace a selected "-12" but cannot be
        // added to it.
        if (start != 0 || rt::contains(rest, "-")) {
            return;
        }
        insert = "-";
    } else if (c == U'.' || c == U',') {
        if (f.getFractionDigits() == 0 || rt::contains(rest, f.getDecimalSeparator())) {
            return;
        }
        // Either key types the locale's separator: a comma in en_US inserts a point.
        insert = f.getDecimalSeparator();
    } else {
        return;
    }
    replaceText(insert, start, end);
    setCaretPosition(start + int(rt::Utf8::length(insert)));
}

} // namespace formwork::base
