// SPDX-License-Identifier: MIT
// TableView painting: headings, row labels, cells, grid lines, the current-cell frame and the
// outlines at their pixels; hidden and locked columns; the image's life (no size, resize,
// disabled drawing); the vertical scrollbar's range; partial redraws; printing.
#include "TableViewTestSupport.h"
#include "db/awt/BasicCell.h"
#include "db/awt/ButtonCell.h"
#include "db/awt/CellHints.h"
#include "db/awt/TableView.h"
#include "db/awt/awt/Scroller.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/PrintJob.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace formwork;

using db::awt::ButtonCell;
using db::awt::CellHints;
using db::awt::Coordinate;
using db::awt::TableCell;
using db::awt::TableView;
using db::awt::test::at;
using db::awt::test::countColor;
using db::awt::test::GridOnScreen;
using db::awt::test::ProbeView;
using db::awt::test::redrawAndGrab;
using db::awt::test::standardHeight;
using host::Color;
using host::Rectangle;

namespace {

// Columns 60 wide, the standard row height (h): row r (0-based) starts at y = h + 2 + r * h and
// is h + 1 high; column 1 spans x 31 ... 90, column 2 90 ... 150, column 3 150 ... 210 (the
// first column is drawn one pixel right of its edge, the others one pixel wider, so neighbours
// share their grid line); the row headings span x 0 ... 30.
constexpr int COLUMN = 60;

int rowY(int row) {
    return standardHeight() + 2 + row * standardHeight();
}

void sizeColumns(TableView& grid, int width = COLUMN) {
    for (int c = 1; c <= grid.cols(); ++c)
        grid.setColumnSize(c, width);
}

bool sameImage(const host::Image& a, const host::Image& b) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getRGB(x, y) != b.getRGB(x, y))
                return false;
    return true;
}

struct Point {
    int x, y;
    Color expected;
    const char* what;
};

void expectColors(const host::Image& image, std::initializer_list<Point> points) {
    for (const Point& p : points)
        EXPECT_EQ(at(image, p.x, p.y), p.expected)
            << p.what << " at (" << p.x << ", " << p.y << ")";
}

} // namespace

TEST(TableViewPaint, HeadingsLabelsCellsLinesAndOutlinesInTheirColours) {
    ASSERT_EQ(standardHeight(), 19); // the geometry below is spelled out for it
    ProbeView grid(std::int64_t(4), 3);
    sizeColumns(grid);
    grid.setHeadingColors(1, Color::red, Color::magenta);
    grid.setColBgColor(3, Color::yellow);
    grid.setRowBgColor(2, Color::green); // wins over the column's yellow in row 2
    grid.addTextCell(4, 2, "MMM");
    grid.setCellFgColor(4, 2, Color::blue);
    GridOnScreen screen(grid, 300, 150);
    auto image = redrawAndGrab(grid);
    ASSERT_TRUE(image);
    expectColors(*image, {
                             {87, 3, Color::magenta, "heading 1 background"},
                             {147, 3, Color::lightGray, "heading 2 background"},
                             {90, 10, Color::black, "heading 2 outline"},
                             {25, 10, Color::lightGray, "corner"},
                             {25, rowY(0) + 8, Color::lightGray, "row label 1"},
                             {87, rowY(0) + 10, Color::white, "cell (1, 1)"},
                             {207, rowY(0) + 10, Color::yellow, "column 3"},
                             {207, rowY(1) + 10, Color::green, "row 2 over column 3"},
                             {90, rowY(0) + 10, Color::gray, "shared vertical line"},
                             {60, rowY(1), Color::gray, "shared horizontal line"},
                             {31, rowY(2) + 10, Color::gray, "left line of column 1"},
                             {0, 130, Color::black, "the grid's outline"},
                             // Four rows: the table outline ends one pixel below the last row.
                             {100, rowY(4), Color::gray, "last row's bottom line"},
                             {100, rowY(4) + 1, Color::black, "table outline"},
                             {100, rowY(4) + 2, Color::white, "below the table"},
                             {211, rowY(1) + 10, Color::black, "table outline's right edge"},
                         });
    EXPECT_GT(countColor(*image, Rectangle(31, 0, 59, 21), Color::red), 10); // heading text
    EXPECT_GT(countColor(*image, Rectangle(3, rowY(0) + 3, 25, 14), Color::black), 5); // "1"
    EXPECT_GT(countColor(*image, Rectangle(91, rowY(3), 58, 19), Color::blue), 10);
    EXPECT_EQ(countColor(*image, Rectangle(91, rowY(2), 58, 19), Color::blue), 0);
}

TEST(TableViewPaint, LineStylesAtTheSharedBorders) {
    struct Case {
        int style;
        Color before, on, after; // the pixel before the shared line, on it, after it
    };
    const Color w = Color::white, r = Color::red;
    for (const Case& c :
         {Case{TableView::NO_LINE, w, w, w}, Case{TableView::THIN_LINE, w, r, w},
          Case{TableView::THICK_LINE, r, r, r}, Case{TableView::DASHED_LINE, w, r, w}}) {
        ProbeView grid(std::int64_t(3), 3);
        sizeColumns(grid);
        grid.setColumnLeftLineStyle(2, c.style); // columns 1 and 2 share x = 90
        grid.setColumnLeftLineColor(2, Color::red);
        grid.setRowBottomLineStyle(1, c.style); // rows 1 and 2 share y = rowY(1)
        grid.setRowBottomLineColor(1, Color::red);
        GridOnScreen screen(grid, 300, 150);
        auto image = redrawAndGrab(grid);
        ASSERT_TRUE(image);
        const int y = rowY(2) + 10; // a row the row styles leave alone
        EXPECT_EQ(at(*image, 89, y), c.before) << "style " << c.style;
        EXPECT_EQ(at(*image, 90, y), c.on) << "style " << c.style;
        EXPECT_EQ(at(*image, 91, y), c.after) << "style " << c.style;
        const int x = 180; // column 3, away from the vertical lines
        EXPECT_EQ(at(*image, x, rowY(1) - 1), c.before) << "style " << c.style;
        EXPECT_EQ(at(*image, x, rowY(1)), c.on) << "style " << c.style;
        EXPECT_EQ(at(*image, x, rowY(1) + 1), c.after) << "style " << c.style;
    }
}

TEST(TableViewPaint, HiddenColumnShiftsTheNextColumnLeftByItsWidth) {
    ProbeView grid(std::int64_t(3), 3);
    sizeColumns(grid);
    grid.setColBgColor(2, Color::green);
    grid.setColBgColor(3, Color::yellow);
    GridOnScreen screen(grid, 300, 150);
    const int y = rowY(0) + 10;
    auto before = redrawAndGrab(grid);
    ASSERT_TRUE(before);
    EXPECT_EQ(at(*before, 120, y), Color::green);
    EXPECT_EQ(at(*before, 180, y), Color::yellow);

    grid.setCurrentCell(1, 2); // the current cell goes out of sight with its column
    grid.showColumn(2, false);
    testing::internal::CaptureStdout();
    auto hidden = redrawAndGrab(grid);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(at(*hidden, 120, y), Color::yellow); // column 3 where column 2 was
    EXPECT_EQ(at(*hidden, 180, y), Color::white);  // right of the table
    EXPECT_EQ(grid.getColStartPositions(), (std::vector<int>{30, -1, 90}));
    try {
        grid.getCellBounds(Coordinate(0, 1), nullptr);
        ADD_FAILURE() << "no failure";
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "Column # 1 is hidden");
    }

    grid.showColumn(2, true);
    auto shown = redrawAndGrab(grid);
    EXPECT_EQ(at(*shown, 120, y), Color::green);
    EXPECT_EQ(at(*shown, 180, y), Color::yellow);
}

TEST(TableViewPaint, LockedColumnsStayWhileTheOthersScroll) {
    ProbeView grid(std::int64_t(3), 6);
    sizeColumns(grid);
    const Color colours[] = {Color::red,  Color::green, Color::yellow,
                             Color::cyan, Color::pink,  Color::orange};
    for (int c = 1; c <= 6; ++c)
        grid.setColBgColor(c, colours[c - 1]);
    grid.setLockedColumn(1);
    GridOnScreen screen(grid, 250, 150);
    const int y = rowY(0) + 10;
    auto start = redrawAndGrab(grid);
    ASSERT_TRUE(start);
    EXPECT_TRUE(grid.m_hsb->isVisible());
    EXPECT_EQ(at(*start, 60, y), Color::red);
    EXPECT_EQ(at(*start, 120, y), Color::green);

    grid.makeCellVisible(1, 6); // column 6 becomes the first scrollable one on screen
    auto scrolled = guitest::grab(grid);
    EXPECT_EQ(grid.m_leftCol, 6);
    EXPECT_EQ(at(*scrolled, 60, y), Color::red); // the locked column stays
    EXPECT_EQ(at(*scrolled, 120, y), Color::orange);
    EXPECT_EQ(countColor(*scrolled, Rectangle(0, rowY(0), 250, 19), Color::green), 0);
    // The locked block and the first scrollable column each keep their own border line.
    EXPECT_EQ(at(*scrolled, 90, y), Color::gray);
    EXPECT_EQ(at(*scrolled, 91, y), Color::gray);

    // The locked column's heading is on screen and can be redrawn on its own.
    grid.setAutoRedraw(false);
    grid.setHeadingColors(1, Color::black, Color::blue);
    grid.redrawColHeadingCell(0);
    grid.redrawCell(0, 0, false); // puts the image on screen
    auto heading = guitest::grab(grid);
    EXPECT_EQ(at(*heading, 80, 3), Color::blue);
}

TEST(TableViewPaint, WithoutRowHeadingsTheColumnsStartAtTheLeftEdge) {
    ProbeView grid(std::int64_t(3), 5);
    sizeColumns(grid);
    GridOnScreen screen(grid, 250, 150);
    EXPECT_EQ(grid.getPageSize().width, 3); // 220 pixels right of the row headings
    grid.useRowHeadings(false);
    EXPECT_EQ(grid.getPageSize().width, 4);
    EXPECT_EQ(grid.getColumnStartX(1, true), 60);
    grid.setCurrentCell(1, 1); // x 1 ... 60
    auto image = redrawAndGrab(grid);
    ASSERT_TRUE(image);
    const int y = rowY(0) + 15;
    EXPECT_EQ(at(*image, 2, y), Color::black); // the current cell's inner frame
    EXPECT_EQ(at(*image, 45, y), Color::white);
    EXPECT_EQ(at(*image, 60, y), Color::gray); // shared line of columns 1 and 2
}

TEST(TableViewPaint, CurrentCellFrameFollowsDrawFrame) {
    ProbeView grid(std::int64_t(3), 3);
    sizeColumns(grid);
    GridOnScreen screen(grid, 300, 150);
    grid.setCurrentCell(2, 2); // x 90 ... 150, y rowY(1) ... rowY(2)
    const int y = rowY(1) + 15;
    auto framed = redrawAndGrab(grid);
    ASSERT_TRUE(framed);
    EXPECT_EQ(at(*framed, 89, y), Color::black); // outer frame, one pixel into column 1
    EXPECT_EQ(at(*framed, 91, y), Color::black); // inner frame
    EXPECT_EQ(at(*framed, 120, rowY(1) - 1), Color::black);

    // Redrawing the row draws the current cell as itself, frame included.
    grid.redrawRow(2);
    auto row = guitest::grab(grid);
    EXPECT_EQ(at(*row, 91, y), Color::black);

    EXPECT_FALSE(grid.drawFrame(false));
    auto plain = guitest::grab(grid);
    EXPECT_EQ(at(*plain, 89, y), Color::white);
    EXPECT_EQ(at(*plain, 91, y), Color::white);
    EXPECT_EQ(at(*plain, 90, y), Color::gray);
}

TEST(TableViewPaint, ImageLifeWithoutSizeAfterResizeAndWhileDrawingIsDisabled) {
    ProbeView none(std::int64_t(2), 2);
    GridOnScreen zero(none, 0, 0);
    none.redrawAsync();
    EXPECT_FALSE(none.image());
    auto canvas = host::Image::create(20, 20, Color::cyan);
    none.paint(*canvas->getGraphics());
    EXPECT_EQ(canvas->getColor(5, 5), Color::cyan);

    ProbeView grid(std::int64_t(3), 2);
    sizeColumns(grid);
    GridOnScreen screen(grid, 200, 100);
    redrawAndGrab(grid);
    ASSERT_TRUE(grid.image());
    EXPECT_EQ(grid.image()->getWidth(), 200);
    grid.setSize(260, 140);
    ASSERT_TRUE(guitest::waitUntil([&] { return grid.image()->getWidth() == 260; }));
    EXPECT_EQ(grid.image()->getHeight(), 140);
    auto grown = guitest::grab(grid);
    EXPECT_EQ(grown->getWidth(), 260);

    auto before = grid.image()->copy();
    grid.disableDrawing();
    grid.setAutoRedraw(false);
    grid.setColBgColor(1, Color::red);
    grid.redrawCell(0, 0, false);
    grid.redrawRow(1);
    grid.redrawAsync();
    grid.forceRedraw(true);
    EXPECT_TRUE(sameImage(*before, *grid.image()));
    grid.enableDrawing();
    EXPECT_TRUE(sameImage(*before, *grid.image())); // the old image until the next redraw
    auto after = redrawAndGrab(grid);
    EXPECT_EQ(at(*after, 80, rowY(0) + 10), Color::red);
}

TEST(TableViewPaint, PartialRedrawsUpdateTheirCellsAndHeadings) {
    ProbeView grid(std::int64_t(40), 2);
    sizeColumns(grid);
    auto heading = std::make_shared<ButtonCell>(1, 1);
    grid.setHeading(heading, "H", 1, 5);
    grid.setColumnSize(1, COLUMN);
    GridOnScreen screen(grid, 200, 120);
    redrawAndGrab(grid);
    grid.setTopRow(21); // scrolled down: the headings are still on screen
    redrawAndGrab(grid);
    ASSERT_EQ(grid.m_topRow, 20);

    grid.setAutoRedraw(false);
    grid.setHeadingColors(1, Color::black, Color::green);
    grid.setCellBgColor(22, 1, Color::yellow);
    grid.redrawCell(heading.get());
    grid.redrawCell(21, 0, false); // 0-based row 21 is the second row on screen
    auto image = guitest::grab(grid);
    EXPECT_EQ(at(*image, 87, 3), Color::green);
    EXPECT_EQ(at(*image, 80, rowY(1) + 10), Color::yellow);
    EXPECT_EQ(at(*image, 80, rowY(0) + 10), Color::white);
}

TEST(TableViewPaint, VerticalScrollbarLetsTheLastRowShowFully) {
    ProbeView grid(std::int64_t(100), 1);
    sizeColumns(grid);
    // Ten whole rows fit: heading, ten rows and a few pixels to spare.
    const int height = standardHeight() * 11 + 5;
    GridOnScreen screen(grid, 200, height);
    redrawAndGrab(grid);
    ASSERT_TRUE(grid.m_vsb->isVisible());
    ASSERT_EQ(grid.getPageSize().height, 10);
    grid.setTopRow(200);
    EXPECT_EQ(grid.getTopRow(), 90);
    auto image = redrawAndGrab(grid);
    // Row 100 is the tenth on screen, whole: its bottom line is above the grid's bottom edge.
    EXPECT_EQ(grid.getNumberOfVisibleRows(), 10);
    EXPECT_LT(rowY(10), height);
    EXPECT_GT(countColor(*image, Rectangle(3, rowY(9) + 3, 25, 14), Color::black), 5); // "100"
}

namespace {

bool havePdftoppm() {
    return std::system("command -v pdftoppm >/dev/null 2>&1") == 0;
}

// A cell that cannot be printed.
struct FailsToPrint : db::awt::BasicCell {
    using BasicCell::BasicCell;
    void drawCell(host::Graphics& g, CellHints& h) override {
        if (getView() && getView()->printMode())
            throw rt::IllegalStateException("no ink");
        BasicCell::drawCell(g, h);
    }
    std::unique_ptr<TableCell> cloneCell() override {
        auto c = std::make_unique<FailsToPrint>(getView(), getDataSource());
        c->setCoordinates(getCoordinates());
        return c;
    }
};

} // namespace

TEST(TableViewPrint, PrintsBlackOnWhiteAndLeavesTheScreenImage) {
    if (!havePdftoppm())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed; cannot render the PDF back";
    ProbeView grid(std::int64_t(3), 2);
    sizeColumns(grid);
    grid.setColBgColor(1, Color::blue);
    grid.setColFgColor(1, Color::yellow);
    grid.setHeadingColors(1, Color::red, Color::green);
    grid.addTextCell(1, 1, "MMMM");
    grid.setBackground(Color::cyan);
    GridOnScreen screen(grid, 200, 120);
    redrawAndGrab(grid);
    auto screenBefore = grid.image()->copy();

    char tmpl[] = "/tmp/fw-grid-print-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    const std::string pdf = (dir / "grid.pdf").string();
    {
        auto job = host::PrintJob::toPdf(pdf, "grid");
        auto g = job->getGraphics();
        grid.print(*g);
        g->dispose();
        job->end();
    }
    EXPECT_FALSE(grid.printMode());
    EXPECT_TRUE(sameImage(*screenBefore, *grid.image()));

    const std::string prefix = (dir / "page").string();
    ASSERT_EQ(
        std::system(("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + prefix + "'").c_str()), 0);
    auto page = host::Image::fromFile(prefix + ".png");
    std::filesystem::remove_all(dir);
    // The page's printable area starts half an inch (36 points) in.
    const Rectangle onPage(36, 36, 200, 100);
    auto coloured = [&](const Color& c) {
        int n = 0;
        for (int y = onPage.y; y < onPage.y + onPage.height; ++y)
            for (int x = onPage.x; x < onPage.x + onPage.width; ++x) {
                Color p = page->getColor(x, y);
                n += std::abs(p.getRed() - c.getRed()) + std::abs(p.getGreen() - c.getGreen()) +
                                 std::abs(p.getBlue() - c.getBlue()) <
                             60
                         ? 1
                         : 0;
            }
        return n;
    };
    EXPECT_EQ(coloured(Color::blue), 0);
    EXPECT_EQ(coloured(Color::yellow), 0);
    EXPECT_EQ(coloured(Color::green), 0);
    EXPECT_EQ(coloured(Color::red), 0);
    EXPECT_EQ(coloured(Color::cyan), 0);
    EXPECT_EQ(page->getColor(36 + 150, 36 + 100), Color::white);         // right of the table
    EXPECT_EQ(page->getColor(36 + 80, 36 + rowY(1) + 10), Color::white); // column 1, no text
    int dark = 0; // the text of cell (1, 1), black
    for (int y = 36 + rowY(0); y < 36 + rowY(1); ++y)
        for (int x = 36 + 36; x < 36 + 90; ++x)
            dark += page->getColor(x, y).getRed() < 80 && page->getColor(x, y).getBlue() < 80;
    EXPECT_GT(dark, 20);
}

TEST(TableViewPrint, AFailingPrintGivesTheScreenItsGraphicsBack) {
    ProbeView grid(std::int64_t(3), 2);
    sizeColumns(grid);
    FailsToPrint cell(&grid, grid.getDataSource());
    cell.setCoordinates(Coordinate(1, 1));
    grid.addCell(cell, "x");
    GridOnScreen screen(grid, 200, 120);
    redrawAndGrab(grid);
    host::Graphics* screenGraphics = grid.m_gg.get();
    auto screenBefore = grid.image()->copy();

    char tmpl[] = "/tmp/fw-grid-print-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    auto job = host::PrintJob::toPdf((dir / "fail.pdf").string(), "grid");
    auto g = job->getGraphics();
    EXPECT_THROW(grid.print(*g), rt::IllegalStateException);
    g->dispose();
    job->end();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(grid.m_gg.get(), screenGraphics);
    EXPECT_FALSE(grid.printMode());
    EXPECT_TRUE(sameImage(*screenBefore, *grid.image()));
    grid.setColBgColor(1, Color::red);
    auto image = redrawAndGrab(grid); // the screen draws as before
    EXPECT_EQ(at(*image, 80, rowY(0) + 10), Color::red);
}
