// SPDX-License-Identifier: MIT
// ButtonCell: the press / drag / release cycle and its button events, focus capture, and pixel
// checks of the raised and lowered 3-D button and of its text placement.
#include "db/awt/ButtonCell.h"

#include "db/awt/CellTestView.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/event/CellEvent.h"
#include "host/FontMetrics.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "rt/Exception.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace formwork;

using db::awt::ButtonCell;
using db::awt::DefaultDataSource;
using db::awt::ImageStringData;
using db::awt::TableCell;
using db::awt::event::CellEvent;
using db::awt::test::CellTestView;
using host::Color;

namespace {

// The tests drive a single cell by hand-made events and read the results from the view: which cell
// holds the capture, the ids of the routed events in order, and the counts of redraws and
// releases. The view is declared before the source and the cell because both are constructed with
// its address.
class ButtonCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.source = &source;
        // The cell is 80 by 19 pixels, away from the origin, so code that forgot to add the cell's
        // position would show up in the hit tests and pixel checks.
        view.bounds = {10, 20, 80, 19};
        source.setData(0, 0, std::make_unique<ImageStringData>(&source, "Name"));
        view.col.setBg(Color::lightGray);
    }
    // x and y relative to the cell.
    void mouse(int id, int x, int y) {
        // The host event has the same id in every call and serves to carry the position, in view
        // coordinates. What happened is told by the id of the CellEvent around it.
        host::MouseEvent m(nullptr, host::MouseEvent::MOUSE_DRAGGED, 0, 0, view.bounds.x + x,
                           view.bounds.y + y, 0, false);
        CellEvent e(&view, &cell, &m, id);
        cell.mouseEvent(e);
    }

    CellTestView view;
    DefaultDataSource source{&view};
    ButtonCell cell{&view, &source};
};

TEST_F(ButtonCellTest, PressAndReleaseInsideRoutesButtonUp) {
    mouse(CellEvent::MOUSE_PRESSED, 10, 5);
    // The capture lets the cell go on getting drags and the release after the pointer has left it.
    EXPECT_EQ(view.captured, &cell);
    EXPECT_TRUE(cell.isPressed());
    EXPECT_FALSE(cell.isDrawUp());
    mouse(CellEvent::MOUSE_RELEASED, 12, 6);
    // The release is not routed under its own id: what listeners get after the press is the
    // button-up event.
    EXPECT_EQ(view.routed,
              (std::vector<int>{CellEvent::MOUSE_PRESSED, CellEvent::BUTTON_UP_EVENT}));
    EXPECT_FALSE(cell.isPressed());
    EXPECT_TRUE(cell.isDrawUp());
    EXPECT_EQ(view.captured, nullptr);
    // One redraw for going down and one for coming up.
    EXPECT_EQ(view.redraws, 2);
}

TEST_F(ButtonCellTest, DraggingOutAndBackFlickersAndReleaseOutsideRoutesNoButtonUp) {
    mouse(CellEvent::MOUSE_PRESSED, 10, 5);
    mouse(CellEvent::MOUSE_DRAGGED, 20, 6);  // still inside: nothing
    // The cell is 80 wide, so 95 lies outside. The button rises at the crossing, and the move to
    // 96 adds no second event.
    mouse(CellEvent::MOUSE_DRAGGED, 95, 6);  // out
    mouse(CellEvent::MOUSE_DRAGGED, 96, 6);  // still out: nothing
    mouse(CellEvent::MOUSE_DRAGGED, 30, 8);  // back in
    mouse(CellEvent::MOUSE_DRAGGED, 30, 19); // out at the bottom edge (not strictly inside)
    // The button is drawn raised while the press is still going on, which is why drawing and
    // pressing are separate states.
    EXPECT_TRUE(cell.isDrawUp());
    mouse(CellEvent::MOUSE_RELEASED, 30, 40);
    // The release at y 40 adds nothing to the list: the last drag had already raised the button,
    // and a button-up event needs a release inside.
    EXPECT_EQ(view.routed,
              (std::vector<int>{CellEvent::MOUSE_PRESSED, CellEvent::BUTTON_FLICKER_UP_EVENT,
                                CellEvent::BUTTON_FLICKER_DOWN_EVENT,
                                CellEvent::BUTTON_FLICKER_UP_EVENT}));
    EXPECT_FALSE(cell.isPressed());
    EXPECT_EQ(view.releases, 1);
}

TEST_F(ButtonCellTest, DragWithoutAPressDoesNotFlicker) {
    CellEvent got(&view, &cell, nullptr, CellEvent::GOT_FOCUS);
    cell.focusEvent(got); // the focus alone gives the capture
    EXPECT_EQ(view.captured, &cell);
    // The cell has the capture but no press, so the next three events, which would flicker and
    // fire after a press, must do nothing.
    mouse(CellEvent::MOUSE_DRAGGED, 95, 6);
    mouse(CellEvent::MOUSE_DRAGGED, 30, 8);
    mouse(CellEvent::MOUSE_RELEASED, 30, 8);
    EXPECT_EQ(view.routed, (std::vector<int>{CellEvent::GOT_FOCUS}));
    CellEvent lost(&view, &cell, nullptr, CellEvent::LOST_FOCUS);
    cell.focusEvent(lost);
    EXPECT_EQ(view.captured, nullptr);
    EXPECT_EQ(view.routed.back(), CellEvent::LOST_FOCUS);
}

TEST_F(ButtonCellTest, KindsCoordinatesCloneAndFixedAnswers) {
    ButtonCell heading(1, 3); // counted from 1
    EXPECT_EQ(heading.getCoordinates(), (db::awt::Coordinate{0, 2}));
    EXPECT_EQ(cell.type(TableCell::COL_HEADING), TableCell::COL_HEADING);
    try {
        cell.type(7);
        ADD_FAILURE();
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Invalid cell type");
    }
    cell.setCoordinates({0, 0});
    std::unique_ptr<TableCell> copy = cell.cloneCell();
    auto& c = dynamic_cast<ButtonCell&>(*copy);
    EXPECT_EQ(c.type(), TableCell::COL_HEADING);
    EXPECT_EQ(c.getView(), &view);
    EXPECT_EQ(c.getData()->toString(), "Name");
    EXPECT_FALSE(cell.isCellTypeEditable());
    EXPECT_TRUE(cell.canLoseFocus());
    EXPECT_TRUE(cell.loseFocusOnArrow());
    EXPECT_EQ(cell.auxControl(), nullptr);
    EXPECT_EQ(cell.stats(), "ButtonCell: row=0 col=0 text=Name");

    // Keys do nothing, and reset drops a press.
    host::KeyEvent key(nullptr, host::KeyEvent::KEY_PRESSED, 0, 0, host::KeyEvent::VK_A, U'a');
    CellEvent k(&view, &cell, &key, CellEvent::KEY_PRESSED);
    cell.keyEvent(k);
    EXPECT_TRUE(view.routed.empty());
    mouse(CellEvent::MOUSE_PRESSED, 5, 5);
    cell.reset();
    EXPECT_FALSE(cell.isPressed());
    EXPECT_TRUE(cell.isDrawUp());

    EXPECT_TRUE(cell.imageUpdate(nullptr, host::ImageObserver::SOMEBITS, 0, 0, 1, 1));
    EXPECT_FALSE(cell.imageUpdate(nullptr, host::ImageObserver::ALLBITS, 0, 0, 1, 1));
    EXPECT_FALSE(cell.imageUpdate(nullptr, host::ImageObserver::ABORT, 0, 0, 1, 1));
    EXPECT_EQ(view.asyncRedraws, 1);
}

TEST_F(ButtonCellTest, RaisedAndLoweredEdges) {
    const host::Rectangle& r = view.bounds;
    const int midX = r.x + r.width / 2;
    const int midY = r.y + r.height / 2;
    // Each probe is a pixel with its colour in both states. Lowering swaps white and gray on the
    // inner edges; the black frame, the face and the surroundings stay. The probes sit in the
    // middle of an edge because at the corners two edges meet.
    struct Edge {
        const char* name;
        int x;
        int y;
        Color up;
        Color down;
    } edges[] = {
        {"outer top", midX, r.y, Color::black, Color::black},
        {"outer left", r.x, midY, Color::black, Color::black},
        {"outer bottom", midX, r.y + r.height - 1, Color::black, Color::black},
        {"outer right", r.x + r.width - 1, midY, Color::black, Color::black},
        {"inner top", midX, r.y + 1, Color::white, Color::gray},
        {"inner left", r.x + 1, midY, Color::white, Color::gray},
        {"inner bottom", midX, r.y + r.height - 2, Color::gray, Color::white},
        {"inner right", r.x + r.width - 2, midY, Color::gray, Color::white},
        {"face", r.x + r.width - 6, midY, Color::lightGray, Color::lightGray},
        {"outside", r.x + r.width, midY, Color::white, Color::white},
    };
    view.draw(cell);
    for (const Edge& e : edges)
        EXPECT_EQ(view.pixel(e.x, e.y), e.up) << "raised " << e.name;
    // The press is not released, so the second drawing shows the lowered button.
    mouse(CellEvent::MOUSE_PRESSED, 10, 5);
    view.draw(cell);
    for (const Edge& e : edges)
        EXPECT_EQ(view.pixel(e.x, e.y), e.down) << "lowered " << e.name;
}

// Ink is a pixel whose channels average below 100. Black text has the sum 0 and counts; a middle
// gray of 128 per channel has 384 and does not.
bool isInk(const Color& c) {
    return c.getRed() + c.getGreen() + c.getBlue() < 3 * 100;
}

// Leftmost and rightmost text ink inside the button's edges.
std::pair<int, int> inkColumns(const CellTestView& view) {
    const host::Rectangle& r = view.bounds;
    // The starting values stand for no ink at all: a maxX still at -1 means that no text was
    // drawn.
    int minX = 1 << 20;
    int maxX = -1;
    // Two pixels are left out on each side, because the black frame would otherwise count as ink.
    for (int y = r.y + 2; y < r.y + r.height - 2; ++y) {
        for (int x = r.x + 2; x < r.x + r.width - 2; ++x) {
            if (isInk(view.pixel(x, y))) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    }
    return {minX, maxX};
}

TEST_F(ButtonCellTest, TextIsAlignedAndChopped) {
    // Measures with the column's font, so the expected positions follow whatever font the view
    // has.
    host::FontMetrics fm(view.col.font());
    const host::Rectangle& r = view.bounds;
    const int sw = fm.stringWidth("Name");
    const struct {
        int align;
        // With the cell at x 10, 80 wide, and a text of 30 pixels, the text would start at 17 on
        // the left, 35 in the centre and 55 on the right.
        int textX;
    } cases[] = {{0, r.x + 7}, {1, r.x + (r.width - sw) / 2}, {2, r.x + r.width - sw - 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        view.col.setAlignment(c.align);
        // A new canvas for each alignment, so that ink of the previous text is not measured again.
        view.makeCanvas();
        view.draw(cell);
        auto [minX, maxX] = inkColumns(view);
        EXPECT_GE(minX, c.textX);
        // The first glyph may leave a pixel or two blank before its ink starts.
        EXPECT_LE(minX, c.textX + 2);
        EXPECT_LE(maxX, c.textX + sw);
    }

    // A text wider than the button less 10 keeps its longest prefix narrower than that.
    source.setData(0, 0, std::make_unique<ImageStringData>(&source, "Description of it"));
    view.col.setAlignment(0);
    view.makeCanvas();
    view.draw(cell);
    int width = 0;
    for (char ch : std::string("Description of it")) {
        // The limit is 70 for this cell, and the prefix must stay below it: a character that
        // brought the width to exactly 70 would be left out.
        if (width + fm.charWidth(char32_t(ch)) >= r.width - 10)
            break;
        width += fm.charWidth(char32_t(ch));
    }
    auto [minX, maxX] = inkColumns(view);
    EXPECT_GE(minX, r.x + 7);
    EXPECT_LT(maxX, r.x + 7 + width);
    // The ink must also come within 12 pixels of the prefix's end, so a text cut much too short
    // fails as well.
    EXPECT_GT(maxX, r.x + 7 + width - 12);
}

TEST_F(ButtonCellTest, MissingValueDrawsAnEmptyButton) {
    cell.setCoordinates({5, 5});
    // This source is given no data, so the cell has nothing to show at its coordinates.
    DefaultDataSource bare(&view);
    cell.setTableView(&view, &bare);
    view.draw(cell);
    auto [minX, maxX] = inkColumns(view);
    EXPECT_EQ(maxX, -1);
    // The raised edge is still there: a missing value costs the button its text, not its drawing.
    EXPECT_EQ(view.pixel(view.bounds.x + 1, view.bounds.y + 1), Color::white);
    // The failed lookup comes back as a text, so describing such a cell does not throw.
    EXPECT_EQ(cell.toString(), "ERROR getting data");
}

} // namespace
