// SPDX-License-Identifier: MIT
// ModelsResource tests: the four tables hold exactly their keys and texts (the last entry keyed
// by its own misuse message), and the lookup by base name falls back to English.
#include "db/swing/models/ModelsResource.h"

#include "db/resources/BundleTestSupport.h"
#include "db/swing/models/ModelsResource_de.h"
#include "db/swing/models/ModelsResource_fr.h"
#include "db/swing/models/ModelsResource_ja.h"

#include <string>
#include <vector>

using namespace formwork;

using db::swing::models::ModelsResource;
using rt::Locale;

namespace {

// A table's keys: the common ones and the entry keyed by its own text.
std::vector<std::string> keysWith(const std::string& selfKey, std::vector<std::string> keys) {
    // Works on a copy, as the list is passed by value, so kKeys can serve all four languages. With
    // 23 shared keys each table must have 24.
    keys.push_back(selfKey);
    return keys;
}

// clang-format off
// Every key the tables share, as they list them.
const std::vector<std::string> kKeys = {
    "ToolbarDefault_Text_First",
    "ToolbarDefault_Tip_First",
    "ToolbarDefault_Text_Prev",
    "ToolbarDefault_Tip_Prev",
    "ToolbarDefault_Text_Next",
    "ToolbarDefault_Tip_Next",
    "ToolbarDefault_Text_Last",
    "ToolbarDefault_Tip_Last",
    "ToolbarDefault_Text_Clear",
    "ToolbarDefault_Tip_Clear",
    "ToolbarDefault_Text_New",
    "ToolbarDefault_Tip_New",
    "ToolbarDefault_Text_Del",
    "ToolbarDefault_Tip_Del",
    "ToolbarDefault_Text_Save",
    "ToolbarDefault_Tip_Save",
    "ToolbarDefault_Text_SaveAll",
    "ToolbarDefault_Tip_SaveAll",
    "ToolbarDefault_Text_QBE",
    "ToolbarDefault_Tip_QBE",
    "ToolbarDefault_Text_Retrieve",
    "ToolbarDefault_Tip_Retrieve",
    "ToolbarDefault_ExceptionDoubleToolbar",
};

// The misuse message; each table's last entry is keyed by its own text.
const std::string kDoubleToolbar_en = "Attempt to use a single ToolbarPalette in multiple JDBToolbar objects. This is not currently supported. Please make another instance of your ToolbarPalette";
// Serves as key and as text, so a changed character here moves the entry as well as its wording.
// These strings have to stay above the text tables: objects at namespace scope in one file are
// initialised in order of definition, and the tables copy them.
const std::string kDoubleToolbar_fr = "Tentative d'utilisation d'un objet ToolbarPalette simple dans des objets JDBToolbar multiples. Cette fonctionnalité n'est pas supportée. Veuillez créer une nouvelle instance de votre objet ToolbarPalette";
// Differs from the English message, so the German table has no entry under the English one. The
// fallback test below needs exactly that.
const std::string kDoubleToolbar_de = "Versuch, ein ToolbarPalette-Objekt in mehreren JDBToolbar-Objekten zu verwenden. Dies ist aktuell nicht möglich. Erzeugen Sie eine weitere Instanz des ToolbarPalette-Objekts";
// Mixes half-width katakana with full-width characters and ends in a full-width stop; normalising
// the text would break both the key and the text comparison.
const std::string kDoubleToolbar_ja = "ﾏﾙﾁ JDBToolBar ｵﾌﾞｼﾞｪｸﾄ内で、ｼﾝｸﾞﾙ ToolbarPalette の使用が試みられました。現在、この機能はｻﾎﾟｰﾄされていません。別の ToolbarPalette ｲﾝｽﾀﾝｽを作成して下さい。";
// Per language: every text of a telling shape (accents, Japanese, punctuation, leading or
// trailing blanks, the integer, the self-keyed entry) and a few plain ones.
const std::vector<fwtest::Text> kEnglishTexts = {
    {"ToolbarDefault_Text_First", "First"},
    {"ToolbarDefault_Tip_First", "First Record"},
    {"ToolbarDefault_ExceptionDoubleToolbar", kDoubleToolbar_en},
    {kDoubleToolbar_en, kDoubleToolbar_en},
};

// The message is expected twice, under the shared key that code can ask for in any language and
// under the French text itself.
const std::vector<fwtest::Text> kFrenchTexts = {
    {"ToolbarDefault_Text_First", "Prm"},
    {"ToolbarDefault_Tip_First", "Premier enregistrement"},
    {"ToolbarDefault_Text_Prev", "Préc"},
    {"ToolbarDefault_Tip_Prev", "Enregistrement précédent"},
    {"ToolbarDefault_Tip_Clear", "Effacer les dernières modifications"},
    {"ToolbarDefault_Tip_QBE", "Interrogation par l'exemple"},
    {"ToolbarDefault_Text_Retrieve", "Récup"},
    {"ToolbarDefault_Tip_Retrieve", "Rafraîchir le jeu d'enregistrements"},
    {"ToolbarDefault_ExceptionDoubleToolbar", kDoubleToolbar_fr},
    {kDoubleToolbar_fr, kDoubleToolbar_fr},
};

// "Lösch" is expected for both Clear and Del. Texts may repeat within a table; it is the keys that
// tell the entries apart.
const std::vector<fwtest::Text> kGermanTexts = {
    {"ToolbarDefault_Text_First", "Erst"},
    {"ToolbarDefault_Tip_First", "Erster Datensatz"},
    {"ToolbarDefault_Tip_Next", "Nächster Datensatz"},
    {"ToolbarDefault_Text_Clear", "Lösch"},
    {"ToolbarDefault_Tip_Clear", "Die letzten Änderungen löschen"},
    {"ToolbarDefault_Text_Del", "Lösch"},
    {"ToolbarDefault_Tip_Del", "Datensatz löschen"},
    {"ToolbarDefault_Tip_SaveAll", "Alle Datensätze speichern"},
    {"ToolbarDefault_ExceptionDoubleToolbar", kDoubleToolbar_de},
    {kDoubleToolbar_de, kDoubleToolbar_de},
};

// Nearly complete: of the 23 shared keys only ToolbarDefault_Text_QBE is left out, and the
// self-keyed entry is added.
const std::vector<fwtest::Text> kJapaneseTexts = {
    {"ToolbarDefault_Text_First", "最初"},
    {"ToolbarDefault_Tip_First", "最初のﾚｺｰﾄﾞへ移動する"},
    {"ToolbarDefault_Text_Prev", "前"},
    {"ToolbarDefault_Tip_Prev", "前のﾚｺｰﾄﾞへ移動する"},
    {"ToolbarDefault_Text_Next", "次"},
    {"ToolbarDefault_Tip_Next", "次のﾚｺｰﾄﾞへ移動する"},
    {"ToolbarDefault_Text_Last", "最後"},
    {"ToolbarDefault_Tip_Last", "最後のﾚｺｰﾄﾞへ移動する"},
    {"ToolbarDefault_Text_Clear", "取り消し"},
    {"ToolbarDefault_Tip_Clear", "最新の変更を取り消す"},
    {"ToolbarDefault_Text_New", "新規"},
    {"ToolbarDefault_Tip_New", "新規にﾚｺｰﾄﾞを挿入する"},
    {"ToolbarDefault_Text_Del", "削除"},
    {"ToolbarDefault_Tip_Del", "ﾚｺｰﾄﾞを削除する"},
    {"ToolbarDefault_Text_Save", "保存"},
    {"ToolbarDefault_Tip_Save", "ﾚｺｰﾄﾞを保存する"},
    {"ToolbarDefault_Text_SaveAll", "すべて保存"},
    {"ToolbarDefault_Tip_SaveAll", "すべてのﾚｺｰﾄﾞを保存する"},
    {"ToolbarDefault_Tip_QBE", "QBE を開始する"},
    {"ToolbarDefault_Text_Retrieve", "検索"},
    {"ToolbarDefault_Tip_Retrieve", "すべてのﾚｺｰﾄﾞから検索する"},
    {"ToolbarDefault_ExceptionDoubleToolbar", kDoubleToolbar_ja},
    {kDoubleToolbar_ja, kDoubleToolbar_ja},
};
// clang-format on

TEST(ModelsResource, EveryLanguageTableHasExactlyTheKeys) {
    // The self key is passed separately for each language because it is the one key on which the
    // tables differ.
    fwtest::expectExactKeys(ModelsResource().getContents(), keysWith(kDoubleToolbar_en, kKeys));
    fwtest::expectExactKeys(db::swing::models::ModelsResource_fr().getContents(),
                            keysWith(kDoubleToolbar_fr, kKeys));
    fwtest::expectExactKeys(db::swing::models::ModelsResource_de().getContents(),
                            keysWith(kDoubleToolbar_de, kKeys));
    fwtest::expectExactKeys(db::swing::models::ModelsResource_ja().getContents(),
                            keysWith(kDoubleToolbar_ja, kKeys));
}

// Complements the key test, which would not notice two texts swapped between keys. Keys outside
// the samples have their text unchecked here.
TEST(ModelsResource, TextsAreExact) {
    fwtest::expectTexts(ModelsResource().getContents(), kEnglishTexts);
    fwtest::expectTexts(db::swing::models::ModelsResource_fr().getContents(), kFrenchTexts);
    fwtest::expectTexts(db::swing::models::ModelsResource_de().getContents(), kGermanTexts);
    fwtest::expectTexts(db::swing::models::ModelsResource_ja().getContents(), kJapaneseTexts);
}

using ModelsResourceLookup = fwtest::DefaultLocaleTest;

// Goes through the lookup by base name, where the tests above create the table classes directly.
// It therefore also covers the link from a locale to its variant.
TEST_F(ModelsResourceLookup, EachLocaleFindsItsTableAndOthersGetEnglish) {
    // Used until the end of the loop, long after the temporary ModelsResource is gone, so the
    // contents must not be a reference into that object.
    const rt::ResourceBundle::Contents& english = ModelsResource().getContents();
    const struct {
        Locale locale;
        // Bound by reference, so the US and Italy rows share the single English table.
        const rt::ResourceBundle::Contents& table;
    } cases[] = {
        {Locale::FRANCE, db::swing::models::ModelsResource_fr().getContents()},
        {Locale::GERMANY, db::swing::models::ModelsResource_de().getContents()},
        {Locale::JAPAN, db::swing::models::ModelsResource_ja().getContents()},
        {Locale::US, english},
        {Locale::ITALY, english},
    };
    // Italy is the telling row: it has no variant and its language is not English, yet the base
    // table must answer. The US row reaches the same table as an English locale.
    for (const auto& c : cases)
        fwtest::expectLookupFindsTable(ModelsResource::BASE_NAME, c.locale, c.table);
}

// One variant is enough to show both sides of the rule: a key the variant lacks comes from
// English, and a key both tables have comes from the variant.
TEST_F(ModelsResourceLookup, KeyMissingFromVariantFallsBackToEnglish) {
    // Set before the lookup, because getBundle receives no locale and relies on the default.
    Locale::setDefault(Locale::GERMANY);
    const rt::ResourceBundle& bundle = rt::ResourceBundle::getBundle(ModelsResource::BASE_NAME);
    // The key is the whole English message. The German table's self key is the German message, so
    // the search has to go on to the English table, where key and text are the same.
    EXPECT_EQ(bundle.getString(kDoubleToolbar_en), kDoubleToolbar_en);
    // Both tables hold this key. Getting the German text shows that the fallback does not override
    // an entry of the variant.
    EXPECT_EQ(bundle.getString("ToolbarDefault_ExceptionDoubleToolbar"), kDoubleToolbar_de);
}

} // namespace
