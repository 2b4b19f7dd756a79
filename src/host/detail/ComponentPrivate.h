// SPDX-License-Identifier: MIT
// Private: a component's state, its peer handle and the widgets that carry it, shared by the
// component, container, window and robot sources of fw_host (never included by other layers).
#pragma once

#include "host/Color.h"
#include "host/Component.h"
#include "host/ComponentListener.h"
#include "host/Cursor.h"
#include "host/Dimension.h"
#include "host/FocusListener.h"
#include "host/Font.h"
#include "host/KeyListener.h"
#include "host/MouseListener.h"
#include "host/MouseMotionListener.h"
#include "host/MouseWheelListener.h"
#include "host/Rectangle.h"
#include "rt/ListenerList.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace formwork::host {
class Image;
class Container;
} // namespace formwork::host

namespace formwork::host::detail {

// Outlives the component: posted calls and peer widgets hold it and find the component through
// it, or learn that it is gone (null). Event-thread code holds a lease while it uses the
// component; a destructor running on another thread retires the component and then waits for
// the leases taken before, so no event-thread call is still inside an object being torn down.
// On the event thread retiring does not wait: a call there may destroy the component it serves.
struct Anchor {
    std::atomic<Component*> comp{nullptr};
    std::atomic<int> busy{0};

    class Lease {
    public:
        explicit Lease(Anchor& a) : m_anchor(a) { m_anchor.busy.fetch_add(1); }
        ~Lease() {
            if (m_anchor.busy.fetch_sub(1) == 1)
                m_anchor.busy.notify_all();
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

    private:
        Anchor& m_anchor;
    };

    [[nodiscard]] Lease lease() { return Lease(*this); }
    void retire();
};

// The backing image of a self-drawn peer and the frame last handed to the screen.
struct Backing {
    std::mutex mutex;             // guards the two members, never held while drawing
    std::shared_ptr<Image> image; // drawn into by update()/paint() and getGraphics()
    QImage published;             // what the peer's paint event copies (shared, cheap)
};

class PeerRouter;

// The widget side of a peer; event thread only, except that the shared_ptr itself may be
// copied under the component's state lock by any thread.
struct PeerHandle {
    QPointer<QWidget> widget;
    QPointer<PeerRouter> router;
    bool selfDrawn = false;
    bool topLevel = false;
    bool embedRoot = false; // a root peer placed in a foreign widget (QtEmbed)
    bool opened = false;    // WINDOW_OPENED sent
};

// The default peer: shows the published frame of the backing image.
class SelfDrawnPeer : public QWidget {
public:
    SelfDrawnPeer(QWidget* parent, Qt::WindowFlags flags, std::shared_ptr<Anchor> anchor,
                  std::shared_ptr<Backing> backing);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::shared_ptr<Anchor> m_anchor;
    std::shared_ptr<Backing> m_backing;
};

// Turns the Qt events of a peer (and of widgets routed with routeEventsFrom) into toolkit
// events for its component.
class PeerRouter : public QObject {
public:
    PeerRouter(QWidget* peer, std::shared_ptr<Anchor> anchor);
    void detach() { m_anchor.reset(); }
    // The component this router serves now; null once it is gone or the router detached.
    Component* current() const { return m_anchor ? m_anchor->comp.load() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool routeMouse(Component* c, QWidget* w, QEvent* event);
    bool routeKey(Component* c, QEvent* event);
    bool routeWheel(Component* c, QWidget* w, QEvent* event);
    bool routeInputMethod(Component* c, QEvent* event);
    bool routeWindow(Component* c, QEvent* event);

    QWidget* m_peer;
    std::shared_ptr<Anchor> m_anchor;
    QPoint m_lastPos;
    bool m_hasFocus = false;
    int m_wheelRest = 0; // eighths of a degree short of a whole notch
};

struct ComponentPrivate {
    explicit ComponentPrivate(Component* self);

    std::shared_ptr<Anchor> anchor;
    std::shared_ptr<Backing> backing;

    mutable std::recursive_mutex state; // every field below unless said otherwise
    std::string name;
    bool nameSet = false;
    std::atomic<Container*> parent{nullptr};
    Rectangle bounds;
    // Bounds the program set that the peer has not reported back yet. Until it does, a report
    // of other bounds is the peer catching up with an older request (a window's first geometry,
    // say), not the user moving it, and must not undo the newer bounds. A few such reports are
    // allowed; after that the peer's word stands (the window system may refuse a geometry).
    std::optional<Rectangle> awaitedBounds;
    int staleBoundsReports = 0;
    std::optional<Dimension> prefSize, minSize, maxSize;
    bool visible = true;
    bool enabled = true;
    bool valid = false;
    std::optional<bool> focusable; // set explicitly
    std::optional<Font> font;
    std::optional<Color> foreground, background;
    std::optional<Cursor> cursor;
    std::int64_t eventMask = 0;
    std::atomic<bool> displayable{false};
    std::shared_ptr<PeerHandle> peer; // made on the event thread by addNotify
    Dimension peerHint; // the native widget's size hint, refreshed on the event thread
    bool repaintPending = false;
    std::optional<Rectangle> dirty;

    rt::ListenerList<ComponentListener> componentListeners;
    rt::ListenerList<FocusListener> focusListeners;
    rt::ListenerList<KeyListener> keyListeners;
    rt::ListenerList<MouseListener> mouseListeners;
    rt::ListenerList<MouseMotionListener> mouseMotionListeners;
    rt::ListenerList<MouseWheelListener> mouseWheelListeners;
};

// What the private machinery may do with a component.
struct ComponentAccess {
    static ComponentPrivate& d(Component& c) { return *c.d; }
    static const ComponentPrivate& d(const Component& c) { return *c.d; }
    // Runs the event through the component as the window system delivers it: guarded, and
    // counted as a dispatch so removals meanwhile defer destruction.
    static void dispatchFromPeer(Component& c, AWTEvent& e);
    static void createPeerNow(Component& c);
    static void destroyPeerNow(Component& c, bool callHook);
    // A repaint request reached the event thread.
    static void runUpdatePass(Component& c);
    // The backing image matches the peer's size (a new one is painted through paint()).
    static void ensureBacking(Component& c);
    static bool isManagingFocus(const Component& c) { return c.isManagingFocus(); }
    static bool takesEvent(const Component& c, const AWTEvent& e) { return c.eventEnabled(e); }
    static void refreshPeerHint(Component& c);
    static void applyPeerState(Component& c, QWidget& w);
    // The bounds changed on the window system's side (a top-level window moved or resized).
    static void peerMovedOrResized(Component& c, const Rectangle& bounds);
    static void postComponentEvent(Component& c, int id) { c.postComponentEvent(id); }
    // The default peer with window flags of the caller's choosing (windows, frames, dialogs).
    static QWidget* makeSelfDrawnPeer(Component& c, QWidget* parent, Qt::WindowFlags flags) {
        return new SelfDrawnPeer(parent, flags, c.d->anchor, c.d->backing);
    }
};

// Dispatches in progress on the event thread (window-system events and posted calls).
int dispatchDepth();
struct DispatchScope {
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

// The component that has the keyboard focus (null when none of ours has it).
Component* focusOwner();
// The focusable components under `c`, depth-first in container order: the order Tab walks.
void collectTraversable(Component* c, std::vector<Component*>& out);

void setFocusOwner(Component* c);
void clearFocusOwner(Component* c);

// Components with a peer widget, for the exit rule: registered on the event thread, dropped on
// whichever thread a component dies.
void registerPeer(Component* c);
void unregisterPeer(Component* c);
std::vector<Component*> componentsWithPeers();

// Makes a host event time (ms since the epoch) from a Qt event's timestamp: events the robot
// makes carry epoch milliseconds; window-system ones get the current time.
std::int64_t eventTime(std::uint64_t qtTimestamp);

// Key and modifier mapping between Qt and the toolkit.
int toVirtualKey(int qtKey, Qt::KeyboardModifiers mods);
int toQtKey(int virtualKey);
int toModifiers(Qt::KeyboardModifiers mods);
Qt::KeyboardModifiers toQtModifiers(int modifiers);
int buttonMask(Qt::MouseButton button);
int buttonsMask(Qt::MouseButtons buttons);
int toButtonNumber(Qt::MouseButton button);

} // namespace formwork::host::detail
