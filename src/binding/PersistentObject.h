// SPDX-License-Identifier: MIT
/// \class formwork::binding::PersistentObject
/// PersistentObject: a record of a navigator's record class. A record class describes its members
/// (name, type code, writable) in a PersistentObjectModel and is registered by name with a factory,
/// so a navigator (and the grid's store) can make one from the class name alone; names are checked
/// before anything is made. A record the navigator hands out is a handle on one of its rows: the
/// flags and member values are that row's.
#pragma once

#include "binding/Export.h"
#include "rt/Object.h"
#include "rt/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace formwork::binding {

class QueryNavigator;

/// One member of a record class: its name, SQL type code and whether it may be written.
class FORMWORK_BINDING_EXPORT PersistentObjectMemberModel {
public:
    PersistentObjectMemberModel(std::string name, int sqlType, bool writable = true)
        : m_name(std::move(name)), m_sqlType(sqlType), m_writable(writable) {}

    const std::string& getName() const { return m_name; }
    /// A standard SQL type code.
    int getSQLType() const { return m_sqlType; }
    bool isWritable() const { return m_writable; }

private:
    std::string m_name;
    int m_sqlType;
    bool m_writable;
};

/// A record class's members in order, looked up by 0-based index or by name.
class FORMWORK_BINDING_EXPORT PersistentObjectModel {
public:
    PersistentObjectModel(std::string className, std::vector<PersistentObjectMemberModel> members);

    const std::string& getClassName() const { return m_className; }
    int getMemberCount() const { return static_cast<int>(m_members.size()); }
    /// 0-based; IndexOutOfBoundsException outside 0..getMemberCount()-1.
    const PersistentObjectMemberModel& getMember(int index) const;
    /// The 0-based member of that name (ASCII case ignored), -1 when none.
    int findMember(std::string_view name) const;

private:
    std::string m_className;
    std::vector<PersistentObjectMemberModel> m_members;
};

class FORMWORK_BINDING_EXPORT PersistentObject : public rt::Object {
public:
    using Factory = std::function<std::unique_ptr<PersistentObject>()>;

    /// A record class passes its model (which must outlive its records: usually a static).
    explicit PersistentObject(const PersistentObjectModel& model);
    ~PersistentObject() override;

    const PersistentObjectModel& getModel() const { return *m_model; }
    /// The row's flags; a record on no row (a prototype) is new and clean.
    bool isNew() const;
    bool isModified() const;
    bool isDeleted() const;
    /// Unsaved changes: modified, or marked for deletion.
    bool isDirty() const;
    QueryNavigator* getNavigator() const { return m_navigator; }
    /// 0-based row of the navigator, -1 for none.
    int getRowIndex() const { return m_row; }
    /// The member at a 0-based index of the model.
    rt::Value getMember(int index) const;
    void setMember(int index, const rt::Value& value);
    std::string toString() const override;

    /// The registry of record classes. BindingException "Record class <name> is already
    /// registered" for a second registration of a name.
    static void registerClass(const std::string& name, Factory factory);
    /// A class whose records are plain PersistentObjects of this model.
    static void registerClass(const std::string& name, PersistentObjectModel model);
    static bool isRegistered(std::string_view name);
    static void unregisterClass(std::string_view name);
    /// BindingException "No record class named <name>".
    static std::unique_ptr<PersistentObject> newInstance(std::string_view name);

private:
    friend class QueryNavigator;
    void attach(QueryNavigator* navigator, int row);

    const PersistentObjectModel* m_model;
    QueryNavigator* m_navigator = nullptr;
    int m_row = -1;
    std::shared_ptr<const PersistentObjectModel> m_keepModel; // classes registered by model
};

} // namespace formwork::binding
