// SPDX-License-Identifier: MIT
/// \class formwork::host::PeerSupport
/// PeerSupport: native touches for components that draw themselves (the lightweight widgets)
/// and must not see Qt: a tool tip on the peer, and an Alt+key shortcut that works anywhere in
/// the peer's window. Call these from peerCreated (and again when the value changes, through
/// withPeer); they live and die with the peer widget.
#pragma once

#include "host/Export.h"

#include <functional>
#include <string>

class QWidget;

namespace formwork::host {

class FORMWORK_HOST_EXPORT PeerSupport {
public:
    /// An empty text removes the tool tip. Shown as plain text.
    static void setToolTip(QWidget& peer, const std::string& text);
    /// Alt + the key with this virtual key code (KeyEvent::VK_A ...) calls `activate` while the
    /// peer's window is active and the peer is visible and enabled. keyCode 0 removes it; a new
    /// call replaces the previous shortcut.
    static void setMnemonic(QWidget& peer, int keyCode, std::function<void()> activate);
};

} // namespace formwork::host
