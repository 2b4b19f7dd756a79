// SPDX-License-Identifier: MIT
/// \class formwork::host::ComponentEvent
/// ComponentEvent: a component moved, was resized, shown or hidden; the base of the input,
/// focus, window, container and paint events.
#pragma once

#include "host/AWTEvent.h"
#include "host/Export.h"

namespace formwork::host {

class Component;

class FORMWORK_HOST_EXPORT ComponentEvent : public AWTEvent {
public:
    static constexpr int COMPONENT_FIRST = 100;
    static constexpr int COMPONENT_LAST = 103;
    static constexpr int COMPONENT_MOVED = 100;
    static constexpr int COMPONENT_RESIZED = 101;
    static constexpr int COMPONENT_SHOWN = 102;
    static constexpr int COMPONENT_HIDDEN = 103;

    ComponentEvent(Component* source, int id);

    /// The source as a component (null when the source is something else).
    Component* getComponent() const;

    std::string paramString() const override;

protected:
    /// For subclasses whose source may be a non-component object.
    ComponentEvent(rt::Object* source, int id, bool) : AWTEvent(source, id) {}
};

} // namespace formwork::host
