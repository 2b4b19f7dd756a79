// SPDX-License-Identifier: MIT
// A grid bound to a SQLite relation view reaches rows it has not fetched yet in one go: Ctrl+End
// to the real last row, Go to N from its row toolbar (past the end and refused ones told to the
// user, through the grid's handler and the navigator's status bar), the scrollbar's end and the
// wheel; and a long fetch shows its progress and stops at Escape, keeping what it read.
#include "DbDataFixture.h"
#include "TableViewTestSupport.h"
#include "base/Label3D.h"
#include "binding/QueryNavigator.h"
#include "db/awt/DBStatusBar.h"
#include "db/awt/Grid.h"
#include "db/awt/TextField.h"
#include "db/awt/awt/Scroller.h"
#include "host/AdjustmentEvent.h"
#include "host/Beans.h"
#include "host/Button.h"
#include "host/Frame.h"
#include "host/InputEvent.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "rt/Locale.h"
#include "support/GuiTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace formwork;

namespace formwork::db::awt::test {
namespace {

using host::KeyEvent;

const BackendMaker sqliteFile = sqliteBackend("fw-gridjump");

struct JumpGrid : Grid {
    using Grid::m_gotoButton;
    using Grid::m_gotoTextField;
    using Grid::m_im;
    using Grid::m_vsb;
};

// `people` rows (or the rows of `select`) read 10 at a time, in a grid with its go-to group bound
// to the view (or to the navigator), a navigator over the view and its status bar, on screen.
class JumpForm {
public:
    explicit JumpForm(int people, const std::string& select = {}, bool byNavigator = false) {
        host::Beans::setDesignTime(false);
        rt::Locale::setDefault(rt::Locale::ENGLISH);
        if (select.empty())
            db.createPeople(people);
        rv = select.empty() ? &db.people(10) : &db.view(select, 10);
        nav = std::make_unique<binding::QueryNavigator>("JumpNav", *rv);
        if (byNavigator)
            grid.setjdbcDataSource(nav.get());
        else
            grid.setRelationView(*rv);
        grid.setGotoButton(true);
        frame.setLayout(nullptr);
        frame.add(&grid);
        grid.setBounds(0, 0, 420, 230);
        frame.add(&bar);
        bar.setBounds(0, 235, 420, 30);
        bar.setQueryNavigatorObject(nav.get());
        frame.setSize(440, 300);
        frame.setVisible(true);
        EXPECT_TRUE(guitest::waitUntil([&] { return frame.isShowing() && grid.isShowing(); }));
        frame.validate();
        grid.redrawAsync();
        guitest::pumpEvents();
    }
    ~JumpForm() {
        frame.remove(&grid);
        frame.remove(&bar);
        frame.dispose();
        guitest::pumpEvents();
    }

    // What the status bar's task label says.
    std::string job() { return static_cast<base::Label3D*>(bar.getJobLabel())->getText(); }
    int page() { return grid.getPageSize().height; }
    void gotoText(const std::string& text) {
        grid.m_gotoTextField->setText(text);
        grid.m_gotoButton->doClick();
    }
    bool landed() {
        return guitest::waitUntil([&] { return !grid.isFetching(); }, 60000);
    }

    DbFixture db{sqliteFile};
    binding::RelationView* rv = nullptr;
    std::unique_ptr<binding::QueryNavigator> nav;
    DBStatusBar bar;
    JumpGrid grid;
    host::Frame frame{"jumps"};
    host::Robot robot;
};

} // namespace

TEST(GridJump, JumpsLandOnTheRealRowOrSayWhyNot) {
    struct Case {
        const char* what;
        int people;
        std::function<void(JumpForm&)> act;
        std::optional<int> row; // the 1-based row landed on; nullopt: nothing moved
        bool currentCell;       // the jump takes the current cell along (to the last column)
        std::string message;    // what the user is told ("" for nothing)
    };
    auto ctrlEnd = [](JumpForm& f) {
        f.robot.keyType(f.grid, KeyEvent::VK_END, host::InputEvent::CTRL_MASK);
    };
    auto go = [](const char* text) { return [text](JumpForm& f) { f.gotoText(text); }; };
    const Case cases[] = {
        {"Ctrl+End on 5000 rows", 5000, ctrlEnd, 5000, true, ""},
        {"Ctrl+End on an empty table", 0, ctrlEnd, std::nullopt, false, ""},
        {"Go to 300 on 400 rows", 400, go("300"), 300, false, ""},
        {"Go to 500000 on 26 rows", 26, go("500000"), 26, false,
         "Row 500000 is past the end: 26 rows."},
        {"Go to abc", 26, go("abc"), std::nullopt, false,
         "\"abc\" is not a row number: rows are numbered from 1."},
        {"Go to 0", 26, go("0"), std::nullopt, false,
         "\"0\" is not a row number: rows are numbered from 1."},
        {"Go to -7", 26, go("-7"), std::nullopt, false,
         "\"-7\" is not a row number: rows are numbered from 1."},
        {"Go to 3 on an empty table", 0, go("3"), std::nullopt, false,
         "Row 3 is past the end: 0 rows."},
    };
    for (const bool byNavigator : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byNavigator ? ", bound to the navigator" : ""));
            JumpForm f(c.people, {}, byNavigator);
            ASSERT_GT(f.page(), 3);
            const int recordBefore = f.rv->getCurrentRecordNumber();
            testing::internal::CaptureStdout();
            c.act(f);
            ASSERT_TRUE(f.landed());
            const std::string printed = testing::internal::GetCapturedStdout();
            if (c.row) {
                const int row = *c.row;
                EXPECT_GE(f.grid.rows(), row);
                if (row == c.people) {
                    EXPECT_EQ(f.grid.rows(), c.people) << "every row was read";
                }
                EXPECT_EQ(f.rv->getCurrentRecordNumber(), row);
                EXPECT_EQ(f.nav->getCurrentRowNumber(), row);
                // The row is on screen: at the top, or on the last full page.
                const int top = f.grid.getTopRow();
                EXPECT_LE(top, row - 1);
                EXPECT_GT(top + f.page(), row - 1);
                EXPECT_EQ(f.grid.getCellText(top + 1, 2), "p" + std::to_string(top + 1));
                EXPECT_EQ(f.grid.getCellText(row, 2), "p" + std::to_string(row));
                if (c.currentCell) {
                    EXPECT_EQ(f.grid.getCurrentCellCoordinates(), Coordinate(row, f.grid.cols()));
                }
            } else {
                EXPECT_EQ(f.rv->getCurrentRecordNumber(), recordBefore);
                EXPECT_EQ(f.grid.getTopRow(), 0);
            }
            if (!c.currentCell) {
                EXPECT_EQ(f.grid.getCurrentCellCoordinates(), std::nullopt);
            }
            if (c.message.empty()) {
                EXPECT_EQ(printed, "");
                EXPECT_EQ(f.job().find("Error:"), std::string::npos) << f.job();
            } else {
                // The grid's handler prints it; the navigator's status bar shows it as an error.
                EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
                EXPECT_EQ(f.job(), "Error:" + c.message);
            }
        }
}

TEST(GridJump, PagesTheWheelAndTheScrollbarsEndScrollTheRealRowsWithoutMovingTheCurrentOne) {
    JumpForm f(3000);
    f.grid.setCurrentCell(2, 1);
    ASSERT_TRUE(f.grid.m_vsb->isVisible());
    ASSERT_LT(f.grid.rows(), 100) << "the rows are fetched as they are needed";

    // Page Down over rows not read yet moves a whole page, once: they are read first.
    for (int press = 1; press <= 3; ++press) {
        f.robot.keyType(f.grid, KeyEvent::VK_PAGE_DOWN);
        EXPECT_EQ(f.grid.getTopRow(), press * (f.page() - 1)) << press;
    }
    f.grid.scrollUpTo(0);

    // The wheel over the rows: three rows a notch, fetched as they come on screen.
    f.robot.mouseWheel(f.grid, 100, 60, 4);
    EXPECT_EQ(f.grid.getTopRow(), 12);
    f.robot.mouseWheel(f.grid, 100, 60, -1);
    EXPECT_EQ(f.grid.getTopRow(), 9);
    EXPECT_EQ(f.grid.getCellText(10, 2), "p10");

    // The slider dragged to the end of its track: the real last page.
    awt::Scroller& bar = *f.grid.m_vsb;
    bar.setValue(bar.getMaximum());
    host::AdjustmentEvent e(&bar, host::AdjustmentEvent::ADJUSTMENT_VALUE_CHANGED,
                            host::AdjustmentEvent::TRACK, bar.getValue());
    f.grid.adjustmentValueChanged(e);
    ASSERT_TRUE(f.landed());
    EXPECT_EQ(f.grid.rows(), 3000);
    EXPECT_EQ(f.grid.getTopRow(), 3000 - f.page());
    EXPECT_EQ(bar.getValue(), f.grid.getTopRow());
    EXPECT_EQ(f.grid.getCellText(3000, 2), "p3000");
    EXPECT_EQ(f.grid.getCurrentCellCoordinates(), Coordinate(2, 1));
    EXPECT_EQ(f.rv->getCurrentRecordNumber(), 2);
}

TEST(GridJump, ALongFetchShowsItsProgressAndStopsAtEscapeKeepingItsRows) {
    // Each row costs a thousand steps of the query and there are 200 million: the fetch is still
    // running when Escape comes.
    JumpForm f(0, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                  "WHERE i < 200000000000) SELECT i AS id, 'p' || i AS name FROM n "
                  "WHERE i % 1000 = 0");
    // The strip the grid draws over its rows while it reads, in what it last drew.
    const host::Color strip(255, 255, 225);
    auto stripPixels = [&] { return countColor(*f.grid.m_im, {0, 0, 380, 200}, strip); };
    EXPECT_EQ(stripPixels(), 0);
    f.robot.setAutoWaitForIdle(false);
    testing::internal::CaptureStdout();
    f.robot.keyType(f.grid, KeyEvent::VK_END, host::InputEvent::CTRL_MASK);
    ASSERT_TRUE(f.grid.isFetching()) << "a moment's fetching read every row";
    const int first = f.grid.rows();
    EXPECT_GT(first, 0);
    EXPECT_GT(stripPixels(), 1000);
    // The window stays live: the fetch goes on in steps between the other events.
    guitest::pumpEvents();
    EXPECT_TRUE(f.grid.isFetching());
    EXPECT_GT(f.grid.rows(), first);
    // Input but Escape waits for the jump.
    f.robot.keyType(f.grid, KeyEvent::VK_HOME, host::InputEvent::CTRL_MASK);
    EXPECT_EQ(f.grid.getCurrentCellCoordinates(), std::nullopt);

    f.robot.keyType(f.grid, KeyEvent::VK_ESCAPE);
    EXPECT_FALSE(f.grid.isFetching());
    const int kept = f.grid.rows();
    guitest::pumpEvents();
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string message = "Reading rows stopped: " + std::to_string(kept) + " rows read.";
    EXPECT_NE(printed.find(message), std::string::npos) << printed;
    EXPECT_EQ(f.job(), "Error:" + message);
    // Nothing moved, nothing was dropped, and no more is read.
    EXPECT_EQ(f.grid.rows(), kept);
    EXPECT_EQ(f.grid.getTopRow(), 0);
    EXPECT_EQ(f.grid.getCurrentCellCoordinates(), std::nullopt);
    EXPECT_EQ(f.rv->getCurrentRecordNumber(), 1);
    EXPECT_EQ(f.grid.getCellText(kept, 1), std::to_string(kept * 1000LL));
    EXPECT_EQ(stripPixels(), 0);
    // The grid takes its keys again.
    f.robot.keyType(f.grid, KeyEvent::VK_HOME, host::InputEvent::CTRL_MASK);
    EXPECT_EQ(f.grid.getCurrentCellCoordinates(), Coordinate(1, 1));
}

} // namespace formwork::db::awt::test
