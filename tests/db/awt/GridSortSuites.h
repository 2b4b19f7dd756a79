// SPDX-License-Identifier: MIT
// GridSortSuites: a whole grid on screen over a relation view of a real database, ordered from
// clicks on its column headings and filtered from its filter row, checked against the rows the
// database itself returns for the same ORDER BY and WHERE. Parameterised by the database; include
// it in exactly one file of a binary, which instantiates the suite.
#pragma once

#include "DbDataFixture.h"
#include "TableViewTestSupport.h"
#include "binding/Messages.h"
#include "binding/QueryNavigator.h"
#include "db/awt/Grid.h"
#include "host/InputEvent.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "host/Robot.h"
#include "host/TextField.h"
#include "rt/Clock.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace formwork::db::awt::test {

// Equal names across the small fetch batches, text from several scripts, and NULLs.
inline const std::vector<std::string>& sortNames() {
    static const std::vector<std::string> names = {
        "Zoë", "émile", "Émile", "abc", "ABC", "日本", "Ångström", "zebra", "Œuvre", "éclair",
    };
    return names;
}

class GridSort : public ::testing::TestWithParam<const BackendMaker*> {
protected:
    static constexpr int kRows = 31;

    void SetUp() override {
        fx = std::make_unique<DbFixture>(*GetParam());
        fx->exec("DROP TABLE IF EXISTS items");
        fx->exec("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), grp INTEGER, "
                 "note VARCHAR(40))");
        sql::Transaction tx(*fx->other);
        auto ps = fx->other->prepareStatement("INSERT INTO items VALUES (?, ?, ?, ?)");
        for (int id = 1; id <= kRows; ++id) {
            ps->setInt(1, id);
            ps->setString(2, sortNames()[size_t(id) % sortNames().size()]);
            if (id % 4 == 0)
                ps->setNull(3);
            else
                ps->setInt(3, id % 3);
            if (id % 5 == 0)
                ps->setNull(4);
            else
                ps->setString(4, "n" + std::to_string(id));
            ps->executeUpdate();
        }
        tx.commit();
        // The view's own order is not the key's, so going back to it shows.
        view = std::make_unique<binding::RelationView>(
            binding::Request(fx->multiView(), "SELECT id, name, grp, note FROM items")
                .setOrderBy("id DESC")
                .setFetchSize(3));
        view->setName("fw-gridsort-items");
        grid = std::make_unique<Grid>(*view);
        for (int c = 1; c <= grid->cols(); ++c)
            grid->setColumnSize(c, 80);
        grid->setSortOnHeadingClick(true);
        screen = std::make_unique<GridOnScreen>(*grid, 420, 240);
        noteBaseInk();
    }
    void TearDown() override {
        screen.reset();
        grid.reset();
        view.reset();
        if (fx)
            fx->exec("DROP TABLE IF EXISTS items");
        fx.reset();
    }

    // A press and a release of the left button in the middle of a column heading (1-based).
    void clickHeading(int col) {
        const host::Rectangle r = grid->getCellBounds(Coordinate(0, col - 1), nullptr);
        // Near the top: with the filter row on, its fields take the heading's lower part.
        const int x = r.x + r.width / 2, y = 5;
        for (int id : {host::MouseEvent::MOUSE_PRESSED, host::MouseEvent::MOUSE_RELEASED}) {
            host::MouseEvent e(grid.get(), id, rt::currentTimeMillis(),
                               host::InputEvent::BUTTON1_MASK, x, y, 1, false,
                               host::MouseEvent::BUTTON1);
            grid->dispatchEvent(e);
        }
        guitest::pumpEvents();
    }

    // Column `col` (1-based) of every row the grid shows, top to bottom.
    std::vector<std::string> shown(int col) {
        std::vector<std::string> out;
        const int n = grid->getDataSource()->fetchAllRows();
        for (int r = 1; r <= n; ++r)
            out.push_back(grid->getCellText(r, col));
        return out;
    }

    // The ids the database returns for this ORDER BY (and WHERE), as the grid shows them.
    std::vector<std::string> idsFromDatabase(const std::string& orderBy,
                                             const std::string& where = "") {
        std::vector<std::string> out;
        auto rs = fx->other->createStatement()->executeQuery(
            "SELECT id FROM items" + (where.empty() ? "" : " WHERE " + where) + " ORDER BY " +
            orderBy);
        while (rs->next())
            out.push_back(rs->getString(1));
        return out;
    }

    // The arrow's ink at both ends of a column heading (1-based): dark pixels per pixel row,
    // less those of the grid as first shown (the headings' own text); the ink of its first and
    // its last inked row (an arrow pointing up starts narrow), 0 and 0 for no arrow.
    std::pair<int, int> arrowInk(int col) {
        std::vector<int> rows = endInk(col);
        const std::vector<int>& base = m_baseInk.at(size_t(col - 1));
        std::vector<int> inked;
        for (size_t y = 0; y < rows.size(); ++y)
            if (rows[y] - base[y] > 0)
                inked.push_back(rows[y] - base[y]);
        return inked.empty() ? std::pair(0, 0) : std::pair(inked.front(), inked.back());
    }
    std::vector<int> endInk(int col) {
        auto image = redrawAndGrab(*grid);
        EXPECT_TRUE(image);
        const int hh = grid->getHeadingHeight();
        std::vector<int> rows(size_t(std::max(hh, 0)), 0);
        if (!image)
            return rows;
        const host::Rectangle r = grid->getCellBounds(Coordinate(0, col - 1), nullptr);
        for (int y = 2; y < hh - 2; ++y)
            for (int x0 : {r.x + 3, r.x + r.width - 14})
                for (int x = x0; x < x0 + 11; ++x) {
                    const host::Color c = at(*image, x, y);
                    rows[size_t(y)] += c.getRed() < 110 && c.getGreen() < 110 && c.getBlue() < 110;
                }
        return rows;
    }
    void noteBaseInk() {
        m_baseInk.clear();
        for (int c = 1; c <= grid->cols(); ++c)
            m_baseInk.push_back(endInk(c));
    }
    std::vector<std::vector<int>> m_baseInk;

    // Types into the filter field of a column (1-based) what it should hold, then Enter.
    void filterBy(int col, const std::string& text) {
        host::TextField* field = grid->getFilterField(col);
        ASSERT_NE(field, nullptr);
        field->setText("");
        if (!text.empty())
            robot.typeText(*field, text);
        robot.keyType(*field, host::KeyEvent::VK_ENTER);
        guitest::pumpEvents();
    }

    host::Robot robot;
    std::unique_ptr<DbFixture> fx;
    std::unique_ptr<binding::RelationView> view;
    std::unique_ptr<Grid> grid;
    std::unique_ptr<GridOnScreen> screen;
};

TEST_P(GridSort, HeadingClicksOrderInTheDatabaseThenDescendingThenBackToTheOwnOrder) {
    const std::vector<std::string> own = idsFromDatabase("id DESC");
    ASSERT_EQ(shown(1), own);
    struct Case {
        int col;
        const char* name;
        bool nulls;
    } cases[] = {{3, "grp", true}, {2, "name", false}, {4, "note", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string column = c.name;
        clickHeading(c.col);
        EXPECT_EQ(grid->getSortColumn(), c.col);
        EXPECT_EQ(view->getSortColumn(), c.col);
        // NULLs first ascending, ties in key order: the order is total, so the comparison is
        // exact even where many rows share a value across fetch batches of three.
        std::vector<std::string> ids = shown(1);
        EXPECT_EQ(ids, idsFromDatabase(column + " ASC NULLS FIRST, id"));
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), size_t(kRows));
        if (c.nulls) {
            EXPECT_EQ(shown(c.col).front(), "") << "a NULL comes first";
        }
        auto [topAsc, bottomAsc] = arrowInk(c.col);
        EXPECT_GT(bottomAsc, topAsc) << "ascending: the arrow points up";

        clickHeading(c.col);
        EXPECT_EQ(view->getSortDirection(), binding::RelationView::SortDirection::Descending);
        EXPECT_EQ(shown(1), idsFromDatabase(column + " DESC NULLS LAST, id"));
        if (c.nulls) {
            EXPECT_EQ(shown(c.col).back(), "") << "a NULL comes last";
        }
        auto [topDesc, bottomDesc] = arrowInk(c.col);
        EXPECT_GT(topDesc, bottomDesc) << "descending: the arrow points down";

        clickHeading(c.col);
        EXPECT_EQ(grid->getSortColumn(), 0);
        EXPECT_EQ(view->getSortColumn(), 0);
        EXPECT_EQ(shown(1), own);
        auto [upNone, downNone] = arrowInk(c.col);
        EXPECT_EQ(upNone + downNone, 0) << "no arrow without an order";
    }
    // Another column's click starts that column ascending, and the first loses its arrow.
    clickHeading(3);
    clickHeading(2);
    EXPECT_EQ(grid->getSortColumn(), 2);
    EXPECT_EQ(grid->getSortDirection(), DataSource::SortDirection::Ascending);
    EXPECT_EQ(shown(1), idsFromDatabase("name ASC NULLS FIRST, id"));
    auto [up3, down3] = arrowInk(3);
    EXPECT_EQ(up3 + down3, 0);
}

TEST_P(GridSort, WithoutTheOptionAHeadingClickChangesNothing) {
    grid->setSortOnHeadingClick(false);
    EXPECT_FALSE(grid->isSortOnHeadingClick());
    clickHeading(2);
    EXPECT_EQ(grid->getSortColumn(), 0);
    EXPECT_EQ(view->getSortColumn(), 0);
    EXPECT_EQ(shown(1), idsFromDatabase("id DESC"));

    // An order the application sets on the view shows in the grid all the same.
    view->setSortOrder(2, binding::RelationView::SortDirection::Descending);
    EXPECT_EQ(grid->getSortColumn(), 2);
    EXPECT_EQ(shown(1), idsFromDatabase("name DESC NULLS LAST, id"));
    auto [top, bottom] = arrowInk(2);
    EXPECT_GT(top, bottom) << "the arrow points down";
    view->clearSortOrder();
    EXPECT_EQ(grid->getSortColumn(), 0);
    EXPECT_EQ(shown(1), idsFromDatabase("id DESC"));
}

TEST_P(GridSort, PendingEditsAreNeverDroppedByASort) {
    ASSERT_TRUE(view->goTo(2));
    const std::string id = view->getStringValue(1);
    view->setString(4, "edited");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    clickHeading(2);
    const std::string said =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(binding::Messages::text(binding::Messages::REQUERY_PENDING_EDITS)),
              std::string::npos)
        << said;
    EXPECT_EQ(grid->getSortColumn(), 0) << "no order, no arrow";
    EXPECT_EQ(view->getSortColumn(), 0);
    EXPECT_TRUE(view->isSetDirty());
    EXPECT_EQ(shown(1), idsFromDatabase("id DESC"));
    EXPECT_EQ(grid->getCellText(2, 4), "edited");
    EXPECT_EQ(view->getStringValueAt(2, 4), "edited");

    // Saved, the same click orders the rows, the saved value among them.
    view->saveMultiView();
    clickHeading(2);
    EXPECT_EQ(grid->getSortColumn(), 2);
    EXPECT_EQ(shown(1), idsFromDatabase("name ASC NULLS FIRST, id"));
    EXPECT_EQ(fx->scalar("SELECT note FROM items WHERE id = " + id), "edited");
}

TEST_P(GridSort, TheFilterRowFiltersInTheDatabaseWithBoundValues) {
    view->fetchAll(); // a SQLite result read to its end lets another session write
    fx->exec("INSERT INTO items VALUES (100, 'it''s', 1, NULL)");
    grid->setFilterRow(true);
    screen->frame().validate();
    guitest::pumpEvents();
    ASSERT_TRUE(guitest::waitUntil([&] { return grid->getFilterField(2)->isShowing(); }));
    const std::string own = "id DESC";
    struct Case {
        const char* what;
        int col;
        std::string text;
        std::string where; // the same condition in SQL, for the database to answer
    } cases[] = {
        {"a pattern", 2, "%bc", "name LIKE '%bc'"},
        {"a number compared, with the name still on", 3, ">= 1", "name LIKE '%bc' AND grp >= 1"},
        {"the name cleared", 2, "", "grp >= 1"},
        {"a quote stays data", 2, "it's", "grp >= 1 AND name = 'it''s'"},
        {"so does SQL", 2, "x'; DROP TABLE items; --", "1 = 0"},
        {"a one-character pattern", 2, "日_", "grp >= 1 AND name LIKE '日_'"},
        {"every field cleared", 3, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "every field cleared")
            grid->getFilterField(2)->setText("");
        filterBy(c.col, c.text);
        EXPECT_EQ(shown(1), idsFromDatabase(own, c.where));
    }
    EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM items"), std::to_string(kRows + 1));

    // A filter and an order at once: the sort keeps the filter.
    noteBaseInk(); // the headings with their fields, none sorted
    filterBy(3, "<> 1");
    clickHeading(2);
    EXPECT_EQ(shown(1), idsFromDatabase("name ASC NULLS FIRST, id", "grp <> 1"));
    auto [top, bottom] = arrowInk(2);
    EXPECT_GT(bottom, top) << "the arrow shows above the field";
    EXPECT_EQ(view->getFilter().at(2), "<> 1");

    // Escape empties the field it is pressed in and filters again without it.
    host::TextField& grp = *grid->getFilterField(3);
    robot.keyType(grp, host::KeyEvent::VK_ESCAPE);
    guitest::pumpEvents();
    EXPECT_EQ(grp.getText(), "");
    EXPECT_EQ(shown(1), idsFromDatabase("name ASC NULLS FIRST, id"));

    // Turning the row off shows every row again and gives the headings their height back.
    filterBy(3, "2");
    EXPECT_EQ(shown(1), idsFromDatabase("name ASC NULLS FIRST, id", "grp = 2"));
    grid->setFilterRow(false);
    EXPECT_EQ(grid->getFilterField(1), nullptr);
    EXPECT_EQ(shown(1), idsFromDatabase("name ASC NULLS FIRST, id"));
    EXPECT_EQ(grid->getHeadingHeight(), standardHeight());
}

TEST_P(GridSort, TabAndShiftTabMoveBetweenTheFilterFields) {
    grid->setFilterRow(true);
    screen->frame().validate();
    guitest::pumpEvents();
    host::TextField& second = *grid->getFilterField(2);
    ASSERT_TRUE(guitest::waitUntil([&] { return second.isShowing(); }));
    second.requestFocus();
    ASSERT_TRUE(guitest::waitUntil([&] { return second.hasFocus(); }));
    struct Step {
        int modifiers;
        int focused; // 1-based column
    } steps[] = {{0, 3},
                 {0, 4},
                 {0, 1},
                 {host::InputEvent::SHIFT_MASK, 4},
                 {host::InputEvent::SHIFT_MASK, 3}};
    for (const Step& s : steps) {
        host::TextField* now = nullptr;
        for (int c = 1; c <= grid->cols(); ++c)
            if (grid->getFilterField(c)->hasFocus())
                now = grid->getFilterField(c);
        ASSERT_NE(now, nullptr);
        robot.keyType(*now, host::KeyEvent::VK_TAB, s.modifiers);
        EXPECT_TRUE(guitest::waitUntil([&] { return grid->getFilterField(s.focused)->hasFocus(); }))
            << "to " << s.focused;
    }

    // A new heading font keeps the fields below the headings' text.
    const host::Font font = CellHints::stdFont();
    grid->setHeadingFont(font, 2);
    grid->redrawAsync();
    guitest::pumpEvents();
    const host::Rectangle field = second.getBounds();
    EXPECT_GE(field.y, host::FontMetrics(font).getHeight());
    EXPECT_LE(field.y + field.height, grid->getHeadingHeight() + 1);
}

TEST_P(GridSort, AFilterIsRefusedWhileEditsArePending) {
    grid->setFilterRow(true);
    ASSERT_TRUE(view->goTo(1));
    view->setString(4, "pending");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE((grid->getFilterField(2)->setText("abc"), grid->applyFilterRow()));
    const std::string said =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(binding::Messages::text(binding::Messages::REQUERY_PENDING_EDITS)),
              std::string::npos)
        << said;
    EXPECT_TRUE(view->getFilter().empty());
    EXPECT_EQ(view->getStringValueAt(1, 4), "pending");
    EXPECT_EQ(shown(1), idsFromDatabase("id DESC"));
}

TEST_P(GridSort, AGridOverANavigatorSortsAndFiltersItsView) {
    screen.reset();
    grid = std::make_unique<Grid>();
    binding::QueryNavigator nav("fw-gridsort-nav", *view);
    grid->setjdbcDataSource(&nav);
    ASSERT_EQ(grid->getjdbcDataSource(), &nav);
    ASSERT_EQ(grid->cols(), 4);
    grid->setSortOnHeadingClick(true);
    grid->setFilterRow(true);
    screen = std::make_unique<GridOnScreen>(*grid, 420, 240);
    clickHeading(3);
    clickHeading(3);
    EXPECT_EQ(view->getSortDirection(), binding::RelationView::SortDirection::Descending);
    EXPECT_EQ(shown(1), idsFromDatabase("grp DESC NULLS LAST, id"));
    grid->getFilterField(2)->setText("%e%");
    EXPECT_TRUE(grid->applyFilterRow());
    EXPECT_EQ(shown(1), idsFromDatabase("grp DESC NULLS LAST, id", "name LIKE '%e%'"));
    clickHeading(3);
    EXPECT_EQ(shown(1), idsFromDatabase("id DESC", "name LIKE '%e%'"));
    screen.reset();
    grid.reset();
}

} // namespace formwork::db::awt::test
