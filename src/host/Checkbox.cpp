// SPDX-License-Identifier: MIT
// Checkbox over a small QAbstractButton that the style draws as a check box or, in a group,
// as a radio button, so joining or leaving a group never has to rebuild the peer.
#include "host/Checkbox.h"

#include "host/CheckboxGroup.h"
#include "host/ItemEvent.h"
#include "host/ItemListener.h"
#include "host/detail/QtBridge.h"
#include "host/detail/WidgetSupport.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStylePainter>

namespace formwork::host {

namespace {

// Keeps label, state and group in the Checkbox as the master copy and mirrors them to a Qt button
// painted as a check box or a radio button. Program changes update the fields under m_lock and
// then go out through pushToPeer. User clicks come back through userClicked, which applies them
// with setState and sends an ItemEvent only if the state was accepted. In a group, CheckboxGroup
// decides which box is on and calls back into setStateInternal. Group methods are called without
// m_lock held, because the group takes its own lock first and the box's second.
class CheckPeer : public QAbstractButton {
public:
    explicit CheckPeer(QWidget* parent) : QAbstractButton(parent) {
        setCheckable(true);
        // Qt's own exclusivity works among sibling buttons of one parent; here CheckboxGroup
        // decides, wherever its boxes sit.
        setAutoExclusive(false);
    }

    void setRadio(bool radio) {
        if (radio == m_radio) {
            return;
        }
        m_radio = radio;
        // The two indicators can differ in size, so the layout has to ask for sizeHint again as
        // well as repaint.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override {
        QStyleOptionButton opt;
        initStyleOption(&opt);
        // The mnemonic flag keeps the ampersand that marks a shortcut letter out of the measured
        // width.
        const QSize text = fontMetrics().size(Qt::TextShowMnemonic, opt.text);
        return style()->sizeFromContents(m_radio ? QStyle::CT_RadioButton : QStyle::CT_CheckBox,
                                         &opt, text, this);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        p.drawControl(m_radio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, opt);
    }

private:
    void initStyleOption(QStyleOptionButton* opt) const {
        // initFrom overwrites the state, so it has to run before the button's own bits are added.
        opt->initFrom(this);
        opt->text = text();
        opt->state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        opt->state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    }

    bool m_radio = false;
};

} // namespace

Checkbox::Checkbox() : Checkbox(std::string(), false, nullptr) {}

Checkbox::Checkbox(std::string label, bool state) : Checkbox(std::move(label), state, nullptr) {}

Checkbox::Checkbox(std::string label, CheckboxGroup* group, bool state)
    : Checkbox(std::move(label), state, group) {}

// The state is stored before the group is joined, so that setCheckboxGroup can settle a conflict.
// A box created on in a group that already has a selection ends up off.
Checkbox::Checkbox(std::string label, bool state, CheckboxGroup* group)
    : m_label(std::move(label)), m_state(state) {
    if (group != nullptr) {
        setCheckboxGroup(group);
    }
}

Checkbox::~Checkbox() {
    // Leaving removes the group's pointers to this box before they dangle. If the group was
    // destroyed first, it has already set m_group to null.
    if (CheckboxGroup* group = getCheckboxGroup()) {
        group->leave(this);
    }
}

std::string Checkbox::getLabel() const {
    std::lock_guard lock(m_lock);
    return m_label;
}

void Checkbox::setLabel(const std::string& label) {
    {
        std::lock_guard lock(m_lock);
        if (label == m_label) {
            return;
        }
        m_label = label;
    }
    pushToPeer();
    invalidate();
}

bool Checkbox::getState() const {
    std::lock_guard lock(m_lock);
    return m_state;
}

void Checkbox::setState(bool state) {
    CheckboxGroup* group = getCheckboxGroup();
    if (group != nullptr) {
        // Switching on goes through the group, which turns the previous box off and calls
        // setStateInternal(true) on this one.
        if (state) {
            group->setSelectedCheckbox(this);
            return;
        }
        if (group->getSelectedCheckbox() == this) {
            return;
        }
    }
    setStateInternal(state);
}

void Checkbox::setStateInternal(bool state) {
    {
        std::lock_guard lock(m_lock);
        // An unchanged state never reaches the widget, so a caller that must undo a click in the
        // widget has to call pushToPeer itself.
        if (state == m_state) {
            return;
        }
        m_state = state;
    }
    pushToPeer();
}

CheckboxGroup* Checkbox::getCheckboxGroup() const {
    std::lock_guard lock(m_lock);
    return m_group;
}

void Checkbox::setCheckboxGroup(CheckboxGroup* group) {
    CheckboxGroup* old = nullptr;
    {
        std::lock_guard lock(m_lock);
        // Going on with the same group would leave and rejoin it, moving the box to the end of the
        // member list.
        if (group == m_group) {
            return;
        }
        old = m_group;
        // Must be set before setSelectedCheckbox is called below, since the group ignores a box
        // whose getCheckboxGroup is another group.
        m_group = group;
    }
    if (old != nullptr) {
        old->leave(this);
    }
    if (group != nullptr) {
        group->join(this);
        // If A is selected and B joins while on, B goes off and A stays. If nothing is selected, B
        // becomes the selection.
        if (getState()) {
            if (group->getSelectedCheckbox() != nullptr) {
                setStateInternal(false);
            } else {
                group->setSelectedCheckbox(this);
            }
        }
    }
    pushToPeer();
}

std::vector<rt::Value> Checkbox::getSelectedObjects() const {
    std::lock_guard lock(m_lock);
    if (!m_state) {
        return {};
    }
    return {rt::Value(m_label)};
}

void Checkbox::addItemListener(ItemListener* l) {
    m_itemListeners.add(l);
}
void Checkbox::removeItemListener(ItemListener* l) {
    m_itemListeners.remove(l);
}
std::vector<ItemListener*> Checkbox::getItemListeners() const {
    return m_itemListeners.get();
}

void Checkbox::processEvent(AWTEvent& e) {
    if (auto* ie = dynamic_cast<ItemEvent*>(&e)) {
        processItemEvent(*ie);
        return;
    }
    Component::processEvent(e);
}

void Checkbox::processItemEvent(ItemEvent& e) {
    m_itemListeners.forEach([&](ItemListener& l) { l.itemStateChanged(e); });
}

bool Checkbox::eventEnabled(const AWTEvent& e) const {
    if (e.getID() == ItemEvent::ITEM_STATE_CHANGED) {
        return true;
    }
    return Component::eventEnabled(e);
}

std::string Checkbox::paramString() const {
    std::lock_guard lock(m_lock);
    return Component::paramString() + ",label=" + m_label +
           ",state=" + (m_state ? "true" : "false");
}

QWidget* Checkbox::createPeer(QWidget* parent) {
    return new CheckPeer(parent);
}

void Checkbox::pushToPeer() {
    withPeer([this](QWidget& w) {
        auto& peer = static_cast<CheckPeer&>(w);
        // One lock covers all three reads, so the widget gets a matching label, state and shape.
        // setChecked does not emit clicked, so this does not run userClicked again.
        std::lock_guard lock(m_lock);
        peer.setText(detail::buttonText(m_label));
        peer.setChecked(m_state);
        peer.setRadio(m_group != nullptr);
    });
}

void Checkbox::peerCreated(QWidget& peer) {
    pushToPeer();
    auto& button = static_cast<CheckPeer&>(peer);
    // The button is also the context object, so the connection ends when the widget is destroyed.
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [this](bool checked) { userClicked(checked); });
}

void Checkbox::userClicked(bool checked) {
    CheckboxGroup* group = getCheckboxGroup();
    // Qt has already unchecked the widget when clicked arrives, so the stored state is pushed back
    // to it and no event is sent.
    if (group != nullptr && !checked) {
        // A radio button stays on when clicked again.
        pushToPeer();
        return;
    }
    setState(checked);
    // setState is virtual and may refuse the change; the widget is then put back and listeners
    // hear nothing.
    if (getState() != checked) {
        pushToPeer();
        return;
    }
    // Sent after the state is stored, so getState already gives the new value. Only the clicked
    // box sends an event, not the one its group turned off.
    detail::deliverEvent(*this, std::make_unique<ItemEvent>(
                                    this, ItemEvent::ITEM_STATE_CHANGED, rt::Value(getLabel()),
                                    checked ? ItemEvent::SELECTED : ItemEvent::DESELECTED));
}

} // namespace formwork::host
