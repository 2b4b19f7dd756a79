// SPDX-License-Identifier: MIT
// NervousText: the bound animated text.
#include "db/awt/NervousText.h"

#include "binding/Name.h"
#include "db/awt/ProjectionBeanHelper.h"

namespace formwork::db::awt {

// Forwards the binding properties to a ProjectionBeanHelper built on this control and shows each
// value given to setData. The value becomes text on the calling thread, and the control is changed
// in a task passed to runOnEventThread. getData reads back the control's text.
NervousText::NervousText() : m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {}

NervousText::~NervousText() {
    // The helper was built with a reference to this control, so it is disposed while the control's
    // members still exist.
    m_Helper->dispose();
}

void NervousText::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string NervousText::getProjection() {
    return m_Helper->getProjection();
}

void NervousText::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* NervousText::getRelationView() {
    return m_Helper->getRelationView();
}

void NervousText::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void NervousText::setTreatBlankAs(int mode) {
    m_Helper->setTreatBlankAs(mode);
}

void NervousText::setDataBinding(const std::string& binding) {
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string NervousText::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void NervousText::setDynamicUpdate(bool dynamicUpdate) {
    std::lock_guard lock(m_lock);
    m_DynamicUpdate = dynamicUpdate;
}

bool NervousText::getDynamicUpdate() {
    std::lock_guard lock(m_lock);
    return m_DynamicUpdate;
}

void NervousText::setData(const binding::BeanValue& value) {
    // null and the unknown-column-value marker show the empty text
    std::string text = value.toString();
    // Failures of showing go to the helper's reportFailure.
    m_Helper->runOnEventThread([this, text = std::move(text)] {
        // An empty text, or any text while the animation runs, needs no change to the pause state.
        if (text.empty() || !isPaused()) {
            setText(text);
            return;
        }
        // The pause is lifted only around setText and then restored, so a paused control takes the
        // new text and stays paused.
        setPaused(false);
        setText(text);
        setPaused(true);
        repaint();
    });
}

binding::BeanValue NervousText::getData() {
    return getText();
}

} // namespace formwork::db::awt
