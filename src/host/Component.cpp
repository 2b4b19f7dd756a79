// SPDX-License-Identifier: MIT
// Component: state, geometry, visibility, fonts and colours, layout, focus traversal and the
// event chain. The peer side (widgets, drawing, routing) is in ComponentPeer.cpp.
#include "host/Component.h"

#include "host/Container.h"
#include "host/EventQueue.h"
#include "host/FocusEvent.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "host/MouseWheelEvent.h"
#include "host/PaintEvent.h"
#include "host/SystemColor.h"
#include "host/Toolkit.h"
#include "host/Window.h"
#include "host/detail/ComponentPrivate.h"
#include "host/detail/EmbedRoot.h"
#include "host/detail/HostRuntime.h"
#include "host/detail/QtBridge.h"
#include "rt/Exception.h"
#include "rt/Monitor.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <ostream>
#include <typeinfo>

namespace formwork::host {

using detail::ComponentAccess;
using detail::ComponentPrivate;

namespace {

// Returned for both width and height by getMaximumSize when no maximum was set, so an unset
// maximum acts as practically no limit.
constexpr int kMaxSize = 32767;

// Demangles the type name and keeps what follows the last "::", so host::Button gives "Button".
// When demangling fails, the raw type name goes through the same cut. The buffer from
// __cxa_demangle is allocated with malloc, which is why the unique_ptr releases it with std::free.
std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

// "button0", "panel3": the host names components after their class, counted per class.
std::string generatedName(const std::type_info& type) {
    // Function-local statics are initialised on first use, so components built during static
    // initialisation can be named too.
    static std::mutex mutex;
    static std::map<std::string, int> counters;
    std::string base = shortTypeName(type);
    // The cast to unsigned char matters: std::tolower is undefined for negative char values other
    // than EOF.
    for (char& ch : base)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::lock_guard lock(mutex);
    // A missing key starts at 0, so the first two Button objects asked for a name get "button0"
    // and "button1". The key is the lowercased short name, so classes of the same short name in
    // different namespaces share one counter. Numbers are not handed back when a component dies.
    return base + std::to_string(counters[base]++);
}

// Climbs until getParent() returns null. Windows have no parent, so for a component inside a
// window the result is that window, and traversal stays within it.
Component* traversalRoot(Component* c) {
    Component* root = c;
    while (root->getParent())
        root = root->getParent();
    return root;
}

} // namespace

void detail::collectTraversable(Component* c, std::vector<Component*>& out) {
    if (!c->isVisible())
        return;
    if (c->isFocusTraversable() && c->isEnabled() && c->isDisplayable())
        out.push_back(c);
    if (auto* cont = dynamic_cast<Container*>(c)) {
        for (Component* child : cont->getComponents())
            collectTraversable(child, out);
    }
}

namespace detail {

// The anchor is shared so that calls posted to the event thread can outlive the component: they
// capture the anchor, not the component, and look at anchor->comp when they run.
ComponentPrivate::ComponentPrivate(Component* self)
    : anchor(std::make_shared<Anchor>()), backing(std::make_shared<Backing>()) {
    anchor->comp = self;
}

} // namespace detail

// ---- Construction ----

Component::Component() : d(std::make_unique<ComponentPrivate>(this)) {}

// Runs after the subclass destructors, so no subclass override can be reached from here; the peer
// is taken down without calling peerDestroying. The order counts: retire the anchor first, then
// drop the focus and the link from the parent, and only then let go of the peer.
Component::~Component() {
    // From here on no window-system event or posted call reaches this object.
    d->anchor->retire();
    detail::clearFocusOwner(this);
    if (Container* parent = d->parent.load())
        parent->childDestroyed(this);
    d->displayable = false;
    std::shared_ptr<detail::PeerHandle> handle;
    {
        std::lock_guard lock(d->state);
        // Moving the handle out under the lock leaves d->peer null for anyone who takes the lock
        // afterwards, while the local shared_ptr keeps the handle alive for the teardown below.
        handle = std::move(d->peer);
    }
    detail::unregisterPeer(this);
    if (handle && detail::toolkitAlive()) {
        // Captures the handle by value, not this, so the closure owns all it needs. The router is
        // detached before the widget is hidden, so events caused by hiding are not routed to a
        // dying component. deleteLater puts off the deletion to the event loop, as the widget may
        // be in the middle of handling an event.
        auto destroy = [handle] {
            if (handle->router)
                handle->router->detach();
            if (QWidget* w = handle->widget) {
                w->hide();
                w->deleteLater();
            }
            // Others may still share the handle; a null widget tells them that the peer is gone.
            handle->widget = nullptr;
        };
        detail::runOnGui(destroy);
    }
}

// ---- Identity and hierarchy ----

std::string Component::getName() const {
    std::lock_guard lock(d->state);
    // The name is made on the first request, not in the constructor, where typeid(*this) would
    // yield Component and not the real class. It then stays fixed, and a component whose name is
    // never asked for uses up no number.
    if (!d->nameSet) {
        d->name = generatedName(typeid(*this));
        d->nameSet = true;
    }
    return d->name;
}

void Component::setName(const std::string& name) {
    std::lock_guard lock(d->state);
    d->name = name;
    // Set even for an empty name, so an explicit "" is kept and not replaced by a generated one.
    d->nameSet = true;
}

Container* Component::getParent() const {
    return d->parent.load();
}

void Component::setParentInternal(Container* parent) {
    d->parent = parent;
}

Window* Component::getWindowAncestor() const {
    // The search starts at the component itself, so a window returns itself.
    for (const Component* c = this; c; c = c->getParent()) {
        if (auto* w = dynamic_cast<const Window*>(c))
            return const_cast<Window*>(w);
    }
    return nullptr;
}

rt::Monitor& Component::getTreeLock() {
    // One monitor for the whole process, not one per window: focus traversal in any window takes
    // this same lock.
    static detail::NoDestructor<rt::Monitor> lock;
    return lock.get();
}

Toolkit& Component::getToolkit() const {
    return Toolkit::getDefaultToolkit();
}

bool Component::isDisplayable() const {
    return d->displayable.load();
}

// ---- Bounds ----

void Component::setBounds(int x, int y, int width, int height) {
    reshape(x, y, width, height);
}

// Stores the new bounds at once, then tells the peer, and last queues the events. Unchanged bounds
// return early with no invalidation, peer call or event, which also stops a layout that sets the
// same bounds again from causing further work.
void Component::reshape(int x, int y, int width, int height) {
    bool moved, resized;
    {
        std::lock_guard lock(d->state);
        moved = d->bounds.x != x || d->bounds.y != y;
        resized = d->bounds.width != width || d->bounds.height != height;
        if (!moved && !resized)
            return;
        d->bounds = Rectangle(x, y, width, height);
        // Changed in the same locked step as the bounds, so a reader holding the lock never sees
        // new bounds beside an old awaited value or count.
        d->awaitedBounds = d->bounds;
        d->staleBoundsReports = 0;
    }
    // Only a new size upsets the component's own layout; a pure move leaves it valid. The parent
    // is invalidated in both cases, unless it is invalid already.
    if (resized)
        invalidate();
    if (Container* parent = getParent(); parent && parent->isValid())
        parent->invalidate();
    // The lambda reads the bounds when it runs, not when it was posted. If another thread sets two
    // positions in a row, both posted calls may apply the second one, and the widget still ends at
    // the latest bounds.
    withPeer([anchor = d->anchor](QWidget& w) {
        Component* c = anchor->comp;
        if (!c)
            return;
        Rectangle b = c->getBounds();
        // For a top-level widget Qt's move() positions the window including its frame, whereas
        // setGeometry() would position the client area without it. Negative sizes are clamped to 0
        // for the widget only; getBounds() still returns them as given.
        if (w.isWindow()) {
            w.move(b.x, b.y);
            w.resize(std::max(b.width, 0), std::max(b.height, 0));
        } else {
            w.setGeometry(b.x, b.y, std::max(b.width, 0), std::max(b.height, 0));
        }
    });
    // Both events are queued, not delivered here, so listeners run later. When size and position
    // change together, the resize is queued ahead of the move.
    if (resized)
        postComponentEvent(ComponentEvent::COMPONENT_RESIZED);
    if (moved)
        postComponentEvent(ComponentEvent::COMPONENT_MOVED);
}

// Goes through the virtual setBounds with the current size, so overrides of setBounds or reshape
// see this change too.
void Component::setLocation(int x, int y) {
    Rectangle b = getBounds();
    setBounds(x, y, b.width, b.height);
}

void Component::setSize(int width, int height) {
    Rectangle b = getBounds();
    setBounds(b.x, b.y, width, height);
}

// Returns a copy taken under the lock, so its four values belong together. Separate getX() and
// getWidth() calls may straddle a change made by another thread; take one getBounds() when they
// must match.
Rectangle Component::getBounds() const {
    std::lock_guard lock(d->state);
    return d->bounds;
}

int Component::getX() const {
    return getBounds().x;
}
int Component::getY() const {
    return getBounds().y;
}
int Component::getWidth() const {
    return getBounds().width;
}
int Component::getHeight() const {
    return getBounds().height;
}
Point Component::getLocation() const {
    return getBounds().getLocation();
}
Dimension Component::getSize() const {
    return getBounds().getSize();
}

Point Component::getLocationOnScreen() const {
    if (!isShowing())
        throw rt::IllegalStateException(
            "component must be showing on the screen to determine its location");
    Point p;
    for (const Component* c = this; c; c = c->getParent()) {
        Point loc = c->getLocation();
        p.translate(loc.x, loc.y);
        if (auto* embed = dynamic_cast<const detail::EmbedRoot*>(c)) {
            Point origin = embed->screenOrigin();
            p.translate(origin.x, origin.y);
        }
        if (dynamic_cast<const Window*>(c))
            break;
    }
    return p;
}

// ---- Sizes ----

Dimension Component::getPreferredSize() {
    return preferredSize();
}

// Picks the explicitly set size, then a native peer's size hint, then the minimum size. A hint
// counts as soon as one of its dimensions is positive.
Dimension Component::preferredSize() {
    {
        std::lock_guard lock(d->state);
        if (d->prefSize)
            return *d->prefSize;
        if (d->peer && !d->peer->selfDrawn && (d->peerHint.width > 0 || d->peerHint.height > 0))
            return d->peerHint;
    }
    // Called with the state lock released, since it is virtual and the base version takes the lock
    // itself. Going through getMinimumSize() also lets an overridden minimum serve as the
    // preferred size.
    return getMinimumSize();
}

Dimension Component::getMinimumSize() {
    return minimumSize();
}

Dimension Component::minimumSize() {
    std::lock_guard lock(d->state);
    if (d->minSize)
        return *d->minSize;
    if (d->peer && !d->peer->selfDrawn && (d->peerHint.width > 0 || d->peerHint.height > 0))
        return d->peerHint;
    // With neither a set size nor a hint, the current size is the answer: a self-drawn component
    // now at 80x25 reports 80x25, and another value after the next resize.
    return d->bounds.getSize();
}

Dimension Component::getMaximumSize() {
    std::lock_guard lock(d->state);
    if (d->maxSize)
        return *d->maxSize;
    return {kMaxSize, kMaxSize};
}

// Records the wish and invalidates, but leaves the current bounds alone; they change only when
// something calls setBounds. The lock is released first because invalidate() takes it again.
void Component::setPreferredSize(const Dimension& size) {
    {
        std::lock_guard lock(d->state);
        d->prefSize = size;
    }
    invalidate();
}

void Component::setMinimumSize(const Dimension& size) {
    {
        std::lock_guard lock(d->state);
        d->minSize = size;
    }
    invalidate();
}

void Component::setMaximumSize(const Dimension& size) {
    {
        std::lock_guard lock(d->state);
        d->maxSize = size;
    }
    invalidate();
}

// Tells an explicit size from a fallback, which the value returned by getPreferredSize() cannot
// show.
bool Component::isPreferredSizeSet() const {
    std::lock_guard lock(d->state);
    return d->prefSize.has_value();
}

bool Component::isMinimumSizeSet() const {
    std::lock_guard lock(d->state);
    return d->minSize.has_value();
}

bool Component::isMaximumSizeSet() const {
    std::lock_guard lock(d->state);
    return d->maxSize.has_value();
}

float Component::getAlignmentX() {
    return CENTER_ALIGNMENT;
}
float Component::getAlignmentY() {
    return CENTER_ALIGNMENT;
}

Dimension Component::getPeerPreferredSize() const {
    std::lock_guard lock(d->state);
    if (!d->peer || d->peer->selfDrawn)
        return {};
    return d->peerHint;
}

// ---- Visibility and enabling ----

void Component::setVisible(bool visible) {
    show(visible);
}

void Component::show(bool visible) {
    if (visible)
        show();
    else
        hide();
}

// Does nothing when already visible, so repeated calls queue no extra COMPONENT_SHOWN. The flag
// changes under the lock, and the peer, event and parent calls follow after its release. The
// parent is invalidated because the set of visible children has changed.
void Component::show() {
    {
        std::lock_guard lock(d->state);
        if (d->visible)
            return;
        d->visible = true;
    }
    withPeer([](QWidget& w) { w.setVisible(true); });
    postComponentEvent(ComponentEvent::COMPONENT_SHOWN);
    if (Container* parent = getParent())
        parent->invalidate();
}

// Mirror of show(): only a real change from visible to hidden reaches the peer, the event queue
// and the parent's layout.
void Component::hide() {
    {
        std::lock_guard lock(d->state);
        if (!d->visible)
            return;
        d->visible = false;
    }
    withPeer([](QWidget& w) { w.setVisible(false); });
    postComponentEvent(ComponentEvent::COMPONENT_HIDDEN);
    if (Container* parent = getParent())
        parent->invalidate();
}

bool Component::isVisible() const {
    std::lock_guard lock(d->state);
    return d->visible;
}

// Walks up by recursion: each ancestor must be visible and displayable too, and the chain has to
// end in a window. A visible component in a hidden panel is therefore not showing, and neither is
// one without a parent.
bool Component::isShowing() const {
    if (!isVisible() || !isDisplayable())
        return false;
    if (dynamic_cast<const Window*>(this))
        return true;
    Container* parent = getParent();
    return parent && parent->isShowing();
}

void Component::setEnabled(bool enabled) {
    enable(enabled);
}

void Component::enable(bool enabled) {
    if (enabled)
        enable();
    else
        disable();
}

// Acts on a real change only. The repaint lets a component that draws itself show its new state;
// disable() works the same way.
void Component::enable() {
    {
        std::lock_guard lock(d->state);
        if (d->enabled)
            return;
        d->enabled = true;
    }
    withPeer([](QWidget& w) { w.setEnabled(true); });
    repaint();
}

void Component::disable() {
    {
        std::lock_guard lock(d->state);
        if (!d->enabled)
            return;
        d->enabled = false;
    }
    withPeer([](QWidget& w) { w.setEnabled(false); });
    repaint();
}

bool Component::isEnabled() const {
    std::lock_guard lock(d->state);
    return d->enabled;
}

// ---- Focus ----

void Component::requestFocus() {
    if (!isFocusable())
        return;
    withPeer([](QWidget& w) {
        // Qt gives keyboard focus only within the active window, so the window is activated before
        // the widget asks for focus. When the call is posted, the focus moves later, and
        // hasFocus() need not be true right after requestFocus().
        if (QWidget* top = w.window(); top && !top->isActiveWindow())
            top->activateWindow();
        w.setFocus(Qt::OtherFocusReason);
    });
}

bool Component::hasFocus() const {
    return detail::focusOwner() == this;
}

// An explicit setFocusable() wins in both directions; otherwise the class default decides, and
// that hook runs with the state lock held. Visibility and enabling are not considered here:
// collectTraversable checks them separately.
bool Component::isFocusTraversable() const {
    std::lock_guard lock(d->state);
    if (d->focusable)
        return *d->focusable;
    return isFocusTraversableByDefault();
}

void Component::setFocusable(bool focusable) {
    {
        std::lock_guard lock(d->state);
        d->focusable = focusable;
    }
    withPeer([anchor = d->anchor](QWidget& w) {
        // Asks isFocusTraversable() again when it runs, so an override has its say and the latest
        // setting is applied.
        if (Component* c = anchor->comp)
            w.setFocusPolicy(c->isFocusTraversable() ? Qt::StrongFocus : Qt::NoFocus);
    });
}

bool Component::isFocusable() const {
    std::lock_guard lock(d->state);
    // Unset counts as focusable, unlike in isFocusTraversable(): a component that Tab skips by
    // default still accepts requestFocus().
    return d->focusable.value_or(true);
}

void Component::transferFocus() {
    std::vector<Component*> order;
    {
        std::lock_guard tree(getTreeLock());
        detail::collectTraversable(traversalRoot(this), order);
    }
    if (order.empty())
        return;
    auto it = std::find(order.begin(), order.end(), this);
    // Past the last component of an embedded tree the focus goes back to the application's.
    if (it != order.end() && std::next(it) == order.end()) {
        auto* embed = dynamic_cast<detail::EmbedRoot*>(traversalRoot(this));
        if (embed && embed->leaveFocusCycle(true))
            return;
    }
    Component* next =
        it == order.end() || std::next(it) == order.end() ? order.front() : *std::next(it);
    if (next != this)
        next->requestFocus();
}

void Component::transferFocusBackward() {
    std::vector<Component*> order;
    {
        std::lock_guard tree(getTreeLock());
        detail::collectTraversable(traversalRoot(this), order);
    }
    if (order.empty())
        return;
    auto it = std::find(order.begin(), order.end(), this);
    if (it == order.begin()) {
        auto* embed = dynamic_cast<detail::EmbedRoot*>(traversalRoot(this));
        if (embed && embed->leaveFocusCycle(false))
            return;
    }
    Component* prev = it == order.end() || it == order.begin() ? order.back() : *std::prev(it);
    if (prev != this)
        prev->requestFocus();
}

// ---- Cursor, font and colours ----

void Component::setCursor(const Cursor& cursor) {
    {
        std::lock_guard lock(d->state);
        d->cursor = cursor;
    }
    withPeer([cursor](QWidget& w) { w.setCursor(detail::toQtCursorShape(cursor)); });
}

// The own lock is released before the parent is asked, so the walk up holds one component's state
// lock at a time. The font and colour getters below follow the same pattern.
Cursor Component::getCursor() const {
    {
        std::lock_guard lock(d->state);
        if (d->cursor)
            return *d->cursor;
    }
    if (Container* parent = getParent())
        return parent->getCursor();
    return Cursor();
}

bool Component::isCursorSet() const {
    std::lock_guard lock(d->state);
    return d->cursor.has_value();
}

void Component::setFont(const Font& font) {
    {
        std::lock_guard lock(d->state);
        // Setting an equal font again is ignored, which spares a relayout and repaint. An
        // inherited font is not compared: setting the same value explicitly still stores it, and
        // it then no longer follows the parent.
        if (d->font && *d->font == font)
            return;
        d->font = font;
    }
    // A new font can change the size a component needs, so its layout is invalidated; the colour
    // setters skip this step.
    invalidate();
    appearanceChanged();
}

Font Component::getFont() const {
    {
        std::lock_guard lock(d->state);
        if (d->font)
            return *d->font;
    }
    if (Container* parent = getParent())
        return parent->getFont();
    return Font();
}

bool Component::isFontSet() const {
    std::lock_guard lock(d->state);
    return d->font.has_value();
}

// Drops the own font so that getFont() follows the parent again. Without an own font nothing
// changes, so no layout or repaint is triggered.
void Component::resetFont() {
    {
        std::lock_guard lock(d->state);
        if (!d->font)
            return;
        d->font.reset();
    }
    invalidate();
    appearanceChanged();
}

void Component::setForeground(const Color& c) {
    {
        std::lock_guard lock(d->state);
        if (d->foreground && *d->foreground == c)
            return;
        d->foreground = c;
    }
    appearanceChanged();
}

Color Component::getForeground() const {
    {
        std::lock_guard lock(d->state);
        if (d->foreground)
            return *d->foreground;
    }
    if (Container* parent = getParent())
        return parent->getForeground();
    return Color::black;
}

bool Component::isForegroundSet() const {
    std::lock_guard lock(d->state);
    return d->foreground.has_value();
}

// Removes the own colour, so the parent's applies from now on, including its later changes. It
// does nothing if the colour was already inherited.
void Component::resetForeground() {
    {
        std::lock_guard lock(d->state);
        if (!d->foreground)
            return;
        d->foreground.reset();
    }
    appearanceChanged();
}

void Component::setBackground(const Color& c) {
    {
        std::lock_guard lock(d->state);
        if (d->background && *d->background == c)
            return;
        d->background = c;
    }
    appearanceChanged();
}

Color Component::getBackground() const {
    {
        std::lock_guard lock(d->state);
        if (d->background)
            return *d->background;
    }
    if (Container* parent = getParent())
        return parent->getBackground();
    return SystemColor::control;
}

bool Component::isBackgroundSet() const {
    std::lock_guard lock(d->state);
    return d->background.has_value();
}

void Component::resetBackground() {
    {
        std::lock_guard lock(d->state);
        if (!d->background)
            return;
        d->background.reset();
    }
    appearanceChanged();
}

void Component::appearanceChanged() {
    // Captures the anchor because the call may be posted: if the component has been destroyed by
    // the time it runs, the pointer is null and the peer state is left alone.
    withPeer([anchor = d->anchor](QWidget& w) {
        if (Component* c = anchor->comp)
            ComponentAccess::applyPeerState(*c, w);
    });
    // A self-drawn peer shows the new colours once paint has run with them.
    repaint();
}

FontMetrics Component::getFontMetrics(const Font& font) const {
    return FontMetrics(font);
}

// ---- Layout ----

void Component::invalidate() {
    {
        std::lock_guard lock(d->state);
        d->valid = false;
    }
    // Stops at the first ancestor that is already invalid, relying on its own ancestors having
    // been invalidated with it. The state lock is released before going up.
    if (Container* parent = getParent(); parent && parent->isValid())
        parent->invalidate();
}

// Only marks the component valid; the base has no children to lay out.
void Component::validate() {
    std::lock_guard lock(d->state);
    d->valid = true;
}

void Component::doLayout() {}

bool Component::isValid() const {
    std::lock_guard lock(d->state);
    return d->valid;
}

// ---- Geometry queries ----

bool Component::contains(int x, int y) {
    Rectangle b = getBounds();
    // Coordinates are relative to the component's own corner, with the far edges excluded: at
    // width 80, x = 79 is inside and x = 80 is not. A zero or negative size contains no point.
    return x >= 0 && x < b.width && y >= 0 && y < b.height;
}

Component* Component::getComponentAt(int x, int y) {
    return contains(x, y) ? this : nullptr;
}

// ---- Diagnostics ----

std::string Component::paramString() const {
    Rectangle b = getBounds();
    std::string s = getName() + "," + std::to_string(b.x) + "," + std::to_string(b.y) + "," +
                    std::to_string(b.width) + "x" + std::to_string(b.height);
    if (!isValid())
        s += ",invalid";
    if (!isVisible())
        s += ",hidden";
    if (!isEnabled())
        s += ",disabled";
    return s;
}

std::string Component::toString() const {
    // Uses the dynamic type, so a subclass shows its own name without overriding this; it adds its
    // details through paramString().
    return shortTypeName(typeid(*this)) + "[" + paramString() + "]";
}

void Component::list(std::ostream& out, int indent) const {
    // A negative indent is clamped to 0, since converting it to size_t would ask for an enormous
    // string.
    out << std::string(static_cast<std::size_t>(std::max(indent, 0)), ' ') << toString() << '\n';
}

// ---- Events ----

void Component::dispatchEvent(AWTEvent& e) {
    // A paint request is the toolkit's own business: it becomes a repaint of the area.
    if (auto* pe = dynamic_cast<PaintEvent*>(&e)) {
        // Handled ahead of the enabled check, so a paint request works without any mask or
        // listener, and it never reaches processEvent.
        Rectangle r = pe->getUpdateRect();
        repaint(r.x, r.y, r.width, r.height);
        return;
    }
    if (!eventEnabled(e))
        return;
    processEvent(e);
}

bool Component::eventEnabled(const AWTEvent& e) const {
    int id = e.getID();
    std::int64_t mask;
    {
        std::lock_guard lock(d->state);
        mask = d->eventMask;
    }
    if (id >= ComponentEvent::COMPONENT_FIRST && id <= ComponentEvent::COMPONENT_LAST)
        return (mask & AWTEvent::COMPONENT_EVENT_MASK) || !d->componentListeners.empty();
    if (id >= FocusEvent::FOCUS_FIRST && id <= FocusEvent::FOCUS_LAST)
        return (mask & AWTEvent::FOCUS_EVENT_MASK) || !d->focusListeners.empty();
    if (id >= KeyEvent::KEY_FIRST && id <= KeyEvent::KEY_LAST)
        return (mask & AWTEvent::KEY_EVENT_MASK) || !d->keyListeners.empty();
    if (id == MouseEvent::MOUSE_MOVED || id == MouseEvent::MOUSE_DRAGGED)
        return (mask & AWTEvent::MOUSE_MOTION_EVENT_MASK) || !d->mouseMotionListeners.empty();
    if (id >= MouseEvent::MOUSE_FIRST && id <= MouseEvent::MOUSE_EXITED)
        return (mask & AWTEvent::MOUSE_EVENT_MASK) || !d->mouseListeners.empty();
    if (id == MouseEvent::MOUSE_WHEEL)
        return (mask & AWTEvent::MOUSE_WHEEL_EVENT_MASK) || !d->mouseWheelListeners.empty();
    // Kinds the toolkit defines belong to the subclasses that fire them (windows, containers,
    // buttons ...); they decide in their own eventEnabled. Anything else is a library event.
    auto within = [id](int lo, int hi) { return id >= lo && id <= hi; };
    if (within(200, 206) || within(300, 301) || within(500, 507) || within(601, 601) ||
        within(701, 701) || within(800, 801) || within(900, 900) || within(1001, 1001) ||
        within(1100, 1101) || within(1200, 1200) || within(1400, 1402))
        return false;
    return true;
}

void Component::processEvent(AWTEvent& e) {
    int id = e.getID();
    if (auto* fe = dynamic_cast<FocusEvent*>(&e)) {
        processFocusEvent(*fe);
    } else if (auto* we = dynamic_cast<MouseWheelEvent*>(&e)) {
        processMouseWheelEvent(*we);
    } else if (auto* me = dynamic_cast<MouseEvent*>(&e)) {
        if (id == MouseEvent::MOUSE_MOVED || id == MouseEvent::MOUSE_DRAGGED)
            processMouseMotionEvent(*me);
        else
            processMouseEvent(*me);
    } else if (auto* ke = dynamic_cast<KeyEvent*>(&e)) {
        processKeyEvent(*ke);
    } else if (auto* ce = dynamic_cast<ComponentEvent*>(&e);
               ce && id >= ComponentEvent::COMPONENT_FIRST &&
               id <= ComponentEvent::COMPONENT_LAST) {
        processComponentEvent(*ce);
    }
}

void Component::processComponentEvent(ComponentEvent& e) {
    d->componentListeners.forEachGuarded([&](ComponentListener& l) {
        switch (e.getID()) {
        case ComponentEvent::COMPONENT_RESIZED:
            l.componentResized(e);
            break;
        case ComponentEvent::COMPONENT_MOVED:
            l.componentMoved(e);
            break;
        case ComponentEvent::COMPONENT_SHOWN:
            l.componentShown(e);
            break;
        case ComponentEvent::COMPONENT_HIDDEN:
            l.componentHidden(e);
            break;
        default:
            break;
        }
    });
}

// Ids other than gained and lost reach no listener method.
void Component::processFocusEvent(FocusEvent& e) {
    d->focusListeners.forEachGuarded([&](FocusListener& l) {
        if (e.getID() == FocusEvent::FOCUS_GAINED)
            l.focusGained(e);
        else if (e.getID() == FocusEvent::FOCUS_LOST)
            l.focusLost(e);
    });
}

// Consumption is not looked at here: a listener that consumes the event does not make this
// callback skip the next one.
void Component::processKeyEvent(KeyEvent& e) {
    d->keyListeners.forEachGuarded([&](KeyListener& l) {
        switch (e.getID()) {
        case KeyEvent::KEY_PRESSED:
            l.keyPressed(e);
            break;
        case KeyEvent::KEY_RELEASED:
            l.keyReleased(e);
            break;
        case KeyEvent::KEY_TYPED:
            l.keyTyped(e);
            break;
        default:
            break;
        }
    });
}

// Moves and drags do not arrive here through processEvent, which sends them to
// processMouseMotionEvent; if passed in directly, they fall to the default case.
void Component::processMouseEvent(MouseEvent& e) {
    d->mouseListeners.forEachGuarded([&](MouseListener& l) {
        switch (e.getID()) {
        case MouseEvent::MOUSE_PRESSED:
            l.mousePressed(e);
            break;
        case MouseEvent::MOUSE_RELEASED:
            l.mouseReleased(e);
            break;
        case MouseEvent::MOUSE_CLICKED:
            l.mouseClicked(e);
            break;
        case MouseEvent::MOUSE_ENTERED:
            l.mouseEntered(e);
            break;
        case MouseEvent::MOUSE_EXITED:
            l.mouseExited(e);
            break;
        default:
            break;
        }
    });
}

void Component::processMouseMotionEvent(MouseEvent& e) {
    d->mouseMotionListeners.forEachGuarded([&](MouseMotionListener& l) {
        if (e.getID() == MouseEvent::MOUSE_MOVED)
            l.mouseMoved(e);
        else if (e.getID() == MouseEvent::MOUSE_DRAGGED)
            l.mouseDragged(e);
    });
}

void Component::processMouseWheelEvent(MouseWheelEvent& e) {
    d->mouseWheelListeners.forEachGuarded([&](MouseWheelListener& l) { l.mouseWheelMoved(e); });
}

void Component::enableEvents(std::int64_t eventsToEnable) {
    std::lock_guard lock(d->state);
    // Bits accumulate and are not counted: enabling a kind twice and disabling it once leaves it
    // off.
    d->eventMask |= eventsToEnable;
}

void Component::disableEvents(std::int64_t eventsToDisable) {
    std::lock_guard lock(d->state);
    // Clears just the given bits: a mask of 5 with 4 disabled becomes 1. A kind that has a
    // registered listener is still delivered, because eventEnabled accepts either condition.
    d->eventMask &= ~eventsToDisable;
}

std::int64_t Component::getEnabledEvents() const {
    std::lock_guard lock(d->state);
    return d->eventMask;
}

// Creates an event only if the mask or a listener asks for it at this moment, so a listener added
// later misses changes made earlier. dispatchEvent checks again on delivery. A subclass that
// overrides processComponentEvent without a listener has to call enableEvents first.
void Component::postComponentEvent(int id) {
    std::int64_t mask;
    {
        std::lock_guard lock(d->state);
        mask = d->eventMask;
    }
    if (!(mask & AWTEvent::COMPONENT_EVENT_MASK) && d->componentListeners.empty())
        return;
    EventQueue::postEvent(std::make_unique<ComponentEvent>(this, id));
}

void Component::addComponentListener(ComponentListener* l) {
    d->componentListeners.add(l);
}
void Component::removeComponentListener(ComponentListener* l) {
    d->componentListeners.remove(l);
}
std::vector<ComponentListener*> Component::getComponentListeners() const {
    return d->componentListeners.get();
}
void Component::addFocusListener(FocusListener* l) {
    d->focusListeners.add(l);
}
void Component::removeFocusListener(FocusListener* l) {
    d->focusListeners.remove(l);
}
std::vector<FocusListener*> Component::getFocusListeners() const {
    return d->focusListeners.get();
}
void Component::addKeyListener(KeyListener* l) {
    d->keyListeners.add(l);
}
void Component::removeKeyListener(KeyListener* l) {
    d->keyListeners.remove(l);
}
std::vector<KeyListener*> Component::getKeyListeners() const {
    return d->keyListeners.get();
}
void Component::addMouseListener(MouseListener* l) {
    d->mouseListeners.add(l);
}
void Component::removeMouseListener(MouseListener* l) {
    d->mouseListeners.remove(l);
}
std::vector<MouseListener*> Component::getMouseListeners() const {
    return d->mouseListeners.get();
}
void Component::addMouseMotionListener(MouseMotionListener* l) {
    d->mouseMotionListeners.add(l);
}
void Component::removeMouseMotionListener(MouseMotionListener* l) {
    d->mouseMotionListeners.remove(l);
}
std::vector<MouseMotionListener*> Component::getMouseMotionListeners() const {
    return d->mouseMotionListeners.get();
}
void Component::addMouseWheelListener(MouseWheelListener* l) {
    d->mouseWheelListeners.add(l);
}
void Component::removeMouseWheelListener(MouseWheelListener* l) {
    d->mouseWheelListeners.remove(l);
}
std::vector<MouseWheelListener*> Component::getMouseWheelListeners() const {
    return d->mouseWheelListeners.get();
}

} // namespace formwork::host
