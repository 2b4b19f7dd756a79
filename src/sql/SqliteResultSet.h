// SPDX-License-Identifier: MIT
// SqliteResultSet: steps its SQLite statement one row per next(); cells are read in place
// (driver-internal).
#pragma once

#include "sql/ResultSet.h"
#include "sql/ResultSetMetaData.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace formwork::sql::detail {

class SqliteSession;

// A prepared statement handle, shared by its PreparedStatement and the result reading it.
struct SqliteStmt {
    explicit SqliteStmt(sqlite3_stmt* s) : stmt(s) {}
    SqliteStmt(const SqliteStmt&) = delete;
    SqliteStmt& operator=(const SqliteStmt&) = delete;
    ~SqliteStmt();
    sqlite3_stmt* stmt;
    bool busy = false; // a result is reading it
};

class SqliteResultSet : public ResultSet {
public:
    // Takes the first step at once, so that a failing query fails here.
    SqliteResultSet(std::shared_ptr<SqliteSession> session, std::shared_ptr<SqliteStmt> stmt,
                    std::string sql, int fetchSize);
    ~SqliteResultSet() override;

    // The declared type code of every column of a statement.
    static std::vector<int> declaredTypes(sqlite3_stmt* stmt);
    // The description of a statement's columns; storage classes of the current row stand in for
    // the types of computed columns.
    static std::vector<ColumnMetaData> describe(sqlite3_stmt* stmt, bool onRow);
    // The current row's cell as a value of the kind its declared type calls for.
    static rt::Value value(sqlite3_stmt* stmt, int column, int declaredType, int storage);

protected:
    bool fetchRow() override;
    void release() noexcept override;
    int columnCount() const override { return m_columns; }
    std::unique_ptr<ResultSetMetaData> describe() override;
    bool isNullCell(int column) override;
    bool textCell(int column, std::string_view& text) override;
    rt::Value valueCell(int column) override;
    std::int64_t longCell(int column) override;
    double doubleCell(int column) override;
    rt::Bytes bytesCell(int column) override;

private:
    int storage(int column);
    bool step();

    std::shared_ptr<SqliteSession> m_session;
    std::shared_ptr<SqliteStmt> m_stmt;
    std::string m_sql;
    int m_columns;
    std::vector<int> m_declared;
    // The text of the current row's numbers, per column (see textCell).
    static constexpr size_t kNumberChars = 40;
    std::vector<std::array<char, kNumberChars>> m_numbers;
    std::vector<std::string> m_slowNumbers;
    bool m_pending = false; // the first row was stepped to but not yet handed out
    bool m_onRow = false;
    bool m_done = false;
};

} // namespace formwork::sql::detail
