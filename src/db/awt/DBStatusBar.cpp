// DBStatusBar: the panels and their grid-bag places, the component operations the helper uses,
// navigator binding with the master/detail error subscriptions, and the message window.
#include "db/awt/DBStatusBar.h"

#include "base/BorderedPanel.h"
#include "base/Label3D.h"
#include "base/ProgressBar.h"
#include "binding/QueryNavigator.h"
#include "binding/Synchronizable.h"
#include "db/awt/DBStatusBarHelper.h"
#include "db/awt/RecordNumberLabel.h"
#include "db/awt/RecordStateLabel.h"
#include "db/awt/TotalNumberOfRecordsLabel.h"
#include "db/resources/Bundles.h"
#include "host/ActionEvent.h"
#include "host/Beans.h"
#include "host/BorderLayout.h"
#include "host/Button.h"
#include "host/Checkbox.h"
#include "host/FlowLayout.h"
#include "host/GridBagConstraints.h"
#include "host/GridBagLayout.h"
#include "host/ItemEvent.h"
#include "host/TextArea.h"
#include "host/WindowEvent.h"
#include "rt/ResourceBundle.h"

#include <algorithm>

namespace formwork::db::awt {

namespace {

constexpr const char* BUNDLE = "varkin.brio.db.resources.ResBundle";

const rt::ResourceBundle& bundle() {
    db::resources::Bundles::registerAll();
    return rt::ResourceBundle::getBundle(BUNDLE);
}

std::string text(const char* key) {
    return bundle().getString(key);
}

host::GridBagConstraints cell(double weightx) {
    host::GridBagConstraints c;
    c.gridx = host::GridBagConstraints::RELATIVE;
    c.gridy = 0;
    c.weightx = weightx;
    c.weighty = 1.0;
    c.fill = host::GridBagConstraints::BOTH;
    c.insets = host::Insets(2, 1, 2, 0);
    return c;
}

host::GridBagConstraints whole() {
    host::GridBagConstraints c;
    c.gridx = 0;
    c.gridy = 0;
    c.weightx = 1.0;
    c.weighty = 1.0;
    c.fill = host::GridBagConstraints::BOTH;
    return c;
}

bool alive(binding::QueryNavigator* nav, const std::string& name) {
    return nav && binding::QueryNavigator::getQueryNavigatorObject(name) == nav;
}

} // namespace

// --- Construction -----------------------------------------------------------------------------

DBStatusBar::DBStatusBar() {
    jbInit();
    m_StbBarHelper = std::make_unique<DBStatusBarHelper>(*this);
    btnDetails->addActionListener(&m_action);
}

DBStatusBar::~DBStatusBar() {
    // Error events stop first; then the helper leaves the bus and stops its animation thread,
    // which calls back into this bar.
    unbindNavigator();
    m_StbBarHelper.reset();
    if (frmErrors)
        frmErrors->setVisible(false);
    // The panels are members: they leave before they go.
    removeAll();
}

void DBStatusBar::jbInit() {
    auto layout = std::make_unique<host::GridBagLayout>();
    gridBagLayoutStatic = layout.get();
    host::Panel::setLayout(std::move(layout));

    stbJob = std::make_unique<base::Label3D>(text("StBar_Working"));
    progressBar = std::make_unique<base::ProgressBar>();
    stbRecordNo = std::make_unique<RecordNumberLabel>();
    stbTotNbRows = std::make_unique<TotalNumberOfRecordsLabel>();
    stbRecordState = std::make_unique<RecordStateLabel>();
    stbErrorMessage = std::make_unique<host::TextArea>();
    btnDetails = std::make_unique<host::Button>(text("StBar_Log"));

    auto holder = [](host::Component& display, const char* captionKey) {
        auto p = std::make_unique<base::BorderedPanel>(std::make_unique<host::GridBagLayout>());
        p->setLabel(text(captionKey));
        p->add(&display, host::Constraints(whole()));
        return p;
    };
    brdPanelRecordNumber = holder(*stbRecordNo, "StBar_RecNo");
    bdPanelTotNbRows = holder(*stbTotNbRows, "StBar_Total");
    brdPanelRecordState = holder(*stbRecordState, "StBar_RecState");

    m_constraints = {
        {stbJob.get(), host::Constraints(cell(1.5))},
        {brdPanelRecordNumber.get(), host::Constraints(cell(0.5))},
        {bdPanelTotNbRows.get(), host::Constraints(cell(0.5))},
        {brdPanelRecordState.get(), host::Constraints(cell(0.9))},
        {progressBar.get(), host::Constraints(cell(0.3))},
        {btnDetails.get(), host::Constraints(cell(0.05))},
    };
    for (auto& [c, constraints] : m_constraints)
        host::Container::add(c, constraints);
    m_built = true;
}

std::vector<host::Component*> DBStatusBar::panels() const {
    std::vector<host::Component*> all;
    for (const auto& [c, constraints] : m_constraints)
        all.push_back(c);
    return all;
}

const host::Constraints* DBStatusBar::constraintsOf(const host::Component* c) const {
    for (const auto& [comp, constraints] : m_constraints) {
        if (comp == c)
            return &constraints;
    }
    return nullptr;
}

void DBStatusBar::addImpl(host::Component* comp, const host::Constraints& constraints, int index) {
    const host::Constraints* own = constraintsOf(comp);
    if (!own) {
        host::Panel::addImpl(comp, constraints, -1);
        return;
    }
    host::Panel::addImpl(comp, constraints.isNull() ? *own : constraints, index);
}

void DBStatusBar::setLayout(host::LayoutManager* layout) {
    if (m_built)
        return;
    host::Panel::setLayout(layout);
}

host::Dimension DBStatusBar::preferredSize() {
    return host::Dimension(100, 24);
}

void DBStatusBar::setBackground(const host::Color& c) {
    host::Panel::setBackground(c);
    for (host::Component* p : panels())
        p->setBackground(c);
}

void DBStatusBar::setForeground(const host::Color& c) {
    host::Panel::setForeground(c);
    for (host::Component* p : panels())
        p->setForeground(c);
}

void DBStatusBar::setFont(const host::Font& f) {
    host::Panel::setFont(f);
    for (host::Component* p : panels())
        p->setFont(f);
}

// --- DBStatusBarBase --------------------------------------------------------------------------

host::Component* DBStatusBar::getJobLabel() {
    return stbJob.get();
}
host::Component* DBStatusBar::getRecordNumberLabel() {
    return brdPanelRecordNumber.get();
}
host::Component* DBStatusBar::getRecordStateLabel() {
    return brdPanelRecordState.get();
}
host::Component* DBStatusBar::getTotalNumberRowsLabel() {
    return bdPanelTotNbRows.get();
}
host::Component* DBStatusBar::getProgressBar() {
    return progressBar.get();
}
host::Component* DBStatusBar::getDetailButton() {
    return btnDetails.get();
}

void DBStatusBar::remove(host::Component* component) {
    host::Container::remove(component);
}

host::Component* DBStatusBar::add(host::Component* component) {
    return host::Container::add(component);
}

binding::QueryNavigator* DBStatusBar::getNavigator() {
    return navigator;
}

void DBStatusBar::repaint() {
    host::Panel::repaint();
}

host::Container* DBStatusBar::getParent() const {
    return host::Panel::getParent();
}

bool DBStatusBar::getState(host::Component* component) {
    auto* box = dynamic_cast<host::Checkbox*>(component);
    return box && box->getState();
}

void DBStatusBar::setText(host::Component* component, const std::string& s) {
    if (auto* t = dynamic_cast<host::TextComponent*>(component))
        t->setText(s);
    else if (component && component == stbJob.get())
        stbJob->setText(s);
}

void DBStatusBar::setTextColor(host::Component* component, const host::Color& color) {
    if (component && component == stbJob.get())
        stbJob->setTextColor(color);
}

void DBStatusBar::setProgressBarValue(host::Component* component, int value) {
    if (component && component == progressBar.get())
        progressBar->setValue(value);
}

DBStatusBarBase::SQLMessages* DBStatusBar::getFormErrors() {
    if (frmErrors) {
        frmErrors->setVisible(false);
        // The helper may still show the old window; it is kept until the bar goes.
        if (m_StbBarHelper && m_StbBarHelper->getMessageWindow() == frmErrors.get())
            m_retiredWindows.push_back(std::move(frmErrors));
    }
    frmErrors = std::make_unique<SQLMessages>(*this);
    return frmErrors.get();
}

// --- Forwarded to the helper ------------------------------------------------------------------

void DBStatusBar::repaintInApplication() {
    m_StbBarHelper->repaintInApplication();
}
void DBStatusBar::btnDetails_ActionPerformed(host::ActionEvent& e) {
    m_StbBarHelper->btnDetails_ActionPerformed(e);
}
void DBStatusBar::setVisibleLabels(std::optional<std::vector<std::string>> labels) {
    m_StbBarHelper->setVisibleLabels(std::move(labels));
}
std::vector<std::string> DBStatusBar::getVisibleLabels() {
    return m_StbBarHelper->getVisibleLabels();
}
std::vector<std::string> DBStatusBar::getRegularMinusVisibleFonction() {
    return m_StbBarHelper->getRegularMinusVisibleFonction();
}
void DBStatusBar::removeComponents() {
    m_StbBarHelper->removeComponents();
}
void DBStatusBar::addComponents() {
    m_StbBarHelper->addComponents();
}
void DBStatusBar::setVisbility() {
    m_StbBarHelper->setVisibility();
}
void DBStatusBar::repaintLabels() {
    m_StbBarHelper->repaintLabels();
}
bool DBStatusBar::isVisiblePanel(const std::string& name) {
    return m_StbBarHelper->isVisiblePanel(name);
}
void DBStatusBar::appendMessage(const std::string& message, const std::string& category) {
    m_StbBarHelper->appendMessage(message, category);
}
void DBStatusBar::setTaskBus(binding::TaskBus* bus) {
    m_StbBarHelper->setTaskBus(bus);
}
binding::TaskBus* DBStatusBar::getTaskBus() {
    return m_StbBarHelper->getTaskBus();
}
void DBStatusBar::handleTaskBusEvent(const binding::TaskBusEvent& e) {
    if (m_StbBarHelper)
        m_StbBarHelper->handleTaskBusEvent(e);
}
void DBStatusBar::handleExceptionEvent(const binding::ExceptionEvent& e) {
    if (m_StbBarHelper)
        m_StbBarHelper->handleExceptionEvent(e);
}

void DBStatusBar::VarkAction::actionPerformed(host::ActionEvent& e) {
    m_bar.btnDetails_ActionPerformed(e);
}

// --- Binding ----------------------------------------------------------------------------------

std::mutex& DBStatusBar::registryLock() {
    static std::mutex lock;
    return lock;
}

std::map<binding::QueryNavigator*, DBStatusBar*>& DBStatusBar::registry() {
    static std::map<binding::QueryNavigator*, DBStatusBar*> bars;
    return bars;
}

void DBStatusBar::setQueryNavigator(const std::string& name) {
    queryNavigatorName = name;
    if (host::Beans::isDesignTime())
        return;
    stbRecordNo->setDataSource(name);
    stbRecordState->setDataSource(name);
}

std::string DBStatusBar::getQueryNavigator() {
    return queryNavigatorName;
}

void DBStatusBar::unbindNavigator() {
    std::vector<std::pair<binding::QueryNavigator*, std::string>> heard;
    {
        std::lock_guard lock(registryLock());
        auto& bars = registry();
        std::erase_if(bars, [this](const auto& entry) { return entry.second == this; });
        heard = std::exchange(m_heard, {});
    }
    for (auto& [nav, name] : heard) {
        if (alive(nav, name))
            nav->removeExceptionListener(this);
    }
    navigator = nullptr;
}

void DBStatusBar::setQueryNavigatorObject(binding::QueryNavigator* qn) {
    if (!qn || qn == navigator || host::Beans::isDesignTime())
        return;
    unbindNavigator();
    navigator = qn;
    stbTotNbRows->setQueryNavigatorObject(qn);
    {
        std::lock_guard lock(registryLock());
        registry()[qn] = this;
        auto hear = [](DBStatusBar* bar, binding::QueryNavigator* nav) {
            nav->addExceptionListener(bar);
            auto entry = std::make_pair(nav, nav->getName());
            if (std::find(bar->m_heard.begin(), bar->m_heard.end(), entry) == bar->m_heard.end())
                bar->m_heard.push_back(std::move(entry));
        };
        hear(this, qn);
        for (binding::Synchronizable* node :
             binding::QuerySynchronizer::pathFromRootEnumeration(qn)) {
            auto* master = dynamic_cast<binding::QueryNavigator*>(node);
            if (!master || master == qn)
                continue;
            hear(this, master);
            auto other = registry().find(master);
            if (other != registry().end() && other->second != this)
                hear(other->second, qn);
        }
    }
    setQueryNavigator(qn->getName());
}

binding::QueryNavigator* DBStatusBar::getQueryNavigatorObject() {
    return navigator;
}

// --- Message window ---------------------------------------------------------------------------

DBStatusBar::SQLMessages::SQLMessages(DBStatusBar& bar)
    : host::Frame(text("StBar_LogTitle")), m_bar(bar) {
    setLayout(std::make_unique<host::BorderLayout>());
    setSize(433, 276);
    auto area = std::make_unique<host::TextArea>();
    area->setEditable(false);
    area->setBounds(0, 0, 432, 228);
    textArea1 = add(std::move(area), host::Constraints(host::BorderLayout::CENTER));

    auto bottom = std::make_unique<host::Panel>(std::make_unique<host::FlowLayout>());
    bottom->setBounds(0, 228, 432, 48);
    chkLastEvent = bottom->add(std::make_unique<host::Checkbox>(text("StBar_LastEvent")));
    chkAction = bottom->add(std::make_unique<host::Checkbox>(text("StBar_UserAction")));
    chkSQL = bottom->add(std::make_unique<host::Checkbox>(text("StBar_SQL")));
    chkError = bottom->add(std::make_unique<host::Checkbox>(text("StBar_Exceptions")));
    clearAll = bottom->add(std::make_unique<host::Button>(text("StBar_ClearALL")));
    panel1 = add(std::move(bottom), host::Constraints(host::BorderLayout::SOUTH));

    for (host::Checkbox* box : {chkLastEvent, chkAction, chkSQL, chkError})
        box->addItemListener(&m_item);
    clearAll->addActionListener(&m_action);
    addWindowListener(&m_window);
    fComponentsAdjusted = true;
}

DBStatusBar::SQLMessages::~SQLMessages() = default;

void DBStatusBar::SQLMessages::displayText() {
    m_bar.getHelper().displayText();
}
void DBStatusBar::SQLMessages::setVisibleFrame(bool visible) {
    setVisible(visible);
}
host::Component* DBStatusBar::SQLMessages::getClearButton() {
    return clearAll;
}
host::Component* DBStatusBar::SQLMessages::getTextArea() {
    return textArea1;
}
host::Component* DBStatusBar::SQLMessages::getChkLastEvent() {
    return chkLastEvent;
}
host::Component* DBStatusBar::SQLMessages::getChkAction() {
    return chkAction;
}
host::Component* DBStatusBar::SQLMessages::getChkSQL() {
    return chkSQL;
}
host::Component* DBStatusBar::SQLMessages::getChkError() {
    return chkError;
}
void DBStatusBar::SQLMessages::show() {
    host::Frame::show();
}

void DBStatusBar::SQLMessages::VarkWindow::windowClosing(host::WindowEvent& e) {
    m_w.m_bar.getHelper().windowClosing(e);
}
void DBStatusBar::SQLMessages::VarkItem::itemStateChanged(host::ItemEvent& e) {
    m_w.m_bar.getHelper().itemStateChanged(e);
}
void DBStatusBar::SQLMessages::VarkInnerAction::actionPerformed(host::ActionEvent& e) {
    m_w.m_bar.getHelper().actionPerformed(e);
}

} // namespace formwork::db::awt
