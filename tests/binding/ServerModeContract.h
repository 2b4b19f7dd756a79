// SPDX-License-Identifier: MIT
// What a relation view in server mode promises on every database, beyond the relation contract
// it also passes: any record one read away, a bounded hold however far the user goes, edits kept
// while their page comes and goes, no read left open between reads, and a consistent run of
// rows while another session inserts and deletes. Instantiated with server-mode backends only.
#pragma once

#include "binding/RelationContract.h"

#include <algorithm>
#include <set>

namespace bindingtest {

class ServerModeCase : public RelationContract {
protected:
    // items 1..n as createItems makes them, inserted by the database in one statement.
    void createManyItems(int n) {
        exec("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40) NOT NULL, "
             "qty INTEGER CHECK (qty >= 0), price NUMERIC(10,2), born DATE)");
        exec("INSERT INTO items (id, name, qty, price) WITH RECURSIVE s(i) AS (SELECT 1 UNION "
             "ALL SELECT i + 1 FROM s WHERE i < " +
             std::to_string(n) + ") SELECT i, 'item ' || i, i, i * 1.5 FROM s");
    }

    std::vector<std::string> databaseIds() {
        std::vector<std::string> ids;
        auto rs = other->createStatement()->executeQuery("SELECT id FROM items ORDER BY id");
        while (rs->next())
            ids.push_back(rs->getString(1));
        return ids;
    }

    // Every record's id, walking from the first to the last with next().
    std::vector<std::string> walk(RelationView& rv) {
        std::vector<std::string> ids;
        if (!rv.first())
            return ids;
        do {
            ids.push_back(rv.getStringValue(1));
        } while (rv.next());
        return ids;
    }
};

TEST_P(ServerModeCase, ReachesAnyRecordInOneReadAndRefusesPastTheEnds) {
    createManyItems(3000);
    RelationView& rv = items();
    ASSERT_TRUE(rv.isKeyed());
    EXPECT_EQ(rv.getRecordCount(), 3000) << "counted when the query ran";
    // First, last, middle, page edges, and back to the start: each lands on its own row.
    for (int record : {1, 3000, 1500, 256, 257, 2999, 513, 1}) {
        SCOPED_TRACE(record);
        ASSERT_TRUE(rv.goTo(record));
        EXPECT_EQ(rv.getCurrentRecordNumber(), record);
        EXPECT_EQ(rv.getStringValue(1), std::to_string(record));
        EXPECT_EQ(rv.getStringValue(2), "item " + std::to_string(record));
    }
    EXPECT_FALSE(rv.goTo(3001));
    EXPECT_FALSE(rv.goTo(0));
    EXPECT_EQ(rv.getCurrentRecordNumber(), 1);
    ASSERT_TRUE(rv.last());
    EXPECT_EQ(rv.getStringValue(1), "3000");
    EXPECT_EQ(rv.getStringValueAt(1234, 2), "item 1234");

    exec("DELETE FROM items");
    rv.restart();
    EXPECT_EQ(rv.getRecordCount(), 0);
    EXPECT_EQ(rv.getCurrentRecordNumber(), 0);
    EXPECT_FALSE(rv.last());
    EXPECT_FALSE(rv.goTo(1));
}

TEST_P(ServerModeCase, HoldsABoundedNumberOfRowsAndKeepsEveryEditWhileItsPageComesAndGoes) {
    createManyItems(20000);
    views.push_back(std::make_unique<RelationView>(binding::Request(
        multiViewPtr(), "SELECT id, name, qty, price, born FROM items ORDER BY id")));
    RelationView& sequential = *views.back();
    ASSERT_FALSE(sequential.isKeyed());
    sequential.fetchAll();
    RelationView& rv = items();
    ASSERT_TRUE(rv.goTo(2));
    rv.setValueFromString(2, "edited");
    ASSERT_TRUE(rv.goTo(3));
    rv.deleteRecord();
    EXPECT_EQ(walk(rv).size(), 20000u);
    EXPECT_LT(rv.getMemoryUsed() * 2, sequential.getMemoryUsed())
        << "server mode holds the pages near the user, not every row visited";

    ASSERT_TRUE(rv.goTo(2));
    EXPECT_EQ(rv.getStringValue(2), "edited");
    EXPECT_EQ(rv.getCurrentRecordState(), RelationView::MODIFIED);
    EXPECT_EQ(rv.getRecordState(3), RelationView::MARKED_FOR_DELETION);

    // A new record follows the last one and stays where it was typed when saved, shown once,
    // until the query runs again; the deleted one goes and the records close up.
    rv.getNewRecord();
    EXPECT_EQ(rv.getCurrentRecordNumber(), 20001);
    rv.setValueFromString(1, "0");
    rv.setValueFromString(2, "first now");
    rv.setValueFromString(3, "1");
    rv.saveMultiView();
    EXPECT_FALSE(rv.isSetDirty());
    EXPECT_EQ(scalar("SELECT name FROM items WHERE id = 2"), "edited");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM items WHERE id = 3"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM items"), "20000");
    EXPECT_EQ(rv.getRecordCount(), 20000);
    EXPECT_EQ(rv.getCurrentRecordNumber(), 20000);
    EXPECT_EQ(rv.getStringValue(2), "first now");
    EXPECT_EQ(rv.getStringValueAt(1, 2), "item 1");
    EXPECT_EQ(rv.getStringValueAt(3, 1), "4");
    EXPECT_EQ(rv.getStringValueAt(19999, 1), "20000");
    const std::vector<std::string> shown = walk(rv);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "0"), 1) << "shown once";
    // Edited again, it saves by its key; saving again writes nothing.
    ASSERT_TRUE(rv.goTo(20000));
    rv.setValueFromString(3, "2");
    rv.saveMultiView();
    EXPECT_EQ(scalar("SELECT qty FROM items WHERE id = 0"), "2");
    rv.saveMultiView();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM items"), "20000");
    // Run again, every row is in its key's place.
    rv.restart();
    EXPECT_EQ(rv.getStringValueAt(1, 2), "first now");
    EXPECT_EQ(rv.getRecordCount(), 20000);
}

// No read stays open between reads, so on SQLite another program can write the file while the
// view shows a table it has only partly read.
TEST_P(ServerModeCase, LeavesNoReadOpenBetweenReads) {
    createManyItems(5000);
    RelationView& rv = items();
    ASSERT_TRUE(rv.goTo(2500));
    ASSERT_NO_THROW(exec("UPDATE items SET name = 'changed' WHERE id = 4000"));
    ASSERT_TRUE(rv.goTo(4000));
    EXPECT_EQ(rv.getStringValue(2), "changed");
}

// Another session inserts and deletes rows while the view is open. Walking the records shows
// every row once, in key order: each row that was there throughout, and no row twice. A
// restart shows the database exactly.
TEST_P(ServerModeCase, ShowsOneRunOfRowsWhileAnotherSessionInsertsAndDeletes) {
    createManyItems(5000);
    RelationView& rv = items();
    ASSERT_TRUE(rv.goTo(2600)); // read by its place, before the change
    ASSERT_TRUE(rv.last());
    exec("DELETE FROM items WHERE id BETWEEN 1001 AND 1100");
    exec("DELETE FROM items WHERE id BETWEEN 4801 AND 4900");
    exec("INSERT INTO items (id, name, qty) VALUES (2000000, 'late', 1)");
    exec("INSERT INTO items (id, name, qty) SELECT id + 5000, name, qty FROM items WHERE id < 21");

    std::vector<std::string> shown = walk(rv);
    std::set<long> seen;
    long previous = 0;
    for (const std::string& id : shown) {
        const long n = std::stol(id);
        EXPECT_GT(n, previous) << "in key order, none twice";
        previous = n;
        seen.insert(n);
    }
    for (long id = 1; id <= 5000; ++id) {
        if ((id >= 1001 && id <= 1100) || (id >= 4801 && id <= 4900))
            continue;
        ASSERT_TRUE(seen.count(id)) << "row " << id << " was there throughout";
    }

    rv.restart();
    EXPECT_EQ(walk(rv), databaseIds());
    EXPECT_EQ(rv.getRecordCount(), static_cast<int>(databaseIds().size()));
}

// A big table's count starts as the database's estimate and is made exact by the index steps,
// which also let any record be reached by a short seek. A listener hears when the count moved.
TEST_P(ServerModeCase, ABigTablesEstimatedCountIsMadeExactByTheIndexSteps) {
    createManyItems(250000);
    if (!sqlite())
        exec("ANALYZE items"); // the planner's figure, taken before the deletion
    exec("DELETE FROM items WHERE id BETWEEN 1001 AND 2000");
    struct Counts : binding::RelationViewListener {
        int sets = 0, counts = 0;
        void relationRecordSetChanged(RelationView&) override { ++sets; }
        void relationCountChanged(RelationView&) override { ++counts; }
    } heard;
    views.push_back(std::make_unique<RelationView>(
        binding::Request::forTable(multiViewPtr(), "items").setServerMode(true)));
    RelationView& rv = *views.back();
    rv.addRelationViewListener(&heard);
    ASSERT_TRUE(rv.isKeyed());
    EXPECT_FALSE(rv.isCountExact());
    EXPECT_NEAR(rv.getRecordCount(), 250000, 2500) << "the estimate, before any count";
    // Near the end before the count is exact: placed from the end, by the estimate.
    ASSERT_TRUE(rv.goTo(248000));
    ASSERT_TRUE(rv.goTo(1500));
    EXPECT_EQ(rv.getStringValue(1), "2500");

    int steps = 0;
    while (rv.buildIndexStep())
        ++steps;
    EXPECT_GE(steps, 3) << "one batch of keys a step";
    EXPECT_TRUE(rv.isCountExact());
    EXPECT_EQ(rv.getRecordCount(), 249000);
    EXPECT_EQ(heard.counts, 1) << "the count moved";
    EXPECT_EQ(heard.sets, 0) << "the records read from the start keep their places";
    EXPECT_EQ(rv.getCurrentRecordNumber(), 1500);
    EXPECT_EQ(rv.getStringValue(1), "2500");
    EXPECT_FALSE(rv.buildIndexStep()) << "nothing left to do";
    for (int record : {1, 1000, 1001, 124321, 200000, 248000, 248999, 249000}) {
        SCOPED_TRACE(record);
        ASSERT_TRUE(rv.goTo(record));
        EXPECT_EQ(rv.getStringValue(1), std::to_string(record <= 1000 ? record : record + 1000));
    }
    EXPECT_FALSE(rv.goTo(249001));
    // Another order of the same rows keeps the count; such an order has no index to build.
    rv.setSortOrder(3, RelationView::SortDirection::Descending);
    EXPECT_TRUE(rv.isCountExact());
    EXPECT_EQ(rv.getRecordCount(), 249000);
    EXPECT_FALSE(rv.buildIndexStep());
    ASSERT_TRUE(rv.goTo(1));
    EXPECT_EQ(rv.getStringValue(1), "250000");
    rv.removeRelationViewListener(&heard);
}

// Sorted by a column in server mode: the pages seek on (value, key), so equal values across page
// edges, NULLs and Unicode text come in the database's own order, both ways, by walking, by
// jumping and by the index.
TEST_P(ServerModeCase, ASortedViewReadsItsPagesInTheDatabasesOrder) {
    exec("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), qty INTEGER)");
    exec("INSERT INTO items (id, name, qty) WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT "
         "i + 1 FROM s WHERE i < 1500) SELECT i, CASE i % 4 WHEN 0 THEN 'Zoë' WHEN 1 THEN "
         "'Émile' WHEN 2 THEN NULL ELSE 'abc' END, CASE WHEN i % 7 = 0 THEN NULL ELSE i % 5 "
         "END FROM s");
    RelationView& sorted = view("SELECT id, name, qty FROM items");
    ASSERT_TRUE(sorted.isKeyed());
    auto ids = [&](const std::string& order) {
        std::vector<std::string> out;
        auto rs = other->createStatement()->executeQuery("SELECT id FROM items ORDER BY " + order);
        while (rs->next())
            out.push_back(rs->getString(1));
        return out;
    };
    struct Case {
        int column;
        RelationView::SortDirection direction;
        std::string order;
    };
    const Case cases[] = {
        {3, RelationView::SortDirection::Ascending, "qty ASC NULLS FIRST, id"},
        {3, RelationView::SortDirection::Descending, "qty DESC NULLS LAST, id DESC"},
        {2, RelationView::SortDirection::Ascending, "name ASC NULLS FIRST, id"},
        {2, RelationView::SortDirection::Descending, "name DESC NULLS LAST, id DESC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        sorted.setSortOrder(c.column, c.direction);
        const std::vector<std::string> expected = ids(c.order);
        ASSERT_EQ(sorted.getRecordCount(), 1500);
        // Jumps first (by place, from the end), then a walk that meets those pages.
        for (int record : {1500, 700, 257, 256}) {
            ASSERT_TRUE(sorted.goTo(record));
            EXPECT_EQ(sorted.getStringValue(1), expected[static_cast<size_t>(record - 1)]);
        }
        EXPECT_EQ(walk(sorted), expected);
        // Backwards from the end, page by page.
        std::vector<std::string> back;
        ASSERT_TRUE(sorted.last());
        do {
            back.push_back(sorted.getStringValue(1));
        } while (sorted.previous());
        EXPECT_EQ(std::vector<std::string>(back.rbegin(), back.rend()), expected);
    }
    // The index seeks on (value, key) too.
    sorted.setSortOrder(3, RelationView::SortDirection::Ascending);
    while (sorted.buildIndexStep()) {
    }
    const std::vector<std::string> expected = ids("qty ASC NULLS FIRST, id");
    for (int record : {1, 513, 1024, 1499}) {
        ASSERT_TRUE(sorted.goTo(record));
        EXPECT_EQ(sorted.getStringValue(1), expected[static_cast<size_t>(record - 1)]);
    }
    sorted.clearSortOrder();
    EXPECT_EQ(walk(sorted), ids("id"));
}

// An edit made on a record past the exact count (read near the end while the count was the
// estimate) stays when the count arrives, and is saved.
TEST_P(ServerModeCase, AnEditPastTheEstimatedEndOutlivesTheExactCount) {
    createManyItems(210000);
    if (!sqlite())
        exec("ANALYZE items"); // the planner's figure, taken before the deletion
    exec("DELETE FROM items WHERE id BETWEEN 1001 AND 2000");
    views.push_back(std::make_unique<RelationView>(
        binding::Request::forTable(multiViewPtr(), "items").setServerMode(true)));
    RelationView& rv = *views.back();
    ASSERT_FALSE(rv.isCountExact());
    ASSERT_TRUE(rv.goTo(209500));
    const std::string id = rv.getStringValue(1);
    rv.setValueFromString(2, "kept");
    while (rv.buildIndexStep()) {
    }
    EXPECT_TRUE(rv.isCountExact());
    EXPECT_TRUE(rv.isSetDirty());
    rv.saveMultiView();
    EXPECT_EQ(scalar("SELECT name FROM items WHERE id = " + id), "kept");
}

// A filter's rows are counted at once only a few pages far, so its first page shows soon; the
// steps count the rest, and a record past that is counted as it is asked for.
TEST_P(ServerModeCase, AFiltersCountComesInStepsOrWhenTheEndIsAskedFor) {
    createManyItems(5000);
    RelationView& rv = items();
    std::vector<std::string> criteria(5);
    criteria[2] = "<= 3000";
    rv.setFilter(criteria);
    EXPECT_FALSE(rv.isCountExact());
    EXPECT_LT(rv.getRecordCount(), 3000);
    ASSERT_TRUE(rv.goTo(2999));
    EXPECT_EQ(rv.getStringValue(1), "2999");
    EXPECT_TRUE(rv.isCountExact());
    EXPECT_EQ(rv.getRecordCount(), 3000);
    EXPECT_FALSE(rv.goTo(3001));

    criteria[2] = "<= 4000";
    rv.setFilter(criteria);
    while (rv.buildIndexStep()) {
    }
    EXPECT_TRUE(rv.isCountExact());
    EXPECT_EQ(rv.getRecordCount(), 4000);
    ASSERT_TRUE(rv.last());
    EXPECT_EQ(rv.getStringValue(1), "4000");
}

// A SQLite table without a primary key is read by its rowid.
TEST_P(ServerModeCase, ReadsATableWithoutAKeyByItsRowid) {
    if (!sqlite())
        GTEST_SKIP() << "SQLite's rowid";
    exec("CREATE TABLE items (name VARCHAR(40), qty INTEGER)");
    exec("INSERT INTO items (name, qty) WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
         "FROM s WHERE i < 1000) SELECT 'item ' || i, i FROM s");
    views.push_back(std::make_unique<RelationView>(
        binding::Request::forTable(multiViewPtr(), "items").setServerMode(true)));
    RelationView& rv = *views.back();
    ASSERT_TRUE(rv.isKeyed());
    ASSERT_TRUE(rv.goTo(777));
    EXPECT_EQ(rv.getStringValue(1), "item 777");
    rv.setValueFromString(2, "7");
    rv.saveMultiView();
    EXPECT_EQ(scalar("SELECT qty FROM items WHERE name = 'item 777'"), "7");
}

// A query with an order of its own other than the key's keeps it: it is read sequentially. One
// ordered by the key, or not at all, is read by key ranges.
TEST_P(ServerModeCase, AQueryOrderedOtherwiseKeepsItsOrder) {
    createItems(30);
    exec("UPDATE items SET name = 'z' WHERE id = 3");
    struct Case {
        const char* sql;
        bool keyed;
        const char* rows; // the order the rows come in (a query without one: the key's)
    };
    const char* byKey = "SELECT id FROM items ORDER BY id";
    const Case cases[] = {
        {"SELECT id, name FROM items", true, byKey},
        {"SELECT id, name FROM items ORDER BY id", true, byKey},
        {"SELECT id, name FROM items ORDER BY items.id ASC", true, byKey},
        {"SELECT id, name FROM items ORDER BY name DESC, id", false,
         "SELECT id FROM items ORDER BY name DESC, id"},
        {"SELECT id, name FROM items ORDER BY id LIMIT 10", false,
         "SELECT id FROM items ORDER BY id LIMIT 10"},
        {"SELECT id, name FROM items WHERE name <> 'order by id' ORDER BY name, id", false,
         "SELECT id FROM items ORDER BY name, id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        RelationView& rv = view(c.sql);
        EXPECT_EQ(rv.isKeyed(), c.keyed);
        std::vector<std::string> expected;
        auto rs = other->createStatement()->executeQuery(c.rows);
        while (rs->next())
            expected.push_back(rs->getString(1));
        EXPECT_EQ(walk(rv), expected);
    }
}

// A query without a key (here a join's result) stays sequential.
TEST_P(ServerModeCase, AViewWithoutAKeyStaysSequential) {
    createItems(5);
    RelationView& rv = view("SELECT name, qty FROM items");
    EXPECT_TRUE(rv.isServerMode());
    EXPECT_FALSE(rv.isKeyed());
    EXPECT_TRUE(rv.last());
    EXPECT_EQ(rv.getCurrentRecordNumber(), 5);
}

} // namespace bindingtest
