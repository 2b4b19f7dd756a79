// SPDX-License-Identifier: MIT
// Event delivery and modifier helpers shared by the native widgets.
#include "host/detail/WidgetSupport.h"

#include "host/AWTEvent.h"
#include "host/detail/ComponentPrivate.h"
#include "host/detail/HostRuntime.h"
#include "host/detail/QtBridge.h"

#include <QtGui/QGuiApplication>
#include <chrono>

namespace formwork::host::detail {

// Converts labels, modifiers and times for widgets and hands their events to components, at once
// on the GUI thread and through a posted call from any other.
QString buttonText(const std::string& utf8) {
    QString s = toQString(utf8);
    // Qt reads a single ampersand in a button label as a shortcut marker, so "A & B" becomes "A &&
    // B" to show one.
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return s;
}

int modifiersFromQt(Qt::KeyboardModifiers mods) {
    return toModifiers(mods);
}

int currentModifiers() {
    return toModifiers(QGuiApplication::keyboardModifiers());
}

std::int64_t eventTime() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void deliverEvent(Component& target, std::unique_ptr<AWTEvent> event) {
    if (isGuiThread()) {
        ComponentAccess::dispatchFromPeer(target, *event);
        return;
    }
    std::shared_ptr<Anchor> anchor = ComponentAccess::d(target).anchor;
    // The posted std::function must be copyable, which a captured unique_ptr would prevent.
    std::shared_ptr<AWTEvent> shared(std::move(event));
    postToGui([anchor, shared] {
        // The lease comes before the load, so a destructor on another thread waits until this
        // dispatch ends.
        auto lease = anchor->lease();
        if (Component* c = anchor->comp.load()) {
            ComponentAccess::dispatchFromPeer(*c, *shared);
        }
    });
}

} // namespace formwork::host::detail
