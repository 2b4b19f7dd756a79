// SPDX-License-Identifier: MIT
/// \class formwork::binding::Messages
/// Messages: the texts the binding layer itself says to users (the outcome of a save). They come
/// from the bundle BASE_NAME, which the library's texts register in English, French, German and
/// Japanese; a program built without them gets the English text given at the call.
#pragma once

#include "binding/Export.h"

#include <string>

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT Messages {
public:
    static constexpr const char* BASE_NAME = "formwork.binding.Messages";

    /// "Saved. Refreshing the details failed: " (the failure's text follows).
    static constexpr const char* SAVED_REFRESH_FAILED = "Saved_RefreshFailed";
    /// The connection was lost once COMMIT was sent (SQLSTATE 08007).
    static constexpr const char* OUTCOME_UNKNOWN = "Save_OutcomeUnknown";
    /// Checked afterwards: the save had been committed.
    static constexpr const char* OUTCOME_COMMITTED = "Save_OutcomeCommitted";
    /// Checked afterwards: the save had not been committed; the edits are pending.
    static constexpr const char* OUTCOME_ABORTED = "Save_OutcomeAborted";
    /// A sort or filter asked while rows hold unsaved changes: nothing is read again.
    static constexpr const char* REQUERY_PENDING_EDITS = "Requery_PendingEdits";

    /// The text of `key` in the default locale, or `english` when no bundle holds it.
    static std::string text(const char* key, const char* english);
    /// The same with the layer's own English text of the key (one of the keys above).
    static std::string text(const char* key);
};

} // namespace formwork::binding
