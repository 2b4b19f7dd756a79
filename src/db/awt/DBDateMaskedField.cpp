// SPDX-License-Identifier: MIT
// DBDateMaskedField: date masks by type and style, and the value text in and out.
#include "db/awt/DBDateMaskedField.h"

#include "base/DateMaskFormatter.h"
#include "base/DateMaskHelper.h"
#include "host/Beans.h"
#include "rt/Exception.h"

#include <algorithm>
#include <iostream>

namespace formwork::db::awt {

DBDateMaskedField::DBDateMaskedField() : DBDateMaskedField(base::DateMaskFormatter::DATE, 1) {}

// Two rebuilds take place: for (91, 1), setType builds type 91 with the member default style 2,
// then setFormattingStyle rebuilds it with style 1. The first one fills m_formatter, which
// formatter() relies on. An invalid type or style throws out of the constructor.
DBDateMaskedField::DBDateMaskedField(int t, int style) : DBMaskedTextField() {
    setType(t);
    setFormattingStyle(style);
}

DBDateMaskedField::~DBDateMaskedField() = default;

void DBDateMaskedField::rebuild(int newType, int newStyle) {
    // Everything that can fail comes first, so a failure leaves the field as it was.
    base::DateFormat f = base::DateMaskFormatter::getFormatter(newType, newStyle);
    const std::string mask = xlator.getMaskForDateFormat(f.getPattern());
    {
        std::lock_guard lock(m_lock);
        type = newType;
        formattingStyle = newStyle;
        m_formatter = std::move(f);
    }
    // Runs after this method's lock is released, because setMask may bind again and wait for the
    // event thread. The new formatter is already stored, so a value delivered again is written in
    // the form the new mask expects.
    setMask(mask);
}

void DBDateMaskedField::setFormattingStyle(int style) {
    base::DateMaskFormatter::checkStyle(style);
    rebuild(getType(), style);
}

int DBDateMaskedField::getFormattingStyle() {
    std::lock_guard lock(m_lock);
    return formattingStyle;
}

void DBDateMaskedField::setType(int t) {
    base::DateMaskFormatter::checkType(t);
    rebuild(t, getFormattingStyle());
}

int DBDateMaskedField::getType() {
    std::lock_guard lock(m_lock);
    return type;
}

void DBDateMaskedField::setIncludeLiterals(bool include) {
    std::lock_guard lock(m_lock);
    includeLiterals = include;
}

bool DBDateMaskedField::isIncludeLiterals() {
    std::lock_guard lock(m_lock);
    return includeLiterals;
}

std::string DBDateMaskedField::getDateMask() {
    return getMask();
}

// Hands out a copy, so callers can parse and format without holding m_lock, even while rebuild
// swaps the formatter.
base::DateFormat DBDateMaskedField::formatter() const {
    std::lock_guard lock(m_lock);
    return *m_formatter;
}

std::string DBDateMaskedField::getPattern() {
    return formatter().getPattern();
}

void DBDateMaskedField::setMaskedText(const std::string& s) {
    if (s.empty()) {
        DBMaskedTextField::setMaskedText("");
        return;
    }
    std::string shown = s;
    try {
        // Without literals the text goes to the mask unparsed; with them it is parsed as the
        // current type, written by the formatter and then fitted to the mask.
        if (isIncludeLiterals()) {
            const base::DateFormat f = formatter();
            const std::string formatted =
                f.format(base::DateMaskHelper::parseDateValue(s, getType(), f));
            if (debug)
                std::cout << "S1 : " << formatted << std::endl;
            shown = base::DateMaskHelper::getMatchedText(
                formatted, getMask(), xlator.getDigitChar(), xlator.getLetterChar(),
                xlator.getEscapeChar());
        }
        DBMaskedTextField::setMaskedText(shown);
    } catch (const std::exception& e) {
        if (!host::Beans::isDesignTime())
            throw rt::IllegalArgumentException(e.what());
        // The qualified call bypasses DBMaskedTextField::setMask, which would bind again and send
        // the delivered value back into this method.
        base::MaskedTextField::setMask("");
        DBMaskedTextField::setMaskedText(s);
    }
}

std::string DBDateMaskedField::getUnmaskedText() {
    std::lock_guard lock(m_lock);
    const std::string unmasked = DBMaskedTextField::getUnmaskedText();
    if (!includeLiterals)
        return unmasked;
    // Emptiness is judged on the unmasked text, since the masked text still holds literals and '_'
    // slots when nothing is typed. A partly filled "03/1_/2024" goes out as "03/1 /2024".
    if (unmasked.empty())
        return {};
    std::string shown = getMaskedText();
    std::replace(shown.begin(), shown.end(), '_', ' ');
    if (debug)
        std::cout << "getUnmaskedText : " << shown << std::endl;
    return shown;
}

binding::BeanValue DBDateMaskedField::getData() {
    const std::string entered = getUnmaskedText();
    if (entered.empty())
        return entered;
    // Parsed from the masked text, because entered may lack the separators when literals are
    // excluded. If parsing throws an rt::Exception, entered is returned; other exceptions pass
    // through.
    const std::string shown = getMaskedText();
    try {
        const base::DateFormat f = formatter();
        const int t = getType();
        return base::DateMaskHelper::toValueText(base::DateMaskHelper::parseDateValue(shown, t, f),
                                                 t);
    } catch (const rt::Exception&) {
        return entered;
    }
}

} // namespace formwork::db::awt
