// SPDX-License-Identifier: MIT
// ListBinder: a lookup query that fills a list, re-run as the bound view moves.
#include "binding/ListLink.h"
#include "binding/MultiView.h"
#include "binding/RelationView.h"

namespace formwork::binding {

// Keeps a list in step with a view's current record: refill() reads the join values, re-runs the
// lookup only when they differ from its present parameters, then rewinds it and notifies the link.
ListBinder::ListBinder(RelationView& owner, std::unique_ptr<RelationView> lookup, ListLink& link,
                       std::vector<int> joinColumns)
    : m_owner(owner), m_lookup(std::move(lookup)), m_link(link),
      m_joinColumns(std::move(joinColumns)) {}

ListBinder::~ListBinder() = default;

void ListBinder::refill() {
    if (!m_joinColumns.empty()) {
        std::vector<rt::Value> params;
        {
            // The owner's guard ends with this block, before the lookup's guard is taken.
            MultiView::Guard g(m_owner.getMultiView());
            bool current = m_owner.getCurrentRecordNumber() > 0 && !m_owner.isQBE();
            for (int c : m_joinColumns)
                params.push_back(current ? m_owner.getObject(c) : rt::Value());
        }
        MultiView::Guard g(m_lookup->getMultiView());
        if (params != m_lookup->m_request.getParameters()) {
            m_lookup->m_request.setParameters(std::move(params));
            m_lookup->restart();
        }
    }
    // Needed even without a re-run, since the link's previous walk may have left the lookup past
    // its last row.
    m_lookup->beforeFirst();
    m_link.notifyListChange(*this);
}

} // namespace formwork::binding
