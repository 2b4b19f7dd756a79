// SPDX-License-Identifier: MIT
// ModelIcons: every icon file the ready-made models name exists, is a GIF (blue sets) or a JPEG
// (classic set) by its signature, decodes, and shows its glyph where the glyph is drawn.
#include "db/swing/models/ModelIcons.h"

#include "host/Image.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

using db::swing::models::ModelIcons;

TEST(ModelIcons, EveryNamedFileDecodesInItsFormat) {
    auto names = ModelIcons::names();
    // Three groups, 50 names in total. Adding or dropping an icon means changing this sum.
    EXPECT_EQ(names.size(), 15u + 13u + 22u);
    for (const std::string& name : names) {
        const auto* bytes = ModelIcons::find(name);
        ASSERT_NE(bytes, nullptr) << name;
        ASSERT_GT(bytes->size(), 4u);
        bool gif = name.ends_with(".gif");
        if (gif)
            EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 6), "GIF89a") << name;
        else
            EXPECT_TRUE((*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8) << name << " is a JPEG";
        auto image = host::Image::decode(*bytes);
        ASSERT_NE(image, nullptr) << name;
        // The blueS folder is tested first because its files are GIFs too: 16 pixels there, 24 for
        // the other GIFs, 20 for the JPEGs.
        int expected = name.find("blueS/") != std::string::npos ? 16 : gif ? 24 : 20;
        EXPECT_EQ(image->getWidth(), expected) << name;
        EXPECT_EQ(image->getHeight(), expected) << name;
    }
    EXPECT_EQ(ModelIcons::find("varkin/brio/db/swing/models/blue/none.gif"), nullptr);
    // Compares pointers, not bytes: two lookups of one name must return the same stored data.
    EXPECT_EQ(ModelIcons::find(std::string(ModelIcons::PACKAGE_PATH) + "blue/firstBig.gif"),
              ModelIcons::find(std::string(ModelIcons::PACKAGE_PATH) + "blue/firstBig.gif"))
        << "encoded once";
}

TEST(ModelIcons, GlyphsShowWhereTheyAreDrawn) {
    const std::string base = ModelIcons::PACKAGE_PATH;
    struct Case {
        const char* file;
        int x, y;          // a point on the glyph
        std::uint32_t rgb; // its colour (JPEG within a tolerance)
        int ex, ey;        // a point off the glyph
        bool offTransparent;
    } cases[] = {
        {"blue/nextBig.gif", 9, 12, 0x0000A0, 1, 1, true},
        {"blue/nextBigR.gif", 9, 12, 0x4080FF, 1, 1, true},
        {"blueS/prevSmall.gif", 10, 8, 0x0000A0, 0, 0, true},
        {"Next.jpg", 7, 10, 0x000000, 1, 1, false},
    };
    for (const Case& c : cases) {
        auto image = host::Image::decode(*ModelIcons::find(base + c.file));
        std::uint32_t on = image->getRGB(c.x, c.y);
        // Compares channel by channel, since JPEG compression shifts colours a little. A blue of
        // 0xA0 against 0x80 differs by 32 and passes; against 0x70 it differs by 48 and fails.
        // Alpha, in bits 24 to 31, is left out.
        auto near = [](std::uint32_t a, std::uint32_t b) {
            for (int shift : {0, 8, 16}) {
                int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
                if (d < -40 || d > 40)
                    return false;
            }
            return true;
        };
        // Opacity needs its own check because near ignores alpha.
        EXPECT_EQ(on >> 24, 0xFFu) << c.file;
        EXPECT_TRUE(near(on, c.rgb)) << c.file << std::hex << " got " << on;
        std::uint32_t off = image->getRGB(c.ex, c.ey);
        // For a GIF only the alpha off the glyph matters, whatever colour lies beneath. JPEG has
        // no transparency, so there the grey background itself is compared.
        if (c.offTransparent)
            EXPECT_EQ(off >> 24, 0u) << c.file << " is transparent off the glyph";
        else
            EXPECT_TRUE(near(off, 0xC0C0C0)) << c.file << std::hex << " got " << off;
    }
}

} // namespace
