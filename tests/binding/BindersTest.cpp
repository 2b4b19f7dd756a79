// SPDX-License-Identifier: MIT
// Binders and links of a relation view: projection links with their write permission, lookup
// lists refilled as the view moves, record-set and current-record links, switching binding
// notifications off around internal moves, a subclass that acts on the notify operations, and
// the view used from two threads.
#include "binding/ListLink.h"
#include "binding/Mediator.h"
#include "binding/MultiView.h"
#include "binding/ProjLink.h"
#include "binding/Record.h"
#include "binding/RecordSetLink.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace formwork;

namespace {

using binding::RelationView;

class BindersTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, country TEXT)");
        st->executeUpdate("INSERT INTO people VALUES (1, 'ann', 'fr'), (2, 'bob', 'de'), "
                          "(3, 'cy', 'jp')");
        st->executeUpdate("CREATE TABLE cities (name TEXT, country TEXT)");
        st->executeUpdate("INSERT INTO cities VALUES ('Paris', 'fr'), ('Lyon', 'fr'), "
                          "('Berlin', 'de'), (NULL, 'de')");
        mv = binding::MultiView::create(std::move(c));
        rv = std::make_unique<RelationView>(
            binding::Request(mv, "SELECT id, name, country FROM people ORDER BY id"));
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<RelationView> rv;
};

class Control : public binding::ProjLink {
public:
    binding::ProjBinder* binder = nullptr;
    int inits = 0;
    int changes = 0;
    bool writable = false;
    void init(binding::ProjBinder* b) override {
        binder = b;
        ++inits;
        writable = b && b->isWritable();
    }
    bool notifySetData(binding::ProjBinder&) override { return false; }
    void notifyDataChange(binding::ProjBinder&) override { ++changes; }
};

TEST_F(BindersTest, ProjectionLinksLearnTheirWritePermissionAndHearTheirColumn) {
    Control name, country;
    rv->bindProj(&name, 2);
    rv->bindProj(&country, 3);
    EXPECT_EQ(name.inits, 1);
    EXPECT_TRUE(name.writable);
    EXPECT_EQ(name.binder->getProjectionName(), "name");
    int n = name.changes, c = country.changes;
    rv->setValueFromString(2, "anne");
    EXPECT_EQ(name.changes, n + 1);
    EXPECT_EQ(country.changes, c) << "only the links of the column written";
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(country.changes, c + 1) << "a move reaches every link";
    rv->deleteRecord();
    EXPECT_FALSE(name.binder->isWritable());
    int before = name.changes;
    rv->unbindProj(&name);
    rv->undoRecord();
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(name.changes, before) << "an unbound link hears nothing";

    rv->setReadOnly(true);
    Control ro;
    rv->bindProj(&ro, 2);
    EXPECT_FALSE(ro.writable);
    EXPECT_THROW(rv->setValueFromString(2, "x"), sql::SQLException);
}

TEST_F(BindersTest, AMediatorBindsTheControlsProjectionLink) {
    Control link;
    binding::Mediator m;
    m.setProjLink(&link);
    rv->setName("People");
    m.setDataBinding("People@name");
    EXPECT_EQ(link.inits, 1);
    EXPECT_EQ(link.binder->getColumn(), 2);
}

class Lookup : public binding::ListLink {
public:
    std::vector<std::string> items;
    int inits = 0;
    void init(binding::ListBinder&) override { ++inits; }
    void notifyListChange(binding::ListBinder& b) override {
        items.clear();
        RelationView& v = *b.getRelationView();
        while (v.next()) {
            if (!v.isNull(1))
                items.push_back(v.getString(1));
        }
    }
};

TEST_F(BindersTest, ALookupListIsRefilledFromTheJoinColumnsOfTheCurrentRecord) {
    Lookup list;
    rv->bindList(nullptr, "SELECT name FROM cities WHERE country = ? ORDER BY name", &list, {3});
    EXPECT_EQ(list.inits, 1);
    EXPECT_EQ(list.items, (std::vector<std::string>{"Lyon", "Paris"}));
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(list.items, (std::vector<std::string>{"Berlin"})) << "null names are skipped";
    ASSERT_TRUE(rv->next());
    EXPECT_TRUE(list.items.empty());
    rv->unbindList(&list);
    ASSERT_TRUE(rv->first());
    EXPECT_TRUE(list.items.empty());
}

class Links : public binding::RecordSetLink, public binding::RecordLink {
public:
    int sets = 0;
    std::vector<int> records;
    int inits = 0;
    void init() override { ++inits; }
    void notifyRecordSetChange(RelationView&) override { ++sets; }
    void notifyRecordChange(const binding::Record* r) override {
        records.push_back(r ? r->getRecordNumber() : 0);
    }
};

TEST_F(BindersTest, RecordSetAndCurrentRecordLinks) {
    Links links;
    rv->bindRecordSet(&links);
    rv->bindCurrentRecord(&links);
    EXPECT_EQ(links.inits, 2);
    ASSERT_TRUE(rv->goTo(3));
    rv->beforeFirst();
    rv->restart();
    EXPECT_EQ(links.sets, 1);
    EXPECT_EQ(links.records, (std::vector<int>{3, 0, 1}));

    // Moves made with binding notifications off are not seen (the grid reads rows that way).
    links.records.clear();
    rv->enableBindingNotify(false, true);
    rv->enableDetailSQL(false);
    ASSERT_TRUE(rv->goTo(2));
    ASSERT_TRUE(rv->goTo(1));
    rv->enableDetailSQL(true);
    rv->enableBindingNotify(true, true);
    EXPECT_TRUE(links.records.empty());
    rv->unbindRecordSet(&links);
    rv->unbindCurrentRecord(&links);
}

// The shape of an extended relation view: it acts on the notify operations itself.
class Extended : public RelationView {
public:
    using RelationView::RelationView;
    int rowChanges = 0;
    int stateChanges = 0;
    std::vector<int> dataColumns;

protected:
    void notifyRowChange() override {
        RelationView::notifyRowChange();
        ++rowChanges;
    }
    void notifyRowStateChange() override {
        RelationView::notifyRowStateChange();
        ++stateChanges;
    }
    void notifyDataChange(int projection, const binding::Record& r) override {
        RelationView::notifyDataChange(projection, r);
        dataColumns.push_back(projection);
    }
};

TEST_F(BindersTest, ASubclassHearsTheNotifyOperationsWithoutListeners) {
    Extended ex(binding::Request(mv, "SELECT id, name FROM people ORDER BY id"));
    ASSERT_TRUE(ex.next());
    EXPECT_EQ(ex.rowChanges, 1);
    ex.setValueFromString(2, "b");
    EXPECT_EQ(ex.dataColumns, std::vector<int>{2});
    EXPECT_EQ(ex.stateChanges, 1);
    ex.enableBindingNotify(false);
    ASSERT_TRUE(ex.next());
    EXPECT_EQ(ex.rowChanges, 1);
}

TEST_F(BindersTest, AViewIsSafeToUseFromTwoThreads) {
    rv->setName("Shared");
    Control link;
    rv->bindProj(&link, 2);
    std::atomic<bool> failed{false};
    std::thread worker([&] {
        try {
            for (int i = 0; i < 300; ++i) {
                std::lock_guard lock(rv->getMultiView());
                ASSERT_TRUE(rv->goTo(1 + i % 3));
                rv->setValueFromString(2, "w" + std::to_string(i));
                rv->undoRecord();
            }
        } catch (const std::exception&) {
            failed = true;
        }
    });
    for (int i = 0; i < 300; ++i) {
        try {
            rv->getValue(0, 1);
            rv->getStringValue(2);
            rv->getCurrentRecordState();
        } catch (const sql::SQLException&) {
        }
    }
    worker.join();
    EXPECT_FALSE(failed);
    EXPECT_FALSE(rv->isSetDirty());
}

} // namespace
