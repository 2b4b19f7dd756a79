// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::Position
/// Position: the row cache's hold on one relation view's current record. The cache moves the
/// record pointer through it, so that its reads are not taken for user navigation and the record
/// that was current comes back when the outermost read bracket closes.
#pragma once

#include "db/StoresExport.h"

#include <string>

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt {

class FORMWORK_DB_STORES_EXPORT Position {
public:
    explicit Position(binding::RelationView& relView);
    virtual ~Position() = default;
    Position(const Position&) = delete;
    Position& operator=(const Position&) = delete;

    /// Remembers the current record and switches the view's binding notifications and detail
    /// queries off.
    virtual void freeze();
    /// Puts the remembered record back and switches notifications and detail queries on again;
    /// the last two happen even when the move back fails.
    virtual void thaw();
    /// Moves to `record`; true when it is current afterwards. Inside a bracket the first move
    /// freezes the position.
    virtual bool set(int record);
    virtual bool goTo(int record);
    /// The record the user sees as current: the remembered one while frozen.
    virtual int get();
    /// Counted: every true needs a false; the last false of a frozen position thaws it.
    virtual void setNotificationMode(bool on);
    virtual bool getNotificationMode();
    virtual void ignoreNotification(bool flag);
    virtual int getIgnoreCount();

    bool isFrozen() const { return frozen; }
    const std::string& getName() const { return name; }

private:
    int frozenRecordNumber = 0;
    int notificationMode = 0;
    bool frozen = false;
    binding::RelationView& relView;
    int ignoreCount = 0;
    std::string name;
};

} // namespace formwork::db::awt
