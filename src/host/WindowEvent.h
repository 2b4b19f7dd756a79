// SPDX-License-Identifier: MIT
/// \class formwork::host::WindowEvent
/// WindowEvent: a window opened, is asked to close, closed, was (de)iconified or (de)activated.
#pragma once

#include "host/ComponentEvent.h"
#include "host/Export.h"

namespace formwork::host {

class Window;

class FORMWORK_HOST_EXPORT WindowEvent : public ComponentEvent {
public:
    static constexpr int WINDOW_FIRST = 200;
    static constexpr int WINDOW_LAST = 206;
    static constexpr int WINDOW_OPENED = 200;
    static constexpr int WINDOW_CLOSING = 201;
    static constexpr int WINDOW_CLOSED = 202;
    static constexpr int WINDOW_ICONIFIED = 203;
    static constexpr int WINDOW_DEICONIFIED = 204;
    static constexpr int WINDOW_ACTIVATED = 205;
    static constexpr int WINDOW_DEACTIVATED = 206;

    WindowEvent(Window* source, int id);

    Window* getWindow() const;

    std::string paramString() const override;
};

} // namespace formwork::host
