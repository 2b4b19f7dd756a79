// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::LongZipCodeMask
/// LongZipCodeMask: a bound field with the fixed long (ZIP+4) zip code mask "99999/-9999"; its mask
/// cannot be changed.
#pragma once

#include "db/ControlsExport.h"
#include "db/awt/FormattedTextField.h"

namespace formwork::db::awt {

class FORMWORK_DB_CONTROLS_EXPORT LongZipCodeMask : public FormattedTextField {
public:
    LongZipCodeMask();

    /// The mask is fixed: does nothing.
    void setMask(const std::string& mask) override;
};

} // namespace formwork::db::awt
