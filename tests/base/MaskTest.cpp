// SPDX-License-Identifier: MIT
// The mask language and the masked fields: one table of masks, keystrokes, shown and typed
// texts (wrong classes, too long, literals, decimals, Backspace/Delete), the same keys through
// the real input path, texts that arrive by setText or behind the keys' back, and a mask set
// before the peer exists.
#include "base/Mask.h"

#include "base/FormattedTextField.h"
#include "base/MaskedTextField.h"
#include "host/Frame.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "host/TextEvent.h"
#include "host/TextListener.h"
#include "rt/Exception.h"
#include "rt/Utf8.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

using base::FormattedTextField;
using base::Mask;
using base::MaskedTextField;
using host::KeyEvent;

namespace {

constexpr const char* SSN = "999/-99/-9999";
constexpr const char* PHONE = "/(999/)/ 999/-9999";

// Keys: any character is typed; '\b' is Backspace, '\x7f' is Delete, '<' moves the caret left.
void press(host::TextField& f, const std::string& keys) {
    for (const char32_t c : rt::Utf8::toUtf32(keys)) {
        if (c == U'\b' || c == U'\x7f' || c == U'<') {
            const int vk = c == U'\b'  ? KeyEvent::VK_BACK_SPACE
                           : c == U'<' ? KeyEvent::VK_LEFT
                                       : KeyEvent::VK_DELETE;
            KeyEvent pressed(&f, KeyEvent::KEY_PRESSED, 0, 0, vk);
            f.dispatchEvent(pressed);
            if (!pressed.isConsumed() && vk == KeyEvent::VK_LEFT) {
                f.setCaretPosition(std::max(0, f.getCaretPosition() - 1));
            }
            continue;
        }
        KeyEvent typed(&f, KeyEvent::KEY_TYPED, 0, 0, KeyEvent::VK_UNDEFINED, c);
        f.dispatchEvent(typed);
    }
}

struct KeyCase {
    const char* mask;
    const char* keys;
    const char* shown; // getMaskedText
    const char* unmasked;
};

const KeyCase kKeyCases[] = {
    {SSN, "123456789", "123-45-6789", "123456789"},
    {SSN, "123-45-6789", "123-45-6789", "123456789"},   // typing the literals skips them
    {SSN, "12a3", "123-__-____", "123"},                // a letter in a digit slot is refused
    {SSN, "1234567890123", "123-45-6789", "123456789"}, // keys past the end are refused
    {SSN, "12-3", "12_-3_-____", "123"},                // a literal jumps ahead to itself
    {SSN, "\uFF11\uFF12\uFF13", "123-__-____", "123"},  // full-width digits are digits
    {SSN, "1234\b", "123-__-____", "123"},
    {SSN, "123\b", "12_-__-____", "12"}, // Backspace steps over the literal
    {SSN, "123<<<\x7f", "1_3-__-____", "13"},
    {"99999", "1234", "1234_", "1234"},
    {"99999/-9999", "123456789", "12345-6789", "123456789"},
    {PHONE, "5551234567", "(555) 123-4567", "5551234567"},
    {PHONE, "(555) 123-4567", "(555) 123-4567", "5551234567"},
    {"AAA-999", "AB1C2", "ABC-2__", "ABC2"},
    {"NNNN", "a1-b", "a1b_", "a1b"},
    {"XXX", "a-!", "a-!", "a-!"},
    {"XX", "\u00E9\u65E5", "\u00E9\u65E5", "\u00E9\u65E5"},
    {"//99", "12", "/12", "12"},
    {"/9/A99", "12", "9A12", "12"},
    {"9999.99", "12.5", "__12.5_", "12.5"},
    {"9999.99", "12345", "1234.__", "1234"},
    {"9999.99", ".75", "____.75", "0.75"},
    {"9999.99", "12,5", "__12.5_", "12.5"},  // either key types the decimal point
    {"9999.99", "1.234", "___1.23", "1.23"}, // fraction keys past its slots are refused
    {"9999.99", "12.5\b\b", "___1.__", "1"},
    {"9999.99", "7x", "___7.__", "7"},
    {"99.99.9999", "15031999", "15.03.1999", "15031999"}, // two points: plain literals
};

} // namespace

TEST(MaskTest, KeysGiveTheShownAndTypedTexts) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.keys);
        MaskedTextField f;
        f.setMask(c.mask);
        press(f, c.keys);
        EXPECT_EQ(f.getMaskedText(), c.shown);
        EXPECT_EQ(f.getUnmaskedText(), c.unmasked);
    }
}

TEST(MaskTest, SetTextFitsAsTypingWould) {
    struct Case {
        const char* mask;
        const char* text;
        const char* shown;
        const char* unmasked;
    };
    const Case cases[] = {
        {SSN, "123-45-6789", "123-45-6789", "123456789"},
        {SSN, "123456789", "123-45-6789", "123456789"},
        {SSN, "12-345", "12_-34-5___", "12345"},
        {SSN, "1234567890", "123-45-6789", "123456789"},
        {SSN, "abc", "___-__-____", ""},
        {SSN, "", "___-__-____", ""},
        {SSN, "12_-34-5___", "12_-34-5___", "12345"}, // the shown text fits as itself
        {"9999.99", "12.5", "__12.5_", "12.5"},
        {"9999.99", "0012.50", "__12.50", "12.50"},
        {"9999.99", "123456.5", "1234.5_", "1234.5"},
        {"9999.99", "-3.25", "___3.25", "3.25"},
        {"9999.99", "__12.5_", "__12.5_", "12.5"},
        {PHONE, "555 123 4567", "(555) 123-4567", "5551234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.text);
        MaskedTextField f;
        f.setMask(c.mask);
        f.setMaskedText(c.text);
        EXPECT_EQ(f.getMaskedText(), c.shown);
        EXPECT_EQ(f.getUnmaskedText(), c.unmasked);
    }
}

TEST(MaskTest, LanguageFacts) {
    EXPECT_EQ(Mask(SSN).size(), 11);
    EXPECT_EQ(Mask(SSN).placeholderCount(), 9);
    EXPECT_FALSE(Mask(SSN).isDecimal());
    EXPECT_EQ(Mask("999.999").getDigitsAfterDecimal(), 3);
    EXPECT_EQ(Mask("99.99.99").getDigitsAfterDecimal(), 0);
    EXPECT_EQ(Mask("99/.99").getDigitsAfterDecimal(), 0); // an escaped point is a literal
    try {
        Mask bad("99/");
        FAIL() << "a mask ending in an escape was accepted";
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Mask ends with an escape character: 99/");
    }
}

TEST(MaskTest, FormattedFieldGetTextKeepsLiteralsAndIsEmptyWhenBlank) {
    FormattedTextField f;
    f.setMask(SSN);
    EXPECT_EQ(f.getText(), "");
    f.setText("123456789");
    EXPECT_EQ(f.getText(), "123-45-6789");
    EXPECT_TRUE(f.isComplete());
    f.setText("12");
    EXPECT_EQ(f.getText(), "12_-__-____");
    EXPECT_FALSE(f.isComplete());
    EXPECT_EQ(f.getMask(), SSN);
    f.setMask("99999.99");
    EXPECT_EQ(f.getDigitsAfterDecimal(), 2);
}

TEST(MaskTest, NewMaskRefitsWhatWasTyped) {
    MaskedTextField f;
    f.setText("12345");
    f.setMask(SSN); // a plain text is fitted into the first mask
    EXPECT_EQ(f.getMaskedText(), "123-45-____");
    f.setMask("99999");
    EXPECT_EQ(f.getMaskedText(), "12345");
    EXPECT_THROW(f.setMask("9/"), rt::IllegalArgumentException);
    EXPECT_EQ(f.getMask(), "99999"); // a refused mask changes nothing
    f.setMask("");
    EXPECT_EQ(f.getText(), "12345");
    press(f, "ab");
    EXPECT_EQ(f.getText(), "12345"); // without a mask the keys go to the editor, not to us
}

TEST(MaskTest, PlaceholderIsWhatEmptySlotsShow) {
    MaskedTextField f;
    f.setMask(SSN);
    f.setPlaceholder(U' ');
    f.setMaskedText("12");
    EXPECT_EQ(f.getMaskedText(), "12 -  -    ");
    EXPECT_EQ(f.getUnmaskedText(), "12");
    press(f, " 3");
    EXPECT_EQ(f.getUnmaskedText(), "123");
}

TEST(MaskTest, ReadOnlyFieldRefusesKeys) {
    MaskedTextField f;
    f.setMask(SSN);
    f.setEditable(false);
    press(f, "12\b");
    EXPECT_EQ(f.getUnmaskedText(), "");
}

namespace {

// Changes the editor's text the way a paste or a drop does: behind the keys' back.
class PastingField : public MaskedTextField {
public:
    void paste(const std::string& text) {
        replaceText(text, getCaretPosition(), getCaretPosition());
    }
};

struct Heard : host::TextListener {
    std::vector<std::string> texts;
    host::TextComponent* field = nullptr;
    void textValueChanged(host::TextEvent&) override { texts.push_back(field->getText()); }
};

} // namespace

TEST(MaskTest, PastedTextIsFittedBeforeListenersHearIt) {
    PastingField f;
    Heard heard;
    heard.field = &f;
    f.setMask(SSN);
    guitest::pumpEvents();
    f.addTextListener(&heard);
    f.setCaretPosition(0);
    f.paste("12345x6789");
    ASSERT_TRUE(guitest::waitUntil([&] { return !heard.texts.empty(); }));
    guitest::pumpEvents();
    EXPECT_EQ(f.getMaskedText(), "123-45-6789");
    for (const std::string& t : heard.texts) {
        EXPECT_EQ(t, "123-45-6789"); // never the raw paste
    }
    f.removeTextListener(&heard);
}

namespace {

class MaskedFieldOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(320, 120);
    }
    void TearDown() override { frame.dispose(); }

    host::Frame frame{"mask"};
    host::Robot robot;
};

} // namespace

TEST_F(MaskedFieldOnScreen, MaskSetBeforeThePeerHoldsForRealKeys) {
    MaskedTextField field;
    field.setMask(PHONE); // before addNotify
    field.setBounds(10, 10, 200, 28);
    frame.add(&field);
    ASSERT_TRUE(guitest::showAndWait(frame));
    EXPECT_EQ(field.getMask(), PHONE);
    EXPECT_EQ(field.getMaskedText(), "(___) ___-____");
    field.requestFocus();
    robot.typeText(field, "55a512345678901");
    EXPECT_EQ(field.getMaskedText(), "(555) 123-4567");
    robot.keyType(field, KeyEvent::VK_BACK_SPACE);
    EXPECT_EQ(field.getUnmaskedText(), "555123456");
    // An input method's text goes the same way.
    robot.commitText(field, "\uFF17");
    EXPECT_EQ(field.getMaskedText(), "(555) 123-4567");
}

TEST_F(MaskedFieldOnScreen, TableKeysThroughTheRobot) {
    for (const KeyCase& c : kKeyCases) {
        const std::string keys = c.keys;
        if (keys.find_first_of("\b\x7f<") != std::string::npos ||
            rt::Utf8::length(keys) != keys.size()) {
            continue; // editing keys and non-ASCII text are covered above
        }
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.keys);
        MaskedTextField field;
        field.setMask(c.mask);
        field.setBounds(10, 10, 200, 28);
        frame.add(&field);
        ASSERT_TRUE(guitest::showAndWait(frame));
        field.requestFocus();
        robot.typeText(field, keys);
        EXPECT_EQ(field.getMaskedText(), c.shown);
        EXPECT_EQ(field.getUnmaskedText(), c.unmasked);
        frame.remove(&field);
    }
}
