// TextListener: hears text changes.
#pragma once

#include "host/EventListener.h"

namespace host {

class TextEvent;

class TextListener : public virtual EventListener {
public:
    virtual void textValueChanged(TextEvent& e) = 0;
};

} // namespace host
