// SPDX-License-Identifier: MIT
// Mediator: resolving the binding, delivering values to the bean, writing its edits back.
#include "binding/Mediator.h"

#include "binding/Bean.h"
#include "binding/BeanClass.h"
#include "binding/BindingException.h"
#include "binding/DataSourceRegistry.h"
#include "binding/QueryNavigator.h"
#include "binding/RelationView.h"
#include "rt/Exception.h"

#include <thread>

namespace formwork::binding {

namespace {

// Moves values between a named data source and a bean's named methods. setDataBinding() resolves
// the name to a registry entry and column indexes and registers as a listener; commitUI() and
// refresh() then push values into the bean through deliver(), while valueChanged() reads the
// bean's getter and writes a real change back. These work on a snapshot() taken under the mutex,
// which is released before calls into the bean or source. m_writer marks the writing thread, so
// the notification caused by its own write is not delivered back.
bool isEmpty(const BeanValue& v) {
    return v.isNull() || (v.isString() && v.value().asString().empty());
}

// Whether writing `incoming` over `current` would change nothing the user can see.
bool sameValue(const BeanValue& current, const BeanValue& incoming) {
    // Null and "" count as equal, so an untouched empty field does not turn a null column into "".
    if (isEmpty(current) && isEmpty(incoming))
        return true;
    if (isEmpty(current) != isEmpty(incoming))
        return false;
    if (current == incoming)
        return true;
    // A text field returns the number 42 as "42"; comparing the text forms keeps that from
    // counting as an edit.
    if (incoming.isString() || current.isString())
        return current.toString() == incoming.toString();
    return false;
}

} // namespace

Mediator::~Mediator() {
    unbind();
}

void Mediator::setOutput(Bean* bean) {
    std::lock_guard lock(m_mutex);
    m_bean = bean;
}

Bean* Mediator::getOutput() const {
    std::lock_guard lock(m_mutex);
    return m_bean;
}

void Mediator::setSetMethods(std::vector<std::string> names) {
    // All names are checked before the assignment, so a bad one leaves the previous list in place.
    for (const auto& n : names)
        BeanClass::arityOf(n); // a name without an argument list fails here, not at a call
    std::lock_guard lock(m_mutex);
    m_setters = std::move(names);
}

std::vector<std::string> Mediator::getSetMethods() const {
    std::lock_guard lock(m_mutex);
    return m_setters;
}

void Mediator::setGetMethods(std::vector<std::string> names) {
    for (const auto& n : names)
        BeanClass::arityOf(n);
    std::lock_guard lock(m_mutex);
    m_getters = std::move(names);
}

std::vector<std::string> Mediator::getGetMethods() const {
    std::lock_guard lock(m_mutex);
    return m_getters;
}

void Mediator::setEmptyMeansNull(bool emptyMeansNull) {
    std::lock_guard lock(m_mutex);
    m_emptyMeansNull = emptyMeansNull;
}

bool Mediator::getEmptyMeansNull() const {
    std::lock_guard lock(m_mutex);
    return m_emptyMeansNull;
}

void Mediator::setProjLink(ProjLink* link) {
    std::lock_guard lock(m_mutex);
    m_projLink = link;
}

std::string Mediator::getDataBinding() const {
    std::lock_guard lock(m_mutex);
    return m_name.getFullName();
}

bool Mediator::isBound() const {
    std::lock_guard lock(m_mutex);
    return m_source != nullptr;
}

Mediator::State Mediator::snapshot() const {
    std::lock_guard lock(m_mutex);
    // The copied shared_ptr keeps the entry alive if another thread unbinds meanwhile; the bean is
    // a plain pointer and gets no such protection.
    return State{m_bean,    m_setters,       m_getters,       m_source,
                 m_columns, m_name.getRow(), m_emptyMeansNull};
}

void Mediator::unbind() {
    std::shared_ptr<NamedDataSource> source;
    ProjLink* link = nullptr;
    RelationView* view = nullptr;
    std::weak_ptr<const void> life;
    bool projected = false;
    {
        std::lock_guard lock(m_mutex);
        source = std::move(m_source);
        m_source.reset();
        m_columns.clear();
        link = m_projLink;
        view = m_view;
        life = m_viewLife;
        projected = m_projView != nullptr;
        m_view = nullptr;
        m_projView = nullptr;
    }
    if (!source)
        return;
    source->removeTriggerUIListener(this);
    // The view may have been renamed since: its old name no longer reaches it, yet it still
    // holds this mediator and the link.
    if (view && !life.expired()) {
        view->removeTriggerUIListener(this);
        if (link && projected)
            view->unbindProj(link);
    }
}

void Mediator::setDataBinding(const std::string& binding) {
    Name name(binding);
    std::shared_ptr<NamedDataSource> source;
    std::vector<int> columns;
    if (!name.isEmpty()) {
        source = DataSourceRegistry::instance().resolve(name.getDataSourceName());
        for (const auto& c : name.getColumnNames()) {
            int i = source->findColumn(c);
            if (i < 0)
                throw BindingException("Data source " + name.getDataSourceName() +
                                       " has no column " + c);
            columns.push_back(i);
        }
    }
    unbind();
    ProjLink* link;
    {
        std::lock_guard lock(m_mutex);
        m_name = name;
        m_source = source;
        m_columns = columns;
        link = m_projLink;
    }
    if (!source)
        return;
    if (auto* rv = dynamic_cast<RelationView*>(source->getObject())) {
        std::lock_guard lock(m_mutex);
        m_view = rv;
        m_viewLife = rv->lifeToken();
    }
    if (link && columns.size() == 1) {
        if (auto* rv = dynamic_cast<RelationView*>(source->getObject())) {
            int n = rv->getMetaData().getColumnCount();
            if (columns[0] < n) {
                rv->bindProj(link, columns[0] + 1);
                std::lock_guard lock(m_mutex);
                m_projView = rv;
            }
        }
    }
    // Registering triggers one delivery of the current value.
    source->addTriggerUIListener(this);
}

int Mediator::getNumberOfRows() {
    State s = snapshot();
    return s.source ? s.source->getTotalNumberOfRows() : 0;
}

void Mediator::refresh() {
    deliver(snapshot());
}

void Mediator::commitUI(const TriggerUIEvent&) {
    {
        std::lock_guard lock(m_mutex);
        // The echo of this mediator's own write is not sent back to the bean.
        if (m_writer == std::this_thread::get_id())
            return;
    }
    deliver(snapshot());
}

void Mediator::deliver(const State& s) {
    if (!s.bean || !s.source || s.setters.empty())
        return;
    const BeanClass& cls = s.bean->getBeanClass();
    for (size_t i = 0; i < s.columns.size(); ++i) {
        // With fewer setters than columns, the last setter serves the rest: three columns and two
        // setters use setters 0, 1 and 1.
        const std::string& setter = s.setters[std::min(i, s.setters.size() - 1)];
        int column = s.columns[i];
        const BeanClass::Method* m = cls.findMethod(setter);
        if (!m)
            throw BindingException("Bean " + cls.getName() + " has no method " + setter);
        if (s.row == Name::ALL_ROWS) {
            // Source rows count from 1 but the bean's index from 0: three rows are read as 1 to 3
            // and passed as 0 to 2.
            int n = s.source->getTotalNumberOfRows();
            for (int r = 1; r <= n; ++r) {
                BeanValue args[2] = {BeanValue(std::int32_t(r - 1)), s.source->getValue(r, column)};
                cls.invoke(*s.bean, setter, BeanClass::Args(args, 2));
            }
            continue;
        }
        // A positive row in the binding is fixed; otherwise the source's current row is followed.
        int row = s.row > 0 ? s.row : s.source->getCurrentRowNumber();
        BeanValue value = s.source->getValue(row, column);
        // The setter's arity decides whether it also receives the zero-based row, so row 5 arrives
        // as 4. A detached entry reports row 0, which arrives as -1.
        if (m->arity >= 2) {
            BeanValue args[2] = {BeanValue(std::int32_t(row - 1)), value};
            cls.invoke(*s.bean, setter, BeanClass::Args(args, 2));
        } else {
            cls.invoke(*s.bean, setter, BeanClass::Args(&value, 1));
        }
    }
}

void Mediator::valueChanged() {
    State s = snapshot();
    if (!s.bean || !s.source || s.getters.empty() || s.columns.empty())
        return;
    const BeanClass& cls = s.bean->getBeanClass();
    // Writing back uses the first getter and the first column, even when delivery serves several
    // columns.
    BeanValue value = cls.invoke(*s.bean, s.getters.front());
    // Matters when a filled column is cleared: null is written instead of "".
    if (s.emptyMeansNull && value.isString() && value.value().asString().empty())
        value = BeanValue();
    int column = s.columns.front();
    int row = s.row > 0 ? s.row : s.source->getCurrentRowNumber();
    BeanValue current = s.source->getValue(row, column);
    // The unknown marker means there is no usable value to replace, for instance after the entry
    // was detached. Skipping equal values avoids a needless write and its notifications.
    if (current.isUnKnownColValue() || current.isObject() || sameValue(current, value))
        return;
    std::thread::id previous;
    {
        std::lock_guard lock(m_mutex);
        // Saved so that a nested valueChanged() hands the mark back to the outer write instead of
        // clearing it.
        previous = m_writer;
        m_writer = std::this_thread::get_id();
    }
    // A destructor restores the mark even when setValue() throws; a mark left behind would make
    // commitUI() ignore later notifications on this thread.
    struct Done {
        Mediator* m;
        std::thread::id previous;
        ~Done() {
            std::lock_guard lock(m->m_mutex);
            m->m_writer = previous;
        }
    } done{this, previous};
    // The mark must already be set here, since the source may call commitUI() on this thread
    // before setValue() returns.
    s.source->setValue(value, row, column);
}

void Mediator::reportFailure(const std::exception& failure) noexcept {
    std::shared_ptr<NamedDataSource> source;
    {
        std::lock_guard lock(m_mutex);
        source = m_source;
    }
    // A removed registration gives no object: the view is gone, nobody is left to tell.
    rt::Object* object = source ? source->getObject() : nullptr;
    if (auto* view = dynamic_cast<RelationView*>(object)) {
        view->reportFailure(failure);
        return;
    }
    if (auto* navigator = dynamic_cast<QueryNavigator*>(object)) {
        navigator->getRelationView().reportFailure(failure);
        return;
    }
    rt::printException(failure);
}

} // namespace formwork::binding
