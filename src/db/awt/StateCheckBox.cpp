// SPDX-License-Identifier: MIT
// StateCheckBox: the bound three-state check box.
#include "db/awt/StateCheckBox.h"

#include "binding/Name.h"
#include "db/awt/ProjectionBeanHelper.h"

namespace formwork::db::awt {

// m_Helper is declared last in the class, so the lock and the three state values already exist
// when the helper receives this box, and they outlive it on destruction.
StateCheckBox::StateCheckBox() : m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {
    setStyle(STYLE_CROSS);
    // Reported from the start: a click must not be lost because nobody registered the helper.
    registerListeners();
}

StateCheckBox::~StateCheckBox() {
    // The listener was registered as a raw pointer, so it is taken off while m_Helper still owns a
    // live object.
    removeActionListener(m_Helper.get());
    m_Helper->dispose();
}

void StateCheckBox::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string StateCheckBox::getProjection() {
    return m_Helper->getProjection();
}

void StateCheckBox::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* StateCheckBox::getRelationView() {
    return m_Helper->getRelationView();
}

void StateCheckBox::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void StateCheckBox::setTreatBlankAs(int mode) {
    m_Helper->setTreatBlankAs(mode);
}

void StateCheckBox::setDataBinding(const std::string& binding) {
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string StateCheckBox::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void StateCheckBox::setEmptyMeansNull(bool emptyMeansNull) {
    m_Helper->setEmptyMeansNull(emptyMeansNull);
}

bool StateCheckBox::getEmptyMeansNull() {
    return m_Helper->getEmptyMeansNull();
}

bool StateCheckBox::getDynamicUpdate() {
    return m_Helper->getDynamicUpdate();
}

void StateCheckBox::setDynamicUpdate(bool dynamicUpdate) {
    m_Helper->setDynamicUpdate(dynamicUpdate);
}

// Changes only the mapping. The state on screen stays until the next setData, while getData
// answers with the new text at once.
void StateCheckBox::setTrueValue(const std::string& value) {
    std::lock_guard lock(m_valueLock);
    m_trueValue = value;
}

std::string StateCheckBox::getTrueValue() {
    std::lock_guard lock(m_valueLock);
    return m_trueValue;
}

void StateCheckBox::setFalseValue(const std::string& value) {
    std::lock_guard lock(m_valueLock);
    m_falseValue = value;
}

std::string StateCheckBox::getFalseValue() {
    std::lock_guard lock(m_valueLock);
    return m_falseValue;
}

void StateCheckBox::setOtherValue(const std::string& value) {
    std::lock_guard lock(m_valueLock);
    m_otherValue = value;
}

std::string StateCheckBox::getOtherValue() {
    std::lock_guard lock(m_valueLock);
    return m_otherValue;
}

void StateCheckBox::setData(const binding::BeanValue& value) {
    // The value is captured by copy, so the lambda does not depend on the caller's reference when
    // it runs.
    m_Helper->runOnEventThread([this, value] {
        int state = UNDETERMINED;
        // No value shows the undetermined state rather than the previous record's.
        if (!value.isNull() && !value.isUnKnownColValue()) {
            std::string text = value.toString();
            std::lock_guard lock(m_valueLock);
            // The match is exact and tries the true value first, so equal true and false texts
            // show checked. With the defaults, "false" gives UNCHECKED and "TRUE" stays
            // UNDETERMINED.
            if (text == m_trueValue)
                state = CHECKED;
            else if (text == m_falseValue)
                state = UNCHECKED;
        }
        // The lock taken for the comparison has been released here, so setState runs without it;
        // it is taken again only to record the state.
        setState(state);
        std::lock_guard lock(m_valueLock);
        m_currentState = state;
    });
}

binding::BeanValue StateCheckBox::getData() {
    // The answer comes from the state now shown, not from the last setData. Text that matched
    // neither value is not kept, so an undetermined box gives m_otherValue.
    int state = getState();
    std::lock_guard lock(m_valueLock);
    m_currentState = state;
    switch (state) {
    case CHECKED:
        return m_trueValue;
    case UNCHECKED:
        return m_falseValue;
    case UNDETERMINED:
        return m_otherValue;
    default:
        return std::string();
    }
}

void StateCheckBox::registerListeners() {
    addActionListener(m_Helper.get());
}

} // namespace formwork::db::awt
