// SPDX-License-Identifier: MIT
// DBCurrencyTextField: the bound money field.
#include "db/awt/DBCurrencyTextField.h"

#include "binding/Name.h"
#include "db/awt/ProjectionBeanHelper.h"

namespace formwork::db::awt {

DBCurrencyTextField::DBCurrencyTextField() : DBCurrencyTextField(0) {}

DBCurrencyTextField::DBCurrencyTextField(int cols)
    : base::CurrencyTextField(cols), m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {
    // The helper itself is the focus listener, so leaving the field reaches it without further
    // wiring; registerListeners adds nothing for this field.
    addFocusListener(m_Helper.get());
}

DBCurrencyTextField::~DBCurrencyTextField() {
    // The field's listener list refers to the helper, and m_Helper is destroyed before the base
    // field, so the listener has to go first.
    removeFocusListener(m_Helper.get());
    m_Helper->dispose();
}

void DBCurrencyTextField::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string DBCurrencyTextField::getProjection() {
    return m_Helper->getProjection();
}

void DBCurrencyTextField::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* DBCurrencyTextField::getRelationView() {
    return m_Helper->getRelationView();
}

void DBCurrencyTextField::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void DBCurrencyTextField::setTreatBlankAs(const std::string& mode) {
    m_Helper->setTreatBlankAsString(mode);
}

void DBCurrencyTextField::setTreatBlankAs(int mode) {
    m_Helper->setTreatBlankAs(mode);
}

void DBCurrencyTextField::setDataBinding(const std::string& binding) {
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string DBCurrencyTextField::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void DBCurrencyTextField::setEmptyMeansNull(bool emptyMeansNull) {
    m_Helper->setEmptyMeansNull(emptyMeansNull);
}

bool DBCurrencyTextField::getEmptyMeansNull() {
    return m_Helper->getEmptyMeansNull();
}

// The code is ignored. Removing the listener before adding it again keeps repeated calls from
// registering the helper twice and so reporting one focus loss twice.
void DBCurrencyTextField::setTriggeringEvent(int) {
    removeFocusListener(m_Helper.get());
    addFocusListener(m_Helper.get());
}

void DBCurrencyTextField::setData(const binding::BeanValue& value) {
    // null and the unknown-column-value marker read as the empty text
    m_Helper->runOnEventThread([this, text = value.toString()] { setFormattedText(text); });
}

binding::BeanValue DBCurrencyTextField::getData() {
    // Taken before format(), so the result comes from the entry as it stood and the display ends
    // up formatted again.
    std::string data = getDataText();
    format();
    return data;
}

int DBCurrencyTextField::getScale() {
    return getDigitsAfterDecimal();
}

} // namespace formwork::db::awt
