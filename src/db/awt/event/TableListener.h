// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::event::TableListener
/// TableListener: told of every grid-wide event (the grid's toolbar actions).
#pragma once

#include "db/ModelExport.h"
#include "host/EventListener.h"

namespace formwork::db::awt::event {

class TableEvent;

class FORMWORK_DB_MODEL_EXPORT TableListener : public host::EventListener {
public:
    virtual void tableEventPerformed(TableEvent& e) = 0;
};

} // namespace formwork::db::awt::event
