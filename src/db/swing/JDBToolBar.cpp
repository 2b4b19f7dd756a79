// JDBToolBar: button registration with remembered components per function, models, look
// handed on to the model, and the press handlers.
#include "db/swing/JDBToolBar.h"

#include "binding/QueryNavigator.h"
#include "db/awt/DBToolbarHelper.h"
#include "db/swing/models/JDBToolBarDefaultModel.h"
#include "db/swing/models/JDBToolBarModel.h"
#include "host/ActionEvent.h"
#include "host/light/JButton.h"
#include "rt/Exception.h"

#include <algorithm>
#include <iostream>

namespace formwork::db::swing {

using db::awt::DBToolbarHelper;
using host::light::JButton;

JDBToolBar::JDBToolBar()
    : m_Helper(std::make_unique<DBToolbarHelper>(static_cast<rt::Object*>(this))) {
    setFloatable(false);
}

JDBToolBar::~JDBToolBar() {
    for (models::JDBToolBarModel* model : m_served) {
        if (model->getJDBToolBar() == this)
            model->setJDBToolBar(nullptr);
        if (auto* tracked = dynamic_cast<models::JDBToolBarDefaultModel*>(model))
            tracked->removeUser(this);
    }
    for (host::Component* c : getComponents()) {
        if (auto* button = dynamic_cast<JButton*>(c))
            button->removeActionListener(&lVarkAction);
    }
    host::Container::removeAll();
    m_Helper.reset();
}

host::Dimension JDBToolBar::getPreferredSize() {
    return host::Dimension(500, 60);
}

std::string JDBToolBar::getFunctionString(const rt::Object* object) {
    return m_Helper->getFunctionString(object);
}

// ---- Components -----------------------------------------------------------------------------

host::Component** JDBToolBar::slotFor(const std::string& function) {
    if (function == "NEXT")
        return &navigator_next;
    if (function == "PREVIOUS")
        return &navigator_previous;
    if (function == "FIRST")
        return &navigator_first;
    if (function == "LAST")
        return &navigator_last;
    if (function == "INSERT")
        return &navigator_insert;
    if (function == "DELETE")
        return &navigator_delete;
    if (function == "UNDO")
        return &navigator_undoChanges;
    if (function == "SAVE")
        return &navigator_save;
    if (function == "RETRIEVE")
        return &navigator_restart;
    if (function == "SAVEALL")
        return &navigator_saveAll;
    if (function == "QBE")
        return &navigator_qbe;
    return nullptr;
}

void JDBToolBar::forgetSlots(const host::Component* component) {
    for (host::Component** slot :
         {&navigator_next, &navigator_previous, &navigator_first, &navigator_last,
          &navigator_insert, &navigator_delete, &navigator_undoChanges, &navigator_save,
          &navigator_restart, &navigator_saveAll, &navigator_qbe}) {
        if (*slot == component)
            *slot = nullptr;
    }
}

host::Component* JDBToolBar::add(host::Component* component, const std::string& function) {
    if (!component)
        throw rt::NullPointerException("component");
    host::Container::add(component);
    repaint();
    if (host::Component** slot = slotFor(function))
        *slot = component;
    if (auto* button = dynamic_cast<JButton*>(component)) {
        button->removeActionListener(&lVarkAction);
        button->addActionListener(&lVarkAction);
    }
    return m_Helper->add(component, function);
}

host::Component* JDBToolBar::remove(host::Component* component, const std::string& function) {
    host::Component* result = m_Helper->remove(component, function);
    if (getFunctionString(component) == DBToolbarHelper::UNKNOWN) {
        forgetSlots(component);
        if (auto* button = dynamic_cast<JButton*>(component))
            button->removeActionListener(&lVarkAction);
    }
    host::Container::remove(component);
    return result;
}

void JDBToolBar::remove(host::Component* component) {
    host::Container::remove(component);
}

void JDBToolBar::removeAll() {
    // Taken off buttons no longer act for this toolbar.
    for (host::Component* c : getComponents()) {
        if (auto* button = dynamic_cast<JButton*>(c))
            button->removeActionListener(&lVarkAction);
        forgetSlots(c);
    }
    host::Container::removeAll();
    m_Helper->removeAll();
}

void JDBToolBar::addImpl(host::Component* comp, const host::Constraints& constraints, int index) {
    // A model's component always lands at its model position.
    host::light::JToolBar::addImpl(comp, constraints, m_Helper->getComponentIndex(comp, index));
}

host::Component* JDBToolBar::getComponent(const std::string& function) const {
    return m_Helper->getComponent(function);
}

std::vector<std::string> JDBToolBar::getDBFunction() {
    return DBToolbarHelper::getDBFunction();
}

void JDBToolBar::enableAll() {
    m_Helper->enableAll(true);
}

void JDBToolBar::setQBEImage(bool) {}

void JDBToolBar::propertyChange(const rt::PropertyChangeEvent&) {}

// ---- Models ---------------------------------------------------------------------------------

models::JDBToolBarModel* JDBToolBar::getStyle() {
    // The helper holds only what this toolbar gave it in setStyle.
    return dynamic_cast<models::JDBToolBarModel*>(m_Helper->getStyle());
}

void JDBToolBar::transferProperty(models::JDBToolBarModel* model) {
    model->setBackground(getBackground());
    model->setForeground(getForeground());
    model->setFont(getFont());
}

void JDBToolBar::setStyle(models::JDBToolBarModel* model) {
    try {
        if (!model)
            return;
        JDBToolBar* other = model->getJDBToolBar();
        if (other && other != this)
            throw rt::RuntimeException(models::JDBToolBarDefaultModel::DOUBLE_TOOLBAR_EXCEPTION());
        // Tracked before any of its buttons arrive, so a model going away finds them all.
        if (std::find(m_served.begin(), m_served.end(), model) == m_served.end())
            m_served.push_back(model);
        if (auto* tracked = dynamic_cast<models::JDBToolBarDefaultModel*>(model))
            tracked->addUser(this);
        m_Helper->setStyle(model);
        transferProperty(model);
        model->setJDBToolBar(this);
        validate();
        repaint();
    } catch (const std::exception& e) {
        std::cout << "Exception in setStyle" << e.what() << std::endl;
    }
}

void JDBToolBar::styleDestroyed(models::JDBToolBarModel* model) {
    std::erase(m_served, model);
    for (host::Component* c : model->getComponents()) {
        if (auto* button = dynamic_cast<JButton*>(c))
            button->removeActionListener(&lVarkAction);
        forgetSlots(c);
        host::Container::remove(c);
        m_Helper->remove(c, model->getFunction(c));
    }
    m_Helper->forgetStyle(model);
}

void JDBToolBar::setBackground(const host::Color& c) {
    host::light::JToolBar::setBackground(c);
    if (auto* model = getStyle())
        model->setBackground(c);
}

void JDBToolBar::setForeground(const host::Color& c) {
    host::light::JToolBar::setForeground(c);
    if (auto* model = getStyle())
        model->setForeground(c);
}

void JDBToolBar::setFont(const host::Font& f) {
    host::light::JToolBar::setFont(f);
    if (auto* model = getStyle())
        model->setFont(f);
}

void JDBToolBar::removeNotify() {
    if (auto* model = getStyle())
        model->setJDBToolBar(nullptr);
    host::light::JToolBar::removeNotify();
}

// ---- Navigator ------------------------------------------------------------------------------

void JDBToolBar::setQueryNavigator(const std::string& name) {
    m_Helper->setQueryNavigator(name);
}

std::string JDBToolBar::getQueryNavigator() {
    return m_Helper->getQueryNavigator();
}

binding::QueryNavigator* JDBToolBar::getQueryNavigatorObject() {
    return m_Helper->getQueryNavigatorObject();
}

void JDBToolBar::setQueryNavigatorObject(binding::QueryNavigator* qn) {
    navigator = qn;
    m_Helper->setQueryNavigatorObject(qn);
}

void JDBToolBar::setAutomaticLayout(bool automatic) {
    m_AutomaticLayout = automatic;
    if (automatic)
        m_Helper->setAutomaticLayout(this);
}

bool JDBToolBar::getAutomaticLayout() {
    return m_AutomaticLayout;
}

// ---- Presses --------------------------------------------------------------------------------

void JDBToolBar::VarkAction::actionPerformed(host::ActionEvent& e) {
    const rt::Object* source = e.getSource();
    JDBToolBar& t = m_owner;
    auto is = [&](const host::Component* c) {
        return c != nullptr && source == static_cast<const rt::Object*>(c);
    };
    if (is(t.navigator_next))
        t.navigatorNext_ActionPerformed(e);
    else if (is(t.navigator_previous))
        t.navigatorPrevious_ActionPerformed(e);
    else if (is(t.navigator_first))
        t.navigatorFirst_ActionPerformed(e);
    else if (is(t.navigator_last))
        t.navigatorLast_ActionPerformed(e);
    else if (is(t.navigator_insert))
        t.navigatorInsert_ActionPerformed(e);
    else if (is(t.navigator_delete))
        t.navigatorDelete_ActionPerformed(e);
    else if (is(t.navigator_save))
        t.navigatorSave_ActionPerformed(e);
    else if (is(t.navigator_undoChanges))
        t.navigatorUndoChanges_ActionPerformed(e);
    else if (is(t.navigator_restart))
        t.navigatorRestart_ActionPerformed(e);
    else if (is(t.navigator_saveAll))
        t.navigatorSaveAll_ActionPerformed(e);
    else if (is(t.navigator_qbe))
        t.navigatorQbe_ActionPerformed(e);
}

namespace {

template <class F> void ignoringFailure(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

// The helper's navigator, once the toolbar was bound to an object: only then presses act.
binding::QueryNavigator* JDBToolBar::bound() {
    return navigator ? getQueryNavigatorObject() : nullptr;
}

void JDBToolBar::navigatorNext_ActionPerformed(host::ActionEvent&) {
    binding::QueryNavigator* nav = bound();
    if (!nav)
        return;
    ignoringFailure([&] { nav->next(); });
}

void JDBToolBar::navigatorPrevious_ActionPerformed(host::ActionEvent&) {
    binding::QueryNavigator* nav = bound();
    if (!nav)
        return;
    ignoringFailure([&] { nav->previous(); });
}

void JDBToolBar::navigatorFirst_ActionPerformed(host::ActionEvent&) {
    binding::QueryNavigator* nav = bound();
    if (!nav)
        return;
    ignoringFailure([&] { nav->first(); });
}

void JDBToolBar::navigatorLast_ActionPerformed(host::ActionEvent&) {
    binding::QueryNavigator* nav = bound();
    if (!nav)
        return;
    nav->last();
}

void JDBToolBar::navigatorInsert_ActionPerformed(host::ActionEvent&) {
    binding::QueryNavigator* nav = bound();
    if (!nav)
        return;
    nav->insert();
}

void JDBToolBar::navigatorDelete_ActionPerformed(host::ActionEvent&) {
    binding::QueryNavigator* nav = bound();
    if (!nav)
        return;
    nav->deleteRecord();
}

void JDBToolBar::navigatorSave_ActionPerformed(host::ActionEvent&) {
    binding::QueryNavigator* nav = bound();
    if (!nav)
        return;
    nav->save();
}

void JDBToolBar::navigatorUndoChanges_ActionPerformed(host::ActionEvent&) {
    binding::QueryNavigator* nav = bound();
    if (!nav)
        return;
    nav->undoChanges();
}

void JDBToolBar::navigatorRestart_ActionPerformed(host::ActionEvent&) {
    binding::QueryNavigator* nav = bound();
    if (!nav)
        return;
    nav->restart();
}

void JDBToolBar::navigatorSaveAll_ActionPerformed(host::ActionEvent&) {
    binding::QueryNavigator* nav = bound();
    if (!nav)
        return;
    nav->saveAll();
}

void JDBToolBar::navigatorQbe_ActionPerformed(host::ActionEvent&) {
    binding::QueryNavigator* nav = bound();
    if (!nav)
        return;
    nav->startQBE();
}

} // namespace formwork::db::swing
