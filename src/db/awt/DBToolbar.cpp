// DBToolbar: construction of the bevelled panel, button registration and the press handlers.
#include "db/awt/DBToolbar.h"

#include "base/Bevel.h"
#include "binding/QueryNavigator.h"
#include "db/awt/DBToolbarHelper.h"
#include "host/ActionEvent.h"
#include "host/Button.h"
#include "host/FlowLayout.h"

namespace formwork::db::awt {

DBToolbar::DBToolbar() : m_Helper(std::make_unique<DBToolbarHelper>()) {
    // Each setting the base widget refuses is skipped.
    auto attempt = [](auto&& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    attempt([&] { setLayout(std::make_unique<host::FlowLayout>(host::FlowLayout::LEFT, 0, 0)); });
    attempt([&] { setBevelStyle(base::Bevel::RAISED); });
    attempt([&] { setInnerPaddings(host::Insets(0, 2, 2, 2)); });
    attempt([&] { setOuterPaddings(host::Insets(1, 1, 1, 1)); });
    attempt([&] { setBackground(host::Color::lightGray); });
}

DBToolbar::~DBToolbar() {
    // Buttons outlive the toolbar as they like: none keeps our listener.
    for (host::Component* c : getComponents()) {
        if (auto* button = dynamic_cast<host::Button*>(c))
            button->removeActionListener(&lVarkAction);
    }
    removeAll();
    m_Helper.reset();
}

host::Component* DBToolbar::add(host::Component* component) {
    return host::Container::add(component);
}

host::Component* DBToolbar::add(host::Component* component, const std::string& function) {
    host::Container::add(component);
    repaint();
    if (auto* button = dynamic_cast<host::Button*>(component)) {
        button->removeActionListener(&lVarkAction);
        button->addActionListener(&lVarkAction);
    }
    return m_Helper->add(component, function);
}

host::Component* DBToolbar::remove(host::Component* component, const std::string& function) {
    host::Component* result = m_Helper->remove(component, function);
    if (auto* button = dynamic_cast<host::Button*>(component))
        button->removeActionListener(&lVarkAction);
    host::Container::remove(component);
    return result;
}

std::string DBToolbar::getFunctionString(const rt::Object* object) {
    return m_Helper->getFunctionString(object);
}

void DBToolbar::setQueryNavigator(const std::string& name) {
    m_Helper->setQueryNavigator(name);
}

std::string DBToolbar::getQueryNavigator() {
    return m_Helper->getQueryNavigator();
}

binding::QueryNavigator* DBToolbar::getQueryNavigatorObject() {
    return navigator;
}

void DBToolbar::setQueryNavigatorObject(binding::QueryNavigator* qn) {
    navigator = qn;
    m_Helper->setQueryNavigatorObject(qn);
}

void DBToolbar::setAutomaticLayout(bool automatic) {
    m_AutomaticLayout = automatic;
    if (automatic)
        m_Helper->setAutomaticLayout(this);
}

bool DBToolbar::getAutomaticLayout() {
    return m_AutomaticLayout;
}

// ---- Presses --------------------------------------------------------------------------------

void DBToolbar::VarkAction::actionPerformed(host::ActionEvent& e) {
    const std::string function = m_owner.getFunctionString(e.getSource());
    if (function == "NEXT")
        m_owner.navigatorNext_ActionPerformed(e);
    else if (function == "PREVIOUS")
        m_owner.navigatorPrevious_ActionPerformed(e);
    else if (function == "FIRST")
        m_owner.navigatorFirst_ActionPerformed(e);
    else if (function == "LAST")
        m_owner.navigatorLast_ActionPerformed(e);
    else if (function == "INSERT")
        m_owner.navigatorInsert_ActionPerformed(e);
    else if (function == "DELETE")
        m_owner.navigatorDelete_ActionPerformed(e);
    else if (function == "SAVE")
        m_owner.navigatorSave_ActionPerformed(e);
    else if (function == "UNDO")
        m_owner.navigatorUndoChanges_ActionPerformed(e);
    else if (function == "RETRIEVE")
        m_owner.navigatorRestart_ActionPerformed(e);
    else if (function == "SAVEALL")
        m_owner.navigatorSaveAll_ActionPerformed(e);
    else if (function == "QBE")
        m_owner.navigatorQbe_ActionPerformed(e);
}

namespace {

// Moves that cannot be made (or fail) leave the toolbar as it is.
template <class F> void ignoringFailure(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

void DBToolbar::navigatorNext_ActionPerformed(host::ActionEvent&) {
    if (navigator)
        ignoringFailure([&] { navigator->next(); });
}

void DBToolbar::navigatorPrevious_ActionPerformed(host::ActionEvent&) {
    if (navigator)
        ignoringFailure([&] { navigator->previous(); });
}

void DBToolbar::navigatorFirst_ActionPerformed(host::ActionEvent&) {
    if (navigator)
        ignoringFailure([&] { navigator->first(); });
}

void DBToolbar::navigatorLast_ActionPerformed(host::ActionEvent&) {
    if (navigator)
        ignoringFailure([&] { navigator->last(); });
}

void DBToolbar::navigatorInsert_ActionPerformed(host::ActionEvent&) {
    if (navigator)
        navigator->insert();
}

void DBToolbar::navigatorDelete_ActionPerformed(host::ActionEvent&) {
    if (navigator)
        navigator->deleteRecord();
}

void DBToolbar::navigatorSave_ActionPerformed(host::ActionEvent&) {
    if (navigator)
        navigator->save();
}

void DBToolbar::navigatorUndoChanges_ActionPerformed(host::ActionEvent&) {
    if (navigator)
        navigator->undoChanges();
}

void DBToolbar::navigatorRestart_ActionPerformed(host::ActionEvent&) {
    if (navigator)
        navigator->restart();
}

void DBToolbar::navigatorSaveAll_ActionPerformed(host::ActionEvent&) {
    if (navigator)
        navigator->saveAll();
}

void DBToolbar::navigatorQbe_ActionPerformed(host::ActionEvent&) {
    if (navigator)
        navigator->startQBE();
}

} // namespace formwork::db::awt
