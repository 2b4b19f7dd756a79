// SPDX-License-Identifier: MIT
// OpenResults: the result sets a session has handed out and not yet closed, so that closing the
// connection closes them with a clear reason (driver-internal).
#pragma once

#include <string>
#include <vector>

namespace formwork::sql {
class ResultSet;
}

namespace formwork::sql::detail {

class OpenResults {
public:
    void add(ResultSet* rs) { m_open.push_back(rs); }
    void remove(ResultSet* rs) noexcept;
    // Closes each one; later use fails with this message and SQLSTATE.
    void closeAll(const std::string& message, const std::string& sqlState) noexcept;
    size_t size() const { return m_open.size(); }

private:
    std::vector<ResultSet*> m_open;
};

} // namespace formwork::sql::detail
