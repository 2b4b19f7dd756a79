// SPDX-License-Identifier: MIT
// Messages: a lookup that falls back to the caller's English text.
#include "binding/Messages.h"

#include "rt/ResourceBundle.h"

#include <string_view>
#include <utility>

namespace formwork::binding {

std::string Messages::text(const char* key, const char* english) {
    try {
        return rt::ResourceBundle::getBundle(BASE_NAME).getString(key);
    } catch (const std::exception&) {
        return english;
    }
}

std::string Messages::text(const char* key) {
    static const std::pair<std::string_view, const char*> english[] = {
        {SAVED_REFRESH_FAILED, "Saved. Refreshing the details failed: "},
        {OUTCOME_UNKNOWN, "The connection was lost while committing; the outcome is being checked"},
        {OUTCOME_COMMITTED,
         "The save reached the database before the connection was lost: the rows are saved."},
        {OUTCOME_ABORTED,
         "The save did not reach the database: every edit is kept and can be saved again."},
        {REQUERY_PENDING_EDITS,
         "Save or undo the pending changes first: sorting or filtering reads the rows again."},
    };
    for (const auto& [k, text] : english) {
        if (k == key)
            return Messages::text(key, text);
    }
    return Messages::text(key, key);
}

} // namespace formwork::binding
