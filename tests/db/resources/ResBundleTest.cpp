// SPDX-License-Identifier: MIT
// ResBundle tests: the four tables hold exactly their keys and texts, and the lookup by base
// name picks the table of the default locale, falls back to English, and names missing keys.
#include "db/resources/ResBundle.h"

#include "db/resources/BundleTestSupport.h"
#include "db/resources/ResBundle_de.h"
#include "db/resources/ResBundle_fr.h"
#include "db/resources/ResBundle_ja.h"

#include <cstdint>

using namespace formwork;

using db::resources::ResBundle;
using rt::Locale;

namespace {

// clang-format off
// Every key the tables share, as they list them.
const std::vector<std::string> kKeys = {
    "Append",
    "Delete",
    "Insert",
    "Goto",
    "Save",
    "Restart",
    "Undo",
    "Undelete",
    "Cancel",
    "UserName",
    "Password",
    "DataSourceName",
    "Title",
    "LogonFrame_Title",
    "TotalNoOfRec_of",
    "TotalNoOfRec_filtered",
    "RecordStateLabel_QBE",
    "RecordStateLabel_State",
    "RecordNumberLabel_NA",
    "RecordNumberLabel_Row",
    "StBarHelper_Error",
    "StBarHelper_Warning",
    "StBarHelper_SQL",
    "StBarHelper_Action",
    "StBar_Working",
    "StBar_RecNo",
    "StBar_Total",
    "StBar_RecState",
    "StBar_Log",
    "StBar_LogTitle",
    "StBar_LastEvent",
    "StBar_SQL",
    "StBar_Exceptions",
    "StBar_UserAction",
    "StBar_ClearALL",
    "StBar_Stop",
    "StBarHelper_LastRow",
    "StBarEditor_Items",
    "StBarEditor_AvailableItems",
    "StBarEditor_SelectedItems",
    "StBarEditor_FontSize",
    "Toolbar_UnknownFunction",
    "Grid_GotoPastEnd",
    "Grid_GotoNotARow",
    "Grid_Fetching",
    "Grid_FetchStopped",
};

// Per language: every text of a telling shape (accents, Japanese, punctuation, leading or
// trailing blanks, the integer, the self-keyed entry) and a few plain ones.
const std::vector<fwtest::Text> kEnglishTexts = {
    {"Append", "Append"},
    {"Delete", "Delete"},
    {"Goto", "Goto >>>"},
    {"UserName", "User Name:"},
    {"Password", "Password:"},
    {"DataSourceName", "DataSource Name:"},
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
    {"StBar_Total", "Total#"},
    {"StBarEditor_FontSize", std::int32_t{11}},
    {"Toolbar_UnknownFunction", "Unknown toolbar function \"{0}\": its button does nothing. The known functions are {1}"},
    {"Grid_GotoPastEnd", "Row {0} is past the end: {1} rows."},
    {"Grid_GotoNotARow", "\"{0}\" is not a row number: rows are numbered from 1."},
    {"Grid_Fetching", "Reading rows: {0}... Esc stops."},
    {"Grid_FetchStopped", "Reading rows stopped: {0} rows read."},
};

const std::vector<fwtest::Text> kFrenchTexts = {
    {"Append", "Ajouter"},
    {"Delete", "Supprimer"},
    {"Insert", "Insérer"},
    {"Goto", "Atteindre >>>"},
    {"Restart", "Redémarrer"},
    {"Undo", "Annuler"},
    {"Cancel", "Annuler"},
    {"UserName", "Nom d'utilisateur :"},
    {"Password", "Mot de passe :"},
    {"DataSourceName", "Nom de source de données :"},
    {"LogonFrame_Title", "Authentification de l'utilisateur"},
    {"TotalNoOfRec_of", "de "},
    {"TotalNoOfRec_filtered", "filtré : "},
    {"RecordStateLabel_QBE", "État : ligne QBE"},
    {"RecordStateLabel_State", "État :"},
    {"RecordNumberLabel_NA", "Ligne : N/A"},
    {"RecordNumberLabel_Row", "Ligne :"},
    {"StBarHelper_Error", "Erreur :"},
    {"StBarHelper_Warning", "Avertissement :"},
    {"StBarHelper_SQL", "SQL :"},
    {"StBarHelper_Action", "Action :"},
    {"StBar_Total", "Total#"},
    {"StBar_RecState", "État enr."},
    {"StBar_LastEvent", "Dernier événement seulement"},
    {"StBar_Stop", "Arrêter"},
    {"StBarEditor_Items", "Eléments"},
    {"StBarEditor_AvailableItems", "Eléments disponibles"},
    {"StBarEditor_SelectedItems", "Eléments choisis"},
    {"StBarEditor_FontSize", std::int32_t{11}},
    {"Toolbar_UnknownFunction", "Fonction de barre d'outils inconnue « {0} » : son bouton ne fait rien. Les fonctions connues sont {1}"},
    {"Grid_GotoPastEnd", "La ligne {0} est au-delà de la fin : {1} lignes."},
    {"Grid_FetchStopped", "Lecture des lignes arrêtée : {0} lignes lues."},
};

const std::vector<fwtest::Text> kGermanTexts = {
    {"Append", "Anfügen"},
    {"Delete", "Löschen"},
    {"Insert", "Einfügen"},
    {"Goto", "Gehe zu >>>"},
    {"Undo", "Rückgängig"},
    {"UserName", "Benutzername:"},
    {"Password", "Kennwort:"},
    {"DataSourceName", "Datenquellenname:"},
    {"LogonFrame_Title", "Benutzerprüfung"},
    {"TotalNoOfRec_of", "von "},
    {"TotalNoOfRec_filtered", "gefiltert: "},
    {"RecordStateLabel_QBE", "Status: QBE-Zeile"},
    {"RecordStateLabel_State", "Status:"},
    {"RecordNumberLabel_NA", "Zeile: n.v."},
    {"RecordNumberLabel_Row", "Zeile:"},
    {"StBarHelper_Error", "Fehler:"},
    {"StBarHelper_Warning", "Achtung:"},
    {"StBarHelper_SQL", "SQL:"},
    {"StBarHelper_Action", "Aktion:"},
    {"StBar_ClearALL", "Alles löschen"},
    {"StBar_Stop", "Abbrechen"},
    {"StBarEditor_AvailableItems", "Verfügbare Elemente"},
    {"StBarEditor_SelectedItems", "Ausgewählte Elemente"},
    {"StBarEditor_FontSize", std::int32_t{11}},
    {"Toolbar_UnknownFunction", "Unbekannte Funktion der Symbolleiste „{0}“: ihre Schaltfläche bewirkt nichts. Die bekannten Funktionen sind {1}"},
    {"Grid_GotoPastEnd", "Zeile {0} liegt hinter dem Ende: {1} Zeilen."},
    {"Grid_GotoNotARow", "„{0}“ ist keine Zeilennummer: Zeilen werden ab 1 gezählt."},
};

const std::vector<fwtest::Text> kJapaneseTexts = {
    {"Append", "追加"},
    {"Delete", "削除"},
    {"Insert", "挿入"},
    {"Goto", "移動 >>>"},
    {"Save", "保存"},
    {"Restart", "再開"},
    {"Undo", "元に戻す"},
    {"Undelete", "削除取り消し"},
    {"Cancel", "ｷｬﾝｾﾙ"},
    {"UserName", " ﾕｰｻﾞ名："},
    {"Password", "ﾊﾟｽﾜｰﾄﾞ："},
    {"DataSourceName", "ﾃﾞｰﾀｿｰｽ名："},
    {"Title", "ﾕｰｻﾞ認証"},
    {"LogonFrame_Title", "ﾕｰｻﾞ認証"},
    {"TotalNoOfRec_of", "/ "},
    {"TotalNoOfRec_filtered", "絞り込み: "},
    {"RecordStateLabel_QBE", "状態:QBE 行"},
    {"RecordStateLabel_State", "状態:"},
    {"RecordNumberLabel_NA", "ﾛｰ:N/A"},
    {"RecordNumberLabel_Row", "ﾛｰ:"},
    {"StBarHelper_Error", "ｴﾗｰ:"},
    {"StBarHelper_Warning", "警告:"},
    {"StBarHelper_SQL", "SQL:"},
    {"StBarHelper_Action", "ｱｸｼｮﾝ:"},
    {"StBar_Working", "実行中..."},
    {"StBar_RecNo", "ﾚｺｰﾄﾞ No"},
    {"StBar_Total", "総数"},
    {"StBar_RecState", "ﾚｺｰﾄﾞ状態"},
    {"StBar_Log", "ﾛｸﾞ"},
    {"StBar_LogTitle", "ﾛｸﾞ"},
    {"StBar_LastEvent", "最後のｲﾍﾞﾝﾄのみ"},
    {"StBar_Exceptions", "例外"},
    {"StBar_UserAction", "ﾕｰｻﾞｱｸｼｮﾝ"},
    {"StBar_ClearALL", "全てｸﾘｱ"},
    {"StBar_Stop", "中止"},
    {"StBarHelper_LastRow", "最後のﾚｺｰﾄﾞ"},
    {"StBarEditor_Items", "ｱｲﾃﾑ"},
    {"StBarEditor_AvailableItems", "選択可能ｱｲﾃﾑ"},
    {"StBarEditor_SelectedItems", "選択されたｱｲﾃﾑ"},
    {"StBarEditor_FontSize", std::int32_t{12}},
    {"Toolbar_UnknownFunction", "不明なﾂｰﾙﾊﾞｰ機能「{0}」: このﾎﾞﾀﾝは何もしません。既知の機能: {1}"},
    {"Grid_GotoPastEnd", "行 {0} は最後の行を越えています: 全 {1} 行。"},
    {"Grid_Fetching", "行を読み込み中: {0}... Esc で中止します。"},
};
// clang-format on

TEST(ResBundle, EveryLanguageTableHasExactlyTheKeys) {
    // Each table is read straight from its own bundle object, with no locale and no fallback
    // involved, so a key forgotten in one language shows up here instead of being covered by the
    // English text. A new key therefore has to go into kKeys and into the four tables together.
    fwtest::expectExactKeys(ResBundle().getContents(), kKeys);
    fwtest::expectExactKeys(db::resources::ResBundle_fr().getContents(), kKeys);
    fwtest::expectExactKeys(db::resources::ResBundle_de().getContents(), kKeys);
    fwtest::expectExactKeys(db::resources::ResBundle_ja().getContents(), kKeys);
}

// The comparison runs from the list to the table. The English list has no Insert, for example,
// although the table must have that key, so a text that is not listed is held only by the key
// check above. The values are strings except for the font size, which is given as a 32-bit
// integer.
TEST(ResBundle, TextsAreExact) {
    fwtest::expectTexts(ResBundle().getContents(), kEnglishTexts);
    fwtest::expectTexts(db::resources::ResBundle_fr().getContents(), kFrenchTexts);
    fwtest::expectTexts(db::resources::ResBundle_de().getContents(), kGermanTexts);
    fwtest::expectTexts(db::resources::ResBundle_ja().getContents(), kJapaneseTexts);
}

using ResBundleLookup = fwtest::DefaultLocaleTest;

// Covers three ways to a table: a language alone (GERMAN), a language with a country (GERMANY,
// JAPAN), and a country without a table of its own (fr with CA, which ends at the French one). US
// and the two Italian locales match none of the three translations and end at the base table,
// which holds the English texts.
TEST_F(ResBundleLookup, EachLocaleFindsItsTableAndOthersGetEnglish) {
    // The reference is used long after the temporary bundle is gone, so the table must not be
    // stored inside the bundle object.
    const rt::ResourceBundle::Contents& english = ResBundle().getContents();
    const struct {
        Locale locale;
        // Held by reference as well, so the rows below rely on the same lifetime as the English
        // table above.
        const rt::ResourceBundle::Contents& table;
    } cases[] = {
        {Locale::FRANCE, db::resources::ResBundle_fr().getContents()},
        {Locale("fr", "CA"), db::resources::ResBundle_fr().getContents()},
        {Locale::GERMAN, db::resources::ResBundle_de().getContents()},
        {Locale::GERMANY, db::resources::ResBundle_de().getContents()},
        {Locale::JAPAN, db::resources::ResBundle_ja().getContents()},
        {Locale::US, english},
        {Locale::ITALY, english},
        {Locale::ITALIAN, english},
    };
    // The base name stays the same in each round; only the locale decides which table is expected.
    for (const auto& c : cases)
        fwtest::expectLookupFindsTable(ResBundle::BASE_NAME, c.locale, c.table);
}

// Goes the whole way from default locale to text, where TextsAreExact reads the table directly.
// StBar_Total is a telling key because English and French both have "Total#", so "Gesamt" can only
// come from the German table.
TEST_F(ResBundleLookup, GermanGotoAndTotal) {
    // Has to come before getBundle, which is given only the base name and takes the language from
    // the default locale.
    Locale::setDefault(Locale::GERMANY);
    const rt::ResourceBundle& bundle = rt::ResourceBundle::getBundle(ResBundle::BASE_NAME);
    EXPECT_EQ(bundle.getString("Goto"), "Gehe zu >>>");
    EXPECT_EQ(bundle.getString("StBar_Total"), "Gesamt");
}

// JAPANESE and JAPAN both give 12, so the size depends on the language and not on the country.
// ITALY gets 11 through the English fallback.
TEST_F(ResBundleLookup, FontSizeIsAnIntegerTwelveOnlyInJapanese) {
    const struct {
        Locale locale;
        std::int32_t size;
    } cases[] = {{Locale::JAPAN, 12},   {Locale::JAPANESE, 12}, {Locale::FRANCE, 11},
                 {Locale::GERMANY, 11}, {Locale::US, 11},       {Locale::ITALY, 11}};
    for (const auto& c : cases) {
        Locale::setDefault(c.locale);
        // Read with getObject because the entry is a number and not a text.
        rt::Value size =
            rt::ResourceBundle::getBundle(ResBundle::BASE_NAME).getObject("StBarEditor_FontSize");
        // The expected size is wrapped in a Value too, so both sides are rendered by the same
        // function. The locale is added to the message because the loop would otherwise not tell
        // which case failed.
        EXPECT_EQ(fwtest::describe(size), fwtest::describe(rt::Value(c.size)))
            << c.locale.toString();
    }
}

// "Gehe" is the beginning of the German text for Goto but not a key, so the search fails in each
// table. The error names the bundle that the locale selected: with GERMANY it is the German class
// even though the English table lacks the key too, and with ITALY it is the base class.
TEST_F(ResBundleLookup, KeyMissingEverywhereNamesBundleAndKey) {
    const struct {
        Locale locale;
        std::string bundleName;
    } cases[] = {{Locale::GERMANY, "varkin.brio.db.resources.ResBundle_de"},
                 {Locale::ITALY, "varkin.brio.db.resources.ResBundle"}};
    for (const auto& c : cases) {
        Locale::setDefault(c.locale);
        // Fetched outside the try block, so a bundle that cannot be found fails the test instead
        // of passing for the missing key.
        const rt::ResourceBundle& bundle = rt::ResourceBundle::getBundle(ResBundle::BASE_NAME);
        try {
            bundle.getString("Gehe");
            // Reached only when getString returns. It records the failure without throwing, so the
            // second locale is still tried.
            ADD_FAILURE() << "no failure for a missing key";
        } catch (const rt::MissingResourceException& e) {
            // For ITALY the whole message reads "Can't find resource for bundle
            // varkin.brio.db.resources.ResBundle, key Gehe". The two getters below must give the
            // same parts separately.
            EXPECT_EQ(e.getMessage(),
                      "Can't find resource for bundle " + c.bundleName + ", key Gehe");
            EXPECT_EQ(e.getBundleClassName(), c.bundleName);
            EXPECT_EQ(e.getKey(), "Gehe");
        }
    }
}

} // namespace
