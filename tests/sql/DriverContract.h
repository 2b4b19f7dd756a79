// SPDX-License-Identifier: MIT
// DriverContract: the behaviour every driver promises, as one parameterised suite. Each driver's
// test binary includes this once and instantiates it with its Backend.
#pragma once

#include "sql/Connection.h"
#include "sql/DatabaseMetaData.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"
#include "sql/Transaction.h"
#include "sql/Types.h"
#include "support/SqlFailure.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace sqltest {
using namespace formwork;

// What differs between the databases: how to connect, a few type names, what a type keeps.
struct Backend {
    // Besides labelling tests, the name selects the expected values in the round-trip test:
    // exactly "PostgreSQL" takes pgReads, and any other name takes sqliteReads.
    std::string name;
    // Called once per test by SetUp, and the fixture owns the connection it returns.
    std::function<std::unique_ptr<sql::Connection>()> connect;
    std::string blobType;  // BLOB / BYTEA
    // This is a whole column definition and must name the column id: the generated-keys test puts
    // it in front of ", name VARCHAR(40)" and later reads the key as "id".
    std::string serialKey; // an auto-assigned integer primary key
    // The sql::Types code that result metadata must report for a column of blobType.
    int blobTypeCode;
    int computedIntTypeCode; // qty * 2
    bool keepsNanos;         // else microseconds, rounded
    // Only a part of the server's message, found by substring search, so it may leave out whatever
    // surrounds it.
    std::string uniqueViolationText;
    std::string notNullViolationText;
};

// Names the backend in test names instead of a pointer value.
inline void PrintTo(const Backend* b, std::ostream* os) {
    *os << b->name;
}

class DriverContract : public ::testing::TestWithParam<const Backend*> {
protected:
    void SetUp() override { conn = backend().connect(); }
    // A test may stop half way with a transaction open. It is rolled back first, and then
    // auto-commit is switched on so that each DROP takes effect by itself. If the test closed the
    // connection, no cleanup is possible and its tables are left to the next createTable() of the
    // same name.
    void TearDown() override {
        if (!conn || conn->isClosed())
            return;
        try {
            if (!conn->getAutoCommit())
                conn->rollback();
            conn->setAutoCommit(true);
            for (const auto& t : created)
                update("DROP TABLE IF EXISTS " + conn->quoteIdentifier(t));
        } catch (const std::exception& e) {
            // A failed cleanup is recorded against the test that caused it. The drops after the
            // failing one are skipped.
            ADD_FAILURE() << "cleanup: " << e.what();
        }
    }

    const Backend& backend() const { return *GetParam(); }

    // The temporary statement lives until the full expression ends, so the row count has been
    // taken before the statement is destroyed.
    int update(const std::string& sql) { return conn->createStatement()->executeUpdate(sql); }

    void createTable(const std::string& name, const std::string& columns) {
        // Clears a table left behind by an earlier run, for example by a test that closed its
        // connection and so skipped the cleanup.
        update("DROP TABLE IF EXISTS " + conn->quoteIdentifier(name));
        update("CREATE TABLE " + conn->quoteIdentifier(name) + " (" + columns + ")");
        // Recorded only once CREATE has succeeded. The same name may be listed many times, as the
        // round-trip test does with "rt"; DROP ... IF EXISTS makes the repeats harmless.
        created.push_back(name);
    }

    std::int64_t count(const std::string& table) {
        // The temporary statement is gone after this line while the result is still in use, so
        // this helper relies on results outliving their statement.
        auto rs = conn->createStatement()->executeQuery("SELECT count(*) FROM " +
                                                        conn->quoteIdentifier(table));
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so does
        // not compile in a function that returns one.
        EXPECT_TRUE(rs->next());
        return rs->getLong(1);
    }

    // Inserts n rows (id 1..n, name "row <id>") in one transaction.
    void fill(const std::string& table, int n) {
        // If an insert throws, commit() is not reached and the destructor rolls back, so the table
        // holds either all n rows or none of them.
        sql::Transaction tx(*conn);
        auto ps = conn->prepareStatement("INSERT INTO " + conn->quoteIdentifier(table) +
                                         " (id, name) VALUES (?, ?)");
        // The statement is prepared once, and both parameters are bound anew for each row.
        for (int i = 1; i <= n; ++i) {
            ps->setInt(1, i);
            ps->setString(2, "row " + std::to_string(i));
            ps->executeUpdate();
        }
        tx.commit();
    }

    // Stays null when connect() throws in SetUp; TearDown still runs then and checks for it.
    std::unique_ptr<sql::Connection> conn;
    std::vector<std::string> created;
};

// Takes ints so that callers can write plain numbers. Values should lie in 0..255, since the cast
// keeps only the low eight bits: 256 would become 0.
inline rt::Bytes bytes(std::initializer_list<int> v) {
    rt::Bytes b;
    for (int x : v)
        b.push_back(static_cast<std::uint8_t>(x));
    return b;
}

// One column type and one value: stored through a bound parameter, read back three ways.
struct RoundTrip {
    std::string label;
    std::string sqlType; // "$BLOB" stands for the backend's blob type
    // A default-constructed Value stands for SQL NULL.
    rt::Value input;
    // Left empty, the input itself is expected back. This holds for pgReads too.
    std::optional<rt::Value> sqliteReads; // when the database hands back another form
    std::optional<rt::Value> pgReads;
    // Left empty, the getString check is skipped for this case.
    std::optional<std::string> text; // getString, when it is not the value's text form
};

inline std::vector<RoundTrip> roundTrips() {
    // The text is 1,048,576 characters long. Every thousandth one is replaced by a letter that
    // cycles through the alphabet, so a lost, repeated or shifted block shows up in the
    // comparison. At index 27000, 27 % 26 is 1, which gives 'b'.
    std::string big(1 << 20, 'x');
    for (size_t i = 0; i < big.size(); i += 1000)
        big[i] = static_cast<char>('a' + (i / 1000) % 26);
    // A leap day before 1970 checks the calendar arithmetic for negative epoch offsets. The
    // fraction has nine digits, and rounding 123456789 ns to whole microseconds gives the
    // 123457000 of the next value.
    rt::Timestamp nanos{{1960, 2, 29}, {12, 34, 56}, 123456789};
    rt::Timestamp micros{{1960, 2, 29}, {12, 34, 56}, 123457000};
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int and the minus sign is applied only afterwards. The decimal expects "12.5" from
    // SQLite, which stores a number and so loses the trailing zero of "12.50".
    return {
        {"int", "INTEGER", rt::Value(std::int32_t{42}), {}, {}, "42"},
        {"int min", "INTEGER", rt::Value(std::int32_t{-2147483647 - 1}), {}, {}, {}},
        {"int null", "INTEGER", rt::Value(), {}, {}, ""},
        {"bigint", "BIGINT", rt::Value(std::int64_t{9000000000000000001}), {}, {}, {}},
        {"double", "DOUBLE PRECISION", rt::Value(1.5), {}, {}, "1.5"},
        {"double tiny", "DOUBLE PRECISION", rt::Value(1e-300), {}, {}, {}},
        {"decimal",
         "NUMERIC(12,2)",
         rt::Value(rt::Decimal{"12.50"}),
         rt::Value(rt::Decimal{"12.5"}),
         {},
         {}},
        {"empty text is not null", "VARCHAR(100)", rt::Value(""), {}, {}, ""},
        {"quote in value", "VARCHAR(100)", rt::Value("x'); DROP TABLE rt; --"), {}, {}, {}},
        {"unicode", "VARCHAR(100)", rt::Value("Grüße, 日本語, 😀"), {}, {}, {}},
        {"1 MB text", "TEXT", rt::Value(big), {}, {}, {}},
        {"text null", "TEXT", rt::Value(), {}, {}, ""},
        {"boolean", "BOOLEAN", rt::Value(true), {}, {}, {}},
        {"blob with NULs", "$BLOB", rt::Value(bytes({0, 1, 0, 255, 0})), {}, {}, {}},
        {"empty blob", "$BLOB", rt::Value(rt::Bytes{}), {}, {}, {}},
        {"blob null", "$BLOB", rt::Value(), {}, {}, ""},
        {"date before 1970", "DATE", rt::Value(rt::Date{1903, 12, 17}), {}, {}, "1903-12-17"},
        {"date null", "DATE", rt::Value(), {}, {}, ""},
        {"time", "TIME", rt::Value(rt::Time{23, 59, 58}), {}, {}, "23:59:58"},
        {"timestamp with nanos", "TIMESTAMP", rt::Value(nanos), {}, rt::Value(micros), {}},
    };
}

TEST_P(DriverContract, EveryValueKindRoundTripsThroughBoundParameters) {
    for (const auto& c : roundTrips()) {
        SCOPED_TRACE(c.label);
        std::string type = c.sqlType == "$BLOB" ? backend().blobType : c.sqlType;
        // The table is dropped and made again for each case, so exactly one row of the right
        // column type is there to read back.
        createTable("rt", "v " + type);
        auto ins = conn->prepareStatement("INSERT INTO rt (v) VALUES (?)");
        ins->setObject(1, c.input);
        EXPECT_EQ(1, ins->executeUpdate());
        auto rs = conn->prepareStatement("SELECT v FROM rt")->executeQuery();
        ASSERT_TRUE(rs->next());
        rt::Value expected = c.input;
        bool pg = backend().name == "PostgreSQL";
        if (pg && c.pgReads)
            expected = *c.pgReads;
        if (!pg && c.sqliteReads)
            expected = *c.sqliteReads;
        EXPECT_EQ(expected, rs->getObject(1)) << rs->getObject(1).toString();
        // wasNull() speaks about the last getter called, so it has to follow getObject directly,
        // before another getter changes the answer.
        EXPECT_EQ(c.input.isNull(), rs->wasNull());
        if (c.text) {
            // The column was created as v; asking for "V" also checks that labels are matched
            // without regard to case.
            EXPECT_EQ(*c.text, rs->getString("V"));
        }
        EXPECT_EQ(c.input.isNull(), rs->wasNull());
        // A null reads as empty bytes. The conditional inside also keeps asBytes() from being
        // called on a null input.
        if (c.input.kind() == rt::Value::Kind::Bytes || c.input.isNull()) {
            EXPECT_EQ(c.input.isNull() ? rt::Bytes{} : c.input.asBytes(), rs->getBytes(1));
        }
        if (c.input.kind() == rt::Value::Kind::Timestamp) {
            EXPECT_EQ(expected.asTimestamp(), rs->getTimestamp(1).toCivil());
        }
        EXPECT_FALSE(rs->next());
    }
    EXPECT_EQ(1, count("rt")); // the injected text never ran
}

TEST_P(DriverContract, TypedGettersConvertAndReportNull) {
    auto rs = conn->createStatement()->executeQuery(
        "SELECT 7 AS n, '8' AS t, NULL AS z, 2.75 AS d, '2001-02-03 04:05:06.5' AS ts");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(7, rs->getInt("N"));
    EXPECT_EQ(8, rs->getLong(2));
    EXPECT_EQ(8.0, rs->getDouble("t"));
    EXPECT_FALSE(rs->wasNull());
    EXPECT_EQ(0, rs->getInt("z"));
    EXPECT_TRUE(rs->wasNull());
    EXPECT_EQ("", rs->getStringView(3));
    EXPECT_TRUE(rs->wasNull());
    EXPECT_EQ(2, rs->getInt("d")); // the integral part, as the host narrows
    EXPECT_EQ("2001-02-03 04:05:06.5", rs->getTimestamp("ts").toString());
    EXPECT_EQ("2001-02-03", rs->getDate("ts").toString());
    EXPECT_EQ(5, rs->findColumn("ts"));

    auto e = fwtest::sqlFailure([&] { rs->getString("nope"); });
    EXPECT_EQ("The column name nope was not found in this ResultSet.", e.getMessage());
    e = fwtest::sqlFailure([&] { rs->getString(6); });
    EXPECT_EQ("The column index is out of range: 6, number of columns: 5.", e.getMessage());
    e = fwtest::sqlFailure([&] { rs->getInt(2 + 3); });
    EXPECT_EQ("22018", e.getSQLState());
    EXPECT_FALSE(rs->next());
    e = fwtest::sqlFailure([&] { rs->getString(1); });
    EXPECT_EQ("24000", e.getSQLState());
}

TEST_P(DriverContract, TransactionsCommitAndRollBack) {
    createTable("tx", "id INTEGER PRIMARY KEY, name VARCHAR(40)");
    conn->setAutoCommit(false);
    update("INSERT INTO tx (id, name) VALUES (1, 'a')");
    conn->rollback();
    EXPECT_EQ(0, count("tx"));
    update("INSERT INTO tx (id, name) VALUES (2, 'b')");
    conn->commit();
    conn->setAutoCommit(true);
    EXPECT_EQ(1, count("tx"));

    {
        sql::Transaction tx(*conn);
        update("INSERT INTO tx (id, name) VALUES (3, 'c')");
    } // no commit: rolled back
    EXPECT_TRUE(conn->getAutoCommit());
    EXPECT_EQ(1, count("tx"));
    {
        sql::Transaction tx(*conn);
        update("INSERT INTO tx (id, name) VALUES (4, 'd')");
        tx.commit();
    }
    EXPECT_EQ(2, count("tx"));
    auto e = fwtest::sqlFailure([&] { conn->commit(); });
    EXPECT_EQ("Cannot commit when autoCommit is enabled.", e.getMessage());
}

TEST_P(DriverContract, ConstraintFailuresCarryServerMessageAndState) {
    createTable("ct", "id INTEGER PRIMARY KEY, name VARCHAR(40) NOT NULL");
    update("INSERT INTO ct (id, name) VALUES (1, 'a')");
    struct Case {
        const char* sql;
        const char* state;
        std::string text;
    } cases[] = {
        {"INSERT INTO ct (id, name) VALUES (1, 'b')", "23505", backend().uniqueViolationText},
        {"INSERT INTO ct (id, name) VALUES (2, NULL)", "23502", backend().notNullViolationText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto e = fwtest::sqlFailure([&] { update(c.sql); });
        EXPECT_EQ(c.state, e.getSQLState());
        EXPECT_NE(std::string::npos, e.getMessage().find(c.text)) << e.getMessage();
        EXPECT_EQ(c.sql, e.getSQL());
        EXPECT_EQ("SQLException", e.getClassName());
    }
    // The failure inside a transaction leaves it to the caller to roll back.
    {
        sql::Transaction tx(*conn);
        EXPECT_THROW(update("INSERT INTO ct (id, name) VALUES (1, 'again')"), sql::SQLException);
    }
    EXPECT_EQ(1, count("ct"));
}

// Only one statement that reads rows passes checkReadsOnly, and checking runs nothing: the
// table is unchanged after every refused statement.
TEST_P(DriverContract, OnlyAStatementThatReadsRowsPassesTheQueryCheck) {
    createTable("guarded", "id INTEGER PRIMARY KEY, name VARCHAR(20)");
    fill("guarded", 3);
    struct Case {
        const char* sql;
        bool reads;
    };
    const Case cases[] = {
        {"SELECT id, name FROM guarded ORDER BY id", true},
        {"  select count(*) from guarded ;  ", true},
        {"SELECT id FROM guarded -- the last one\n", true},
        {"WITH g AS (SELECT id FROM guarded) SELECT * FROM g", true},
        {"DELETE FROM guarded", false},
        {"UPDATE guarded SET name = 'pwned'", false},
        {"INSERT INTO guarded (id, name) VALUES (7, 'x')", false},
        {"INSERT INTO guarded (id, name) VALUES (8, 'y') RETURNING id", false},
        {"DROP TABLE guarded", false},
        {"SELECT 1; DELETE FROM guarded", false},
        {"CREATE TABLE other (id INTEGER)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        if (c.reads) {
            EXPECT_NO_THROW(conn->checkReadsOnly(c.sql));
        } else {
            sql::SQLException e = fwtest::sqlFailure([&] { conn->checkReadsOnly(c.sql); });
            EXPECT_EQ(e.getSQLState(), "25006") << e.what();
        }
        EXPECT_EQ(count("guarded"), 3);
    }
    // SQL the database cannot read is its own failure, not a refusal.
    sql::SQLException e =
        fwtest::sqlFailure([&] { conn->checkReadsOnly("SELECT nme FROM guarded"); });
    EXPECT_NE(e.getSQLState(), "25006");
    auto rs =
        conn->createStatement()->executeQuery("SELECT count(*) FROM guarded WHERE name = 'pwned'");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getLong(1), 0);
}

TEST_P(DriverContract, ClosedConnectionFailsCleanly) {
    createTable("cc", "id INTEGER, name VARCHAR(40)");
    fill("cc", 3);
    auto ps = conn->prepareStatement("SELECT id FROM cc ORDER BY id");
    auto rs = ps->executeQuery();
    ASSERT_TRUE(rs->next());
    conn->close();
    conn->close();
    EXPECT_TRUE(conn->isClosed());
    for (auto& f : std::vector<std::function<void()>>{
             [&] { rs->next(); },
             [&] { rs->getInt(1); },
             [&] { ps->executeQuery(); },
             [&] { conn->createStatement(); },
             [&] { conn->prepareStatement("SELECT 1"); },
             [&] { conn->setAutoCommit(false); },
         }) {
        auto e = fwtest::sqlFailure(f);
        EXPECT_EQ("This connection has been closed.", e.getMessage());
        EXPECT_EQ("08003", e.getSQLState());
    }
    EXPECT_TRUE(rs->isClosed());
}

TEST_P(DriverContract, GeneratedIdentifiersAreQuoted) {
    // The name holds a quote and a space, one column has a space and the other is a keyword, so
    // each fails unless it is quoted. createTable() receives the raw name and does the quoting, as
    // TearDown does later.
    std::string table = "we\"ird table";
    createTable(table, conn->quoteIdentifier("the key") + " INTEGER, " +
                           conn->quoteIdentifier("select") + " VARCHAR(10)");
    auto ps = conn->prepareStatement("INSERT INTO " + conn->quoteIdentifier(table) + " (" +
                                     conn->quoteIdentifier("the key") + ", " +
                                     conn->quoteIdentifier("select") + ") VALUES (?, ?)");
    ps->setInt(1, 1);
    ps->setString(2, "ok");
    EXPECT_EQ(1, ps->executeUpdate());
    auto rs =
        conn->createStatement()->executeQuery("SELECT * FROM " + conn->quoteIdentifier(table));
    ASSERT_TRUE(rs->next());
    // Results are asked by the bare label; quotes belong to SQL text only.
    EXPECT_EQ("ok", rs->getString("select"));
    // A quote inside an identifier is doubled and the whole is wrapped in quotes.
    EXPECT_EQ("\"a\"\"b\"", conn->quoteIdentifier("a\"b"));
}

TEST_P(DriverContract, PartlyReadResultSurvivesCommit) {
    createTable("big", "id INTEGER, name VARCHAR(40)");
    createTable("log", "id INTEGER, name VARCHAR(40)");
    const int rows = 3000;
    fill("big", rows);
    for (bool autoCommit : {true, false}) {
        SCOPED_TRACE(autoCommit ? "auto-commit" : "manual commit");
        conn->setAutoCommit(autoCommit);
        auto query = conn->prepareStatement("SELECT id, name FROM big ORDER BY id");
        // With batches of 100 rows, stopping at row 150 lands in the middle of the second batch,
        // so 2850 rows are still unread when the transactions below run.
        query->setFetchSize(100);
        auto rs = query->executeQuery();
        int seen = 0;
        // The order of the two conditions matters. At 150 the loop ends without calling next();
        // the other way round, row 151 would be consumed and not counted.
        while (seen < 150 && rs->next())
            ++seen;
        // The binding layer saves while the grid has read only part of the relation.
        {
            sql::Transaction tx(*conn);
            auto ins = conn->prepareStatement("INSERT INTO log (id, name) VALUES (?, ?)");
            ins->setInt(1, seen);
            ins->setString(2, "saved");
            ins->executeUpdate();
            tx.commit();
        }
        {
            // A rollback on the same connection must leave the open result alone, just as the
            // commit before it must.
            sql::Transaction failed(*conn);
            update("INSERT INTO log (id, name) VALUES (-1, 'rolled back')");
        }
        while (rs->next()) {
            ++seen;
            // fill() numbers the rows from 1 and the query sorts by id, so the running count
            // equals the id. A skipped or repeated row fails at once, and ASSERT ends the test
            // there instead of reporting thousands of mismatches.
            ASSERT_EQ(seen, rs->getInt(1));
            ASSERT_EQ("row " + std::to_string(seen), rs->getStringView(2));
        }
        EXPECT_EQ(rows, seen);
        if (!autoCommit)
            conn->commit();
    }
    conn->setAutoCommit(true);
    // One "saved" row for each of the two rounds; the rows with id -1 were rolled back.
    EXPECT_EQ(2, count("log"));
}

TEST_P(DriverContract, ResultsAreFetchedLazily) {
    // An endless row source: a driver that read everything up front would never return.
    auto rs = conn->createStatement()->executeQuery(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c");
    for (int i = 1; i <= 2500; ++i) {
        ASSERT_TRUE(rs->next());
        ASSERT_EQ(i, rs->getInt(1));
    }
    // Closing has to abandon the endless query without reading it to the end. The SELECT 1 below
    // shows that the connection is free for other work again.
    rs->close();
    EXPECT_TRUE(rs->isClosed());
    EXPECT_EQ(1, conn->createStatement()->executeQuery("SELECT 1")->next() ? 1 : 0);
}

TEST_P(DriverContract, UpdateCountsAndGeneratedKeys) {
    createTable("gk", backend().serialKey + ", name VARCHAR(40)");
    auto ins = conn->prepareStatement("INSERT INTO gk (name) VALUES (?)",
                                      sql::Statement::RETURN_GENERATED_KEYS);
    // Collects the keys so that three inserts giving three different ids can be checked without
    // assuming which numbers the database picks.
    std::set<std::int64_t> ids;
    for (const char* n : {"a", "b", "c"}) {
        ins->setString(1, n);
        EXPECT_EQ(1, ins->executeUpdate());
        auto keys = ins->getGeneratedKeys();
        ASSERT_TRUE(keys->next());
        ids.insert(keys->getLong("id"));
        // With RETURN_GENERATED_KEYS the whole inserted row comes back, so name can be read as
        // well as the key.
        EXPECT_EQ(n, keys->getString("name"));
        EXPECT_FALSE(keys->next());
    }
    EXPECT_EQ(3u, ids.size());
    // Naming the key columns narrows the returned row to those columns, here one.
    auto byName = conn->prepareStatement("INSERT INTO gk (name) VALUES ('d')", {"id"});
    EXPECT_EQ(1, byName->executeUpdate());
    auto keys = byName->getGeneratedKeys();
    ASSERT_TRUE(keys->next());
    EXPECT_EQ(1, keys->getMetaData().getColumnCount());
    EXPECT_FALSE(ids.count(keys->getLong(1)));

    // Counts the rows matched, not the values changed: three from the loop and 'd' make 4, though
    // each name is set to itself.
    EXPECT_EQ(4, update("UPDATE gk SET name = name"));
    EXPECT_EQ(0, update("DELETE FROM gk WHERE name = 'zz'"));
    EXPECT_EQ(0, update("CREATE INDEX gk_name ON gk (name)"));
    auto st = conn->createStatement();
    EXPECT_EQ(1, st->executeUpdate("INSERT INTO gk (name) VALUES ('e')",
                                   sql::Statement::RETURN_GENERATED_KEYS));
    ASSERT_TRUE(st->getGeneratedKeys()->next());
}

TEST_P(DriverContract, ParametersMustAllBeSetAndInRange) {
    auto ps = conn->prepareStatement("SELECT ? AS a, ? AS b, '?' AS literal -- ?\n");
    EXPECT_EQ(2, ps->getParameterCount());
    ps->setInt(1, 1);
    auto e = fwtest::sqlFailure([&] { ps->executeQuery(); });
    EXPECT_EQ("No value specified for parameter 2.", e.getMessage());
    EXPECT_EQ("07001", e.getSQLState());
    e = fwtest::sqlFailure([&] { ps->setInt(3, 1); });
    EXPECT_EQ("07009", e.getSQLState());
    ps->setNull(2);
    auto rs = ps->executeQuery();
    ASSERT_TRUE(rs->next());
    EXPECT_EQ("?", rs->getString("literal"));
    rs->getString(2);
    EXPECT_TRUE(rs->wasNull());
}

TEST_P(DriverContract, DescribesResultsAndTables) {
    createTable("items", "id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(40), qty INTEGER, "
                         "price NUMERIC(10,2), made DATE, pic " +
                             backend().blobType);
    // The key lists b before a, the reverse of the column order, so the check on getPrimaryKeys
    // can tell key order from table order.
    createTable("pairs", "a INTEGER NOT NULL, b VARCHAR(5) NOT NULL, PRIMARY KEY (b, a)");
    auto rs = conn->createStatement()->executeQuery(
        "SELECT id, name AS label, qty, price, made, pic, qty * 2 AS twice FROM items");
    const sql::ResultSetMetaData& m = rs->getMetaData();
    // The table is empty, so the description must be available without any row being read.
    ASSERT_EQ(7, m.getColumnCount());
    struct Col {
        const char* label;
        const char* name;
        int type;
        bool writable;
        int nullable;
    } cols[] = {
        {"id", "id", sql::Types::INTEGER, true, sql::ResultSetMetaData::columnNoNulls},
        {"label", "name", sql::Types::VARCHAR, true, sql::ResultSetMetaData::columnNullable},
        {"qty", "qty", sql::Types::INTEGER, true, sql::ResultSetMetaData::columnNullable},
        {"price", "price", sql::Types::NUMERIC, true, sql::ResultSetMetaData::columnNullable},
        {"made", "made", sql::Types::DATE, true, sql::ResultSetMetaData::columnNullable},
        {"pic", "pic", backend().blobTypeCode, true, sql::ResultSetMetaData::columnNullable},
        {"twice", "twice", backend().computedIntTypeCode, false,
         sql::ResultSetMetaData::columnNullableUnknown},
    };
    // Result columns count from 1 and the array from 0: column 7 is checked against cols[6],
    // "twice".
    for (int c = 1; c <= 7; ++c) {
        const Col& want = cols[c - 1];
        SCOPED_TRACE(want.label);
        EXPECT_EQ(want.label, m.getColumnLabel(c));
        EXPECT_EQ(want.name, m.getColumnName(c));
        EXPECT_EQ(want.type, m.getColumnType(c));
        // A column taken straight from a table is writable and knows its table even under an
        // alias. A computed one is neither, so its table name is empty.
        EXPECT_EQ(want.writable, m.isWritable(c));
        EXPECT_EQ(want.nullable, m.isNullable(c));
        EXPECT_EQ(want.writable ? "items" : "", m.getTableName(c));
        EXPECT_FALSE(m.isCurrency(c));
    }
    EXPECT_EQ(40, m.getPrecision(2));
    EXPECT_EQ(40, m.getColumnDisplaySize(2));
    EXPECT_EQ(10, m.getPrecision(4));
    EXPECT_EQ(2, m.getScale(4));
    // A date takes ten characters, as in "1903-12-17".
    EXPECT_EQ(10, m.getColumnDisplaySize(5));
    EXPECT_THROW(m.getColumnLabel(8), sql::SQLException);

    sql::DatabaseMetaData& db = conn->getMetaData();
    std::set<std::string> tables;
    // The database may hold other tables, so only the presence of these two is checked, not the
    // full list.
    for (const auto& t : db.getTables())
        tables.insert(t.name);
    EXPECT_TRUE(tables.count("items") && tables.count("pairs"));
    auto columns = db.getColumns("items");
    ASSERT_EQ(6u, columns.size());
    EXPECT_EQ("price", columns[3].name);
    EXPECT_EQ(sql::Types::NUMERIC, columns[3].type);
    EXPECT_EQ(10, columns[3].size);
    EXPECT_EQ(2, columns[3].decimalDigits);
    // Ordinals count from 1, so the element at index 3 has ordinal 4.
    EXPECT_EQ(4, columns[3].ordinal);
    EXPECT_EQ(sql::ResultSetMetaData::columnNoNulls, columns[0].nullable);
    EXPECT_EQ(sql::ResultSetMetaData::columnNullable, columns[1].nullable);
    EXPECT_EQ(std::vector<std::string>{"id"}, db.getPrimaryKeys("items"));
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), db.getPrimaryKeys("pairs"));
    // An unknown table gives an empty list, not an exception.
    EXPECT_TRUE(db.getPrimaryKeys("no such table").empty());
}

} // namespace sqltest
