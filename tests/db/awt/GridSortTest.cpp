// SPDX-License-Identifier: MIT
// Sorting and filtering a grid from its headings: over a SQLite relation view (the suites of
// GridSortSuites.h) and over the in-memory source, on screen under the offscreen platform.
#include "GridSortSuites.h"
#include "db/awt/ButtonCell.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/TableCell.h"
#include "db/awt/event/CellEvent.h"
#include "host/TextField.h"

namespace formwork::db::awt::test {
namespace {

const BackendMaker kSqlite = sqliteBackend("fw-gridsort");

INSTANTIATE_TEST_SUITE_P(Sqlite, GridSort, ::testing::Values(&kSqlite),
                         [](const auto&) { return std::string("SQLite"); });

// An in-memory grid of two columns: a label and a value per row.
struct MemoryGrid {
    explicit MemoryGrid(const std::vector<std::pair<std::string, std::string>>& rows)
        : grid(std::int64_t(0), 2) {
        DataSource& source = *grid.getDataSource();
        for (size_t r = 0; r < rows.size(); ++r) {
            source.setData(int(r), 0, std::make_unique<ImageStringData>(&source, rows[r].first));
            if (!rows[r].second.empty())
                source.setData(int(r), 1,
                               std::make_unique<ImageStringData>(&source, rows[r].second));
        }
        grid.setSortOnHeadingClick(true);
    }
    void click(int col) {
        ButtonCell heading(1, col); // 1-based
        heading.type(TableCell::COL_HEADING);
        host::MouseEvent mouse(&grid, host::MouseEvent::MOUSE_RELEASED, 0,
                               host::InputEvent::BUTTON1_MASK, 1, 1, 1, false);
        event::CellEvent e(&grid, &heading, &mouse, event::CellEvent::BUTTON_UP_EVENT);
        grid.routeEvent(e);
    }
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (int r = 1; r <= grid.getDataSource()->rows(); ++r)
            out.push_back(grid.getCellText(r, 1));
        return out;
    }
    Grid grid;
};

TEST(GridSortInMemory, ClicksSortStablyNumbersByValueAndTheThirdRestoresTheOrder) {
    MemoryGrid m({{"r1", "10"},
                  {"r2", "9"},
                  {"r3", "b"},
                  {"r4", "a"},
                  {"r5", "10"},
                  {"r6", ""},
                  {"r7", "-2.5"}});
    using V = std::vector<std::string>;
    const V own = m.labels();
    m.click(2);
    EXPECT_EQ(m.labels(), (V{"r6", "r7", "r2", "r1", "r5", "r4", "r3"}))
        << "empty first, numbers by value, ties in their order, then text";
    EXPECT_EQ(m.grid.getSortDirection(), DataSource::SortDirection::Ascending);
    m.click(2);
    EXPECT_EQ(m.labels(), (V{"r3", "r4", "r1", "r5", "r2", "r7", "r6"})) << "ties stay stable";
    m.click(2);
    EXPECT_EQ(m.labels(), own);
    EXPECT_EQ(m.grid.getSortColumn(), 0);

    // A value written while sorted travels with its row; rows added meanwhile stay.
    m.click(2);
    DataSource& source = *m.grid.getDataSource();
    source.setData(0, 1, std::make_unique<ImageStringData>(&source, "zz")); // r6
    source.appendRow();
    source.setData(7, 0, std::make_unique<ImageStringData>(&source, "r8"));
    m.click(2);
    EXPECT_EQ(m.labels(), (V{"r6", "r3", "r4", "r1", "r5", "r2", "r7", "r8"}));
    m.click(2);
    EXPECT_EQ(m.labels(), (V{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"}));
    EXPECT_EQ(m.grid.getCellText(6, 2), "zz");
}

TEST(GridSortInMemory, TheFilterRowKeepsTheMatchingRowsAndClearingBringsBackAllInTheirOrder) {
    MemoryGrid m({{"r1", "Apple"},
                  {"r2", "9"},
                  {"r3", "pineapple"},
                  {"r4", "10"},
                  {"r5", ""},
                  {"r6", "apricot"},
                  {"r7", "100"}});
    using V = std::vector<std::string>;
    m.grid.setFilterRow(true);
    host::TextField& value = *m.grid.getFilterField(2);
    struct Case {
        const char* text;
        V labels;
    } cases[] = {
        {"APP", {"r1", "r3"}},   // part of the text, ASCII case ignored
        {"ap%", {"r6"}},         // a pattern is for the whole text
        {"_", {"r2"}},           // one character
        {">= 10", {"r4", "r7"}}, // with a number, only numbers, by value
        {"< 10", {"r2"}},        //
        {"<> 9", {"r4", "r7"}},  //
        {"> b", {"r3"}},         // texts collated
        {"", {"r1", "r2", "r3", "r4", "r5", "r6", "r7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        value.setText(c.text);
        EXPECT_TRUE(m.grid.applyFilterRow());
        EXPECT_EQ(m.labels(), c.labels);
    }

    // Filtered and sorted at once; an edit made meanwhile is kept when the filter goes.
    value.setText("p");
    m.grid.applyFilterRow();
    m.click(2);
    EXPECT_EQ(m.labels(), (V{"r1", "r6", "r3"})) << "Apple before apricot";
    DataSource& source = *m.grid.getDataSource();
    source.setData(1, 1, std::make_unique<ImageStringData>(&source, "apricots")); // r6
    m.grid.setFilterRow(false);
    m.click(2);
    m.click(2);
    EXPECT_EQ(m.labels(), (V{"r1", "r2", "r3", "r4", "r5", "r6", "r7"}));
    EXPECT_EQ(m.grid.getCellText(6, 2), "apricots");
}

} // namespace
} // namespace formwork::db::awt::test
