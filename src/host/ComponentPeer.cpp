// SPDX-License-Identifier: MIT
// Component, peer side: making and destroying the peer widget, keeping it in step with the
// component's state, and the drawing model over the backing image.
#include "host/Component.h"
#include "host/ComponentEvent.h"
#include "host/Container.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/Window.h"
#include "host/detail/ComponentPrivate.h"
#include "host/detail/GraphicsState.h"
#include "host/detail/HostRuntime.h"
#include "host/detail/QtBridge.h"
#include "rt/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <algorithm>
#include <cassert>
#include <set>

namespace formwork::host {

using detail::ComponentAccess;
using detail::ComponentPrivate;

namespace detail {

namespace {

std::mutex& registryMutex() {
    static NoDestructor<std::mutex> mutex;
    return mutex.get();
}

std::set<Component*>& registry() {
    static NoDestructor<std::set<Component*>> set;
    return set.get();
}

std::atomic<Component*> g_focusOwner{nullptr};
thread_local int t_dispatchDepth = 0;

// The frame the screen shows becomes what the image holds now (unless a newer image replaced
// it meanwhile).
void publish(Backing& backing, const std::shared_ptr<Image>& image) {
    QImage frame = snapshot(*image);
    std::lock_guard lock(backing.mutex);
    if (backing.image == image)
        backing.published = frame;
}

// A context on the backing image: disposing it hands the image to the screen.
class BackingGraphics final : public Graphics {
public:
    BackingGraphics(std::unique_ptr<State> state, std::shared_ptr<Anchor> anchor,
                    std::shared_ptr<Backing> backing, std::shared_ptr<Image> image)
        : Graphics(std::move(state)), m_anchor(std::move(anchor)), m_backing(std::move(backing)),
          m_image(std::move(image)) {}
    ~BackingGraphics() override { BackingGraphics::dispose(); }

    void dispose() override {
        if (isDisposed())
            return;
        Graphics::dispose();
        publish(*m_backing, m_image);
        if (!toolkitAlive())
            return;
        postToGui([anchor = m_anchor] {
            auto lease = anchor->lease();
            Component* c = anchor->comp;
            if (!c)
                return;
            auto& d = ComponentAccess::d(*c);
            std::shared_ptr<PeerHandle> handle;
            {
                std::lock_guard lock(d.state);
                handle = d.peer;
            }
            if (handle && handle->widget)
                handle->widget->update();
        });
    }

protected:
    std::unique_ptr<Graphics> makeChild(std::unique_ptr<State> state) const override {
        return std::make_unique<BackingGraphics>(std::move(state), m_anchor, m_backing, m_image);
    }

private:
    std::shared_ptr<Anchor> m_anchor;
    std::shared_ptr<Backing> m_backing;
    std::shared_ptr<Image> m_image;
};

std::unique_ptr<Graphics> contextOn(Component& c, const std::shared_ptr<Image>& image) {
    return graphicsOnImage(image, c.getForeground(), c.getBackground(), c.getFont());
}

} // namespace

int dispatchDepth() {
    return t_dispatchDepth;
}
DispatchScope::DispatchScope() {
    ++t_dispatchDepth;
}
DispatchScope::~DispatchScope() {
    --t_dispatchDepth;
}

Component* focusOwner() {
    return g_focusOwner.load();
}
void setFocusOwner(Component* c) {
    g_focusOwner = c;
}
void clearFocusOwner(Component* c) {
    Component* expected = c;
    g_focusOwner.compare_exchange_strong(expected, nullptr);
}

void registerPeer(Component* c) {
    std::lock_guard lock(registryMutex());
    registry().insert(c);
}

void unregisterPeer(Component* c) {
    std::lock_guard lock(registryMutex());
    registry().erase(c);
}

std::vector<Component*> componentsWithPeers() {
    std::lock_guard lock(registryMutex());
    return {registry().begin(), registry().end()};
}

// ---- SelfDrawnPeer ----

SelfDrawnPeer::SelfDrawnPeer(QWidget* parent, Qt::WindowFlags flags, std::shared_ptr<Anchor> anchor,
                             std::shared_ptr<Backing> backing)
    : QWidget(parent, flags), m_anchor(std::move(anchor)), m_backing(std::move(backing)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void SelfDrawnPeer::paintEvent(QPaintEvent* e) {
    auto lease = m_anchor->lease();
    if (Component* c = m_anchor->comp.load()) {
        DispatchScope scope;
        guarded([&] { ComponentAccess::ensureBacking(*c); });
    }
    QImage frame;
    {
        std::lock_guard lock(m_backing->mutex);
        frame = m_backing->published;
    }
    QPainter p(this);
    p.setClipRegion(e->region());
    if (!frame.isNull())
        p.drawImage(0, 0, frame);
    // Whatever the frame does not cover (a size change in flight) shows the background.
    if (frame.width() < width() || frame.height() < height()) {
        QColor bg = Qt::lightGray;
        if (Component* c = m_anchor->comp.load())
            bg = toQColor(c->getBackground());
        if (frame.width() < width())
            p.fillRect(frame.width(), 0, width() - frame.width(), height(), bg);
        if (frame.height() < height())
            p.fillRect(0, frame.height(), width(), height() - frame.height(), bg);
    }
}

// ---- ComponentAccess ----

void ComponentAccess::dispatchFromPeer(Component& c, AWTEvent& e) {
    DispatchScope scope;
    guarded([&] { c.dispatchEvent(e); });
}

void ComponentAccess::applyPeerState(Component& c, QWidget& w) {
    w.setFont(toQFont(c.getFont()));
    if (dynamic_cast<SelfDrawnPeer*>(&w))
        return;
    QPalette pal = w.palette();
    QColor fg = toQColor(c.getForeground());
    QColor bg = toQColor(c.getBackground());
    pal.setColor(QPalette::WindowText, fg);
    pal.setColor(QPalette::ButtonText, fg);
    pal.setColor(QPalette::Text, fg);
    pal.setColor(QPalette::Window, bg);
    pal.setColor(QPalette::Button, bg);
    // An editor keeps its own field colour unless the component has one of its own.
    if (c.isBackgroundSet())
        pal.setColor(QPalette::Base, bg);
    w.setPalette(pal);
}

void ComponentAccess::refreshPeerHint(Component& c) {
    auto& d = *c.d;
    std::shared_ptr<PeerHandle> handle;
    {
        std::lock_guard lock(d.state);
        handle = d.peer;
    }
    if (!handle || !handle->widget || handle->selfDrawn)
        return;
    QSize hint = handle->widget->sizeHint();
    std::lock_guard lock(d.state);
    d.peerHint = Dimension(std::max(hint.width(), 0), std::max(hint.height(), 0));
}

void ComponentAccess::createPeerNow(Component& c) {
    assert(detail::isGuiThread() && "peers are made on the event thread");
    auto& d = *c.d;
    if (!d.displayable.load())
        return;
    {
        std::lock_guard lock(d.state);
        if (d.peer && d.peer->widget)
            return;
    }
    auto* window = dynamic_cast<Window*>(&c);
    QWidget* parentWidget = nullptr;
    if (window) {
        if (Window* owner = window->getOwner())
            parentWidget = owner->getPeer();
    } else if (Container* parent = c.getParent()) {
        parentWidget = parent->getPeer();
        if (!parentWidget)
            return; // the parent's peer is not there: it makes its children when it comes
    }
    QWidget* w = nullptr;
    try {
        w = c.createPeer(parentWidget);
    } catch (const std::exception& e) {
        rt::printException(e);
        return;
    }
    if (!w)
        return;
    auto handle = std::make_shared<PeerHandle>();
    handle->widget = w;
    handle->selfDrawn = dynamic_cast<SelfDrawnPeer*>(w) != nullptr;
    handle->topLevel = w->isWindow();
    // Only a root made for a QtEmbed gets a parent widget that is no peer of ours.
    handle->embedRoot = !handle->topLevel && c.getParent() == nullptr;
    handle->router = new PeerRouter(w, d.anchor);
    {
        std::lock_guard lock(d.state);
        d.peer = handle;
    }
    registerPeer(&c);

    w->setAttribute(Qt::WA_NoMousePropagation);
    w->setMouseTracking(true);
    Rectangle b = c.getBounds();
    if (handle->topLevel) {
        w->move(b.x, b.y);
        w->resize(std::max(b.width, 0), std::max(b.height, 0));
    } else {
        w->setGeometry(b.x, b.y, std::max(b.width, 0), std::max(b.height, 0));
    }
    w->setEnabled(c.isEnabled());
    w->setFocusPolicy(c.isFocusTraversable() ? Qt::StrongFocus : Qt::NoFocus);
    if (c.isCursorSet())
        w->setCursor(toQtCursorShape(c.getCursor()));
    applyPeerState(c, *w);
    {
        DispatchScope scope;
        guarded([&] { c.peerCreated(*w); });
    }
    refreshPeerHint(c);
    // The host stacks the first child on top; Qt stacks the newest widget on top.
    if (Container* parent = c.getParent(); parent && !handle->topLevel) {
        std::vector<Component*> siblings = parent->getComponents();
        auto it = std::find(siblings.begin(), siblings.end(), &c);
        QWidget* above = nullptr;
        for (auto s = siblings.begin(); s != it && it != siblings.end(); ++s) {
            if (QWidget* sw = (*s)->getPeer())
                above = sw;
        }
        if (above)
            w->stackUnder(above);
    }
    {
        std::lock_guard lock(d.backing->mutex);
        d.backing->published = QImage();
        d.backing->image.reset();
    }
    if (!handle->topLevel || c.isVisible())
        w->setVisible(c.isVisible());
}

void ComponentAccess::destroyPeerNow(Component& c, bool callHook) {
    assert(detail::isGuiThread() && "peers are destroyed on the event thread");
    auto& d = *c.d;
    std::shared_ptr<PeerHandle> handle;
    {
        std::lock_guard lock(d.state);
        handle = std::move(d.peer);
    }
    if (!handle)
        return;
    unregisterPeer(&c);
    clearFocusOwner(&c);
    QWidget* w = handle->widget;
    if (w && callHook) {
        DispatchScope scope;
        guarded([&] { c.peerDestroying(*w); });
    }
    if (handle->router)
        handle->router->detach();
    if (w) {
        w->hide();
        w->deleteLater();
    }
    handle->widget = nullptr;
    if (handle->topLevel)
        topLevelPeerGone();
    std::lock_guard lock(d.backing->mutex);
    d.backing->published = QImage();
    d.backing->image.reset();
}

void ComponentAccess::ensureBacking(Component& c) {
    auto& d = *c.d;
    Dimension size = c.getSize();
    Backing& backing = *d.backing;
    if (size.width <= 0 || size.height <= 0) {
        std::lock_guard lock(backing.mutex);
        backing.image.reset();
        backing.published = QImage();
        return;
    }
    {
        std::lock_guard lock(backing.mutex);
        if (backing.image && backing.image->getWidth() == size.width &&
            backing.image->getHeight() == size.height && !backing.published.isNull())
            return;
    }
    std::shared_ptr<Image> image;
    {
        std::lock_guard lock(backing.mutex);
        if (backing.image && backing.image->getWidth() == size.width &&
            backing.image->getHeight() == size.height) {
            image = backing.image; // made by getGraphics, never shown: paint over it
        } else {
            image = Image::create(size.width, size.height, c.getBackground());
            backing.image = image;
        }
    }
    {
        std::lock_guard drawing(imageLock(*image));
        auto g = contextOn(c, image);
        {
            Graphics::Batch batch(*g);
            guarded([&] { c.paint(*g); });
        }
        g->dispose();
    }
    publish(backing, image);
}

void ComponentAccess::runUpdatePass(Component& c) {
    auto& d = *c.d;
    std::optional<Rectangle> dirty;
    std::shared_ptr<PeerHandle> handle;
    {
        std::lock_guard lock(d.state);
        dirty = d.dirty;
        d.dirty.reset();
        d.repaintPending = false;
        handle = d.peer;
    }
    if (!handle || !handle->widget)
        return;
    QWidget* w = handle->widget;
    if (!handle->selfDrawn) {
        w->update();
        return;
    }
    bool fresh;
    {
        std::lock_guard lock(d.backing->mutex);
        Dimension size = c.getSize();
        fresh = !d.backing->image || d.backing->image->getWidth() != size.width ||
                d.backing->image->getHeight() != size.height || d.backing->published.isNull();
    }
    if (fresh) {
        ensureBacking(c); // paints everything through paint()
        w->update();
        return;
    }
    std::shared_ptr<Image> image;
    {
        std::lock_guard lock(d.backing->mutex);
        image = d.backing->image;
    }
    if (!image)
        return;
    Rectangle area = dirty.value_or(Rectangle(0, 0, image->getWidth(), image->getHeight()));
    {
        std::lock_guard drawing(imageLock(*image));
        auto g = contextOn(c, image);
        g->clipRect(area.x, area.y, area.width, area.height);
        {
            Graphics::Batch batch(*g);
            guarded([&] { c.update(*g); });
        }
        g->dispose();
    }
    publish(*d.backing, image);
    w->update(toQRect(area));
}

void ComponentAccess::peerMovedOrResized(Component& c, const Rectangle& bounds) {
    auto& d = *c.d;
    constexpr int maxStaleReports = 4;
    bool moved, resized;
    {
        std::lock_guard lock(d.state);
        if (d.awaitedBounds) {
            if (bounds == *d.awaitedBounds) {
                d.awaitedBounds.reset();
                d.staleBoundsReports = 0;
            } else if (++d.staleBoundsReports <= maxStaleReports) {
                return;
            } else {
                d.awaitedBounds.reset();
                d.staleBoundsReports = 0;
            }
        }
        moved = d.bounds.x != bounds.x || d.bounds.y != bounds.y;
        resized = d.bounds.width != bounds.width || d.bounds.height != bounds.height;
        if (!moved && !resized)
            return;
        d.bounds = bounds;
    }
    if (resized) {
        c.invalidate();
        c.validate();
        c.postComponentEvent(ComponentEvent::COMPONENT_RESIZED);
    }
    if (moved)
        c.postComponentEvent(ComponentEvent::COMPONENT_MOVED);
}

} // namespace detail

// ---- Peer life ----

void detail::Anchor::retire() {
    comp.store(nullptr);
    if (detail::isGuiThread())
        return;
    for (int b = busy.load(); b != 0; b = busy.load())
        busy.wait(b);
}

QWidget* Component::createPeer(QWidget* parent) {
    return new detail::SelfDrawnPeer(parent, parent ? Qt::Widget : Qt::Window, d->anchor,
                                     d->backing);
}

void Component::addNotify() {
    detail::startToolkit();
    if (d->displayable.exchange(true))
        return;
    invalidate();
    detail::runOnGui([anchor = d->anchor] {
        auto lease = anchor->lease();
        if (Component* c = anchor->comp)
            ComponentAccess::createPeerNow(*c);
    });
}

void Component::removeNotify() {
    if (!d->displayable.exchange(false))
        return;
    detail::clearFocusOwner(this);
    detail::runOnGui([anchor = d->anchor] {
        auto lease = anchor->lease();
        if (Component* c = anchor->comp)
            ComponentAccess::destroyPeerNow(*c, true);
    });
}

QWidget* Component::getPeer() const {
    assert(detail::isGuiThread() && "the peer widget may only be looked at on the event thread");
    std::lock_guard lock(d->state);
    return d->peer ? d->peer->widget.data() : nullptr;
}

bool Component::isSelfDrawnPeer() const {
    std::lock_guard lock(d->state);
    return d->peer && d->peer->selfDrawn;
}

void Component::withPeer(std::function<void(QWidget&)> fn) {
    if (!isDisplayable() || !detail::toolkitAlive())
        return;
    if (detail::isGuiThread()) {
        if (QWidget* w = getPeer()) {
            detail::guarded([&] { fn(*w); });
            ComponentAccess::refreshPeerHint(*this);
        }
        return;
    }
    detail::postToGui([anchor = d->anchor, fn = std::move(fn)] {
        auto lease = anchor->lease();
        Component* c = anchor->comp;
        if (!c)
            return;
        if (QWidget* w = c->getPeer()) {
            fn(*w);
            ComponentAccess::refreshPeerHint(*c);
        }
    });
}

void Component::routeEventsFrom(QWidget* child) {
    if (!child)
        return;
    std::shared_ptr<detail::PeerHandle> handle;
    {
        std::lock_guard lock(d->state);
        handle = d->peer;
    }
    if (!handle || !handle->router)
        return;
    child->installEventFilter(handle->router);
    child->setMouseTracking(true);
}

// ---- Drawing ----

std::shared_ptr<Image> Component::createImage(int width, int height) {
    if (!isDisplayable() || width <= 0 || height <= 0)
        return nullptr;
    return Image::create(width, height, getBackground());
}

std::unique_ptr<Graphics> Component::getGraphics() {
    if (!isDisplayable())
        return nullptr;
    detail::Backing& backing = *d->backing;
    Dimension size = getSize();
    std::shared_ptr<Image> image;
    {
        std::lock_guard lock(backing.mutex);
        if (size.width > 0 && size.height > 0) {
            if (!backing.image || backing.image->getWidth() != size.width ||
                backing.image->getHeight() != size.height) {
                backing.image = Image::create(size.width, size.height, getBackground());
                backing.published = QImage(); // the next paint event paints it first
            }
            image = backing.image;
        }
    }
    // A component without area still gets a working context; what it draws goes nowhere.
    if (!image)
        image = Image::create(1, 1, getBackground());
    auto base = detail::contextOn(*this, image);
    auto state = std::make_unique<Graphics::State>(base->state());
    base->dispose();
    return std::make_unique<detail::BackingGraphics>(std::move(state), d->anchor, d->backing,
                                                     image);
}

void Component::repaint() {
    Dimension size = getSize();
    repaint(0, 0, size.width, size.height);
}

void Component::repaint(int x, int y, int width, int height) {
    if (!isDisplayable() || width <= 0 || height <= 0)
        return;
    Rectangle area(x, y, width, height);
    {
        std::lock_guard lock(d->state);
        d->dirty = d->dirty ? d->dirty->union_(area) : area;
        if (d->repaintPending)
            return;
        d->repaintPending = true;
    }
    detail::postToGui([anchor = d->anchor] {
        auto lease = anchor->lease();
        if (Component* c = anchor->comp)
            ComponentAccess::runUpdatePass(*c);
    });
}

void Component::update(Graphics& g) {
    Dimension size = getSize();
    g.setColor(getBackground());
    g.fillRect(0, 0, size.width, size.height);
    g.setColor(getForeground());
    paint(g);
}

void Component::paint(Graphics& g) {
    (void)g;
}

void Component::paintAll(Graphics& g) {
    if (isShowing())
        paint(g);
}

void Component::print(Graphics& g) {
    bool grabbed = false;
    if (isDisplayable() && !isSelfDrawnPeer()) {
        // The widget is looked for on the event thread: it may be going away there meanwhile.
        detail::callOnGuiAndWait([&] {
            QWidget* w = getPeer();
            if (!w)
                return;
            QImage shot = w->grab().toImage();
            auto image = detail::imageFromQImage(shot);
            g.drawImage(image.get(), 0, 0);
            grabbed = true;
        });
    }
    if (!grabbed)
        paint(g);
}

void Component::printAll(Graphics& g) {
    print(g);
}

std::shared_ptr<Image> Component::grabImage() {
    if (!isDisplayable())
        return nullptr;
    std::shared_ptr<Image> result;
    detail::callOnGuiAndWait([&] {
        // Carry out repaints and peer updates asked for so far.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        detail::sendPostedCalls();
        QWidget* w = getPeer();
        if (!w)
            return;
        QImage shot = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        result = detail::imageFromQImage(shot);
    });
    return result;
}

} // namespace formwork::host
