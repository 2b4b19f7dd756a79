// SPDX-License-Identifier: MIT
// DBToolbarHelper: button registration, the per-function category tables, the navigator's event
// handlers and the class-wide navigator-to-helper registry.
#include "db/awt/DBToolbarHelper.h"

#include "binding/PersistentObject.h"
#include "binding/QueryNavigator.h"
#include "binding/Synchronizable.h"
#include "db/awt/DBToolbarBase.h"
#include "db/awt/DBToolbarModelBase.h"
#include "db/awt/detail/NavigatorRegistry.h"
#include "db/resources/Bundles.h"
#include "db/resources/ResBundle.h"
#include "host/Beans.h"
#include "host/Component.h"
#include "rt/Exception.h"
#include "rt/ResourceBundle.h"
#include "rt/StringUtil.h"

#include <algorithm>
#include <cassert>
#include <iostream>
#include <utility>

namespace formwork::db::awt {

namespace {

// m_Toolbars: navigator -> the helper bound to it.
detail::NavigatorRegistry<DBToolbarHelper>& registry() {
    static detail::NavigatorRegistry<DBToolbarHelper> r;
    return r;
}

} // namespace

// ---- ComponentAndEnabledValue ---------------------------------------------------------------

DBToolbarHelper::ComponentAndEnabledValue::ComponentAndEnabledValue(DBToolbarHelper* h,
                                                                    host::Component* component,
                                                                    std::string function)
    : helper(h), m_Component(component), m_Function(std::move(function)) {}

// Codes work relative to the value later passed to apply: 1 gives the component that value, 2
// gives it the opposite, and 0 leaves it alone.
DBToolbarHelper::ComponentAndEnabledValue::ComponentAndEnabledValue(DBToolbarHelper* h,
                                                                    host::Component* component,
                                                                    int code, std::string function)
    : helper(h), m_Component(component), m_Function(std::move(function)) {
    // A code outside the range is refused by throwing, so no entry with an unknown code can enter
    // a category.
    if (code < BUTTON_NOT_AFFECTED || code > BUTTON_AFFECTED_DISABLED)
        throw rt::RuntimeException("Invalid value for ComponentAndEnabledValue constructor");
    m_EnabledValue = code;
}

// ---- DBFunction ---------------------------------------------------------------------------

bool DBToolbarHelper::DBFunction::isAny(std::initializer_list<const char*> names) const {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return sFunction == n; });
}

// The flags are r for a changed current record, s for a changed record set and d for a deleted
// record. With r false, s true and d false, SAVE and CLEAR get 2, while DELETE and SAVEALL get 1.
// Other functions get 0.
int DBToolbarHelper::DBFunction::saveButtonCase(bool r, bool s, bool d) const {
    if (is(SAVE) || is(CLEAR))
        return r ? 1 : 2;
    if (is(DELETE))
        return d ? 2 : 1;
    if (is(SAVEALL))
        return (r || s) ? 1 : 2;
    return 0;
}

int DBToolbarHelper::DBFunction::isAfectedByColumnChanged() const {
    return isAny({SAVE, SAVEALL, CLEAR, DELETE}) ? 1 : 0;
}

// Applied to a master's buttons when one of its details changes: only SAVE reacts.
int DBToolbarHelper::DBFunction::isAfectedByColumnChangedDetail() const {
    return is(SAVE) ? 1 : 0;
}

// This table is applied with false, so the codes read inverted: 1 disables and 2 enables. CLEAR
// and SAVE go off after a save, and DELETE comes on.
int DBToolbarHelper::DBFunction::isAfectedByRecordSaved(bool s) const {
    if (isAny({CLEAR, SAVE}))
        return 1;
    if (is(DELETE))
        return 2;
    // Passing !s makes up for that inversion. With s false the call gives 1, which disables
    // SAVEALL; with s true it gives 2, which keeps it enabled for the changes still pending in the
    // set.
    if (is(SAVEALL))
        return saveButtonCase(false, !s, false);
    return 0;
}

// Also applied with false, so the code 1 turns the master's SAVE off once a detail has been saved.
int DBToolbarHelper::DBFunction::isAfectedByRecordSavedDetail() const {
    return is(SAVE) ? 1 : 0;
}

// Applied with true: a deletion is itself a pending change, so the saving functions and CLEAR come
// on while DELETE goes off.
int DBToolbarHelper::DBFunction::isAfectedByRecordDeleted() const {
    if (isAny({SAVE, SAVEALL, CLEAR}))
        return 1;
    return is(DELETE) ? 2 : 0;
}

int DBToolbarHelper::DBFunction::isAfectedByRecordDeletedDetail() const {
    return is(SAVE) ? 1 : 0;
}

// INSERT and RETRIEVE fall through to saveButtonCase, get 0 and so keep their state.
int DBToolbarHelper::DBFunction::isAfectedByRecordNavigateFirst(bool r, bool s, bool d) const {
    if (isAny({NEXT, QBE, LAST}))
        return 1;
    if (isAny({PREVIOUS, FIRST}))
        return 2;
    return saveButtonCase(r, s, d);
}

// Only the two forward moves are switched off; the backward ones were already set by the move that
// led here.
int DBToolbarHelper::DBFunction::isAfectedByRecordNavigateLast() const {
    return isAny({NEXT, LAST}) ? 2 : 0;
}

// INSERT, QBE and RETRIEVE are left out, so they keep their state and the user still has a way out
// of an empty set.
int DBToolbarHelper::DBFunction::isAfectedByRecordNavigateNoRecords() const {
    return isAny({PREVIOUS, NEXT, LAST, SAVE, SAVEALL, CLEAR, FIRST, DELETE}) ? 2 : 0;
}

int DBToolbarHelper::DBFunction::isAfectedByInitialization() const {
    if (isAny({NEXT, LAST, PREVIOUS, QBE, INSERT, RETRIEVE}))
        return 1;
    return isAny({SAVE, SAVEALL, CLEAR, FIRST}) ? 2 : 0;
}

// All four moves come on, whatever the position. Reaching an edge is reported separately through
// onBoundaryRecord, which switches off the moves that no longer apply.
int DBToolbarHelper::DBFunction::isAfectedByRecordNavigateGoto(bool r, bool s, bool d) const {
    if (isAny({PREVIOUS, NEXT, FIRST, LAST}))
        return 1;
    return saveButtonCase(r, s, d);
}

// NEXT is not listed and gets 0, so a forward move leaves its state alone; the boundary event for
// the last record is what switches it off.
int DBToolbarHelper::DBFunction::isAfectedByRecordNavigateNext(bool r, bool s, bool d) const {
    if (isAny({PREVIOUS, FIRST, LAST, QBE}))
        return 1;
    return saveButtonCase(r, s, d);
}

// The mirror image of the forward case: PREVIOUS and FIRST get 0 and keep their state.
int DBToolbarHelper::DBFunction::isAfectedByRecordNavigatePrevious(bool r, bool s, bool d) const {
    if (isAny({NEXT, LAST}))
        return 1;
    return saveButtonCase(r, s, d);
}

// RETRIEVE is in neither list and keeps its state, so a query can still be run while the rest,
// apart from CLEAR, is disabled.
int DBToolbarHelper::DBFunction::isAfectedByRecordNavigateQbe() const {
    if (is(CLEAR))
        return 1;
    return isAny({SAVE, SAVEALL, QBE, DELETE, INSERT, NEXT, PREVIOUS, FIRST, LAST}) ? 2 : 0;
}

// ---- Construction ---------------------------------------------------------------------------

DBToolbarHelper::DBToolbarHelper() {
    // Only a size hint for the two maps, not a limit on how many buttons can be added.
    m_Buttons.reserve(11);
    m_ButtonsFunction.reserve(11);
}

DBToolbarHelper::DBToolbarHelper(rt::Object* source) : DBToolbarHelper() {
    setToolbar(source);
}

DBToolbarHelper::~DBToolbarHelper() {
    // Without this the registry and the navigators would keep pointers to a destroyed helper and
    // call it on their next event.
    unbind();
}

void DBToolbarHelper::setToolbar(rt::Object* source) {
    // A null source is accepted and clears the toolbar. An object of the wrong type throws before
    // the member is touched, so the former toolbar stays.
    auto* base = dynamic_cast<DBToolbarBase*>(source);
    if (source && !base)
        throw rt::ClassCastException(source->toString() + " is not a DBToolbarBase");
    std::lock_guard guard(m_lock);
    toolbar = base;
}

std::vector<std::string> DBToolbarHelper::getDBFunction() {
    return {SEPARATOR, FIRST,  PREVIOUS, NEXT,    LAST, CLEAR,
            INSERT,    DELETE, SAVE,     SAVEALL, QBE,  RETRIEVE};
}

DBToolbarHelper* DBToolbarHelper::boundHelperLocked(const binding::QueryNavigator* navigator) {
    return registry().boundLocked(navigator);
}

DBToolbarHelper* DBToolbarHelper::getHelperFor(const binding::QueryNavigator* navigator) {
    std::lock_guard guard(registry().lock());
    return boundHelperLocked(navigator);
}

// ---- Registration ---------------------------------------------------------------------------

bool DBToolbarHelper::isKnownFunction(const std::string& function) {
    const std::vector<std::string> known = getDBFunction();
    return function == UNKNOWN || function == GOTO ||
           std::find(known.begin(), known.end(), function) != known.end();
}

void DBToolbarHelper::setUnknownFunctionText(UnknownFunctionText text) {
    std::lock_guard guard(m_lock);
    m_UnknownText = std::move(text);
}

rt::IllegalArgumentException DBToolbarHelper::unknownFunction(const std::string& function) {
    std::string known;
    for (const std::string& f : getDBFunction())
        known += (known.empty() ? "" : ", ") + f;
    UnknownFunctionText text;
    {
        std::lock_guard guard(m_lock);
        text = m_UnknownText;
    }
    if (text)
        return rt::IllegalArgumentException(text(function, known));
    db::resources::Bundles::registerAll();
    const std::string pattern = rt::ResourceBundle::getBundle(db::resources::ResBundle::BASE_NAME)
                                    .getString("Toolbar_UnknownFunction");
    return rt::IllegalArgumentException(
        rt::replace(rt::replace(pattern, "{0}", function), "{1}", known));
}

void DBToolbarHelper::reportUnknownTo(binding::QueryNavigator& nav) {
    std::vector<std::string> unheard;
    {
        std::lock_guard guard(m_lock);
        unheard = std::exchange(m_UnknownUnheard, {});
    }
    // Printed when they were added; the navigator's listeners hear them now.
    for (const std::string& function : unheard)
        nav.getRelationView().reportFailure(unknownFunction(function));
}

host::Component* DBToolbarHelper::add(host::Component* component, const std::string& function) {
    if (!component)
        throw rt::NullPointerException("component");
    {
        std::lock_guard guard(m_lock);
        m_Buttons[component] = function;
        m_ButtonsFunction[function] = component;

        DBFunction f(function);
        auto enter = [&](Category& list, int code) {
            if (code > 0)
                list.emplace_back(this, component, code, function);
        };
        enter(m_ButtonsAfectedByColumnChanged, f.isAfectedByColumnChanged());
        enter(m_ButtonsAfectedByColumnChangedDetail, f.isAfectedByColumnChangedDetail());
        enter(m_ButtonsAfectedByRecordSaved, f.isAfectedByRecordSaved(false));
        enter(m_ButtonsAfectedByRecordSavedDetail, f.isAfectedByRecordSavedDetail());
        enter(m_ButtonsAfectedByRecordNavigateFirst,
              f.isAfectedByRecordNavigateFirst(false, false, false));
        enter(m_ButtonsAfectedByRecordNavigateLast, f.isAfectedByRecordNavigateLast());
        enter(m_ButtonsAfectedByRecordNavigateNoRecords, f.isAfectedByRecordNavigateNoRecords());
        enter(m_ButtonsAfectedByInitialization, f.isAfectedByInitialization());
        enter(m_ButtonsAfectedByRecordNavigateNext,
              f.isAfectedByRecordNavigateNext(false, false, false));
        enter(m_ButtonsAfectedByRecordNavigatePrev,
              f.isAfectedByRecordNavigatePrevious(false, false, false));
        enter(m_ButtonsAfectedByRecordNavigateQbe, f.isAfectedByRecordNavigateQbe());
        enter(m_ButtonsAfectedByRecordDelete, f.isAfectedByRecordDeleted());
        enter(m_ButtonsAfectedByRecordDeleteDetail, f.isAfectedByRecordDeletedDetail());
        enter(m_ButtonsAfectedByRecordNavigateGoto,
              f.isAfectedByRecordNavigateGoto(false, false, false));
    }
    // Components are touched without the helper's lock: their own locks come first elsewhere.

    if (host::Beans::isDesignTime())
        return component;
    // A misspelt function ("NXT") gives a button that never acts: the application is told,
    // once, instead of being left with a toolbar that silently does nothing.
    if (!isKnownFunction(function)) {
        binding::QueryNavigator* nav = nullptr;
        bool first;
        {
            std::lock_guard guard(m_lock);
            first = std::find(m_UnknownSeen.begin(), m_UnknownSeen.end(), function) ==
                    m_UnknownSeen.end();
            if (first) {
                m_UnknownSeen.push_back(function);
                nav = navigator;
                if (!nav)
                    m_UnknownUnheard.push_back(function);
            }
        }
        if (first) {
            const rt::IllegalArgumentException failure = unknownFunction(function);
            rt::printDiagnostic(failure, std::cout);
            std::cout.flush();
            if (nav)
                nav->getRelationView().reportFailure(failure);
            else
                rt::printException(failure, std::cout);
            std::cout.flush();
        }
    }
    if (function != UNKNOWN)
        component->setEnabled(false);
    if (function == RETRIEVE || function == INSERT || function == QBE)
        component->setEnabled(true);
    return component;
}

// The caller must hold m_lock. A category added to the class has to be listed here as well as in
// add.
void DBToolbarHelper::forget(host::Component* component) {
    // A removed component may be destroyed by its owner right after: no table may keep it.
    for (Category* list :
         {&m_ButtonsAfectedByColumnChanged, &m_ButtonsAfectedByColumnChangedDetail,
          &m_ButtonsAfectedByRecordSaved, &m_ButtonsAfectedByRecordSavedDetail,
          &m_ButtonsAfectedByRecordNavigateFirst, &m_ButtonsAfectedByRecordNavigateLast,
          &m_ButtonsAfectedByRecordNavigateNoRecords, &m_ButtonsAfectedByInitialization,
          &m_ButtonsAfectedByRecordNavigateNext, &m_ButtonsAfectedByRecordNavigatePrev,
          &m_ButtonsAfectedByRecordNavigateQbe, &m_ButtonsAfectedByRecordDelete,
          &m_ButtonsAfectedByRecordDeleteDetail, &m_ButtonsAfectedByRecordNavigateGoto}) {
        std::erase_if(
            *list, [&](const ComponentAndEnabledValue& e) { return e.m_Component == component; });
    }
    m_Buttons.erase(component);
    std::erase_if(m_ButtonsFunction, [&](const auto& entry) { return entry.second == component; });
}

host::Component* DBToolbarHelper::remove(host::Component* component, const std::string& function) {
    std::lock_guard guard(m_lock);
    m_Buttons.erase(component);
    // The name is released only if it still belongs to this component. If A and then B were added
    // as SAVE, removing A leaves the name with B.
    auto it = m_ButtonsFunction.find(function);
    if (it != m_ButtonsFunction.end() && it->second == component)
        m_ButtonsFunction.erase(it);
    // Registered elsewhere under another name? Then it stays; otherwise drop it everywhere.
    bool stillRegistered = std::any_of(m_ButtonsFunction.begin(), m_ButtonsFunction.end(),
                                       [&](const auto& e) { return e.second == component; });
    if (!stillRegistered)
        forget(component);
    return component;
}

void DBToolbarHelper::removeAll() {
    std::vector<host::Component*> components;
    DBToolbarModelBase* style;
    DBToolbarBase* bar;
    {
        std::lock_guard guard(m_lock);
        for (auto& [component, function] : m_Buttons)
            components.push_back(component);
        style = m_Style;
        bar = toolbar;
    }
    if (style && bar) {
        for (host::Component* c : components) {
            if (style->contains(c))
                bar->remove(c);
        }
    }
    std::lock_guard guard(m_lock);
    for (host::Component* c : components)
        forget(c);
    m_Buttons.clear();
    m_ButtonsFunction.clear();
}

std::string DBToolbarHelper::getFunctionString(const rt::Object* object) {
    std::lock_guard guard(m_lock);
    // An object that is not a component casts to null, which is never a key, so it yields UNKNOWN.
    // The const_cast only serves the lookup; nothing is modified.
    auto* component = dynamic_cast<const host::Component*>(object);
    auto it = m_Buttons.find(const_cast<host::Component*>(component));
    return it == m_Buttons.end() ? UNKNOWN : it->second;
}

host::Component* DBToolbarHelper::getComponent(const std::string& function) {
    std::lock_guard guard(m_lock);
    auto it = m_ButtonsFunction.find(function);
    return it == m_ButtonsFunction.end() ? nullptr : it->second;
}

void DBToolbarHelper::enableAll(bool enabled) {
    // Copied under the lock and set outside it, as in add. A component registered under two names
    // is simply set twice.
    std::vector<host::Component*> components;
    {
        std::lock_guard guard(m_lock);
        for (auto& [function, component] : m_ButtonsFunction)
            components.push_back(component);
    }
    for (host::Component* c : components)
        c->setEnabled(enabled);
}

void DBToolbarHelper::setAutomaticLayout(host::Container*) {}

// ---- Models ---------------------------------------------------------------------------------

DBToolbarModelBase* DBToolbarHelper::getStyle() {
    std::lock_guard guard(m_lock);
    return m_Style;
}

void DBToolbarHelper::forgetStyle(const DBToolbarModelBase* model) {
    std::lock_guard guard(m_lock);
    if (m_Style == model)
        m_Style = nullptr;
}

int DBToolbarHelper::getComponentIndex(const host::Component* component, int) {
    DBToolbarModelBase* style = getStyle();
    if (!style || !style->contains(component))
        return -1;
    return style->getOrder(component);
}

void DBToolbarHelper::setStyle(DBToolbarModelBase* model) {
    if (!model)
        return;
    DBToolbarModelBase* old = getStyle();
    if (old && toolbar) {
        for (host::Component* c : model->getInvisibleComponents())
            toolbar->remove(c);
        if (model != old) {
            for (host::Component* c : old->getVisibleComponents())
                toolbar->remove(c);
        }
    }
    {
        std::lock_guard guard(m_lock);
        m_Style = model;
    }
    int size = model->getSize();
    if (size == 0)
        return;
    std::vector<std::pair<host::Component*, std::string>> placed(size);
    for (host::Component* c : model->getVisibleComponents()) {
        int order = model->getOrder(c);
        if (order < 0 || order >= size)
            throw rt::IndexOutOfBoundsException("Order " + std::to_string(order) +
                                                " outside the model's " + std::to_string(size) +
                                                " visible components");
        placed[order] = {c, model->getFunction(c)};
    }
    if (!toolbar)
        throw rt::NullPointerException("The helper has no toolbar to lay the model out on");
    for (int i = 0; i < size; ++i) {
        if (!placed[i].first)
            throw rt::NullPointerException("No visible component at order " + std::to_string(i));
        toolbar->add(placed[i].first, placed[i].second);
    }
}

// ---- Binding --------------------------------------------------------------------------------

void DBToolbarHelper::setQueryNavigator(const std::string& name) {
    // The lookup runs before m_lock is taken, so no call into the navigator class is made while
    // holding it. At design time only the name is stored.
    binding::QueryNavigator* found = host::Beans::isDesignTime()
                                         ? nullptr
                                         : binding::QueryNavigator::getQueryNavigatorObject(name);
    std::lock_guard guard(m_lock);
    queryNavigatorName = name;
    // This sets the reference but adds no listeners; only setQueryNavigatorObject subscribes.
    if (!host::Beans::isDesignTime())
        navigator = found;
}

std::string DBToolbarHelper::getQueryNavigator() {
    std::lock_guard guard(m_lock);
    return queryNavigatorName;
}

binding::QueryNavigator* DBToolbarHelper::getQueryNavigatorObject() {
    std::lock_guard guard(m_lock);
    return navigator;
}

void DBToolbarHelper::unbind() {
    auto& reg = registry();
    std::vector<binding::NavigatorRef> details;
    binding::QueryNavigator* own;
    {
        std::lock_guard guard(reg.lock());
        own = std::exchange(m_subscribed, nullptr);
        details = std::exchange(m_details, {});
        reg.unbindLocked(this);
    }
    if (own) {
        own->removeRecordNavigateListener(this);
        own->removeColumnDataListener(this);
        own->removeRecordSaveListener(this);
        own->removeRecordSaveExceptionListener(this);
    }
    for (binding::QueryNavigator* detail : details) {
        if (!detail)
            continue; // destroyed already, and its lists with it
        detail->removeColumnDataListener(this);
        detail->removeRecordSaveListener(this);
    }
}

void DBToolbarHelper::setQueryNavigatorObject(binding::QueryNavigator* qn) {
    bool subscribed;
    {
        std::lock_guard guard(registry().lock());
        subscribed = qn != nullptr && m_subscribed == qn;
    }
    {
        std::lock_guard guard(m_lock);
        if (qn == navigator && (qn == nullptr || subscribed))
            return;
        navigator = qn;
    }
    if (host::Beans::isDesignTime())
        return;
    // Re-bound (or unbound): the former navigator and its details keep no pointer to this helper.
    unbind();
    if (!qn)
        return;
    std::vector<DBToolbarHelper*> masters;
    {
        auto& reg = registry();
        std::lock_guard guard(reg.lock());
        reg.bindLocked(qn, this);
        m_subscribed = qn;
        for (binding::Synchronizable* node :
             binding::QuerySynchronizer::pathFromRootEnumeration(qn)) {
            if (!node)
                continue;
            DBToolbarHelper* master =
                boundHelperLocked(dynamic_cast<binding::QueryNavigator*>(node));
            if (!master || master == this)
                continue;
            if (std::find(master->m_details.begin(), master->m_details.end(), qn) ==
                master->m_details.end())
                master->m_details.push_back(qn);
            masters.push_back(master);
        }
    }
    qn->addRecordNavigateListener(this);
    qn->addColumnDataListener(this);
    qn->addRecordSaveListener(this);
    qn->addRecordSaveExceptionListener(this);
    for (DBToolbarHelper* master : masters) {
        qn->addColumnDataListener(master);
        qn->addRecordSaveListener(master);
    }
    setQueryNavigator(qn->getName());
    // A navigator whose query already ran sends no events until it moves: the buttons learn its
    // state now instead of waiting, all disabled, for a restart.
    qn->describeTo(*this);
    reportUnknownTo(*qn);
}

// ---- Categories -----------------------------------------------------------------------------

void DBToolbarHelper::enableCollectionButtons(const Category& list, bool value) {
    // With value false, an entry coded enabled is switched off and one coded disabled is switched
    // on. The save tables rely on this.
    for (const ComponentAndEnabledValue& e : list) {
        if (e.m_EnabledValue == BUTTON_AFFECTED_ENABLED)
            e.m_Component->setEnabled(value);
        else if (e.m_EnabledValue == BUTTON_AFFECTED_DISABLED)
            e.m_Component->setEnabled(!value);
    }
}

void DBToolbarHelper::apply(const Category& list, bool value) {
    // A copy, so the components are set without the helper's lock held.
    Category copy;
    {
        std::lock_guard guard(m_lock);
        copy = list;
    }
    enableCollectionButtons(copy, value);
}

// Lists only the categories whose codes depend on the flags. The others are fixed at registration,
// and their codes yield null here.
DBToolbarHelper::Category* DBToolbarHelper::categoryFor(int code) {
    switch (code) {
    case VEC_AFFECTED_BY_NAVIGATE_NEXT:
        return &m_ButtonsAfectedByRecordNavigateNext;
    case VEC_AFFECTED_BY_NAVIGATE_PREVIOUS:
        return &m_ButtonsAfectedByRecordNavigatePrev;
    case VEC_AFFECTED_BY_NAVIGATE_FIRST:
        return &m_ButtonsAfectedByRecordNavigateFirst;
    case VEC_AFFECTED_BY_NAVIGATE_GOTO:
        return &m_ButtonsAfectedByRecordNavigateGoto;
    case VEC_AFFECTED_BY_SAVE:
        return &m_ButtonsAfectedByRecordSaved;
    default:
        return nullptr;
    }
}

// Recomputes codes only and touches no component, so callers follow it with apply on the same
// category. Otherwise the buttons would keep the state of the previous event.
void DBToolbarHelper::changeCollectionsAffectedByRecordNavigate(int code, bool r, bool s, bool d) {
    std::lock_guard guard(m_lock);
    Category* list = categoryFor(code);
    if (!list)
        return;
    for (ComponentAndEnabledValue& e : *list) {
        DBFunction f(e.m_Function);
        int value = 0;
        switch (code) {
        case VEC_AFFECTED_BY_NAVIGATE_NEXT:
            value = f.isAfectedByRecordNavigateNext(r, s, d);
            break;
        case VEC_AFFECTED_BY_NAVIGATE_PREVIOUS:
            value = f.isAfectedByRecordNavigatePrevious(r, s, d);
            break;
        case VEC_AFFECTED_BY_NAVIGATE_FIRST:
            value = f.isAfectedByRecordNavigateFirst(r, s, d);
            break;
        case VEC_AFFECTED_BY_NAVIGATE_GOTO:
            value = f.isAfectedByRecordNavigateGoto(r, s, d);
            break;
        // Only the save category gets here, because categoryFor has already turned away other
        // codes. It uses s alone; r and d have no effect.
        default:
            value = f.isAfectedByRecordSaved(s);
            break;
        }
        // An entry is never downgraded to "not affected"; a result of 0 would leave its last code
        // in place.
        if (value > 0)
            e.m_EnabledValue = value;
    }
}

// ---- Events ---------------------------------------------------------------------------------

DBToolbarHelper::Flags DBToolbarHelper::currentFlags() {
    binding::QueryNavigator* nav = getQueryNavigatorObject();
    Flags f;
    // Without a navigator the default flags are returned, and without a current record r and d
    // keep their defaults while s still comes from the set.
    if (!nav)
        return f;
    auto record = nav->getCurrentRecord();
    f.s = nav->isSetDirty();
    if (record) {
        f.r = record->isDirty();
        f.d = record->isDeleted();
    }
    return f;
}

// The caller must hold m_lock, as navigator is read here. The cast to rt::Object makes both
// addresses refer to the same base, and the null test keeps an event without a source from
// matching an unbound helper.
bool DBToolbarHelper::isOwn(const binding::ColumnDataEvent& e) const {
    return e.getSource() != nullptr && e.getSource() == static_cast<const rt::Object*>(navigator);
}

void DBToolbarHelper::onBeforeColumnDataChange(const binding::ColumnDataEvent&) {}
void DBToolbarHelper::onBeforeRecordSave(const binding::RecordSaveEvent&) {}
void DBToolbarHelper::onBeforeRecordNavigate(const binding::RecordNavigateEvent&) {}

void DBToolbarHelper::onAfterColumnDataChange(const binding::ColumnDataEvent& e) {
    int t = e.getType();
    int c = e.getColumnIndex();
    bool own;
    {
        // Events from details arrive here too, through the listeners added for masters, so the
        // source decides which set of tables applies.
        std::lock_guard guard(m_lock);
        own = isOwn(e);
    }
    if (own) {
        if (t == 0 && c != -1) {
            apply(m_ButtonsAfectedByColumnChanged, true);
        } else if (t == 1 && c != -1) {
            // Handled like a save. With a clean set, SAVE, CLEAR and SAVEALL have code 1 and are
            // disabled by the false below, while DELETE has 2 and is enabled.
            Flags f = currentFlags();
            changeCollectionsAffectedByRecordNavigate(VEC_AFFECTED_BY_SAVE, false, f.s, f.d);
            apply(m_ButtonsAfectedByRecordSaved, false);
        } else if (t == 2) {
            apply(m_ButtonsAfectedByRecordDelete, true);
        }
        return;
    }
    if (t == 0 && c != -1)
        apply(m_ButtonsAfectedByColumnChangedDetail, true);
    else if (t == 2 && c != -1)
        apply(m_ButtonsAfectedByRecordDeleteDetail, true);
}

void DBToolbarHelper::onAfterRecordSave(const binding::RecordSaveEvent& e) {
    binding::QueryNavigator* nav = getQueryNavigatorObject();
    bool own = e.getSource() != nullptr && e.getSource() == static_cast<rt::Object*>(nav);
    // A detail was saved, or no navigator is bound: only the master's SAVE is affected.
    if (!own) {
        apply(m_ButtonsAfectedByRecordSavedDetail, false);
        return;
    }
    Flags f = currentFlags();
    changeCollectionsAffectedByRecordNavigate(VEC_AFFECTED_BY_SAVE, false, f.s, f.d);
    apply(m_ButtonsAfectedByRecordSaved, false);
    if (e.getSaveType() != 0)
        return;
    // nav cannot be null here, because own was true only for a non-null source equal to it. When
    // editing is blocked on a non-empty set, the column-change table applied with false disables
    // SAVE, SAVEALL, CLEAR and DELETE.
    if (nav->isEditBlocked() && !nav->isEmpty()) {
        apply(m_ButtonsAfectedByColumnChanged, false);
        return;
    }
    // Reuses the backward-move table to enable NEXT and LAST and to set the save group from the
    // flags. With all flags false, SAVE, CLEAR and SAVEALL go off and DELETE comes on.
    changeCollectionsAffectedByRecordNavigate(VEC_AFFECTED_BY_NAVIGATE_PREVIOUS, f.r, f.s, f.d);
    apply(m_ButtonsAfectedByRecordNavigatePrev, true);
}

void DBToolbarHelper::onAfterRecordNavigate(const binding::RecordNavigateEvent& e) {
    // Cases that depend on the flags refresh their codes before applying; types 7 and 5 use fixed
    // tables and apply directly. Types not listed change nothing.
    switch (e.getType()) {
    case 7:
        apply(m_ButtonsAfectedByInitialization, true);
        return;
    case 2: {
        Flags f = currentFlags();
        changeCollectionsAffectedByRecordNavigate(VEC_AFFECTED_BY_NAVIGATE_NEXT, f.r, f.s, f.d);
        apply(m_ButtonsAfectedByRecordNavigateNext, true);
        return;
    }
    case 0: {
        Flags f = currentFlags();
        changeCollectionsAffectedByRecordNavigate(VEC_AFFECTED_BY_NAVIGATE_FIRST, f.r, f.s, f.d);
        apply(m_ButtonsAfectedByRecordNavigateFirst, true);
        return;
    }
    case 3: {
        Flags f = currentFlags();
        changeCollectionsAffectedByRecordNavigate(VEC_AFFECTED_BY_NAVIGATE_PREVIOUS, f.r, f.s, f.d);
        apply(m_ButtonsAfectedByRecordNavigatePrev, true);
        return;
    }
    case 5:
        apply(m_ButtonsAfectedByRecordNavigateQbe, true);
        return;
    case 6: {
        Flags f = currentFlags();
        // The two dirty flags come from the event, not from the navigator's present state; only
        // the deleted flag is asked of the navigator.
        changeCollectionsAffectedByRecordNavigate(VEC_AFFECTED_BY_NAVIGATE_GOTO, e.isRecordDirty(),
                                                  e.isSetDirty(), f.d);
        apply(m_ButtonsAfectedByRecordNavigateGoto, true);
        return;
    }
    case 4: {
        binding::QueryNavigator* nav = getQueryNavigatorObject();
        // With editing blocked on a non-empty set the buttons stay exactly as they are.
        if (nav && nav->isEditBlocked() && !nav->isEmpty())
            return;
        Flags f = currentFlags();
        changeCollectionsAffectedByRecordNavigate(VEC_AFFECTED_BY_NAVIGATE_PREVIOUS, f.r, f.s, f.d);
        apply(m_ButtonsAfectedByRecordNavigatePrev, true);
        return;
    }
    default:
        return;
    }
}

void DBToolbarHelper::onBoundaryRecord(const binding::RecordNavigateEvent& e) {
    switch (e.getType()) {
    // The first-record boundary gets the same treatment as a move to the first record, flags
    // included.
    case 8: {
        Flags f = currentFlags();
        changeCollectionsAffectedByRecordNavigate(VEC_AFFECTED_BY_NAVIGATE_FIRST, f.r, f.s, f.d);
        apply(m_ButtonsAfectedByRecordNavigateFirst, true);
        return;
    }
    case 9:
        // The tables for types 9 and 10 do not depend on the flags, so they need no refresh.
        apply(m_ButtonsAfectedByRecordNavigateLast, true);
        return;
    case 10:
        apply(m_ButtonsAfectedByRecordNavigateNoRecords, true);
        return;
    default:
        return;
    }
}

void DBToolbarHelper::onRecordSaveException(const binding::RecordSaveExceptionEvent&) {
    // The changes are still unsaved after a failure, so SAVE, SAVEALL, CLEAR and DELETE are
    // enabled as after an edit, and the user can retry or discard.
    apply(m_ButtonsAfectedByColumnChanged, true);
}

} // namespace formwork::db::awt
