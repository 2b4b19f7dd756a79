// SPDX-License-Identifier: MIT
// Layout managers: where each places children, and the sizes it asks for, as tables of cases.
// Containers are laid out with validate(), which works before they have peers.
#include "host/BorderLayout.h"
#include "host/CardLayout.h"
#include "host/FlowLayout.h"
#include "host/GridBagConstraints.h"
#include "host/GridBagLayout.h"
#include "host/GridLayout.h"
#include "host/Panel.h"
#include "rt/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace formwork;

using namespace host;

namespace {

// A child whose preferred size is fixed by the test, so the expected bounds depend on the layout's
// arithmetic alone and not on fonts or a peer.
class Box : public Component {
public:
    Box(int w, int h) { setPreferredSize({w, h}); }
};

// One child to add. An empty constraints value stands for adding it without any.
struct Placed {
    Dimension pref;
    Constraints constraints;
};

// One row of a table. The layout is a factory because each run hands a fresh manager over to its
// own panel; expected lists the bounds in the order the children were added.
struct Case {
    std::string name;
    std::function<std::unique_ptr<LayoutManager>()> layout;
    std::vector<Placed> children;
    Dimension size;                  // the container's size for the layout
    std::vector<Rectangle> expected; // the children's bounds afterwards
    Dimension preferred;             // what the layout asks for
};

// Adds the children by pointer, sizes the panel and validates it, then compares bounds by index.
// The name goes into the trace, since all the cases of a table fail on the same source lines.
void runCase(const Case& c) {
    SCOPED_TRACE(c.name);
    Panel panel(c.layout());
    std::vector<std::unique_ptr<Box>> boxes;
    for (const Placed& p : c.children) {
        boxes.push_back(std::make_unique<Box>(p.pref.width, p.pref.height));
        panel.add(boxes.back().get(), p.constraints);
    }
    panel.setSize(c.size);
    panel.validate();
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(boxes[i]->getBounds(), c.expected[i]) << "child " << i;
    }
    // The preferred size comes from the children and not from the current size: the "wraps" case
    // for FlowLayout is laid out 80 wide and still asks for 110 by 30, the size of a single row.
    EXPECT_EQ(panel.getPreferredSize(), c.preferred);
    EXPECT_TRUE(panel.isValid());
}

// Shortens the tables: whatever a case leaves out means no weight, centred, not filled, no insets
// and no padding.
GridBagConstraints gbc(int x, int y, int w, int h, double wx = 0, double wy = 0,
                       int anchor = GridBagConstraints::CENTER, int fill = GridBagConstraints::NONE,
                       Insets insets = {}, int ipadx = 0, int ipady = 0) {
    return GridBagConstraints(x, y, w, h, wx, wy, anchor, fill, insets, ipadx, ipady);
}

// Captures the alignment by value, because the returned factory runs after this function's
// parameter is gone.
auto flow(int align) {
    return [align] { return std::make_unique<FlowLayout>(align); };
}

} // namespace

TEST(LayoutTest, FlowLayoutRowsAlignAndWrap) {
    // With the default gaps of 5 the row takes 3 * 30 + 4 * 5 = 110, and 20 + 2 * 5 = 30 in
    // height. The middle child is taller, so the 10-high ones are centred on it and start at y = 5
    // + 5 = 10.
    std::vector<Placed> three{{{30, 10}, {}}, {{30, 20}, {}}, {{30, 10}, {}}};
    // In a width of 200, 90 are spare: centring starts at 45 + 5 = 50, left at 5 and right at 95.
    // In a width of 80, 70 remain between the edge gaps, so two children (65) fit and start at 5 +
    // 5 / 2 = 7, rounded down. The third wraps to y = 5 + 20 + 5 = 30 and is centred by itself at
    // x = 25.
    Case cases[] = {
        {"center",
         flow(FlowLayout::CENTER),
         three,
         {200, 50},
         {{50, 10, 30, 10}, {85, 5, 30, 20}, {120, 10, 30, 10}},
         {110, 30}},
        {"left",
         flow(FlowLayout::LEFT),
         three,
         {200, 50},
         {{5, 10, 30, 10}, {40, 5, 30, 20}, {75, 10, 30, 10}},
         {110, 30}},
        {"right",
         flow(FlowLayout::RIGHT),
         three,
         {200, 50},
         {{95, 10, 30, 10}, {130, 5, 30, 20}, {165, 10, 30, 10}},
         {110, 30}},
        {"wraps",
         flow(FlowLayout::CENTER),
         three,
         {80, 80},
         {{7, 10, 30, 10}, {42, 5, 30, 20}, {25, 30, 30, 10}},
         {110, 30}},
        {"gaps",
         [] { return std::make_unique<FlowLayout>(FlowLayout::LEFT, 0, 0); },
         three,
         {200, 50},
         {{0, 5, 30, 10}, {30, 0, 30, 20}, {60, 5, 30, 10}},
         {90, 20}},
    };
    for (const Case& c : cases)
        runCase(c);
}

TEST(LayoutTest, BorderLayoutFillsTheRegions) {
    auto gaps = [] { return std::make_unique<BorderLayout>(2, 3); };
    // Gaps are 2 across and 3 down. North and South take the full width first, so the middle row
    // runs from 10 + 3 = 13 and is 80 - 13 - 18 = 49 high; the centre gets 88 - 2 - 12 = 74 in
    // width. The preferred width is the larger of the middle row and the widest of North and
    // South: 31 in the first case, but 20 in the last, where the row needs only 17. "First" and
    // "Before" act as North and West here.
    Case cases[] = {
        {"all five",
         gaps,
         {{{20, 10}, "North"},
          {{20, 15}, "South"},
          {{10, 20}, "West"},
          {{12, 20}, "East"},
          {{5, 5}, "Center"}},
         {100, 80},
         {{0, 0, 100, 10}, {0, 65, 100, 15}, {0, 13, 10, 49}, {88, 13, 12, 49}, {12, 13, 74, 49}},
         {31, 51}},
        {"null constraint is the centre", gaps, {{{5, 5}, {}}}, {40, 30}, {{0, 0, 40, 30}}, {5, 5}},
        {"relative names",
         gaps,
         {{{20, 10}, "First"}, {{10, 20}, "Before"}, {{5, 5}, "Center"}},
         {50, 40},
         {{0, 0, 50, 10}, {0, 13, 10, 27}, {12, 13, 38, 27}},
         {20, 33}},
    };
    for (const Case& c : cases)
        runCase(c);
}

TEST(LayoutTest, BorderLayoutSkipsHiddenChildrenAndRejectsBadConstraints) {
    BorderLayout layout;
    Panel panel(&layout);
    Box north(20, 10), center(5, 5);
    panel.add(&north, "North");
    panel.add(&center, "Center");
    // A hidden child gives up its space to the centre but stays registered under its region until
    // it is removed.
    north.setVisible(false);
    panel.setSize(50, 40);
    panel.validate();
    EXPECT_EQ(center.getBounds(), Rectangle(0, 0, 50, 40));
    EXPECT_EQ(layout.getLayoutComponent("North"), &north);
    // Used for both rejections: an unknown name and a constraint that is no string fail with
    // different messages.
    Box other(1, 1);
    try {
        panel.add(&other, "Middle");
        ADD_FAILURE();
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "cannot add to layout: unknown constraint: Middle");
    }
    try {
        panel.add(&other, GridBagConstraints());
        ADD_FAILURE();
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "cannot add to layout: constraint must be a string (or null)");
    }
    panel.remove(&north);
    EXPECT_EQ(layout.getLayoutComponent("North"), nullptr);
}

TEST(LayoutTest, GridLayoutMakesEqualCells) {
    std::vector<Placed> five(5, Placed{{10, 8}, {}});
    std::vector<Placed> three(3, Placed{{10, 8}, {}});
    // Five children in 2 rows need 3 columns. Each cell is (100 - 2 * 4) / 3 = 30 wide, rounded
    // down, and the 2 pixels left over stay unused at the right. The preferred size is built from
    // the largest child: 3 * 10 + 2 * 4 = 38 by 2 * 8 + 2 = 18.
    Case cases[] = {
        {"2 rows, columns follow",
         [] { return std::make_unique<GridLayout>(2, 0, 4, 2); },
         five,
         {100, 50},
         {{0, 0, 30, 24}, {34, 0, 30, 24}, {68, 0, 30, 24}, {0, 26, 30, 24}, {34, 26, 30, 24}},
         {38, 18}},
        {"2 columns, rows follow",
         [] { return std::make_unique<GridLayout>(0, 2); },
         three,
         {40, 40},
         {{0, 0, 20, 20}, {20, 0, 20, 20}, {0, 20, 20, 20}},
         {20, 16}},
    };
    for (const Case& c : cases)
        runCase(c);
    // One of the two counts may be 0 and follow from the children, but not both.
    EXPECT_THROW(GridLayout(0, 0), rt::IllegalArgumentException);
}

TEST(LayoutTest, GridBagLayoutSharesSpaceByWeightAndPlacesInCells) {
    auto bag = [] { return std::make_unique<GridBagLayout>(); };
    // RELATIVE as a position puts a child after the one before it; REMAINDER as a width makes it
    // the last in its row.
    const int R = GridBagConstraints::RELATIVE, REM = GridBagConstraints::REMAINDER;
    // Spare space goes to columns by weight: in the last case 80 are spare and split 1 to 3,
    // giving 10 + 20 = 30 and 10 + 60 = 70. Without weights the whole grid is centred, so a grid
    // 60 wide in 70 starts at 5. Padding enlarges the child to 26 by 12, and the northeast anchor
    // puts it at x = 100 - 5 - 26 = 69. A child of 50 spanning two columns of 20 widens the second
    // to 30, where the lower child is centred at 20 + 5 = 25.
    Case cases[] = {
        {"weighted remainder fills the row",
         bag,
         {{{40, 20}, gbc(R, R, 1, 1)},
          {{30, 20},
           gbc(R, R, REM, 1, 1.0, 0, GridBagConstraints::CENTER, GridBagConstraints::HORIZONTAL)}},
         {200, 50},
         {{0, 15, 40, 20}, {40, 15, 160, 20}},
         {70, 20}},
        {"remainder starts the next row",
         bag,
         {{{40, 20}, gbc(R, R, REM, 1)}, {{30, 10}, gbc(R, R, 1, 1)}, {{30, 10}, gbc(R, R, 1, 1)}},
         {70, 30},
         {{15, 0, 40, 20}, {5, 20, 30, 10}, {35, 20, 30, 10}},
         {60, 30}},
        {"insets, padding and anchor in a weighted cell",
         bag,
         {{{20, 10},
           gbc(0, 0, 1, 1, 1, 1, GridBagConstraints::NORTHEAST, GridBagConstraints::NONE,
               Insets(2, 3, 4, 5), 6, 2)}},
         {100, 60},
         {{69, 2, 26, 12}},
         {34, 18}},
        {"a spanning child widens the last column it spans",
         bag,
         {{{50, 10}, gbc(0, 0, 2, 1)}, {{20, 10}, gbc(0, 1, 1, 1)}, {{20, 10}, gbc(1, 1, 1, 1)}},
         {50, 20},
         {{0, 0, 50, 10}, {0, 10, 20, 10}, {25, 10, 20, 10}},
         {50, 20}},
        {"fill both with weights in both directions",
         bag,
         {{{10, 10}, gbc(0, 0, 1, 1, 1, 1, GridBagConstraints::CENTER, GridBagConstraints::BOTH)},
          {{10, 10}, gbc(1, 0, 1, 1, 3, 1, GridBagConstraints::CENTER, GridBagConstraints::BOTH)}},
         {100, 40},
         {{0, 0, 30, 40}, {30, 0, 70, 40}},
         {20, 10}},
    };
    for (const Case& c : cases)
        runCase(c);
}

TEST(LayoutTest, GridBagLayoutRejectsForeignConstraintsAndKeepsCopies) {
    GridBagLayout layout;
    Panel panel(&layout);
    Box a(10, 10);
    EXPECT_THROW(panel.add(&a, "North"), rt::IllegalArgumentException);
    GridBagConstraints c = gbc(2, 3, 1, 1);
    panel.add(&a, c);
    c.gridx = 7; // the layout kept its own copy
    EXPECT_EQ(layout.getConstraints(&a).gridx, 2);
    panel.setSize(10, 10);
    panel.validate();
    auto dims = layout.getLayoutDimensions();
    // Cell (2, 3) implies columns 0 to 2 and rows 0 to 3, so the empty ones before it are counted
    // as well.
    EXPECT_EQ(dims[0].size(), 3u);
    EXPECT_EQ(dims[1].size(), 4u);
}

TEST(LayoutTest, CardLayoutShowsOneCardAtATime) {
    CardLayout cards(2, 3);
    Panel panel(&cards);
    Box one(10, 10), two(20, 5);
    panel.add(&one, "one");
    panel.add(&two, "two");
    panel.setSize(50, 40);
    panel.validate();
    // The gaps act as margins on both sides: 50 - 2 * 2 = 46 and 40 - 2 * 3 = 34. The hidden card
    // gets the same bounds as the one on show.
    EXPECT_EQ(one.getBounds(), Rectangle(2, 3, 46, 34));
    EXPECT_EQ(two.getBounds(), Rectangle(2, 3, 46, 34));
    EXPECT_TRUE(one.isVisible());
    EXPECT_FALSE(two.isVisible());
    cards.show(&panel, "two");
    EXPECT_FALSE(one.isVisible());
    EXPECT_TRUE(two.isVisible());
    // The second card is the last, so next() wraps round to the first.
    cards.next(&panel);
    EXPECT_TRUE(one.isVisible());
    // Width and height come from different cards: 20 + 4 from the second and 10 + 6 from the
    // first.
    EXPECT_EQ(panel.getPreferredSize(), Dimension(24, 16));
}

TEST(LayoutTest, WithoutALayoutChildrenKeepTheirBounds) {
    // The cast picks the overload for a raw pointer; a bare nullptr would also fit the one that
    // takes a unique_ptr.
    Panel panel(static_cast<LayoutManager*>(nullptr));
    Box a(10, 10);
    panel.add(&a);
    a.setBounds(3, 4, 5, 6);
    panel.setSize(50, 50);
    panel.validate();
    EXPECT_EQ(a.getBounds(), Rectangle(3, 4, 5, 6));
}

TEST(LayoutTest, NestedInvalidContainersAreLaidOutByTheTopValidate) {
    Panel outer(std::make_unique<BorderLayout>());
    Panel* inner =
        outer.add(std::make_unique<Panel>(std::make_unique<FlowLayout>(FlowLayout::LEFT)),
                  Constraints("Center"));
    Box box(10, 10);
    inner->add(&box);
    outer.setSize(100, 50);
    outer.validate();
    EXPECT_EQ(inner->getBounds(), Rectangle(0, 0, 100, 50));
    EXPECT_EQ(box.getBounds(), Rectangle(5, 5, 10, 10));
    // A size change below invalidates upwards; validating the top lays it out again.
    box.setPreferredSize({20, 10});
    EXPECT_FALSE(outer.isValid());
    // The inner panel keeps its bounds of 100 by 50 this time, so validation must go down into
    // invalid children even when their size has not changed.
    outer.validate();
    EXPECT_EQ(box.getBounds(), Rectangle(5, 5, 20, 10));
}
