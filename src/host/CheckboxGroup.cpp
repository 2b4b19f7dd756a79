// SPDX-License-Identifier: MIT
// CheckboxGroup: the one-selected-box rule, and the membership that keeps pointers valid.
#include "host/CheckboxGroup.h"

#include "host/Checkbox.h"

#include <algorithm>

namespace formwork::host {

// Tracks member boxes and the selected one through pointers it does not own, and moves the on
// state between boxes. Checkbox::setCheckboxGroup drives join and leave and sets the box's own
// group pointer, which setSelectedCheckbox checks. Locks are taken group first, then box.
CheckboxGroup::CheckboxGroup() = default;

CheckboxGroup::~CheckboxGroup() {
    std::lock_guard lock(m_lock);
    for (Checkbox* box : m_members) {
        // The field is cleared directly, so no box later calls leave on a destroyed group; each
        // keeps its on or off state.
        std::lock_guard boxLock(box->m_lock);
        box->m_group = nullptr;
    }
}

Checkbox* CheckboxGroup::getSelectedCheckbox() const {
    std::lock_guard lock(m_lock);
    return m_selected;
}

void CheckboxGroup::setSelectedCheckbox(Checkbox* box) {
    std::lock_guard lock(m_lock);
    if (box != nullptr && box->getCheckboxGroup() != this) {
        return;
    }
    Checkbox* old = m_selected;
    m_selected = box;
    // Selecting the current box again must not switch it off first.
    if (old != nullptr && old != box) {
        old->setStateInternal(false);
    }
    if (box != nullptr) {
        box->setStateInternal(true);
    }
}

std::vector<Checkbox*> CheckboxGroup::getCheckboxes() const {
    std::lock_guard lock(m_lock);
    return m_members;
}

std::string CheckboxGroup::toString() const {
    std::lock_guard lock(m_lock);
    return "CheckboxGroup[selectedCheckbox=" +
           (m_selected != nullptr ? m_selected->toString() : std::string("null")) + "]";
}

void CheckboxGroup::join(Checkbox* box) {
    std::lock_guard lock(m_lock);
    if (std::find(m_members.begin(), m_members.end(), box) == m_members.end()) {
        m_members.push_back(box);
    }
}

void CheckboxGroup::leave(Checkbox* box) {
    std::lock_guard lock(m_lock);
    std::erase(m_members, box);
    // No other box takes over the selection, and the leaving box keeps its own state.
    if (m_selected == box) {
        m_selected = nullptr;
    }
}

} // namespace formwork::host
