// SPDX-License-Identifier: MIT
// JLabel: icon and text placed by the alignments and the gap, the preferred size, and the
// text painted in the foreground colour.
#include "host/light/JLabel.h"

#include "host/Frame.h"
#include "host/Image.h"
#include "host/light/CompoundLabelLayout.h"
#include "host/light/ImageIcon.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace formwork;

using host::Color;
using host::Image;
using host::Rectangle;
using host::light::CompoundLabelLayout;
using host::light::ImageIcon;
using host::light::JLabel;
using host::light::SwingConstants;

// The first two tests call CompoundLabelLayout::compute directly and need no window. They measure
// their text with FontMetrics at run time, so the expected positions follow the font in use
// instead of fixed pixel counts. The last test takes a real JLabel through the whole path: font
// and colour are set, the preferred size becomes the bounds, the frame is shown, and the painted
// pixels are read back.
TEST(JLabelTest, PlacesIconAndTextByAlignment) {
    const host::FontMetrics fm(host::Font("Dialog", host::Font::PLAIN, 12));
    const int tw = fm.stringWidth("Row");
    ImageIcon icon(host::Image::create(16, 16));
    const Rectangle view(0, 0, 200, 40);
    struct Case {
        const char* what;
        int halign, htextpos;
        int iconX, textX;
    };
    // The icon is 16 wide and the gap 4, so text after it starts at 0 + 16 + 4 = 20. Aligned
    // right, the text ends at 200 and the icon starts another 20 to its left. With the text first,
    // the icon starts at tw + 4.
    const Case cases[] = {
        {"left, text after icon", SwingConstants::LEFT, SwingConstants::TRAILING, 0, 20},
        {"right, text after icon", SwingConstants::RIGHT, SwingConstants::TRAILING, 200 - tw - 20,
         200 - tw},
        {"left, text before icon", SwingConstants::LEFT, SwingConstants::LEFT, tw + 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CompoundLabelLayout l =
            CompoundLabelLayout::compute(fm, "Row", &icon, SwingConstants::CENTER, c.halign,
                                         SwingConstants::CENTER, c.htextpos, view, 4);
        EXPECT_EQ(l.iconR.x, c.iconX);
        EXPECT_EQ(l.textR.x, c.textX);
        // (40 - 16) / 2 = 12, the same in each case because only the horizontal settings vary.
        EXPECT_EQ(l.iconR.y, 12) << "centred vertically";
    }
    // Text under the icon, both centred in the view.
    const CompoundLabelLayout under = CompoundLabelLayout::compute(
        fm, "Row", &icon, SwingConstants::CENTER, SwingConstants::CENTER, SwingConstants::BOTTOM,
        SwingConstants::CENTER, Rectangle(0, 0, 200, 100), 4);
    EXPECT_EQ(under.textR.y, under.iconR.y + 16 + 4);
    // One pixel of slack, because halving an odd width rounds down.
    EXPECT_LE(std::abs((under.textR.x + tw / 2) - (under.iconR.x + 8)), 1);
    EXPECT_LE(std::abs(under.iconR.x + 8 - 100), 1);
}

TEST(JLabelTest, CutsTextThatDoesNotFit) {
    const host::FontMetrics fm(host::Font("Dialog", host::Font::PLAIN, 12));
    const std::string text = "A rather long caption";
    // Room for exactly "A rather" plus the dots, so keeping one more character would overflow the
    // view.
    const int room = fm.stringWidth("A rather") + fm.stringWidth("...");
    const CompoundLabelLayout l = CompoundLabelLayout::compute(
        fm, text, nullptr, SwingConstants::CENTER, SwingConstants::LEFT, SwingConstants::CENTER,
        SwingConstants::TRAILING, Rectangle(0, 0, room, 20), 4);
    EXPECT_EQ(l.text, "A rather...");
    EXPECT_LE(l.textR.width, room);
}

TEST(JLabelTest, PaintsTextInForegroundAndSizesToContent) {
    host::Frame frame("label");
    // The cast gives the null a pointer type for choosing the overload. With no layout manager,
    // the bounds set below stay as given.
    frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
    frame.setSize(200, 100);
    JLabel label("日本語 Label");
    label.setFont(host::Font("Dialog", host::Font::PLAIN, 14));
    label.setForeground(Color::red);
    const host::Dimension pref = label.getPreferredSize();
    const host::FontMetrics fm(label.getFont());
    // With neither icon nor border, the content is one line of text and nothing is added to it.
    EXPECT_EQ(pref, host::Dimension(fm.stringWidth("日本語 Label"), fm.getHeight()));
    frame.add(&label);
    label.setBounds(5, 5, pref.width, pref.height);
    ASSERT_TRUE(guitest::showAndWait(frame));
    auto img = guitest::grab(label);
    ASSERT_TRUE(img);
    int red = 0;
    for (int y = 0; y < pref.height; ++y) {
        for (int x = 0; x < pref.width; ++x) {
            red += guitest::colorAt(*img, x, y) == Color::red ? 1 : 0;
        }
    }
    // Only pure red pixels count, not edge pixels blended with the background, so the test asks
    // for a low minimum and not an exact number.
    EXPECT_GT(red, 30);
    EXPECT_THROW(label.setHorizontalAlignment(99), rt::IllegalArgumentException);
    // The label is a local destroyed before the frame, so it is taken out while both still exist.
    frame.remove(&label);
    frame.dispose();
}
