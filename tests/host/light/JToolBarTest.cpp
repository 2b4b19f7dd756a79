// SPDX-License-Identifier: MIT
// JToolBar: tools at their preferred sizes along the bar, centred across it, separators
// spanning it; the preferred size adds up the tools; the flags are kept.
#include "host/light/JToolBar.h"

#include "host/light/JButton.h"
#include "rt/Exception.h"

#include <gtest/gtest.h>

using namespace formwork;

using host::Dimension;
using host::Rectangle;
using host::light::JButton;
using host::light::JToolBar;

// The tests compare a bar's computed geometry with positions worked out by hand and never open a
// window. Tools with fixed preferred sizes are added around a separator, the bar takes its own
// preferred size, and validate() then assigns the bounds that are checked. The second test covers
// the floatable flag, the margin and the refused orientations.
TEST(JToolBarTest, LaysToolsOutAlongTheBar) {
    struct Case {
        int orientation;
        Rectangle first, separator, second;
    };
    // Etched border: 2 pixels each side. Tools 30x20 and 40x24; separator 10 long.
    const Case cases[] = {
        {JToolBar::HORIZONTAL, {2, 4, 30, 20}, {32, 2, 10, 24}, {42, 2, 40, 24}},
        {JToolBar::VERTICAL, {7, 2, 30, 20}, {2, 22, 40, 10}, {2, 32, 40, 24}},
    };
    // Lying flat, the bar is 24 high inside, so the 20 high tool sits at 2 + (24 - 20) / 2 = 4.
    // Upright it is 40 wide inside, which puts the 30 wide tool at 2 + (40 - 30) / 2 = 7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        JToolBar bar(c.orientation);
        JButton a("a");
        JButton b("b");
        a.setPreferredSize({30, 20});
        b.setPreferredSize({40, 24});
        bar.add(&a);
        auto* sep = bar.addSeparator();
        bar.add(&b);
        const Dimension pref = bar.getPreferredSize();
        // Lengths add up along the bar, while across it only the largest tool counts.
        if (c.orientation == JToolBar::HORIZONTAL) {
            EXPECT_EQ(pref, Dimension(2 + 30 + 10 + 40 + 2, 2 + 24 + 2));
        } else {
            EXPECT_EQ(pref, Dimension(2 + 40 + 2, 2 + 20 + 10 + 24 + 2));
        }
        bar.setSize(pref);
        bar.validate();
        EXPECT_EQ(a.getBounds(), c.first);
        EXPECT_EQ(sep->getBounds(), c.separator);
        EXPECT_EQ(b.getBounds(), c.second);
        // The separator is a component too and takes index 1.
        EXPECT_EQ(bar.getComponentIndex(&b), 2);
        EXPECT_EQ(bar.getComponentAtIndex(1), sep);
        // The buttons are destroyed before the bar, so it must let go of them first.
        bar.removeAll();
    }
}

TEST(JToolBarTest, KeepsFlagsAndRejectsBadOrientation) {
    JToolBar bar;
    EXPECT_TRUE(bar.isFloatable());
    bar.setFloatable(false);
    EXPECT_FALSE(bar.isFloatable());
    bar.setMargin({1, 2, 3, 4});
    // The margin comes on top of the 2 pixel border: 1 + 2 = 3 at the top, and so on.
    EXPECT_EQ(bar.getInsets(), host::Insets(3, 4, 5, 6));
    EXPECT_THROW(JToolBar(5), rt::IllegalArgumentException);
    EXPECT_THROW(bar.setOrientation(-1), rt::IllegalArgumentException);
}
