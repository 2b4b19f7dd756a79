// SPDX-License-Identifier: MIT
/// \class formwork::binding::MultiView
/// MultiView: the views over one connection and what they share: the connection, the lock, and
/// the save and restart scope. Every operation of a relation view holds the lock, so one multi-view
/// may be used from the GUI thread and one worker at a time. Events are collected while the lock is
/// held and fired after the outermost operation lets it go, on the thread that caused them.
/// cancel() alone takes no lock: it stops the operation another thread runs.
#pragma once

#include "binding/Export.h"
#include "rt/Object.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace formwork::sql {
class Connection;
}

namespace formwork::binding {

class ConnectionInfo;
class RelationView;

/// The multi-view's recursive lock. Every read of a view takes it, so the uncontended path is a
/// single compare-and-swap inlined at the call; waiters sleep on the atomic.
class FORMWORK_BINDING_EXPORT ViewLock {
public:
    void lock() {
        std::thread::id me = std::this_thread::get_id();
        if (m_owner.load(std::memory_order_relaxed) == me) {
            ++m_depth;
            return;
        }
        int expected = 0;
        if (!m_state.compare_exchange_strong(expected, 1, std::memory_order_acquire))
            wait(expected);
        m_owner.store(me, std::memory_order_relaxed);
        m_depth = 1;
    }
    void unlock() {
        if (--m_depth != 0)
            return;
        m_owner.store(std::thread::id(), std::memory_order_relaxed);
        if (m_state.exchange(0, std::memory_order_release) == 2)
            m_state.notify_one();
    }
    bool try_lock();
    /// Whether the calling thread holds the lock (for the outermost-operation test).
    int depth() const { return m_depth; }
    /// Whether any thread holds it (a glance from another thread; may change at once).
    bool held() const { return m_state.load(std::memory_order_acquire) != 0; }

private:
    void wait(int seen);

    std::atomic<int> m_state{0}; // 0 free, 1 held, 2 held with threads waiting
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0; // read and written by the holder only
};

class FORMWORK_BINDING_EXPORT MultiView : public rt::Object,
                                          public std::enable_shared_from_this<MultiView> {
public:
    /// Connects (asking the logon handler on failure, see ConnectionInfo::connect).
    static std::shared_ptr<MultiView> connect(ConnectionInfo& info);
    /// Over a connection already open.
    static std::shared_ptr<MultiView> create(std::unique_ptr<sql::Connection> connection);

    MultiView(const MultiView&) = delete;
    MultiView& operator=(const MultiView&) = delete;
    ~MultiView() override;

    sql::Connection& getConnection() { return *m_connection; }
    /// The connection's URL with any password masked.
    std::string getURL() const;
    bool isSQLite() const { return m_sqlite; }

    /// Lockable, so callers that share the multi-view can hold it around several calls
    /// (std::lock_guard<MultiView>); the lock is recursive.
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

    /// Writes every changed, new and deleted record of every view in one transaction. On failure
    /// everything is rolled back, every edit and record state stays, and the SQLException is
    /// thrown (with the server's message).
    void saveMultiView();
    /// Re-runs every view's query; unsaved edits are dropped.
    void restartMultiView();
    /// Opens the connection again as it was first opened (ConnectionInfo::connect: the password
    /// source or the logon handler is asked where a password is needed; none is kept), and
    /// carries every view over unchanged: pending edits, record states and the records held stay;
    /// a view still reading its result runs its query again and goes on after the records it
    /// holds. saveMultiView does this by itself first when the connection no longer answers, or
    /// is a SQLite connection that was opened read-only. When it cannot connect the server's
    /// SQLException is thrown and nothing changes. A multi-view made over a connection (create)
    /// cannot: SQLException 08003.
    void reconnect();
    /// Whether a save would find the connection usable (see reconnect).
    bool isConnectionUsable();
    /// Whether the last save lost its connection while committing and could not yet learn
    /// whether the server committed (SQLSTATE 08007). Meanwhile the views take no edits; the
    /// next saveMultiView learns the outcome first: committed, the records are settled as saved;
    /// not committed, they are saved now. Nothing is written twice.
    bool isOutcomePending() const { return m_unresolved != nullptr; }
    /// Whether any view has unsaved changes.
    bool isDirty();
    /// Callable from any thread without the lock, while another thread runs a save, restart or
    /// fetch of this multi-view: the statement running is cancelled on the server
    /// (sql::Connection::cancel) and the operation goes no further than its next statement or
    /// row. It fails with an SQLException (57014); a save keeps every edit, a fetch keeps the
    /// records read. When no operation runs it does nothing, and it never reaches a later one.
    /// SQLException when the cancel request cannot be sent to the server.
    void cancel();
    /// SQLException (57014) when cancel() was called during the operation running now; the
    /// caller holds the lock.
    void checkCancelled() const;

    std::vector<RelationView*> getRelationViews();
    std::string toString() const override;

    /// Holds the lock for one operation and fires the events it posted once the outermost guard
    /// of this thread lets the lock go.
    class Guard {
    public:
        explicit Guard(MultiView& multiView) : m_multiView(multiView) {
            m_multiView.m_mutex.lock();
            // Each outermost operation is numbered, so a cancel stops only the one it came in.
            if (++m_multiView.m_depth == 1)
                m_multiView.m_operation.store(
                    m_multiView.m_operation.load(std::memory_order_relaxed) + 1,
                    std::memory_order_release);
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() {
            MultiView& mv = m_multiView;
            if (--mv.m_depth != 0 || (mv.m_pending.empty() && mv.m_pendingViews.empty())) {
                mv.m_mutex.unlock();
                return;
            }
            mv.flushAndUnlock();
        }

    private:
        MultiView& m_multiView;
    };

    /// Queues an event; valid only under a Guard.
    void post(std::function<void()> event);
    /// Queues a view whose collected changes are delivered at the same point (once per view).
    void postView(RelationView* view);

private:
    friend class RelationView;
    /// After a committed save: runs the view's follow-up SQL (`step`), whose failure is reported
    /// to the view once the lock is let go, never thrown.
    void afterSave(RelationView& view, const std::function<void()>& step);
    explicit MultiView(std::unique_ptr<sql::Connection> connection);

    /// The part of an operation past its commit: no cancel reaches it (its statements included),
    /// so what was written is applied to the views in full.
    class Uncancellable {
    public:
        explicit Uncancellable(MultiView& multiView);
        ~Uncancellable() { --m_multiView.m_noCancel; }
        Uncancellable(const Uncancellable&) = delete;
        Uncancellable& operator=(const Uncancellable&) = delete;

    private:
        MultiView& m_multiView;
    };

    void flushAndUnlock();
    void addView(RelationView* view);
    void removeView(RelationView* view);

    ViewLock m_mutex;
    std::unique_ptr<sql::Connection> m_connection;
    /// How the connection was opened (its password wiped), for reconnect; null after create.
    std::unique_ptr<ConnectionInfo> m_info;
    /// A save whose COMMIT went unanswered: its server transaction and what it wrote.
    struct Unresolved;
    std::shared_ptr<Unresolved> m_unresolved;
    /// Learns what became of the unanswered save (on a new connection); true when it committed.
    /// SQLException 08007 while it cannot be learnt.
    bool resolveOutcome();
    /// Tells the views' listeners what became of it, once the lock is let go.
    void reportOutcome(bool committed);
    bool m_sqlite = false;
    int m_depth = 0;                           // Guards held (by the thread that holds the lock)
    std::atomic<std::uint64_t> m_operation{0}; // written by the lock's holder only
    std::atomic<std::uint64_t> m_cancelledOperation{~std::uint64_t{0}}; // what cancel() came in
    std::mutex m_cancelMutex;       // cancel() against entering a part that may not stop
    std::atomic<int> m_noCancel{0}; // such parts entered (by the lock's holder)
    std::vector<std::function<void()>> m_pending;
    std::vector<RelationView*> m_pendingViews;
    std::vector<RelationView*> m_views; // creation order: masters before their details
};

} // namespace formwork::binding
