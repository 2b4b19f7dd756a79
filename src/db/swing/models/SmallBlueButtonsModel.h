// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::models::SmallBlueButtonsModel
/// SmallBlueButtonsModel: a ready-made toolbar model named "BlueBig" with its own eleven buttons
/// and two separators.
#pragma once

#include "db/swing/models/JDBToolBarDefaultModel.h"

namespace formwork::db::swing::models {

class SmallBlueButtonsModel : public JDBToolBarDefaultModel {
public:
    SmallBlueButtonsModel();
};

} // namespace formwork::db::swing::models
