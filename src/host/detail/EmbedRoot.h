// SPDX-License-Identifier: MIT
// Private: the window a QtEmbed hosts its component in. Its peer is a plain child widget of the
// QtEmbed, so the component tree below it lives in the application's widget tree.
#pragma once

#include "host/Dimension.h"
#include "host/Point.h"
#include "host/Window.h"

#include <QtCore/QPointer>
#include <atomic>
#include <mutex>

namespace formwork::host {
class QtEmbed;
}

namespace formwork::host::detail {

class EmbedRoot final : public Window {
public:
    explicit EmbedRoot(QtEmbed& host);
    ~EmbedRoot() override;

    // Shows without raising or activating the window the embed sits in.
    void show() override;
    // A change of the preferred size tells the embed's Qt layout (checked once per burst, on
    // the event thread).
    void invalidate() override;
    using Component::show;
    // Tab past the last component (Shift-Tab before the first) goes on along Qt's focus chain
    // after (before) the embed; false when nothing outside can take the focus.
    bool leaveFocusCycle(bool forward);
    // Where the embed's top-left corner is on the screen: computed on the event thread, the
    // last value seen elsewhere.
    Point screenOrigin() const;

protected:
    QWidget* createPeer(QWidget* parent) override;

private:
    QPointer<QtEmbed> m_host;
    std::atomic<bool> m_hintCheckPosted{false};
    Dimension m_lastHint; // event thread
    mutable std::mutex m_mutex;
    mutable Point m_origin;
};

} // namespace formwork::host::detail
