// ThreeDButtonsModel: a ready-made toolbar model named "Classic" with its own eleven buttons and
// two separators.
#pragma once

#include "db/swing/models/JDBToolBarDefaultModel.h"

namespace db::swing::models {

class ThreeDButtonsModel : public JDBToolBarDefaultModel {
public:
    ThreeDButtonsModel();
};

} // namespace db::swing::models
