// SPDX-License-Identifier: MIT
/// \class formwork::binding::AfterSaveException
/// AfterSaveException: what went wrong after a save was committed (re-reading the details, showing
/// a first record). The save itself stands: its rows are written once and settled as saved; this
/// only reports that the view could not show everything afterwards. The text is
/// "Saved. Refreshing the details failed: <the failure's text>" in the user's language.
#pragma once

#include "binding/Export.h"
#include "rt/Exception.h"

#include <string>

namespace formwork::binding {

class FORMWORK_BINDING_EXPORT AfterSaveException : public rt::RuntimeException {
public:
    explicit AfterSaveException(const std::string& failure);
    /// The text of the failure itself, without the "Saved." part.
    const std::string& getFailure() const { return m_failure; }

private:
    std::string m_failure;
};

} // namespace formwork::binding
