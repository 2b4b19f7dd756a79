// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DBDateMaskedField
/// DBDateMaskedField: a bound date, time or timestamp field whose mask follows a date format
/// style of the default locale. It shows the column's value as that format writes it, fitted
/// into the mask, and hands the entered date back as the SQL text of its type.
#pragma once

#include "base/DateFormat.h"
#include "base/DateMaskTranslator.h"
#include "db/ControlsExport.h"
#include "db/awt/DBMaskedTextField.h"

#include <optional>
#include <string>

namespace formwork::db::awt {

class FORMWORK_DB_CONTROLS_EXPORT DBDateMaskedField : public DBMaskedTextField {
public:
    /// A DATE (91) in the long style (1).
    DBDateMaskedField();
    /// Types DATE 91, TIME 92, TIMESTAMP 93; styles 0 to 3 (full, long, medium, short). Others
    /// throw IllegalArgumentException with the base widgets' message.
    DBDateMaskedField(int type, int style);
    ~DBDateMaskedField() override;

    /// Each rebuilds formatter and mask; an invalid value throws and changes nothing.
    virtual void setFormattingStyle(int style);
    virtual int getFormattingStyle();
    virtual void setType(int type);
    virtual int getType();
    virtual void setIncludeLiterals(bool includeLiterals);
    virtual bool isIncludeLiterals();
    virtual std::string getDateMask();
    /// The date pattern of the current formatter.
    virtual std::string getPattern();

    /// A value text ("2024-03-15", or as the formatter writes it) shown in the mask. A text that
    /// is no date of the type throws IllegalArgumentException, except at design time, where it
    /// is shown unmasked.
    void setMaskedText(const std::string& s) override;
    /// The text shown with empty slots as blanks (literals kept); "" while nothing is typed.
    std::string getUnmaskedText() override;
    /// The date entered as the SQL text of the type ("2024-03-15"), which the column takes;
    /// what cannot be read as a date is handed back as shown, so its write fails visibly.
    binding::BeanValue getData() override;

protected:
    int type = 91;
    int formattingStyle = 2;
    bool includeLiterals = true;
    base::DateMaskTranslator xlator;

private:
    void rebuild(int newType, int newStyle);
    base::DateFormat formatter() const;

    bool debug = false;
    std::optional<base::DateFormat> m_formatter;
};

} // namespace formwork::db::awt
