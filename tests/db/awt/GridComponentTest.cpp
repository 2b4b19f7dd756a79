// SPDX-License-Identifier: MIT
// The ready-made grid: plain sizing at run and design time, the design-time placeholder, binding
// by name through an extended relation view or a navigator, by object, and the rows of a SQLite
// relation drawn on screen.
#include "DbDataFixture.h"
#include "TableViewTestSupport.h"
#include "binding/BindingException.h"
#include "binding/Mediator.h"
#include "binding/QueryNavigator.h"
#include "binding/Request.h"
#include "db/awt/Grid.h"
#include "db/pro/RelationViewPlus.h"
#include "host/Beans.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "support/GuiTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace formwork;

namespace formwork::db::awt::test {
namespace {

using host::Color;

const BackendMaker sqliteFile = sqliteBackend("fw-gridcomp");

// Pixels of text ink (dark, whatever the smoothing) in the area.
int ink(const host::Image& image, const host::Rectangle& r) {
    // All three channels must be below 110, so a pure blue of (0, 0, 200) does not count as ink.
    // The right and bottom edges of the area are exclusive.
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const Color c = at(image, x, y);
            n += c.getRed() < 110 && c.getGreen() < 110 && c.getBlue() < 110 ? 1 : 0;
        }
    return n;
}

// Columns are numbered from 1, so the loop runs up to and including cols().
std::vector<std::string> headings(TableView& v) {
    std::vector<std::string> out;
    for (int c = 1; c <= v.cols(); ++c)
        out.push_back(v.getHeading(c));
    return out;
}

// Switches the global design-time flag on for a scope, and off again even when an ASSERT leaves
// the test early. The destructor sets false instead of restoring the old value, so these guards
// must not be nested.
struct DesignTime {
    DesignTime() { host::Beans::setDesignTime(true); }
    ~DesignTime() { host::Beans::setDesignTime(false); }
};

TEST(GridComponent, PlainGridsAreSizedByTheirRowAndColumnProperties) {
    host::Beans::setDesignTime(false);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Grid>()> make;
        int rows, cols;
        bool headed;
    };
    // The argument type picks the constructor: a lone int is a column count, a lone std::int64_t a
    // row count. Headings appear only in the cases that have both rows and columns, whether the
    // sizes come from the constructor, the setters or setStaticSize.
    const Case cases[] = {
        {"rows and columns", [] { return std::make_unique<Grid>(std::int64_t(3), 2); }, 3, 2, true},
        {"columns only", [] { return std::make_unique<Grid>(4); }, 0, 4, false},
        {"rows without columns", [] { return std::make_unique<Grid>(std::int64_t(5)); }, 5, 0,
         false},
        {"rows first, then columns",
         [] {
             auto g = std::make_unique<Grid>();
             g->setRowsNumber(4);
             g->setColumnsNumber(2);
             return g;
         },
         4, 2, true},
        {"static size",
         [] {
             auto g = std::make_unique<Grid>(std::int64_t(7), 5);
             g->setStaticSize(2, 3);
             return g;
         },
         2, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = c.make();
        EXPECT_EQ(g->getRowsNumber(), c.rows);
        EXPECT_EQ(g->getNumberOfRows(), c.rows);
        EXPECT_EQ(g->getColumnsNumber(), c.cols);
        EXPECT_EQ(g->getNumberOfCols(), c.cols);
        for (int col = 1; col <= c.cols; ++col)
            EXPECT_EQ(g->getHeading(col), c.headed ? "Column:" + std::to_string(col) : "");
        // Cells are read only where column 1 exists; the case with five rows and no columns has
        // none to ask for.
        for (int row = 1; row <= c.rows && c.cols > 0; ++row)
            EXPECT_EQ(g->getCellText(row, 1), "") << row;
    }
    // The static size replaces the constructor's two rows in the preferred count too.
    Grid g(std::int64_t(2), 2);
    g.setStaticSize(6, 1);
    EXPECT_EQ(g.getPreferredRowCount(), 6);
}

TEST(GridComponent, AtDesignTimeOnlyThePropertiesAreKeptAndAPlaceholderIsDrawn) {
    // Declared before the grid, so that the grid is both built and destroyed with the flag on.
    DesignTime design;
    Grid g;
    g.setColumnsNumber(5);
    g.setRowsNumber(3);
    // No view called Orders exists here. The string is merely stored and comes back unchanged,
    // whereas at run time an unknown name throws.
    g.setDataBinding("Orders@1,2");
    EXPECT_EQ(g.getColumnsNumber(), 5);
    EXPECT_EQ(g.getRowsNumber(), 3);
    EXPECT_EQ(g.cols(), 0) << "no columns are made";
    EXPECT_EQ(g.rows(), 0);
    EXPECT_EQ(g.getDataBinding(), "Orders@1,2");
    EXPECT_EQ(g.getMediator(), nullptr) << "nothing is resolved";
    EXPECT_EQ(g.getPreferredSize(), host::Dimension(200, 200));

    g.setSize(95, 45);
    auto image = host::Image::create(95, 45, Color::white);
    {
        // The graphics object is released before the pixels are read.
        auto gr = image->getGraphics();
        gr->setColor(Color::black);
        g.paint(*gr);
    }
    struct Spot {
        int x, y;
        Color expected;
        const char* what;
    };
    // The points belong to a grid of 95 by 45 with five columns and three rows; another size or
    // count moves the lines. For example x = 94 is the last pixel column, where the right side of
    // the frame runs.
    const Spot spots[] = {
        {15, 6, Color::lightGray, "a heading box"},
        {45, 1, Color::lightGray, "the second heading box"},
        {10, 2, Color::white, "a heading box's highlight"},
        {2, 25, Color::white, "a row box's highlight"},
        {30, 30, Color::black, "a column line"},
        {50, 20, Color::black, "a row line"},
        {94, 30, Color::black, "the frame"},
        {50, 35, Color::white, "the inside of a cell"},
    };
    for (const Spot& s : spots)
        EXPECT_EQ(at(*image, s.x, s.y), s.expected) << s.what;
}

TEST(GridComponent, ToolbarButtonsAreProperties) {
    host::Beans::setDesignTime(false);
    Grid g(std::int64_t(2), 2);
    // Member pointers let one loop drive the eight pairs. Each button must start off, go on, and
    // go off again, so a setter that ignores its argument fails.
    struct Case {
        const char* what;
        void (Grid::*set)(bool);
        bool (Grid::*get)();
    };
    const Case cases[] = {
        {"append", &Grid::setAppendButton, &Grid::getAppendButton},
        {"insert", &Grid::setInsertButton, &Grid::getInsertButton},
        {"goto", &Grid::setGotoButton, &Grid::getGotoButton},
        {"undo", &Grid::setUndoButton, &Grid::getUndoButton},
        {"restart", &Grid::setRestartButton, &Grid::getRestartButton},
        {"delete", &Grid::setDeleteButton, &Grid::getDeleteButton},
        {"undelete", &Grid::setUndeleteButton, &Grid::getUndeleteButton},
        {"save", &Grid::setSaveButton, &Grid::getSaveButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE((g.*c.get)());
        (g.*c.set)(true);
        EXPECT_TRUE((g.*c.get)());
        (g.*c.set)(false);
        EXPECT_FALSE((g.*c.get)());
    }
}

class GridBinding : public ::testing::Test {
protected:
    // The flag has to be off before a test makes a grid, since a design-time grid would resolve
    // nothing.
    GridBinding() : fx(sqliteFile) {
        host::Beans::setDesignTime(false);
        fx.createPeople(6);
    }
    ~GridBinding() override { host::Beans::setDesignTime(false); }

    // The fixture owns the view and the reference stays good when the vector grows, because the
    // vector holds pointers. The name set here is the part before the @ in a binding string. ORDER
    // BY id makes row n predictable, and the computed column brings the count to five.
    db::pro::RelationViewPlus& orders(const std::string& name = "Orders") {
        plus.push_back(std::make_unique<db::pro::RelationViewPlus>(binding::Request(
            fx.multiView(),
            "SELECT id, name, note, qty, qty * 2 AS twice FROM people ORDER BY id")));
        plus.back()->setName(name);
        return *plus.back();
    }

    DbFixture fx;
    // Declared after fx, so the views are destroyed before the database they query.
    std::vector<std::unique_ptr<db::pro::RelationViewPlus>> plus;
};

TEST_F(GridBinding, ByNameTheColumnListPicksTheColumnsShown) {
    db::pro::RelationViewPlus& rv = orders();
    const std::vector<std::string> all = {"id", "name", "note", "qty", "twice"};
    struct Case {
        const char* binding;
        std::set<int> shown;
    };
    // The part after the @ may be All in either case, column numbers or column names; without it
    // the grid shows everything. In "Orders@2,9" the 9 is past the five columns and is dropped,
    // leaving {2}, while "Orders@name,qty" becomes {2, 4}.
    const Case cases[] = {
        {"Orders@All", {1, 2, 3, 4, 5}}, {"Orders@all", {1, 2, 3, 4, 5}},
        {"Orders", {1, 2, 3, 4, 5}},     {"Orders@1,3", {1, 3}},
        {"Orders@name,qty", {2, 4}},     {"Orders@2,9", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        Grid g;
        g.setDataBinding(c.binding);
        EXPECT_EQ(g.getRelationView(), &rv);
        EXPECT_EQ(g.name, "Orders");
        // Once bound at run time, the getter no longer returns the string that was set.
        EXPECT_EQ(g.getDataBinding(), "Orders@CurrentDataSource");
        // The list only hides columns and removes none: the five headings are there in each case,
        // and numbering does not shift. That is why column 2 can be read below even for
        // "Orders@1,3".
        ASSERT_EQ(headings(g), all);
        EXPECT_EQ(visibleColumns(g), c.shown);
        EXPECT_EQ(g.getCellText(3, 2), "p3");
    }
    Grid g;
    // The failed lookup throws and leaves the grid without a view.
    EXPECT_THROW(g.setDataBinding("Nobody@All"), binding::BindingException);
    EXPECT_EQ(g.getRelationView(), nullptr);
}

TEST_F(GridBinding, TheRelationViewConstructorsBindTheViewTheyAreGiven) {
    db::pro::RelationViewPlus& rv = orders();
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Grid>()> make;
        const char* designBinding;
        std::set<int> shown;
    };
    // The number is a count of leading columns, not a column index: 3 turns into "Orders@1,2,3".
    // The last case passes the same view as master and still shows just column 1.
    const Case cases[] = {
        {"all columns", [&] { return std::make_unique<Grid>(rv); }, "Orders@All", {1, 2, 3, 4, 5}},
        {"the first three",
         [&] { return std::make_unique<Grid>(rv, 3); },
         "Orders@1,2,3",
         {1, 2, 3}},
        {"master unused", [&] { return std::make_unique<Grid>(rv, &rv, 1); }, "Orders@1", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = c.make();
        EXPECT_EQ(g->getRelationView(), &rv);
        EXPECT_EQ(g->cols(), 5);
        EXPECT_EQ(visibleColumns(*g), c.shown);
        EXPECT_EQ(g->getCellText(1, 1), "1");
        // From here to the end of the loop body grids are built at design time, which exposes the
        // binding string the constructor composed. The guard ends with the body, so the next case
        // again starts at run time.
        DesignTime design;
        auto d = c.make();
        EXPECT_EQ(d->getDataBinding(), c.designBinding);
        EXPECT_EQ(d->cols(), 0);
    }

    // A view that cannot be found by name is still the one shown.
    binding::RelationView& unnamed = fx.people();
    // The count still picks the first two columns, although no name leads to this view.
    Grid g(unnamed, 2);
    EXPECT_EQ(g.getRelationView(), &unnamed);
    EXPECT_EQ(visibleColumns(g), (std::set<int>{1, 2}));
    EXPECT_EQ(g.getCellText(4, 2), "p4");
}

TEST_F(GridBinding, ByObjectTheLastBindingWinsAndRepeatsChangeNothing) {
    db::pro::RelationViewPlus& rv = orders();
    Grid plain;
    plain.setjdbcDataSource(&rv);
    EXPECT_EQ(plain.getRelationView(), &rv);
    EXPECT_EQ(visibleColumns(plain), (std::set<int>{1, 2, 3, 4, 5})) << "no binding string";

    Grid g;
    g.setDataBinding("Orders@1");
    // Kept to compare by address: an unchanged pointer shows that the calls below did not replace
    // the data source.
    DataSource* bound = g.getDataSource();
    ASSERT_EQ(visibleColumns(g), (std::set<int>{1}));

    g.setjdbcDataSource(&rv);
    EXPECT_EQ(g.getDataSource(), bound) << "the same view is not bound again";
    g.setjdbcDataSource(nullptr);
    EXPECT_EQ(g.getDataSource(), bound) << "null leaves the grid as it was";
    EXPECT_EQ(g.getRelationView(), &rv);
    host::Panel other;
    g.setjdbcDataSource(&other);
    EXPECT_EQ(g.getDataSource(), bound) << "an object of another kind is ignored";

    // Unlike setjdbcDataSource, this call takes effect for the view already bound, and the column
    // choice {1} is lost.
    g.setRelationView(rv);
    EXPECT_EQ(visibleColumns(g), (std::set<int>{1, 2, 3, 4, 5})) << "every column, whatever "
                                                                    "the binding said";
    EXPECT_EQ(g.getCellText(6, 2), "p6");

    // A static size drops the binding: two rows replace the relation's six, and the cells are
    // empty.
    g.setStaticSize(2, 2);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.getCellText(1, 2), "") << "a plain grid again";
}

TEST_F(GridBinding, ANavigatorIsBoundByNameOrByObject) {
    binding::RelationView& view = fx.people();
    // The navigator's name is what "People@All" looks up. It is made before the grids and outlives
    // each of them.
    binding::QueryNavigator nav("People", view);
    nav.first();
    struct Case {
        const char* what;
        std::function<void(Grid&)> bind;
        std::set<int> shown;
    };
    const Case cases[] = {
        {"by name", [](Grid& g) { g.setDataBinding("People@All"); }, {1, 2, 3, 4, 5}},
        {"by object", [&](Grid& g) { g.setjdbcDataSource(&nav); }, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid g;
        c.bind(g);
        EXPECT_EQ(g.getjdbcDataSource(), &nav);
        ASSERT_EQ(g.cols(), 5);
        EXPECT_EQ(visibleColumns(g), c.shown);
        EXPECT_EQ(g.getCellText(2, 2), "p2");
        // Handing over the same navigator again must keep the existing data source, also when the
        // first binding went by name.
        DataSource* bound = g.getDataSource();
        g.setjdbcDataSource(&nav);
        EXPECT_EQ(g.getDataSource(), bound) << "built once";
    }
}

// Binding the same view or navigator again with another column list shows the new columns; the
// edits not yet saved, the one still in the current cell included, survive the rebuild and are
// saved afterwards. The same list again rebuilds nothing.
TEST_F(GridBinding, ANewColumnListOnTheSameSourceRebuildsTheColumnsAndKeepsTheEdits) {
    orders(); // found by its name, "Orders"
    binding::QueryNavigator nav("People", fx.people());
    nav.first();
    struct Case {
        const char* first;
        std::set<int> firstShown;
        const char* second;
        std::set<int> secondShown;
        int row; // the rows edited: this one and the next
    };
    const Case cases[] = {
        {"Orders@1,2", {1, 2}, "Orders@3", {3}, 1},
        {"People@2", {2}, "People@1,3", {1, 3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Grid g;
        g.setDataBinding(c.first);
        ASSERT_EQ(visibleColumns(g), c.firstShown);
        const std::string saved = "saved" + std::to_string(c.row);
        const std::string typed = "typed" + std::to_string(c.row);
        g.setCurrentCell(c.row, 2);
        g.getCurrentCellData()->setText(std::string_view(saved));
        g.commitCurrentCell();
        g.setCurrentCell(c.row + 1, 2);
        g.getCurrentCellData()->setText(std::string_view(typed));

        g.setDataBinding(c.second);
        EXPECT_EQ(visibleColumns(g), c.secondShown);
        EXPECT_EQ(g.getCellText(c.row, 2), saved);
        EXPECT_EQ(g.getCellText(c.row + 1, 2), typed);
        DataSource* rebuilt = g.getDataSource();
        g.setDataBinding(c.second);
        EXPECT_EQ(g.getDataSource(), rebuilt) << "the same list is not bound again";
        g.save();
        const std::string id = std::to_string(c.row);
        EXPECT_EQ(fx.scalar("SELECT name FROM people WHERE id = " + id), saved);
        EXPECT_EQ(fx.scalar("SELECT name FROM people WHERE id = " + id + " + 1"), typed);
    }

    // An edit that cannot be written keeps the old columns and the edit, and says why.
    Grid g;
    g.setDataBinding("Orders@1,4");
    g.setCurrentCell(2, 4);
    g.getCurrentCellData()->setText(std::string_view("not a number"));
    DataSource* bound = g.getDataSource();
    testing::internal::CaptureStdout();
    g.setDataBinding("Orders@2");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("TypeNotSupported"), std::string::npos) << out;
    EXPECT_EQ(g.getDataSource(), bound);
    EXPECT_EQ(visibleColumns(g), (std::set<int>{1, 4}));
    EXPECT_EQ(g.getCellText(2, 4), "not a number");
}

TEST_F(GridBinding, TheRowsOfTheRelationAreDrawn) {
    db::pro::RelationViewPlus& rv = orders();
    Grid g(rv);
    // Fixed widths make the pixel positions below computable. Five columns of 60 after the 31
    // pixels on the left end at 331, inside the 360 wide screen.
    for (int c = 1; c <= g.cols(); ++c)
        g.setColumnSize(c, 60);
    GridOnScreen screen(g, 360, 200);
    auto image = redrawAndGrab(g);
    ASSERT_TRUE(image);
    const int h = standardHeight();
    EXPECT_EQ(at(*image, 200, h / 2), Color::lightGray) << "the heading row";
    // Some ink of "p2" in the name column of the second row.
    const host::Rectangle cell(31 + 60 + 2, h + 2 + h + 2, 50, h - 4);
    EXPECT_GT(ink(*image, cell), 3);
    // The same area one column to the right, from x = 153. Finding no ink there shows that the
    // dark pixels counted before were text and not lines or background.
    const host::Rectangle empty(31 + 2 * 60 + 2, h + 2 + h + 2, 50, h - 4);
    EXPECT_EQ(ink(*image, empty), 0) << "the second row's note is null";
}

} // namespace
} // namespace formwork::db::awt::test
