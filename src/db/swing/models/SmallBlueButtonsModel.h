// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::models::SmallBlueButtonsModel
/// SmallBlueButtonsModel: a ready-made toolbar model named "BlueBig" with its own eleven buttons
/// and two separators.
#pragma once

#include "db/BarsExport.h"
#include "db/swing/models/JDBToolBarDefaultModel.h"

namespace formwork::db::swing::models {

class FORMWORK_DB_BARS_EXPORT SmallBlueButtonsModel : public JDBToolBarDefaultModel {
public:
    SmallBlueButtonsModel();
};

} // namespace formwork::db::swing::models
