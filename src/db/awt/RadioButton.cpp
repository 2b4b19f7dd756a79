// SPDX-License-Identifier: MIT
// RadioButton: a group's check box that joins a RadioBox's binding.
#include "db/awt/RadioButton.h"

#include "db/awt/RadioBox.h"

namespace formwork::db::awt {

RadioButton::RadioButton() : host::Checkbox("<Tabulon RadioButton>") {}

RadioButton::RadioButton(std::string label, host::CheckboxGroup* group, bool state)
    : host::Checkbox(std::move(label), group, state) {
    if (auto* box = dynamic_cast<RadioBox*>(group))
        box->addCheckbox(this);
}

} // namespace formwork::db::awt
