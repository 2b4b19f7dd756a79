// SPDX-License-Identifier: MIT
// USPhoneMask: the fixed US phone number mask.
#include "db/awt/USPhoneMask.h"

namespace formwork::db::awt {

USPhoneMask::USPhoneMask() : FormattedTextField(14) {
    FormattedTextField::setMask("/(999/)/ 999/-9999");
}

void USPhoneMask::setMask(const std::string&) {}

} // namespace formwork::db::awt
