// SPDX-License-Identifier: MIT
// PropBundle: the English texts, one entry per line in table order, and their
// registration.
#include "db/resources/PropBundle.h"

namespace formwork::db::resources {

// Publishes English display labels for component properties, keyed by property name, through the
// shared resource registry. The provider registered under BASE_NAME creates a PropBundle on each
// call and copies out the table that getContents keeps in a function-local static, so the object
// itself holds no data.
void PropBundle::registerTables() {
    static const bool registered = [] {
        rt::ResourceBundle::registerProvider(BASE_NAME, [] { return PropBundle().getContents(); });
        // The value carries no information; it only gives the static something to initialise. If
        // the registration throws, the static stays uninitialised and the next call tries again.
        return true;
    }();
    (void)registered;
}

// The returned reference stays valid after the PropBundle it was asked of is gone, because the
// table belongs to the function and not to the object.
const rt::ResourceBundle::Contents& PropBundle::getContents() const {
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"dataBinding", "Data Binding"},
        {"trueValue", "True String"},
        {"falseValue", "False String"},
        {"triggeringEvent", "Triggering Event"},
        {"treatBlankAs", "Treat Blank As"},
        {"checkboxGroup", "checkboxGroup"},
        {"emptyMeansNull", "Empty Means Null"},
        {"lookupName", "Lookup Name"},
        {"autoExpand", "Auto Expand"},
        {"displayFormat", "Format on Display"},
        {"entryFormat", "Format on Entry"},
        {"columnsNumber", "Number of columns"},
        {"rowsNumber", "Number of rows"},
        {"appendButton", "Button: Append"},
        {"insertButton", "Button: Insert"},
        {"gotoButton", "Button: Goto"},
        {"undoButton", "Button: Undo"},
        {"restartButton", "Button: Restart"},
        {"deleteButton", "Button: Delete"},
        {"undeleteButton", "Button: Undelete"},
        {"saveButton", "Button: Save"},
        {"toolbarBackground", "Toolbar Background"},
        {"dataSource", "Data Source Alias"},
        {"style", "Style"},
        {"state", "State"},
        {"relationView", "RelationView Name"},
        {"projection", "Projection Name"},
        {"dynamicUpdate", "Dynamic Update"},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::resources
