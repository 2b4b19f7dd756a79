// SPDX-License-Identifier: MIT
// JDBToolBar: button registration with remembered components per function, models and the look
// handed on to the model; binding and presses are ToolbarImpl's.
#include "db/swing/JDBToolBar.h"

#include "binding/QueryNavigator.h"
#include "db/awt/DBToolbarHelper.h"
#include "db/awt/detail/ToolbarImplDefs.h"
#include "db/swing/SwingResourceLoader.h"
#include "db/swing/models/JDBToolBarDefaultModel.h"
#include "db/swing/models/JDBToolBarModel.h"
#include "host/light/JButton.h"
#include "rt/Exception.h"
#include "rt/ResourceBundle.h"
#include "rt/StringUtil.h"

#include <algorithm>
#include <iostream>

namespace formwork::db::awt::detail {
template class ToolbarImpl<host::light::JToolBar, host::light::JButton>;
}

namespace formwork::db::swing {

using db::awt::DBToolbarHelper;
using host::light::JButton;

JDBToolBar::JDBToolBar() {
    // Only now is this toolbar a DBToolbarBase the helper can take components off.
    getHelper().setToolbar(static_cast<rt::Object*>(this));
    // This toolkit's texts come from its own bundle.
    getHelper().setUnknownFunctionText([](const std::string& function, const std::string& known) {
        const std::string pattern =
            SwingResourceLoader::getInstance().getBundle().getString("JDBToolBar_UnknownFunction");
        return rt::replace(rt::replace(pattern, "{0}", function), "{1}", known);
    });
    setFloatable(false);
}

JDBToolBar::~JDBToolBar() {
    for (models::JDBToolBarModel* model : m_served) {
        if (model->getJDBToolBar() == this)
            model->setJDBToolBar(nullptr);
        if (auto* tracked = dynamic_cast<models::JDBToolBarDefaultModel*>(model))
            tracked->removeUser(this);
    }
    stopListeningToAll();
    host::Container::removeAll();
}

host::Dimension JDBToolBar::getPreferredSize() {
    return host::Dimension(500, 60);
}

// ---- Components -----------------------------------------------------------------------------

host::Component** JDBToolBar::slotFor(const std::string& function) {
    // Returns the address of the field, so that add can write to it. Names must match exactly,
    // including case. For any other name the result is null: the component is still registered
    // with the helper, but pressing it runs nothing here.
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

// Does not stop at the first match, because one component may have been added under several
// functions and would otherwise leave a pointer behind.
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
    listenTo(component);
    return getHelper().add(component, function);
}

host::Component* JDBToolBar::remove(host::Component* component, const std::string& function) {
    host::Component* result = getHelper().remove(component, function);
    if (getFunctionString(component) == DBToolbarHelper::UNKNOWN) {
        forgetSlots(component);
        stopListening(component);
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
        stopListening(c);
        forgetSlots(c);
    }
    host::Container::removeAll();
    getHelper().removeAll();
}

void JDBToolBar::addImpl(host::Component* comp, const host::Constraints& constraints, int index) {
    // A model's component always lands at its model position.
    host::light::JToolBar::addImpl(comp, constraints, getHelper().getComponentIndex(comp, index));
}

host::Component* JDBToolBar::getComponent(const std::string& function) const {
    return sharedHelper().getComponent(function);
}

std::vector<std::string> JDBToolBar::getDBFunction() {
    return DBToolbarHelper::getDBFunction();
}

void JDBToolBar::enableAll() {
    getHelper().enableAll(true);
}

// Has no effect here, and neither has propertyChange; both are virtual, so a subclass can react.
void JDBToolBar::setQBEImage(bool) {}

void JDBToolBar::propertyChange(const rt::PropertyChangeEvent&) {}

// ---- Models ---------------------------------------------------------------------------------

models::JDBToolBarModel* JDBToolBar::getStyle() {
    // The helper holds only what this toolbar gave it in setStyle.
    return dynamic_cast<models::JDBToolBarModel*>(getHelper().getStyle());
}

// Gives a new model the toolbar's present look, so model and toolbar match from the start. The
// model must not be null.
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
        getHelper().setStyle(model);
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
        stopListening(c);
        forgetSlots(c);
        host::Container::remove(c);
        getHelper().remove(c, model->getFunction(c));
    }
    getHelper().forgetStyle(model);
}

// Without a model only the toolbar changes; a model set later gets the colour through
// transferProperty. setForeground and setFont follow the same pattern.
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

// Releases the model, so that setStyle of another toolbar accepts it. It remains the helper's
// style and stays in m_served.
void JDBToolBar::removeNotify() {
    if (auto* model = getStyle())
        model->setJDBToolBar(nullptr);
    host::light::JToolBar::removeNotify();
}

// ---- Navigator and presses ------------------------------------------------------------------

binding::QueryNavigator* JDBToolBar::getQueryNavigatorObject() {
    return getHelper().getQueryNavigatorObject();
}

std::string JDBToolBar::functionPressed(const rt::Object* source) {
    auto is = [&](const host::Component* c) {
        return c != nullptr && source == static_cast<const rt::Object*>(c);
    };
    using H = DBToolbarHelper;
    for (const char* function : {H::NEXT, H::PREVIOUS, H::FIRST, H::LAST, H::INSERT, H::DELETE,
                                 H::SAVE, H::CLEAR, H::RETRIEVE, H::SAVEALL, H::QBE}) {
        host::Component** slot = slotFor(function);
        if (slot && is(*slot))
            return function;
    }
    return DBToolbarHelper::UNKNOWN;
}

binding::QueryNavigator* JDBToolBar::pressTarget() {
    return boundObject() ? getQueryNavigatorObject() : nullptr;
}

bool JDBToolBar::ignoresFailureOf(const std::string& function) {
    return function == DBToolbarHelper::NEXT || function == DBToolbarHelper::PREVIOUS ||
           function == DBToolbarHelper::FIRST;
}

} // namespace formwork::db::swing
