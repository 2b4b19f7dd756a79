// SPDX-License-Identifier: MIT
// DataState: the transition table, queries, linked propagation and the printed names.
#include "db/awt/DataState.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace formwork;

using db::awt::DataState;

namespace {

// The constructor can only choose between NEW and CLEAN, so the higher bits are added by marking.
// For 7 the value goes 1, then 3 after markModified, then 7 after markDeleted.
DataState stateOf(int value) {
    // Build any of the eight values through the marking operations.
    DataState s((value & DataState::CLEAN) ? 1 : 0);
    if (value & DataState::MODIFIED)
        s.markModified();
    if (value & DataState::DELETED)
        s.markDeleted();
    return s;
}

} // namespace

// Each row of the table is a starting value and each column an operation. Deleting and modifying
// set their own bit, and updated always ends at 1. markClean sets the CLEAN bit only while the row
// is not deleted: 2 becomes 3, but 6 stays 6.
TEST(DataState, Transitions) {
    // From 0..7: markDeleted, markUndelete, markModified, markClean, updated.
    const int table[8][5] = {
        {4, 0, 2, 1, 1}, {5, 1, 3, 1, 1}, {6, 2, 2, 3, 1}, {7, 3, 3, 3, 1},
        {4, 0, 6, 4, 1}, {5, 1, 7, 5, 1}, {6, 2, 6, 6, 1}, {7, 3, 7, 7, 1},
    };
    // The order here must match the columns of the table, since the same index picks both the
    // operation and its expected result.
    void (*ops[5])(DataState&) = {
        [](DataState& s) { s.markDeleted(); }, [](DataState& s) { s.markUndelete(); },
        [](DataState& s) { s.markModified(); }, [](DataState& s) { s.markClean(); },
        [](DataState& s) { s.updated(); }};
    for (int from = 0; from < 8; ++from) {
        // A wrong starting value would make the expectations below meaningless, so this one stops
        // the test.
        ASSERT_EQ(stateOf(from).state(), from);
        for (int op = 0; op < 5; ++op) {
            SCOPED_TRACE("from " + std::to_string(from) + " op " + std::to_string(op));
            // Each operation gets a fresh state, so no result depends on the operations tried
            // before it.
            DataState s = stateOf(from);
            ops[op](s);
            EXPECT_EQ(s.state(), table[from][op]);
        }
        // markNew leaves every value as it was, even a clean one. Undeleting drops the DELETED bit
        // whether or not it was set at the start: 6 stays 6 when deleted again, then becomes 2.
        DataState s = stateOf(from);
        s.markNew();
        EXPECT_EQ(s.state(), from);
        s.markDeleted();
        s.markUndelete();
        EXPECT_EQ(s.state(), from & ~DataState::DELETED);
    }
}

TEST(DataState, ConstructionAndQueries) {
    EXPECT_EQ(DataState().state(), DataState::NEW);
    EXPECT_EQ(DataState(0).state(), DataState::NEW);
    // The argument acts as a flag and not as a state value: anything but zero gives CLEAN.
    EXPECT_EQ(DataState(42).state(), DataState::CLEAN);

    struct Case {
        int value;
        // isNew and isClean are not opposites. isNew holds whenever the CLEAN bit is absent, while
        // isClean needs exactly CLEAN, so CLEAN_MODIFIED answers false to both.
        bool isNew, isClean, modified, deleted, changed;
    } cases[] = {
        {DataState::NEW, true, false, false, false, false},
        {DataState::CLEAN, false, true, false, false, false},
        {DataState::NEW_MODIFIED, true, false, true, false, true},
        {DataState::CLEAN_MODIFIED, false, false, true, false, true},
        {DataState::NEW_DELETED, true, false, false, true, true},
        {DataState::CLEAN_DELETED, false, false, false, true, true},
        {DataState::NEW_MOD_DELETED, true, false, true, true, true},
        {DataState::CLEAN_MOD_DELETED, false, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        DataState s = stateOf(c.value);
        EXPECT_EQ(s.isNew(), c.isNew);
        EXPECT_EQ(s.isClean(), c.isClean);
        EXPECT_EQ(s.modified(), c.modified);
        EXPECT_EQ(s.isModified(), c.modified);
        EXPECT_EQ(s.deleted(), c.deleted);
        EXPECT_EQ(s.isDeleted(), c.deleted);
        EXPECT_EQ(s.changedState(), c.changed);
        EXPECT_EQ(DataState::deleteState(c.value), c.deleted);
    }
}

TEST(DataState, MarkingPassesAlongLinksButUpdatedDoesNot) {
    // The chain mixes new and clean states to show that a mark passed along adds to each state's
    // own value: after markModified a and c hold 2 and b holds 3.
    DataState a, b(1), c;
    a.link(&b);
    b.link(&c);
    a.markModified();
    EXPECT_EQ(a.state(), DataState::NEW_MODIFIED);
    EXPECT_EQ(b.state(), DataState::CLEAN_MODIFIED);
    EXPECT_EQ(c.state(), DataState::NEW_MODIFIED);
    a.markDeleted();
    EXPECT_TRUE(b.deleted());
    EXPECT_TRUE(c.deleted());
    // Only the state it is called on is reset, so a goes from 6 to 1 while b keeps 7.
    a.updated();
    EXPECT_EQ(a.state(), DataState::CLEAN);
    EXPECT_EQ(b.state(), DataState::CLEAN_MOD_DELETED);
    a.link(nullptr);
    a.markModified();
    EXPECT_FALSE(b.isClean());
    EXPECT_EQ(c.state(), DataState::NEW_MOD_DELETED);
}

// A chain that loops back is marked once round instead of recursing without end.
TEST(DataState, LinkCycleIsWalkedOnce) {
    DataState a, b, c;
    a.link(&b);
    b.link(&c);
    c.link(&a);
    // Marking starts in the middle of the loop, so a is reached only by way of c.
    b.markDeleted();
    EXPECT_TRUE(a.deleted());
    EXPECT_TRUE(b.deleted());
    EXPECT_TRUE(c.deleted());
    DataState self;
    self.link(&self);
    self.markClean();
    EXPECT_EQ(self.state(), DataState::CLEAN);
}

TEST(DataState, PrintsItsName) {
    const char* names[] = {"NEW",         "CLEAN",         "NEW_MODIFIED",    "CLEAN_MODIFIED",
                           "NEW_DELETED", "CLEAN_DELETED", "NEW_MOD_DELETED", "CLEAN_MOD_DELETED"};
    for (int v = 0; v < 8; ++v) {
        std::ostringstream out;
        stateOf(v).printState(out);
        EXPECT_EQ(out.str(), std::string("state=") + names[v] + "\n");
    }
    // A subclass reporting an impossible value.
    struct Odd : DataState {
        // printState has to ask the virtual state() for this override to show. A value outside 0
        // to 7 gets its own message, without the "state=" prefix.
        int state() const override { return 9; }
    } odd;
    std::ostringstream out;
    odd.printState(out);
    EXPECT_EQ(out.str(), "in illegal state - 9\n");
}
