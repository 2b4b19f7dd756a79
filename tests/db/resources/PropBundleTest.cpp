// SPDX-License-Identifier: MIT
// PropBundle tests: the English-only table of property display names holds exactly its keys and
// texts, and every locale finds it by base name.
#include "db/resources/PropBundle.h"

#include "db/resources/BundleTestSupport.h"

using namespace formwork;

using db::resources::PropBundle;
using rt::Locale;

namespace {

// clang-format off
// Every key of the table.
const std::vector<std::string> kKeys = {
    "dataBinding",
    "trueValue",
    "falseValue",
    "triggeringEvent",
    "treatBlankAs",
    "checkboxGroup",
    "emptyMeansNull",
    "lookupName",
    "autoExpand",
    "displayFormat",
    "entryFormat",
    "columnsNumber",
    "rowsNumber",
    "appendButton",
    "insertButton",
    "gotoButton",
    "undoButton",
    "restartButton",
    "deleteButton",
    "undeleteButton",
    "saveButton",
    "toolbarBackground",
    "dataSource",
    "style",
    "state",
    "relationView",
    "projection",
    "dynamicUpdate",
};

// Every text of a telling shape (punctuation, long lines) and a few plain ones.
const std::vector<fwtest::Text> kEnglishTexts = {
    {"dataBinding", "Data Binding"},
    {"trueValue", "True String"},
    {"appendButton", "Button: Append"},
    {"insertButton", "Button: Insert"},
    {"gotoButton", "Button: Goto"},
    {"undoButton", "Button: Undo"},
    {"restartButton", "Button: Restart"},
    {"deleteButton", "Button: Delete"},
    {"undeleteButton", "Button: Undelete"},
    {"saveButton", "Button: Save"},
    {"dynamicUpdate", "Dynamic Update"},
};
// clang-format on

TEST(PropBundle, TableHasExactlyTheKeysAndTexts) {
    fwtest::expectExactKeys(PropBundle().getContents(), kKeys);
    fwtest::expectTexts(PropBundle().getContents(), kEnglishTexts);
}

using PropBundleLookup = fwtest::DefaultLocaleTest;

TEST_F(PropBundleLookup, EveryLocaleGetsTheEnglishTable) {
    for (const Locale& locale : {Locale::US, Locale::FRANCE, Locale::GERMANY, Locale::JAPAN})
        fwtest::expectLookupFindsTable(PropBundle::BASE_NAME, locale, PropBundle().getContents());
}

} // namespace
