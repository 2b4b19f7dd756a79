// SPDX-License-Identifier: MIT
// PersistentObject: record models, row handles and the registry of record classes.
#include "binding/PersistentObject.h"

#include "binding/BindingException.h"
#include "binding/QueryNavigator.h"
#include "binding/RowStore.h"
#include "rt/Exception.h"
#include "rt/StringUtil.h"

#include <map>
#include <mutex>

namespace formwork::binding {

// Describes record classes, gives access to single records and creates records by class name. A
// PersistentObject holds no member values: it keeps its model, a navigator and a row number, and
// passes reads, writes and state queries on to the navigator. A record must be attached before its
// members can be used. The registry maps class names to factories under one mutex, and newInstance
// looks up a factory there and runs it.
PersistentObjectModel::PersistentObjectModel(std::string className,
                                             std::vector<PersistentObjectMemberModel> members)
    : m_className(std::move(className)), m_members(std::move(members)) {}

const PersistentObjectMemberModel& PersistentObjectModel::getMember(int index) const {
    // The check is made on the signed index; after the cast below, a negative one would become a
    // huge position.
    if (index < 0 || index >= getMemberCount())
        throw rt::IndexOutOfBoundsException("No member " + std::to_string(index) + " in " +
                                            m_className);
    return m_members[static_cast<size_t>(index)];
}

// Names match without regard to case, and the first match wins; -1 means there is none.
int PersistentObjectModel::findMember(std::string_view name) const {
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (rt::equalsIgnoreCase(m_members[i].getName(), name))
            return static_cast<int>(i);
    }
    return -1;
}

// Only the address is kept, so the model must outlive the record.
PersistentObject::PersistentObject(const PersistentObjectModel& model) : m_model(&model) {}

PersistentObject::~PersistentObject() = default;

// Attaching to null detaches the record: member access then throws, and the state queries report
// it as new and clean.
void PersistentObject::attach(QueryNavigator* navigator, int row) {
    m_navigator = navigator;
    m_row = row;
}

namespace {

std::uint8_t flagsOf(QueryNavigator* n, int row) {
    return n ? n->getRecordFlags(row) : RowStore::NEW; // on no row: new and clean
}

} // namespace

bool PersistentObject::isNew() const {
    return flagsOf(m_navigator, m_row) & RowStore::NEW;
}
bool PersistentObject::isModified() const {
    return flagsOf(m_navigator, m_row) & RowStore::MODIFIED;
}
bool PersistentObject::isDeleted() const {
    return flagsOf(m_navigator, m_row) & RowStore::DELETED;
}
bool PersistentObject::isDirty() const {
    std::uint8_t f = flagsOf(m_navigator, m_row);
    // Example: a row with NEW, MODIFIED and DELETED set is not dirty, while one with MODIFIED and
    // DELETED is.
    if ((f & RowStore::NEW) && (f & RowStore::DELETED))
        return false; // never saved, and gone: nothing to write
    // NEW alone does not count, so an untouched new row is clean until MODIFIED is set.
    return f & (RowStore::MODIFIED | RowStore::DELETED);
}

rt::Value PersistentObject::getMember(int index) const {
    if (!m_navigator)
        throw rt::IllegalStateException("The record belongs to no navigator");
    return m_navigator->getCellValue(m_row, index);
}

void PersistentObject::setMember(int index, const rt::Value& value) {
    if (!m_navigator)
        throw rt::IllegalStateException("The record belongs to no navigator");
    m_navigator->setCellObject(value, m_row, index);
}

std::string PersistentObject::toString() const {
    return m_model->getClassName() + "[row " + std::to_string(m_row) + "]";
}

namespace {

struct Registry {
    std::mutex mutex;
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, PersistentObject::Factory, std::less<>> factories;
};

Registry& registry() {
    // Created on first use, so classes can be registered from static initializers in other source
    // files.
    static Registry r;
    return r;
}

} // namespace

void PersistentObject::registerClass(const std::string& name, Factory factory) {
    if (name.empty())
        throw rt::IllegalArgumentException("A record class needs a name");
    if (!factory)
        throw rt::NullPointerException("A record class needs a factory");
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // emplace leaves an existing entry alone, so a duplicate name throws and the first factory
    // stays.
    if (!r.factories.emplace(name, std::move(factory)).second)
        throw BindingException("Record class " + name + " is already registered");
}

void PersistentObject::registerClass(const std::string& name, PersistentObjectModel model) {
    // All records of this class share one model. The factory holds a reference to it, and so does
    // each record, because a record stores only a plain pointer to its model; records thus stay
    // usable after the class is unregistered.
    auto shared = std::make_shared<PersistentObjectModel>(std::move(model));
    registerClass(name, [shared] {
        auto o = std::make_unique<PersistentObject>(*shared);
        o->m_keepModel = shared;
        return o;
    });
}

bool PersistentObject::isRegistered(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.factories.find(name) != r.factories.end();
}

void PersistentObject::unregisterClass(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // An unknown name is ignored.
    auto it = r.factories.find(name);
    if (it != r.factories.end())
        r.factories.erase(it);
}

std::unique_ptr<PersistentObject> PersistentObject::newInstance(std::string_view name) {
    Factory f;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.factories.find(name);
        if (it == r.factories.end())
            throw BindingException("No record class named " + std::string(name));
        // The factory is copied and then run outside the lock. It may therefore use the registry
        // itself, which would deadlock on this non-recursive mutex, and a concurrent
        // unregisterClass cannot destroy it while it runs.
        f = it->second;
    }
    auto o = f();
    // Callers can rely on a non-null result, since a factory that returns null is turned into an
    // exception.
    if (!o)
        throw BindingException("The factory of record class " + std::string(name) +
                               " made nothing");
    return o;
}

} // namespace formwork::binding
