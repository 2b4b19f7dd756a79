// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::models::LargeBlueButtonsModel
/// LargeBlueButtonsModel: a ready-made toolbar model named "BlueBig" with its own eleven buttons
/// and two separators.
#pragma once

#include "db/BarsExport.h"
#include "db/swing/models/JDBToolBarDefaultModel.h"

namespace formwork::db::swing::models {

class FORMWORK_DB_BARS_EXPORT LargeBlueButtonsModel : public JDBToolBarDefaultModel {
public:
    LargeBlueButtonsModel();
};

} // namespace formwork::db::swing::models
