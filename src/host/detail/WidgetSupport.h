// SPDX-License-Identifier: MIT
// Private to fw_host: what the native widgets share: delivering the events their peers
// raise, and the modifier bits of the moment.
#pragma once

#include <QtCore/QString>
#include <QtCore/Qt>
#include <cstdint>
#include <memory>
#include <string>

namespace formwork::host {
class AWTEvent;
class Component;
} // namespace formwork::host

namespace formwork::host::detail {

// A caption for a Qt button: '&' would mark a mnemonic there, so it is doubled.
QString buttonText(const std::string& utf8);

// The host's InputEvent modifier bits for Qt's keyboard modifiers.
int modifiersFromQt(Qt::KeyboardModifiers mods);
// The modifiers held right now (for action events raised by a peer's signal).
int currentModifiers();
// Milliseconds since the epoch, the "when" of events a widget raises itself.
std::int64_t eventTime();

// Delivers an event a widget raised itself: on the event thread at once through
// dispatchEvent (what a listener throws is printed, never crosses the event loop); from any
// other thread it is queued for the event thread, and dropped if the component is gone by then.
void deliverEvent(Component& target, std::unique_ptr<AWTEvent> event);

} // namespace formwork::host::detail
