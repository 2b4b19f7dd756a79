// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::genutil::NotifyPackage
/// NotifyPackage: the requests pending for one target of the asynchronous notifier, merged: the
/// target and the arguments in request order (a null Value stands for a request without one).
#pragma once

#include "db/ModelExport.h"
#include "rt/Value.h"

#include <vector>

namespace formwork::db::awt::genutil {

class Notifiable;

class FORMWORK_DB_MODEL_EXPORT NotifyPackage {
public:
    /// A request without argument.
    explicit NotifyPackage(Notifiable* target);
    NotifyPackage(Notifiable* target, rt::Value argument);

    void addArg(rt::Value argument);
    /// Calls the target with the collected arguments (none at all when any request had none),
    /// then empties them. What the target throws is printed, never passed on.
    void asyncNotify();

    Notifiable* target() const { return m_target; }
    const std::vector<rt::Value>& args() const { return m_args; }

private:
    Notifiable* m_target;
    std::vector<rt::Value> m_args;
};

} // namespace formwork::db::awt::genutil
