// SPDX-License-Identifier: MIT
// SwingResource tests: the four tables hold exactly their keys and texts (the last entry keyed
// by its own text), and the lookup by base name falls back to English for keys a variant lacks.
#include "db/swing/SwingResource.h"

#include "db/resources/BundleTestSupport.h"
#include "db/swing/SwingResource_de.h"
#include "db/swing/SwingResource_fr.h"
#include "db/swing/SwingResource_ja.h"

#include <string>
#include <vector>

using namespace formwork;

using db::swing::SwingResource;
using rt::Locale;

namespace {

// A table's keys: the common ones and the entry keyed by its own text.
std::vector<std::string> keysWith(const std::string& selfKey, std::vector<std::string> keys) {
    // The list comes in by value, so the push changes a copy and kKeys stays as it is for the next
    // language. The 19 shared keys plus the self key make 20 for each table.
    keys.push_back(selfKey);
    return keys;
}

// clang-format off
// Every key the tables share, as they list them.
const std::vector<std::string> kKeys = {
    "JRecordNumberLabel_Row",
    "JRecordNumberLabel_No",
    "JRecordNumberLabel_NA",
    "JRecordStateLabel_Tip",
    "JRecordStateLabel_QBE",
    "JRecordStateLabel_State",
    "JDBStatusBar_Working",
    "JDBStatusBar_RecNo",
    "JDBStatusBar_RecState",
    "JDBStatusBar_LogButton",
    "JDBStatusBar_Log",
    "JDBStatusBar_LogTitle",
    "JDBStatusBar_LastEventOnly",
    "JDBStatusBar_SQL",
    "JDBStatusBar_Exceptions",
    "JDBStatusBar_UserAction",
    "JDBStatusBar_ClearALL",
    "JDBStatusBar_Stop",
    "JTotalNoOfRec_Tip",
    "JTotalNoOfRec_of",
    "JTotalNoOfRec_filtered",
    "JDBToolBar_UnknownFunction",
};

// The last entry of each table is keyed by its own text.
const std::string kSelfKey_en = "of ";
const std::string kSelfKey_fr = "de ";
const std::string kSelfKey_de = "von ";
const std::string kSelfKey_ja = "総数 ";
// Per language: every text of a telling shape (accents, Japanese, punctuation, leading or
// trailing blanks, the integer, the self-keyed entry) and a few plain ones.
const std::vector<fwtest::Text> kEnglishTexts = {
    {"JRecordNumberLabel_Row", "Row: "},
    {"JRecordNumberLabel_No", "No"},
    {"JRecordNumberLabel_NA", "N/A"},
    {"JRecordStateLabel_QBE", "State:QBE Row"},
    {"JRecordStateLabel_State", "State:"},
    {"JDBStatusBar_LogButton", " Log "},
    {"JTotalNoOfRec_of", "of "},
    {"JTotalNoOfRec_filtered", "filtered: "},
    {"JDBToolBar_UnknownFunction", "Unknown toolbar function \"{0}\": its button does nothing. The known functions are {1}"},
    {"of ", "of "},
};

const std::vector<fwtest::Text> kFrenchTexts = {
    {"JDBStatusBar_Stop", "Arrêter"},
    {"JRecordNumberLabel_Row", "Ligne : "},
    {"JRecordNumberLabel_No", "Non"},
    {"JRecordNumberLabel_NA", "N/A"},
    {"JRecordStateLabel_Tip", "État d'enregistrement"},
    {"JRecordStateLabel_QBE", "État : ligne QBE"},
    {"JRecordStateLabel_State", "État :"},
    {"JDBStatusBar_RecState", "État enr."},
    {"JDBStatusBar_LogButton", " Journal "},
    {"JDBStatusBar_LastEventOnly", "Dernier événement uniquement"},
    {"JTotalNoOfRec_Tip", "Nombre total d'enregistrements"},
    {"JTotalNoOfRec_of", "de "},
    {"JTotalNoOfRec_filtered", "filtré : "},
    {"JDBToolBar_UnknownFunction", "Fonction de barre d'outils inconnue « {0} » : son bouton ne fait rien. Les fonctions connues sont {1}"},
    {"de ", "de "},
};

const std::vector<fwtest::Text> kGermanTexts = {
    {"JRecordNumberLabel_Row", "Zeile: "},
    {"JRecordNumberLabel_No", "Nr."},
    {"JRecordStateLabel_QBE", "Status: QBE-Zeile"},
    {"JRecordStateLabel_State", "Status:"},
    {"JDBStatusBar_LogButton", " Protokoll "},
    {"JDBStatusBar_ClearALL", "Alles löschen"},
    {"JDBStatusBar_Stop", "Abbrechen"},
    {"JTotalNoOfRec_Tip", "TotalNumberOfRecords"},
    {"JTotalNoOfRec_of", "von "},
    {"JTotalNoOfRec_filtered", "gefiltert: "},
    {"JDBToolBar_UnknownFunction", "Unbekannte Funktion der Symbolleiste „{0}“: ihre Schaltfläche bewirkt nichts. Die bekannten Funktionen sind {1}"},
    {"von ", "von "},
};

const std::vector<fwtest::Text> kJapaneseTexts = {
    {"JRecordNumberLabel_Row", "ﾛｰ: "},
    {"JRecordNumberLabel_No", "番号"},
    {"JRecordNumberLabel_NA", "N/A"},
    {"JRecordStateLabel_Tip", "ﾚｺｰﾄﾞ状態"},
    {"JRecordStateLabel_QBE", "状態:QBE ﾛｰ"},
    {"JRecordStateLabel_State", "状態:"},
    {"JDBStatusBar_Working", "実行中..."},
    {"JDBStatusBar_RecNo", "ﾚｺｰﾄﾞ No"},
    {"JDBStatusBar_RecState", "ﾚｺｰﾄﾞ状態"},
    {"JDBStatusBar_LogButton", " ﾛｸﾞ "},
    {"JDBStatusBar_Log", "ﾛｸﾞ"},
    {"JDBStatusBar_LogTitle", "ﾛｸﾞ"},
    {"JDBStatusBar_LastEventOnly", "最後のｲﾍﾞﾝﾄのみ"},
    {"JDBStatusBar_Exceptions", "例外"},
    {"JDBStatusBar_UserAction", "ﾕｰｻﾞｱｸｼｮﾝ"},
    {"JDBStatusBar_ClearALL", "全てｸﾘｱ"},
    {"JDBStatusBar_Stop", "中止"},
    {"JTotalNoOfRec_Tip", "ﾚｺｰﾄﾞ総数"},
    {"JTotalNoOfRec_of", "総数 "},
    {"JTotalNoOfRec_filtered", "絞り込み: "},
    {"JDBToolBar_UnknownFunction", "不明なﾂｰﾙﾊﾞｰ機能「{0}」: このﾎﾞﾀﾝは何もしません。既知の機能: {1}"},
    {"総数 ", "総数 "},
};
// clang-format on

TEST(SwingResource, EveryLanguageTableHasExactlyTheKeys) {
    // Each table gets its own self key, because the shared list alone would leave one entry of
    // every table unaccounted for.
    fwtest::expectExactKeys(SwingResource().getContents(), keysWith(kSelfKey_en, kKeys));
    fwtest::expectExactKeys(db::swing::SwingResource_fr().getContents(),
                            keysWith(kSelfKey_fr, kKeys));
    fwtest::expectExactKeys(db::swing::SwingResource_de().getContents(),
                            keysWith(kSelfKey_de, kKeys));
    fwtest::expectExactKeys(db::swing::SwingResource_ja().getContents(),
                            keysWith(kSelfKey_ja, kKeys));
}

// The key test cannot see a wrong translation, since it is given only keys; this one compares the
// texts behind the sampled keys.
TEST(SwingResource, TextsAreExact) {
    fwtest::expectTexts(SwingResource().getContents(), kEnglishTexts);
    fwtest::expectTexts(db::swing::SwingResource_fr().getContents(), kFrenchTexts);
    fwtest::expectTexts(db::swing::SwingResource_de().getContents(), kGermanTexts);
    fwtest::expectTexts(db::swing::SwingResource_ja().getContents(), kJapaneseTexts);
}

using SwingResourceLookup = fwtest::DefaultLocaleTest;

TEST_F(SwingResourceLookup, EachLocaleFindsItsTableAndOthersGetEnglish) {
    // The SwingResource temporary is gone after this statement while english is used until the
    // loop ends, so getContents() must not hand out a reference to data that dies with the object.
    const rt::ResourceBundle::Contents& english = SwingResource().getContents();
    const struct {
        Locale locale;
        // A reference, so the UK and Italy rows both point at the one English table and copy
        // nothing.
        const rt::ResourceBundle::Contents& table;
    } cases[] = {
        {Locale::FRANCE, db::swing::SwingResource_fr().getContents()},
        {Locale::GERMANY, db::swing::SwingResource_de().getContents()},
        {Locale::JAPAN, db::swing::SwingResource_ja().getContents()},
        {Locale::UK, english},
        {Locale::ITALY, english},
    };
    // France, Germany and Japan have a variant of their own. The UK and Italy have none among the
    // four tables, so the base table has to answer for them.
    for (const auto& c : cases)
        fwtest::expectLookupFindsTable(SwingResource::BASE_NAME, c.locale, c.table);
}

// A variant is keyed by its own word, "de ", "von " or "総数 ", and so lacks "of ". A hit on that
// key can only come from the English table behind it.
TEST_F(SwingResourceLookup, KeyMissingFromVariantFallsBackToEnglish) {
    const Locale locales[] = {Locale::FRANCE, Locale::GERMANY, Locale::JAPAN};
    for (const Locale& locale : locales) {
        // Must come before getBundle, which is given only the base name and so takes its locale
        // from the default.
        Locale::setDefault(locale);
        const rt::ResourceBundle& bundle = rt::ResourceBundle::getBundle(SwingResource::BASE_NAME);
        EXPECT_EQ(bundle.getString(kSelfKey_en), "of ") << locale.toString();
    }
}

// "de " is a key of the French table alone. A Japanese lookup goes through the Japanese and
// English tables and finds it in neither.
TEST_F(SwingResourceLookup, KeyMissingEverywhereNamesBundleAndKey) {
    Locale::setDefault(Locale::JAPAN);
    const rt::ResourceBundle& bundle = rt::ResourceBundle::getBundle(SwingResource::BASE_NAME);
    // Caught by hand instead of with EXPECT_THROW, because the message and the key of the
    // exception are checked too.
    try {
        bundle.getString(kSelfKey_fr);
        // Without this line a getString that returned normally would let the test pass with
        // nothing checked.
        ADD_FAILURE() << "no failure for a missing key";
    } catch (const rt::MissingResourceException& e) {
        // The message names the Japanese variant where the search began, not the English base
        // where it ended, and keeps the key's trailing blank.
        EXPECT_EQ(e.getMessage(),
                  "Can't find resource for bundle varkin.brio.db.swing.SwingResource_ja, key de ");
        EXPECT_EQ(e.getKey(), "de ");
    }
}

} // namespace
