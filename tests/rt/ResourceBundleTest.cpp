// SPDX-License-Identifier: MIT
// ResourceBundle: the host's fall-back chain, parents for missing keys, and the failures.
#include "rt/ResourceBundle.h"

#include "rt/Exception.h"
#include "rt/Locale.h"

#include <gtest/gtest.h>

using namespace formwork;

using rt::Locale;
using rt::ResourceBundle;

namespace {

class ResourceBundleTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ResourceBundle::registerTable(
            "test.Res", ResourceBundle::StringContents{
                            {"Goto", "Go to"}, {"Total", "Total"}, {"OnlyBase", "base"}});
        ResourceBundle::registerTable(
            "test.Res_de",
            ResourceBundle::StringContents{{"Goto", "Gehe zu >>>"}, {"Total", "Gesamt"}});
        ResourceBundle::registerTable("test.Res_de_CH",
                                      ResourceBundle::StringContents{{"Total", "Total (CH)"}});
        ResourceBundle::registerTable(
            "test.Res_ja",
            ResourceBundle::Contents{{"FontSize", rt::Value(12)},
                                     {"Goto", rt::Value("\xE7\xA7\xBB\xE5\x8B\x95")}});
        ResourceBundle::registerTable("test.Res_fr",
                                      ResourceBundle::StringContents{{"Goto", "Aller"}});
    }
    void SetUp() override { Locale::setDefault(Locale::US); }
    void TearDown() override { Locale::setDefault(Locale::ENGLISH); }
};

} // namespace

TEST_F(ResourceBundleTest, FallBackChain) {
    struct Case {
        Locale locale;
        const char* key;
        const char* bundle; // the bundle found for the locale
        const char* text;
    };
    const Case cases[] = {
        {Locale("de", "CH"), "Total", "test.Res_de_CH", "Total (CH)"},     // exact
        {Locale("de", "CH"), "Goto", "test.Res_de_CH", "Gehe zu >>>"},     // parent: language
        {Locale("de", "CH"), "OnlyBase", "test.Res_de_CH", "base"},        // parent: base
        {Locale::GERMANY, "Total", "test.Res_de", "Gesamt"},               // language
        {Locale("de", "AT", "WIN"), "Goto", "test.Res_de", "Gehe zu >>>"}, // variant, country miss
        {Locale::ITALY, "Goto", "test.Res", "Go to"},                      // unsupported: base
        {Locale::JAPAN, "Goto", "test.Res_ja", "\xE7\xA7\xBB\xE5\x8B\x95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.toString() + " " + c.key);
        const ResourceBundle& b = ResourceBundle::getBundle("test.Res", c.locale);
        EXPECT_EQ(b.getName(), c.bundle);
        EXPECT_EQ(b.getString(c.key), c.text);
    }
}

TEST_F(ResourceBundleTest, DefaultLocaleIsTriedBeforeTheBase) {
    Locale::setDefault(Locale::FRANCE);
    EXPECT_EQ(ResourceBundle::getBundle("test.Res", Locale::ITALY).getString("Goto"), "Aller");
    EXPECT_EQ(ResourceBundle::getBundle("test.Res").getName(), "test.Res_fr");
}

TEST_F(ResourceBundleTest, NonStringEntriesAndKeys) {
    const ResourceBundle& ja = ResourceBundle::getBundle("test.Res", Locale::JAPANESE);
    EXPECT_EQ(ja.getObject("FontSize"), rt::Value(12));
    EXPECT_THROW(ja.getString("FontSize"), rt::ClassCastException);
    EXPECT_EQ(ja.getKeys(), (std::vector<std::string>{"FontSize", "Goto", "Total", "OnlyBase"}));
    EXPECT_EQ(ja.getContents().size(), 2u);
}

TEST_F(ResourceBundleTest, MissingKeyAndMissingBundle) {
    const ResourceBundle& de = ResourceBundle::getBundle("test.Res", Locale::GERMAN);
    try {
        de.getString("Nope");
        FAIL();
    } catch (const rt::MissingResourceException& e) {
        EXPECT_EQ(e.getMessage(), "Can't find resource for bundle test.Res_de, key Nope");
        EXPECT_EQ(e.getBundleClassName(), "test.Res_de");
        EXPECT_EQ(e.getKey(), "Nope");
    }
    try {
        ResourceBundle::getBundle("test.Absent", Locale::GERMANY);
        FAIL();
    } catch (const rt::MissingResourceException& e) {
        EXPECT_EQ(e.getMessage(), "Can't find bundle for base name test.Absent, locale de_DE");
    }
}

namespace {
ResourceBundle::Contents lazyTable() {
    return {{"k", rt::Value("lazy")}};
}
} // namespace

TEST_F(ResourceBundleTest, ProvidersBuildTheirTableOnFirstLookup) {
    ResourceBundle::registerProvider("test.Lazy", &lazyTable);
    EXPECT_EQ(ResourceBundle::getBundle("test.Lazy", Locale::GERMAN).getString("k"), "lazy");
}

TEST(Locale, NamesAndDefaultFromEnvironmentNames) {
    EXPECT_EQ(Locale::FRANCE.toString(), "fr_FR");
    EXPECT_EQ(Locale("EN", "us").toString(), "en_US");
    EXPECT_EQ(Locale("", "US").toString(), "_US");
    EXPECT_EQ(Locale("de", "", "POSIX").toString(), "de__POSIX");
    EXPECT_EQ(Locale::ROOT.toString(), "");
    EXPECT_EQ(Locale::fromPosixName("fr_FR.UTF-8"), Locale::FRANCE);
    EXPECT_EQ(Locale::fromPosixName("ja_JP.eucJP@mod"), Locale::JAPAN);
    EXPECT_EQ(Locale::fromPosixName("de"), Locale::GERMAN);
    EXPECT_EQ(Locale::fromPosixName("C.UTF-8"), Locale::ENGLISH);
    EXPECT_EQ(Locale::fromPosixName("POSIX"), Locale::ENGLISH);
}

namespace {
ResourceBundle::Contents staticTable() {
    return {{"s", rt::Value("static")}};
}
const ResourceBundle::Registrar registrar("test.Static", &staticTable);
} // namespace

TEST_F(ResourceBundleTest, StaticRegistrarIsFoundBeforeMain) {
    EXPECT_EQ(ResourceBundle::getBundle("test.Static").getString("s"), "static");
}
