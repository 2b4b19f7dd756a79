// SPDX-License-Identifier: MIT
// ListPlus: the bound list filled row by row from a lookup column.
#include "db/awt/ListPlus.h"

#include "binding/BeanClass.h"
#include "binding/Mediator.h"
#include "db/awt/ProjectionBeanHelper.h"

namespace formwork::db::awt {

// Fills the list from a lookup column and keeps the item equal to the bound value selected,
// whichever of the two arrives first. The helper carries the value binding and listens for the
// user's picks, while a mediator made by setLookupName delivers the rows through setDataAt.
// setData leaves the wanted text in oldValue, and setDataAt selects the row that brings it. Both
// change the list in tasks given to the helper's runOnEventThread, holding the recursive
// m_plusLock.
ListPlus::ListPlus() : ListPlus(0) {}

ListPlus::ListPlus(int rows)
    : host::List(rows, false), m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {
    setTriggeringEvent(Item_Event);
}

// Listeners come off while the helper still exists, and the mediator, which has this list as its
// output, goes before the helper that setDataAt relies on.
ListPlus::~ListPlus() {
    removeAllListeners();
    m_LookupMediator.reset();
    m_Helper->dispose();
}

const binding::BeanClass& ListPlus::beanClass() {
    using Args = binding::BeanClass::Args;
    static const binding::BeanClass cls = [] {
        binding::BeanClass c("ListPlus", &ProjectionBean::beanClass());
        // The two signatures must match the strings in m_SetMethods and m_GetMethods, which
        // setLookupName hands to the mediator.
        c.add<ListPlus>("setDataAt(row,Value)",
                        [](ListPlus& b, Args a) { b.setDataAt(a[0].value().asInt32(), a[1]); });
        c.add<ListPlus>("getDataAt(row)",
                        [](ListPlus& b, Args a) { return b.getDataAt(a[0].value().asInt32()); });
        return c;
    }();
    return cls;
}

const binding::BeanClass& ListPlus::getBeanClass() const {
    return beanClass();
}

void ListPlus::setDataBinding(const std::string& binding) {
    {
        std::lock_guard lock(m_plusLock);
        // Kept so that setLookupName can bind the value again; the helper is called after the lock
        // is released.
        IName = binding;
    }
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string ListPlus::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void ListPlus::setTriggeringEvent(int code) {
    std::lock_guard lock(m_plusLock);
    // Clearing all four registrations first leaves the helper with only those of the new code.
    removeAllListeners();
    // Every code also reports on focus loss: a pick the chosen event does not see (the mouse
    // under Key_Event) still reaches the record.
    addFocusListener(m_Helper.get());
    switch (code) {
    case Focus_Event:
        break;
    case Key_Event:
        addKeyListener(m_Helper.get());
        break;
    case Item_Event:
        addItemListener(m_Helper.get());
        break;
    default:
        // The stored code is normalised too: after 7, getTriggeringEvent returns 0.
        code = Action_Event;
        addActionListener(m_Helper.get());
        break;
    }
    TriggeringEvent = code;
}

int ListPlus::getTriggeringEvent() {
    std::lock_guard lock(m_plusLock);
    return TriggeringEvent;
}

void ListPlus::removeAllListeners() {
    removeFocusListener(m_Helper.get());
    removeActionListener(m_Helper.get());
    removeItemListener(m_Helper.get());
    removeKeyListener(m_Helper.get());
}

void ListPlus::setLookupName(const std::string& name) {
    binding::Name n(name);
    std::string value;
    {
        std::lock_guard lock(m_plusLock);
        isLookup = true;
        if (!m_LookupMediator) {
            m_LookupMediator = std::make_unique<binding::Mediator>();
            m_LookupMediator->setOutput(this);
            m_LookupMediator->setSetMethods(m_SetMethods);
            m_LookupMediator->setGetMethods(m_GetMethods);
        }
        // A lookup of the current row alone would list one value: it means every row.
        if (n.getRow() == binding::Name::CURRENT_ROW || n.getRow() == 1)
            n.setRow(binding::Name::ALL_ROWS);
        lookupName = n;
        value = IName;
    }
    m_LookupMediator->setDataBinding(n.getFullName());
    if (!value.empty())
        m_Helper->setDataBinding(binding::Name(value));
}

std::string ListPlus::getLookupName() {
    std::lock_guard lock(m_plusLock);
    return lookupName.getFullName();
}

void ListPlus::setDataAt(int row, const binding::BeanValue& value) {
    if (row < 0)
        return;
    // Without a mediator the list is taken to end at this row. Count and text are worked out here
    // because the task captures copies.
    int n = m_LookupMediator ? m_LookupMediator->getNumberOfRows() : row + 1;
    std::string v = value.toString();
    m_Helper->runOnEventThread([this, row, n, v] {
        std::lock_guard lock(m_plusLock);
        // When the count shrinks, say from 5 to 3, two items go from the front; those left keep
        // their old text until their own row is written.
        if (currentItems > n) {
            while (getItemCount() > n)
                remove(0);
            currentItems = n;
        }
        // Blank items make the index valid for replaceItem: row 4 arriving on a list of 2 adds
        // three.
        while (getItemCount() <= row)
            add(" ");
        Value = v;
        if (getItem(row) != Value)
            replaceItem(Value, row);
        // The awaited value has arrived; clearing oldValue keeps a later duplicate from moving the
        // selection.
        if (!oldValue.empty() && oldValue == Value) {
            select(row);
            makeVisible(row);
            oldValue.clear();
        } else if (Value.empty() && getSelectedIndex() < 0) {
            // An empty row stands for no value, but never takes the place of a value found.
            select(row);
            oldValue.clear();
        }
        currentItems = n;
    });
}

binding::BeanValue ListPlus::getDataAt(int row) {
    if (row < 0 || row >= getItemCount())
        return binding::BeanValue();
    return getItem(row);
}

int ListPlus::getIndexFromOne() {
    return getSelectedIndex() + 1;
}

// Inverse of getIndexFromOne: 1 selects the first item.
void ListPlus::setIndexFromOne(int index) {
    select(index - 1);
}

void ListPlus::addItem(const std::string& item) {
    std::lock_guard lock(m_plusLock);
    add(item);
    staticItems.push_back(item);
}

void ListPlus::setData(const binding::BeanValue& value) {
    // No value clears the selection rather than leaving the previous record's.
    std::string t = value.isNull() || value.isUnKnownColValue() ? std::string() : value.toString();
    m_Helper->runOnEventThread([this, t] {
        std::lock_guard lock(m_plusLock);
        // Stored before the search, so a value not listed yet is still selected when setDataAt
        // brings its row.
        oldValue = t;
        int n = getItemCount();
        // An empty text skips the search and falls through to the deselecting below.
        for (int i = 0; i < n && !t.empty(); ++i) {
            if (getItem(i) == t) {
                select(i);
                makeVisible(i);
                return;
            }
        }
        for (int i : getSelectedIndexes())
            deselect(i);
    });
}

binding::BeanValue ListPlus::getData() {
    std::optional<std::string> item = getSelectedItem();
    if (!item)
        return binding::BeanValue();
    return *item;
}

void ListPlus::registerListeners() {
    addItemListener(m_Helper.get());
}

} // namespace formwork::db::awt
