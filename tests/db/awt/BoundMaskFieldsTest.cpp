// SPDX-License-Identifier: MIT
// The bound masked controls: what typed and pasted input shows and stores under each mask (the
// four fixed masks included, with input too long or of the wrong kind), their scales, fixed
// masks that stay fixed and reach a new peer, a new mask delivering the value again, and the
// currency and date fields under two locales.
#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "db/awt/DBCurrencyTextField.h"
#include "db/awt/DBDateMaskedField.h"
#include "db/awt/DBMaskedTextField.h"
#include "db/awt/FormattedTextField.h"
#include "db/awt/LongZipCodeMask.h"
#include "db/awt/SSNMask.h"
#include "db/awt/USPhoneMask.h"
#include "db/awt/ZipCodeMask.h"
#include "host/Beans.h"
#include "host/Frame.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "rt/Exception.h"
#include "rt/Locale.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/ResultSet.h"
#include "sql/Statement.h"
#include "support/GuiTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace formwork;

namespace {

using binding::RelationView;

// The French amounts have this no-break space between thousands and before the euro sign. It is
// written as an escape because in an expected string it would look the same as a plain blank,
// which does not compare equal.
const std::string NBSP = "\u00A0";

class BoundMaskFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Beans::setDesignTime(false);
        m_locale = rt::Locale::getDefault();
        rt::Locale::setDefault(rt::Locale::US);
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE forms (id INTEGER PRIMARY KEY, t TEXT, amount NUMERIC, "
                          "day DATE, daytext TEXT)");
        st->executeUpdate("INSERT INTO forms VALUES (1, 'x', 1234.5, '2024-03-15', '2024-03-15'), "
                          "(2, NULL, NULL, NULL, NULL), (3, '123456789', NULL, NULL, NULL)");
        mv = binding::MultiView::create(std::move(c));
        rv = std::make_unique<RelationView>(
            binding::Request(mv, "SELECT id, t, amount, day, daytext FROM forms ORDER BY id"));
        rv->setName("Forms");
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(360, 160);
        frame.add(&sink);
        sink.setBounds(10, 110, 120, 28);
    }
    void TearDown() override {
        frame.dispose();
        host::Beans::setDesignTime(false);
        rt::Locale::setDefault(m_locale);
    }

    // The control stays owned by the caller, who has to remove it from the frame before destroying
    // it if the test goes on. A failed ASSERT in here leaves this helper, not the test that called
    // it.
    void show(host::Component& c) {
        frame.add(&c);
        c.setBounds(10, 10, 300, 28);
        ASSERT_TRUE(guitest::showAndWait(frame));
    }
    void focus(host::Component& c) {
        c.requestFocus();
        // Focus is granted some time after the request, so keys sent without this wait could go to
        // another control.
        ASSERT_TRUE(guitest::waitUntil([&] { return c.hasFocus(); }));
    }
    // The user empties the field, types or pastes `input`, and leaves it.
    void enter(host::TextComponent& field, const std::string& input, bool paste) {
        focus(field);
        // Selecting everything lets a single backspace clear the text already there, such as the
        // 'x' of record 1, whatever its length.
        field.selectAll();
        robot.keyType(field, host::KeyEvent::VK_BACK_SPACE);
        if (paste)
            robot.commitText(field, input);
        else
            robot.typeText(field, input);
        // Leaving the field makes it report its edit whichever event triggers its updates, so
        // callers can read the column as soon as enter() returns.
        focus(sink);
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<RelationView> rv;
    host::Frame frame{"masks"};
    host::TextField sink;
    host::Robot robot;
    rt::Locale m_locale;
};

// One line of the mask table. shown is the control's text with its literals and blanks, and stored
// is what reaches the column; the two differ where the control strips literals or padding.
struct MaskCase {
    const char* name;
    std::function<std::unique_ptr<host::TextComponent>()> make;
    std::string input;
    bool paste; // arrives at once, as a paste or an input method does
    std::string shown;
    std::string stored;
};

// Returns a factory, so that each case gets a new control with no text or mask left from the one
// before. The mask is captured by value because the factory is run long after this call has
// returned.
template <class C> std::function<std::unique_ptr<host::TextComponent>()> field(std::string mask) {
    return [mask] {
        auto f = std::make_unique<C>();
        // The fixed-mask classes are listed with an empty mask, which leaves them with the one
        // they set themselves.
        if (!mask.empty())
            f->setMask(mask);
        return f;
    };
}

TEST_F(BoundMaskFieldsTest, MaskedInputIsShownAndStoredAsItsMaskSays) {
    using db::awt::DBMaskedTextField;
    using db::awt::FormattedTextField;
    // A character that does not fit is dropped and the next is tried on the same slot: "1a2b3"
    // fills 1, 2, 3 and shows "123-__-____". In "9999.99" the typed point moves on to the
    // decimals, so "42.5" sits against the point as "__42.5_" and is stored without its padding.
    // FormattedTextField stores its literals, while DBMaskedTextField stores "123456789" for a
    // shown "123-45-6789".
    const MaskCase cases[] = {
        {"ssn", field<db::awt::SSNMask>(""), "123456789", false, "123-45-6789", "123-45-6789"},
        {"ssn typed with its dashes", field<db::awt::SSNMask>(""), "987-65-4321", false,
         "987-65-4321", "987-65-4321"},
        {"ssn too long", field<db::awt::SSNMask>(""), "1234567890", false, "123-45-6789",
         "123-45-6789"},
        {"ssn refuses letters", field<db::awt::SSNMask>(""), "1a2b3", false, "123-__-____",
         "123-__-____"},
        {"ssn pasted", field<db::awt::SSNMask>(""), "555 44 3333 x", true, "555-44-3333",
         "555-44-3333"},
        {"zip", field<db::awt::ZipCodeMask>(""), "02134", false, "02134", "02134"},
        {"zip too long", field<db::awt::ZipCodeMask>(""), "021345", false, "02134", "02134"},
        {"zip pasted with letters", field<db::awt::ZipCodeMask>(""), "MA 02134", true, "02134",
         "02134"},
        {"long zip", field<db::awt::LongZipCodeMask>(""), "021341234", false, "02134-1234",
         "02134-1234"},
        {"long zip short", field<db::awt::LongZipCodeMask>(""), "02134", false, "02134-____",
         "02134-____"},
        {"phone", field<db::awt::USPhoneMask>(""), "8005551212", false, "(800) 555-1212",
         "(800) 555-1212"},
        {"phone pasted as written", field<db::awt::USPhoneMask>(""), "(800) 555-1212", true,
         "(800) 555-1212", "(800) 555-1212"},
        {"letters and digits", field<FormattedTextField>("AA-9999"), "ab12", false, "ab-12__",
         "ab-12__"},
        {"a digit where a letter goes", field<FormattedTextField>("AA-9999"), "1ab", false,
         "ab-____", "ab-____"},
        {"escaped placeholder", field<FormattedTextField>("/9-9"), "5", false, "9-5", "9-5"},
        {"decimal", field<FormattedTextField>("9999.99"), "42.5", false, "__42.5_", "42.5"},
        {"masked: literals stripped", field<DBMaskedTextField>("999-99-9999"), "123456789", false,
         "123-45-6789", "123456789"},
        {"masked: any character", field<DBMaskedTextField>("XXX"), "a-!?", false, "a-!", "a-!"},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Record 1 is current again for each case, so the control starts from the same 'x' and the
        // write goes to the same row.
        ASSERT_TRUE(rv->first());
        std::unique_ptr<host::TextComponent> f = c.make();
        // The two families of controls are bound through their own classes. The fixed masks are
        // FormattedTextFields and take the first branch; a control of neither family would make
        // the reference cast below throw std::bad_cast.
        if (auto* b = dynamic_cast<FormattedTextField*>(f.get()))
            b->setDataBinding("Forms@t");
        else
            dynamic_cast<DBMaskedTextField&>(*f).setDataBinding("Forms@t");
        show(*f);
        enter(*f, c.input, c.paste);
        EXPECT_EQ(f->getText(), c.shown);
        // Columns count from 1 in the order of the SELECT, so 2 is t.
        EXPECT_EQ(rv->getStringValue(2), c.stored);
        // Dropping the edit restores 'x' and leaves no pending change for the next case to move
        // away from.
        rv->undoRecord();
        // The frame was given a plain pointer and f is destroyed at the end of this pass, so the
        // control has to be taken out first.
        frame.remove(f.get());
    }
}

TEST_F(BoundMaskFieldsTest, ScaleIsTheDigitsAfterTheDecimalPoint) {
    // getROD counts what follows a single point: "999.99" gives 2 and ".999" gives 3. No point,
    // nothing after it, or more than one point gives 0.
    const std::pair<std::string, int> rod[] = {{"", 0},      {"999.99", 2}, {"99999", 0},
                                               {"9.9.9", 0}, {"9999.", 0},  {".999", 3}};
    for (const auto& [mask, scale] : rod)
        EXPECT_EQ(db::awt::FormattedTextField::getROD(mask), scale) << mask;
    db::awt::FormattedTextField formatted;
    EXPECT_EQ(formatted.getScale(), 0) << "no mask yet";
    formatted.setMask("999.99");
    EXPECT_EQ(formatted.getScale(), 2);
    formatted.setMask("99.9.9");
    EXPECT_EQ(formatted.getScale(), 0) << "two points: none";

    db::awt::DBMaskedTextField masked;
    EXPECT_EQ(masked.getScale(), 0);
    masked.setMask("9999.999");
    EXPECT_EQ(masked.getScale(), 3);
    // Unlike FormattedTextField, this class counts on past a second point and includes it: after
    // the first point of "99.9.99" comes "9.99", four characters.
    masked.setMask("99.9.99");
    EXPECT_EQ(masked.getScale(), 4) << "everything after the first point";
    EXPECT_EQ(db::awt::SSNMask().getScale(), 0);
}

TEST_F(BoundMaskFieldsTest, FixedMasksStayFixedAndReachANewPeer) {
    // A slash in a mask makes the next character a literal and takes no column itself.
    // "999/-99/-9999" is 13 characters long with two slashes, hence 11 columns; the phone mask has
    // 18 with four slashes, hence 14.
    struct Fixed {
        std::function<std::unique_ptr<db::awt::FormattedTextField>()> make;
        std::string mask;
        int columns;
        std::string typed, shown;
    };
    const Fixed fixed[] = {
        {[] { return std::make_unique<db::awt::SSNMask>(); }, "999/-99/-9999", 11, "123456789",
         "123-45-6789"},
        {[] { return std::make_unique<db::awt::ZipCodeMask>(); }, "99999", 5, "12345", "12345"},
        {[] { return std::make_unique<db::awt::LongZipCodeMask>(); }, "99999/-9999", 10,
         "123456789", "12345-6789"},
        {[] { return std::make_unique<db::awt::USPhoneMask>(); }, "/(999/)/ 999/-9999", 14,
         "2125550000", "(212) 555-0000"},
    };
    for (const Fixed& f : fixed) {
        SCOPED_TRACE(f.mask);
        auto c = f.make();
        EXPECT_EQ(c->getColumns(), f.columns);
        // The attempt comes before the control is first shown, so the typing below also proves
        // that the peer was given the fixed mask and not "99".
        c->setMask("99");
        EXPECT_EQ(c->getMask(), f.mask) << "setMask does nothing";
        // The peer is made (and made again) after the mask was set.
        for (int peer = 0; peer < 2; ++peer) {
            show(*c);
            EXPECT_EQ(c->getMask(), f.mask);
            focus(*c);
            c->selectAll();
            // The typed digits already fill each slot, so the extra "77x" must leave no trace:
            // "12345" followed by "77x" still shows "12345".
            robot.typeText(*c, f.typed + "77x");
            EXPECT_EQ(c->getText(), f.shown);
            frame.remove(c.get());
            c->removeNotify();
            // The text outlives the peer, so it is cleared here. Otherwise the second pass could
            // find the expected text without any typing having worked.
            c->setText("");
        }
    }
}

TEST_F(BoundMaskFieldsTest, ANewMaskDeliversTheValueAgain) {
    // Record 3 holds nine plain digits, enough to fill both masks used below.
    ASSERT_TRUE(rv->goTo(3));
    db::awt::DBMaskedTextField f;
    f.setMask("999-99-9999");
    f.setDataBinding("Forms@t");
    EXPECT_EQ(f.getText(), "123-45-6789");
    // The control is not bound again and the record does not move, so the new text can come only
    // from the mask change laying out the same nine digits anew.
    f.setMask("999 999 999");
    EXPECT_EQ(f.getText(), "123 456 789");
    EXPECT_EQ(f.getData().toString(), "123456789");
    // Showing the value under another mask is not an edit, so the record must not count as
    // changed.
    EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING);
    ASSERT_TRUE(rv->goTo(2));
    EXPECT_EQ(f.getText(), "") << "NULL shows the empty mask";
}

TEST_F(BoundMaskFieldsTest, CurrencyIsShownPerLocaleAndStoredPlain) {
    struct Case {
        rt::Locale locale;
        std::string shown;
        std::string typed;
        std::string shownAfter;
    };
    // The amount 1234.5 gains a second decimal in both locales. The user types with the locale's
    // own decimal sign and without a currency symbol, and the field adds the symbol when it is
    // left.
    const Case cases[] = {
        {rt::Locale::US, "$1,234.50", "42.5", "$42.50"},
        {rt::Locale::FRANCE, "1" + NBSP + "234,50" + NBSP + "\u20AC", "42,5",
         "42,50" + NBSP + "\u20AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.toString());
        // The locale is changed before the field is constructed, so that the field is made, bound
        // and typed into under the same one.
        rt::Locale::setDefault(c.locale);
        ASSERT_TRUE(rv->first());
        db::awt::DBCurrencyTextField money;
        money.setDataBinding("Forms@amount");
        EXPECT_EQ(money.getText(), c.shown);
        EXPECT_EQ(money.getScale(), 2);
        // The data has the point as decimal sign and no grouping in both locales, and reading it
        // must not replace the formatted text, as the next line checks.
        EXPECT_EQ(money.getData().toString(), "1234.50") << "the amount without formatting";
        EXPECT_EQ(money.getText(), c.shown) << "the display stays formatted";
        show(money);
        enter(money, c.typed, false);
        EXPECT_EQ(money.getText(), c.shownAfter);
        // "42.5" and "42,5" both end up as the same plain number, so the stored amount does not
        // depend on the locale it was typed in.
        EXPECT_EQ(rv->getStringValue(3), "42.50");
        rv->undoRecord();
        // Record 2 has a NULL amount, which is shown as an empty text and not as a zero amount.
        ASSERT_TRUE(rv->next());
        EXPECT_EQ(money.getText(), "");
        frame.remove(&money);
    }
}

TEST_F(BoundMaskFieldsTest, DatesAreShownAndStoredPerLocaleAndStyle) {
    struct Case {
        rt::Locale locale;
        int style;
        std::string mask;
        std::string shown;
        std::string typed;
        bool paste;
        std::string shownAfter;
    };
    // The separators come from the mask, so "070423" is enough for "07/04/23". In the long French
    // style the month has nine slots: "mars" is followed by five padding blanks and then the
    // literal one, and a pasted "4 juillet 2023" is spread out the same way, with the one-digit
    // day padded too.
    const Case cases[] = {
        {rt::Locale::US, 3, "99//99//99", "03/15/24", "070423", false, "07/04/23"},
        {rt::Locale::FRANCE, 3, "99//99//9999", "15/03/2024", "04072023", false, "04/07/2023"},
        {rt::Locale::US, 2, "AAA/ 99/,/ 9999", "Mar 15, 2024", "Jul042023", false, "Jul 04, 2023"},
        // Typed, a blank cannot leave the rest of a name empty; pasted, it can.
        {rt::Locale::FRANCE, 1, "99/ AAAAAAAAA/ 9999", "15 mars      2024", "4 juillet 2023", true,
         "4  juillet   2023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.toString() + " style " + std::to_string(c.style));
        rt::Locale::setDefault(c.locale);
        ASSERT_TRUE(rv->first());
        db::awt::DBDateMaskedField date(91, c.style);
        // The mask is derived from locale and style alone, so it is there before any binding or
        // value.
        EXPECT_EQ(date.getDateMask(), c.mask);
        date.setDataBinding("Forms@day");
        EXPECT_EQ(date.getUnmaskedText(), c.shown);
        // The data keeps one form, year first, whatever the locale and style show.
        EXPECT_EQ(date.getData().toString(), "2024-03-15");
        show(date);
        enter(date, c.typed, c.paste);
        EXPECT_EQ(date.getUnmaskedText(), c.shownAfter);
        // The four inputs write 4 July 2023 in different ways, so one stored value serves for all
        // of them. A two-digit 23 is read as 2023.
        EXPECT_EQ(rv->getStringValue(4), "2023-07-04");
        rv->undoRecord();
        frame.remove(&date);
    }
}

// A date kept as text in a column without a date type is shown and written back as date text.
TEST_F(BoundMaskFieldsTest, ADateKeptAsTextIsShownAndStoredAsText) {
    db::awt::DBDateMaskedField date(91, 3);
    date.setDataBinding("Forms@daytext");
    EXPECT_EQ(date.getUnmaskedText(), "03/15/24");
    show(date);
    enter(date, "070423", false);
    EXPECT_EQ(date.getUnmaskedText(), "07/04/23");
    EXPECT_EQ(rv->getObject(5), rt::Value(std::string("2023-07-04")));
    rv->saveMultiView();
    auto rs = mv->getConnection().createStatement()->executeQuery(
        "SELECT daytext FROM forms WHERE id = 1");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getString(1), "2023-07-04");
    frame.remove(&date);
}

TEST_F(BoundMaskFieldsTest, DateTypeAndStyleAreCheckedAndRebuildTheMask) {
    db::awt::DBDateMaskedField date;
    EXPECT_EQ(date.getType(), 91);
    EXPECT_EQ(date.getFormattingStyle(), 1);
    EXPECT_EQ(date.getPattern(), "MMMM d, yyyy");
    // Kept to prove that the two refused setters below change nothing: type, style and mask must
    // all be as before.
    const std::string longMask = date.getDateMask();
    try {
        date.setType(4);
        FAIL() << "type 4 was taken";
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Invalid date type: 4");
    }
    EXPECT_THROW(date.setFormattingStyle(7), rt::IllegalArgumentException);
    EXPECT_EQ(date.getType(), 91);
    EXPECT_EQ(date.getFormattingStyle(), 1);
    EXPECT_EQ(date.getDateMask(), longMask);

    date.setFormattingStyle(3);
    EXPECT_EQ(date.getDateMask(), "99//99//99");
    date.setType(93);
    // The pattern has single letters for month, day and hour, yet the text below has two digits
    // for each, because the value is padded to fill the mask's slots.
    EXPECT_EQ(date.getPattern(), "M/d/yy h:mm a");
    date.setDataBinding("Forms@day"); // a date read as a timestamp at midnight
    EXPECT_EQ(date.getUnmaskedText(), "03/15/24 12:00 AM");
    EXPECT_EQ(date.getData().toString(), "2024-03-15 00:00:00.0");

    // Without literals the slashes, the blanks and the colon drop out of "03/15/24 12:00 AM",
    // leaving digits and the AM mark in one run.
    date.setIncludeLiterals(false);
    EXPECT_EQ(date.getUnmaskedText(), "0315241200AM");
}

TEST_F(BoundMaskFieldsTest, ATextThatIsNoDateFailsExceptAtDesignTime) {
    db::awt::DBDateMaskedField date(91, 3);
    try {
        // The text is parsed under the field's own date style, and the exception quotes what could
        // not be read.
        date.setMaskedText("soon");
        FAIL() << "\"soon\" was taken for a date";
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Invalid date: \"soon\"");
    }
    // The refused text must not cost the field its mask; compare the design-time case below.
    EXPECT_EQ(date.getDateMask(), "99//99//99");
    // At design time the same call succeeds: the text is kept as given and the mask is dropped,
    // since "soon" would not fit its digit slots. TearDown turns the flag off again.
    host::Beans::setDesignTime(true);
    date.setMaskedText("soon");
    EXPECT_EQ(date.getDateMask(), "") << "shown without its mask";
    EXPECT_EQ(date.getText(), "soon");
}

} // namespace
