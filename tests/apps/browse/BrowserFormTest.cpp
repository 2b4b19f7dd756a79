// SPDX-License-Identifier: MIT
// The browser frame over the sample, in process and on screen: the control chosen for each
// column, picking a table in the list, moving with the toolbar, editing in the form and saving
// (and seeing the edit after reopening), a save refused by a unique constraint, and the centre
// slot.
#include "BrowserImages.h"
#include "BrowserTestSupport.h"
#include "base/Label3D.h"
#include "binding/QueryNavigator.h"
#include "binding/RelationView.h"
#include "browse/BrowserDatabase.h"
#include "browse/BrowserFrame.h"
#include "browse/FormControls.h"
#include "db/awt/CellHints.h"
#include "db/awt/DBCurrencyTextField.h"
#include "db/awt/DBDateMaskedField.h"
#include "db/awt/DBMaskedTextField.h"
#include "db/awt/DBStatusBar.h"
#include "db/awt/Data.h"
#include "db/awt/Grid.h"
#include "db/awt/TextArea.h"
#include "db/awt/TextField.h"
#include "db/awt/TotalNumberOfRecordsLabel.h"
#include "db/awt/awt/Scroller.h"
#include "host/Beans.h"
#include "host/Button.h"
#include "host/Container.h"
#include "host/FontMetrics.h"
#include "host/Image.h"
#include "host/KeyEvent.h"
#include "host/Label.h"
#include "host/List.h"
#include "host/Panel.h"
#include "host/Robot.h"
#include "rt/Locale.h"
#include "sql/SQLException.h"
#include "sql/Types.h"
#include "support/GuiTest.h"

#include <functional>
#include <typeinfo>

using namespace formwork;

namespace {

using browse::BrowserDatabase;
using browse::BrowserFrame;
using browse::Display;

// Drives a BrowserFrame over the sample database in this process, with a Robot sending the clicks
// and keys a user would. A test starts with open(), which builds a new database and frame, then
// acts through press() and retype(). It then compares what the control shows, what the relation
// view holds (stored()) and what the frame's message says. Opening a table a second time discards
// the form, so a value seen afterwards came from the database. The data folder is made once per
// process, so edits saved by one test remain for later tests in the same run.
class BrowserFormTest : public ::testing::Test {
protected:
    // dataFolder() is called for its side effect: the environment variables it sets must be in
    // place before open() reaches the sample. The locale is pinned because captions and formats
    // depend on it, such as the '$' expected before a price.
    void SetUp() override {
        browsetest::dataFolder();
        host::Beans::setDesignTime(false);
        m_locale = rt::Locale::getDefault();
        rt::Locale::setDefault(rt::Locale::US);
    }
    // The frame was built on *db, so it has to go first. Both go before the locale is put back, so
    // the frame lives only under the locale its test chose.
    void TearDown() override {
        frame.reset();
        db.reset();
        rt::Locale::setDefault(m_locale);
    }
    // The old frame is released before the database under it, and only then is a new pair made. An
    // ASSERT in a helper like this one returns from the helper only: the test is marked failed but
    // its next line still runs.
    void open(const std::string& table) {
        frame.reset();
        db.reset();
        db = BrowserDatabase::open("");
        frame = std::make_unique<BrowserFrame>(*db);
        frame->showTable(table);
        ASSERT_TRUE(guitest::showAndWait(*frame));
    }
    // Finds the button by its function name, such as "NEXT", and not by its caption, so it works
    // in each locale. The click lands 6 pixels in from the button's top left corner.
    void press(const std::string& function) {
        host::Button* b = frame->getButton(function);
        ASSERT_NE(b, nullptr) << function;
        robot.mouseClick(*b, 6, 6);
    }
    // The user replaces the field's text by typing.
    void retype(host::TextComponent& field, const std::string& text) {
        // Focus arrives through events, so the helper waits for it before sending keys. It does
        // not move the focus away afterwards: the new text may then be in the control only, until
        // a save or a focus change hands it to the view.
        field.requestFocus();
        ASSERT_TRUE(guitest::waitUntil([&] { return field.hasFocus(); }));
        // With the whole text selected, one backspace empties the field, so the typed text
        // replaces the old value instead of being added to it.
        field.selectAll();
        robot.keyType(field, host::KeyEvent::VK_BACK_SPACE);
        robot.typeText(field, text);
    }
    // The column must be on the current form and have a text control. The reference belongs to
    // that form, so take it again after showTable() or open().
    host::TextComponent& text(const std::string& column) {
        auto* c = dynamic_cast<host::TextComponent*>(frame->getControl(column));
        EXPECT_NE(c, nullptr) << column;
        return *c;
    }
    // Reads the current record of the view, not the database file. An edit that has reached the
    // view shows here even when it is unsaved or its save was refused; to check what was really
    // written, call open() first.
    std::string stored(const std::string& column) {
        binding::RelationView& rv = *frame->getRelationView();
        return rv.getStringValue(rv.findProjByName(column));
    }

    // Members are destroyed in reverse order, so keeping db declared above frame lets the frame go
    // first even without TearDown.
    std::unique_ptr<BrowserDatabase> db;
    std::unique_ptr<BrowserFrame> frame;
    host::Robot robot;
    rt::Locale m_locale;
};

// The types are compared with typeid, so a control of a derived class fails where a dynamic_cast
// would accept it.
TEST_F(BrowserFormTest, EachColumnGetsTheControlOfItsKind) {
    struct Case {
        const char* table;
        const char* column;
        const std::type_info& control;
    };
    // Cases of one table stand together, so the loop below changes the form only when the table
    // changes.
    const Case cases[] = {
        {"customers", "name", typeid(db::awt::TextField)},
        {"customers", "phone", typeid(db::awt::DBMaskedTextField)},
        {"customers", "zip", typeid(db::awt::DBMaskedTextField)},
        {"customers", "since", typeid(db::awt::DBDateMaskedField)},
        {"products", "price", typeid(db::awt::DBCurrencyTextField)},
        {"products", "description", typeid(db::awt::TextArea)},
        {"products", "stock", typeid(db::awt::TextField)},
        {"orders", "ordered_at", typeid(db::awt::DBDateMaskedField)},
        {"order_lines", "unit_price", typeid(db::awt::DBCurrencyTextField)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        // The first case opens the frame; later ones switch tables in that same frame, so the
        // choice of controls is also tested when a form is replaced.
        if (!frame || frame->getCurrentTable() != c.table) {
            if (frame)
                frame->showTable(c.table);
            else
                open(c.table);
        }
        host::Component* control = frame->getControl(c.column);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(typeid(*control), c.control);
        ASSERT_NE(frame->getCaption(c.column), nullptr);
        EXPECT_EQ(frame->getCaption(c.column)->getText(), c.column);
    }
    // What the sample's hints give shows through the controls: the phone in its mask, the
    // price as money.
    frame->showTable("customers");
    // A ten-digit number written like (555) 123-4567 has 14 characters: ten digits, two brackets,
    // a space and a hyphen.
    EXPECT_EQ(text("phone").getText().size(), 14u) << text("phone").getText();
    EXPECT_EQ(text("phone").getText()[0], '(');
    frame->showTable("products");
    EXPECT_EQ(text("price").getText().front(), '$') << text("price").getText();
}

TEST_F(BrowserFormTest, ColumnsOutsideTheSampleAreJudgedByTheirType) {
    struct Case {
        int type;
        int scale;
        bool currency;
        Display expected;
    };
    // Either a scale of 2 or the currency flag leads to Money: DECIMAL with scale 2 needs no flag,
    // and DOUBLE with the flag needs no scale. NUMERIC with scale 4 and no flag stays Text.
    const Case cases[] = {
        {sql::Types::DECIMAL, 2, false, Display::Money},
        {sql::Types::NUMERIC, 4, false, Display::Text},
        {sql::Types::DOUBLE, 0, true, Display::Money},
        {sql::Types::DATE, 0, false, Display::Date},
        {sql::Types::TIMESTAMP, 0, false, Display::Timestamp},
        {sql::Types::LONGVARCHAR, 0, false, Display::LongText},
        {sql::Types::CLOB, 0, false, Display::LongText},
        {sql::Types::VARCHAR, 0, false, Display::Text},
        {sql::Types::INTEGER, 0, false, Display::Text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(browse::chooseByType(c.type, c.scale, c.currency).display, c.expected)
            << "type " << c.type << " scale " << c.scale;
    }
}

TEST_F(BrowserFormTest, AnEditInTheFormIsSavedAndSeenAfterReopening) {
    open("customers");
    host::List& list = frame->getTableList();
    list.requestFocus();
    ASSERT_TRUE(guitest::waitUntil([&] { return list.hasFocus(); }));
    // One step down from "customers" must reach "products", so this relies on the order of the
    // names in the table list.
    robot.keyType(list, host::KeyEvent::VK_DOWN);
    ASSERT_TRUE(guitest::waitUntil([&] { return frame->getCurrentTable() == "products"; }));
    ASSERT_NE(frame->getControl("description"), nullptr) << "the form follows the list";

    // Two steps from record 1 lead to record 3, the row that is looked up again after reopening.
    press("NEXT");
    press("NEXT");
    ASSERT_EQ(frame->getNavigator()->getCurrentRowNumber(), 3);
    EXPECT_EQ(text("name").getText(), stored("name")) << "the form shows record 3";
    const std::string id = stored("id");

    // The accented letters check that text outside ASCII survives typing, saving and reading back.
    retype(text("name"), "Lampe éditée");
    press("SAVE");
    EXPECT_EQ(frame->getMessage(), "Saved.");
    EXPECT_FALSE(frame->isMessageError());
    EXPECT_EQ(frame->getRelationView()->getCurrentRecordState(), binding::RelationView::EXISTING);

    // The id is compared first: it proves that row 3 is still the same record, without which the
    // name would say nothing about the edit.
    open("products");
    ASSERT_TRUE(frame->getNavigator()->goToRow(3));
    EXPECT_EQ(stored("id"), id);
    EXPECT_EQ(text("name").getText(), "Lampe éditée");
}

// retype() leaves the focus in the field, so when SAVE is pressed the new text may not have
// reached the view yet. The save has to include it.
TEST_F(BrowserFormTest, EditsInControlsThatReportOnFocusLossAreSavedByTheSaveButton) {
    struct Case {
        const char* table;
        const char* column;
        const char* typed;
        const char* stored;
    };
    // The stored form can differ from the one shown: the phone is displayed in its mask but kept
    // as bare digits, and the price is kept without a currency sign.
    const Case cases[] = {
        {"customers", "phone", "5551234567", "5551234567"},
        {"products", "description", "Plain words.", "Plain words."},
        {"products", "price", "12.75", "12.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        open(c.table);
        press("NEXT");
        ASSERT_EQ(frame->getNavigator()->getCurrentRowNumber(), 2);
        retype(text(c.column), c.typed);
        press("SAVE");
        EXPECT_EQ(frame->getMessage(), "Saved.");
        open(c.table);
        ASSERT_TRUE(frame->getNavigator()->goToRow(2));
        EXPECT_EQ(stored(c.column), c.stored);
    }
}

TEST_F(BrowserFormTest, ASaveRefusedByTheDatabaseKeepsTheEditAndSaysWhy) {
    open("customers");
    // The address of the first record, which record 3 then tries to take. The two must differ at
    // the start, or the save would break no constraint.
    const std::string taken = stored("email");
    ASSERT_TRUE(frame->getNavigator()->goToRow(3));
    const std::string own = stored("email");
    ASSERT_NE(own, taken);

    retype(text("email"), taken);
    press("SAVE");
    EXPECT_TRUE(frame->isMessageError());
    EXPECT_EQ(frame->getMessage().rfind("Not saved: ", 0), 0u) << frame->getMessage();
    EXPECT_NE(frame->getMessage().find("UNIQUE"), std::string::npos) << frame->getMessage();
    EXPECT_EQ(text("email").getText(), taken) << "what the user typed stays";
    // The view holds the refused value too, not only the control. The record stays MODIFIED, which
    // lets the next SAVE try the same record again.
    EXPECT_EQ(stored("email"), taken);
    EXPECT_EQ(frame->getRelationView()->getCurrentRecordState(), binding::RelationView::MODIFIED);

    // Corrected, the same record saves.
    retype(text("email"), "x." + own);
    press("SAVE");
    EXPECT_EQ(frame->getMessage(), "Saved.");
    EXPECT_FALSE(frame->isMessageError());
}

TEST_F(BrowserFormTest, SwitchingTablesKeepsTheFormOnErrorAndSaysWhenEditsAreDropped) {
    open("orders");
    // The unknown name has to be rejected before the old form is taken down, so the current table
    // and its controls are still there after the exception.
    EXPECT_THROW(frame->showTable("nope"), rt::IllegalArgumentException);
    EXPECT_EQ(frame->getCurrentTable(), "orders");
    EXPECT_NE(frame->getControl("ship_by"), nullptr);

    frame->showTable("products");
    EXPECT_EQ(frame->getMessage(), "") << "nothing was pending";
    // Neither saved nor moved out of by a focus change, this edit must still count as pending when
    // the table is switched.
    retype(text("name"), "never saved");
    frame->showTable("customers");
    EXPECT_EQ(frame->getMessage(), "Unsaved changes were dropped.");
    EXPECT_TRUE(frame->isMessageError());
    frame->showTable("products");
    // Coming back to the table reads the record again, so the dropped text must not reappear.
    EXPECT_NE(text("name").getText(), "never saved");
}

TEST_F(BrowserFormTest, AQueryGetsAFormOfItsOwnColumnsChosenByType) {
    open("customers");
    frame->showQuery("SELECT id, name, price, added_on FROM products WHERE id = 5");
    // A query belongs to no table: the current table is empty and the list has no selection, which
    // is index -1.
    EXPECT_EQ(frame->getCurrentTable(), "");
    EXPECT_EQ(frame->getTableList().getSelectedIndex(), -1);
    EXPECT_EQ(frame->getControl("email"), nullptr);
    ASSERT_NE(frame->getControl("price"), nullptr);
    EXPECT_EQ(typeid(*frame->getControl("price")), typeid(db::awt::DBCurrencyTextField));
    EXPECT_EQ(typeid(*frame->getControl("added_on")), typeid(db::awt::DBDateMaskedField));
    EXPECT_EQ(stored("id"), "5");

    // The misspelt column makes the statement fail, and as with an unknown table the form already
    // shown must outlive the exception.
    EXPECT_THROW(frame->showQuery("SELECT nme FROM products"), sql::SQLException);
    EXPECT_NE(frame->getControl("price"), nullptr) << "the form shown stays";
}

TEST_F(BrowserFormTest, TheGridShowsTheRowsOfTheFormsViewAndMovesTheForm) {
    open("customers");
    db::awt::Grid* grid = frame->getGrid();
    ASSERT_NE(grid, nullptr);
    // Grid and form hold the same view object, not two views of one table. That is why a row
    // clicked or a value changed in one appears in the other without a save.
    EXPECT_EQ(grid->getRelationView(), frame->getRelationView()) << "one view for both";
    EXPECT_TRUE(grid->getSaveButton());
    // The grid needs its final size before anything is measured or clicked; the height guards
    // against working on a grid not yet laid out, where row 3 might not be visible.
    ASSERT_TRUE(guitest::waitUntil([&] { return grid->isShowing() && grid->getHeight() > 200; }));
    ASSERT_GE(grid->cols(), 2);

    // The standard row height: heading row on top, data rows below it.
    const int h = host::FontMetrics(db::awt::CellHints::stdFont()).getHeight() + 4;
    // Column numbers start at 0 here but at 1 in getCellText(), so the name is column 1 in this
    // call and column 2 in the calls below.
    const int x = grid->getColumnStartX(1, true) + 3; // the name column (0-based 1)
    // Rows count from 1, below a heading of height h. With h = 20, row 1 starts at 22 and row 3 at
    // 62.
    auto rowY = [&](int row) { return h + 2 + (row - 1) * h; };
    grid->redrawAsync();
    auto image = guitest::grab(*grid);
    ASSERT_TRUE(image);
    EXPECT_EQ(browsetest::pixel(*image, x + 20, h / 2), host::Color::lightGray) << "heading";
    int ink = 0;
    // The scan stays 2 pixels clear of both row boundaries, so that a line drawn there is not
    // counted as text.
    for (int yy = rowY(1) + 2; yy < rowY(2) - 2; ++yy)
        for (int xx = x; xx < x + 60; ++xx)
            ink += browsetest::dark(browsetest::pixel(*image, xx, yy)) ? 1 : 0;
    EXPECT_GT(ink, 5) << "the first customer's name is drawn";

    robot.mouseClick(*grid, x + 5, rowY(3) + h / 2);
    ASSERT_TRUE(guitest::waitUntil([&] {
        return frame->getNavigator()->getCurrentRowNumber() == 3;
    })) << frame->getNavigator()->getCurrentRowNumber();
    EXPECT_EQ(grid->getCellText(3, 2), stored("name"));
    EXPECT_TRUE(guitest::waitUntil([&] { return text("name").getText() == stored("name"); }))
        << "the form shows the row clicked";

    // An edit in the grid is the view's, so the form shows it; one in the form shows in the grid.
    const std::string before = stored("name");
    // The click above made the name cell of row 3 current, so the key goes there; Enter then
    // completes the edit. Only the presence of the Q is checked, not its position or whether the
    // old text remains.
    robot.typeText(*grid, "Q");
    robot.keyType(*grid, host::KeyEvent::VK_ENTER);
    const std::string edited = stored("name");
    EXPECT_NE(edited, before);
    EXPECT_NE(edited.find('Q'), std::string::npos) << edited;
    EXPECT_TRUE(guitest::waitUntil([&] { return text("name").getText() == edited; }))
        << text("name").getText();
    retype(text("name"), "Grid Follows");
    // Leaving the name field lets it hand its text to the view. Nothing is saved here: the grid
    // must follow the view alone.
    frame->getControl("email")->requestFocus();
    EXPECT_TRUE(guitest::waitUntil([&] { return stored("name") == "Grid Follows"; }));
    EXPECT_TRUE(guitest::waitUntil([&] { return grid->getCellText(3, 2) == "Grid Follows"; }))
        << grid->getCellText(3, 2);
}

// Where a component is in the grid's own coordinates.
int xInGrid(host::Component& c, host::Component& grid) {
    // Adds up the offsets from the component up to the grid, leaving out the grid's own. A button
    // at 5 in a panel at 100 gives 105.
    int x = 0;
    for (host::Component* p = &c; p && p != &grid; p = p->getParent())
        x += p->getX();
    return x;
}

// Lists the component itself first, then its children, each followed by its own descendants. The
// pointers are not owned and hold only while the component tree stays as it is.
void descendants(host::Component& c, std::vector<host::Component*>& out) {
    out.push_back(&c);
    if (auto* box = dynamic_cast<host::Container*>(&c))
        for (host::Component* child : box->getComponents())
            descendants(*child, out);
}

// The customers have more columns than the grid shows: it scrolls sideways, and its row
// toolbar (every button and the go-to field) lies wholly inside it beside that scrollbar.
TEST_F(BrowserFormTest, TheGridShowsItsWholeRowToolbarAndAHorizontalScrollbar) {
    open("customers");
    db::awt::Grid* grid = frame->getGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(guitest::waitUntil([&] { return grid->isShowing() && grid->getHeight() > 200; }));
    // Lets events still waiting, such as those of the layout, run before positions are read.
    guitest::pumpEvents();
    std::vector<host::Component*> all;
    descendants(*grid, all);
    db::awt::awt::Scroller* hsb = nullptr;
    int tools = 0;
    for (host::Component* c : all) {
        // The scroller is picked out by orientation, as a vertical one may also be present. It is
        // no button or text field, so the next check keeps it out of the tool count.
        if (auto* s = dynamic_cast<db::awt::awt::Scroller*>(c);
            s && s->getOrientation() == db::awt::awt::Scroller::HORIZONTAL)
            hsb = s;
        if (!dynamic_cast<host::Button*>(c) && !dynamic_cast<host::TextComponent*>(c))
            continue;
        ++tools;
        SCOPED_TRACE(c->getName());
        EXPECT_GT(c->getWidth(), 0);
        // The right edge is compared, so a tool cut off by even one pixel fails.
        EXPECT_LE(xInGrid(*c, *grid) + c->getWidth(), grid->getWidth());
    }
    EXPECT_EQ(tools, 8) << "six buttons, the go-to button and its field";
    ASSERT_NE(hsb, nullptr);
    EXPECT_TRUE(hsb->isShowing());
    EXPECT_GE(hsb->getWidth(), 60) << "grid " << grid->getWidth();
    // Fewer columns fit on a page than the grid has; otherwise there would be nothing to scroll
    // and the scrollbar checks would prove little.
    EXPECT_LT(grid->getPageSize().width, grid->cols());
}

// The status bar hears the navigator's finished tasks. The browser's tables are in server
// mode, so the row count is known from the start, and Last reaches the last row at once.
TEST_F(BrowserFormTest, TheStatusBarReportsTheRetrieveAndTheCountOnceKnown) {
    open("customers");
    db::awt::DBStatusBar& bar = frame->getStatusBar();
    auto* job = dynamic_cast<base::Label3D*>(bar.getJobLabel());
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(guitest::waitUntil([&] { return job->getText().rfind("Action:", 0) == 0; }))
        << job->getText();
    EXPECT_TRUE(guitest::waitUntil([&] { return bar.getTotalDisplay().getText() == "of 400"; }))
        << bar.getTotalDisplay().getText();
    press("LAST");
    EXPECT_EQ(frame->getNavigator()->getCurrentRowNumber(), 400);
    EXPECT_EQ(bar.getTotalDisplay().getText(), "of 400");
}

TEST_F(BrowserFormTest, TheCentreSlotTakesAComponentThatFillsTheMiddle) {
    open("customers");
    auto filler = std::make_unique<host::Panel>();
    filler->setBackground(host::Color(200, 30, 30));
    // Taken before the move, since filler is empty afterwards. The pointer stays usable because
    // the frame now owns the panel.
    host::Panel* raw = filler.get();
    frame->setCentre(std::move(filler));
    EXPECT_EQ(frame->getCentre(), raw);
    ASSERT_TRUE(guitest::waitUntil([&] { return raw->isShowing() && raw->getWidth() > 100; }));
    // The odd colour tells the panel from the frame's own surfaces, and reading it at the middle
    // shows that nothing else covers it there.
    EXPECT_EQ(guitest::pixelAt(*raw, raw->getWidth() / 2, raw->getHeight() / 2),
              host::Color(200, 30, 30));
    EXPECT_GT(raw->getHeight(), 300) << "the middle of the frame, not a strip";
    EXPECT_THROW(frame->setCentre(nullptr), rt::NullPointerException);
}

} // namespace

// The toolbar speaks the user's language, and the grid's row headings hold the row numbers of a
// million-row table.
TEST_F(BrowserFormTest, ToolbarCaptionsFollowTheLocaleAndRowNumbersFit) {
    struct Case {
        rt::Locale locale;
        const char* first;
        const char* retrieve;
    };
    const Case cases[] = {{rt::Locale::US, "First", "Retrieve"},
                          {rt::Locale::FRANCE, "Prm", "R\u00E9cup"},
                          {rt::Locale::GERMANY, "Erst", "Laden"},
                          {rt::Locale::JAPAN, "\u6700\u521D", "\u691C\u7D22"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.toString());
        // The locale is set before open() so that the new frame is built under it. TearDown
        // restores the locale found by SetUp.
        rt::Locale::setDefault(c.locale);
        open("customers");
        ASSERT_NE(frame->getButton("FIRST"), nullptr);
        EXPECT_EQ(frame->getButton("FIRST")->getLabel(), c.first);
        EXPECT_EQ(frame->getButton("RETRIEVE")->getLabel(), c.retrieve);
    }
    // Checked on the frame left by the last case. Seven digits are measured in the grid's standard
    // font, and the heading must be strictly wider than them.
    const host::FontMetrics fm(db::awt::CellHints::stdFont());
    EXPECT_GT(frame->getGrid()->getRowHeadingWidth(), fm.stringWidth("1000000"));
}
