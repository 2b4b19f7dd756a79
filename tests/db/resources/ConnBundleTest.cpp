// SPDX-License-Identifier: MIT
// ConnBundle tests: the English-only table of operation descriptions holds exactly its keys and
// texts, and every locale finds it by base name.
#include "db/resources/ConnBundle.h"

#include "db/resources/BundleTestSupport.h"

using namespace formwork;

using db::resources::ConnBundle;
using rt::Locale;

namespace {

// clang-format off
// Every key of the table.
const std::vector<std::string> kKeys = {
    "TWO_STATE",
    "THREE_STATE",
    "STATE_UNCHECKED",
    "STATE_CHECKED",
    "STATE_DEFAULT",
    "setStyle",
    "getStyle",
    "setStateValue",
    "setStateUnCheck",
    "setStateCheck",
    "getState",
    "IscheckboxOn",
    "IscheckboxOff",
    "actionPerformed",
    "printTstamp",
    "setDisplayFormat",
    "getDisplayFormat",
    "setEntryFormat",
    "getEntryFormat",
    "setTstampString",
    "setTstampDate",
    "setinequalout",
    "getDate",
};

// Every text of a telling shape (punctuation, long lines) and a few plain ones.
const std::vector<fwtest::Text> kEnglishTexts = {
    {"TWO_STATE", "Style: TWO_STATE"},
    {"THREE_STATE", "Style: THREE_STATE"},
    {"IscheckboxOn", "Is checkbox On?"},
    {"IscheckboxOff", "Is checkbox Off?"},
    {"printTstamp", "Update the text using the current day/time and display format"},
    {"setTstampString", "Set value to the given date (String)"},
    {"setTstampDate", "Set value to the given date (Date)"},
    {"getDate", "Get current value as a Date"},
};
// clang-format on

TEST(ConnBundle, TableHasExactlyTheKeysAndTexts) {
    fwtest::expectExactKeys(ConnBundle().getContents(), kKeys);
    fwtest::expectTexts(ConnBundle().getContents(), kEnglishTexts);
}

using ConnBundleLookup = fwtest::DefaultLocaleTest;

TEST_F(ConnBundleLookup, EveryLocaleGetsTheEnglishTable) {
    for (const Locale& locale : {Locale::US, Locale::FRANCE, Locale::GERMANY, Locale::JAPAN})
        fwtest::expectLookupFindsTable(ConnBundle::BASE_NAME, locale, ConnBundle().getContents());
}

} // namespace
