// SPDX-License-Identifier: MIT
/// \class formwork::db::pro::RelationViewPlus
/// RelationViewPlus: a relation view that is itself a named data source for mediators. Once named
/// at run time it registers, through a MediatorDS of its own, every column of the current record
/// plus the pseudo-columns "RowNumber", "RowState" and "CurrentDataSource" (the view itself, which
/// the grid binds to), and passes every change of data, row state, current row or record set on to
/// its trigger listeners.
///
/// Columns of getValue/setValue are 0-based: 0..n-1 are the relation's columns 1..n, then come
/// the three pseudo-columns. Relation columns always address the current record; the row plays no
/// part. A write the layer refuses fires the exception event and is thrown to the caller.
#pragma once

#include "binding/RelationView.h"
#include "db/ProExport.h"
#include "rt/ListenerList.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

namespace formwork::binding {
class AutoDetail;
class ExceptionEventListener;
class MediatorDS;
class RelationViewMetaData;
} // namespace formwork::binding

namespace formwork::db::pro {

class FORMWORK_DB_PRO_EXPORT RelationViewPlus : public binding::RelationView {
public:
    static constexpr int numberOfSpecialFeatures = 3;
    /// The pseudo-columns, in the order they follow the relation's columns.
    static constexpr std::array<const char*, numberOfSpecialFeatures> SpecialFeatures = {
        "RowNumber", "RowState", "CurrentDataSource"};

    explicit RelationViewPlus(binding::Request request);
    explicit RelationViewPlus(const binding::AutoDetail& detail);
    ~RelationViewPlus() override;

    void goToInitialRecPos() override;
    /// The base naming, then (at run time) a fresh mediator and listener list; the mediator of
    /// an earlier name is destroyed, so that name no longer reaches this view. The trigger
    /// listeners carry over into the new list, but for the mediators bound by the earlier name.
    void setName(std::string name) override;

    /// getName() + "@" + the relation's column names joined by `separator`.
    std::string getDataName(const std::string& separator);

    binding::BeanValue getValue(int row, int column) override;
    /// SQLException and I/O failures of a relation column fire the exception event, then are
    /// thrown on; writes to the pseudo-columns never fail.
    void setValue(const binding::BeanValue& value, int row, int column) override;

    /// Triggers every registered listener once, the new one included. NullPointerException
    /// before the view was named at run time (there is no listener list yet).
    void addTriggerUIListener(binding::TriggerUIListener* listener) override;
    void removeTriggerUIListener(binding::TriggerUIListener* listener) override;

    /// Hear the failures of setValue.
    void addExceptionListener(binding::ExceptionEventListener* listener);
    void removeExceptionListener(binding::ExceptionEventListener* listener);

    /// getStateString (the state texts of "RowState") is the relation view's own.
    int getTotalNumberOfRows() override;
    int getCurrentRowNumber() override;

    /// Takes the mediator's registration back ("Could not destroy MediatorDS" when that fails).
    void close();

    const binding::BeanClass& getBeanClass() const override;
    static const binding::BeanClass& beanClass();

protected:
    void notifyDataChange(int projection, const binding::Record& record) override;
    void notifyRowStateChange() override;
    void notifyRowChange() override;
    void notifyRecordSetChange() override;

    /// Calls commitUI on every listener registered when it began, outside the view's lock.
    virtual void triggerUI();
    virtual binding::BeanValue getSpecialFeature(int index, int row);
    virtual void setSpecialFeature(int index, int row, const binding::BeanValue& value);
    /// 1-based columns of the relation.
    virtual int getColumnType(int column);
    virtual int getScale(int column);
    virtual binding::BeanValue getColumnValue(int column);
    virtual void setColumnValue(int column, const binding::BeanValue& value);

    /// Made by each run-time naming; null before the first.
    std::shared_ptr<rt::ListenerList<binding::TriggerUIListener>> triggerListeners;
    binding::RelationViewMetaData* m_MetaData = nullptr;

private:
    void init();
    /// The exception event of a refused write (the view's own reportFailure is another matter).
    void fireException(const std::exception& failure);
    std::shared_ptr<rt::ListenerList<binding::TriggerUIListener>> listeners() const;

    mutable std::mutex m_lock; // the listener list and the mediator
    std::unique_ptr<binding::MediatorDS> _mediatorDS;
    /// The name the current listener list was made for (set by init, under no other caller).
    std::string m_ListenedName;
    rt::ListenerList<binding::ExceptionEventListener> m_exceptionListeners;
};

} // namespace formwork::db::pro
