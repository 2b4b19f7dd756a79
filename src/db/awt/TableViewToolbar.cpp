// SPDX-License-Identifier: MIT
// TableView: the row toolbar in the grid's bottom strip and how its actions become table events.
//
// Contents: the adapter - standard buttons - the go-to group - any toolbar component - toolbar
// actions.
#include "db/awt/TableView.h"
#include "db/awt/TextField.h"
#include "db/awt/event/TableEvent.h"
#include "db/awt/event/ToolbarAdapter.h"
#include "host/ActionEvent.h"
#include "host/Button.h"
#include "host/FlowLayout.h"

#include <algorithm>

namespace formwork::db::awt {

// ---------------------------------------------------------------------------------------------
// The adapter

void TableView::makeToolbarAdapter() {
    // Has to run before a button is added to an existing toolbar, because the add and remove
    // methods use the adapter without testing for null.
    m_tbAdapter = std::make_unique<event::ToolbarAdapter>(this);
}

namespace {

// The toolbar is marked stale first so that validating the view lays it out again with its changed
// contents.
void relayout(TableView& view, host::Panel* toolbar) {
    if (toolbar)
        toolbar->invalidate();
    view.validate();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Standard buttons

// Each standard button: add with the class-wide label, replace with a label that becomes the
// class-wide one, remove.
#define FW_STANDARD_BUTTON(Kind, nameField, labelField, flag)                                      \
    void TableView::add##Kind##Button() {                                                          \
        addToolbarButton(nameField, toolbarLabels().labelField);                                   \
        flag = true;                                                                               \
    }                                                                                              \
    void TableView::add##Kind##Button(const std::string& label) {                                  \
        remove##Kind##Button();                                                                    \
        setToolbarLabel(&ToolbarLabels::labelField, label);                                        \
        addToolbarButton(nameField, label);                                                        \
        flag = true;                                                                               \
    }                                                                                              \
    void TableView::remove##Kind##Button() {                                                       \
        removeToolbarButton(nameField);                                                            \
        flag = false;                                                                              \
    }

// Each use defines three methods, here addAppendButton(), addAppendButton(label) and
// removeAppendButton(). The labelled form removes first because addToolbarButton looks for
// duplicates by label: with a new label the old button would not be found and a second one of the
// same name would appear beside it.
FW_STANDARD_BUTTON(Append, appendName, appendRowLabel, m_HasAppendButton)
FW_STANDARD_BUTTON(Insert, insertName, insertRowLabel, m_HasInsertButton)
FW_STANDARD_BUTTON(Delete, deleteName, deleteRowLabel, m_HasDeleteButton)
FW_STANDARD_BUTTON(Save, saveName, saveLabel, m_HasSaveButton)
FW_STANDARD_BUTTON(Restart, restartName, restartLabel, m_HasRestartButton)
FW_STANDARD_BUTTON(Undelete, undeleteName, undeleteRowLabel, m_HasUndeleteButton)
FW_STANDARD_BUTTON(Undo, undoName, undoRowLabel, m_HasUndoButton)

#undef FW_STANDARD_BUTTON

void TableView::addToolbarButton(const std::string& name, const std::string& label) {
    if (!m_toolbar)
        return;
    // Duplicates are found by label, not by name, and a button that already carries the label
    // makes the call do nothing.
    for (host::Component* c : m_toolbar->getComponents())
        if (auto* b = dynamic_cast<host::Button*>(c); b && b->getLabel() == label)
            return;
    auto button = std::make_unique<host::Button>(label);
    button->setName(name);
    // The adapter and the component list take the raw pointer before the button is moved into the
    // toolbar; after the move, button.get() would be null.
    m_tbAdapter->add(button.get());
    m_toolbarComponents.push_back(button.get());
    m_toolbar->add(std::move(button));
    relayout(*this, m_toolbar);
}

// Finds the button by its name, so it still works after the label has been changed.
void TableView::removeToolbarButton(const std::string& name) {
    if (!m_toolbar)
        return;
    for (host::Component* c : m_toolbar->getComponents()) {
        auto* b = dynamic_cast<host::Button*>(c);
        if (!b || b->getName() != name)
            continue;
        // The adapter and the list let go of the button before the toolbar does, since the toolbar
        // was given ownership and the pointer may not outlive its removal.
        m_tbAdapter->remove(b);
        std::erase(m_toolbarComponents, c);
        m_toolbar->remove(c);
        relayout(*this, m_toolbar);
        // Leaves at once, as the set of components being walked has just changed; one call removes
        // at most one button.
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// The go-to group

void TableView::addGotoButton() {
    // m_gotoPanel doubles as the sign that the group exists, so a second call adds nothing.
    if (m_gotoPanel || !m_toolbar)
        return;
    // Button and field sit in a panel of their own, so the toolbar treats them as one component
    // and removeGotoButton can take both out together. The gaps are 5 across and 0 down.
    auto panel = std::make_unique<host::Panel>(
        std::make_unique<host::FlowLayout>(host::FlowLayout::LEFT, 5, 0));
    auto button = std::make_unique<host::Button>(toolbarLabels().gotoRowLabel);
    auto field = std::make_unique<TextField>(4);
    button->setName(gotoName);
    field->setName(gotoName);
    // Both parts are registered with the adapter under the same name, and again before the moves
    // below.
    m_tbAdapter->add(button.get());
    m_tbAdapter->add(field.get());
    // add hands back a plain pointer to the child now owned by the panel. These two are not put
    // into m_toolbarComponents; isToolbarComponent tests them separately.
    m_gotoButton = panel->add(std::move(button));
    m_gotoTextField = panel->add(std::move(field));
    m_gotoPanel = m_toolbar->add(std::move(panel));
    m_HasGotoButton = true;
    relayout(*this, m_toolbar);
}

void TableView::removeGotoButton() {
    if (!m_gotoPanel)
        return;
    // The adapter is detached while the button and the field still exist, as dropping the panel
    // may destroy them.
    m_tbAdapter->remove(m_gotoButton);
    m_tbAdapter->remove(m_gotoTextField);
    host::Panel* panel = m_gotoPanel;
    // The members are cleared before the panel is removed, so code reached during the removal sees
    // no group and not stale pointers; the local copy is kept for the remove call.
    m_gotoPanel = nullptr;
    m_gotoButton = nullptr;
    m_gotoTextField = nullptr;
    m_toolbar->remove(panel);
    m_HasGotoButton = false;
    relayout(*this, m_toolbar);
}

// ---------------------------------------------------------------------------------------------
// Any toolbar component

void TableView::addToToolbar(host::Component* c) {
    if (!c || !m_toolbar)
        return;
    // Adding the same component twice lists it once, so a single removeFromToolbar forgets it. The
    // adapter is not attached here, so the component's actions do not become table events through
    // this call.
    if (std::find(m_toolbarComponents.begin(), m_toolbarComponents.end(), c) ==
        m_toolbarComponents.end())
        m_toolbarComponents.push_back(c);
    m_toolbar->add(c);
    relayout(*this, m_toolbar);
}

void TableView::removeFromToolbar(host::Component* c) {
    if (!c || !m_toolbar)
        return;
    std::erase(m_toolbarComponents, c);
    // The component may have been moved to another container meanwhile; then it is only dropped
    // from the list and stays where it is.
    if (c->getParent() == m_toolbar)
        m_toolbar->remove(c);
    relayout(*this, m_toolbar);
}

// Compares identity, not names. The pointers are converted to rt::Object first so that both sides
// refer to the same base of the object.
bool TableView::isToolbarComponent(const rt::Object* o) {
    if (!o)
        return false;
    for (host::Component* c : m_toolbarComponents)
        if (static_cast<const rt::Object*>(c) == o)
            return true;
    return (m_gotoTextField && static_cast<const rt::Object*>(m_gotoTextField) == o) ||
           (m_gotoButton && static_cast<const rt::Object*>(m_gotoButton) == o);
}

// Without a toolbar the colour is not remembered, and the getter answers light grey.
void TableView::setToolbarBackground(const host::Color& c) {
    if (m_toolbar)
        m_toolbar->setBackground(c);
}

host::Color TableView::getToolbarBackground() {
    return m_toolbar ? m_toolbar->getBackground() : host::Color::lightGray;
}

// ---------------------------------------------------------------------------------------------
// Toolbar actions

void TableView::toolbarActionPerformed(host::ActionEvent& e) {
    // The event lives on the stack and points at e, so it is valid only while this call runs.
    event::TableEvent te(this, &e, event::TableEvent::TOOLBAR_EVENT);
    // When the go-to button is the source, the text typed in the field travels along as the
    // parameter, unparsed, and is set before the event is routed. Events from other sources carry
    // no parameter from here.
    if (m_gotoButton && e.getSource() == static_cast<rt::Object*>(m_gotoButton))
        te.setParameter(m_gotoTextField->getText());
    routeTableEvent(te);
}

} // namespace formwork::db::awt
