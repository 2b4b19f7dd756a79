// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::ZipCodeMask
/// ZipCodeMask: a bound field with the fixed zip code mask "99999"; its mask cannot be changed.
#pragma once

#include "db/ControlsExport.h"
#include "db/awt/FormattedTextField.h"

namespace formwork::db::awt {

class FORMWORK_DB_CONTROLS_EXPORT ZipCodeMask : public FormattedTextField {
public:
    ZipCodeMask();

    /// The mask is fixed: does nothing.
    void setMask(const std::string& mask) override;
};

} // namespace formwork::db::awt
