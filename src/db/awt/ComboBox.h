// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::ComboBox
/// ComboBox: a combo box bound to one column: the item equal to the column value is selected
/// (a value not in the list is added when the combo expands automatically), and the user's pick
/// or typed text is written. Items come from the application, from a lookup query (bindList, the
/// join columns' values as bound parameters) and from a lookup column filled row by row
/// (setLookupName).
#pragma once

#include "base/ComboBox.h"
#include "binding/ConnectionInfo.h"
#include "binding/ListLink.h"
#include "binding/Name.h"
#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace formwork::binding {
class Mediator;
class RelationView;
} // namespace formwork::binding

namespace formwork::db::awt {

class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT ComboBox : public base::ComboBox,
                                             public ProjectionBean,
                                             public binding::ListLink {
public:
    /// The treatments of an empty entry, as setTreatBlankAs takes them.
    static constexpr int Default = 0;
    static constexpr int Null = 1;
    static constexpr int Blank = 2;
    static constexpr int Action_Event = 0;
    static constexpr int Focus_Event = 1;
    static constexpr int Key_Event = 2;

    ComboBox();
    ComboBox(bool searchable, bool caseSensitive);
    /// `lookup` gives the join columns' values and runs the lookup query; it must outlive the
    /// combo (or the combo its binding).
    ComboBox(binding::RelationView* lookup, const binding::ConnectionInfo& conn);
    ~ComboBox() override;

    // --- Binding properties (passed to the helper) -------------------------------------------
    virtual void setBinding(binding::RelationView* rv, const std::string& projection);
    virtual std::string getProjection();
    virtual void setProjection(const std::string& projection);
    virtual binding::RelationView* getRelationView();
    virtual void setRelationView(binding::RelationView* rv);
    virtual void setTreatBlankAs(int mode);
    virtual void setDataBinding(const std::string& binding);
    virtual std::string getDataBinding();
    virtual void setEmptyMeansNull(bool emptyMeansNull);
    virtual bool getEmptyMeansNull();
    virtual bool getDynamicUpdate();
    /// true: report each key release; false: report on focus loss.
    virtual void setDynamicUpdate(bool dynamicUpdate);
    /// Action_Event, Key_Event or Focus_Event (any other code), on the text field; focus loss
    /// reports as well whatever the code, and so does a pick in the drop-down list.
    virtual void setTriggeringEvent(int code);
    virtual int getTriggeringEvent();

    /// Whether a value not in the list is added as an item when shown.
    virtual void setAutoExpand(bool autoExpand);
    virtual bool getAutoExpand();
    /// Whether items are added only once (an expanding value is then kept but not listed).
    virtual void setUniqueElements(bool unique);
    virtual bool getUniqueElements();

    /// An item of the application's own: it stays through every refill.
    void addItem(const std::string& item) override;
    /// Replaces the items with these (kept as the application's own) and selects the current
    /// value among them.
    virtual void setListItems(const std::vector<std::string>& items);

    // --- The lookup query ----------------------------------------------------------------------
    /// A column of the lookup view whose current value fills the next "?" of the query.
    virtual void join(const std::string& column);
    /// The query; values from outside belong in its "?" parameters, filled from join columns.
    virtual void setSQL(const std::string& sql);
    virtual std::string getSelectClause();
    virtual void setConnectionInfo(const binding::ConnectionInfo& conn);
    virtual binding::RelationView* getLookUpRelationView();
    /// IllegalStateException "ComboBox has no lookup relation view" without one.
    virtual void bindList();

    // --- The lookup column ---------------------------------------------------------------------
    /// "<data source>@<column>": every row of it becomes an item, row by row.
    virtual void setLookupName(const std::string& name);
    virtual std::string getLookupName();
    /// Called by the lookup mediator for each row (0-based).
    virtual void setDataAt(int row, const binding::BeanValue& value);
    /// The setter with unique elements (row 0-based): the value is added once, wherever its row.
    virtual void setDataAtIf(int row, const binding::BeanValue& value);
    /// The item at the 0-based row; null past the last one.
    virtual binding::BeanValue getDataAt(int row);

    // --- ListLink ------------------------------------------------------------------------------
    void init(binding::ListBinder& binder) override;
    void notifyListChange(binding::ListBinder& binder) override;

    // --- ProjectionBean ------------------------------------------------------------------------
    void setData(const binding::BeanValue& value) override;
    binding::BeanValue getData() override;
    void setReadOnly(bool readOnly) override;
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override;

    static const binding::BeanClass& beanClass();
    const binding::BeanClass& getBeanClass() const override;

protected:
    /// A pick or Enter: the listeners hear it, then the choice is written. A refused write is
    /// reported and the choice stays shown.
    void sourceActionEvent() override;

private:
    void showValue(const std::string& text);
    bool searchList(const std::string& text) const;
    void addQuietly(const std::string& item);
    void removeAllListeners();
    void rebindValue();

    mutable std::recursive_mutex m_stateLock;
    int TriggeringEvent = Focus_Event;
    bool m_DynamicUpdate = false;
    binding::ListBinder* m_ListBinder = nullptr;
    bool m_IsBound = false;
    bool m_autoExpand = true;
    bool m_dynamicPopulate = false;
    binding::RelationView* m_LookUpRelationView = nullptr;
    std::vector<int> m_JoinColumns;
    binding::ConnectionInfo m_Conn;
    std::string m_SQL;
    std::vector<std::string> staticItems;
    std::vector<std::string> allItems;
    std::unique_ptr<ProjectionBeanHelper> m_Helper;
    std::string IName;
    std::string text;
    std::unique_ptr<binding::Mediator> m_LookupMediator;
    binding::Name lookupName;
    std::vector<std::string> m_GetMethods{"getDataAt(row)"};
    std::vector<std::string> m_SetMethods{"setDataAtIf(row,Value)"};
    std::vector<std::string> m_SetMethodsII{"setDataAt(row,Value)"};
    bool isLookup = false;
    bool uniqueElements = false;
    int currentItems = 0;
    std::string oldValue;
    std::string Value;
};

} // namespace formwork::db::awt
