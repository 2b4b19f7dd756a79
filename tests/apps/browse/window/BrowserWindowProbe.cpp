// SPDX-License-Identifier: MIT
// Drives the browser frame in whatever window system the toolkit runs on (the window suite runs
// it under Xvfb): shows products, picks a row in the grid, moves to record 2 with the toolbar (the
// grid's current row follows), types a new name into the form (the grid's cell shows it at once),
// saves, and writes a PNG of the window. Prints "saved <id> <message>" and exits 0 when all of it
// worked. With --end it shows the items table instead, clicks its first row and presses
// Ctrl+End once, and prints "end <row> <id> <form's id>" once the grid shows the last row, then
// "total <first count shown> then <count shown once counted>".
#include "binding/QueryNavigator.h"
#include "binding/RelationView.h"
#include "browse/BrowserDatabase.h"
#include "browse/BrowserFrame.h"
#include "db/awt/Coordinate.h"
#include "db/awt/DBStatusBar.h"
#include "db/awt/Grid.h"
#include "db/awt/TotalNumberOfRecordsLabel.h"
#include "host/Beans.h"
#include "host/Button.h"
#include "host/EventQueue.h"
#include "host/Image.h"
#include "host/KeyEvent.h"
#include "host/Rectangle.h"
#include "host/Robot.h"
#include "host/TextComponent.h"
#include "rt/Locale.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

using namespace formwork;

namespace {

// Events are dispatched on the calling thread between checks, so a condition that depends on them
// can come true while waiting. It gives up after ten seconds and returns false.
bool waitUntil(const std::function<bool()>& pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        host::EventQueue::dispatchPending();
        std::this_thread::yield();
    }
    return true;
}

// The pixels inside a data cell (0-based row and column), as the window shows them.
std::vector<std::uint32_t> cellPixels(db::awt::Grid& grid, int row, int col) {
    host::EventQueue::dispatchPending();
    std::vector<std::uint32_t> px;
    auto image = grid.grabImage();
    if (!image)
        return px;
    const host::Rectangle r = grid.getCellBounds(db::awt::Coordinate(row, col), nullptr);
    for (int y = r.y + 3; y < r.y + r.height - 3; ++y)
        for (int x = r.x + 3; x < r.x + r.width - 3; ++x)
            px.push_back(image->getRGB(x, y));
    return px;
}

int fail(const std::string& what) {
    std::cerr << "probe: " << what << "\n";
    return 1;
}

} // namespace

int ctrlEnd(browse::BrowserFrame& frame, const char* png);

int main(int argc, char** argv) {
    if (argc != 3)
        return fail("usage: probe NAME|--end FILE.png");
    // The first call into the event queue starts the toolkit on this thread.
    host::EventQueue::invokeLater([] {});
    host::EventQueue::dispatchPending();
    host::Beans::setDesignTime(false);
    rt::Locale::setDefault(rt::Locale::US);
    auto db = browse::BrowserDatabase::open("");
    int rc = 0;
    if (std::string(argv[1]) == "--end") {
        {
            browse::BrowserFrame frame(*db);
            rc = ctrlEnd(frame, argv[2]);
        }
        host::EventQueue::dispatchPending();
        return rc;
    }
    {
        browse::BrowserFrame frame(*db);
        frame.showTable("products");
        frame.setVisible(true);
        if (!waitUntil([&] { return frame.isShowing() && frame.isValid(); }))
            return fail("the window did not show");
        host::Robot robot;
        db::awt::Grid* grid = frame.getGrid();
        int nameCol = -1;
        for (int c = 1; grid && c <= grid->cols(); ++c)
            if (grid->getHeading(c) == "name")
                nameCol = c - 1;
        if (nameCol < 0)
            return fail("the grid shows no name column");
        // The grid lays itself out once the window is on screen: its rows are drawn first.
        if (!waitUntil([&] { return !cellPixels(*grid, 0, nameCol).empty() && grid->isShowing(); }))
            return fail("the grid did not show");
        host::EventQueue::dispatchPending();
        const host::Rectangle first = grid->getCellBounds(db::awt::Coordinate(0, nameCol), nullptr);
        robot.mouseClick(*grid, first.x + first.width / 2, first.y + first.height / 2);
        if (!waitUntil([&] {
                auto at = grid->getCurrentCellCoordinates();
                return at && at->row == 1;
            }))
            return fail("a click on the grid's first row made no current cell");
        robot.advanceClock(1000);
        robot.mouseClick(*frame.getButton("NEXT"), 6, 6);
        if (frame.getNavigator()->getCurrentRowNumber() != 2)
            return fail("Next did not move to record 2");
        if (!waitUntil([&] {
                auto at = grid->getCurrentCellCoordinates();
                return at && at->row == 2;
            })) {
            auto at = grid->getCurrentCellCoordinates();
            return fail("the grid's current row did not follow Next: it is " +
                        (at ? std::to_string(at->row) : std::string("none")));
        }
        const std::vector<std::uint32_t> before = cellPixels(*grid, 1, nameCol);
        auto* name = dynamic_cast<host::TextComponent*>(frame.getControl("name"));
        robot.mouseClick(*name, 10, 10);
        if (!waitUntil([&] { return name->hasFocus(); }))
            return fail("the name field took no focus");
        name->selectAll();
        robot.keyType(*name, host::KeyEvent::VK_BACK_SPACE);
        robot.typeText(*name, argv[1]);
        if (!waitUntil([&] {
                return grid->getCellText(2, nameCol + 1) == argv[1] &&
                       cellPixels(*grid, 1, nameCol) != before;
            }))
            return fail("the grid did not show the name typed into the form");
        robot.mouseClick(*frame.getButton("SAVE"), 6, 6);
        waitUntil([&] { return !frame.getMessage().empty(); });
        binding::RelationView& rv = *frame.getRelationView();
        const std::string id = rv.getStringValue(rv.findProjByName("id"));
        host::EventQueue::dispatchPending();
        auto image = frame.grabImage();
        if (!image)
            return fail("the window could not be captured");
        image->savePng(argv[2]);
        std::cout << "saved " << id << " " << frame.getMessage() << "\n";
        rc = frame.getMessage() == "Saved." ? 0 : 1;
    }
    host::EventQueue::dispatchPending();
    return rc;
}

int ctrlEnd(browse::BrowserFrame& frame, const char* png) {
    frame.showTable("items");
    // The count is the database's estimate at first, made exact by steps on the event thread.
    const std::string estimated = frame.getStatusBar().getTotalDisplay().getText();
    frame.setVisible(true);
    if (!waitUntil([&] { return frame.isShowing() && frame.isValid(); }))
        return fail("the window did not show");
    db::awt::Grid* grid = frame.getGrid();
    if (!grid || !waitUntil([&] { return !cellPixels(*grid, 0, 0).empty() && grid->isShowing(); }))
        return fail("the grid did not show");
    host::Robot robot;
    const host::Rectangle first = grid->getCellBounds(db::awt::Coordinate(0, 0), nullptr);
    robot.mouseClick(*grid, first.x + first.width / 2, first.y + first.height / 2);
    if (!waitUntil([&] {
            auto at = grid->getCurrentCellCoordinates();
            return at && at->row == 1;
        }))
        return fail("a click on the grid's first row made no current cell");
    robot.keyType(*grid, host::KeyEvent::VK_END, host::InputEvent::CTRL_MASK);
    const int rows = grid->rows();
    if (!waitUntil([&] {
            auto at = grid->getCurrentCellCoordinates();
            return at && at->row == rows;
        })) {
        auto at = grid->getCurrentCellCoordinates();
        return fail("one Ctrl+End reached row " + (at ? std::to_string(at->row) : "none") + " of " +
                    std::to_string(rows));
    }
    // The last row is on screen: the grid's bottom rows are the table's last.
    if (grid->getTopRow() + grid->getPageSize().height < rows)
        return fail("the last row is not on screen (top row " + std::to_string(grid->getTopRow()) +
                    ")");
    binding::RelationView& rv = *frame.getRelationView();
    const std::string id = grid->getCellText(rows, 1);
    const std::string formId = rv.getStringValue(rv.findProjByName("id"));
    host::EventQueue::dispatchPending();
    if (auto image = frame.grabImage())
        image->savePng(png);
    waitUntil([&] { return frame.getStatusBar().getTotalDisplay().getText() != estimated; });
    std::cout << "end " << rows << " " << id << " " << formId << "\n"
              << "total " << estimated << " then "
              << frame.getStatusBar().getTotalDisplay().getText() << "\n";
    return 0;
}
