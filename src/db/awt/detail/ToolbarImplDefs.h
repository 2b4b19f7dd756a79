// SPDX-License-Identifier: MIT
// ToolbarImpl's definitions; included only by DBToolbar.cpp and JDBToolBar.cpp.
#pragma once

#include "binding/QueryNavigator.h"
#include "db/awt/DBToolbarHelper.h"
#include "db/awt/ToolbarImpl.h"
#include "host/ActionEvent.h"

namespace formwork::db::awt::detail {

template <class Base, class Button>
ToolbarImpl<Base, Button>::ToolbarImpl() : m_Helper(std::make_unique<DBToolbarHelper>()) {}

template <class Base, class Button> ToolbarImpl<Base, Button>::~ToolbarImpl() = default;

template <class Base, class Button>
std::string ToolbarImpl<Base, Button>::getFunctionString(const rt::Object* object) {
    return m_Helper->getFunctionString(object);
}

template <class Base, class Button>
void ToolbarImpl<Base, Button>::setQueryNavigator(const std::string& name) {
    m_Helper->setQueryNavigator(name);
}

template <class Base, class Button> std::string ToolbarImpl<Base, Button>::getQueryNavigator() {
    return m_Helper->getQueryNavigator();
}

template <class Base, class Button>
binding::QueryNavigator* ToolbarImpl<Base, Button>::getQueryNavigatorObject() {
    return navigator;
}

template <class Base, class Button>
void ToolbarImpl<Base, Button>::setQueryNavigatorObject(binding::QueryNavigator* qn) {
    navigator = qn;
    m_Helper->setQueryNavigatorObject(qn);
}

template <class Base, class Button>
void ToolbarImpl<Base, Button>::setAutomaticLayout(bool automatic) {
    m_AutomaticLayout = automatic;
    if (automatic)
        m_Helper->setAutomaticLayout(this);
}

template <class Base, class Button> bool ToolbarImpl<Base, Button>::getAutomaticLayout() {
    return m_AutomaticLayout;
}

// ---- Buttons --------------------------------------------------------------------------------

template <class Base, class Button>
void ToolbarImpl<Base, Button>::listenTo(host::Component* component) {
    if (auto* button = dynamic_cast<Button*>(component)) {
        button->removeActionListener(&lVarkAction);
        button->addActionListener(&lVarkAction);
    }
}

template <class Base, class Button>
void ToolbarImpl<Base, Button>::stopListening(host::Component* component) {
    if (auto* button = dynamic_cast<Button*>(component))
        button->removeActionListener(&lVarkAction);
}

template <class Base, class Button> void ToolbarImpl<Base, Button>::stopListeningToAll() {
    for (host::Component* c : this->getComponents())
        stopListening(c);
}

// ---- Presses --------------------------------------------------------------------------------

template <class Base, class Button>
void ToolbarImpl<Base, Button>::VarkAction::actionPerformed(host::ActionEvent& e) {
    using H = DBToolbarHelper;
    const std::string function = m_owner.functionPressed(e.getSource());
    if (function == H::NEXT)
        m_owner.navigatorNext_ActionPerformed(e);
    else if (function == H::PREVIOUS)
        m_owner.navigatorPrevious_ActionPerformed(e);
    else if (function == H::FIRST)
        m_owner.navigatorFirst_ActionPerformed(e);
    else if (function == H::LAST)
        m_owner.navigatorLast_ActionPerformed(e);
    else if (function == H::INSERT)
        m_owner.navigatorInsert_ActionPerformed(e);
    else if (function == H::DELETE)
        m_owner.navigatorDelete_ActionPerformed(e);
    else if (function == H::SAVE)
        m_owner.navigatorSave_ActionPerformed(e);
    else if (function == H::CLEAR)
        m_owner.navigatorUndoChanges_ActionPerformed(e);
    else if (function == H::RETRIEVE)
        m_owner.navigatorRestart_ActionPerformed(e);
    else if (function == H::SAVEALL)
        m_owner.navigatorSaveAll_ActionPerformed(e);
    else if (function == H::QBE)
        m_owner.navigatorQbe_ActionPerformed(e);
}

template <class Base, class Button>
void ToolbarImpl<Base, Button>::run(const std::string& function) {
    using H = DBToolbarHelper;
    binding::QueryNavigator* nav = pressTarget();
    if (!nav)
        return;
    auto operation = [&] {
        if (function == H::NEXT)
            nav->next();
        else if (function == H::PREVIOUS)
            nav->previous();
        else if (function == H::FIRST)
            nav->first();
        else if (function == H::LAST)
            nav->last();
        else if (function == H::INSERT)
            nav->insert();
        else if (function == H::DELETE)
            nav->deleteRecord();
        else if (function == H::SAVE)
            nav->save();
        else if (function == H::CLEAR)
            nav->undoChanges();
        else if (function == H::RETRIEVE)
            nav->restart();
        else if (function == H::SAVEALL)
            nav->saveAll();
        else if (function == H::QBE)
            nav->startQBE();
    };
    if (!ignoresFailureOf(function)) {
        operation();
        return;
    }
    try {
        operation();
    } catch (const std::exception&) {
        // A move that cannot be made leaves the toolbar as it is.
    }
}

template <class Base, class Button>
void ToolbarImpl<Base, Button>::navigatorNext_ActionPerformed(host::ActionEvent&) {
    run(DBToolbarHelper::NEXT);
}
template <class Base, class Button>
void ToolbarImpl<Base, Button>::navigatorPrevious_ActionPerformed(host::ActionEvent&) {
    run(DBToolbarHelper::PREVIOUS);
}
template <class Base, class Button>
void ToolbarImpl<Base, Button>::navigatorFirst_ActionPerformed(host::ActionEvent&) {
    run(DBToolbarHelper::FIRST);
}
template <class Base, class Button>
void ToolbarImpl<Base, Button>::navigatorLast_ActionPerformed(host::ActionEvent&) {
    run(DBToolbarHelper::LAST);
}
template <class Base, class Button>
void ToolbarImpl<Base, Button>::navigatorInsert_ActionPerformed(host::ActionEvent&) {
    run(DBToolbarHelper::INSERT);
}
template <class Base, class Button>
void ToolbarImpl<Base, Button>::navigatorDelete_ActionPerformed(host::ActionEvent&) {
    run(DBToolbarHelper::DELETE);
}
template <class Base, class Button>
void ToolbarImpl<Base, Button>::navigatorSave_ActionPerformed(host::ActionEvent&) {
    run(DBToolbarHelper::SAVE);
}
template <class Base, class Button>
void ToolbarImpl<Base, Button>::navigatorUndoChanges_ActionPerformed(host::ActionEvent&) {
    run(DBToolbarHelper::CLEAR);
}
template <class Base, class Button>
void ToolbarImpl<Base, Button>::navigatorRestart_ActionPerformed(host::ActionEvent&) {
    run(DBToolbarHelper::RETRIEVE);
}
template <class Base, class Button>
void ToolbarImpl<Base, Button>::navigatorSaveAll_ActionPerformed(host::ActionEvent&) {
    run(DBToolbarHelper::SAVEALL);
}
template <class Base, class Button>
void ToolbarImpl<Base, Button>::navigatorQbe_ActionPerformed(host::ActionEvent&) {
    run(DBToolbarHelper::QBE);
}

} // namespace formwork::db::awt::detail
