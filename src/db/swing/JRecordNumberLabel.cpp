// SPDX-License-Identifier: MIT
// JRecordNumberLabel: layout, bean methods, navigator and the editable field's key handling; the
// mediator is MediatedLabelImpl's.
#include "db/swing/JRecordNumberLabel.h"

#include "binding/BeanClass.h"
#include "binding/QueryNavigator.h"
#include "db/awt/detail/MediatedLabelImplDefs.h"
#include "db/resources/Bundles.h"
#include "db/swing/SwingResourceLoader.h"
#include "host/Beans.h"
#include "host/GridBagConstraints.h"
#include "host/GridBagLayout.h"
#include "host/KeyEvent.h"
#include "host/TextField.h"
#include "host/light/JLabel.h"
#include "rt/Character.h"
#include "rt/ResourceBundle.h"

#include <charconv>

namespace formwork::db::awt::detail {
template class MediatedLabelImpl<host::light::JPanel>;
}

namespace formwork::db::swing {

namespace {

// Shows a row number in a two-cell panel and, while editable, turns Enter into a jump to the typed
// row. Numbers come in through the mediator, which is given setData() as its setter; typed ones go
// the other way, from the key handler through getData() to the navigator's goToRow(). The type of
// the component in the value cell is the only record of the mode, so methods test it with
// dynamic_cast. m_textLock guards that pointer, because a delivery may come from another thread
// while setEditable() swaps the component.
std::string text(const char* key) {
    // Registration comes first because getInstance() loads the bundle while it makes the loader.
    db::resources::Bundles::registerAll();
    return SwingResourceLoader::getInstance().getBundle().getString(key);
}

// Shared by the constructor and setEditable(), so a swapped-in component lands in the same cell.
// Its weight of 1.0 against the caption's 0.1 splits spare width ten to one: of 110 extra pixels,
// 100 go to the value.
host::GridBagConstraints valueCell() {
    host::GridBagConstraints c;
    c.gridx = 1;
    c.gridy = 0;
    c.weightx = 1.0;
    c.weighty = 1.0;
    c.anchor = host::GridBagConstraints::CENTER;
    c.fill = host::GridBagConstraints::BOTH;
    return c;
}

} // namespace

const binding::BeanClass& JRecordNumberLabel::beanClass() {
    static const binding::BeanClass c = [] {
        binding::BeanClass c("JRecordNumberLabel");
        // The two method strings must stay equal to those in m_GetMethods and m_SetMethods, which
        // the constructor hands to the mediator.
        c.add<JRecordNumberLabel>("getData()", [](JRecordNumberLabel& l, binding::BeanClass::Args) {
            return l.getData();
        });
        c.add<JRecordNumberLabel>("setData(Value)",
                                  [](JRecordNumberLabel& l, binding::BeanClass::Args a) {
                                      l.setData(a.empty() ? binding::BeanValue() : a[0]);
                                  });
        return c;
    }();
    return c;
}

JRecordNumberLabel::JRecordNumberLabel()
    : MediatedLabelImpl("RowNumber", {"getData()"}, {"setData(Value)"},
                        std::make_unique<host::GridBagLayout>()) {
    RecLabel = std::make_unique<host::light::JLabel>(text("JRecordNumberLabel_Row"),
                                                     host::light::SwingConstants::LEFT);
    RecLabel->setBounds(6, 6, 28, 19);
    host::GridBagConstraints caption;
    caption.gridx = 0;
    caption.gridy = 0;
    caption.weightx = 0.1;
    caption.weighty = 1.0;
    caption.anchor = host::GridBagConstraints::WEST;
    caption.fill = host::GridBagConstraints::NONE;
    add(RecLabel.get(), host::Constraints(caption));
    RecText = add(std::make_unique<host::light::JLabel>(text("JRecordNumberLabel_No"),
                                                        host::light::SwingConstants::LEFT),
                  host::Constraints(valueCell()));
    startMediator();
}

JRecordNumberLabel::~JRecordNumberLabel() {
    stopMediator();
    removeAll();
}

void JRecordNumberLabel::setDataSource(const std::string& name) {
    MediatedLabelImpl::setDataSource(name);
    if (!navigator)
        navigator = binding::QueryNavigator::getQueryNavigatorObject(name);
}

void JRecordNumberLabel::setQueryNavigatorObject(binding::QueryNavigator* nav) {
    // Stored before setDataSource() runs, so that method finds a navigator already set and skips
    // its lookup by name. A null navigator only clears the reference and leaves the data binding
    // alone.
    navigator = nav;
    if (nav && !host::Beans::isDesignTime())
        setDataSource(nav->getName());
}

binding::QueryNavigator* JRecordNumberLabel::getQueryNavigatorObject() {
    return navigator;
}

host::Component* JRecordNumberLabel::getValueComponent() {
    std::lock_guard lock(m_textLock);
    return RecText;
}

void JRecordNumberLabel::setData(const binding::BeanValue& value) {
    std::string v = value.toString();
    if (v == "0")
        v = text("JRecordNumberLabel_NA");
    std::lock_guard lock(m_textLock);
    if (auto* field = dynamic_cast<host::TextField*>(RecText))
        field->setText(v);
    else if (auto* label = dynamic_cast<host::light::JLabel*>(RecText))
        label->setText(v);
}

// Returns the text on display, not the delivered value: after setData() with "0" this is the "N/A"
// text of the current language.
std::string JRecordNumberLabel::getData() {
    std::lock_guard lock(m_textLock);
    if (auto* field = dynamic_cast<host::TextField*>(RecText))
        return field->getText();
    if (auto* label = dynamic_cast<host::light::JLabel*>(RecText))
        return label->getText();
    return {};
}

void JRecordNumberLabel::setEditable(bool edit) {
    // Held from the removal until RecText points to the new component, so a delivery in between
    // cannot write to the removed one.
    std::lock_guard lock(m_textLock);
    if (RecText)
        remove(RecText);
    std::unique_ptr<host::Component> value;
    if (edit) {
        value = std::make_unique<host::TextField>();
    } else {
        value = std::make_unique<host::light::JLabel>(text("JRecordNumberLabel_No"),
                                                      host::light::SwingConstants::LEFT);
    }
    // Attached in both modes; the handler itself checks isEditable() and ignores keys on a plain
    // label.
    value->addKeyListener(&m_key);
    RecText = add(std::move(value), host::Constraints(valueCell()));
    revalidate();
}

bool JRecordNumberLabel::isEditable() {
    std::lock_guard lock(m_textLock);
    return dynamic_cast<host::TextField*>(RecText) != nullptr;
}

void JRecordNumberLabel::VarkKey::keyTyped(host::KeyEvent& e) {
    if (!m_owner.isEditable())
        return;
    if (rt::Character::isLetter(e.getKeyChar()))
        e.consume();
}

void JRecordNumberLabel::VarkKey::keyPressed(host::KeyEvent& e) {
    if (!m_owner.isEditable() || e.getKeyCode() != host::KeyEvent::VK_ENTER)
        return;
    const std::string typed = m_owner.getData();
    int row = 0;
    // The whole text must be one int: "12" gives 12, while "12 ", "+5", "N/A", an empty field or a
    // number too large for int leaves the row unchanged. Whether the row exists is left to the
    // navigator.
    auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), row);
    if (ec != std::errc() || end != typed.data() + typed.size() || typed.empty())
        return;
    binding::QueryNavigator* nav = m_owner.getQueryNavigatorObject();
    if (!nav)
        return;
    try {
        // Runs with m_textLock released, so row numbers delivered from another thread during the
        // move do not wait on this one.
        nav->goToRow(row);
    } catch (const std::exception&) {
        // A row the navigator cannot reach leaves it where it is.
    }
}

} // namespace formwork::db::swing
