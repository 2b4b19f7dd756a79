// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::models::ComponentStructureList
/// ComponentStructureList: a model's component structures in the order they were added.
#pragma once

#include "db/BarsExport.h"
#include "db/swing/models/ComponentStructure.h"

#include <vector>

namespace formwork::db::swing::models {

struct FORMWORK_DB_BARS_EXPORT ComponentStructureList {
    ComponentStructureList() { listOfComponents.reserve(12); }
    std::vector<ComponentStructure> listOfComponents;
};

} // namespace formwork::db::swing::models
