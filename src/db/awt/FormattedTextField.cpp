// SPDX-License-Identifier: MIT
// FormattedTextField: the bound masked field with its mask copy and scale.
#include "db/awt/FormattedTextField.h"

#include "binding/Name.h"
#include "db/awt/ProjectionBeanHelper.h"
#include "rt/Utf8.h"

#include <algorithm>

namespace formwork::db::awt {

FormattedTextField::FormattedTextField() : FormattedTextField(std::string(), 256) {}

FormattedTextField::FormattedTextField(int cols) : FormattedTextField(std::string(), cols) {}

FormattedTextField::FormattedTextField(std::string text)
    : FormattedTextField(std::move(text), 256) {}

// The base is built first and the helper second, since the helper is given this field and is
// itself the listener registered in the body. The other constructors delegate here, with 256
// columns when none are given.
FormattedTextField::FormattedTextField(std::string text, int cols)
    : base::FormattedTextField(std::move(text), cols),
      m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {
    addFocusListener(m_Helper.get());
    setTriggeringEvent(Focus_Event);
}

FormattedTextField::~FormattedTextField() {
    // The listener lists hold plain pointers to the helper, and the helper is destroyed before the
    // base part of the field. It must be taken off the lists while it still exists.
    removeAllListeners();
    m_Helper->dispose();
}

void FormattedTextField::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string FormattedTextField::getProjection() {
    return m_Helper->getProjection();
}

void FormattedTextField::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* FormattedTextField::getRelationView() {
    return m_Helper->getRelationView();
}

void FormattedTextField::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void FormattedTextField::setTreatBlankAs(const std::string& mode) {
    m_Helper->setTreatBlankAsString(mode);
}

void FormattedTextField::setTreatBlankAs(int mode) {
    m_Helper->setTreatBlankAs(mode);
}

void FormattedTextField::setDataBinding(const std::string& binding) {
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string FormattedTextField::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void FormattedTextField::setEmptyMeansNull(bool emptyMeansNull) {
    m_Helper->setEmptyMeansNull(emptyMeansNull);
}

bool FormattedTextField::getEmptyMeansNull() {
    return m_Helper->getEmptyMeansNull();
}

// Also passes the choice to the helper, which setReadOnly alone does not do.
void FormattedTextField::setEditable(bool editable) {
    m_Helper->setBinderDeterminesReadOnly(editable);
    setReadOnly(!editable);
}

void FormattedTextField::setReadOnly(bool readOnly) {
    // Calls the base version on purpose: this class's own setEditable calls setReadOnly and the
    // two would recurse without end.
    base::FormattedTextField::setEditable(!readOnly);
}

bool FormattedTextField::getDynamicUpdate() {
    std::lock_guard lock(m_lock);
    return m_DynamicUpdate;
}

// Holds m_lock while setTriggeringEvent takes it again, so m_lock has to be a recursive mutex.
// Keeping it throughout lets the event and the flag change together for other threads that take
// the lock.
void FormattedTextField::setDynamicUpdate(bool dynamicUpdate) {
    std::lock_guard lock(m_lock);
    setTriggeringEvent(dynamicUpdate ? Key_Event : Focus_Event);
    m_DynamicUpdate = dynamicUpdate;
}

// Removes the helper everywhere before adding it, so repeated calls do not register it twice. The
// focus listener is added for every code; a code other than Text_Event or Key_Event leaves it as
// the only one.
void FormattedTextField::setTriggeringEvent(int code) {
    std::lock_guard lock(m_lock);
    TriggeringEvent = code;
    removeAllListeners();
    if (code == Text_Event)
        addTextListener(m_Helper.get());
    else if (code == Key_Event)
        addKeyListener(m_Helper.get());
    addFocusListener(m_Helper.get());
}

int FormattedTextField::getTriggeringEvent() {
    std::lock_guard lock(m_lock);
    return TriggeringEvent;
}

// The base gets the mask first: if it throws, m_Mask, m_ROD and m_isMaskSet keep describing the
// previous mask.
void FormattedTextField::setMask(const std::string& mask) {
    std::lock_guard lock(m_lock);
    base::FormattedTextField::setMask(mask);
    m_Mask = mask;
    m_ROD = getROD(mask);
    m_isMaskSet = true;
}

// Applies the remembered mask again once the base has done its part. A field whose mask was never
// set returns early and keeps the base's behaviour.
void FormattedTextField::addNotify() {
    base::FormattedTextField::addNotify();
    std::string mask;
    {
        std::lock_guard lock(m_lock);
        if (!m_isMaskSet)
            return;
        mask = m_Mask;
    }
    // Not the overridable setMask: the fixed-mask fields refuse new masks through it, and
    // their own mask must reach the new peer all the same.
    FormattedTextField::setMask(mask);
}

// Counts the characters after the point: "###.##" gives 2. An empty mask, one without a point or
// one with several, such as "#.#.#", gives 0.
int FormattedTextField::getROD(const std::string& mask) {
    if (mask.empty() || std::count(mask.begin(), mask.end(), '.') != 1)
        return 0;
    return int(rt::Utf8::length(mask.substr(mask.find('.') + 1)));
}

int FormattedTextField::getScale() {
    std::lock_guard lock(m_lock);
    return m_isMaskSet ? getROD(m_Mask) : 0;
}

void FormattedTextField::setData(const binding::BeanValue& value) {
    // The text is made on the calling thread and captured by value, so the caller's value need not
    // outlive this call. The field itself is captured as a raw pointer and must still exist when
    // the lambda runs.
    m_Helper->runOnEventThread([this, text = value.toString()] { setText(text); });
}

binding::BeanValue FormattedTextField::getData() {
    // A decimal mask holds a number: its shown text ("__12.5_") is none, what was typed is.
    if (maskCopy().isDecimal())
        return typedText();
    return getText();
}

// Covers all four lists whichever event is in force, so callers need not know where the helper is
// registered. It takes no lock itself; setTriggeringEvent calls it with m_lock held.
void FormattedTextField::removeAllListeners() {
    removeFocusListener(m_Helper.get());
    removeActionListener(m_Helper.get());
    removeTextListener(m_Helper.get());
    removeKeyListener(m_Helper.get());
}

} // namespace formwork::db::awt
