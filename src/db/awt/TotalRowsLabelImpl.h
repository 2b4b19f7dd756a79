// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::detail::TotalRowsLabelImpl
/// TotalRowsLabelImpl: the one body of TotalNumberOfRecordsLabel and JTotalNumberOfRecordsLabel
/// over their label base: binding, the row count and which events recompute it. The labels keep
/// their own listeners (and their locks) and hand the events on. Definitions in
/// detail/TotalRowsLabelImplDefs.h, compiled once per base by the two labels' .cpp files.
#pragma once

#include "binding/NavigatorRef.h"

#include <atomic>
#include <string>

namespace formwork::binding {
class QueryNavigator;
class RecordNavigateEvent;
class RecordNavigateEventListener;
class RecordSaveEvent;
class RecordSaveEventListener;
} // namespace formwork::binding

namespace formwork::db::awt::detail {

template <class Base> class TotalRowsLabelImpl : public Base {
public:
    /// Only stored: the name binds nothing.
    virtual void setQueryNavigator(const std::string& name);
    virtual std::string getQueryNavigator();
    virtual void setQueryNavigatorObject(binding::QueryNavigator* navigator);
    virtual binding::QueryNavigator* getQueryNavigatorObject();
    virtual void setTotalNoOfRows();

protected:
    /// `caption` is the bundle text before the count; `namesItself` also stores the navigator's
    /// name as the query navigator's when bound to it. `filtered` is the bundle text before the
    /// count of a filtered view in server mode ("filtered: 12 of 1,000").
    TotalRowsLabelImpl(std::string (*caption)(), bool namesItself, std::string (*filtered)());
    /// Called by the label itself, before its listeners go.
    void unbind();
    /// Where the navigator's events go: the listeners only hand them on.
    void listenThrough(binding::RecordNavigateEventListener* navigate,
                       binding::RecordSaveEventListener* save);
    void afterRecordNavigate(const binding::RecordNavigateEvent& e);
    void boundaryRecord(const binding::RecordNavigateEvent& e);
    void afterRecordSave(const binding::RecordSaveEvent& e);

    std::string queryNavigatorName;
    binding::NavigatorRef navigator;
    std::atomic<bool> isLast{false};

private:
    std::string (*m_caption)();
    std::string (*m_filtered)();
    bool m_namesItself;
    binding::RecordNavigateEventListener* m_navigate = nullptr;
    binding::RecordSaveEventListener* m_save = nullptr;
};

} // namespace formwork::db::awt::detail
