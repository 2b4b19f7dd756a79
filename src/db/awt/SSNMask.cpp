// SPDX-License-Identifier: MIT
// SSNMask: the fixed social security number mask.
#include "db/awt/SSNMask.h"

namespace formwork::db::awt {

SSNMask::SSNMask() : FormattedTextField(11) {
    FormattedTextField::setMask("999/-99/-9999");
}

void SSNMask::setMask(const std::string&) {}

} // namespace formwork::db::awt
