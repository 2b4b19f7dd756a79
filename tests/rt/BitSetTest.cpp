// SPDX-License-Identifier: MIT
// BitSet and Observable: capacity growth as the host has it, and observer notification.
#include "rt/BitSet.h"

#include "rt/Exception.h"
#include "rt/Observable.h"
#include "rt/Observer.h"

#include <gtest/gtest.h>

using namespace formwork;

// The BitSet tests look at capacity and content apart: size() reports whole 64-bit words, while
// the text form, length and equality depend only on the bits that are set. The Observable test has
// several Watch objects write their ids to one shared log, so the order of notification can be
// read from it.
TEST(BitSet, CapacityGrowsLikeTheHosts) {
    rt::BitSet four(4);
    EXPECT_EQ(four.size(), 64);
    four.set(100); // needs 2 words: max(2 * 1, 2)
    EXPECT_EQ(four.size(), 128);
    four.set(300); // needs 5 words: max(2 * 2, 5)
    EXPECT_EQ(four.size(), 320);
    four.clear(1000); // clearing never grows
    EXPECT_EQ(four.size(), 320);
    EXPECT_EQ(rt::BitSet(0).size(), 0);
    EXPECT_EQ(rt::BitSet(65).size(), 128);
    EXPECT_THROW(rt::BitSet(-1), rt::NegativeArraySizeException);
    EXPECT_THROW(four.get(-1), rt::IndexOutOfBoundsException);
}

TEST(BitSet, BitsAndSetOperations) {
    rt::BitSet a;
    a.set(1);
    a.set(3, 6);
    // set(3, 6) leaves out its end and sets 3, 4 and 5; the flip then clears 4.
    a.flip(4);
    EXPECT_EQ(a.toString(), "{1, 3, 5}");
    // The length is the highest set bit plus one, here 5 + 1.
    EXPECT_EQ(a.length(), 6);
    EXPECT_EQ(a.cardinality(), 3);
    EXPECT_EQ(a.nextSetBit(2), 3);
    EXPECT_EQ(a.nextSetBit(6), -1);
    EXPECT_EQ(a.nextClearBit(3), 4);
    rt::BitSet b(1000);
    b.set(5);
    b.set(200);
    EXPECT_TRUE(a.intersects(b));
    // The operations below change c in place. Working on a copy keeps a at {1, 3, 5}, which andNot
    // needs later to take out the 5.
    rt::BitSet c = a;
    c.andWith(b);
    EXPECT_EQ(c.toString(), "{5}");
    c.orWith(b);
    EXPECT_EQ(c.toString(), "{5, 200}");
    c.andNot(a);
    EXPECT_EQ(c.toString(), "{200}");
    rt::BitSet d(4);
    d.set(200);
    EXPECT_EQ(c, d); // capacity does not matter
    d.clear();
    EXPECT_TRUE(d.isEmpty());
}

namespace {
struct Watch : rt::Observer {
    std::vector<int>* log;
    int id;
    rt::Observable* removeOther = nullptr;
    Watch* other = nullptr;
    Watch(std::vector<int>* l, int i) : log(l), id(i) {}
    void update(rt::Observable* o, rt::Object*) override {
        log->push_back(id);
        // Runs in the middle of a notification, so the source's list changes while it is being
        // worked through.
        if (removeOther)
            removeOther->deleteObserver(other);
    }
};
struct Source : rt::Observable {
    void change() {
        // Without this mark notifyObservers() calls nobody.
        setChanged();
        notifyObservers();
    }
};
} // namespace

TEST(Observable, NotifiesNewestFirstOnlyWhenChanged) {
    std::vector<int> log;
    Source src;
    Watch w1(&log, 1), w2(&log, 2), w3(&log, 3);
    src.addObserver(&w1);
    src.addObserver(&w2);
    // A second registration of the same observer is ignored, so the count stays at 3.
    src.addObserver(&w2);
    src.addObserver(&w3);
    EXPECT_EQ(src.countObservers(), 3);
    src.notifyObservers(); // not changed: nothing
    EXPECT_TRUE(log.empty());
    w3.removeOther = &src; // the newest removes the oldest before its turn
    w3.other = &w1;
    // w3 logs first and removes w1, w2 follows, and w1 is no longer called: {3, 2}.
    src.change();
    EXPECT_EQ(log, (std::vector<int>{3, 2}));
    EXPECT_FALSE(src.hasChanged());
    EXPECT_THROW(src.addObserver(nullptr), rt::NullPointerException);
}
