// SPDX-License-Identifier: MIT
// Messages: a lookup that falls back to the caller's English text.
#include "binding/Messages.h"

#include "rt/ResourceBundle.h"

namespace formwork::binding {

std::string Messages::text(const char* key, const char* english) {
    try {
        return rt::ResourceBundle::getBundle(BASE_NAME).getString(key);
    } catch (const std::exception&) {
        return english;
    }
}

} // namespace formwork::binding
