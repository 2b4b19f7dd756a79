// SPDX-License-Identifier: MIT
// ComboBox: the bound combo box with its three item sources.
#include "db/awt/ComboBox.h"

#include "base/PropertyVetoException.h"
#include "binding/BeanClass.h"
#include "binding/Mediator.h"
#include "binding/RelationView.h"
#include "db/awt/ProjectionBeanHelper.h"
#include "rt/Exception.h"

#include <algorithm>

namespace formwork::db::awt {

// Keeps the field of a combo in step with a bound column and fills the list behind it. A column
// value arrives in setData and is shown by showValue, and getData reads the field back. Items come
// from fixed entries (addItem, setListItems), from a query started by bindList and delivered to
// notifyListChange, or from a second mediator set up by setLookupName, whose rows are written
// through setDataAt or setDataAtIf. Incoming values and lists are applied on the event thread, and
// text remembers the current value so that it can be selected again after a refill.
ComboBox::ComboBox() : ComboBox(false, false) {}

ComboBox::ComboBox(bool searchable, bool caseSensitive)
    : base::ComboBox(searchable, caseSensitive),
      m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {
    getTextField().addFocusListener(m_Helper.get());
}

ComboBox::ComboBox(binding::RelationView* lookup, const binding::ConnectionInfo& conn)
    : ComboBox() {
    m_LookUpRelationView = lookup;
    m_Conn = conn;
}

ComboBox::~ComboBox() {
    removeAllListeners();
    // registerListeners puts the helper on the combo itself as well, which removeAllListeners,
    // working on the text field, does not undo.
    removeActionListener(m_Helper.get());
    if (m_ListBinder && m_LookUpRelationView)
        m_LookUpRelationView->unbindList(this);
    m_LookupMediator.reset();
    m_Helper->dispose();
}

const binding::BeanClass& ComboBox::beanClass() {
    using Args = binding::BeanClass::Args;
    // Built once, on first use, and handed ProjectionBean's table; each entry pairs a signature
    // string with a call that converts the row argument to an int.
    static const binding::BeanClass cls = [] {
        binding::BeanClass c("ComboBox", &ProjectionBean::beanClass());
        c.add<ComboBox>("setDataAt(row,Value)",
                        [](ComboBox& b, Args a) { b.setDataAt(a[0].value().asInt32(), a[1]); });
        c.add<ComboBox>("setDataAtIf(row,Value)",
                        [](ComboBox& b, Args a) { b.setDataAtIf(a[0].value().asInt32(), a[1]); });
        c.add<ComboBox>("getDataAt(row)",
                        [](ComboBox& b, Args a) { return b.getDataAt(a[0].value().asInt32()); });
        return c;
    }();
    return cls;
}

const binding::BeanClass& ComboBox::getBeanClass() const {
    return beanClass();
}

void ComboBox::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string ComboBox::getProjection() {
    return m_Helper->getProjection();
}

void ComboBox::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
    std::lock_guard lock(m_stateLock);
    m_IsBound = true;
}

binding::RelationView* ComboBox::getRelationView() {
    return m_Helper->getRelationView();
}

void ComboBox::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
    std::lock_guard lock(m_stateLock);
    m_IsBound = true;
}

void ComboBox::setTreatBlankAs(int mode) {
    m_Helper->setTreatBlankAs(mode);
}

void ComboBox::setDataBinding(const std::string& binding) {
    {
        std::lock_guard lock(m_stateLock);
        // Kept so that rebindValue can bind the same column again after the list changes;
        // setBinding does not record a name here.
        IName = binding;
    }
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string ComboBox::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void ComboBox::setEmptyMeansNull(bool emptyMeansNull) {
    m_Helper->setEmptyMeansNull(emptyMeansNull);
}

bool ComboBox::getEmptyMeansNull() {
    return m_Helper->getEmptyMeansNull();
}

bool ComboBox::getDynamicUpdate() {
    std::lock_guard lock(m_stateLock);
    return m_DynamicUpdate;
}

void ComboBox::setDynamicUpdate(bool dynamicUpdate) {
    // setTriggeringEvent locks m_stateLock again, so the mutex has to be recursive.
    std::lock_guard lock(m_stateLock);
    setTriggeringEvent(dynamicUpdate ? Key_Event : Focus_Event);
    m_DynamicUpdate = dynamicUpdate;
}

void ComboBox::setTriggeringEvent(int code) {
    std::lock_guard lock(m_stateLock);
    removeAllListeners();
    host::TextField& field = getTextField();
    switch (code) {
    case Action_Event:
        field.addActionListener(m_Helper.get());
        TriggeringEvent = Action_Event;
        break;
    case Key_Event:
        field.addKeyListener(m_Helper.get());
        TriggeringEvent = Key_Event;
        break;
    default:
        TriggeringEvent = Focus_Event;
        break;
    }
    // Every code also reports on focus loss, so text left without the chosen event (no Enter,
    // a paste) still reaches the record.
    field.addFocusListener(m_Helper.get());
}

int ComboBox::getTriggeringEvent() {
    std::lock_guard lock(m_stateLock);
    return TriggeringEvent;
}

void ComboBox::registerListeners() {
    getTextField().addKeyListener(m_Helper.get());
    addActionListener(m_Helper.get());
}

void ComboBox::removeAllListeners() {
    host::TextField& field = getTextField();
    field.removeFocusListener(m_Helper.get());
    field.removeActionListener(m_Helper.get());
    field.removeKeyListener(m_Helper.get());
}

void ComboBox::sourceActionEvent() {
    base::ComboBox::sourceActionEvent();
    try {
        m_Helper->getMediator()->valueChanged();
    } catch (const std::exception& e) {
        // A choice the view refuses, made on the event thread: shown by the view's navigator.
        m_Helper->reportFailure(e);
    }
}

void ComboBox::setReadOnly(bool readOnly) {
    try {
        setEditable(!readOnly);
    } catch (const std::exception& e) {
        // Called by the binder while it follows the record: no caller to throw to.
        m_Helper->reportFailure(e);
    }
}

void ComboBox::setAutoExpand(bool autoExpand) {
    {
        std::lock_guard lock(m_stateLock);
        m_autoExpand = autoExpand;
    }
    // Showing the value again lets showValue list it if it is missing; switching off leaves items
    // already added.
    if (autoExpand)
        m_Helper->notifyDataChange();
}

bool ComboBox::getAutoExpand() {
    std::lock_guard lock(m_stateLock);
    return m_autoExpand;
}

// setLookupName consults this only when it first creates the mediator, so set it before that call;
// a later change still affects showValue but not the mediator's set methods.
void ComboBox::setUniqueElements(bool unique) {
    std::lock_guard lock(m_stateLock);
    uniqueElements = unique;
}

bool ComboBox::getUniqueElements() {
    std::lock_guard lock(m_stateLock);
    return uniqueElements;
}

void ComboBox::addQuietly(const std::string& item) {
    try {
        // The base method is named because this class's addItem would call back here without end
        // and would record query rows as static items.
        base::ComboBox::addItem(item);
    } catch (const base::PropertyVetoException&) {
        // A refused change of the field leaves the combo as it was.
    }
}

void ComboBox::addItem(const std::string& item) {
    std::lock_guard lock(m_stateLock);
    addQuietly(item);
    staticItems.push_back(item);
    if (m_dynamicPopulate)
        allItems.push_back(item);
}

void ComboBox::setListItems(const std::vector<std::string>& items) {
    {
        std::lock_guard lock(m_stateLock);
        if (countItems() > 0)
            clear();
        for (const std::string& item : items) {
            staticItems.push_back(item);
            addQuietly(item);
        }
    }
    rebindValue();
}

void ComboBox::rebindValue() {
    std::string name;
    {
        std::lock_guard lock(m_stateLock);
        name = IName;
    }
    if (!name.empty())
        m_Helper->setDataBinding(binding::Name(name));
}

void ComboBox::join(const std::string& column) {
    if (!m_LookUpRelationView)
        throw rt::IllegalStateException("ComboBox has no lookup relation view");
    // Positions are stored in call order and copied by bindList, so a join added later has no
    // effect until bindList is called again.
    int c = m_LookUpRelationView->findProjByName(column);
    std::lock_guard lock(m_stateLock);
    m_JoinColumns.push_back(c);
}

void ComboBox::setSQL(const std::string& sql) {
    std::lock_guard lock(m_stateLock);
    m_SQL = sql;
}

std::string ComboBox::getSelectClause() {
    std::lock_guard lock(m_stateLock);
    return m_SQL;
}

void ComboBox::setConnectionInfo(const binding::ConnectionInfo& conn) {
    std::lock_guard lock(m_stateLock);
    m_Conn = conn;
}

binding::RelationView* ComboBox::getLookUpRelationView() {
    return m_LookUpRelationView;
}

void ComboBox::bindList() {
    if (!m_LookUpRelationView)
        throw rt::IllegalStateException("ComboBox has no lookup relation view");
    binding::ConnectionInfo conn;
    std::string sql;
    std::vector<int> joins;
    {
        std::lock_guard lock(m_stateLock);
        // Set before the query starts, since notifyListChange drops its rows while this is false.
        m_dynamicPopulate = true;
        conn = m_Conn;
        sql = m_SQL;
        joins = m_JoinColumns;
    }
    // A second bindList replaces the first query rather than filling the combo twice.
    if (m_ListBinder)
        m_LookUpRelationView->unbindList(this);
    // conn is a local copy, so the pointer passed here is good only until this function returns.
    m_LookUpRelationView->bindList(&conn, sql, this, joins);
}

void ComboBox::init(binding::ListBinder& binder) {
    std::lock_guard lock(m_stateLock);
    // A non-null binder is how bindList and the destructor know that there is a list to unbind.
    m_ListBinder = &binder;
}

void ComboBox::notifyListChange(binding::ListBinder& binder) {
    {
        std::lock_guard lock(m_stateLock);
        if (!m_dynamicPopulate)
            return;
    }
    // Read on the caller's thread, where the binder positioned the view; a failure leaves the
    // combo as it was.
    std::vector<std::string> rows;
    try {
        binding::RelationView* rv = binder.getRelationView();
        while (rv->next())
            rows.push_back(rv->getStringValue(1));
    } catch (const std::exception& e) {
        // A refill follows the master's move: no caller to throw to.
        m_Helper->reportFailure(e);
        return;
    }
    m_Helper->runOnEventThread([this, rows = std::move(rows)] {
        std::lock_guard lock(m_stateLock);
        try {
            clear();
        } catch (const base::PropertyVetoException&) {
        }
        allItems.clear();
        for (const std::string& r : rows) {
            addQuietly(r);
            allItems.push_back(r);
        }
        for (const std::string& s : staticItems) {
            addQuietly(s);
            allItems.push_back(s);
        }
        // The value shown before the refill is the current one: select it in the new list.
        showValue(text);
    });
}

bool ComboBox::searchList(const std::string& t) const {
    for (const std::string& item : getListItems()) {
        if (item == t)
            return true;
    }
    return false;
}

void ComboBox::setData(const binding::BeanValue& value) {
    // No value shows the empty field rather than the previous record's value.
    std::string t = value.isNull() || value.isUnKnownColValue() ? std::string() : value.toString();
    m_Helper->runOnEventThread([this, t] {
        std::lock_guard lock(m_stateLock);
        // Recorded before showing, so a veto inside showValue still leaves the column's value for
        // the next refill to select.
        text = t;
        showValue(t);
    });
}

// Both callers hold m_stateLock. A veto at any step abandons the steps after it. With A and B
// listed and auto expand off, the value C selects nothing but still appears in the field through
// setText.
void ComboBox::showValue(const std::string& t) {
    try {
        clearSelection();
        // A value already listed is selected, never listed twice.
        if (!searchList(t) && m_autoExpand && !t.empty()) {
            if (!uniqueElements)
                base::ComboBox::addItem(t);
            // Without this entry the next query refill would drop the added value.
            staticItems.push_back(t);
        }
        if (searchList(t))
            select(t);
        base::ComboBox::setText(t);
    } catch (const base::PropertyVetoException&) {
        // Refused by a listener of the combo: it keeps what it showed.
    }
}

binding::BeanValue ComboBox::getData() {
    std::string t = getText();
    if (!isSearchable()) {
        // The selected item, unless the user typed something else over it: typed text is kept.
        std::optional<std::string> item = getSelectedItem();
        if (item && *item == t)
            t = *item;
    }
    std::lock_guard lock(m_stateLock);
    // What the user typed or chose becomes the value that a later refill selects again.
    text = t;
    return t;
}

void ComboBox::setLookupName(const std::string& name) {
    binding::Name n(name);
    bool restoreExpand;
    {
        std::lock_guard lock(m_stateLock);
        isLookup = true;
        if (!m_LookupMediator) {
            m_LookupMediator = std::make_unique<binding::Mediator>();
            m_LookupMediator->setOutput(this);
            m_LookupMediator->setSetMethods(uniqueElements ? m_SetMethods : m_SetMethodsII);
            m_LookupMediator->setGetMethods(m_GetMethods);
        }
        // A lookup of the current row alone would list one value: it means every row.
        if (n.getRow() == binding::Name::CURRENT_ROW || n.getRow() == 1)
            n.setRow(binding::Name::ALL_ROWS);
        lookupName = n;
        restoreExpand = m_autoExpand;
        // Auto expand stays off until the function ends, rebindValue included; the destructor of
        // restore brings the former setting back even when a binding call throws.
        m_autoExpand = false;
    }
    struct Restore {
        ComboBox& c;
        bool expand;
        ~Restore() {
            std::lock_guard lock(c.m_stateLock);
            c.m_autoExpand = expand;
        }
    } restore{*this, restoreExpand};
    m_LookupMediator->setDataBinding(n.getFullName());
    getButton().setEnabled(true);
    rebindValue();
}

std::string ComboBox::getLookupName() {
    std::lock_guard lock(m_stateLock);
    return lookupName.getFullName();
}

void ComboBox::setDataAt(int row, const binding::BeanValue& value) {
    if (row < 0)
        return;
    // Taken on the caller's thread, before the task is handed over. Without a lookup mediator the
    // given row counts as the last one, so row 4 gives n = 5.
    int n = m_LookupMediator ? m_LookupMediator->getNumberOfRows() : row + 1;
    std::string v = value.toString();
    m_Helper->runOnEventThread([this, row, n, v] {
        std::lock_guard lock(m_stateLock);
        try {
            // A shorter result sheds its surplus from the front: with 5 items listed and n = 3,
            // two are removed. The remaining rows are rewritten as their own calls arrive.
            if (currentItems > n) {
                while (countItems() > n)
                    removeItem(0);
                currentItems = n;
            }
            // A row may arrive before the list is long enough: with 2 items and row 4, three
            // blanks are added so that index 4 exists. The base addItem keeps them out of
            // staticItems.
            while (countItems() <= row)
                base::ComboBox::addItem(" ");
            Value = v;
            if (getItem(row) != Value) {
                // The list offers no replacement: the row's item is removed and inserted anew.
                removeItem(row);
                insertItem(Value, row);
            }
            oldValue = text;
            // If the rewritten row holds the current value it is selected again, as its item may
            // just have been removed.
            if (!oldValue.empty() && oldValue == Value)
                select(Value);
        } catch (const base::PropertyVetoException&) {
        }
        currentItems = n;
    });
}

void ComboBox::setDataAtIf(int, const binding::BeanValue& value) {
    if (value.isNull() || value.isUnKnownColValue())
        return;
    std::string v = value.toString();
    if (v.empty())
        return;
    m_Helper->runOnEventThread([this, v] {
        // Checked inside the task, so a value added by an earlier task is seen: A, B, A gives A,
        // B. The row number plays no part, and addItem also makes the value a static item.
        if (!searchList(v))
            addItem(v);
    });
}

binding::BeanValue ComboBox::getDataAt(int row) {
    // The upper bound is the combo's own item count, not the mediator's row count; outside it the
    // result is a null value.
    if (row < 0 || row >= countItems())
        return binding::BeanValue();
    return getItem(row);
}

} // namespace formwork::db::awt
