// SPDX-License-Identifier: MIT
// ListenerList: registration, changes made from inside a dispatch (plain and nested), what a
// throwing listener leaves behind, and removal racing dispatches on other threads.
#include "rt/ListenerList.h"

#include "rt/Exception.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace formwork;
using namespace std::chrono_literals;

namespace {

struct Probe {
    std::string name;
    std::function<void(Probe&)> onCall;
    void hear() {
        if (onCall)
            onCall(*this);
    }
};

using List = rt::ListenerList<Probe>;

enum class Kind { Fire, ForEach, Guarded };

const char* kindName(Kind k) {
    switch (k) {
    case Kind::Fire:
        return "fire";
    case Kind::ForEach:
        return "forEach";
    case Kind::Guarded:
        return "forEachGuarded";
    }
    return "?";
}

void dispatch(List& list, Kind kind) {
    switch (kind) {
    case Kind::Fire:
        list.fire([](Probe* p) { p->hear(); });
        break;
    case Kind::ForEach:
        list.forEach([](Probe& p) { p.hear(); });
        break;
    case Kind::Guarded:
        list.forEachGuarded([](Probe& p) { p.hear(); });
        break;
    }
}

std::string names(const std::vector<Probe*>& probes) {
    std::string out;
    for (Probe* p : probes)
        out += (out.empty() ? "" : " ") + p->name;
    return out;
}

// Probes a..e and a log of who heard what; ops are words: +x adds, -x removes (0 is null),
// * clears, ! dispatches the list again from where the op runs.
struct Board {
    List list;
    std::map<std::string, Probe> probes;
    std::string log;
    Kind kind = Kind::Fire;

    Board() {
        for (const char* n : {"a", "b", "c", "d", "e"}) {
            Probe& p = probes[n];
            p.name = n;
            p.onCall = [this](Probe& self) { log += (log.empty() ? "" : " ") + self.name; };
        }
    }
    Probe* probe(const std::string& n) { return n == "0" ? nullptr : &probes.at(n); }

    // Runs the ops; returns, per add, "1" if it was added and "0" if not.
    std::string run(const std::string& ops) {
        std::istringstream in(ops);
        std::string word, added;
        while (in >> word) {
            if (word == "*")
                list.clear();
            else if (word == "!")
                dispatch(list, kind);
            else if (word[0] == '+')
                added += list.add(probe(word.substr(1))) ? "1" : "0";
            else if (word[0] == '-')
                list.remove(probe(word.substr(1)));
        }
        return added;
    }
    std::string heard() {
        log.clear();
        dispatch(list, kind);
        return log;
    }
};

// Runs `body` on a thread of its own; a body still running after `limit` means a deadlock,
// which is reported and ends the test binary rather than hanging it.
void finishesWithin(std::chrono::milliseconds limit, const char* what, std::function<void()> body) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread t([body = std::move(body), done] {
        body();
        done->set_value();
    });
    if (finished.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr, "deadlock: %s did not finish\n", what);
        std::fflush(stderr);
        std::_Exit(1);
    }
    t.join();
}

// A gate threads wait at until it is opened (bounded, so a fault shows as a failure).
struct Gate {
    std::promise<void> promise;
    std::shared_future<void> future = promise.get_future().share();
    void open() { promise.set_value(); }
    bool wait(std::chrono::milliseconds limit = 5000ms) const {
        return future.wait_for(limit) == std::future_status::ready;
    }
};

} // namespace

// ---- Registration ----

struct RegistrationCase {
    const char* what;
    const char* ops;
    const char* added; // per add: 1 added, 0 ignored
    const char* listeners;
};

TEST(ListenerList, RegistrationKeepsOrderAndIgnoresNullAndDuplicates) {
    const RegistrationCase cases[] = {
        {"adding keeps the order", "+a +b +c", "111", "a b c"},
        {"a second add keeps the first place", "+a +b +a", "110", "a b"},
        {"null is ignored", "+0 +a -0", "01", "a"},
        {"removing an absent one changes nothing", "+a -b", "1", "a"},
        {"removing the middle one", "+a +b +c -b", "111", "a c"},
        {"taken out and put back goes last", "+a +b -a +a", "111", "b a"},
        {"clear takes everything", "+a +b *", "11", ""},
        {"after clear adding starts over", "+a +b * +b", "111", "b"},
        {"nothing added", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        EXPECT_EQ(board.run(c.ops), c.added);
        EXPECT_EQ(names(board.list.get()), c.listeners);
        EXPECT_EQ(names(board.list.snapshot()), c.listeners);
        std::string expected = c.listeners;
        std::size_t count = expected.empty() ? 0 : (expected.size() + 1) / 2;
        EXPECT_EQ(board.list.size(), count);
        EXPECT_EQ(board.list.empty(), count == 0);
        for (auto& [name, p] : board.probes)
            EXPECT_EQ(board.list.contains(&p), expected.find(name) != std::string::npos) << name;
        EXPECT_FALSE(board.list.contains(nullptr));
        for (Kind k : {Kind::Fire, Kind::ForEach, Kind::Guarded}) {
            board.kind = k;
            EXPECT_EQ(board.heard(), c.listeners) << kindName(k);
        }
    }
}

// ---- Changes made by a listener while it is being called ----

struct DuringCase {
    const char* what;
    const char* who; // the listener that runs the ops, on its first call only
    const char* ops;
    const char* first; // heard by the dispatch that ran the ops
    const char* next;  // heard by the dispatch after it
};

TEST(ListenerList, ChangesMadeDuringADispatchTakeEffectAsStated) {
    const DuringCase cases[] = {
        {"a removes itself: not called again", "a", "-a", "a b c", "b c"},
        {"a removes a later one: it is skipped at once", "a", "-c", "a b", "a b"},
        {"c removes an earlier one", "c", "-a", "a b c", "b c"},
        {"a adds d: d first hears the next one", "a", "+d", "a b c", "a b c d"},
        {"b clears: nobody after b is called", "b", "*", "a b", ""},
        {"a takes b out and back: b waits for the next one", "a", "-b +b", "a c", "a c b"},
        {"a removes and re-adds itself: it moves last", "a", "-a +a", "a b c", "b c a"},
        {"b dispatches again: the inner one calls everyone", "b", "!", "a b a b c c", "a b c"},
        {"b dispatches again, then removes c", "b", "! -c", "a b a b c", "a b"},
        {"b removes c, then dispatches again", "b", "-c !", "a b a b", "a b"},
        {"b adds d and dispatches again: only the inner one hears d", "b", "+d !", "a b a b c d c",
         "a b c d"},
        {"b dispatches again, then removes itself", "b", "! -b", "a b a b c c", "a c"},
    };
    for (Kind kind : {Kind::Fire, Kind::ForEach, Kind::Guarded}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kindName(kind)) + ": " + c.what);
            Board board;
            board.kind = kind;
            board.run("+a +b +c");
            Probe& who = board.probes.at(c.who);
            auto plain = who.onCall;
            bool ran = false;
            who.onCall = [&, plain](Probe& self) {
                plain(self);
                if (!ran) {
                    ran = true;
                    board.run(c.ops);
                }
            };
            EXPECT_EQ(board.heard(), c.first);
            EXPECT_EQ(board.heard(), c.next);
            EXPECT_EQ(names(board.list.get()), c.next); // holes left by the dispatch are gone
        }
    }
}

// ---- Exceptions ----

TEST(ListenerList, AThrowOutOfFireOrForEachStopsTheDispatchAndLeavesTheListWhole) {
    for (Kind kind : {Kind::Fire, Kind::ForEach}) {
        SCOPED_TRACE(kindName(kind));
        Board board;
        board.kind = kind;
        board.run("+a +b +c");
        bool thrown = false;
        board.probes.at("a").onCall = [&](Probe& self) {
            board.log += "a";
            board.list.remove(&self); // a hole the failed dispatch must still compact
        };
        board.probes.at("b").onCall = [&](Probe&) {
            board.log += " b";
            if (!thrown) {
                thrown = true;
                throw std::runtime_error("b failed");
            }
        };
        EXPECT_THROW(board.heard(), std::runtime_error);
        EXPECT_EQ(board.log, "a b");
        EXPECT_EQ(names(board.list.get()), "b c");
        EXPECT_EQ(board.list.size(), 2u);
        EXPECT_EQ(board.heard(), " b c");
        finishesWithin(5s, "remove after a throw",
                       [&] { board.list.remove(&board.probes.at("b")); });
        EXPECT_EQ(names(board.list.get()), "c");
    }
}

TEST(ListenerList, GuardedDispatchReportsWhatAListenerThrowsAndCallsTheOthers) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        const char* report;
    };
    const Case cases[] = {
        {"a standard exception", [] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
        {"one of ours", [] { throw rt::IllegalStateException("not now"); }, "not now"},
        {"not an exception at all", [] { throw 42; }, "unknown exception in a listener"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        board.kind = Kind::Guarded;
        board.run("+a +b +c");
        auto plain = board.probes.at("b").onCall;
        board.probes.at("b").onCall = [&, plain](Probe& self) {
            plain(self);
            c.raise();
        };
        testing::internal::CaptureStdout();
        std::string heard = board.heard();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(heard, "a b c");
        EXPECT_NE(out.find(c.report), std::string::npos) << out;
        EXPECT_EQ(names(board.list.get()), "a b c");
    }
}

// ---- Other threads ----

TEST(ListenerList, RemoveFromAnotherThreadWaitsForTheCallInFlight) {
    struct Case {
        const char* what;
        std::function<void(List&, Probe&)> takeOut;
    };
    const Case cases[] = {
        {"remove", [](List& list, Probe& p) { list.remove(&p); }},
        {"clear", [](List& list, Probe&) { list.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        List list;
        Gate entered, release;
        std::atomic<bool> finished{false}, removed{false}, finishedFirst{false};
        std::atomic<int> calls{0};
        Probe slow{"slow", [&](Probe&) {
                       ++calls;
                       entered.open();
                       EXPECT_TRUE(release.wait());
                       finished = true;
                   }};
        list.add(&slow);
        std::thread firing([&] { list.fire([](Probe* p) { p->hear(); }); });
        ASSERT_TRUE(entered.wait());
        std::thread remover([&] {
            c.takeOut(list, slow);
            finishedFirst = finished.load();
            removed = true;
        });
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(removed.load()) << "it returned while the listener was still running";
        release.open();
        remover.join();
        firing.join();
        EXPECT_TRUE(finishedFirst.load());
        list.fire([](Probe* p) { p->hear(); });
        EXPECT_EQ(calls.load(), 1);
    }
}

TEST(ListenerList, RemoveWaitsOnlyForTheListenerItTakesOut) {
    // a is held inside its call until b's removal returns; b comes after a. A remove that
    // waited for the whole dispatch would never return.
    List list;
    Gate entered, bRemoved;
    std::atomic<bool> aReleased{false};
    std::atomic<int> bCalls{0};
    Probe a{"a", [&](Probe&) {
                entered.open();
                aReleased = bRemoved.wait();
            }};
    Probe b{"b", [&](Probe&) { ++bCalls; }};
    list.add(&a);
    list.add(&b);
    std::thread firing([&] { list.fire([](Probe* p) { p->hear(); }); });
    ASSERT_TRUE(entered.wait());
    finishesWithin(5s, "removing a listener that is not running", [&] { list.remove(&b); });
    bRemoved.open();
    firing.join();
    EXPECT_TRUE(aReleased.load());
    EXPECT_EQ(bCalls.load(), 0); // removed before its turn came
}

TEST(ListenerList, SelfRemovalOnAWorkerNeitherWaitsForOtherCallsNorIsCalledAgain) {
    // m is held inside its call on one thread while a removes itself on another.
    List list;
    Gate mEntered, aDone;
    std::atomic<int> aCalls{0};
    Probe m{"m", [&](Probe&) {
                mEntered.open();
                EXPECT_TRUE(aDone.wait());
            }};
    Probe a{"a", [&](Probe& self) {
                ++aCalls;
                list.remove(&self);
            }};
    list.add(&m);
    list.add(&a);
    std::thread holding([&] { list.forEach([](Probe& p) { p.hear(); }); });
    ASSERT_TRUE(mEntered.wait());
    // m's dispatch holds the first slot, so this one must skip m: call a alone.
    finishesWithin(5s, "a listener removing itself", [&] {
        list.fire([&](Probe* p) {
            if (p == &a)
                p->hear();
        });
        list.fire([&](Probe* p) {
            if (p == &a)
                p->hear();
        });
    });
    aDone.open();
    holding.join(); // reaches a's slot after a left: a is not called there either
    EXPECT_EQ(aCalls.load(), 1);
    EXPECT_EQ(names(list.get()), "m");
}

TEST(ListenerList, ListenersRemovingThemselvesOrEachOtherOnTwoThreadsAtOnceGetOut) {
    // Each remove() below waits for a call on the other thread, which is itself blocked in a
    // remove() waiting for this one: neither may wait for the other.
    struct Case {
        const char* what;
        bool crosswise; // two listeners, each removing the other; else one removing itself
    };
    for (const Case& c : {Case{"one listener called on both threads removes itself", false},
                          Case{"two listeners remove each other", true}}) {
        SCOPED_TRACE(c.what);
        List list;
        std::atomic<int> inside{0};
        Probe a{"a", {}}, b{"b", {}};
        auto body = [&](Probe& self) {
            ++inside;
            for (int i = 0; i < 500 && inside.load() < 2; ++i)
                std::this_thread::sleep_for(1ms);
            list.remove(c.crosswise ? (&self == &a ? &b : &a) : &self);
        };
        a.onCall = body;
        b.onCall = body;
        list.add(&a);
        if (c.crosswise)
            list.add(&b);
        // Without crosswise both threads call a; with it one calls only a, the other only b.
        auto only = [&](Probe* who) {
            return [&list, who] {
                list.fire([who](Probe* p) {
                    if (p == who)
                        p->hear();
                });
            };
        };
        finishesWithin(10s, c.what, [&] {
            std::thread first(only(&a)), second(only(c.crosswise ? &b : &a));
            first.join();
            second.join();
        });
        EXPECT_EQ(inside.load(), 2);
        EXPECT_TRUE(list.empty());
    }
}

TEST(ListenerList, NoListenerIsCalledAfterItsRemoveReturnedWhileOthersFireAndAdd) {
    // Removed listeners are destroyed at once: a late call would be a use after free, which
    // the sanitizer builds catch; the flags, kept outside the listeners, catch it elsewhere.
    constexpr int kListeners = 32, kRounds = 40;
    List list;
    std::vector<std::atomic<bool>> removed(kListeners * kRounds);
    std::atomic<int> lateCalls{0}, calls{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> firing;
    for (int t = 0; t < 3; ++t)
        firing.emplace_back([&, t] {
            while (!stop.load()) {
                if (t == 0)
                    list.forEachGuarded([](Probe& p) { p.hear(); });
                else
                    list.fire([](Probe* p) { p->hear(); });
            }
        });
    finishesWithin(30s, "removing while others fire", [&] {
        for (int round = 0; round < kRounds; ++round) {
            std::vector<std::unique_ptr<Probe>> probes;
            for (int i = 0; i < kListeners; ++i) {
                int id = round * kListeners + i;
                probes.push_back(std::make_unique<Probe>());
                probes.back()->onCall = [&, id](Probe&) {
                    ++calls;
                    if (removed[id].load())
                        ++lateCalls;
                };
                list.add(probes.back().get()); // heard from the next dispatch on
            }
            // Removal must race with calls in flight: wait for this round's listeners to be
            // heard (the firing threads may not even have started on a loaded machine).
            const int before = calls.load();
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            while (calls.load() == before && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            for (int i = 0; i < kListeners; ++i) {
                list.remove(probes[i].get());
                removed[round * kListeners + i] = true;
                probes[i].reset();
                if (i % 4 == 0)
                    std::this_thread::yield();
            }
        }
    });
    stop = true;
    for (auto& t : firing)
        t.join();
    EXPECT_EQ(lateCalls.load(), 0);
    EXPECT_GT(calls.load(), 0);
    EXPECT_TRUE(list.empty());
}
