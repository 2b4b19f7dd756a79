// SPDX-License-Identifier: MIT
// DBMaskedTextField: the bound masked field.
#include "db/awt/DBMaskedTextField.h"

#include "binding/Name.h"
#include "db/awt/ProjectionBeanHelper.h"
#include "rt/Utf8.h"

namespace formwork::db::awt {

DBMaskedTextField::DBMaskedTextField() : DBMaskedTextField(std::string(), 256) {}

DBMaskedTextField::DBMaskedTextField(int cols) : DBMaskedTextField(std::string(), cols) {}

DBMaskedTextField::DBMaskedTextField(std::string text) : DBMaskedTextField(std::move(text), 256) {}

DBMaskedTextField::DBMaskedTextField(std::string text, int cols)
    : base::MaskedTextField(std::move(text), cols),
      m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {
    addFocusListener(m_Helper.get());
}

DBMaskedTextField::~DBMaskedTextField() {
    // Detached and disposed while the base field still exists: the helper was built on *this, and
    // the field's listener list refers to it.
    removeFocusListener(m_Helper.get());
    m_Helper->dispose();
}

void DBMaskedTextField::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string DBMaskedTextField::getProjection() {
    return m_Helper->getProjection();
}

void DBMaskedTextField::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* DBMaskedTextField::getRelationView() {
    return m_Helper->getRelationView();
}

void DBMaskedTextField::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void DBMaskedTextField::setTreatBlankAs(const std::string& mode) {
    m_Helper->setTreatBlankAsString(mode);
}

void DBMaskedTextField::setTreatBlankAs(int mode) {
    m_Helper->setTreatBlankAs(mode);
}

void DBMaskedTextField::setDataBinding(const std::string& binding) {
    // Bound first, stored second: if the name or the binding fails with an exception, a later
    // setMask still repeats the earlier name. m_lock is taken just for the store, so this method
    // adds no lock around the binding.
    m_Helper->setDataBinding(binding::Name(binding));
    std::lock_guard lock(m_lock);
    _dataBindingName = binding;
}

std::string DBMaskedTextField::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void DBMaskedTextField::setEmptyMeansNull(bool emptyMeansNull) {
    m_Helper->setEmptyMeansNull(emptyMeansNull);
}

bool DBMaskedTextField::getEmptyMeansNull() {
    return m_Helper->getEmptyMeansNull();
}

// A name given to setDataBinding is bound again, so the current value arrives once more and is
// fitted to the new mask. Bindings made through setBinding or setProjection leave _dataBindingName
// untouched; without a stored name, just the mask changes.
void DBMaskedTextField::setMask(const std::string& mask) {
    base::MaskedTextField::setMask(mask);
    std::optional<std::string> binding;
    {
        std::lock_guard lock(m_lock);
        binding = _dataBindingName;
    }
    // Outside the lock: binding waits for deliveries that may need it on the event thread.
    if (binding)
        setDataBinding(*binding);
}

void DBMaskedTextField::setData(const binding::BeanValue& value) {
    // null and the unknown-column-value marker read as the empty text
    m_Helper->runOnEventThread([this, text = value.toString()] { setMaskedText(text); });
}

binding::BeanValue DBMaskedTextField::getData() {
    return getUnmaskedText();
}

int DBMaskedTextField::getScale() {
    std::lock_guard lock(m_lock);
    const std::string mask = getMask();
    // Counts characters, not bytes, after the first dot: "99.99" gives 2, "99." gives 0 and
    // "9.9.9" gives 3, as the second dot counts too.
    const auto dot = mask.find('.');
    if (dot == std::string::npos)
        return 0;
    return int(rt::Utf8::length(mask.substr(dot + 1)));
}

} // namespace formwork::db::awt
