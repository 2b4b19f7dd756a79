// SPDX-License-Identifier: MIT
/// \class formwork::host::TextListener
/// TextListener: hears text changes.
#pragma once

#include "host/EventListener.h"

namespace formwork::host {

class TextEvent;

class TextListener : public virtual EventListener {
public:
    virtual void textValueChanged(TextEvent& e) = 0;
};

} // namespace formwork::host
