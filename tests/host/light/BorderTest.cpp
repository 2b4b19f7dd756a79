// SPDX-License-Identifier: MIT
// Borders: the room each keeps (insets) and the pixels each paints, as a table, plus the shades
// that follow the component's background and the caption of a titled border.
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/Panel.h"
#include "host/light/BevelBorder.h"
#include "host/light/BorderFactory.h"
#include "host/light/CompoundBorder.h"
#include "host/light/EmptyBorder.h"
#include "host/light/EtchedBorder.h"
#include "host/light/LineBorder.h"
#include "host/light/TitledBorder.h"
#include "rt/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace formwork;

using host::Color;
using host::Image;
using host::Insets;
using namespace host::light;

namespace {

constexpr int kSize = 20;
// Four distinct colours let every ring be told apart. Bevels take them as outer highlight, inner
// highlight, outer shadow and inner shadow; the etched cases use kA as highlight and kC as shadow.
const Color kA(10, 20, 30);
const Color kB(40, 50, 60);
const Color kC(70, 80, 90);
const Color kD(100, 110, 120);

struct Pixel {
    int x;
    int y;
    Color expected;
};

// Each case holds a factory, so its border is built inside the loop under the case's own trace.
// The pixels are samples at the places where a wrong ring, side or thickness would show, not a
// full picture.
struct BorderCase {
    const char* what;
    std::function<std::shared_ptr<Border>()> make;
    Insets insets;
    bool opaque;
    std::vector<Pixel> pixels;
};

// The image starts out white, so a white pixel afterwards means the border left it alone. The
// component may be null for borders that carry their own colours; those that derive shades from a
// background need a real one.
std::shared_ptr<Image> paint(Border& border, host::Component* c = nullptr) {
    auto img = Image::create(kSize, kSize, Color::white);
    auto g = img->getGraphics();
    border.paintBorder(c, *g, 0, 0, kSize, kSize);
    g->dispose();
    return img;
}

// The flag makes the constructor take the alpha bits from the packed value, so a comparison covers
// transparency as well as the colour.
Color at(const Image& img, int x, int y) {
    return Color(int(img.getRGB(x, y)), true);
}

} // namespace

TEST(BorderTest, InsetsAndPaintedPixels) {
    const int e = kSize - 1;
    // With a size of 20 the last pixel e is 19. A raised bevel has kA outside kB at the top left
    // and kC outside kD at the bottom right; a lowered one has kD outside kC and kA outside kB, so
    // it is not a plain swap of sides. The lowered etch draws its shadow rectangle from 0 to 18
    // and its highlight from 1 to 19, which is why x = 18 is kC and x = 19 is kA.
    const std::vector<BorderCase> cases = {
        {"empty border keeps room and paints nothing",
         [] { return std::make_shared<EmptyBorder>(1, 2, 3, 4); },
         {1, 2, 3, 4},
         false,
         {{0, 0, Color::white}, {1, 10, Color::white}, {e, e, Color::white}}},
        {"line border of thickness 2",
         [] { return std::make_shared<LineBorder>(Color::red, 2); },
         {2, 2, 2, 2},
         true,
         {{0, 0, Color::red},
          {1, 1, Color::red},
          {2, 2, Color::white},
          {e, e, Color::red},
          {e - 1, 10, Color::red},
          {e - 2, 10, Color::white}}},
        {"raised bevel: lit top-left, shaded bottom-right",
         [] { return std::make_shared<BevelBorder>(BevelBorder::RAISED, kA, kB, kC, kD); },
         {2, 2, 2, 2},
         true,
         {{0, 5, kA},
          {5, 0, kA},
          {1, 5, kB},
          {5, 1, kB},
          {e, 5, kC},
          {5, e, kC},
          {e - 1, 5, kD},
          {5, e - 1, kD},
          {2, 2, Color::white}}},
        {"lowered bevel: the darkest ring next to the content",
         [] { return std::make_shared<BevelBorder>(BevelBorder::LOWERED, kA, kB, kC, kD); },
         {2, 2, 2, 2},
         true,
         {{0, 5, kD},
          {5, 0, kD},
          {1, 5, kC},
          {5, 1, kC},
          {e, 5, kA},
          {5, e, kA},
          {e - 1, 5, kB},
          {5, e - 1, kB},
          {10, 10, Color::white}}},
        {"lowered etch: shadow rectangle, highlight offset by one",
         [] { return std::make_shared<EtchedBorder>(EtchedBorder::LOWERED, kA, kC); },
         {2, 2, 2, 2},
         true,
         {{0, 5, kC}, {1, 5, kA}, {e - 1, 5, kC}, {e, 5, kA}, {5, e, kA}, {5, 2, Color::white}}},
        {"raised etch swaps the shades",
         [] { return std::make_shared<EtchedBorder>(EtchedBorder::RAISED, kA, kC); },
         {2, 2, 2, 2},
         true,
         {{0, 5, kA}, {1, 5, kC}, {e, 5, kC}}},
        {"compound: inner border inside the outer one's insets",
         [] {
             // The insets add up: 1 for the red line, whose thickness is left at its default, and
             // 2 for the blue one make 3. Blue therefore covers pixels 1 and 2, and the content
             // starts at 3.
             return std::make_shared<CompoundBorder>(std::make_shared<LineBorder>(Color::red),
                                                     std::make_shared<LineBorder>(Color::blue, 2));
         },
         {3, 3, 3, 3},
         true,
         {{0, 0, Color::red}, {1, 1, Color::blue}, {2, 2, Color::blue}, {3, 3, Color::white}}},
        {"compound with an empty outside is not opaque",
         [] {
             // One part that does not paint its whole room is enough to make the compound not
             // opaque, even though the line border inside is opaque.
             return BorderFactory::createCompoundBorder(
                 BorderFactory::createEmptyBorder(1, 1, 1, 1),
                 std::make_shared<LineBorder>(Color::blue));
         },
         {2, 2, 2, 2},
         false,
         {{0, 0, Color::white}, {1, 1, Color::blue}}},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto border = c.make();
        EXPECT_EQ(border->getBorderInsets(nullptr), c.insets);
        EXPECT_EQ(border->isBorderOpaque(), c.opaque);
        auto img = paint(*border);
        for (const Pixel& p : c.pixels) {
            EXPECT_EQ(at(*img, p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
        }
    }
}

TEST(BorderTest, ShadesFollowTheComponentBackground) {
    host::Panel panel;
    const Color bg(100, 140, 180);
    panel.setBackground(bg);
    // No colours are given, so the shades are worked out from the component passed in. The outer
    // ring is two steps away from the background and the inner shadow one step, which is what the
    // pixel at x = 18 checks.
    BevelBorder bevel(BevelBorder::RAISED);
    EXPECT_EQ(bevel.getHighlightOuterColor(&panel), bg.brighter().brighter());
    EXPECT_EQ(bevel.getShadowOuterColor(&panel), bg.darker().darker());
    auto img = paint(bevel, &panel);
    EXPECT_EQ(at(*img, 0, 5), bg.brighter().brighter());
    EXPECT_EQ(at(*img, kSize - 2, 5), bg.darker());

    EtchedBorder etched;
    EXPECT_EQ(etched.getShadowColor(&panel), bg.darker());
    // The default etch has its shadow on the outermost left column, the same arrangement as the
    // lowered case in the table.
    EXPECT_EQ(at(*paint(etched, &panel), 0, 5), bg.darker());
}

TEST(BorderTest, RejectsUnknownTypes) {
    EXPECT_THROW(BevelBorder(7), rt::IllegalArgumentException);
    EXPECT_THROW(EtchedBorder(-1), rt::IllegalArgumentException);
    EXPECT_THROW(LineBorder(Color::red, -1), rt::IllegalArgumentException);
    EXPECT_THROW(TitledBorder(nullptr, "x", 9, 0), rt::IllegalArgumentException);
}

TEST(BorderTest, TitledBorderSetsTheCaptionIntoTheEdge) {
    // The border and the metrics below share this font, so the expected sizes are measured with
    // the font that draws the caption.
    const host::Font font("Dialog", host::Font::PLAIN, 12);
    TitledBorder border(std::make_shared<LineBorder>(Color::blue), "Title", TitledBorder::LEFT,
                        TitledBorder::TOP, font, Color::red);
    const Insets in = border.getBorderInsets(nullptr);
    const host::FontMetrics fm(font);
    // The top inset has to hold the full height of the caption, while the bottom has none to hold
    // and stays smaller. The left inset is the outer spacing, the one pixel line and the gap to
    // the content.
    EXPECT_GE(in.top, fm.getHeight());
    EXPECT_LT(in.bottom, in.top);
    EXPECT_EQ(in.left, TitledBorder::EDGE_SPACING + 1 + TitledBorder::TEXT_SPACING);

    auto img = Image::create(120, 60, Color::white);
    auto g = img->getGraphics();
    border.paintBorder(nullptr, *g, 0, 0, 120, 60);
    g->dispose();
    // The box must be asked for with the same rectangle that was painted, or the pixel checks
    // would look in the wrong place. An empty box stops the test, because the scan for blue would
    // then pass without looking at a single pixel.
    const host::Rectangle text = border.getTitleBounds(nullptr, 0, 0, 120, 60);
    ASSERT_FALSE(text.isEmpty());

    int red = 0;
    for (int y = text.y; y < text.y + text.height; ++y) {
        for (int x = text.x; x < text.x + text.width; ++x) {
            // Only exact red counts; pixels blended with the white ground at the edges of the
            // letters do not, so the required number is kept low.
            red += at(*img, x, y) == Color::red ? 1 : 0;
        }
    }
    EXPECT_GT(red, 10) << "the caption is drawn in its colour";
    // The edge runs through the caption's middle: present left of it and right of it, absent
    // (no blue) inside the caption's box.
    const int edgeY = TitledBorder::EDGE_SPACING + (fm.getHeight() - 1) / 2;
    // Five rows below the top edge, this pixel can only belong to the left side, which stands
    // EDGE_SPACING in from the image's border.
    EXPECT_EQ(at(*img, TitledBorder::EDGE_SPACING, edgeY + 5), Color::blue) << "left edge";
    EXPECT_EQ(at(*img, text.x + text.width + 10, edgeY), Color::blue) << "edge past the caption";
    for (int x = text.x; x < text.x + text.width; ++x) {
        EXPECT_NE(at(*img, x, edgeY), Color::blue) << "gap at " << x;
    }
    EXPECT_EQ(at(*img, 60, 60 - 1 - TitledBorder::EDGE_SPACING), Color::blue) << "bottom edge";
}
