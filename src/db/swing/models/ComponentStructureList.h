// ComponentStructureList: a model's component structures in the order they were added.
#pragma once

#include "db/swing/models/ComponentStructure.h"

#include <vector>

namespace db::swing::models {

struct ComponentStructureList {
    ComponentStructureList() { listOfComponents.reserve(12); }
    std::vector<ComponentStructure> listOfComponents;
};

} // namespace db::swing::models
