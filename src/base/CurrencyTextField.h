// SPDX-License-Identifier: MIT
/// \class formwork::base::CurrencyTextField
/// CurrencyTextField: a text field showing a money amount formatted for a locale ("$1,234.50").
/// While it has the focus it shows the plain amount for editing ("1234.50") and takes only
/// digits, one leading minus and one decimal separator ("." and "," both type the locale's);
/// losing the focus formats it again. A text that is no amount is shown and handed back as it is,
/// so nothing typed is silently lost.
#pragma once

#include "base/CurrencyFormat.h"
#include "base/Export.h"
#include "host/TextField.h"

#include <mutex>
#include <string>

namespace formwork::base {

class FORMWORK_BASE_EXPORT CurrencyTextField : public host::TextField {
public:
    /// Formats for the default locale at construction.
    CurrencyTextField();
    explicit CurrencyTextField(int columns);
    explicit CurrencyTextField(const rt::Locale& locale, int columns = 0);
    ~CurrencyTextField() override;

    /// Keeps the amount shown and formats it for the new locale (fraction digits included).
    void setLocale(const rt::Locale& locale);
    rt::Locale getLocale() const;
    std::string getCurrencySymbol() const;

    /// Digits kept after the decimal point (the locale's unless set); the amount shown is
    /// rounded to them. A negative count throws IllegalArgumentException.
    virtual void setDigitsAfterDecimal(int digits);
    virtual int getDigitsAfterDecimal() const;

    /// Shows a value: a plain decimal ("1234.5", as values arrive) or a text as this locale
    /// writes amounts; either is formatted. Empty shows nothing; anything else is shown as is.
    virtual void setFormattedText(const std::string& s);
    /// The amount shown as a plain decimal with the fraction digits ("-1234.50"); the empty
    /// string for an empty field; the trimmed text when it is no amount. The display is kept.
    virtual std::string getDataText() const;
    /// Formats what is shown now (does nothing when it is no amount).
    virtual void format();

protected:
    void processKeyEvent(host::KeyEvent& e) override;
    void processFocusEvent(host::FocusEvent& e) override;

private:
    CurrencyFormat formatCopy() const;

    mutable std::recursive_mutex m_formatLock;
    CurrencyFormat m_format;
};

} // namespace formwork::base
