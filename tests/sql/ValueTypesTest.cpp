// SPDX-License-Identifier: MIT
// Date, Time, Timestamp text forms and parsers; SQLException chaining; the SQL lexer.
#include "rt/Exception.h"
#include "sql/SQLException.h"
#include "sql/SqlText.h"
#include "sql/Timestamp.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

TEST(SqlTimeValues, PrintInTheHostsFormsAndParseBack) {
    struct Case {
        const char* text;
        const char* printed;
    } timestamps[] = {
        {"2001-02-03 04:05:06", "2001-02-03 04:05:06.0"},
        {"2001-02-03 04:05:06.0", "2001-02-03 04:05:06.0"},
        {"2001-02-03 04:05:06.120", "2001-02-03 04:05:06.12"},
        {"1969-12-31 23:59:59.999999999", "1969-12-31 23:59:59.999999999"},
        {"2001-2-3 04:05:06.000000001", "2001-02-03 04:05:06.000000001"},
    };
    for (const auto& c : timestamps) {
        SCOPED_TRACE(c.text);
        sql::Timestamp ts = sql::Timestamp::valueOf(c.text);
        EXPECT_EQ(c.printed, ts.toString());
        EXPECT_EQ(ts, sql::Timestamp::valueOf(ts.toString()));
        EXPECT_EQ(ts, sql::Timestamp(ts.toCivil()));
    }
    EXPECT_EQ(1, sql::Timestamp::valueOf("2001-02-03 04:05:06.000000001").getNanos());
    EXPECT_EQ("0999-01-02", sql::Date::valueOf("0999-01-02").toString());
    EXPECT_EQ("1950-07-04", sql::Date(1950, 7, 4).toString());
    EXPECT_EQ("07:08:09", sql::Time::valueOf("07:08:09").toString());
    EXPECT_EQ(sql::Date(2000, 2, 29), sql::Timestamp(2000, 2, 29, 1, 2, 3).getDate());
    EXPECT_LT(sql::Date(1969, 12, 31), sql::Date(1970, 1, 1));
}

TEST(SqlTimeValues, RejectMalformedTextAndFields) {
    struct Case {
        std::function<void()> f;
        const char* message;
    } cases[] = {
        {[] { sql::Timestamp::valueOf("2001-02-03"); },
         "Timestamp format must be yyyy-mm-dd hh:mm:ss[.fffffffff]"},
        {[] { sql::Date::valueOf("2001/02/03"); }, "Date format must be yyyy-mm-dd"},
        {[] { sql::Date(2001, 2, 29); }, "Date format must be yyyy-mm-dd"},
        {[] { sql::Time::valueOf("25:00:00"); }, "Time format must be hh:mm:ss"},
        {[] {
             sql::Timestamp ts;
             ts.setNanos(1000000000);
         },
         "nanos > 999999999 or < 0"},
        {[] { sql::Timestamp(2001, 1, 1, 0, 0, 0, -1); }, "nanos > 999999999 or < 0"},
    };
    for (const auto& c : cases) {
        try {
            c.f();
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_EQ(c.message, e.getMessage());
        }
    }
}

TEST(SqlException, ChainsFailuresInOrderAndKeepsTheStatement) {
    sql::SQLException first("first", "23505", 19);
    first.setSQL("INSERT INTO t VALUES (?)");
    first.setNextException(sql::SQLException("second", "40000"));
    first.setNextException(sql::SQLException("third"));
    sql::SQLException copy = first;
    ASSERT_NE(nullptr, copy.getNextException());
    EXPECT_EQ("second", copy.getNextException()->getMessage());
    ASSERT_NE(nullptr, copy.getNextException()->getNextException());
    EXPECT_EQ("third", copy.getNextException()->getNextException()->getMessage());
    EXPECT_EQ(nullptr, copy.getNextException()->getNextException()->getNextException());
    EXPECT_EQ("23505", copy.getSQLState());
    EXPECT_EQ(19, copy.getErrorCode());
    EXPECT_EQ("INSERT INTO t VALUES (?)", copy.getSQL());
    EXPECT_EQ("SQLException: first", copy.toString());
    const rt::Exception& base = copy;
    EXPECT_EQ("first", std::string(base.what()));
}

TEST(SqlText, NumbersOnlyRealPlaceholders) {
    struct Case {
        const char* sql;
        const char* numbered;
        int placeholders;
        const char* first;
    } cases[] = {
        {"SELECT ? , ?", "SELECT $1 , $2", 2, "select"},
        {"select '?', \"a?\" from t where x = ?", "select '?', \"a?\" from t where x = $1", 1,
         "select"},
        {"SELECT 'it''s ?' -- ?\n, ?", "SELECT 'it''s ?' -- ?\n, $1", 1, "select"},
        {"/* ? */ UPDATE t SET a = ?", "/* ? */ UPDATE t SET a = $1", 1, "update"},
        {"SELECT $$ ? $$, $tag$ ? $tag$, ?", "SELECT $$ ? $$, $tag$ ? $tag$, $1", 1, "select"},
        {"SELECT data ?? 'k'", "SELECT data ? 'k'", 0, "select"},
        {"  (SELECT 1)", "  (SELECT 1)", 0, "select"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto s = sql::detail::scanSql(c.sql, true);
        EXPECT_EQ(c.numbered, s.text);
        EXPECT_EQ(c.placeholders, s.placeholders);
        EXPECT_EQ(c.first, sql::detail::firstKeyword(s));
    }
    EXPECT_EQ(3, sql::detail::scanSql("SELECT $3, $1", true).highestDollarParameter);
    EXPECT_TRUE(sql::detail::hasLockingClause(sql::detail::scanSql("SELECT 1 FOR UPDATE", false)));
    EXPECT_FALSE(sql::detail::hasLockingClause(sql::detail::scanSql("SELECT 'for update'", false)));
    EXPECT_EQ("INSERT INTO t VALUES (1) -- x\nRETURNING *",
              sql::detail::withReturning("INSERT INTO t VALUES (1) -- x", "*"));
    EXPECT_EQ("DELETE FROM t\nRETURNING \"id\"",
              sql::detail::withReturning("DELETE FROM t ;\n", "\"id\""));
}

} // namespace
