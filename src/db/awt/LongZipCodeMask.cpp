// SPDX-License-Identifier: MIT
// LongZipCodeMask: the fixed long (ZIP+4) zip code mask.
#include "db/awt/LongZipCodeMask.h"

namespace formwork::db::awt {

LongZipCodeMask::LongZipCodeMask() : FormattedTextField(10) {
    FormattedTextField::setMask("99999/-9999");
}

void LongZipCodeMask::setMask(const std::string&) {}

} // namespace formwork::db::awt
