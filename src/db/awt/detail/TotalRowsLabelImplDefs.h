// SPDX-License-Identifier: MIT
// TotalRowsLabelImpl's definitions; included only by the two total-rows labels' .cpp files.
#pragma once

#include "base/CurrencyFormat.h"
#include "binding/QueryNavigator.h"
#include "binding/RecordNavigateEvent.h"
#include "binding/RecordSaveEvent.h"
#include "db/awt/TotalRowsLabelImpl.h"
#include "host/Beans.h"
#include "rt/Locale.h"

namespace formwork::db::awt::detail {

template <class Base>
TotalRowsLabelImpl<Base>::TotalRowsLabelImpl(std::string (*caption)(), bool namesItself,
                                             std::string (*filtered)())
    : Base("Total#Recs"), m_caption(caption), m_filtered(filtered), m_namesItself(namesItself) {}

template <class Base>
void TotalRowsLabelImpl<Base>::listenThrough(binding::RecordNavigateEventListener* navigate,
                                             binding::RecordSaveEventListener* save) {
    m_navigate = navigate;
    m_save = save;
}

template <class Base> void TotalRowsLabelImpl<Base>::unbind() {
    // A navigator destroyed first reads null here, and took its listener lists with it.
    if (binding::QueryNavigator* nav = navigator) {
        nav->removeRecordNavigateListener(m_navigate);
        nav->removeRecordSaveListener(m_save);
    }
    navigator = nullptr;
}

template <class Base> void TotalRowsLabelImpl<Base>::setQueryNavigator(const std::string& name) {
    queryNavigatorName = name;
}

template <class Base> std::string TotalRowsLabelImpl<Base>::getQueryNavigator() {
    return queryNavigatorName;
}

template <class Base>
void TotalRowsLabelImpl<Base>::setQueryNavigatorObject(binding::QueryNavigator* nav) {
    if (nav == navigator)
        return;
    unbind();
    navigator = nav;
    if (!nav || host::Beans::isDesignTime())
        return;
    if (m_namesItself)
        setQueryNavigator(nav->getName());
    isLast = nav->isLastRowKnown();
    nav->addRecordNavigateListener(m_navigate);
    nav->addRecordSaveListener(m_save);
    // A view in server mode knows its count already: it shows at once.
    if (nav->isKeyed())
        setTotalNoOfRows();
}

template <class Base> binding::QueryNavigator* TotalRowsLabelImpl<Base>::getQueryNavigatorObject() {
    return navigator;
}

template <class Base> void TotalRowsLabelImpl<Base>::setTotalNoOfRows() {
    binding::QueryNavigator* nav = navigator;
    if (!nav)
        return;
    const std::string caption = m_caption();
    if (nav->isEmpty()) {
        this->setText(caption + "0");
        return;
    }
    if (isLast && nav->isKeyed()) {
        // Server mode: the count of a big table, first the database's estimate ("~"), in the
        // locale's grouping, which a number that large needs to be read.
        const base::CurrencyFormat format(rt::Locale::getDefault());
        auto number = [&](int n, bool exact) { return (exact ? "" : "~") + format.grouped(n); };
        const std::string rows = number(nav->getRowCount(), nav->isRowCountExact());
        if (std::optional<std::pair<int, bool>> whole = nav->getUnfilteredRowCount()) {
            this->setText(m_filtered() + rows + " " + caption +
                          number(whole->first, whole->second));
            return;
        }
        this->setText(caption + rows);
        return;
    }
    if (isLast) {
        const int rows = nav->getRowCount();
        // One row counted on an empty navigator is its placeholder record.
        this->setText(caption +
                      ((rows == 1 && nav->isEmpty()) ? std::string("0") : std::to_string(rows)));
        return;
    }
    this->setText(caption + "?");
}

template <class Base>
void TotalRowsLabelImpl<Base>::afterRecordNavigate(const binding::RecordNavigateEvent& e) {
    using E = binding::RecordNavigateEvent;
    const int type = e.getType();
    if (type == E::INITIALIZED)
        isLast = false;
    if (type == E::INITIALIZED || type == E::FIRST || type == E::QBE || type == E::ROWS_CHANGED)
        setTotalNoOfRows();
}

template <class Base>
void TotalRowsLabelImpl<Base>::boundaryRecord(const binding::RecordNavigateEvent& e) {
    if (e.getType() != binding::RecordNavigateEvent::LAST_ROW_KNOWN)
        return;
    isLast = true;
    setTotalNoOfRows();
}

template <class Base>
void TotalRowsLabelImpl<Base>::afterRecordSave(const binding::RecordSaveEvent& e) {
    using S = binding::RecordSaveEvent;
    if (e.getStatus() != S::DONE)
        return;
    if ((e.getEventType() == S::RECORD &&
         (e.getSaveType() == S::INSERT || e.getSaveType() == S::DELETE)) ||
        e.getEventType() == S::ALL)
        setTotalNoOfRows();
}

} // namespace formwork::db::awt::detail
