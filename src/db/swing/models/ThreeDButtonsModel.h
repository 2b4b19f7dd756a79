// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::models::ThreeDButtonsModel
/// ThreeDButtonsModel: a ready-made toolbar model named "Classic" with its own eleven buttons and
/// two separators.
#pragma once

#include "db/BarsExport.h"
#include "db/swing/models/JDBToolBarDefaultModel.h"

namespace formwork::db::swing::models {

class FORMWORK_DB_BARS_EXPORT ThreeDButtonsModel : public JDBToolBarDefaultModel {
public:
    ThreeDButtonsModel();
};

} // namespace formwork::db::swing::models
