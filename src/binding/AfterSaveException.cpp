// SPDX-License-Identifier: MIT
// AfterSaveException: the localised "Saved." text ahead of the failure.
#include "binding/AfterSaveException.h"

#include "binding/Messages.h"

namespace formwork::binding {

AfterSaveException::AfterSaveException(const std::string& failure)
    : rt::RuntimeException("AfterSaveException",
                           Messages::text(Messages::SAVED_REFRESH_FAILED) + failure),
      m_failure(failure) {}

} // namespace formwork::binding
