// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::List
/// List: a list bound to one column: the item equal to the column value is selected, the
/// user's pick is written. Its items are the application's own (addItem) and, once bindList ran,
/// the rows of a lookup query re-run with the join columns of the lookup view's current record
/// as bound parameters.
#pragma once

#include "binding/ConnectionInfo.h"
#include "binding/ListLink.h"
#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"
#include "host/List.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt {

class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT List : public host::List,
                                         public ProjectionBean,
                                         public binding::ListLink {
public:
    static constexpr const char* Default = "Default";
    static constexpr const char* Blank = "Blank";
    static constexpr const char* Null = "Null";

    List();
    explicit List(int rows);
    /// `lookup` gives the join columns' values and runs the lookup query; it must outlive the
    /// list (or the list its binding).
    List(binding::RelationView* lookup, const binding::ConnectionInfo& conn);
    ~List() override;

    // --- Binding properties (passed to the helper) -------------------------------------------
    virtual void setBinding(binding::RelationView* rv, const std::string& projection);
    virtual std::string getProjection();
    virtual void setProjection(const std::string& projection);
    virtual binding::RelationView* getRelationView();
    virtual void setRelationView(binding::RelationView* rv);
    virtual void setTreatBlankAs(const std::string& mode);
    virtual void setDataBinding(const std::string& binding);
    virtual std::string getDataBinding();
    virtual void setEmptyMeansNull(bool emptyMeansNull);
    virtual bool getEmptyMeansNull();
    virtual bool getDynamicUpdate();
    /// true: report each pick; false: report on focus loss.
    virtual void setDynamicUpdate(bool dynamicUpdate);

    // --- The lookup query ----------------------------------------------------------------------
    /// A column of the lookup view whose current value fills the next "?" of the query.
    /// BindingException when the view has no such column.
    virtual void join(const std::string& column);
    virtual std::vector<std::string> getJoinColumns();
    /// Kept as nothing: the join columns come from join() alone.
    virtual void setJoinColumns(const std::vector<std::string>&) {}
    /// The query; values from outside belong in its "?" parameters, filled from join columns.
    virtual void setSQL(const std::string& sql);
    virtual std::string getSelectClause();
    virtual void setConnectionInfo(const binding::ConnectionInfo& conn);
    virtual binding::ConnectionInfo getConnectionInfo();
    virtual binding::RelationView* getLookUpRelationView();
    /// Kept as nothing: the lookup view comes from the constructor alone.
    virtual void setLookUpRelationView(binding::RelationView*) {}
    /// Fills the list from the query now and at every move of the lookup view;
    /// IllegalStateException "List has no lookup relation view" without one.
    virtual void bindList();

    /// An item of the application's own: it stays at the end through every refill.
    void addItem(const std::string& item);

    // --- ListLink ------------------------------------------------------------------------------
    void init(binding::ListBinder& binder) override;
    void notifyListChange(binding::ListBinder& binder) override;

    // --- ProjectionBean ------------------------------------------------------------------------
    /// Selects the first item equal to the value's text and nothing else.
    void setData(const binding::BeanValue& value) override;
    /// The selected item when exactly one is, else null.
    binding::BeanValue getData() override;
    void setReadOnly(bool) override {}
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override;

private:
    void showValue(const std::optional<std::string>& text);

    mutable std::recursive_mutex m_listLock;
    binding::ListBinder* m_ListBinder = nullptr;
    bool m_useStream = false;
    binding::RelationView* m_LookUpRelationView = nullptr;
    std::vector<int> m_JoinColumns;
    std::vector<std::string> m_JoinColumnNames;
    binding::ConnectionInfo m_Conn;
    std::string m_SQL;
    std::unique_ptr<ProjectionBeanHelper> m_Helper;
    std::vector<std::string> staticItems;
    /// The value last shown, selected again after a refill. Event thread only.
    std::optional<std::string> m_shown;
};

} // namespace formwork::db::awt
