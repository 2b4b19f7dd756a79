// SPDX-License-Identifier: MIT
/// \class formwork::sql::PreparedStatement
/// PreparedStatement: SQL with "?" placeholders whose values travel as bound parameters of every
/// rt::Value kind, null included. Parameters are numbered from 1 and all must be set.
#pragma once

#include "rt/Value.h"
#include "sql/Date.h"
#include "sql/Export.h"
#include "sql/ResultSet.h"
#include "sql/Time.h"
#include "sql/Timestamp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formwork::sql {

class FORMWORK_SQL_EXPORT PreparedStatement {
public:
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    virtual ~PreparedStatement() = default;

    void setNull(int index) { setObject(index, rt::Value()); }
    void setBoolean(int index, bool v) { setObject(index, rt::Value(v)); }
    void setInt(int index, std::int32_t v) { setObject(index, rt::Value(v)); }
    void setLong(int index, std::int64_t v) { setObject(index, rt::Value(v)); }
    void setDouble(int index, double v) { setObject(index, rt::Value(v)); }
    void setBigDecimal(int index, rt::Decimal v) { setObject(index, rt::Value(std::move(v))); }
    void setString(int index, std::string_view v) { setObject(index, rt::Value(v)); }
    void setBytes(int index, rt::Bytes v) { setObject(index, rt::Value(std::move(v))); }
    void setDate(int index, const Date& v) { setObject(index, rt::Value(v.toCivil())); }
    void setTime(int index, const Time& v) { setObject(index, rt::Value(v.toCivil())); }
    void setTimestamp(int index, const Timestamp& v) { setObject(index, rt::Value(v.toCivil())); }
    /// SQLException (07009) for an index outside 1..getParameterCount().
    virtual void setObject(int index, rt::Value value);
    virtual void clearParameters();
    int getParameterCount() const { return static_cast<int>(m_params.size()); }

    /// SQLException (07001) when a parameter has no value. The result lives on its own.
    virtual std::unique_ptr<ResultSet> executeQuery() = 0;
    virtual int executeUpdate() = 0;
    /// The affected rows of the last executeUpdate when the statement was prepared for keys.
    virtual std::unique_ptr<ResultSet> getGeneratedKeys() = 0;

    virtual void setFetchSize(int rows);
    int getFetchSize() const { return m_fetchSize; }
    virtual void close() = 0;
    virtual bool isClosed() const = 0;

    /// The statement as the caller wrote it.
    const std::string& getSQL() const { return m_sql; }

protected:
    PreparedStatement(std::string sql, int parameterCount, int fetchSize);

    const std::vector<std::optional<rt::Value>>& parameters() const { return m_params; }
    void checkParametersSet() const;

private:
    std::string m_sql;
    std::vector<std::optional<rt::Value>> m_params;
    int m_fetchSize;
};

} // namespace formwork::sql
