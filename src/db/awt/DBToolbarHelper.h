// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DBToolbarHelper
/// DBToolbarHelper: the toolkit-neutral part of the navigation toolbars: which component carries
/// which navigation function, the layout taken from a toolbar model, and which buttons are enabled
/// after each event of the bound QueryNavigator (fixed tables per function in DBFunction).
///
/// Threads: the navigator's events may arrive on any thread; the helper guards its own tables and
/// touches components only through their thread-safe setters. The navigator (and the navigators
/// of its details) must outlive the helper; a destroyed or re-bound helper unregisters itself.
/// Components stay registered until remove()/removeAll(), so they must outlive the helper or be
/// removed first.
#pragma once

#include "binding/ColumnDataEvent.h"
#include "binding/NavigatorRef.h"
#include "binding/RecordNavigateEvent.h"
#include "binding/RecordSaveEvent.h"
#include "db/BarsExport.h"
#include "rt/Exception.h"

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace formwork::rt {
class Object;
}
namespace formwork::host {
class Component;
class Container;
} // namespace formwork::host
namespace formwork::binding {
class QueryNavigator;
}

namespace formwork::db::awt {

class DBToolbarBase;
class DBToolbarModelBase;

class FORMWORK_DB_BARS_EXPORT DBToolbarHelper : public binding::RecordNavigateEventListener,
                                                public binding::ColumnDataEventListener,
                                                public binding::RecordSaveEventListener,
                                                public binding::RecordSaveEventExceptionListener {
public:
    static constexpr const char* UNKNOWN = "UNKNOWN";
    static constexpr const char* SEPARATOR = "<SEPARATOR>";
    static constexpr const char* FIRST = "FIRST";
    static constexpr const char* LAST = "LAST";
    static constexpr const char* PREVIOUS = "PREVIOUS";
    static constexpr const char* NEXT = "NEXT";
    static constexpr const char* SAVE = "SAVE";
    static constexpr const char* DELETE = "DELETE";
    static constexpr const char* SAVEALL = "SAVEALL";
    static constexpr const char* CLEAR = "UNDO";
    static constexpr const char* QBE = "QBE";
    static constexpr const char* GOTO = "GOTO";
    static constexpr const char* RETRIEVE = "RETRIEVE";
    static constexpr const char* INSERT = "INSERT";
    static constexpr int BUTTONS_NUMBER = 11;

    static constexpr int BUTTON_NOT_AFFECTED = 0;
    static constexpr int BUTTON_AFFECTED_ENABLED = 1;
    static constexpr int BUTTON_AFFECTED_DISABLED = 2;

    static constexpr int VEC_AFFECTED_BY_NAVIGATE_NEXT = 100;
    static constexpr int VEC_AFFECTED_BY_NAVIGATE_PREVIOUS = 101;
    static constexpr int VEC_AFFECTED_BY_NAVIGATE_FIRST = 102;
    static constexpr int VEC_AFFECTED_BY_NAVIGATE_GOTO = 103;
    static constexpr int VEC_AFFECTED_BY_SAVE = 104;

    /// One button in one category with its enable code.
    class ComponentAndEnabledValue {
    public:
        ComponentAndEnabledValue(DBToolbarHelper* helper, host::Component* component,
                                 std::string function);
        /// RuntimeException "Invalid value for ComponentAndEnabledValue constructor" for a code
        /// other than 0, 1 or 2.
        ComponentAndEnabledValue(DBToolbarHelper* helper, host::Component* component, int code,
                                 std::string function);

        DBToolbarHelper* helper;
        int m_EnabledValue = BUTTON_NOT_AFFECTED;
        host::Component* m_Component;
        std::string m_Function;
    };

    /// The code each category gives one function; r, s, d: record dirty, set dirty, deleted.
    class DBFunction {
    public:
        explicit DBFunction(std::string function) : sFunction(std::move(function)) {}

        int isAfectedByColumnChanged() const;
        int isAfectedByColumnChangedDetail() const;
        int isAfectedByRecordSaved(bool s) const;
        int isAfectedByRecordSavedDetail() const;
        int isAfectedByRecordDeleted() const;
        int isAfectedByRecordDeletedDetail() const;
        int isAfectedByRecordNavigateFirst(bool r, bool s, bool d) const;
        int isAfectedByRecordNavigateLast() const;
        int isAfectedByRecordNavigateNoRecords() const;
        int isAfectedByInitialization() const;
        int isAfectedByRecordNavigateGoto(bool r, bool s, bool d) const;
        int isAfectedByRecordNavigateNext(bool r, bool s, bool d) const;
        int isAfectedByRecordNavigatePrevious(bool r, bool s, bool d) const;
        int isAfectedByRecordNavigateQbe() const;
        int saveButtonCase(bool r, bool s, bool d) const;

        std::string sFunction;

    private:
        bool is(const char* name) const { return sFunction == name; }
        bool isAny(std::initializer_list<const char*> names) const;
    };

    using Category = std::vector<ComponentAndEnabledValue>;

    DBToolbarHelper();
    /// `source` must be a DBToolbarBase: ClassCastException otherwise.
    explicit DBToolbarHelper(rt::Object* source);
    DBToolbarHelper(const DBToolbarHelper&) = delete;
    DBToolbarHelper& operator=(const DBToolbarHelper&) = delete;
    ~DBToolbarHelper() override;

    /// The 12 functions a toolbar offers, starting with the separator.
    static std::vector<std::string> getDBFunction();

    virtual void setStyle(DBToolbarModelBase* model);
    virtual int getComponentIndex(const host::Component* component, int index);
    virtual DBToolbarModelBase* getStyle();
    virtual std::string getFunctionString(const rt::Object* object);
    virtual host::Component* add(host::Component* component, const std::string& function);
    virtual host::Component* remove(host::Component* component, const std::string& function);
    virtual void removeAll();
    virtual void setQueryNavigator(const std::string& name);
    virtual std::string getQueryNavigator();
    virtual binding::QueryNavigator* getQueryNavigatorObject();
    virtual void setToolbar(rt::Object* source);
    virtual void setQueryNavigatorObject(binding::QueryNavigator* navigator);
    virtual void enableAll(bool enabled);
    virtual void enableCollectionButtons(const Category& list, bool value);
    void onBeforeColumnDataChange(const binding::ColumnDataEvent& e) override;
    void onAfterColumnDataChange(const binding::ColumnDataEvent& e) override;
    virtual void setAutomaticLayout(host::Container* container);
    void onBeforeRecordSave(const binding::RecordSaveEvent& e) override;
    void onAfterRecordSave(const binding::RecordSaveEvent& e) override;
    void onBeforeRecordNavigate(const binding::RecordNavigateEvent& e) override;
    void onAfterRecordNavigate(const binding::RecordNavigateEvent& e) override;
    void onBoundaryRecord(const binding::RecordNavigateEvent& e) override;
    void onRecordSaveException(const binding::RecordSaveExceptionEvent& e) override;

    /// The component registered under the function, or null.
    host::Component* getComponent(const std::string& function);
    /// A model going away: forget it as the current model.
    void forgetStyle(const DBToolbarModelBase* model);
    /// The helper bound to a navigator object, or null.
    static DBToolbarHelper* getHelperFor(const binding::QueryNavigator* navigator);

    /// The text telling of a function name no toolbar knows, made from the unknown name and the
    /// known ones; the default reads "Toolbar_UnknownFunction" of the library's bundle, and a
    /// toolbar of another toolkit gives its own. Such a name is still accepted (its button is
    /// disabled and does nothing); it is reported once per helper: on the diagnostic output when
    /// it is added, and to the exception listeners (and task bus) of the bound navigator, once
    /// there is one.
    using UnknownFunctionText =
        std::function<std::string(const std::string& function, const std::string& known)>;
    void setUnknownFunctionText(UnknownFunctionText text);

protected:
    void changeCollectionsAffectedByRecordNavigate(int code, bool r, bool s, bool d);

private:
    /// The helper bound to a navigator still alive, or null; the caller holds the registry's
    /// lock. An entry left by a navigator destroyed since may name a new one at its address.
    static DBToolbarHelper* boundHelperLocked(const binding::QueryNavigator* navigator);

    struct Flags {
        bool r = false, s = false, d = false;
    };
    Flags currentFlags();
    bool isOwn(const binding::ColumnDataEvent& e) const;
    void forget(host::Component* component);
    void unbind();
    void apply(const Category& list, bool value);
    Category* categoryFor(int code);
    static bool isKnownFunction(const std::string& function);
    /// The failure naming `function` and the known functions.
    rt::IllegalArgumentException unknownFunction(const std::string& function);
    /// Tells the navigator's listeners of the unknown names added before it was bound.
    void reportUnknownTo(binding::QueryNavigator& navigator);

    std::recursive_mutex m_lock;
    std::unordered_map<host::Component*, std::string> m_Buttons;
    std::unordered_map<std::string, host::Component*> m_ButtonsFunction;
    Category m_ButtonsAfectedByColumnChanged;
    Category m_ButtonsAfectedByColumnChangedDetail;
    Category m_ButtonsAfectedByRecordSaved;
    Category m_ButtonsAfectedByRecordSavedDetail;
    Category m_ButtonsAfectedByRecordNavigateFirst;
    Category m_ButtonsAfectedByRecordNavigateLast;
    Category m_ButtonsAfectedByRecordNavigateNoRecords;
    Category m_ButtonsAfectedByInitialization;
    Category m_ButtonsAfectedByRecordNavigateNext;
    Category m_ButtonsAfectedByRecordNavigatePrev;
    Category m_ButtonsAfectedByRecordNavigateQbe;
    Category m_ButtonsAfectedByRecordDelete;
    Category m_ButtonsAfectedByRecordDeleteDetail;
    Category m_ButtonsAfectedByRecordNavigateGoto;
    std::string queryNavigatorName;
    binding::NavigatorRef navigator;
    DBToolbarModelBase* m_Style = nullptr;
    DBToolbarBase* toolbar = nullptr;
    UnknownFunctionText m_UnknownText;
    /// Unknown function names seen (each reported once) and those no navigator heard yet.
    std::vector<std::string> m_UnknownSeen;
    std::vector<std::string> m_UnknownUnheard;

    /// Navigators this helper listens to (guarded by the registry's lock): its own (all four
    /// kinds) and details that reached it through the master/detail path (column data and record
    /// save only).
    binding::NavigatorRef m_subscribed;
    std::vector<binding::NavigatorRef> m_details;
};

} // namespace formwork::db::awt
