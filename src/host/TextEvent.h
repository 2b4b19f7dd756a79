// SPDX-License-Identifier: MIT
/// \class formwork::host::TextEvent
/// TextEvent: the text of a text component changed.
#pragma once

#include "host/AWTEvent.h"
#include "host/Export.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT TextEvent : public AWTEvent {
public:
    static constexpr int TEXT_FIRST = 900;
    static constexpr int TEXT_LAST = 900;
    static constexpr int TEXT_VALUE_CHANGED = 900;

    TextEvent(rt::Object* source, int id) : AWTEvent(source, id) {}

    std::string paramString() const override {
        return getID() == TEXT_VALUE_CHANGED ? "TEXT_VALUE_CHANGED" : "unknown type";
    }
};

} // namespace formwork::host
