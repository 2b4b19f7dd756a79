// SPDX-License-Identifier: MIT
// ConnBundle: the English texts, one entry per line in table order, and their
// registration.
#include "db/resources/ConnBundle.h"

namespace formwork::db::resources {

// Feeds a fixed table of English descriptions, keyed by operation or constant name, to the shared
// resource registry. registerTables hands the registry a provider function under BASE_NAME, and
// that provider makes a temporary ConnBundle and reads the table through getContents. The table
// lives in a function-local static, so it outlasts the temporary.
void ConnBundle::registerTables() {
    static const bool registered = [] {
        // The lambda captures nothing, so it stays callable after this method returns. Its deduced
        // return type drops the reference, so each call yields a copy of the table.
        rt::ResourceBundle::registerProvider(BASE_NAME, [] { return ConnBundle().getContents(); });
        return true;
    }();
    (void)registered;
}

// The three STATE_ entries carry their own key as the text, while TWO_STATE and THREE_STATE get a
// "Style: " prefix.
const rt::ResourceBundle::Contents& ConnBundle::getContents() const {
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"TWO_STATE", "Style: TWO_STATE"},
        {"THREE_STATE", "Style: THREE_STATE"},
        {"STATE_UNCHECKED", "STATE_UNCHECKED"},
        {"STATE_CHECKED", "STATE_CHECKED"},
        {"STATE_DEFAULT", "STATE_DEFAULT"},
        {"setStyle", "Set the checkbox style"},
        {"getStyle", "Get the checkbox style"},
        {"setStateValue", "Set the checkbox state"},
        {"setStateUnCheck", "Clear the checkbox"},
        {"setStateCheck", "Check the checkbox"},
        {"getState", "Get the checkbox state"},
        {"IscheckboxOn", "Is checkbox On?"},
        {"IscheckboxOff", "Is checkbox Off?"},
        {"actionPerformed", "Invoke actionPerformed event"},
        {"printTstamp", "Update the text using the current day/time and display format"},
        {"setDisplayFormat", "Set display format"},
        {"getDisplayFormat", "Get display format"},
        {"setEntryFormat", "Set entry format"},
        {"getEntryFormat", "Get entry format"},
        {"setTstampString", "Set value to the given date (String)"},
        {"setTstampDate", "Set value to the given date (Date)"},
        {"setinequalout", "Set the text entry format to the same as the display format"},
        {"getDate", "Get current value as a Date"},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::resources
