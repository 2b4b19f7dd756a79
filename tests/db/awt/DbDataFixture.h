// SPDX-License-Identifier: MIT
// DbDataFixture: a real database for the row cache and database data source tests: the fixture
// table `people` on SQLite or the test PostgreSQL, the cache-and-source chain over a relation
// view, and a consumer that counts what a bound control would hear.
#pragma once

#include "TableViewStub.h"
#include "binding/ConnectionInfo.h"
#include "binding/ExceptionEvent.h"
#include "binding/MultiView.h"
#include "binding/Record.h"
#include "binding/RecordSetLink.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "db/awt/DbDataSource.h"
#include "db/awt/DbaDataStore.h"
#include "db/awt/TableView.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/Statement.h"
#include "sql/Transaction.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace formwork::db::awt::test {

struct DbBackend {
    std::string name;
    std::string url, user, password;
    std::function<void()> drop; // removes the database file, if any
};

// A backend per case: SQLite gets a fresh file, PostgreSQL the shared test server.
using BackendMaker = std::function<DbBackend()>;

// Fresh SQLite files in the temporary folder, named "<prefix>-<pid>-<n>.db" so that binaries
// running side by side keep apart; each is removed, with its journal, when its fixture ends.
inline BackendMaker sqliteBackend(std::string prefix) {
    return [prefix = std::move(prefix)] {
        static std::atomic<int> counter{0};
        auto path =
            std::filesystem::temp_directory_path() /
            (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".db");
        std::filesystem::remove(path);
        return DbBackend{"SQLite", "sqlite:" + path.string(), "", "", [path] {
                             std::filesystem::remove(path);
                             std::filesystem::remove(path.string() + "-journal");
                         }};
    };
}

// One database with the fixture table `people`: id 1..n, name "p<id>" (unique), note "n<id>"
// for odd ids and null for even ones, qty id * 10; the view adds the computed column twice.
class DbFixture {
public:
    explicit DbFixture(const BackendMaker& make) : db(make()) {
        other = sql::DriverManager::getConnection(db.url, db.user, db.password);
        exec("DROP TABLE IF EXISTS people");
        exec("DROP TABLE IF EXISTS contract");
    }
    ~DbFixture() {
        views.clear();
        mv.reset();
        try {
            exec("DROP TABLE IF EXISTS people");
            exec("DROP TABLE IF EXISTS contract");
        } catch (const std::exception&) {
        }
        other.reset();
        if (db.drop)
            db.drop();
    }

    void exec(const std::string& sqlText) { other->createStatement()->executeUpdate(sqlText); }
    std::string scalar(const std::string& sqlText) {
        auto rs = other->createStatement()->executeQuery(sqlText);
        if (!rs->next())
            return "<no row>";
        std::string v = rs->getString(1);
        return rs->wasNull() ? "<null>" : v;
    }

    void createPeople(int n) {
        exec("CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(40) NOT NULL UNIQUE, "
             "note VARCHAR(40), qty INTEGER)");
        sql::Transaction tx(*other);
        auto ps =
            other->prepareStatement("INSERT INTO people (id, name, note, qty) VALUES (?, ?, ?, ?)");
        for (int i = 1; i <= n; ++i) {
            ps->setInt(1, i);
            ps->setString(2, "p" + std::to_string(i));
            if (i % 2)
                ps->setString(3, "n" + std::to_string(i));
            else
                ps->setNull(3);
            ps->setInt(4, i * 10);
            ps->executeUpdate();
        }
        tx.commit();
    }

    // The contract suite's table: columns c0..c<cols-1> holding text(row, col), c0 the key.
    // Returns the query that reads it in key order.
    std::string createContract(int rows, int cols,
                               const std::function<std::string(int, int)>& text) {
        std::string create = "CREATE TABLE contract (";
        std::string select = "SELECT ";
        std::string insert = "INSERT INTO contract VALUES (";
        for (int c = 0; c < cols; ++c) {
            const std::string name = "c" + std::to_string(c);
            create += (c ? ", " : "") + name + (c ? " VARCHAR(40)" : " VARCHAR(40) PRIMARY KEY");
            select += (c ? ", " : "") + name;
            insert += c ? ", ?" : "?";
        }
        exec(create + ")");
        sql::Transaction tx(*other);
        auto ps = other->prepareStatement(insert + ")");
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c)
                ps->setString(c + 1, text(r, c));
            ps->executeUpdate();
        }
        tx.commit();
        return select + " FROM contract ORDER BY c0";
    }

    std::shared_ptr<binding::MultiView> multiView() {
        if (!mv) {
            binding::ConnectionInfo info(db.url, db.user, db.password);
            mv = binding::MultiView::connect(info);
        }
        return mv;
    }
    binding::RelationView& view(const std::string& select, int fetchSize = 100) {
        views.push_back(std::make_unique<binding::RelationView>(
            binding::Request(multiView(), select).setFetchSize(fetchSize)));
        return *views.back();
    }
    binding::RelationView& people(int fetchSize = 100) {
        return view("SELECT id, name, note, qty, qty * 2 AS twice FROM people ORDER BY id",
                    fetchSize);
    }

    DbBackend db;
    std::unique_ptr<sql::Connection> other; // a second session, as another user would have
    std::shared_ptr<binding::MultiView> mv;
    std::vector<std::unique_ptr<binding::RelationView>> views;
};

// The columns a grid bound to DbFixture::people() gets from the relation: headings, alignment
// (numbers right), editability (the computed column is read-only), and redrawing left on.
inline void expectPeopleColumns(TableView& v) {
    ASSERT_EQ(v.cols(), 5);
    const char* labels[] = {"id", "name", "note", "qty", "twice"};
    const int align[] = {TableView::RIGHT, TableView::LEFT, TableView::LEFT, TableView::RIGHT};
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(v.getHeading(c), labels[c - 1]) << c;
    for (int c = 1; c <= 4; ++c) {
        ASSERT_NE(v.getColHints(c - 1), nullptr) << c;
        EXPECT_EQ(v.getColHints(c - 1)->alignment(), align[c - 1]) << c;
        EXPECT_TRUE(v.getColEditable(c)) << c;
    }
    EXPECT_FALSE(v.getColEditable(5)) << "a computed column cannot be written";
    EXPECT_TRUE(v.getAutoRedraw());
}

// A cache and its data source over one relation view, attached to a grid stand-in.
struct Chain {
    explicit Chain(binding::RelationView& rv, TableViewHost* view = nullptr)
        : store(std::make_unique<DbaDataStore>(rv)),
          source(std::make_unique<DbDataSource>(view, store.get(), store.get(), store.get())) {}
    std::unique_ptr<DbaDataStore> store;
    std::unique_ptr<DbDataSource> source;
};

// The messages a navigator's exception listeners hear, in order.
struct ExceptionLog : binding::ExceptionEventListener {
    void handleExceptionEvent(const binding::ExceptionEvent& e) override {
        messages.push_back(e.getMessage());
    }
    std::vector<std::string> messages;
};

// Counts what a control bound to the relation would hear.
struct BoundConsumer : binding::RecordLink, binding::RecordSetLink {
    void notifyRecordChange(const binding::Record*) override { ++recordChanges; }
    void notifyRecordSetChange(binding::RelationView&) override { ++recordSetChanges; }
    int recordChanges = 0;
    int recordSetChanges = 0;
};

} // namespace formwork::db::awt::test
