// SPDX-License-Identifier: MIT
// ImageStringData and MappedData: character edits by code point, commit and rollback, images.
#include "db/awt/ImageStringData.h"

#include "db/awt/DefaultDataSource.h"
#include "db/awt/Mappable.h"
#include "db/awt/MappedData.h"
#include "db/awt/TypeNotSupported.h"
#include "host/Image.h"
#include "rt/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace formwork;

using db::awt::Data;
using db::awt::DefaultDataSource;
using db::awt::ImageStringData;

namespace {

struct EditCase {
    const char* name;
    const char* text;
    std::function<void(Data&)> edit;
    const char* expected;
    bool changed;
};

} // namespace

// Positions are code points: accented, Japanese and non-BMP text edit like ASCII.
TEST(ImageStringData, CharacterEdits) {
    const EditCase cases[] = {
        {"insert at start", "héllo", [](Data& d) { d.insertChar(0, U'X'); }, "Xhéllo", true},
        {"insert in middle", "héllo", [](Data& d) { d.insertChar(2, U'X'); }, "héXllo", true},
        {"insert at end", "héllo", [](Data& d) { d.insertChar(5, U'X'); }, "hélloX", true},
        {"insert kana", "日本語", [](Data& d) { d.insertChar(1, U'の'); }, "日の本語", true},
        {"insert into empty", "", [](Data& d) { d.insertChar(0, U'é'); }, "é", true},
        {"delete at 0 does nothing", "abc", [](Data& d) { d.deleteChar(0); }, "abc", false},
        {"delete negative does nothing", "abc", [](Data& d) { d.deleteChar(-3); }, "abc", false},
        {"backspace after first", "abc", [](Data& d) { d.deleteChar(1); }, "bc", true},
        {"backspace at end", "abc", [](Data& d) { d.deleteChar(3); }, "ab", true},
        {"backspace past end", "abc", [](Data& d) { d.deleteChar(10); }, "ab", true},
        {"backspace kanji", "日本語", [](Data& d) { d.deleteChar(2); }, "日語", true},
        {"backspace accented", "é", [](Data& d) { d.deleteChar(1); }, "", true},
        {"backspace emoji", "a😀b", [](Data& d) { d.deleteChar(2); }, "ab", true},
        {"backspace in empty text", "", [](Data& d) { d.deleteChar(1); }, "", false},
        {"append", "abc", [](Data& d) { d.appendChar(U'字'); }, "abc字", true},
        {"set char", "abc", [](Data& d) { d.setText(U'ß'); }, "ß", true},
        {"set text", "abc", [](Data& d) { d.setText(std::string_view("日本")); }, "日本", true},
        {"set same text still counts", "abc", [](Data& d) { d.setText(std::string_view("abc")); },
         "abc", true},
        {"clear", "abc", [](Data& d) { d.clearText(); }, "", true},
        {"long text grows", "ファイル名を入力", [](Data& d) { d.appendChar(U'！'); },
         "ファイル名を入力！", true},
        {"long text shrinks into place", "ファイル名を入力",
         [](Data& d) {
             for (int i = 0; i < 5; ++i)
                 d.deleteChar(8);
         },
         "ファイ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageStringData d(nullptr, c.text);
        c.edit(d);
        EXPECT_EQ(d.toString(), c.expected);
        EXPECT_EQ(d.changed(), c.changed);
        d.rollback();
        EXPECT_EQ(d.toString(), c.text);
        EXPECT_FALSE(d.changed());
        c.edit(d);
        d.commit();
        EXPECT_EQ(d.committedText(), c.expected);
        EXPECT_FALSE(d.changed());
    }
}

TEST(ImageStringData, CommitAndRollbackKeepTheCommittedText) {
    struct Case {
        const char* name;
        std::function<void(Data&)> steps;
        const char* expected;
        const char* committed;
    } cases[] = {
        {"rollback restores constructed text",
         [](Data& d) {
             d.setText(std::string_view("x"));
             d.rollback();
         },
         "abc", "abc"},
        {"rollback after commit returns to the commit",
         [](Data& d) {
             d.setText(std::string_view("x"));
             d.commit();
             d.setText(std::string_view("y"));
             d.rollback();
         },
         "x", "x"},
        {"commit of an unchanged value changes nothing", [](Data& d) { d.commit(); }, "abc", "abc"},
        {"several edits roll back at once",
         [](Data& d) {
             d.appendChar(U'd');
             d.insertChar(0, U'_');
             d.deleteChar(2);
             d.rollback();
         },
         "abc", "abc"},
        {"edits after commit are pending",
         [](Data& d) {
             d.appendChar(U'd');
             d.commit();
             d.appendChar(U'e');
         },
         "abcde", "abcd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageStringData d(nullptr, "abc");
        c.steps(d);
        EXPECT_EQ(d.toString(), c.expected);
        EXPECT_EQ(d.committedText(), c.committed);
    }
}

TEST(ImageStringData, FailuresChangeNothing) {
    ImageStringData d(nullptr, "日本語");
    for (int pos : {-1, 4}) {
        EXPECT_THROW(d.insertChar(pos, U'x'), rt::IndexOutOfBoundsException);
    }
    EXPECT_FALSE(d.changed());
    EXPECT_EQ(d.subString(1, 3), "本語");
    EXPECT_EQ(d.subString(3, 3), "");
    EXPECT_THROW(d.subString(-1, 1), rt::IndexOutOfBoundsException);
    EXPECT_THROW(d.subString(2, 1), rt::IndexOutOfBoundsException);
    EXPECT_THROW(d.subString(0, 4), rt::IndexOutOfBoundsException);
    EXPECT_FALSE(d.supportsChoice());
    try {
        d.getChoices();
        FAIL() << "no failure";
    } catch (const db::awt::TypeNotSupported& e) {
        EXPECT_STREQ(e.what(), "ImageStringData does not support choices");
    }
    EXPECT_EQ(d.toString(), "日本語");
}

TEST(ImageStringData, ImageMakesItImageStringAndStaysTypable) {
    auto image = host::Image::create(2, 2);
    ImageStringData d(nullptr, image);
    EXPECT_EQ(d.type(), Data::IMAGE_STRING);
    EXPECT_EQ(d.toString(), "");
    EXPECT_EQ(d.toImage(), image);
    EXPECT_FALSE(d.changed());
    d.insertChar(0, U'a');
    EXPECT_EQ(d.toString(), "a");

    ImageStringData text(nullptr, "t");
    EXPECT_EQ(text.type(), Data::STRING);
    EXPECT_EQ(text.toImage(), nullptr);
    text.setImage(image);
    EXPECT_TRUE(text.changed());
    EXPECT_EQ(text.type(), Data::IMAGE_STRING);
    text.commit();
    text.setImage(nullptr);
    EXPECT_EQ(text.type(), Data::STRING);
}

TEST(ImageStringData, EditableAsItsSourceSays) {
    DefaultDataSource source(nullptr);
    ImageStringData d(&source, "x");
    EXPECT_TRUE(d.isEditable(0, 0));
    EXPECT_EQ(d.getDataSource(), &source);
}

namespace {

class Names : public db::awt::Mappable {
public:
    std::string displayValue(int col) override { return "shown" + std::to_string(col); }
    void updateThroughDisplay(int col, std::string_view text) override {
        updated = std::to_string(col) + ":" + std::string(text);
    }
    std::string updated;
};

} // namespace

TEST(MappedData, DisplayTextComesFromAndGoesToTheMappable) {
    Names names;
    db::awt::MappedData d(nullptr, "raw", names, 4);
    EXPECT_EQ(d.displayValue(), "shown4");
    d.displayValue(std::string_view("edited"));
    EXPECT_EQ(names.updated, "4:edited");
    EXPECT_EQ(d.toString(), "raw");
    EXPECT_EQ(d.type(), Data::STRING);

    db::awt::MappedData empty(nullptr, names, 1);
    EXPECT_EQ(empty.toString(), "");
}
