// SPDX-License-Identifier: MIT
// Fonts and their measures: logical names, value semantics, the host's metrics rounding and
// Japanese text through the IPA Gothic fall-back.
#include "host/FontMetrics.h"

#include "host/Font.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/Toolkit.h"
#include "rt/Exception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace formwork;

using host::Font;
using host::FontMetrics;

namespace {

// The minima start far above and the maxima below the range of pixels scanned, so the first inked
// pixel sets all four. With no ink the box stays inside out and count is 0, which is why the tests
// check count before the box.
struct Ink {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1, count = 0;
};

// Where `text` inks a white image when drawn at (x, baseline).
Ink inkOf(const std::string& text, const Font& font, int x = 10, int baseline = 40) {
    auto img = host::Image::create(400, 60);
    auto g = img->getGraphics();
    g->setFont(font);
    g->drawString(text, x, baseline);
    Ink ink;
    for (int yy = 0; yy < 60; ++yy) {
        for (int xx = 0; xx < 400; ++xx) {
            // The mask drops alpha, so a pixel counts once its red, green or blue departs from
            // white at all, soft glyph edges included.
            if ((img->getRGB(xx, yy) & 0xFFFFFF) != 0xFFFFFF) {
                ink.minX = std::min(ink.minX, xx);
                ink.maxX = std::max(ink.maxX, xx);
                ink.minY = std::min(ink.minY, yy);
                ink.maxY = std::max(ink.maxY, yy);
                ++ink.count;
            }
        }
    }
    return ink;
}

} // namespace

TEST(Font, LogicalNamesMapToInstalledFamilies) {
    struct Case {
        const char* name;
        const char* family;
    };
    const std::vector<Case> cases = {
        {"Dialog", "DejaVu Sans"},           {"SansSerif", "DejaVu Sans"},
        {"Helvetica", "DejaVu Sans"},        {"Serif", "DejaVu Serif"},
        {"TimesRoman", "DejaVu Serif"},      {"Monospaced", "DejaVu Sans Mono"},
        {"DialogInput", "DejaVu Sans Mono"}, {"courier", "DejaVu Sans Mono"},
    };
    for (const Case& c : cases) {
        Font f(c.name, Font::PLAIN, 12);
        EXPECT_EQ(f.getName(), c.name);
        EXPECT_EQ(f.getFamily(), c.family) << c.name;
    }
}

TEST(Font, ValueSemanticsAndDerive) {
    Font f("Dialog", Font::BOLD, 12);
    // Names compare without regard to case, so the hash must ignore case too, or equal fonts would
    // land in different buckets.
    EXPECT_EQ(f, Font("dialog", Font::BOLD, 12));
    EXPECT_NE(f, Font("Dialog", Font::PLAIN, 12));
    EXPECT_NE(f, Font("Serif", Font::BOLD, 12));
    EXPECT_EQ(f.hashCode(), Font("DIALOG", Font::BOLD, 12).hashCode());

    // deriveFont takes its meaning from the argument: a style replaces the whole style, so bold is
    // lost here, while a float changes the size and keeps bold.
    Font italic = f.deriveFont(Font::ITALIC);
    EXPECT_TRUE(italic.isItalic());
    EXPECT_FALSE(italic.isBold());
    EXPECT_EQ(italic.getSize(), 12);
    Font big = f.deriveFont(20.0f);
    EXPECT_TRUE(big.isBold());
    EXPECT_EQ(big.getSize(), 20);
    EXPECT_EQ(f.getSize(), 12); // the original is untouched
    // Style bits other than bold and italic are dropped: 0xFF comes back as the two together.
    EXPECT_EQ(Font("Dialog", 0xFF, 12).getStyle(), Font::BOLD | Font::ITALIC);
    EXPECT_EQ(f.toString(), "Font[family=DejaVu Sans,name=Dialog,style=bold,size=12]");
}

TEST(FontMetrics, HostRoundingAndHeightRule) {
    FontMetrics fm(Font("Dialog", Font::PLAIN, 12));
    EXPECT_EQ(fm.getAscent(), 12);
    EXPECT_EQ(fm.getDescent(), 3);
    EXPECT_EQ(fm.getHeight(), fm.getAscent() + fm.getDescent() + fm.getLeading());
    // 12 + 3 already makes 15, so the leading is 0 at this size.
    EXPECT_EQ(fm.getHeight(), 15);
    EXPECT_GE(fm.getMaxAdvance(), fm.charWidth('W'));
    for (int size : {8, 10, 14, 24, 36}) {
        FontMetrics m(Font("Serif", Font::BOLD, size));
        EXPECT_EQ(m.getHeight(), m.getAscent() + m.getDescent() + m.getLeading()) << size;
        // The floor is cut by integer division: size 10 needs an ascent of at least 30 / 4 = 7.
        EXPECT_GE(m.getAscent(), size * 3 / 4) << size;
    }
}

TEST(FontMetrics, WidthsAddUpAndMatchWhatIsDrawn) {
    Font font("Dialog", Font::PLAIN, 12);
    FontMetrics fm(font);
    EXPECT_EQ(fm.stringWidth(""), 0);
    EXPECT_EQ(fm.stringWidth("AV"), fm.charWidth('A') + fm.charWidth('V')); // no kerning
    EXPECT_EQ(fm.stringWidth("Hello World"), fm.stringWidth("Hello") + fm.stringWidth(" World"));
    std::u32string chars = U"xxHellox";
    // Offset 2 and length 5 pick indexes 2 to 6, "Hello". From offset 4 the same length would end
    // at 9, past the 8 characters, and must throw.
    EXPECT_EQ(fm.charsWidth(chars, 2, 5), fm.stringWidth("Hello"));
    EXPECT_THROW(fm.charsWidth(chars, 4, 5), rt::IndexOutOfBoundsException);
    EXPECT_GT(FontMetrics(font.deriveFont(Font::BOLD)).stringWidth("Hello World"),
              fm.stringWidth("Hello World"));

    FontMetrics mono(Font("Monospaced", Font::PLAIN, 12));
    EXPECT_EQ(mono.charWidth('i'), mono.charWidth('W'));
    EXPECT_EQ(mono.stringWidth("iiii"), 4 * mono.charWidth('W'));

    // The ink stays within the measured box: [x, x + width] and [baseline - ascent,
    // baseline + descent].
    for (const std::string text : {"Hello, World", "gjpqy", "ÄÖÜ"}) {
        Ink ink = inkOf(text, font);
        ASSERT_GT(ink.count, 0) << text;
        EXPECT_GE(ink.minX, 10) << text;
        EXPECT_LE(ink.maxX, 10 + fm.stringWidth(text)) << text;
        // With an ascent of 12 and a descent of 3 the ink must lie in rows 28 to 43. The umlauts
        // test the top of that range, the tails of "gjpqy" the bottom.
        EXPECT_GE(ink.minY, 40 - fm.getAscent()) << text;
        EXPECT_LE(ink.maxY, 40 + fm.getDescent()) << text;
    }
}

TEST(FontMetrics, JapaneseFallsBackToIpaGothic) {
    Font font("Dialog", Font::PLAIN, 16);
    FontMetrics fm(font);
    const std::string text = "日本語のテキスト";
    EXPECT_GT(fm.charWidth(U'日'), 0);
    // Eight characters but 24 bytes in UTF-8: the width has to be counted by character.
    EXPECT_EQ(fm.stringWidth(text), 8 * fm.charWidth(U'日')); // full-width glyphs
    Ink ink = inkOf(text, font);
    EXPECT_GT(ink.count, 100);
    EXPECT_LE(ink.maxX, 10 + fm.stringWidth(text));
    // Real glyphs differ from each other; a missing-glyph box would ink every character alike.
    EXPECT_NE(inkOf("日", font).count, inkOf("本", font).count);
    EXPECT_EQ(host::Toolkit::getDefaultToolkit().getFontMetrics(font).stringWidth(text),
              fm.stringWidth(text));
}
