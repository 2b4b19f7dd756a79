// SPDX-License-Identifier: MIT
// StatusBarImpl's definitions: the panels and their grid-bag places, the component operations
// the helper uses, the navigator binding with its master/detail error subscriptions, and the
// message window. Included only by DBStatusBar.cpp and JDBStatusBar.cpp, each instantiating it.
#pragma once

#include "binding/MultiView.h"
#include "binding/QueryNavigator.h"
#include "binding/Synchronizable.h"
#include "db/awt/DBStatusBarHelper.h"
#include "db/awt/StatusBarImpl.h"
#include "db/awt/detail/NavigatorRegistry.h"
#include "host/ActionEvent.h"
#include "host/Beans.h"
#include "host/BorderLayout.h"
#include "host/Checkbox.h"
#include "host/EventQueue.h"
#include "host/FlowLayout.h"
#include "host/GridBagConstraints.h"
#include "host/GridBagLayout.h"
#include "host/ItemEvent.h"
#include "host/TextArea.h"
#include "host/WindowEvent.h"

#include <algorithm>
#include <cassert>

namespace formwork::db::awt::detail {

namespace statusbar {

inline host::GridBagConstraints cell(double weightx) {
    host::GridBagConstraints c;
    c.gridx = host::GridBagConstraints::RELATIVE;
    c.gridy = 0;
    c.weightx = weightx;
    c.weighty = 1.0;
    c.fill = host::GridBagConstraints::BOTH;
    c.insets = host::Insets(2, 1, 2, 0);
    return c;
}

inline host::GridBagConstraints whole() {
    host::GridBagConstraints c;
    c.gridx = 0;
    c.gridy = 0;
    c.weightx = 1.0;
    c.weighty = 1.0;
    c.fill = host::GridBagConstraints::BOTH;
    return c;
}

} // namespace statusbar

// --- Construction -----------------------------------------------------------------------------

template <class Kit> StatusBarImpl<Kit>::StatusBarImpl() {
    jbInit();
    m_StbBarHelper = std::make_unique<DBStatusBarHelper>(*this);
    btnDetails->addActionListener(&m_action);
    btnStop->addActionListener(&m_action);
}

template <class Kit> StatusBarImpl<Kit>::~StatusBarImpl() {
    shutDown();
    // The panels are members: they leave before they go.
    this->removeAll();
}

template <class Kit> void StatusBarImpl<Kit>::shutDown() {
    // Error events stop first; then the helper leaves the bus and stops its animation thread,
    // which calls back into this bar.
    unbindNavigator();
    m_StbBarHelper.reset();
    if (frmErrors)
        frmErrors->setVisible(false);
}

template <class Kit> void StatusBarImpl<Kit>::jbInit() {
    auto layout = std::make_unique<host::GridBagLayout>();
    gridBagLayoutStatic = layout.get();
    Kit::Panel::setLayout(std::move(layout));

    stbJob = Kit::makeJobLabel(Kit::text(StatusBarText::Working));
    progressBar = std::make_unique<typename Kit::Progress>();
    stbRecordNo = std::make_unique<typename Kit::NumberLabel>();
    stbTotNbRows = std::make_unique<typename Kit::TotalLabel>();
    stbRecordState = std::make_unique<typename Kit::StateLabel>();
    stbErrorMessage = std::make_unique<host::TextArea>();
    btnDetails = Kit::makeButton(Kit::text(StatusBarText::LogButton));
    btnStop = Kit::makeButton(Kit::text(StatusBarText::Stop));

    auto holder = [](host::Component& display, StatusBarText caption) {
        std::unique_ptr<typename Kit::Holder> p = Kit::makeHolder(Kit::text(caption));
        p->add(&display, host::Constraints(statusbar::whole()));
        return p;
    };
    brdPanelRecordNumber = holder(*stbRecordNo, StatusBarText::RecordNumber);
    bdPanelTotNbRows = holder(*stbTotNbRows, StatusBarText::Total);
    brdPanelRecordState = holder(*stbRecordState, StatusBarText::RecordState);

    m_constraints = {
        {stbJob.get(), host::Constraints(statusbar::cell(1.5))},
        {brdPanelRecordNumber.get(), host::Constraints(statusbar::cell(0.5))},
        {bdPanelTotNbRows.get(), host::Constraints(statusbar::cell(0.5))},
        {brdPanelRecordState.get(), host::Constraints(statusbar::cell(0.9))},
        {progressBar.get(), host::Constraints(statusbar::cell(0.3))},
        {btnDetails.get(), host::Constraints(statusbar::cell(0.05))},
        {btnStop.get(), host::Constraints(statusbar::cell(0.05))},
    };
    // The STOP panel is opt-in: only a visible list that names it shows it.
    for (auto& [c, constraints] : m_constraints)
        if (c != btnStop.get())
            host::Container::add(c, constraints);
    m_built = true;
}

template <class Kit> std::vector<host::Component*> StatusBarImpl<Kit>::panels() const {
    std::vector<host::Component*> all;
    for (const auto& [c, constraints] : m_constraints)
        all.push_back(c);
    return all;
}

template <class Kit>
const host::Constraints* StatusBarImpl<Kit>::constraintsOf(const host::Component* c) const {
    for (const auto& [comp, constraints] : m_constraints) {
        if (comp == c)
            return &constraints;
    }
    return nullptr;
}

template <class Kit>
void StatusBarImpl<Kit>::addImpl(host::Component* comp, const host::Constraints& constraints,
                                 int index) {
    const host::Constraints* own = constraintsOf(comp);
    if (!own) {
        Kit::Panel::addImpl(comp, constraints, -1);
        return;
    }
    Kit::Panel::addImpl(comp, constraints.isNull() ? *own : constraints, index);
}

template <class Kit> void StatusBarImpl<Kit>::setLayout(host::LayoutManager* layout) {
    if (m_built)
        return;
    Kit::Panel::setLayout(layout);
}

template <class Kit> host::Dimension StatusBarImpl<Kit>::preferredSize() {
    return host::Dimension(100, Kit::preferredHeight(*btnDetails, *brdPanelRecordNumber));
}

template <class Kit> void StatusBarImpl<Kit>::setBackground(const host::Color& c) {
    Kit::Panel::setBackground(c);
    for (host::Component* p : panels())
        p->setBackground(c);
}

template <class Kit> void StatusBarImpl<Kit>::setForeground(const host::Color& c) {
    Kit::Panel::setForeground(c);
    for (host::Component* p : panels())
        p->setForeground(c);
}

template <class Kit> void StatusBarImpl<Kit>::setFont(const host::Font& f) {
    Kit::Panel::setFont(f);
    for (host::Component* p : panels())
        p->setFont(f);
}

// --- DBStatusBarBase --------------------------------------------------------------------------

template <class Kit> host::Component* StatusBarImpl<Kit>::getJobLabel() {
    return stbJob.get();
}
template <class Kit> host::Component* StatusBarImpl<Kit>::getRecordNumberLabel() {
    return brdPanelRecordNumber.get();
}
template <class Kit> host::Component* StatusBarImpl<Kit>::getRecordStateLabel() {
    return brdPanelRecordState.get();
}
template <class Kit> host::Component* StatusBarImpl<Kit>::getTotalNumberRowsLabel() {
    return bdPanelTotNbRows.get();
}
template <class Kit> host::Component* StatusBarImpl<Kit>::getProgressBar() {
    return progressBar.get();
}
template <class Kit> host::Component* StatusBarImpl<Kit>::getDetailButton() {
    return btnDetails.get();
}

template <class Kit> host::Component* StatusBarImpl<Kit>::getStopButton() {
    return btnStop.get();
}

template <class Kit> void StatusBarImpl<Kit>::stop() {
    // cancel() takes no lock, so it reaches a save or fetch another thread runs right now.
    if (binding::QueryNavigator* nav = getQueryNavigatorObject())
        nav->getRelationView().getMultiView().cancel();
}

template <class Kit> void StatusBarImpl<Kit>::remove(host::Component* component) {
    host::Container::remove(component);
}

template <class Kit> host::Component* StatusBarImpl<Kit>::add(host::Component* component) {
    return host::Container::add(component);
}

template <class Kit> binding::QueryNavigator* StatusBarImpl<Kit>::getNavigator() {
    return navigator;
}

template <class Kit> void StatusBarImpl<Kit>::repaint() {
    Kit::Panel::repaint();
}

template <class Kit> host::Container* StatusBarImpl<Kit>::getParent() const {
    return Kit::Panel::getParent();
}

template <class Kit> bool StatusBarImpl<Kit>::getState(host::Component* component) {
    auto* box = dynamic_cast<host::Checkbox*>(component);
    return box && box->getState();
}

template <class Kit>
void StatusBarImpl<Kit>::setText(host::Component* component, const std::string& s) {
    if (auto* t = dynamic_cast<host::TextComponent*>(component))
        t->setText(s);
    else if (component && component == stbJob.get())
        stbJob->setText(s);
}

template <class Kit>
void StatusBarImpl<Kit>::setTextColor(host::Component* component, const host::Color& color) {
    if (component && component == stbJob.get())
        Kit::setTextColor(*stbJob, color);
}

template <class Kit>
void StatusBarImpl<Kit>::setProgressBarValue(host::Component* component, int value) {
    if (component && component == progressBar.get())
        progressBar->setValue(value);
}

template <class Kit> DBStatusBarBase::SQLMessages* StatusBarImpl<Kit>::getFormErrors() {
    if (frmErrors) {
        // A window the helper still shows is closed through it, so it forgets the window first.
        if (m_StbBarHelper && m_StbBarHelper->getMessageWindow() == frmErrors.get()) {
            host::WindowEvent closing(frmErrors.get(), host::WindowEvent::WINDOW_CLOSING);
            m_StbBarHelper->windowClosing(closing);
        }
        if (frmErrors) {
            frmErrors->setVisible(false);
            releaseLater(std::move(frmErrors));
        }
    }
    frmErrors = std::make_shared<SQLMessages>(*this);
    Kit::windowMade(*frmErrors);
    return frmErrors.get();
}

template <class Kit>
void StatusBarImpl<Kit>::formErrorsClosed(DBStatusBarBase::SQLMessages* window) {
    if (!window || window != frmErrors.get())
        return;
    releaseLater(std::move(frmErrors));
}

template <class Kit> void StatusBarImpl<Kit>::releaseLater(std::shared_ptr<SQLMessages> window) {
    // Closing runs inside the window's own handler: the queue destroys it once that has returned.
    host::EventQueue::invokeLater([window = std::move(window)]() mutable { window.reset(); });
}

// --- Forwarded to the helper ------------------------------------------------------------------

template <class Kit> void StatusBarImpl<Kit>::repaintInApplication() {
    m_StbBarHelper->repaintInApplication();
}
template <class Kit> void StatusBarImpl<Kit>::btnDetails_ActionPerformed(host::ActionEvent& e) {
    m_StbBarHelper->btnDetails_ActionPerformed(e);
}
template <class Kit>
void StatusBarImpl<Kit>::setVisibleLabels(std::optional<std::vector<std::string>> labels) {
    m_StbBarHelper->setVisibleLabels(std::move(labels));
}
template <class Kit> std::vector<std::string> StatusBarImpl<Kit>::getVisibleLabels() {
    return m_StbBarHelper->getVisibleLabels();
}
template <class Kit> std::vector<std::string> StatusBarImpl<Kit>::getRegularMinusVisibleFonction() {
    return m_StbBarHelper->getRegularMinusVisibleFonction();
}
template <class Kit> void StatusBarImpl<Kit>::removeComponents() {
    m_StbBarHelper->removeComponents();
}
template <class Kit> void StatusBarImpl<Kit>::addComponents() {
    m_StbBarHelper->addComponents();
}
template <class Kit> void StatusBarImpl<Kit>::setVisbility() {
    m_StbBarHelper->setVisibility();
}
template <class Kit> void StatusBarImpl<Kit>::repaintLabels() {
    m_StbBarHelper->repaintLabels();
}
template <class Kit> bool StatusBarImpl<Kit>::isVisiblePanel(const std::string& name) {
    return m_StbBarHelper->isVisiblePanel(name);
}
template <class Kit>
void StatusBarImpl<Kit>::appendMessage(const std::string& message, const std::string& category) {
    m_StbBarHelper->appendMessage(message, category);
}
template <class Kit> void StatusBarImpl<Kit>::setTaskBus(binding::TaskBus* bus) {
    m_StbBarHelper->setTaskBus(bus);
}
template <class Kit> binding::TaskBus* StatusBarImpl<Kit>::getTaskBus() {
    return m_StbBarHelper->getTaskBus();
}
template <class Kit> void StatusBarImpl<Kit>::handleTaskBusEvent(const binding::TaskBusEvent& e) {
    if (m_StbBarHelper)
        m_StbBarHelper->handleTaskBusEvent(e);
}
template <class Kit>
void StatusBarImpl<Kit>::handleExceptionEvent(const binding::ExceptionEvent& e) {
    if (m_StbBarHelper)
        m_StbBarHelper->handleExceptionEvent(e);
}

template <class Kit> void StatusBarImpl<Kit>::VarkAction::actionPerformed(host::ActionEvent& e) {
    if (e.getSource() == static_cast<rt::Object*>(m_bar.btnStop.get())) {
        m_bar.stop();
        return;
    }
    m_bar.btnDetails_ActionPerformed(e);
}

// --- Binding ----------------------------------------------------------------------------------

template <class Kit> OwnedMutex& StatusBarImpl<Kit>::registryLock() {
    return registry().lock();
}

template <class Kit> NavigatorRegistry<StatusBarImpl<Kit>>& StatusBarImpl<Kit>::registry() {
    static NavigatorRegistry<StatusBarImpl> bars;
    return bars;
}

template <class Kit>
StatusBarImpl<Kit>* StatusBarImpl<Kit>::boundBarLocked(const binding::QueryNavigator* nav) {
    return registry().boundLocked(nav);
}

template <class Kit> void StatusBarImpl<Kit>::setQueryNavigator(const std::string& name) {
    queryNavigatorName = name;
    if (host::Beans::isDesignTime())
        return;
    // Bound by name, the bar hears the named navigator's bus as well, or none once that name
    // has no navigator.
    if (binding::QueryNavigator* named = binding::QueryNavigator::getQueryNavigatorObject(name))
        m_StbBarHelper->joinNavigatorBus(*named);
    else
        m_StbBarHelper->leaveNavigatorBus();
    stbRecordNo->setDataSource(name);
    stbRecordState->setDataSource(name);
}

template <class Kit> std::string StatusBarImpl<Kit>::getQueryNavigator() {
    return queryNavigatorName;
}

template <class Kit> void StatusBarImpl<Kit>::unbindNavigator() {
    std::vector<binding::NavigatorRef> heard;
    {
        std::lock_guard lock(registryLock());
        registry().unbindLocked(this);
        heard = std::exchange(m_heard, {});
    }
    for (binding::QueryNavigator* nav : heard) {
        if (nav)
            nav->removeExceptionListener(this);
    }
    navigator = nullptr;
    // The navigator's bus was joined for it: the bar leaves it with it, once.
    if (m_StbBarHelper)
        m_StbBarHelper->leaveNavigatorBus();
}

template <class Kit> void StatusBarImpl<Kit>::setQueryNavigatorObject(binding::QueryNavigator* qn) {
    if (!qn || qn == navigator || host::Beans::isDesignTime())
        return;
    unbindNavigator();
    navigator = qn;
    stbTotNbRows->setQueryNavigatorObject(qn);
    {
        std::lock_guard lock(registryLock());
        registry().bindLocked(qn, this);
        auto hear = [](StatusBarImpl* bar, binding::QueryNavigator* nav) {
            nav->addExceptionListener(bar);
            auto known = std::find_if(bar->m_heard.begin(), bar->m_heard.end(),
                                      [nav](const binding::NavigatorRef& r) { return r == nav; });
            if (known == bar->m_heard.end())
                bar->m_heard.emplace_back(nav);
        };
        hear(this, qn);
        for (binding::Synchronizable* node :
             binding::QuerySynchronizer::pathFromRootEnumeration(qn)) {
            auto* master = dynamic_cast<binding::QueryNavigator*>(node);
            if (!master || master == qn)
                continue;
            hear(this, master);
            StatusBarImpl* other = boundBarLocked(master);
            if (other && other != this)
                hear(other, qn);
        }
    }
    setQueryNavigator(qn->getName());
    // The object given, whatever its name finds: its bus is the one it posts to.
    m_StbBarHelper->joinNavigatorBus(*qn);
}

template <class Kit> binding::QueryNavigator* StatusBarImpl<Kit>::getQueryNavigatorObject() {
    return navigator;
}

// --- Message window ---------------------------------------------------------------------------

template <class Kit>
StatusBarImpl<Kit>::SQLMessages::SQLMessages(StatusBarImpl& bar)
    : Kit::Window(Kit::text(StatusBarText::LogTitle)), m_bar(bar) {
    this->setLayout(std::make_unique<host::BorderLayout>());
    this->setSize(433, 276);
    auto area = std::make_unique<host::TextArea>();
    area->setEditable(false);
    area->setBounds(0, 0, 432, 228);
    textArea1 = this->add(std::move(area), host::Constraints(host::BorderLayout::CENTER));

    auto bottom = std::make_unique<typename Kit::Panel>(std::make_unique<host::FlowLayout>());
    bottom->setBounds(0, 228, 432, 48);
    auto box = [&](StatusBarText label) {
        return bottom->add(std::make_unique<host::Checkbox>(Kit::text(label)));
    };
    chkLastEvent = box(StatusBarText::LastEventOnly);
    chkAction = box(StatusBarText::UserAction);
    chkSQL = box(StatusBarText::SQL);
    chkError = box(StatusBarText::Exceptions);
    clearAll =
        bottom->add(std::make_unique<typename Kit::Button>(Kit::text(StatusBarText::ClearAll)));
    panel1 = this->add(std::move(bottom), host::Constraints(host::BorderLayout::SOUTH));

    for (host::Checkbox* b : {chkLastEvent, chkAction, chkSQL, chkError})
        b->addItemListener(&m_item);
    clearAll->addActionListener(&m_action);
    this->addWindowListener(&m_window);
    fComponentsAdjusted = true;
}

template <class Kit> StatusBarImpl<Kit>::SQLMessages::~SQLMessages() = default;

template <class Kit> void StatusBarImpl<Kit>::SQLMessages::displayText() {
    m_bar.getHelper().displayText();
}
template <class Kit> void StatusBarImpl<Kit>::SQLMessages::setVisibleFrame(bool visible) {
    this->setVisible(visible);
}
template <class Kit> host::Component* StatusBarImpl<Kit>::SQLMessages::getClearButton() {
    return clearAll;
}
template <class Kit> host::Component* StatusBarImpl<Kit>::SQLMessages::getTextArea() {
    return textArea1;
}
template <class Kit> host::Component* StatusBarImpl<Kit>::SQLMessages::getChkLastEvent() {
    return chkLastEvent;
}
template <class Kit> host::Component* StatusBarImpl<Kit>::SQLMessages::getChkAction() {
    return chkAction;
}
template <class Kit> host::Component* StatusBarImpl<Kit>::SQLMessages::getChkSQL() {
    return chkSQL;
}
template <class Kit> host::Component* StatusBarImpl<Kit>::SQLMessages::getChkError() {
    return chkError;
}
template <class Kit> void StatusBarImpl<Kit>::SQLMessages::show() {
    Kit::Window::show();
}

template <class Kit>
void StatusBarImpl<Kit>::SQLMessages::VarkWindow::windowClosing(host::WindowEvent& e) {
    m_w.m_bar.getHelper().windowClosing(e);
}
template <class Kit>
void StatusBarImpl<Kit>::SQLMessages::VarkItem::itemStateChanged(host::ItemEvent& e) {
    m_w.m_bar.getHelper().itemStateChanged(e);
}
template <class Kit>
void StatusBarImpl<Kit>::SQLMessages::VarkInnerAction::actionPerformed(host::ActionEvent& e) {
    m_w.m_bar.getHelper().actionPerformed(e);
}

} // namespace formwork::db::awt::detail
