// SPDX-License-Identifier: MIT
// SmallBlueButtonsModel: small blue GIF icons; the previous and next buttons light up under the
// pointer.
#include "db/swing/models/SmallBlueButtonsModel.h"

namespace formwork::db::swing::models {

SmallBlueButtonsModel::SmallBlueButtonsModel() {
    setName("BlueBig");
    static const IconFiles icons[11] = {
        {"blueS/firstSmall.gif", nullptr},
        {"blueS/prevSmall.gif", "blueS/prevSmallR.gif"},
        {"blueS/nextSmall.gif", "blueS/nextSmallR.gif"},
        {"blueS/lastSmall.gif", nullptr},
        {"blueS/undoSmall.gif", nullptr},
        {"blueS/newSmall.gif", nullptr},
        {"blueS/deleteSmall.gif", nullptr},
        {"blueS/saveSmall.gif", nullptr},
        {"blueS/saveallSmall.gif", nullptr},
        {"blueS/findSmall.gif", nullptr},
        {"blueS/retrieveSmall.gif", nullptr},
    };
    addReadyMadeButtons(icons, SecondIcon::Rollover);
}

} // namespace formwork::db::swing::models
