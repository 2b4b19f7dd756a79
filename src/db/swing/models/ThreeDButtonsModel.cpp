// SPDX-License-Identifier: MIT
// ThreeDButtonsModel: the classic grey JPEG faces, with a sunken face while pressed.
#include "db/swing/models/ThreeDButtonsModel.h"

namespace formwork::db::swing::models {

ThreeDButtonsModel::ThreeDButtonsModel() {
    setName("Classic");
    static const IconFiles icons[11] = {
        {"First.jpg", "Firstd.jpg"},       {"Prev.jpg", "Prevd.jpg"},
        {"Next.jpg", "Nextd.jpg"},         {"last.jpg", "lastd.jpg"},
        {"Clear.jpg", "Cleard.jpg"},       {"New.jpg", "Newd.jpg"},
        {"Delete.jpg", "Deleted.jpg"},     {"Save.jpg", "Saved.jpg"},
        {"SaveAll.jpg", "SaveAlld.jpg"},   {"query.jpg", "queryd.jpg"},
        {"retrieve.jpg", "retrieved.jpg"},
    };
    addReadyMadeButtons(icons, SecondIcon::Pressed);
}

} // namespace formwork::db::swing::models
