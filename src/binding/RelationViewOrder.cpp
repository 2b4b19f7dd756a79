// SPDX-License-Identifier: MIT
// RelationView: the order and the filter a user picks for the rows (a grid's headings and filter
// row); the query runs again in the database, its unsaved changes never dropped for it.
#include "binding/BindingException.h"
#include "binding/Messages.h"
#include "binding/MultiView.h"
#include "binding/RelationView.h"

#include <utility>

namespace formwork::binding {

void RelationView::setSortOrder(int column, SortDirection direction) {
    MultiView::Guard g(*m_multiView);
    if (direction == SortDirection::None || column == 0) {
        column = 0;
        direction = SortDirection::None;
    } else {
        checkColumn(column);
    }
    if (column == m_sortColumn && direction == m_sortDirection)
        return;
    auto before = std::pair(m_sortColumn, m_sortDirection);
    m_sortColumn = column;
    m_sortDirection = direction;
    m_reordering = true; // the rows stay the same: a count of them holds
    try {
        requery();
    } catch (...) {
        m_reordering = false;
        std::tie(m_sortColumn, m_sortDirection) = before;
        throw;
    }
}

void RelationView::clearSortOrder() {
    setSortOrder(0, SortDirection::None);
}

int RelationView::getSortColumn() {
    MultiView::Guard g(*m_multiView);
    return m_sortColumn;
}

RelationView::SortDirection RelationView::getSortDirection() {
    MultiView::Guard g(*m_multiView);
    return m_sortDirection;
}

void RelationView::setFilter(std::vector<std::string> criteria) {
    MultiView::Guard g(*m_multiView);
    if (criteria.size() > m_columns.size())
        criteria.resize(m_columns.size());
    std::vector<std::string> before = m_filter;
    m_filter = std::move(criteria);
    try {
        requery();
    } catch (...) {
        m_filter = std::move(before);
        throw;
    }
}

std::vector<std::string> RelationView::getFilter() {
    MultiView::Guard g(*m_multiView);
    return m_filter;
}

void RelationView::requery() {
    // A re-read lets the held rows go: edits in them (or in the details, which follow) would
    // be lost, so the user saves or undoes them first.
    if (m_rows.dirtyRows() > 0 || detailsDirty())
        throw BindingException(Messages::text(Messages::REQUERY_PENDING_EDITS));
    if (m_qbe)
        stopQBE();
    if (m_master)
        m_detailKey = masterValues();
    reset(true);
}

std::string RelationView::orderByClause() {
    if (m_sortColumn == 0 || !m_described || static_cast<size_t>(m_sortColumn) > m_columns.size())
        return m_request.getOrderBy();
    // Result positions, not names: they need no quoting, stay right for joins whose labels
    // repeat, and mean the same inside the query-by-example wrapper.
    const bool descending = m_sortDirection == SortDirection::Descending;
    std::string clause =
        std::to_string(m_columns[static_cast<size_t>(m_sortColumn) - 1].resultColumn);
    // NULL as the least value on every database (SQLite's way; PostgreSQL puts it last).
    clause += descending ? " DESC NULLS LAST" : " ASC NULLS FIRST";
    findKeyColumns();
    if (m_rowidColumn) {
        clause += ", " + std::to_string(m_rowidColumn);
    } else {
        for (int c : m_keyColumns) {
            if (c != m_sortColumn)
                clause += ", " + std::to_string(m_columns[static_cast<size_t>(c) - 1].resultColumn);
        }
    }
    return clause;
}

} // namespace formwork::binding
