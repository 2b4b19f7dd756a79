// SPDX-License-Identifier: MIT
// SwingResource: the English texts, one entry per line in table order, and the
// registration of the base table with its language variants.
#include "db/swing/SwingResource.h"

#include "db/swing/SwingResource_de.h"
#include "db/swing/SwingResource_fr.h"
#include "db/swing/SwingResource_ja.h"

#include <string>

namespace formwork::db::swing {

// Registers one text provider per language, the base table under the plain bundle name and each
// variant under that name plus its suffix, such as "_de". SwingResourceLoader calls this before it
// loads the bundle by the same base name. A provider makes a short-lived table object and returns
// its entries by value, so nothing depends on that object afterwards.
void SwingResource::registerTables() {
    // Should a registration throw, the static stays uninitialized and the next call starts again
    // from the base table.
    static const bool registered = [] {
        const std::string base = BASE_NAME;
        rt::ResourceBundle::registerProvider(base, [] { return SwingResource().getContents(); });
        rt::ResourceBundle::registerProvider(base + "_fr",
                                             [] { return SwingResource_fr().getContents(); });
        rt::ResourceBundle::registerProvider(base + "_de",
                                             [] { return SwingResource_de().getContents(); });
        rt::ResourceBundle::registerProvider(base + "_ja",
                                             [] { return SwingResource_ja().getContents(); });
        return true;
    }();
    (void)registered;
}

const rt::ResourceBundle::Contents& SwingResource::getContents() const {
    // The last entry is keyed by its own text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"JRecordNumberLabel_Row", "Row: "},
        {"JRecordNumberLabel_No", "No"},
        {"JRecordNumberLabel_NA", "N/A"},
        {"JRecordStateLabel_Tip", "Record State"},
        {"JRecordStateLabel_QBE", "State:QBE Row"},
        {"JRecordStateLabel_State", "State:"},
        {"JDBStatusBar_Working", "Working..."},
        {"JDBStatusBar_RecNo", "Rec No"},
        {"JDBStatusBar_RecState", "Rec State"},
        {"JDBStatusBar_LogButton", " Log "},
        {"JDBStatusBar_Log", "Log"},
        {"JDBStatusBar_LogTitle", "Log"},
        {"JDBStatusBar_LastEventOnly", "Last Event Only"},
        {"JDBStatusBar_SQL", "SQL"},
        {"JDBStatusBar_Exceptions", "Exceptions"},
        {"JDBStatusBar_UserAction", "User Action"},
        {"JDBStatusBar_ClearALL", "Clear All"},
        {"JDBStatusBar_Stop", "Stop"},
        {"JTotalNoOfRec_Tip", "TotalNumberOfRecords"},
        {"JTotalNoOfRec_of", "of "},
        {"JTotalNoOfRec_filtered", "filtered: "},
        {"JDBToolBar_UnknownFunction", "Unknown toolbar function \"{0}\": its button does nothing. The known functions are {1}"},
        {"of ", "of "},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::swing
