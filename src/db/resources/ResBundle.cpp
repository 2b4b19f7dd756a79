// SPDX-License-Identifier: MIT
// ResBundle: the English texts, one entry per line in table order, and the
// registration of the base table with its language variants.
#include "db/resources/ResBundle.h"

#include "db/resources/ResBundle_de.h"
#include "db/resources/ResBundle_fr.h"
#include "db/resources/ResBundle_ja.h"

#include <cstdint>
#include <string>

namespace formwork::db::resources {

// Registers four language tables as separate providers and holds the English one. Each provider
// creates a temporary object of its own table class and copies out what that class's getContents
// returns. The variant classes are independent of ResBundle and tied to it only by the name
// suffixes used here, so a further language needs its own class and one more registration in this
// method.
void ResBundle::registerTables() {
    static const bool registered = [] {
        // A std::string is needed because BASE_NAME is a plain character pointer, which cannot be
        // joined to a literal with +. The French table, for example, ends up under
        // "varkin.brio.db.resources.ResBundle_fr".
        const std::string base = BASE_NAME;
        rt::ResourceBundle::registerProvider(base, [] { return ResBundle().getContents(); });
        rt::ResourceBundle::registerProvider(base + "_fr",
                                             [] { return ResBundle_fr().getContents(); });
        rt::ResourceBundle::registerProvider(base + "_de",
                                             [] { return ResBundle_de().getContents(); });
        rt::ResourceBundle::registerProvider(base + "_ja",
                                             [] { return ResBundle_ja().getContents(); });
        // Reached only when all four registrations have succeeded. An exception from any of them
        // leaves the static uninitialised, so the next call starts again from the base table.
        return true;
    }();
    (void)registered;
}

const rt::ResourceBundle::Contents& ResBundle::getContents() const {
    // "StBarEditor_FontSize" is the one integer entry: a font size, not a text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"Append", "Append"},
        {"Delete", "Delete"},
        {"Insert", "Insert"},
        {"Goto", "Goto >>>"},
        {"Save", "Save"},
        {"Restart", "Restart"},
        {"Undo", "Undo"},
        {"Undelete", "Undelete"},
        {"Cancel", "Cancel"},
        {"UserName", "User Name:"},
        {"Password", "Password:"},
        {"DataSourceName", "DataSource Name:"},
        {"Title", "Untitled"},
        {"LogonFrame_Title", "User Authentication"},
        {"TotalNoOfRec_of", "of "},
        {"TotalNoOfRec_filtered", "filtered: "},
        {"RecordStateLabel_QBE", "State:QBE Row"},
        {"RecordStateLabel_State", "State:"},
        {"RecordNumberLabel_NA", "Row:N/A"},
        {"RecordNumberLabel_Row", "Row:"},
        {"StBarHelper_Error", "Error:"},
        {"StBarHelper_Warning", "Warning:"},
        {"StBarHelper_SQL", "SQL:"},
        {"StBarHelper_Action", "Action:"},
        {"StBar_Working", "Working..."},
        {"StBar_RecNo", "Rec No"},
        {"StBar_Total", "Total#"},
        {"StBar_RecState", "Rec State"},
        {"StBar_Log", "Log"},
        {"StBar_LogTitle", "Log"},
        {"StBar_LastEvent", "Last Event Only"},
        {"StBar_SQL", "SQL"},
        {"StBar_Exceptions", "Exceptions"},
        {"StBar_UserAction", "User Action"},
        {"StBar_ClearALL", "Clear All"},
        {"StBar_Stop", "Stop"},
        {"StBarHelper_LastRow", "Last record"},
        {"StBarEditor_Items", "Items"},
        {"StBarEditor_AvailableItems", "Available Items"},
        {"StBarEditor_SelectedItems", "Selected Items"},
        {"StBarEditor_FontSize", std::int32_t{11}},
        {"Toolbar_UnknownFunction", "Unknown toolbar function \"{0}\": its button does nothing. The known functions are {1}"},
        {"Grid_GotoPastEnd", "Row {0} is past the end: {1} rows."},
        {"Grid_GotoNotARow", "\"{0}\" is not a row number: rows are numbered from 1."},
        {"Grid_Fetching", "Reading rows: {0}... Esc stops."},
        {"Grid_FetchStopped", "Reading rows stopped: {0} rows read."},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::resources
