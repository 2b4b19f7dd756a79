// SPDX-License-Identifier: MIT
// AutoDetail: the description of a detail view.
#include "binding/AutoDetail.h"

#include "rt/Exception.h"

namespace formwork::binding {

AutoDetail::AutoDetail(RelationView& master, Request detail, std::vector<std::string> masterColumns)
    : m_master(&master), m_request(std::move(detail)), m_masterColumns(std::move(masterColumns)) {
    if (m_masterColumns.empty())
        throw rt::IllegalArgumentException("A detail needs the master columns it joins on");
}

} // namespace formwork::binding
