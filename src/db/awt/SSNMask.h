// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::SSNMask
/// SSNMask: a bound field with the fixed social security number mask "999/-99/-9999"; its mask
/// cannot be changed.
#pragma once

#include "db/ControlsExport.h"
#include "db/awt/FormattedTextField.h"

namespace formwork::db::awt {

class FORMWORK_DB_CONTROLS_EXPORT SSNMask : public FormattedTextField {
public:
    SSNMask();

    /// The mask is fixed: does nothing.
    void setMask(const std::string& mask) override;
};

} // namespace formwork::db::awt
