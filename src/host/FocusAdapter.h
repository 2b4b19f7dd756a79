// SPDX-License-Identifier: MIT
/// \class formwork::host::FocusAdapter
/// FocusAdapter: a focus listener that ignores everything; override what you need.
#pragma once

#include "host/Export.h"
#include "host/FocusListener.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT FocusAdapter : public FocusListener {
public:
    void focusGained(FocusEvent&) override {}
    void focusLost(FocusEvent&) override {}
};

} // namespace formwork::host
