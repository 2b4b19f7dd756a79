// JDBStatusBar: the panels and their grid-bag places, the component operations the helper uses,
// navigator binding with the master/detail error subscriptions, and the message dialog.
#include "db/swing/JDBStatusBar.h"

#include "binding/QueryNavigator.h"
#include "binding/Synchronizable.h"
#include "db/awt/DBStatusBarHelper.h"
#include "db/resources/Bundles.h"
#include "db/swing/JRecordNumberLabel.h"
#include "db/swing/JRecordStateLabel.h"
#include "db/swing/JTotalNumberOfRecordsLabel.h"
#include "db/swing/SwingResourceLoader.h"
#include "host/ActionEvent.h"
#include "host/Beans.h"
#include "host/BorderLayout.h"
#include "host/Checkbox.h"
#include "host/FlowLayout.h"
#include "host/GridBagConstraints.h"
#include "host/GridBagLayout.h"
#include "host/ItemEvent.h"
#include "host/TextArea.h"
#include "host/WindowEvent.h"
#include "host/light/BorderFactory.h"
#include "host/light/JButton.h"
#include "host/light/JLabel.h"
#include "host/light/JProgressBar.h"
#include "host/light/TitledBorder.h"
#include "rt/ResourceBundle.h"

#include <algorithm>

namespace formwork::db::swing {

using db::awt::DBStatusBarBase;
using db::awt::DBStatusBarHelper;

namespace {

std::string text(const char* key) {
    db::resources::Bundles::registerAll();
    return SwingResourceLoader::getInstance().getBundle().getString(key);
}

// The total panel's caption has no lightweight key: it is the shared bundle's.
std::string sharedText(const char* key) {
    db::resources::Bundles::registerAll();
    return rt::ResourceBundle::getBundle("varkin.brio.db.resources.ResBundle").getString(key);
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

const host::Font JDBStatusBar::DIALOG_FONT("Dialog", host::Font::PLAIN, 12);

JDBStatusBar::JDBStatusBar() {
    jbInit();
    m_StbBarHelper = std::make_unique<DBStatusBarHelper>(*this);
    btnDetails->addActionListener(&m_action);
}

JDBStatusBar::~JDBStatusBar() {
    // Error events stop first; then the helper leaves the bus and stops its animation thread,
    // which calls back into this bar.
    unbindNavigator();
    m_StbBarHelper.reset();
    if (frmErrors)
        frmErrors->setVisible(false);
    // The panels are members: they leave before they go.
    removeAll();
}

void JDBStatusBar::jbInit() {
    auto layout = std::make_unique<host::GridBagLayout>();
    gridBagLayoutStatic = layout.get();
    host::light::JPanel::setLayout(std::move(layout));

    lineBorder = host::light::BorderFactory::createLineBorder(host::Color(128, 128, 128));
    bevelBorder = host::light::BorderFactory::createLoweredBevelBorder();
    stbJob = std::make_unique<host::light::JLabel>(text("JDBStatusBar_Working"));
    stbJob->setBorder(bevelBorder);
    stbJob->setFont(DIALOG_FONT);
    progressBar = std::make_unique<host::light::JProgressBar>();
    stbRecordNo = std::make_unique<JRecordNumberLabel>();
    stbTotNbRows = std::make_unique<JTotalNumberOfRecordsLabel>();
    stbRecordState = std::make_unique<JRecordStateLabel>();
    stbErrorMessage = std::make_unique<host::TextArea>();
    btnDetails = std::make_unique<host::light::JButton>(text("JDBStatusBar_LogButton"));
    btnDetails->setFont(DIALOG_FONT);

    auto holder = [this](host::Component& display, const std::string& caption) {
        auto p = std::make_unique<host::light::JPanel>(std::make_unique<host::GridBagLayout>());
        p->setBorder(host::light::BorderFactory::createTitledBorder(lineBorder, caption));
        p->add(&display, host::Constraints(whole()));
        return p;
    };
    brdPanelRecordNumber = holder(*stbRecordNo, text("JDBStatusBar_RecNo"));
    bdPanelTotNbRows = holder(*stbTotNbRows, sharedText("StBar_Total"));
    brdPanelRecordState = holder(*stbRecordState, text("JDBStatusBar_RecState"));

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

std::vector<host::Component*> JDBStatusBar::panels() const {
    std::vector<host::Component*> all;
    for (const auto& [c, constraints] : m_constraints)
        all.push_back(c);
    return all;
}

const host::Constraints* JDBStatusBar::constraintsOf(const host::Component* c) const {
    for (const auto& [comp, constraints] : m_constraints) {
        if (comp == c)
            return &constraints;
    }
    return nullptr;
}

void JDBStatusBar::addImpl(host::Component* comp, const host::Constraints& constraints, int index) {
    const host::Constraints* own = constraintsOf(comp);
    if (!own) {
        host::light::JPanel::addImpl(comp, constraints, -1);
        return;
    }
    host::light::JPanel::addImpl(comp, constraints.isNull() ? *own : constraints, index);
}

void JDBStatusBar::setLayout(host::LayoutManager* layout) {
    if (m_built)
        return;
    host::light::JPanel::setLayout(layout);
}

host::Dimension JDBStatusBar::preferredSize() {
    return host::Dimension(100, btnDetails->getPreferredSize().height);
}

void JDBStatusBar::setBackground(const host::Color& c) {
    host::light::JPanel::setBackground(c);
    for (host::Component* p : panels())
        p->setBackground(c);
}

void JDBStatusBar::setForeground(const host::Color& c) {
    host::light::JPanel::setForeground(c);
    for (host::Component* p : panels())
        p->setForeground(c);
}

void JDBStatusBar::setFont(const host::Font& f) {
    host::light::JPanel::setFont(f);
    for (host::Component* p : panels())
        p->setFont(f);
}

// --- DBStatusBarBase --------------------------------------------------------------------------

host::Component* JDBStatusBar::getJobLabel() {
    return stbJob.get();
}
host::Component* JDBStatusBar::getRecordNumberLabel() {
    return brdPanelRecordNumber.get();
}
host::Component* JDBStatusBar::getRecordStateLabel() {
    return brdPanelRecordState.get();
}
host::Component* JDBStatusBar::getTotalNumberRowsLabel() {
    return bdPanelTotNbRows.get();
}
host::Component* JDBStatusBar::getProgressBar() {
    return progressBar.get();
}
host::Component* JDBStatusBar::getDetailButton() {
    return btnDetails.get();
}

void JDBStatusBar::remove(host::Component* component) {
    host::Container::remove(component);
}

host::Component* JDBStatusBar::add(host::Component* component) {
    return host::Container::add(component);
}

binding::QueryNavigator* JDBStatusBar::getNavigator() {
    return navigator;
}

void JDBStatusBar::repaint() {
    host::light::JPanel::repaint();
}

host::Container* JDBStatusBar::getParent() const {
    return host::light::JPanel::getParent();
}

bool JDBStatusBar::getState(host::Component* component) {
    auto* box = dynamic_cast<host::Checkbox*>(component);
    return box && box->getState();
}

void JDBStatusBar::setText(host::Component* component, const std::string& s) {
    if (auto* t = dynamic_cast<host::TextComponent*>(component))
        t->setText(s);
    else if (component && component == stbJob.get())
        stbJob->setText(s);
}

void JDBStatusBar::setTextColor(host::Component* component, const host::Color& color) {
    if (component && component == stbJob.get())
        stbJob->setForeground(color);
}

void JDBStatusBar::setProgressBarValue(host::Component* component, int value) {
    if (component && component == progressBar.get())
        progressBar->setValue(value);
}

DBStatusBarBase::SQLMessages* JDBStatusBar::getFormErrors() {
    if (frmErrors) {
        frmErrors->setVisible(false);
        // The helper may still show the old window; it is kept until the bar goes.
        if (m_StbBarHelper && m_StbBarHelper->getMessageWindow() == frmErrors.get())
            m_retiredWindows.push_back(std::move(frmErrors));
    }
    frmErrors = std::make_unique<SQLMessages>(*this);
    frmErrors->setTitle(text("JDBStatusBar_Log"));
    return frmErrors.get();
}

// --- Forwarded to the helper ------------------------------------------------------------------

void JDBStatusBar::repaintInApplication() {
    m_StbBarHelper->repaintInApplication();
}
void JDBStatusBar::btnDetails_ActionPerformed(host::ActionEvent& e) {
    m_StbBarHelper->btnDetails_ActionPerformed(e);
}
void JDBStatusBar::setVisibleLabels(std::optional<std::vector<std::string>> labels) {
    m_StbBarHelper->setVisibleLabels(std::move(labels));
}
std::vector<std::string> JDBStatusBar::getVisibleLabels() {
    return m_StbBarHelper->getVisibleLabels();
}
std::vector<std::string> JDBStatusBar::getRegularMinusVisibleFonction() {
    return m_StbBarHelper->getRegularMinusVisibleFonction();
}
void JDBStatusBar::removeComponents() {
    m_StbBarHelper->removeComponents();
}
void JDBStatusBar::addComponents() {
    m_StbBarHelper->addComponents();
}
void JDBStatusBar::setVisbility() {
    m_StbBarHelper->setVisibility();
}
void JDBStatusBar::repaintLabels() {
    m_StbBarHelper->repaintLabels();
}
bool JDBStatusBar::isVisiblePanel(const std::string& name) {
    return m_StbBarHelper->isVisiblePanel(name);
}
void JDBStatusBar::appendMessage(const std::string& message, const std::string& category) {
    m_StbBarHelper->appendMessage(message, category);
}
void JDBStatusBar::setTaskBus(binding::TaskBus* bus) {
    m_StbBarHelper->setTaskBus(bus);
}
binding::TaskBus* JDBStatusBar::getTaskBus() {
    return m_StbBarHelper->getTaskBus();
}
void JDBStatusBar::handleTaskBusEvent(const binding::TaskBusEvent& e) {
    if (m_StbBarHelper)
        m_StbBarHelper->handleTaskBusEvent(e);
}
void JDBStatusBar::handleExceptionEvent(const binding::ExceptionEvent& e) {
    if (m_StbBarHelper)
        m_StbBarHelper->handleExceptionEvent(e);
}

void JDBStatusBar::VarkAction::actionPerformed(host::ActionEvent& e) {
    m_bar.btnDetails_ActionPerformed(e);
}

// --- Binding ----------------------------------------------------------------------------------

std::mutex& JDBStatusBar::registryLock() {
    static std::mutex lock;
    return lock;
}

std::map<binding::QueryNavigator*, JDBStatusBar*>& JDBStatusBar::registry() {
    static std::map<binding::QueryNavigator*, JDBStatusBar*> bars;
    return bars;
}

void JDBStatusBar::setQueryNavigator(const std::string& name) {
    queryNavigatorName = name;
    if (host::Beans::isDesignTime())
        return;
    stbRecordNo->setDataSource(name);
    stbRecordState->setDataSource(name);
}

std::string JDBStatusBar::getQueryNavigator() {
    return queryNavigatorName;
}

void JDBStatusBar::unbindNavigator() {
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

void JDBStatusBar::setQueryNavigatorObject(binding::QueryNavigator* qn) {
    if (!qn || qn == navigator || host::Beans::isDesignTime())
        return;
    unbindNavigator();
    navigator = qn;
    stbTotNbRows->setQueryNavigatorObject(qn);
    {
        std::lock_guard lock(registryLock());
        registry()[qn] = this;
        auto hear = [](JDBStatusBar* bar, binding::QueryNavigator* nav) {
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

binding::QueryNavigator* JDBStatusBar::getQueryNavigatorObject() {
    return navigator;
}

// --- Message window ---------------------------------------------------------------------------

JDBStatusBar::SQLMessages::SQLMessages(JDBStatusBar& bar)
    : host::light::JDialog(nullptr, text("JDBStatusBar_LogTitle")), m_bar(bar) {
    // Closing goes through the helper, which hides the dialog and forgets it.
    setDefaultCloseOperation(DO_NOTHING_ON_CLOSE);
    setLayout(std::make_unique<host::BorderLayout>());
    setSize(433, 276);
    auto area = std::make_unique<host::TextArea>();
    area->setEditable(false);
    area->setBounds(0, 0, 432, 228);
    textArea1 = add(std::move(area), host::Constraints(host::BorderLayout::CENTER));

    auto bottom = std::make_unique<host::light::JPanel>(std::make_unique<host::FlowLayout>());
    bottom->setBounds(0, 228, 432, 48);
    chkLastEvent =
        bottom->add(std::make_unique<host::Checkbox>(text("JDBStatusBar_LastEventOnly")));
    chkAction = bottom->add(std::make_unique<host::Checkbox>(text("JDBStatusBar_UserAction")));
    chkSQL = bottom->add(std::make_unique<host::Checkbox>(text("JDBStatusBar_SQL")));
    chkError = bottom->add(std::make_unique<host::Checkbox>(text("JDBStatusBar_Exceptions")));
    clearAll = bottom->add(std::make_unique<host::light::JButton>(text("JDBStatusBar_ClearALL")));
    panel1 = add(std::move(bottom), host::Constraints(host::BorderLayout::SOUTH));

    for (host::Checkbox* box : {chkLastEvent, chkAction, chkSQL, chkError})
        box->addItemListener(&m_item);
    clearAll->addActionListener(&m_action);
    addWindowListener(&m_window);
    fComponentsAdjusted = true;
}

JDBStatusBar::SQLMessages::~SQLMessages() = default;

void JDBStatusBar::SQLMessages::displayText() {
    m_bar.getHelper().displayText();
}
void JDBStatusBar::SQLMessages::setVisibleFrame(bool visible) {
    setVisible(visible);
}
host::Component* JDBStatusBar::SQLMessages::getClearButton() {
    return clearAll;
}
host::Component* JDBStatusBar::SQLMessages::getTextArea() {
    return textArea1;
}
host::Component* JDBStatusBar::SQLMessages::getChkLastEvent() {
    return chkLastEvent;
}
host::Component* JDBStatusBar::SQLMessages::getChkAction() {
    return chkAction;
}
host::Component* JDBStatusBar::SQLMessages::getChkSQL() {
    return chkSQL;
}
host::Component* JDBStatusBar::SQLMessages::getChkError() {
    return chkError;
}
void JDBStatusBar::SQLMessages::show() {
    host::light::JDialog::show();
}

void JDBStatusBar::SQLMessages::VarkWindow::windowClosing(host::WindowEvent& e) {
    m_w.m_bar.getHelper().windowClosing(e);
}
void JDBStatusBar::SQLMessages::VarkItem::itemStateChanged(host::ItemEvent& e) {
    m_w.m_bar.getHelper().itemStateChanged(e);
}
void JDBStatusBar::SQLMessages::VarkInnerAction::actionPerformed(host::ActionEvent& e) {
    m_w.m_bar.getHelper().actionPerformed(e);
}

} // namespace formwork::db::swing
