// SPDX-License-Identifier: MIT
// Position over a SQLite relation view when the move back to the remembered record fails: the
// view must hear its bound controls again and the cache must stop ignoring notifications.
#include "db/awt/Position.h"

#include "DbDataFixture.h"
#include "sql/SQLException.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace formwork::db::awt::test {
namespace {

const BackendMaker sqliteFile = sqliteBackend("fw-dbpos");

// Fails the move back, as a lost connection would while the view fetches.
class FailingPosition : public Position {
public:
    using Position::Position;
    bool goTo(int record) override {
        if (failTo == record)
            throw sql::SQLException("connection lost", "08006");
        return Position::goTo(record);
    }
    int failTo = 0;
};

TEST(Position, AFailedThawStillRestoresNotificationsAndTheIgnoreCount) {
    DbFixture fx(sqliteFile);
    fx.createPeople(6);
    binding::RelationView& rv = fx.people();
    ASSERT_TRUE(rv.goTo(2));
    FailingPosition p(rv);
    p.setNotificationMode(true);
    ASSERT_TRUE(p.set(5));
    ASSERT_FALSE(rv.isBindingNotifyEnabled());
    p.failTo = 2;
    EXPECT_THROW(p.setNotificationMode(false), sql::SQLException);
    EXPECT_FALSE(p.isFrozen());
    EXPECT_TRUE(rv.isBindingNotifyEnabled());
    EXPECT_TRUE(rv.isDetailSQLEnabled());
    EXPECT_EQ(p.getIgnoreCount(), 0);
    EXPECT_FALSE(p.getNotificationMode());

    p.failTo = 0;
    p.setNotificationMode(true);
    ASSERT_TRUE(p.set(3));
    p.setNotificationMode(false);
    EXPECT_EQ(rv.getCurrentRecordNumber(), 5) << "the record current when frozen again";
    EXPECT_EQ(p.getName(), "");
}

} // namespace
} // namespace formwork::db::awt::test
