// SPDX-License-Identifier: MIT
// The sample database on SQLite: the same rows on every build, built once and never left half
// made, constraints the form can trip over, texts in four languages, the data folder rule, and
// hints that agree with the tables. The million-row table is never built here: the same code
// path makes a small one.
#include "browse/SampleDatabase.h"

#include "apps/browse/SampleDigest.h"
#include "rt/Exception.h"
#include "rt/Utf8.h"
#include "sql/Connection.h"
#include "sql/DatabaseMetaData.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Types.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

using namespace formwork;

namespace {

namespace fs = std::filesystem;
using browse::Display;
using browse::SampleDatabase;
using browse::SampleOptions;
using browsetest::count;
using browsetest::digests;

// Not a multiple of the insert batch, so the last short batch is written too.
constexpr int kItems = 2'345;

// Every other option keeps its default, so two calls give equal options and the builds made from
// them can be compared digest by digest.
SampleOptions small() {
    SampleOptions o;
    o.itemRows = kItems;
    return o;
}

// Each test gets its own new folder under the temp directory, and whatever is made through dir
// goes with it. The sample is built only when sample() is called, so a test that needs an empty
// folder, or files under its own names, starts without one.
class SampleDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
        // real folder name is read back from that same string afterwards.
        std::string pattern = (fs::temp_directory_path() / "fw-sample-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // conn may still be open here, because the fixture's members are destroyed after TearDown.
    // POSIX lets an open file be unlinked, so the removal works all the same.
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<sql::Connection> open(const fs::path& file) {
        return sql::DriverManager::getConnection(SampleDatabase::url(file));
    }
    // One small sample per test case, built on first use.
    sql::Connection& sample() {
        // The fixture object is new for each test, so conn starts out null. Later calls within one
        // test get the same connection, which is how the cases of a loop share one database.
        if (!conn) {
            SampleDatabase::ensure(dir / "sample.db", small());
            conn = open(dir / "sample.db");
        }
        return *conn;
    }
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir;
    std::unique_ptr<sql::Connection> conn;
};

TEST_F(SampleDatabaseTest, TwoBuildsHoldTheSameRows) {
    SampleDatabase::ensure(dir / "a.db", small());
    SampleDatabase::ensure(dir / "b.db", small());
    auto a = open(dir / "a.db");
    auto b = open(dir / "b.db");
    // This compares whole maps, so both the table names and the hash of each table must match.
    EXPECT_EQ(digests(*a), digests(*b));

    EXPECT_EQ(count(*a, "SELECT count(*) FROM customers"), SampleDatabase::CUSTOMERS);
    EXPECT_EQ(count(*a, "SELECT count(*) FROM products"), SampleDatabase::PRODUCTS);
    EXPECT_EQ(count(*a, "SELECT count(*) FROM orders"), SampleDatabase::ORDERS);
    EXPECT_EQ(count(*a, "SELECT count(*) FROM items"), kItems);
    // Together with the row count this shows that ids which are unique and start at 1 have no
    // gaps, so the update of id 1234 further down hits a real row.
    EXPECT_EQ(count(*a, "SELECT max(id) FROM items"), kItems);
    // Only the total is bounded: an average of one to four lines per order.
    std::int64_t lines = count(*a, "SELECT count(*) FROM order_lines");
    EXPECT_GE(lines, SampleDatabase::ORDERS);
    EXPECT_LE(lines, 4 * SampleDatabase::ORDERS);

    // The digest sees a single changed cell, so equal digests mean equal content.
    b->createStatement()->executeUpdate("UPDATE items SET qty = qty + 1 WHERE id = 1234");
    // The digest is computed from the rows at the time of the call, so it must be taken again
    // after the update.
    auto changed = digests(*b);
    auto original = digests(*a);
    EXPECT_NE(changed["items"], original["items"]);
    // The orders hash stays the same because a change shows only in the entry of the table it was
    // made in.
    EXPECT_EQ(changed["orders"], original["orders"]);
}

TEST_F(SampleDatabaseTest, EnsureBuildsOnFirstUseOnly) {
    // Neither of the two inner folders exists yet, so ensure has to make the whole chain of
    // parents.
    fs::path file = dir / "deeper" / "formwork" / "sample.db";
    auto first = SampleDatabase::ensure(file, small());
    EXPECT_TRUE(first.created);
    EXPECT_GT(first.seconds, 0.0);
    auto c = open(file);
    EXPECT_TRUE(SampleDatabase::isPresent(*c));
    // The reported row count must cover all the tables, not just items, so it is checked against
    // the sum over tables().
    std::int64_t rows = 0;
    for (std::string_view t : SampleDatabase::tables())
        rows += count(*c, "SELECT count(*) FROM " + std::string(t));
    EXPECT_EQ(first.rows, rows);
    auto before = digests(*c);
    // The connection is closed before the time is read, so nothing it does on closing can move the
    // stamp compared below.
    c.reset();
    auto stamp = fs::last_write_time(file);

    auto second = SampleDatabase::ensure(file, small());
    EXPECT_FALSE(second.created);
    EXPECT_EQ(fs::last_write_time(file), stamp);
    // The temporary connection lives until the end of the full expression, long enough for digests
    // to read through it.
    EXPECT_EQ(digests(*open(file)), before);
    // Only the sample itself is left in its folder: no partial build, no journal.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"sample.db"});
}

TEST_F(SampleDatabaseTest, FailedBuildLeavesNothingBehind) {
    // The build itself fails: its partial file goes.
    SampleOptions bad;
    bad.itemRows = -1;
    EXPECT_THROW(SampleDatabase::ensure(dir / "sample.db", bad), rt::IllegalArgumentException);
    EXPECT_TRUE(folderEntries().empty());

    // The folder cannot be made: a clear failure naming it.
    { std::ofstream(dir / "plain-file") << "x"; }
    // A regular file stands where the parent folder should be. The try block is used instead of
    // EXPECT_THROW because the message is checked as well. FAIL returns from the test without
    // throwing, so the handler below never sees it.
    try {
        SampleDatabase::ensure(dir / "plain-file" / "sample.db", small());
        FAIL() << "no failure";
    } catch (const rt::IOException& e) {
        // The message is matched only up to the colon and space; the reason that follows is left
        // open.
        EXPECT_NE(std::string(e.what()).find("Cannot make the folder " +
                                             (dir / "plain-file").string() + ": "),
                  std::string::npos)
            << e.what();
    }

    // A database that already has one of the tables: all or nothing, the old table untouched.
    auto c = open(dir / "other.db");
    c->createStatement()->executeUpdate("CREATE TABLE orders (id INTEGER PRIMARY KEY, x TEXT)");
    c->createStatement()->executeUpdate("INSERT INTO orders VALUES (7, 'mine')");
    // One table with a matching name is not enough to count as a sample.
    EXPECT_FALSE(SampleDatabase::isPresent(*c));
    EXPECT_THROW(SampleDatabase::generate(*c, small()), sql::SQLException);
    auto tables = c->getMetaData().getTables();
    // A single table means that whatever generate had made before it failed was rolled back. This
    // is an ASSERT because the next line reads tables[0].
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].name, "orders");
    EXPECT_EQ(count(*c, "SELECT count(*) FROM orders WHERE id = 7 AND x = 'mine'"), 1);
}

TEST_F(SampleDatabaseTest, UniqueConstraintsRefuseDuplicates) {
    struct Case {
        const char* what;
        std::string insert;
    };
    const Case cases[] = {
        {"customer e-mail",
         "INSERT INTO customers (id, name, email, zip, city, country, since) SELECT 9001, 'X', "
         "email, '12345', 'Y', 'US', '2020-01-01' FROM customers WHERE id = 1"},
        {"product sku",
         "INSERT INTO products (id, sku, name, price, stock, added_on, description) SELECT 9001, "
         "sku, 'X', 1.00, 1, '2020-01-01', 'Z' FROM products WHERE id = 1"},
        {"order line number",
         "INSERT INTO order_lines (id, order_id, line_no, product_id, quantity, unit_price) "
         "VALUES (900001, 1, 1, 1, 1, 1.00)"},
        {"primary key",
         "INSERT INTO items (id, name, qty, price, note) VALUES (1, 'a', 1, 1, 'b')"},
    };
    for (const Case& c : cases) {
        try {
            sample().createStatement()->executeUpdate(c.insert);
            // ADD_FAILURE records the failure and lets the loop go on to the remaining cases,
            // where FAIL would end the test.
            ADD_FAILURE() << c.what << ": the duplicate was stored";
        } catch (const sql::SQLException& e) {
            // The first two characters of an SQLSTATE are its class, and 23 is the class for
            // integrity constraint violations. Comparing only the class lets unique and primary
            // key clashes share one check.
            EXPECT_EQ(e.getSQLState().substr(0, 2), "23") << c.what << ": " << e.what();
        }
    }
}

TEST_F(SampleDatabaseTest, NullableColumnsHoldNulls) {
    std::int64_t noPhone = count(sample(), "SELECT count(*) FROM customers WHERE phone IS NULL");
    EXPECT_GT(noPhone, 0);
    // Nulls must occur but stay a minority: fewer than a third of the customers, by integer
    // division.
    EXPECT_LT(noPhone, SampleDatabase::CUSTOMERS / 3);
    EXPECT_GT(count(sample(), "SELECT count(*) FROM orders WHERE shipped_at IS NULL"), 0);
    // A null shipped_at makes the comparison null, so unshipped orders are not counted. More than
    // half of all orders must have shipped after they were placed.
    EXPECT_GT(count(sample(), "SELECT count(*) FROM orders WHERE shipped_at > ordered_at"),
              SampleDatabase::ORDERS / 2);
}

TEST_F(SampleDatabaseTest, TextsInFourLanguagesRoundTrip) {
    // The first customer and product of each language, byte for byte.
    struct Case {
        int id;
        const char* country;
        const char* customer;
        const char* product;
    };
    const Case cases[] = {
        {1, "US", "Charlotte Jones", "Desk lamp F84"},
        {2, "FR", "François Fontaine", "Lampe de bureau A38"},
        {3, "DE", "Anja Köhler", "Schreibtischlampe E81"},
        {4, "JP", "中村 蓮", "デスクランプ B67"},
    };
    // The join pairs a customer with the product of the same id, so one id gives both texts of a
    // language. The statement is prepared once and run again with a new id on each pass.
    auto ps = sample().prepareStatement(
        "SELECT c.country, c.name, p.name, p.description FROM customers c JOIN products p "
        "ON p.id = c.id WHERE c.id = ?");
    for (const Case& c : cases) {
        ps->setInt(1, c.id);
        auto rs = ps->executeQuery();
        ASSERT_TRUE(rs->next());
        EXPECT_EQ(rs->getString(1), c.country);
        EXPECT_EQ(rs->getString(2), c.customer);
        EXPECT_EQ(rs->getString(3), c.product);
        // Long text: the name, then two paragraphs.
        std::string description = rs->getString(4);
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // the description begins with the product name and a blank line.
        EXPECT_EQ(description.rfind(rs->getString(3) + "\n\n", 0), 0u) << description;
        // The length is in characters, not bytes, so the Japanese text has to be as long as the
        // others rather than pass on its three-byte characters.
        EXPECT_GT(rt::Utf8::length(description), 100u);
    }

    // Every text is whole UTF-8 the database counts the same way we do (it stores characters,
    // not bytes taken for Latin-1).
    auto rs = sample()
                  .prepareStatement("SELECT c.name, length(c.name), c.city, length(c.city), "
                                    "p.description, length(p.description) FROM customers c "
                                    "JOIN products p "
                                    "ON p.id = c.id")
                  ->executeQuery();
    int rows = 0;
    while (rs->next()) {
        // The texts are in columns 1, 3 and 5, each followed by the length the database gives for
        // it.
        for (int col : {1, 3, 5}) {
            std::string text = rs->getString(col);
            // "François Fontaine" has 17 characters in 18 bytes. If its bytes had been stored as
            // Latin-1 characters, the database would count 18 and the two lengths would differ.
            EXPECT_EQ(static_cast<std::int64_t>(rt::Utf8::length(text)), rs->getLong(col + 1))
                << text;
            // These three bytes are U+FFFD, the replacement character that decoders put in place
            // of broken input.
            EXPECT_EQ(text.find("\xef\xbf\xbd"), std::string::npos) << text;
        }
        ++rows;
    }
    // The join yields one row per product only if each product id is also a customer id, so there
    // must be at least as many customers as products.
    EXPECT_EQ(rows, SampleDatabase::PRODUCTS);
}

TEST_F(SampleDatabaseTest, HintsAgreeWithTheTables) {
    auto& meta = sample().getMetaData();
    for (std::string_view table : SampleDatabase::tables()) {
        auto hints = browse::columnHints(table);
        auto columns = meta.getColumns(table);
        // The loop reads both lists with one index, so it must stop here if the sizes differ. The
        // hints must also be in the order of the table's columns.
        ASSERT_EQ(hints.size(), columns.size()) << table;
        for (std::size_t i = 0; i < hints.size(); ++i) {
            const auto& h = hints[i];
            const auto& col = columns[i];
            SCOPED_TRACE(std::string(table) + "." + col.name);
            EXPECT_EQ(h.column, col.name);
            // This compares addresses, not contents: columnHint must point at the very element
            // seen through columnHints. The list therefore has to be a view of lasting storage,
            // since copied elements would have other addresses.
            EXPECT_EQ(browse::columnHint(table, col.name), &h);
            EXPECT_EQ(h.nullable, col.nullable == 1);
            // A mask is present exactly when the display is Masked.
            EXPECT_EQ(h.mask.empty(), h.display != Display::Masked);
            switch (h.display) {
            case Display::Money:
                EXPECT_EQ(col.type, sql::Types::DECIMAL);
                EXPECT_EQ(col.decimalDigits, 2);
                break;
            case Display::LongText:
                EXPECT_EQ(col.typeName, "TEXT");
                break;
            case Display::Date:
                EXPECT_EQ(col.type, sql::Types::DATE);
                break;
            case Display::Timestamp:
                EXPECT_EQ(col.type, sql::Types::TIMESTAMP);
                break;
            case Display::Masked: {
                // Stored without the literals: as many digits as the mask has positions.
                std::int64_t positions = 0;
                // A slash makes the next character a literal, so both are skipped, and only an
                // unescaped 9 counts as a digit position. For example, 99/-99 gives 4, while /99
                // gives 1 because its first 9 is a literal.
                for (std::size_t k = 0; k < h.mask.size(); ++k) {
                    if (h.mask[k] == '/')
                        ++k;
                    else if (h.mask[k] == '9')
                        ++positions;
                }
                // The query counts offending rows, so 0 is the good result. A value offends if its
                // length differs from the number of positions or if GLOB finds a character other
                // than a digit; nulls are left out.
                std::string q = "SELECT count(*) FROM " + std::string(table) + " WHERE " +
                                std::string(h.column) + " IS NOT NULL AND (length(" +
                                std::string(h.column) + ") <> " + std::to_string(positions) +
                                " OR " + std::string(h.column) + " GLOB '*[^0-9]*')";
                EXPECT_EQ(count(sample(), q), 0);
                break;
            }
            case Display::Text:
                // With the LongText case above, this keeps a TEXT column from being shown as a
                // plain one-line text.
                EXPECT_NE(col.typeName, "TEXT");
                break;
            }
        }
    }
    EXPECT_TRUE(browse::columnHints("no_such_table").empty());
    EXPECT_EQ(browse::columnHint("customers", "no_such_column"), nullptr);
}

TEST(SampleDataFolder, FollowsTheXdgRule) {
    using Env = std::map<std::string, std::string, std::less<>>;
    const std::string cwd = fs::current_path().string();
    struct Case {
        const char* what;
        Env env;
        std::optional<std::string> folder; // nullopt: no folder can be found
    };
    // The cases fix the order of precedence. FORMWORK_DATA_DIR is taken as it is, with no formwork
    // folder added, and a relative one is resolved against the current directory. Next comes an
    // absolute XDG_DATA_HOME, then an absolute HOME. An empty value counts as unset.
    const Case cases[] = {
        {"home only", {{"HOME", "/home/ann"}}, "/home/ann/.local/share/formwork"},
        {"xdg data home",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data/ann"}},
         "/data/ann/formwork"},
        {"empty xdg",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}},
         "/home/ann/.local/share/formwork"},
        {"relative xdg is ignored",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}},
         "/home/ann/.local/share/formwork"},
        {"override wins",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data/ann"}, {"FORMWORK_DATA_DIR", "/tmp/fw"}},
         "/tmp/fw"},
        {"relative override", {{"FORMWORK_DATA_DIR", "run/fw"}}, cwd + "/run/fw"},
        {"empty override",
         {{"HOME", "/home/ann"}, {"FORMWORK_DATA_DIR", ""}},
         "/home/ann/.local/share/formwork"},
        {"nothing", {}, std::nullopt},
        {"relative home", {{"HOME", "ann"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        // A missing name gives nullopt and an empty value gives an empty string, so the code under
        // test can be shown both.
        auto lookup = [&](std::string_view name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end())
                return std::nullopt;
            return it->second;
        };
        if (!c.folder) {
            try {
                SampleDatabase::dataFolder(lookup);
                ADD_FAILURE() << c.what << ": a folder was found";
            } catch (const rt::IllegalStateException& e) {
                EXPECT_STREQ(e.what(),
                             "No folder for the sample database: set HOME or FORMWORK_DATA_DIR")
                    << c.what;
            }
            continue;
        }
        EXPECT_EQ(SampleDatabase::dataFolder(lookup), fs::path(*c.folder)) << c.what;
    }
}

TEST(SampleDataFolder, ProcessEnvironmentPointsTheSampleElsewhere) {
    const char* old = std::getenv("FORMWORK_DATA_DIR");
    // The value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid once the environment changes.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("FORMWORK_DATA_DIR", "/tmp/fw-sample-elsewhere", 1);
    // This must stay an EXPECT: an ASSERT would return early on failure and leave the changed
    // variable to later tests in this process.
    EXPECT_EQ(SampleDatabase::defaultFile(), fs::path("/tmp/fw-sample-elsewhere/sample.db"));
    if (saved)
        ::setenv("FORMWORK_DATA_DIR", saved->c_str(), 1);
    else
        ::unsetenv("FORMWORK_DATA_DIR");
}

TEST(SampleOptionsTest, ItemRowsFromTheEnvironment) {
    struct Case {
        std::optional<std::string> value;
        std::optional<int> rows; // nullopt: refused
    };
    // The upper limit of 10000000 is itself allowed, and 0 is a valid count. The whole text must
    // be a number, so a trailing letter or a leading space is refused. The last value does not fit
    // in 64 bits and must be refused rather than wrapped round.
    const Case cases[] = {
        {std::nullopt, SampleOptions::DEFAULT_ITEM_ROWS},
        {"", SampleOptions::DEFAULT_ITEM_ROWS},
        {"2000", 2000},
        {"0", 0},
        {"10000000", 10'000'000},
        {"10000001", std::nullopt},
        {"-1", std::nullopt},
        {"12abc", std::nullopt},
        {" 5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        auto lookup = [&](std::string_view name) -> std::optional<std::string> {
            return name == "FORMWORK_SAMPLE_ITEMS" ? c.value : std::nullopt;
        };
        std::string shown = c.value.value_or("(unset)");
        if (c.rows) {
            EXPECT_EQ(SampleOptions::fromEnvironment(lookup).itemRows, *c.rows) << shown;
            continue;
        }
        try {
            SampleOptions::fromEnvironment(lookup);
            ADD_FAILURE() << shown << ": accepted";
        } catch (const rt::IllegalArgumentException& e) {
            // Reading c.value is sound here because the unset case has a row count and has already
            // left through the continue above.
            EXPECT_EQ(std::string(e.what()),
                      "FORMWORK_SAMPLE_ITEMS must be a whole number from 0 to 10000000: " +
                          *c.value);
        }
    }
}

} // namespace
