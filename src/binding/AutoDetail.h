// SPDX-License-Identifier: MIT
/// \class formwork::binding::AutoDetail
/// AutoDetail: the description of a detail view: its master, its query (whose "?"s take the
/// values of the master's join columns on the master's current record, in order) and those join
/// columns. The detail runs on the master's multi-view and re-runs its query when the master moves.
#pragma once

#include "binding/Export.h"
#include "binding/Request.h"

#include <string>
#include <vector>

namespace formwork::binding {

class RelationView;

class FORMWORK_BINDING_EXPORT AutoDetail {
public:
    AutoDetail(RelationView& master, Request detail, std::vector<std::string> masterColumns);

    RelationView& getMaster() const { return *m_master; }
    const Request& getRequest() const { return m_request; }
    const std::vector<std::string>& getMasterColumns() const { return m_masterColumns; }

private:
    RelationView* m_master;
    Request m_request;
    std::vector<std::string> m_masterColumns;
};

} // namespace formwork::binding
