// SPDX-License-Identifier: MIT
// ModelsResource: the English texts, one entry per line in table order, and the
// registration of the base table with its language variants.
#include "db/swing/models/ModelsResource.h"

#include "db/swing/models/ModelsResource_de.h"
#include "db/swing/models/ModelsResource_fr.h"
#include "db/swing/models/ModelsResource_ja.h"

#include <string>

namespace formwork::db::swing::models {

// Holds the English texts and makes them, with the French, German and Japanese tables, available
// to rt::ResourceBundle. registerTables() registers one provider per table, the variants under the
// base name plus a language suffix, and a provider fetches its table through getContents() when it
// is called. ModelsResourceLoader calls registerTables() before it loads the bundle, since the
// lookup goes by these names.
void ModelsResource::registerTables() {
    // The work sits in the initializer of a static local, so a concurrent caller waits until all
    // four providers are registered, and later calls do nothing.
    static const bool registered = [] {
        const std::string base = BASE_NAME;
        // The lambda's deduced return type is a value, so it returns a copy of the table and
        // nothing refers to the temporary object.
        rt::ResourceBundle::registerProvider(base, [] { return ModelsResource().getContents(); });
        rt::ResourceBundle::registerProvider(base + "_fr",
                                             [] { return ModelsResource_fr().getContents(); });
        rt::ResourceBundle::registerProvider(base + "_de",
                                             [] { return ModelsResource_de().getContents(); });
        rt::ResourceBundle::registerProvider(base + "_ja",
                                             [] { return ModelsResource_ja().getContents(); });
        return true;
    }();
    (void)registered;
}

// The value of ToolbarDefault_ExceptionDoubleToolbar is also the key of the last entry, so looking
// up the resolved message again yields the same message. A change to its wording has to be made in
// all three places.
const rt::ResourceBundle::Contents& ModelsResource::getContents() const {
    // The last entry is keyed by its own text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"ToolbarDefault_Text_First", "First"},
        {"ToolbarDefault_Tip_First", "First Record"},
        {"ToolbarDefault_Text_Prev", "Prev"},
        {"ToolbarDefault_Tip_Prev", "Previous Record"},
        {"ToolbarDefault_Text_Next", "Next"},
        {"ToolbarDefault_Tip_Next", "Next Record"},
        {"ToolbarDefault_Text_Last", "Last"},
        {"ToolbarDefault_Tip_Last", "Last Record"},
        {"ToolbarDefault_Text_Clear", "Undo"},
        {"ToolbarDefault_Tip_Clear", "Undo the latest changes"},
        {"ToolbarDefault_Text_New", "New"},
        {"ToolbarDefault_Tip_New", "New Record"},
        {"ToolbarDefault_Text_Del", "Del"},
        {"ToolbarDefault_Tip_Del", "Delete Record"},
        {"ToolbarDefault_Text_Save", "Save"},
        {"ToolbarDefault_Tip_Save", "Save Record"},
        {"ToolbarDefault_Text_SaveAll", "SaveAll"},
        {"ToolbarDefault_Tip_SaveAll", "Save All Records"},
        {"ToolbarDefault_Text_QBE", "QBE"},
        {"ToolbarDefault_Tip_QBE", "Query By Example"},
        {"ToolbarDefault_Text_Retrieve", "Retrieve"},
        {"ToolbarDefault_Tip_Retrieve", "Refresh the Record Set"},
        {"ToolbarDefault_ExceptionDoubleToolbar", "Attempt to use a single ToolbarPalette in multiple JDBToolbar objects. This is not currently supported. Please make another instance of your ToolbarPalette"},
        {"Attempt to use a single ToolbarPalette in multiple JDBToolbar objects. This is not currently supported. Please make another instance of your ToolbarPalette", "Attempt to use a single ToolbarPalette in multiple JDBToolbar objects. This is not currently supported. Please make another instance of your ToolbarPalette"},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::swing::models
