// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::ListPlus
/// ListPlus: a list bound to one column whose items come row by row from a column of another
/// data source (setLookupName); the item equal to the value is selected, also when its row
/// arrives only after the value.
#pragma once

#include "binding/Name.h"
#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"
#include "host/List.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace formwork::binding {
class Mediator;
}

namespace formwork::db::awt {

class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT ListPlus : public host::List, public ProjectionBean {
public:
    static constexpr int Action_Event = 0;
    static constexpr int Focus_Event = 1;
    static constexpr int Key_Event = 2;
    static constexpr int Item_Event = 5;

    ListPlus();
    explicit ListPlus(int rows);
    ~ListPlus() override;

    virtual void setDataBinding(const std::string& binding);
    virtual std::string getDataBinding();

    /// Action_Event, Focus_Event, Key_Event or Item_Event; any other code means Action_Event.
    /// Focus loss reports whatever the code.
    virtual void setTriggeringEvent(int code);
    virtual int getTriggeringEvent();

    /// "<data source>@<column>": every row of it becomes an item, row by row.
    virtual void setLookupName(const std::string& name);
    virtual std::string getLookupName();
    /// Called by the lookup mediator for each row (0-based).
    virtual void setDataAt(int row, const binding::BeanValue& value);
    /// The item at the 0-based row; null past the last one.
    virtual binding::BeanValue getDataAt(int row);

    /// 1-based index of the selected item, 0 for none.
    virtual int getIndexFromOne();
    virtual void setIndexFromOne(int index);

    /// An item of the application's own, at the end.
    void addItem(const std::string& item);

    // --- ProjectionBean ------------------------------------------------------------------------
    void setData(const binding::BeanValue& value) override;
    /// The selected item; null for none.
    binding::BeanValue getData() override;
    void setReadOnly(bool) override {}
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override;

    static const binding::BeanClass& beanClass();
    const binding::BeanClass& getBeanClass() const override;

private:
    void removeAllListeners();

    mutable std::recursive_mutex m_plusLock;
    bool m_useStream = false;
    std::unique_ptr<ProjectionBeanHelper> m_Helper;
    int TriggeringEvent = Item_Event;
    int blockSize = 10;
    std::string IName;
    std::vector<std::string> staticItems;
    std::string oldValue;
    std::unique_ptr<binding::Mediator> m_LookupMediator;
    binding::Name lookupName;
    std::vector<std::string> m_GetMethods{"getDataAt(row)"};
    std::vector<std::string> m_SetMethods{"setDataAt(row,Value)"};
    bool isLookup = false;
    int currentItems = 0;
    std::string Value;
};

} // namespace formwork::db::awt
