// SPDX-License-Identifier: MIT
/// \class formwork::host::EventListener
/// EventListener: the common base of the listener interfaces. Listeners are only referenced by
/// the components they are added to: whoever adds one removes it before destroying it.
#pragma once

#include "host/Export.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT EventListener {
public:
    virtual ~EventListener() = default;
};

} // namespace formwork::host
