// SPDX-License-Identifier: MIT
/// \class formwork::host::CheckboxGroup
/// CheckboxGroup: makes its check boxes radio buttons: at most one of them is on. The group only
/// references its boxes; a box destroyed first leaves the group, a group destroyed first lets its
/// boxes go free.
#pragma once

#include "host/Export.h"
#include "rt/Object.h"

#include <mutex>
#include <vector>

namespace formwork::host {

class Checkbox;

class FORMWORK_HOST_EXPORT CheckboxGroup : public rt::Object {
public:
    CheckboxGroup();
    ~CheckboxGroup() override;
    CheckboxGroup(const CheckboxGroup&) = delete;
    CheckboxGroup& operator=(const CheckboxGroup&) = delete;

    virtual Checkbox* getSelectedCheckbox() const;
    /// Turns box on and the previous one off. A box of another group is ignored; null turns the
    /// current one off and leaves none selected.
    virtual void setSelectedCheckbox(Checkbox* box);
    Checkbox* getCurrent() const { return getSelectedCheckbox(); }
    void setCurrent(Checkbox* box) { setSelectedCheckbox(box); }

    /// The boxes in the group, in the order they joined.
    std::vector<Checkbox*> getCheckboxes() const;

    std::string toString() const override;

private:
    friend class Checkbox;
    void join(Checkbox* box);
    void leave(Checkbox* box);

    mutable std::recursive_mutex m_lock;
    Checkbox* m_selected = nullptr;
    std::vector<Checkbox*> m_members;
};

} // namespace formwork::host
