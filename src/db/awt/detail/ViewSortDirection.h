// SPDX-License-Identifier: MIT
// A grid's sort direction as a relation view's: the stores that sort a view from the headings
// (the row cache and the result-set store) share it.
#pragma once

#include "binding/RelationView.h"
#include "db/awt/DataSource.h"

namespace formwork::db::awt::detail {

inline binding::RelationView::SortDirection viewDirection(DataSource::SortDirection d) {
    switch (d) {
    case DataSource::SortDirection::Ascending:
        return binding::RelationView::SortDirection::Ascending;
    case DataSource::SortDirection::Descending:
        return binding::RelationView::SortDirection::Descending;
    default:
        return binding::RelationView::SortDirection::None;
    }
}

} // namespace formwork::db::awt::detail
