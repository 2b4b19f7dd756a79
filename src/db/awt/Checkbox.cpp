// SPDX-License-Identifier: MIT
// Checkbox: the bound check box with configurable true and false values.
#include "db/awt/Checkbox.h"

#include "binding/Name.h"
#include "db/awt/ProjectionBeanHelper.h"

namespace formwork::db::awt {

// Translates between a column value and the state of a check box. A value comes in through
// setData, is handed to the event thread and mapped by showValue, which records in Text what a
// later getData returns; a click goes through setState, which records the text of the chosen
// state. m_valueLock guards this shared state and is recursive because setDynamicUpdate calls
// setTriggeringEvent while holding it. The helper carries the binding and acts as the listener.
Checkbox::Checkbox() : Checkbox(std::string()) {}

Checkbox::Checkbox(std::string label)
    : host::Checkbox(std::move(label)), m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {
    addFocusListener(m_Helper.get());
    // Replaces the focus listener just added by the item and focus pair, so the box starts by
    // reporting both clicks and focus loss.
    setTriggeringEvent(Item_Event);
}

Checkbox::~Checkbox() {
    // The listeners are registered as raw pointers to the helper, which is destroyed before the
    // base class part, so they have to be detached first.
    removeAllListeners();
    m_Helper->dispose();
}

void Checkbox::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string Checkbox::getProjection() {
    return m_Helper->getProjection();
}

void Checkbox::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* Checkbox::getRelationView() {
    return m_Helper->getRelationView();
}

void Checkbox::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void Checkbox::setTreatBlankAs(const std::string& mode) {
    m_Helper->setTreatBlankAsString(mode);
}

void Checkbox::setDataBinding(const std::string& binding) {
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string Checkbox::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void Checkbox::setEmptyMeansNull(bool emptyMeansNull) {
    m_Helper->setEmptyMeansNull(emptyMeansNull);
}

bool Checkbox::getEmptyMeansNull() {
    return m_Helper->getEmptyMeansNull();
}

void Checkbox::setTrueValue(const std::string& value) {
    {
        std::lock_guard lock(m_valueLock);
        m_trueValue = value;
    }
    // Called after the lock is released, so this thread does not hold m_valueLock while the helper
    // has the value shown again.
    m_Helper->notifyDataChange();
}

std::string Checkbox::getTrueValue() {
    std::lock_guard lock(m_valueLock);
    return m_trueValue;
}

void Checkbox::setFalseValue(const std::string& value) {
    {
        std::lock_guard lock(m_valueLock);
        m_falseValue = value;
    }
    m_Helper->notifyDataChange();
}

std::string Checkbox::getFalseValue() {
    std::lock_guard lock(m_valueLock);
    return m_falseValue;
}

void Checkbox::setState(bool state) {
    {
        std::lock_guard lock(m_valueLock);
        // With the values "Y" and "N", checking the box stores "Y" here, which getData then hands
        // out. The undefined flag is left for getData to clear.
        Text = state ? m_trueValue : m_falseValue;
    }
    host::Checkbox::setState(state);
}

void Checkbox::setForeground(const host::Color& c) {
    bool apply;
    {
        std::lock_guard lock(m_valueLock);
        // Remembered even while the box is grey; showValue or getData applies it once the value is
        // defined.
        foreg = c;
        apply = !isNotDefined;
    }
    if (apply)
        host::Checkbox::setForeground(c);
}

bool Checkbox::getDynamicUpdate() {
    std::lock_guard lock(m_valueLock);
    return m_DynamicUpdate;
}

void Checkbox::setDynamicUpdate(bool dynamicUpdate) {
    std::lock_guard lock(m_valueLock);
    setTriggeringEvent(dynamicUpdate ? Item_Event : Focus_Event);
    m_DynamicUpdate = dynamicUpdate;
}

void Checkbox::setTriggeringEvent(int code) {
    std::lock_guard lock(m_valueLock);
    removeAllListeners();
    switch (code) {
    case Item_Event:
        addItemListener(m_Helper.get());
        m_TriggeringEvent = Item_Event;
        break;
    case Key_Event:
        addKeyListener(m_Helper.get());
        m_TriggeringEvent = Key_Event;
        break;
    default:
        m_TriggeringEvent = Focus_Event;
        break;
    }
    // Every code also reports on focus loss: a click the chosen event does not see (the mouse
    // under Key_Event) still reaches the record.
    addFocusListener(m_Helper.get());
}

int Checkbox::getTriggeringEvent() {
    std::lock_guard lock(m_valueLock);
    return m_TriggeringEvent;
}

void Checkbox::setData(const binding::BeanValue& value) {
    m_Helper->runOnEventThread([this, value] { showValue(value); });
}

void Checkbox::showValue(const binding::BeanValue& value) {
    if (value.value().kind() == rt::Value::Kind::Bool) {
        setState(value.value().asBool());
        return;
    }
    std::unique_lock lock(m_valueLock);
    if (value.isNull() || value.isUnKnownColValue()) {
        Text = binding::BeanValue();
        isNotDefined = true;
        lock.unlock();
        // The base class is called directly: this class's setState would put the false value into
        // Text, so an untouched null would read back as that value, and its setForeground would
        // overwrite the remembered colour with grey.
        host::Checkbox::setState(false);
        host::Checkbox::setForeground(host::Color::gray);
        return;
    }
    std::string text = value.toString();
    bool checked;
    // The true value is tested first, and an empty one accepts any text except the false value; an
    // empty false value then takes whatever is left. With "Y" and "N", the text "X" matches
    // neither and becomes undefined; with "Y" and an empty false value it unchecks the box.
    if (text == m_trueValue || (m_trueValue.empty() && text != m_falseValue)) {
        Text = m_trueValue;
        checked = true;
    } else if (text == m_falseValue || m_falseValue.empty()) {
        Text = m_falseValue;
        checked = false;
    } else {
        // An undefined value is kept as it is, so leaving the box untouched writes nothing.
        Text = text;
        isNotDefined = true;
        lock.unlock();
        host::Checkbox::setState(false);
        host::Checkbox::setForeground(host::Color::gray);
        return;
    }
    // A defined value lets the application's colour apply again.
    isNotDefined = false;
    host::Color colour = foreg;
    lock.unlock();
    host::Checkbox::setForeground(colour);
    host::Checkbox::setState(checked);
}

binding::BeanValue Checkbox::getData() {
    std::unique_lock lock(m_valueLock);
    // With neither value set there is no text to choose between, so the state itself is the data.
    if (m_trueValue.empty() && m_falseValue.empty())
        return binding::BeanValue(getState());
    binding::BeanValue text = Text;
    host::Color colour = foreg;
    // Only a choice of the user ends the undefined grey; a read to compare leaves it.
    bool defined =
        !isNotDefined || text.toString() == m_trueValue || text.toString() == m_falseValue;
    // An undefined "X" stays grey on a read, as it equals neither value; after a click Text holds
    // "Y" or "N", so the flag falls and the colour returns.
    if (defined)
        isNotDefined = false;
    lock.unlock();
    if (defined)
        host::Checkbox::setForeground(colour);
    return text;
}

void Checkbox::registerListeners() {
    addItemListener(m_Helper.get());
}

bool Checkbox::isUndefined() const {
    std::lock_guard lock(m_valueLock);
    return isNotDefined;
}

binding::BeanValue Checkbox::getText() const {
    std::lock_guard lock(m_valueLock);
    return Text;
}

void Checkbox::removeAllListeners() {
    removeFocusListener(m_Helper.get());
    removeKeyListener(m_Helper.get());
    removeItemListener(m_Helper.get());
}

} // namespace formwork::db::awt
