// SPDX-License-Identifier: MIT
// OpenResults: registration and the closing sweep.
#include "sql/OpenResults.h"

#include "sql/ResultSet.h"

#include <algorithm>

namespace formwork::sql::detail {

void OpenResults::remove(ResultSet* rs) noexcept {
    auto it = std::find(m_open.begin(), m_open.end(), rs);
    if (it != m_open.end())
        m_open.erase(it);
}

void OpenResults::closeAll(const std::string& message, const std::string& sqlState) noexcept {
    // The list is emptied into a local first: PgResultSet::release() calls remove(), which would
    // otherwise erase from the vector this loop is walking.
    std::vector<ResultSet*> open;
    open.swap(m_open);
    for (ResultSet* rs : open)
        rs->closeWithReason(message, sqlState);
}

} // namespace formwork::sql::detail
