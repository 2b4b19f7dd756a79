// SPDX-License-Identifier: MIT
// QtEmbed and its root window: the root's peer is a child of the embed, so the hosted
// component's peers join the application's widget tree; the embed passes on size, visibility,
// palette and the focus chain.
#include "host/QtEmbed.h"

#include "host/BorderLayout.h"
#include "host/Component.h"
#include "host/Container.h"
#include "host/detail/ComponentPrivate.h"
#include "host/detail/EmbedRoot.h"
#include "host/detail/HostRuntime.h"
#include "host/detail/QtBridge.h"
#include "rt/Exception.h"
#include "rt/Monitor.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QPalette>
#include <QtGui/QResizeEvent>
#include <algorithm>
#include <vector>

namespace formwork::host {

// ---- EmbedRoot ----

namespace detail {

EmbedRoot::EmbedRoot(QtEmbed& host) : m_host(&host) {}

EmbedRoot::~EmbedRoot() {
    ComponentAccess::d(*this).anchor->retire();
    removeNotify();
}

QWidget* EmbedRoot::createPeer(QWidget*) {
    if (!m_host)
        return nullptr;
    return ComponentAccess::makeSelfDrawnPeer(*this, m_host.data(), Qt::Widget);
}

void EmbedRoot::show() {
    if (!isDisplayable())
        addNotify();
    validate();
    Container::show();
}

void EmbedRoot::invalidate() {
    Window::invalidate();
    if (!toolkitAlive() || m_hintCheckPosted.exchange(true))
        return;
    postToGui([anchor = ComponentAccess::d(*this).anchor] {
        auto lease = anchor->lease();
        auto* root = dynamic_cast<EmbedRoot*>(anchor->comp.load());
        if (!root)
            return;
        root->m_hintCheckPosted = false;
        if (!root->m_host)
            return;
        Dimension hint = root->getPreferredSize();
        if (hint == root->m_lastHint)
            return;
        root->m_lastHint = hint;
        root->m_host->updateGeometry();
    });
}

bool EmbedRoot::leaveFocusCycle(bool forward) {
    if (!isGuiThread() || !m_host)
        return false;
    return m_host->focusOutside(forward);
}

Point EmbedRoot::screenOrigin() const {
    std::lock_guard lock(m_mutex);
    if (isGuiThread() && m_host)
        m_origin = fromQPoint(m_host->mapToGlobal(QPoint(0, 0)));
    return m_origin;
}

} // namespace detail

// ---- QtEmbed ----

QtEmbed::QtEmbed(QWidget* parent) : QWidget(parent) {
    detail::startToolkit();
    if (!detail::isGuiThread())
        throw rt::IllegalStateException("A QtEmbed is made on the event thread");
    m_root = std::make_unique<detail::EmbedRoot>(*this);
    // Tab reaches the embed (and passes into the component); a click lands on the component.
    setFocusPolicy(Qt::TabFocus);
    applyPalette();
    m_root->setBounds(0, 0, width(), height());
    m_root->addNotify();
    if (isVisible())
        m_root->show();
}

QtEmbed::QtEmbed(std::unique_ptr<Component> component, QWidget* parent) : QtEmbed(parent) {
    setOwnedComponent(std::move(component));
}

QtEmbed::QtEmbed(Component* component, QWidget* parent) : QtEmbed(parent) {
    setComponent(component);
}

QtEmbed::~QtEmbed() {
    // The peers go now, while the embed is still a widget; they are its children.
    if (m_root)
        m_root->removeNotify();
    m_root.reset();
}

void QtEmbed::setOwnedComponent(std::unique_ptr<Component> component) {
    m_root->removeAll();
    if (component)
        m_root->add(std::move(component), Constraints(BorderLayout::CENTER));
    m_root->validate();
    updateGeometry();
}

void QtEmbed::setComponent(Component* component) {
    m_root->removeAll();
    if (component)
        m_root->add(component, Constraints(BorderLayout::CENTER));
    m_root->validate();
    updateGeometry();
}

Component* QtEmbed::getComponent() const {
    auto* layout = dynamic_cast<BorderLayout*>(m_root->getLayout());
    if (layout)
        return layout->getLayoutComponent(BorderLayout::CENTER);
    return m_root->getComponentCount() > 0 ? m_root->getComponent(0) : nullptr;
}

Container& QtEmbed::getContainer() const {
    return *m_root;
}

QSize QtEmbed::sizeHint() const {
    return detail::toQSize(m_root->getPreferredSize());
}

// A component's minimum defaults to its current size (it could never shrink in a Qt layout):
// only a minimum set on it counts.
QSize QtEmbed::minimumSizeHint() const {
    Component* c = getComponent();
    if (!c || !c->isMinimumSizeSet())
        return QWidget::minimumSizeHint();
    return detail::toQSize(c->getMinimumSize());
}

bool QtEmbed::event(QEvent* e) {
    if (e->type() == QEvent::LayoutRequest)
        m_root->validate();
    return QWidget::event(e);
}

void QtEmbed::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    m_root->setBounds(0, 0, width(), height());
    m_root->validate();
}

void QtEmbed::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window coming back from the task bar shows again by itself; a real show is followed.
    if (!e->spontaneous())
        m_root->show();
}

void QtEmbed::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (!e->spontaneous())
        m_root->hide();
}

void QtEmbed::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        applyPalette();
}

void QtEmbed::applyPalette() {
    const QPalette& pal = palette();
    m_root->setBackground(detail::fromQColor(pal.color(QPalette::Window)));
    m_root->setForeground(detail::fromQColor(pal.color(QPalette::WindowText)));
}

void QtEmbed::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    std::vector<Component*> order;
    {
        std::lock_guard tree(Component::getTreeLock());
        detail::collectTraversable(m_root.get(), order);
    }
    if (order.empty()) {
        // Nothing inside takes the focus: hand it on the way it came.
        if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
            focusOutside(e->reason() == Qt::TabFocusReason);
        return;
    }
    Component* target = e->reason() == Qt::BacktabFocusReason ? order.back() : order.front();
    target->requestFocus();
}

bool QtEmbed::focusOutside(bool forward) {
    QWidget* top = window();
    QWidget* w = this;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == nullptr || w == this)
            return false;
        if (isAncestorOf(w) || w->window() != top)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

} // namespace formwork::host
