// SPDX-License-Identifier: MIT
// MaskedTextField: the value-oriented face of the formatted field.
#include "base/MaskedTextField.h"

namespace formwork::base {

// Passes text to and from the formatted field it derives from and keeps no state of its own. The
// shorter constructors fill in empty text and 0 columns and end in the two-argument one.
MaskedTextField::MaskedTextField() : MaskedTextField(std::string(), 0) {}

MaskedTextField::MaskedTextField(int columns) : MaskedTextField(std::string(), columns) {}

MaskedTextField::MaskedTextField(std::string text) : MaskedTextField(std::move(text), 0) {}

MaskedTextField::MaskedTextField(std::string text, int columns)
    : FormattedTextField(std::move(text), columns) {}

MaskedTextField::~MaskedTextField() = default;

void MaskedTextField::setMaskedText(const std::string& s) {
    setText(s);
}

std::string MaskedTextField::getUnmaskedText() {
    return typedText();
}

std::string MaskedTextField::getMaskedText() const {
    return shownText();
}

} // namespace formwork::base
