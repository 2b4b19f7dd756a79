// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::genutil::Notifiable
/// Notifiable: what the asynchronous notifier calls back. asyncNotify runs on the notifier thread
/// with the arguments collected for this target since its last call (empty when any request
/// carried none); it must not wait for the event thread, which may be waiting for the notifier.
#pragma once

#include "db/ModelExport.h"
#include "rt/Value.h"

#include <vector>

namespace formwork::db::awt::genutil {

class FORMWORK_DB_MODEL_EXPORT Notifiable {
public:
    virtual ~Notifiable() = default;
    virtual void asyncNotify(std::vector<rt::Value>& args) = 0;
};

} // namespace formwork::db::awt::genutil
