// SPDX-License-Identifier: MIT
// List: the bound list, filled by the application and from a lookup query.
#include "db/awt/List.h"

#include "binding/Name.h"
#include "binding/RelationView.h"
#include "db/awt/ProjectionBeanHelper.h"
#include "host/Beans.h"
#include "rt/Exception.h"

namespace formwork::db::awt {

// Keeps a single-column list in step with a bound value and fills it from a lookup query plus
// items the application added. bindList hands the query to the lookup view; init receives the
// binder, and notifyListChange reads its rows and rebuilds the items on the event thread. setData
// remembers the value and selects the matching item, and each rebuild repeats that selection.
// Items, static items and query settings share one recursive lock, while a helper carries the
// binding properties and listens for the user's picks.
List::List() : List(0) {}

List::List(int rows)
    : host::List(rows, false), m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {
    // Reported from the start (on focus loss), so a pick is not lost before registerListeners.
    addFocusListener(m_Helper.get());
}

List::List(binding::RelationView* lookup, const binding::ConnectionInfo& conn) : List() {
    m_LookUpRelationView = lookup;
    m_Conn = conn;
}

List::~List() {
    // Both listener kinds are removed because either may be registered, depending on
    // setDynamicUpdate and registerListeners. This and the unbinding come before dispose, while
    // the helper and the list are still whole.
    removeFocusListener(m_Helper.get());
    removeItemListener(m_Helper.get());
    if (m_ListBinder && m_LookUpRelationView)
        m_LookUpRelationView->unbindList(this);
    m_Helper->dispose();
}

void List::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string List::getProjection() {
    return m_Helper->getProjection();
}

void List::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* List::getRelationView() {
    return m_Helper->getRelationView();
}

void List::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void List::setTreatBlankAs(const std::string& mode) {
    m_Helper->setTreatBlankAsString(mode);
}

void List::setDataBinding(const std::string& binding) {
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string List::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void List::setEmptyMeansNull(bool emptyMeansNull) {
    m_Helper->setEmptyMeansNull(emptyMeansNull);
}

bool List::getEmptyMeansNull() {
    return m_Helper->getEmptyMeansNull();
}

bool List::getDynamicUpdate() {
    return m_Helper->getDynamicUpdate();
}

void List::setDynamicUpdate(bool dynamicUpdate) {
    m_Helper->setDynamicUpdate(dynamicUpdate);
    // Swaps the helper between item events and focus events, so that one kind of event triggers
    // the report and not both.
    if (dynamicUpdate) {
        removeFocusListener(m_Helper.get());
        addItemListener(m_Helper.get());
    } else {
        removeItemListener(m_Helper.get());
        addFocusListener(m_Helper.get());
    }
}

void List::join(const std::string& column) {
    std::lock_guard lock(m_listLock);
    // The column is looked up before anything is stored, so a failed lookup leaves both vectors
    // unchanged. At design time or without a lookup view only the name is kept. Call order
    // matters: after join("A") and join("B"), A fills the first parameter and B the second.
    if (!host::Beans::isDesignTime() && m_LookUpRelationView)
        m_JoinColumns.push_back(m_LookUpRelationView->findProjByName(column));
    m_JoinColumnNames.push_back(column);
}

std::vector<std::string> List::getJoinColumns() {
    std::lock_guard lock(m_listLock);
    return m_JoinColumnNames;
}

void List::setSQL(const std::string& sql) {
    std::lock_guard lock(m_listLock);
    // Only stored here; the text reaches the lookup view at the next bindList.
    m_SQL = sql;
}

std::string List::getSelectClause() {
    std::lock_guard lock(m_listLock);
    return m_SQL;
}

void List::setConnectionInfo(const binding::ConnectionInfo& conn) {
    std::lock_guard lock(m_listLock);
    m_Conn = conn;
}

binding::ConnectionInfo List::getConnectionInfo() {
    std::lock_guard lock(m_listLock);
    return m_Conn;
}

binding::RelationView* List::getLookUpRelationView() {
    return m_LookUpRelationView;
}

void List::bindList() {
    if (!m_LookUpRelationView)
        throw rt::IllegalStateException("List has no lookup relation view");
    binding::ConnectionInfo conn;
    std::string sql;
    std::vector<int> joins;
    {
        // The settings are copied under the lock and the view is called after its release, so a
        // callback arriving on another thread can still take the lock in init.
        std::lock_guard lock(m_listLock);
        conn = m_Conn;
        sql = m_SQL;
        joins = m_JoinColumns;
    }
    // A second bindList replaces the first query rather than filling the list twice.
    if (m_ListBinder)
        m_LookUpRelationView->unbindList(this);
    m_LookUpRelationView->bindList(&conn, sql, this, joins);
    m_Helper->notifyDataChange();
}

void List::addItem(const std::string& item) {
    // Holding the lock over both steps keeps a refill from falling between them; otherwise it
    // would wipe the new item from the list without finding it in staticItems to put back.
    std::lock_guard lock(m_listLock);
    add(item);
    staticItems.push_back(item);
}

void List::init(binding::ListBinder& binder) {
    std::lock_guard lock(m_listLock);
    // A non-null binder is also the mark that bindList and the destructor use to tell that there
    // is a binding to undo.
    m_ListBinder = &binder;
}

void List::notifyListChange(binding::ListBinder& binder) {
    // Read on the caller's thread, where the binder positioned the view; a failure leaves the
    // list as it was.
    std::vector<std::string> rows;
    try {
        binding::RelationView* rv = binder.getRelationView();
        while (rv->next()) {
            if (!rv->isNull(1))
                rows.push_back(rv->getString(1));
        }
    } catch (const std::exception& e) {
        // A refill follows the master's move: no caller to throw to.
        m_Helper->reportFailure(e);
        return;
    }
    m_Helper->runOnEventThread([this, rows = std::move(rows)] {
        std::lock_guard lock(m_listLock);
        removeAll();
        for (const std::string& r : rows)
            add(r);
        for (const std::string& s : staticItems)
            add(s);
        // The value shown before the refill is the current one: keep it selected.
        showValue(m_shown);
    });
}

void List::setData(const binding::BeanValue& value) {
    std::optional<std::string> text;
    if (!value.isNull() && !value.isUnKnownColValue())
        text = value.toString();
    // An empty text, from a null or unknown value, clears the selection. The value is remembered
    // even when no item matches it, so a later refill that brings the item in will select it.
    m_Helper->runOnEventThread([this, text] {
        std::lock_guard lock(m_listLock);
        m_shown = text;
        showValue(text);
    });
}

// Both callers hold m_listLock and run on the event thread, so the indexes stay valid between the
// search and the selection. With items A, B, B and text B, found is 1: a selected A is deselected
// and the first B is selected. A missing text skips the search, leaves found at -1 and so
// deselects everything.
void List::showValue(const std::optional<std::string>& text) {
    int found = -1;
    int n = getItemCount();
    for (int i = 0; i < n && text; ++i) {
        if (getItem(i) == *text) {
            found = i;
            break;
        }
    }
    for (int i : getSelectedIndexes()) {
        if (i != found)
            deselect(i);
    }
    if (found < 0)
        return;
    host::List::select(found);
    makeVisible(found);
}

binding::BeanValue List::getData() {
    std::optional<std::string> item = getSelectedItem();
    if (!item)
        return binding::BeanValue();
    return *item;
}

void List::registerListeners() {
    // Adds to the focus listener from the constructor and does not replace it; setDynamicUpdate is
    // what removes one of the two.
    addItemListener(m_Helper.get());
}

} // namespace formwork::db::awt
