// SPDX-License-Identifier: MIT
// RadioBox: the bound group of radio buttons.
#include "db/awt/RadioBox.h"

#include "binding/Name.h"
#include "db/awt/ProjectionBeanHelper.h"
#include "host/Checkbox.h"

#include <algorithm>

namespace formwork::db::awt {

// Keeps a group of buttons in step with one bound value by comparing labels. Values come in
// through setData, which the helper runs on the event thread; picks go out when a button's event
// makes the helper call getData. Buttons join through addCheckbox, and later uses go through
// buttons(), which leaves out those no longer in the group.
RadioBox::RadioBox() : m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {}

RadioBox::RadioBox(host::Container*) : RadioBox() {}

RadioBox::~RadioBox() {
    for (host::Checkbox* cb : buttons()) {
        cb->removeItemListener(m_Helper.get());
        cb->removeFocusListener(m_Helper.get());
    }
    // Must happen here and not be left to the helper's destructor: rbkVector is destroyed before
    // m_Helper, and a delivery still running would read it.
    m_Helper->dispose();
}

void RadioBox::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string RadioBox::getProjection() {
    return m_Helper->getProjection();
}

void RadioBox::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* RadioBox::getRelationView() {
    return m_Helper->getRelationView();
}

void RadioBox::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void RadioBox::setTreatBlankAs(const std::string& mode) {
    m_Helper->setTreatBlankAsString(mode);
}

void RadioBox::setDataBinding(const std::string& binding) {
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string RadioBox::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void RadioBox::setEmptyMeansNull(bool emptyMeansNull) {
    m_Helper->setEmptyMeansNull(emptyMeansNull);
}

bool RadioBox::getEmptyMeansNull() {
    return m_Helper->getEmptyMeansNull();
}

bool RadioBox::getDynamicUpdate() {
    return m_Helper->getDynamicUpdate();
}

void RadioBox::setDynamicUpdate(bool dynamicUpdate) {
    m_Helper->setDynamicUpdate(dynamicUpdate);
}

void RadioBox::addCheckbox(host::Checkbox* cb) {
    if (!cb)
        return;
    {
        // Held for the insertion only, so that the delivery started below can take it in buttons()
        // on the event thread.
        std::lock_guard lock(m_boxLock);
        rbkVector.push_back(cb);
    }
    // Comes after the insertion so that the new button is considered: if "Blue" was delivered
    // before a button "Blue" existed, none was on, and binding again turns it on now.
    m_Helper->notifyDataChange();
    cb->addItemListener(m_Helper.get());
    cb->addFocusListener(m_Helper.get());
}

// rbkVector may still hold the addresses of destroyed buttons. They are only compared with the
// group's members, not followed, and the result keeps the order of adding.
std::vector<host::Checkbox*> RadioBox::buttons() const {
    std::vector<host::Checkbox*> members = getCheckboxes();
    std::lock_guard lock(m_boxLock);
    std::vector<host::Checkbox*> live;
    for (host::Checkbox* cb : rbkVector) {
        if (std::find(members.begin(), members.end(), cb) != members.end())
            live.push_back(cb);
    }
    return live;
}

void RadioBox::setData(const binding::BeanValue& value) {
    // Captures the value by copy, since the call may be queued and run after the caller's
    // reference is gone.
    m_Helper->runOnEventThread([this, value] {
        std::string text = value.toString();
        for (host::Checkbox* cb : buttons()) {
            // With equal labels the first button added wins.
            if (cb->getLabel() == text) {
                setSelectedCheckbox(cb);
                return;
            }
        }
        setCurrent(nullptr);
    });
}

binding::BeanValue RadioBox::getData() {
    try {
        for (host::Checkbox* cb : buttons()) {
            if (cb->getState())
                return cb->getLabel();
        }
    } catch (const std::exception& e) {
        // Asked by the mediator from an event handler: no caller to throw to.
        m_Helper->reportFailure(e);
    }
    return binding::BeanValue();
}

} // namespace formwork::db::awt
