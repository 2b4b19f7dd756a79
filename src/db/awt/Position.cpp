// SPDX-License-Identifier: MIT
// Position: moves of a relation view's current record on behalf of the row cache, bracketed so
// that bound controls see none of them.
#include "db/awt/Position.h"

#include "binding/RelationView.h"

namespace formwork::db::awt {

namespace {

// Lowers the ignore count however the guarded call ends.
class IgnoreScope {
public:
    explicit IgnoreScope(Position& p) : m_p(p) { m_p.ignoreNotification(true); }
    ~IgnoreScope() { m_p.ignoreNotification(false); }
    IgnoreScope(const IgnoreScope&) = delete;
    IgnoreScope& operator=(const IgnoreScope&) = delete;

private:
    Position& m_p;
};

} // namespace

Position::Position(binding::RelationView& rv) : relView(rv) {
    try {
        name = relView.getName();
    } catch (const std::exception&) {
        name.clear();
    }
}

void Position::freeze() {
    frozen = true;
    ignoreNotification(true);
    frozenRecordNumber = relView.getCurrentRecordNumber();
    relView.enableBindingNotify(false, true);
    relView.enableDetailSQL(false);
}

void Position::thaw() {
    // A failed move back must not leave the view deaf or the cache ignoring every notification.
    struct Restore {
        Position& p;
        ~Restore() {
            try {
                p.relView.enableDetailSQL(true);
            } catch (const std::exception&) {
            }
            try {
                p.relView.enableBindingNotify(true, true);
            } catch (const std::exception&) {
            }
            p.frozen = false;
            p.ignoreNotification(false);
        }
    } restore{*this};
    if (frozenRecordNumber > 0)
        goTo(frozenRecordNumber);
}

bool Position::set(int record) {
    if (record == relView.getCurrentRecordNumber())
        return true;
    if (getNotificationMode() && !frozen)
        freeze();
    return goTo(record);
}

bool Position::goTo(int record) {
    IgnoreScope scope(*this);
    return relView.goTo(record);
}

int Position::get() {
    return frozen ? frozenRecordNumber : relView.getCurrentRecordNumber();
}

void Position::setNotificationMode(bool on) {
    if (on) {
        ++notificationMode;
        return;
    }
    // An unmatched close must not leave the mode needing two opens to come on again.
    if (notificationMode <= 0)
        return;
    --notificationMode;
    if (notificationMode == 0 && frozen)
        thaw();
}

bool Position::getNotificationMode() {
    return notificationMode > 0;
}

void Position::ignoreNotification(bool flag) {
    ignoreCount += flag ? 1 : -1;
}

int Position::getIgnoreCount() {
    return ignoreCount;
}

} // namespace formwork::db::awt
