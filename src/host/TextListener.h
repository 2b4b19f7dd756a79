// SPDX-License-Identifier: MIT
/// \class formwork::host::TextListener
/// TextListener: hears text changes.
#pragma once

#include "host/EventListener.h"
#include "host/Export.h"

namespace formwork::host {

class TextEvent;

class FORMWORK_HOST_EXPORT TextListener : public virtual EventListener {
public:
    virtual void textValueChanged(TextEvent& e) = 0;
};

} // namespace formwork::host
