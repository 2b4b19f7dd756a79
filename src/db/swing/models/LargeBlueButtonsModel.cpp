// SPDX-License-Identifier: MIT
// LargeBlueButtonsModel: large blue GIF icons, lighter ones under the pointer.
#include "db/swing/models/LargeBlueButtonsModel.h"

namespace formwork::db::swing::models {

// Names the model and hands eleven pairs of icon files to the inherited addReadyMadeButtons(),
// marking the second file of each pair as the rollover icon.
LargeBlueButtonsModel::LargeBlueButtonsModel() {
    setName("BlueBig");
    // Only the first four rows name a second file; the other seven pass null, matching ModelIcons,
    // which has no "R" image for them.
    static const IconFiles icons[11] = {
        {"blue/firstBig.gif", "blue/firstBigR.gif"},
        {"blue/prevBig.gif", "blue/prevBigR.gif"},
        {"blue/nextBig.gif", "blue/nextBigR.gif"},
        {"blue/lastBig.gif", "blue/lastBigR.gif"},
        {"blue/undoBig.gif", nullptr},
        {"blue/newBig.gif", nullptr},
        {"blue/deleteBig.gif", nullptr},
        {"blue/saveBig.gif", nullptr},
        {"blue/saveallBig.gif", nullptr},
        {"blue/findBig.gif", nullptr},
        {"blue/retrieveBig.gif", nullptr},
    };
    addReadyMadeButtons(icons, SecondIcon::Rollover);
}

} // namespace formwork::db::swing::models
