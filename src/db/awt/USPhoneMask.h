// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::USPhoneMask
/// USPhoneMask: a bound field with the fixed US phone number mask "/(999/)/ 999/-9999"; its mask
/// cannot be changed.
#pragma once

#include "db/ControlsExport.h"
#include "db/awt/FormattedTextField.h"

namespace formwork::db::awt {

class FORMWORK_DB_CONTROLS_EXPORT USPhoneMask : public FormattedTextField {
public:
    USPhoneMask();

    /// The mask is fixed: does nothing.
    void setMask(const std::string& mask) override;
};

} // namespace formwork::db::awt
