// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::RadioButton
/// RadioButton: a check box of a group; in a RadioBox it reports the user's pick to the box's
/// binding.
#pragma once

#include "db/ControlsExport.h"
#include "host/Checkbox.h"

#include <string>

namespace formwork::host {
class CheckboxGroup;
}

namespace formwork::db::awt {

class FORMWORK_DB_CONTROLS_EXPORT RadioButton : public host::Checkbox {
public:
    RadioButton();
    RadioButton(std::string label, host::CheckboxGroup* group, bool state);
};

} // namespace formwork::db::awt
