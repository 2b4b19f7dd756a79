// SPDX-License-Identifier: MIT
// ProjBinder: a control's binding to one column of a relation view.
#include "binding/MultiView.h"
#include "binding/ProjLink.h"
#include "binding/RelationView.h"

namespace formwork::binding {

ProjBinder::ProjBinder(RelationView& view, int column, ProjLink& link)
    : m_view(view), m_column(column), m_link(link) {}

std::string ProjBinder::getProjectionName() const {
    return m_view.getMetaData().getColumnLabel(m_column);
}

bool ProjBinder::isWritable() const {
    MultiView::Guard g(m_view.getMultiView());
    return m_view.getMetaData().isWritable(m_column) && !m_view.isReadOnly() &&
           m_view.isCurrentRecordWritable();
}

} // namespace formwork::binding
