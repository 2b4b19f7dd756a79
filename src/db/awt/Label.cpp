// SPDX-License-Identifier: MIT
// Label: the bound caption.
#include "db/awt/Label.h"

#include "binding/Name.h"
#include "db/awt/ProjectionBeanHelper.h"

namespace formwork::db::awt {

// Shows one bound value as a caption and lets the binding side read it back as text. Binding
// settings pass straight to a helper that is built around this object and disposed of before it
// goes. A new value arrives through setData, is stored under a lock and then painted, while
// getData answers from the stored copy and not from the widget.
Label::Label()
    : host::Label("<Tabulon Label>"), m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {}

Label::Label(std::string s)
    : host::Label(), m_labelText(std::move(s)),
      m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {}

Label::~Label() {
    m_Helper->dispose();
}

void Label::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string Label::getProjection() {
    return m_Helper->getProjection();
}

void Label::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* Label::getRelationView() {
    return m_Helper->getRelationView();
}

void Label::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void Label::setTreatBlankAs(const std::string& mode) {
    m_Helper->setTreatBlankAsString(mode);
}

void Label::setDataBinding(const std::string& binding) {
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string Label::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void Label::setEmptyMeansNull(bool emptyMeansNull) {
    m_Helper->setEmptyMeansNull(emptyMeansNull);
}

bool Label::getEmptyMeansNull() {
    return m_Helper->getEmptyMeansNull();
}

bool Label::getDynamicUpdate() {
    return m_Helper->getDynamicUpdate();
}

void Label::setDynamicUpdate(bool dynamicUpdate) {
    m_Helper->setDynamicUpdate(dynamicUpdate);
}

void Label::setData(const binding::BeanValue& value) {
    // The text is taken on the caller's thread and captured by value, so the queued work does not
    // depend on the caller's value still existing.
    m_Helper->runOnEventThread([this, text = value.toString()] {
        {
            // The lock covers only the assignment; it is released before setText, so a reader in
            // getData never waits for the widget.
            std::lock_guard lock(m_textLock);
            m_labelText = text;
        }
        setText(text);
    });
}

binding::BeanValue Label::getData() {
    std::lock_guard lock(m_textLock);
    if (!m_labelText)
        return binding::BeanValue();
    return *m_labelText;
}

} // namespace formwork::db::awt
