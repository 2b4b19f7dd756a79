// SPDX-License-Identifier: MIT
// TextArea: the bound multi-line area.
#include "db/awt/TextArea.h"

#include "binding/Name.h"
#include "db/awt/ProjectionBeanHelper.h"

namespace formwork::db::awt {

// The shorter constructors all delegate to the four-part job below, so the helper is made and the
// listeners are registered in one place.
TextArea::TextArea() : TextArea(std::string(), 0, 0) {}

TextArea::TextArea(int rows, int cols) : TextArea(std::string(), rows, cols) {}

TextArea::TextArea(std::string text) : TextArea(std::move(text), 0, 0) {}

TextArea::TextArea(std::string text, int rows, int cols)
    : host::TextArea(std::move(text), rows, cols),
      m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {
    // Replaces the initial code 1 with text events. The helper and the lock exist by now, and both
    // are needed by this call; being made in a constructor, it runs this class's version even if a
    // subclass overrides it.
    setTriggeringEvent(Text_Event);
}

TextArea::~TextArea() {
    // The listeners go first, because the host area holds plain pointers to the helper, which is
    // destroyed before the base class is.
    removeAllListeners();
    m_Helper->dispose();
}

void TextArea::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string TextArea::getProjection() {
    return m_Helper->getProjection();
}

void TextArea::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* TextArea::getRelationView() {
    return m_Helper->getRelationView();
}

void TextArea::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void TextArea::setTreatBlankAs(const std::string& mode) {
    m_Helper->setTreatBlankAsString(mode);
}

void TextArea::setDataBinding(const std::string& binding) {
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string TextArea::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void TextArea::setEmptyMeansNull(bool emptyMeansNull) {
    m_Helper->setEmptyMeansNull(emptyMeansNull);
}

bool TextArea::getEmptyMeansNull() {
    return m_Helper->getEmptyMeansNull();
}

// The helper is told the wish first, then the state is applied through setReadOnly.
void TextArea::setEditable(bool editable) {
    m_Helper->setBinderDeterminesReadOnly(editable);
    setReadOnly(!editable);
}

void TextArea::setReadOnly(bool readOnly) {
    // The call must name the base class: a plain setEditable would come back to the method above,
    // which calls this one, without end.
    host::TextArea::setEditable(!readOnly);
}

bool TextArea::getDynamicUpdate() {
    std::lock_guard lock(m_lock);
    return m_DynamicUpdate;
}

// Passing false selects focus loss and does not bring back the text events the constructor chose.
// The lock is taken again inside setTriggeringEvent, so it has to be recursive.
void TextArea::setDynamicUpdate(bool dynamicUpdate) {
    std::lock_guard lock(m_lock);
    setTriggeringEvent(dynamicUpdate ? Key_Event : Focus_Event);
    m_DynamicUpdate = dynamicUpdate;
}

void TextArea::setTriggeringEvent(int code) {
    std::lock_guard lock(m_lock);
    m_TriggeringEvent = code;
    // Old registrations are dropped first, so changing the code leaves no earlier listener behind
    // and does not register the focus listener twice.
    removeAllListeners();
    if (code == Text_Event)
        addTextListener(m_Helper.get());
    else if (code == Key_Event)
        addKeyListener(m_Helper.get());
    // Registered for every code. A code such as 3 therefore reports on focus loss alone, and
    // getTriggeringEvent still returns 3.
    addFocusListener(m_Helper.get());
}

int TextArea::getTriggeringEvent() {
    std::lock_guard lock(m_lock);
    return m_TriggeringEvent;
}

void TextArea::setTabControl(bool tab) {
    std::lock_guard lock(m_lock);
    tabControl = tab;
}

bool TextArea::getTabControl() {
    std::lock_guard lock(m_lock);
    return tabControl;
}

void TextArea::setData(const binding::BeanValue& value) {
    // The text is copied into the task, since the caller's value may be gone by the time the event
    // thread runs it.
    m_Helper->runOnEventThread([this, text = value.toString()] { setText(text); });
}

binding::BeanValue TextArea::getData() {
    return getText();
}

void TextArea::registerListeners() {
    addKeyListener(m_Helper.get());
}

// Removes all three kinds whichever were registered; the constructor's first call finds none, so
// removing an absent listener has to be harmless.
void TextArea::removeAllListeners() {
    removeFocusListener(m_Helper.get());
    removeTextListener(m_Helper.get());
    removeKeyListener(m_Helper.get());
}

} // namespace formwork::db::awt
