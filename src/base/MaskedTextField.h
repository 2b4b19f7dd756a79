// SPDX-License-Identifier: MIT
/// \class formwork::base::MaskedTextField
/// MaskedTextField: a formatted field whose value is what was typed into the mask. The text
/// handed in may carry the mask's literals or not ("123-45-6789" and "123456789" show alike);
/// the text handed out has them stripped (a decimal mask keeps its point).
#pragma once

#include "base/Export.h"
#include "base/FormattedTextField.h"

#include <string>

namespace formwork::base {

class FORMWORK_BASE_EXPORT MaskedTextField : public FormattedTextField {
public:
    MaskedTextField();
    explicit MaskedTextField(int columns);
    explicit MaskedTextField(std::string text);
    MaskedTextField(std::string text, int columns);
    ~MaskedTextField() override;

    /// Fits s into the mask (the empty string shows the empty mask).
    virtual void setMaskedText(const std::string& s);
    /// The characters typed, without literals; the plain text without a mask.
    virtual std::string getUnmaskedText();
    /// The text shown, literals and empty placeholders included.
    virtual std::string getMaskedText() const;
};

} // namespace formwork::base
