// SPDX-License-Identifier: MIT
// ZipCodeMask: the fixed zip code mask.
#include "db/awt/ZipCodeMask.h"

namespace formwork::db::awt {

ZipCodeMask::ZipCodeMask() : FormattedTextField(5) {
    FormattedTextField::setMask("99999");
}

void ZipCodeMask::setMask(const std::string&) {}

} // namespace formwork::db::awt
