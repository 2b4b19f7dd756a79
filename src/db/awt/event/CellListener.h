// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::event::CellListener
/// CellListener: told of every cell event a grid processes.
#pragma once

#include "db/ModelExport.h"
#include "host/EventListener.h"

namespace formwork::db::awt::event {

class CellEvent;

class FORMWORK_DB_MODEL_EXPORT CellListener : public host::EventListener {
public:
    virtual void cellEventPerformed(CellEvent& e) = 0;
};

} // namespace formwork::db::awt::event
