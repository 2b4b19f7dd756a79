// SPDX-License-Identifier: MIT
// TextField: the bound one-line field.
#include "db/awt/TextField.h"

#include "binding/Name.h"
#include "db/awt/ProjectionBeanHelper.h"

namespace formwork::db::awt {

// Connects a host text field to a ProjectionBeanHelper, which receives the binding settings and
// listens to the field. The shorter constructors all end in the text-and-columns one, which
// creates the helper before registering it. Edits reach the helper through the listeners that
// setTriggeringEvent attaches, while values for display arrive in setData and are written through
// the helper's event-thread call.
TextField::TextField() : TextField(std::string(), 0) {}

TextField::TextField(int cols) : TextField(std::string(), cols) {}

TextField::TextField(std::string text) : TextField(std::move(text), 0) {}

TextField::TextField(std::string text, int cols)
    : host::TextField(std::move(text), cols),
      m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {
    // Needs m_Helper to exist already. During construction this runs the version in this class,
    // not an override in a subclass.
    setTriggeringEvent(Text_Event);
}

TextField::~TextField() {
    // The host base outlives m_Helper, so its listener lists must drop the raw helper pointer
    // before the helper is freed.
    removeAllListeners();
    m_Helper->dispose();
}

void TextField::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string TextField::getProjection() {
    return m_Helper->getProjection();
}

void TextField::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* TextField::getRelationView() {
    return m_Helper->getRelationView();
}

void TextField::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void TextField::setTreatBlankAs(const std::string& mode) {
    m_Helper->setTreatBlankAsString(mode);
}

void TextField::setDataBinding(const std::string& binding) {
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string TextField::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void TextField::setEmptyMeansNull(bool emptyMeansNull) {
    m_Helper->setEmptyMeansNull(emptyMeansNull);
}

bool TextField::getEmptyMeansNull() {
    return m_Helper->getEmptyMeansNull();
}

void TextField::setEditable(bool editable) {
    m_Helper->setBinderDeterminesReadOnly(editable);
    host::TextField::setEditable(editable);
}

void TextField::setReadOnly(bool readOnly) {
    // Goes straight to the host: the setEditable of this class would also overwrite the helper's
    // binder flag.
    host::TextField::setEditable(!readOnly);
}

bool TextField::getDynamicUpdate() {
    std::lock_guard lock(m_lock);
    return m_DynamicUpdate;
}

void TextField::setDynamicUpdate(bool dynamicUpdate) {
    // setTriggeringEvent takes the same lock again, which works because the mutex is recursive.
    std::lock_guard lock(m_lock);
    setTriggeringEvent(dynamicUpdate ? Text_Event : Focus_Event);
    m_DynamicUpdate = dynamicUpdate;
}

void TextField::setTriggeringEvent(int code) {
    std::lock_guard lock(m_lock);
    m_TriggeringEvent = code;
    // Clearing first keeps an earlier trigger from staying active beside the new one.
    removeAllListeners();
    switch (code) {
    case Action_Event:
        addActionListener(m_Helper.get());
        break;
    case Key_Event:
        addKeyListener(m_Helper.get());
        break;
    case Text_Event:
        addTextListener(m_Helper.get());
        break;
    // Focus_Event and unknown codes attach nothing here; code 3, for example, is stored as 3 but
    // leaves just the focus listener below.
    default:
        break;
    }
    addFocusListener(m_Helper.get());
}

int TextField::getTriggeringEvent() {
    std::lock_guard lock(m_lock);
    return m_TriggeringEvent;
}

void TextField::setData(const binding::BeanValue& value) {
    // null and the unknown-column-value marker read as the empty text
    std::string text = value.toString();
    m_Helper->runOnEventThread([this, text = std::move(text)] { setText(text); });
}

binding::BeanValue TextField::getData() {
    return getText();
}

void TextField::registerListeners() {
    // Adds to the listeners already attached and leaves m_TriggeringEvent unchanged.
    addKeyListener(m_Helper.get());
}

// Tries all four kinds whatever m_TriggeringEvent says; the constructor gets here before any has
// been added.
void TextField::removeAllListeners() {
    removeFocusListener(m_Helper.get());
    removeActionListener(m_Helper.get());
    removeTextListener(m_Helper.get());
    removeKeyListener(m_Helper.get());
}

} // namespace formwork::db::awt
