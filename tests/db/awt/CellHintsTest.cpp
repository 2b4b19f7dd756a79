// SPDX-License-Identifier: MIT
// CellHints: per-attribute cascade (cell over row over column), the working record's fill from
// the grid, prototype and control bits, and the drawn frame.
#include "db/awt/CellHints.h"

#include "TableViewStub.h"
#include "db/awt/DefaultDataSource.h"
#include "host/Component.h"
#include "host/Graphics.h"
#include "host/Image.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace formwork;

using db::awt::CellHints;
using db::awt::TableCell;
using db::awt::test::StubCell;
using db::awt::test::StubView;
using host::Color;

namespace {

// One attribute: how to give a record its level's value (0 column, 1 row, 2 cell), how to read
// it back, and how to resolve it from the three levels the way the grid does.
struct Attribute {
    const char* name;
    // The cascade test sets or clears this bit itself after calling write, so a case does not
    // depend on whether the attribute's setter raises it.
    int bit;
    std::function<void(CellHints&, int level)> write;
    // Values are read and resolved as text, so numbers, colours, fonts and pointers can all be
    // compared by the same EXPECT_EQ.
    std::function<std::string(const CellHints&)> read;
    std::function<std::string(const CellHints& col, const CellHints* row, const CellHints* cell)>
        resolve;
};

std::string str(const Color& c) {
    return c.toString();
}
std::string str(int v) {
    return std::to_string(v);
}
std::string str(bool v) {
    return v ? "true" : "false";
}
// Compares objects by identity, through their address. The language ranks pointer to void* above
// pointer to bool, so pointers land here; without this overload they would take the bool one, and
// two different controls would both read "true" and compare equal.
std::string str(const void* p) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(p));
}

const Color levelColors[3] = {Color::red, Color::green, Color::blue};

// Line attributes resolve into a working record through cascadeLineStyles.
template <class Read>
std::function<std::string(const CellHints&, const CellHints*, const CellHints*)>
viaLines(Read read) {
    // The reader is captured by value because the returned function lives on in the attribute
    // table after this call has ended.
    return [read](const CellHints& col, const CellHints* row, const CellHints* cell) {
        // The line cascade returns nothing to compare. It writes its results into the record it is
        // called on, so each resolve starts from a fresh one and reads the attribute back from
        // there.
        CellHints working(nullptr);
        // The order here is row, cell, column, unlike the column, row, cell order of the resolve
        // functions. Row and cell may be null; the column comes from a reference and is always
        // there.
        working.cascadeLineStyles(row, cell, &col);
        return read(working);
    };
}

} // namespace

TEST(CellHints, CascadeResolvesEachAttributeCellOverRowOverColumn) {
    // Only the addresses of these objects matter, as three distinguishable values. The lambdas in
    // the table capture the arrays by reference and the records are given pointers into them, so
    // they are declared ahead of both and outlive them.
    host::Component controls[3];
    rt::Object storage[3];
    db::awt::DefaultDataSource source(nullptr);
    std::shared_ptr<TableCell> prototypes[3] = {std::make_shared<StubCell>(&source, 0, 0),
                                                std::make_shared<StubCell>(&source, 0, 0),
                                                std::make_shared<StubCell>(&source, 0, 0)};
    const host::Font fonts[3] = {host::Font("Dialog", 0, 10), host::Font("Dialog", 0, 14),
                                 host::Font("Serif", 1, 18)};

    // Each write derives its value from the level, so the levels can be told apart: a line style
    // is 1 for the column, 2 for the row and 3 for the cell. Editable has just two values, false
    // for the row and true for the other two, so it cannot show a mix-up between column and cell.
    const Attribute attributes[] = {
        {"align", CellHints::ALIGN_BIT, [](CellHints& h, int l) { h.setAlignment(l); },
         [](const CellHints& h) { return str(h.alignment()); },
         [](const CellHints& c, auto* r, auto* k) { return str(c.cascadeAlignment(r, k)); }},
        {"valign", CellHints::VALIGN_BIT, [](CellHints& h, int l) { h.setVAlignment(l); },
         [](const CellHints& h) { return str(h.vAlignment()); },
         [](const CellHints& c, auto* r, auto* k) { return str(c.cascadeVAlignment(r, k)); }},
        {"editable", CellHints::EDITABLE_BIT, [](CellHints& h, int l) { h.setEditable(l != 1); },
         [](const CellHints& h) { return str(h.editable()); },
         [](const CellHints& c, auto* r, auto* k) { return str(c.cascadeEditable(r, k)); }},
        {"font", CellHints::FONT_BIT, [&](CellHints& h, int l) { h.setFont(fonts[l]); },
         [](const CellHints& h) { return h.font().toString(); },
         [](const CellHints& c, auto* r, auto* k) { return c.cascadeFont(r, k).toString(); }},
        {"fg", CellHints::FG_BIT, [](CellHints& h, int l) { h.setFg(levelColors[l]); },
         [](const CellHints& h) { return str(h.foreground()); },
         [](const CellHints& c, auto* r, auto* k) { return str(c.cascadeForeground(r, k)); }},
        {"bg", CellHints::BG_BIT, [](CellHints& h, int l) { h.setBg(levelColors[l]); },
         [](const CellHints& h) { return str(h.background()); },
         [](const CellHints& c, auto* r, auto* k) { return str(c.cascadeBackground(r, k)); }},
        {"hfg", CellHints::HFG_BIT, [](CellHints& h, int l) { h.setHfg(levelColors[l]); },
         [](const CellHints& h) { return str(h.hlForeground()); },
         [](const CellHints& c, auto* r, auto* k) { return str(c.cascadeHlForeground(r, k)); }},
        {"hbg", CellHints::HBG_BIT, [](CellHints& h, int l) { h.setHbg(levelColors[l]); },
         [](const CellHints& h) { return str(h.hlBackground()); },
         [](const CellHints& c, auto* r, auto* k) { return str(c.cascadeHlBackground(r, k)); }},
        {"control", CellHints::CONTROL_BIT,
         [&](CellHints& h, int l) { h.setControl(&controls[l]); },
         [](const CellHints& h) { return str(h.control()); },
         [](const CellHints& c, auto* r, auto* k) { return str(c.cascadeControl(r, k)); }},
        {"storage", CellHints::OBJECT_BIT,
         [&](CellHints& h, int l) { h.setCellStorage(&storage[l]); },
         [](const CellHints& h) { return str(h.cellStorage()); },
         [](const CellHints& c, auto* r, auto* k) { return str(c.cascadeStorage(r, k)); }},
        {"default cell", CellHints::DEFAULT_BIT,
         [&](CellHints& h, int l) { h.setDefaultCell(prototypes[l]); },
         [](const CellHints& h) { return str(h.defaultCell()); },
         [](const CellHints& c, auto* r, auto* k) { return str(c.cascadeDefaultCell(r, k)); }},
        {"top style", CellHints::LINE_TOP_STYLE_BIT,
         [](CellHints& h, int l) { h.setTopLineStyle(l + 1); },
         [](const CellHints& h) { return str(h.lineTopStyle()); },
         viaLines([](const CellHints& h) { return str(h.lineTopStyle()); })},
        {"left style", CellHints::LINE_LEFT_STYLE_BIT,
         [](CellHints& h, int l) { h.setLeftLineStyle(l + 1); },
         [](const CellHints& h) { return str(h.lineLeftStyle()); },
         viaLines([](const CellHints& h) { return str(h.lineLeftStyle()); })},
        {"bottom style", CellHints::LINE_BOTTOM_STYLE_BIT,
         [](CellHints& h, int l) { h.setBottomLineStyle(l + 1); },
         [](const CellHints& h) { return str(h.lineBottomStyle()); },
         viaLines([](const CellHints& h) { return str(h.lineBottomStyle()); })},
        {"right style", CellHints::LINE_RIGHT_STYLE_BIT,
         [](CellHints& h, int l) { h.setRightLineStyle(l + 1); },
         [](const CellHints& h) { return str(h.lineRightStyle()); },
         viaLines([](const CellHints& h) { return str(h.lineRightStyle()); })},
        {"top color", CellHints::LINE_TOP_COLOR_BIT,
         [](CellHints& h, int l) { h.setTopLineColor(levelColors[l]); },
         [](const CellHints& h) { return str(h.lineTopColor()); },
         viaLines([](const CellHints& h) { return str(h.lineTopColor()); })},
        {"left color", CellHints::LINE_LEFT_COLOR_BIT,
         [](CellHints& h, int l) { h.setLeftLineColor(levelColors[l]); },
         [](const CellHints& h) { return str(h.lineLeftColor()); },
         viaLines([](const CellHints& h) { return str(h.lineLeftColor()); })},
        {"bottom color", CellHints::LINE_BOTTOM_COLOR_BIT,
         [](CellHints& h, int l) { h.setBottomLineColor(levelColors[l]); },
         [](const CellHints& h) { return str(h.lineBottomColor()); },
         viaLines([](const CellHints& h) { return str(h.lineBottomColor()); })},
        {"right color", CellHints::LINE_RIGHT_COLOR_BIT,
         [](CellHints& h, int l) { h.setRightLineColor(levelColors[l]); },
         [](const CellHints& h) { return str(h.lineRightColor()); },
         viaLines([](const CellHints& h) { return str(h.lineRightColor()); })},
    };

    // Which levels set the attribute, whether row and cell records exist, and the winner.
    struct Case {
        const char* name;
        bool colSet, rowSet, cellSet;
        // False passes null for row and cell, which is a different path from records that exist
        // but have the bit cleared.
        bool withRecords;
        // Index of the level whose value must come out. It is 0 even when no level sets the bit,
        // because the column is the fallback and its value counts whether or not its own bit is
        // set.
        int winner;
    } cases[] = {
        {"cell set", false, true, true, true, 2},
        {"cell set alone", false, false, true, true, 2},
        {"row set", true, true, false, true, 1},
        {"column set", true, false, false, true, 0},
        {"none set", false, false, false, true, 0},
        {"no row or cell record", false, false, false, false, 0},
    };

    for (const auto& a : attributes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(a.name) + ": " + c.name);
            // New records for each case keep bits raised by one case or attribute from leaking
            // into the next.
            CellHints levels[3] = {CellHints(nullptr), CellHints(nullptr), CellHints(nullptr)};
            const bool set[3] = {c.colSet, c.rowSet, c.cellSet};
            for (int l = 0; l < 3; ++l) {
                // The value is written first and the bit adjusted afterwards. A setter such as
                // setTopLineStyle raises its own bit, so the other order would undo the clear.
                // Levels with a cleared bit still hold their own value, which exposes a cascade
                // that reads values without checking bits.
                a.write(levels[l], l);
                if (set[l])
                    levels[l].set(a.bit);
                else
                    levels[l].clear(a.bit);
            }
            const CellHints* row = c.withRecords ? &levels[1] : nullptr;
            const CellHints* cell = c.withRecords ? &levels[2] : nullptr;
            // For "top style" with "row set", the levels hold 1, 2 and 3 and the cell's bit is
            // cleared. The cascade passes over the cell's 3 and takes the row's 2, and the winner,
            // level 1, also reads "2".
            EXPECT_EQ(a.resolve(levels[0], row, cell), a.read(levels[c.winner]));
        }
    }
}

TEST(CellHints, FreshRecordDefaults) {
    CellHints h(nullptr);
    // With no bit raised, a fresh row or cell record overrides nothing in a cascade, although its
    // getters already return the usable defaults checked below.
    EXPECT_EQ(h.getBits(), 0);
    EXPECT_EQ(h.alignment(), 0);
    EXPECT_EQ(h.vAlignment(), 0);
    EXPECT_TRUE(h.editable());
    EXPECT_EQ(h.font(), CellHints::stdFont());
    EXPECT_EQ(CellHints::stdFont().getName(), "Dialog");
    EXPECT_EQ(CellHints::stdFont().getSize(), 12);
    EXPECT_EQ(h.foreground(), Color::black);
    EXPECT_EQ(h.background(), Color::white);
    EXPECT_EQ(h.hlForeground(), Color::white);
    EXPECT_EQ(h.hlBackground(), Color::blue);
    EXPECT_FALSE(h.highlighted());
    EXPECT_EQ(h.lineTopStyle(), 1);
    EXPECT_EQ(h.lineRightStyle(), 1);
    EXPECT_EQ(h.lineBottomColor(), Color::gray);
    EXPECT_EQ(h.defaultCell(), nullptr);
    EXPECT_EQ(h.control(), nullptr);
    EXPECT_EQ(h.cellStorage(), nullptr);
}

TEST(CellHints, ClearingALineBitStopsTheOverrideButKeepsTheValue) {
    CellHints col(nullptr), row(nullptr), working(nullptr);
    // The setter raises the style bit itself, so the row wins in the next cascade without a
    // separate call to set.
    row.setTopLineStyle(2);
    working.cascadeLineStyles(&row, nullptr, &col);
    EXPECT_EQ(working.lineTopStyle(), 2);
    // Only the bit goes. The stored 2 stays readable, so a getter alone does not tell whether a
    // record takes part in the cascade.
    row.clearTopLineStyle();
    EXPECT_FALSE(row.get(CellHints::LINE_TOP_STYLE_BIT));
    EXPECT_EQ(row.lineTopStyle(), 2);
    // The working record still holds 2 from the first run. The second run has to overwrite it with
    // the column's default of 1 and not merely skip levels whose bit is clear.
    working.cascadeLineStyles(&row, nullptr, &col);
    EXPECT_EQ(working.lineTopStyle(), 1);
}

TEST(CellHints, DefaultCellCarriesItsAuxiliaryControl) {
    db::awt::DefaultDataSource source(nullptr);
    host::Component dropDown;
    auto withControl = std::make_shared<StubCell>(&source, 0, 0);
    withControl->aux = &dropDown;
    CellHints h(nullptr);

    // One call raises two bits: the prototype brings its auxiliary control along, and that becomes
    // the record's control.
    h.setDefaultCell(withControl);
    EXPECT_TRUE(h.get(CellHints::DEFAULT_BIT));
    EXPECT_TRUE(h.get(CellHints::CONTROL_BIT));
    EXPECT_EQ(h.control(), &dropDown);

    // A prototype without an auxiliary control replaces the first one, and the control bit must
    // fall with it. Otherwise the record would go on offering the previous prototype's drop-down.
    h.setDefaultCell(std::make_shared<StubCell>(&source, 0, 0));
    EXPECT_TRUE(h.get(CellHints::DEFAULT_BIT));
    EXPECT_FALSE(h.get(CellHints::CONTROL_BIT));

    h.setDefaultCell(nullptr);
    EXPECT_FALSE(h.get(CellHints::DEFAULT_BIT));
    // No storage was set on this record before, so this shows that a null storage does not raise
    // the bit. It does not exercise lowering one that was raised.
    h.setCellStorage(nullptr);
    EXPECT_FALSE(h.get(CellHints::OBJECT_BIT));
}

TEST(CellHints, SetHintsFillsTheWorkingRecordFromTheGrid) {
    StubView view;
    db::awt::DefaultDataSource source(&view);
    StubCell cell(&source, 2, 1);
    CellHints rowRecord(&view), cellRecord(&view);
    // The column provides all three values, and the row and cell records each override one.
    // Foreground goes from red to the cell's blue, background from yellow to the row's green, and
    // alignment stays at the column's 2.
    view.col.setFg(Color::red);
    view.col.setBg(Color::yellow);
    view.col.setAlignment(2);
    rowRecord.setBg(Color::green);
    rowRecord.set(CellHints::BG_BIT);
    cellRecord.setFg(Color::blue);
    cellRecord.set(CellHints::FG_BIT);
    // No set call is needed here, since line style setters raise their own bit.
    cellRecord.setBottomLineStyle(0);
    // The view holds plain pointers to these local records, so they have to stay alive for as long
    // as setHints is called.
    view.row = &rowRecord;
    view.cell = &cellRecord;
    view.highlighted = true;

    CellHints working(&view);
    // A fresh record has 0 here, so a 2 that is still present after setHints proves the value was
    // not touched.
    working.setVAlignment(2);
    // The view passed to the constructor is where the levels, the bounds and the highlight come
    // from; the caller supplies only the cell.
    working.setHints(&cell);
    EXPECT_EQ(working.getCell(), &cell);
    EXPECT_EQ(working.bounds(), view.bounds);
    EXPECT_EQ(working.alignment(), 2);
    EXPECT_EQ(working.foreground(), Color::blue);
    EXPECT_EQ(working.background(), Color::green);
    EXPECT_TRUE(working.highlighted());
    EXPECT_EQ(working.lineBottomStyle(), 0);
    EXPECT_EQ(working.lineTopStyle(), 1);
    EXPECT_EQ(working.vAlignment(), 2); // setHints leaves it alone

    // The corner takes the row-label record's colours and the whole-grid selection.
    StubCell corner(&source, 0, 0, TableCell::CORNER_CELL);
    // The row and cell records are still installed in the view. A black foreground and an
    // alignment of 1, in place of blue and 2, therefore show that the corner bypasses the ordinary
    // cascade.
    view.rowHeadings.setBg(Color::lightGray);
    view.rowHeadings.setAlignment(1);
    // The per-cell highlight answer remains true, so the false result below can only come from the
    // whole-view selection.
    view.viewSelected = false;
    // Reusing the same working record also checks that the previous cell's colours, alignment and
    // highlight are overwritten.
    working.setHints(&corner);
    EXPECT_EQ(working.background(), Color::lightGray);
    EXPECT_EQ(working.foreground(), Color::black);
    EXPECT_EQ(working.alignment(), 1);
    EXPECT_FALSE(working.highlighted());
}

namespace {

// Pixels of a record's frame drawn on white.
std::shared_ptr<host::Image> drawFrame(const CellHints& h) {
    // The canvas is larger than the 10 by 6 frame placed at (2, 2), which leaves white pixels
    // outside it to catch a line drawn too far.
    auto image = host::Image::create(20, 12, Color::white);
    auto g = image->getGraphics();
    h.drawBoundary(*g);
    g->dispose();
    return image;
}

} // namespace

TEST(CellHints, DrawBoundaryDrawsEachEdgeInItsStyle) {
    CellHints h(nullptr);
    // The edges lie inside the bounds: the right one is at x = 2 + 10 - 1 = 11 and the bottom one
    // at y = 2 + 6 - 1 = 7.
    h.setBounds({2, 2, 10, 6});
    auto thin = drawFrame(h);
    // The four corners come first, then one point on each of the four edges.
    for (auto [x, y] : {std::pair{2, 2}, {11, 2}, {2, 7}, {11, 7}, {6, 2}, {2, 5}, {11, 5}, {6, 7}})
        EXPECT_EQ(thin->getColor(x, y), Color::gray) << x << "," << y;
    // One point inside the frame, then one just past the right edge and one just below the bottom
    // edge.
    EXPECT_EQ(thin->getColor(6, 4), Color::white);
    EXPECT_EQ(thin->getColor(12, 2), Color::white);
    EXPECT_EQ(thin->getColor(2, 8), Color::white);

    // Style 2 is two pixels thick and grows inwards: the top line covers y = 2 and 3, the right
    // line x = 11 and 10. The samples keep away from the top right corner, where red and blue
    // meet.
    h.setTopLineStyle(2);
    h.setTopLineColor(Color::red);
    h.setRightLineStyle(2);
    h.setRightLineColor(Color::blue);
    auto thick = drawFrame(h);
    EXPECT_EQ(thick->getColor(6, 2), Color::red);
    EXPECT_EQ(thick->getColor(6, 3), Color::red);
    EXPECT_EQ(thick->getColor(11, 5), Color::blue);
    EXPECT_EQ(thick->getColor(10, 5), Color::blue);
    EXPECT_EQ(thick->getColor(6, 4), Color::white);

    // Style 0 draws nothing, and since a fresh record has style 1 it must be set on all four
    // sides.
    CellHints none(nullptr);
    none.setBounds({2, 2, 10, 6});
    none.setTopLineStyle(0);
    none.setLeftLineStyle(0);
    none.setBottomLineStyle(0);
    none.setRightLineStyle(0);
    auto blank = drawFrame(none);
    // The whole canvas is scanned, so a stray pixel anywhere is found. ASSERT stops at the first
    // one instead of reporting up to 240 failures.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(blank->getColor(x, y), Color::white) << x << "," << y;
}

TEST(CellHints, HighlightSwapsTheColoursUsed) {
    auto image = host::Image::create(4, 4);
    auto g = image->getGraphics();
    CellHints h(nullptr);
    // These two calls change the current colour of the graphics, not the record. Which pair they
    // use depends on the highlight flag: black on white normally, white on blue when highlighted.
    h.setForeground(*g);
    EXPECT_EQ(g->getColor(), Color::black);
    h.setBackground(*g);
    EXPECT_EQ(g->getColor(), Color::white);
    h.setHighlighted(true);
    h.setForeground(*g);
    EXPECT_EQ(g->getColor(), Color::white);
    h.setBackground(*g);
    EXPECT_EQ(g->getColor(), Color::blue);

    h.setBounds({1, 1, 2, 2});
    h.clip(*g);
    // The clip is optional, so the test has to stop here if none is set; the next line
    // dereferences it.
    ASSERT_TRUE(g->getClipBounds().has_value());
    EXPECT_EQ(*g->getClipBounds(), host::Rectangle(1, 1, 2, 2));
}
