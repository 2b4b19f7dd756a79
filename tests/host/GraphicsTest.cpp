// SPDX-License-Identifier: MIT
// Graphics on an image: the host's pixel conventions, clip and origin, child contexts, 3-D
// rectangles, XOR mode, images and drawing from another thread.
#include "host/Graphics.h"

#include "host/Color.h"
#include "host/Image.h"
#include "host/Polygon.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace formwork;

using host::Color;
using host::Graphics;
using host::Image;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;

// Gives each test a white 40 x 30 image and a context on it that starts out drawing in black. The
// table tests call SetUp again for every row, so that ink from earlier rows cannot upset the clear
// points or the count.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        img = Image::create(40, 30);
        g = img->getGraphics();
    }
    std::uint32_t at(int x, int y) const { return img->getRGB(x, y); }
    bool inked(int x, int y) const { return at(x, y) != kWhite; }
    int inkCount() const {
        int n = 0;
        for (int y = 0; y < img->getHeight(); ++y) {
            for (int x = 0; x < img->getWidth(); ++x) {
                n += inked(x, y) ? 1 : 0;
            }
        }
        return n;
    }

    std::shared_ptr<Image> img;
    std::unique_ptr<Graphics> g;
};

// A row of the pixel table. `inked` must read exactly black and `clear` exactly white; `count`
// then catches stray pixels that neither list names. Ovals and the polygon use -1 and rely on the
// lists alone.
struct PixelCase {
    const char* what;
    std::function<void(Graphics&)> draw;
    std::vector<std::pair<int, int>> inked;
    std::vector<std::pair<int, int>> clear;
    int count; // pixels inked in all, -1 to skip
};

} // namespace

// A fill covers w x h pixels but an outline reaches one further each way. fillRect(2, 3, 4, 5)
// inks x 2 to 5 and y 3 to 7, 20 pixels; drawRect with the same numbers ends at (6, 8) and inks
// two rows of 5 plus two columns of 4 between them, 18. A line includes both ends, so (1, 1) to
// (8, 4) inks one pixel in each of 8 columns.
TEST_F(GraphicsTest, HostPixelConventions) {
    const std::vector<PixelCase> cases = {
        {"fillRect covers w x h",
         [](Graphics& g) { g.fillRect(2, 3, 4, 5); },
         {{2, 3}, {5, 7}},
         {{6, 3}, {2, 8}, {1, 3}, {2, 2}},
         20},
        {"drawRect covers w+1 x h+1",
         [](Graphics& g) { g.drawRect(2, 3, 4, 5); },
         {{2, 3}, {6, 3}, {2, 8}, {6, 8}},
         {{3, 4}, {7, 3}, {2, 9}},
         2 * 5 + 2 * 4},
        {"diagonal line has both end points",
         [](Graphics& g) { g.drawLine(1, 1, 8, 4); },
         {{1, 1}, {8, 4}},
         {{0, 1}, {9, 4}, {8, 5}},
         8},
        {"reversed line",
         [](Graphics& g) { g.drawLine(8, 4, 1, 1); },
         {{1, 1}, {8, 4}},
         {{0, 0}, {9, 4}},
         8},
        {"horizontal line",
         [](Graphics& g) { g.drawLine(9, 2, 3, 2); },
         {{3, 2}, {9, 2}},
         {{2, 2}, {10, 2}, {5, 1}},
         7},
        {"a one-point line is one pixel",
         [](Graphics& g) { g.drawLine(5, 5, 5, 5); },
         {{5, 5}},
         {{4, 5}, {6, 5}},
         1},
        {"empty fills draw nothing",
         [](Graphics& g) {
             // A zero or negative width or height means nothing to draw, not a shape flipped to
             // the other side.
             g.fillRect(1, 1, 0, 5);
             g.fillRect(1, 1, 5, -1);
             g.drawRect(1, 1, -1, 3);
             g.fillOval(1, 1, 0, 4);
         },
         {},
         {{1, 1}},
         0},
        {"drawOval spans w+1",
         [](Graphics& g) { g.drawOval(10, 10, 10, 6); },
         {{10, 13}, {20, 13}, {15, 10}, {15, 16}},
         {{9, 13}, {21, 13}, {15, 13}},
         -1},
        {"fillOval stays within w x h",
         [](Graphics& g) { g.fillOval(10, 10, 10, 6); },
         {{15, 13}, {10, 13}, {19, 13}},
         {{20, 13}, {9, 13}, {15, 17}},
         -1},
        {"fillPolygon",
         [](Graphics& g) {
             // The slanted side runs along x + y = 22: (10, 5) sums to 15 and is inside, (18, 18)
             // sums to 36 and is well outside.
             const int xs[] = {2, 20, 2};
             const int ys[] = {2, 2, 20};
             g.fillPolygon(xs, ys, 3);
         },
         {{3, 3}, {10, 5}},
         {{18, 18}, {1, 1}},
         -1},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g->setColor(Color::black);
        c.draw(*g);
        for (auto [x, y] : c.inked) {
            EXPECT_EQ(at(x, y), kBlack) << x << "," << y;
        }
        for (auto [x, y] : c.clear) {
            EXPECT_EQ(at(x, y), kWhite) << x << "," << y;
        }
        if (c.count >= 0) {
            EXPECT_EQ(inkCount(), c.count);
        }
    }
}

TEST_F(GraphicsTest, ClipAndTranslate) {
    g->clipRect(0, 0, 5, 5);
    g->fillRect(0, 0, 10, 10);
    EXPECT_TRUE(inked(4, 4));
    EXPECT_FALSE(inked(5, 4));
    EXPECT_FALSE(inked(4, 5));
    EXPECT_EQ(g->getClipBounds(), host::Rectangle(0, 0, 5, 5));

    g->translate(2, 3);
    // Clip bounds are told in the context's own coordinates, so with the origin now at (2, 3) the
    // unmoved corner reads (-2, -3).
    EXPECT_EQ(g->getClipBounds(), host::Rectangle(-2, -3, 5, 5)); // clip stays on the surface
    g->setClip(std::nullopt);
    EXPECT_FALSE(g->getClipBounds().has_value());
    g->setColor(Color::red);
    g->fillRect(10, 10, 2, 2);
    EXPECT_EQ(at(12, 13), 0xFFFF0000);
    EXPECT_EQ(at(13, 14), 0xFFFF0000);
    EXPECT_FALSE(inked(14, 15));

    // setClip replaces the clip where clipRect can only shrink it: columns and rows 10 to 12 meet
    // those from 12 on in the single pixel (12, 12).
    g->setClip(10, 10, 3, 3);
    g->clipRect(12, 12, 10, 10); // narrows to (12,12,1,1)
    EXPECT_EQ(g->getClipBounds(), host::Rectangle(12, 12, 1, 1));
    EXPECT_TRUE(g->hitClip(0, 0, 13, 13));
    EXPECT_FALSE(g->hitClip(0, 0, 12, 12));
    g->clipRect(0, 0, 1, 1); // nothing left
    // An empty clip is not the same as none: the bounds have a value, and it is empty. Taking it
    // for no clip would let the fill below cover the image.
    ASSERT_TRUE(g->getClipBounds().has_value());
    EXPECT_TRUE(g->getClipBounds()->isEmpty());
    int before = inkCount();
    g->fillRect(0, 0, 40, 30);
    EXPECT_EQ(inkCount(), before);
}

TEST_F(GraphicsTest, ChildContextsHaveTheirOwnState) {
    g->setColor(Color::blue);
    // The child starts at (10, 10) with a 5 x 5 clip and the parent's current colour; the
    // oversized fill below therefore stops at (14, 14).
    auto child = g->create(10, 10, 5, 5);
    EXPECT_EQ(child->getColor(), Color::blue);
    child->setColor(Color::red);
    child->fillRect(0, 0, 100, 100);
    EXPECT_EQ(at(10, 10), 0xFFFF0000);
    EXPECT_EQ(at(14, 14), 0xFFFF0000);
    EXPECT_FALSE(inked(15, 15));
    EXPECT_FALSE(inked(9, 10));
    EXPECT_EQ(g->getColor(), Color::blue); // parent untouched
    EXPECT_FALSE(g->getClipBounds().has_value());

    child->dispose();
    EXPECT_TRUE(child->isDisposed());
    child->fillRect(20, 20, 5, 5); // ignored after dispose
    EXPECT_FALSE(inked(21, 21));
    g->fillRect(0, 0, 1, 1); // the parent still draws
    EXPECT_EQ(at(0, 0), 0xFF0000FF);
}

// Raised puts the brighter colour on the top and left edges and the darker one on the bottom and
// right; lowered swaps them. A filled rectangle has the base colour inside when raised but the
// darker one when lowered.
TEST_F(GraphicsTest, ThreeDRectanglesLightTopLeftWhenRaised) {
    const Color base(100, 100, 100);
    const std::uint32_t lit = std::uint32_t(base.brighter().getRGB());
    const std::uint32_t shade = std::uint32_t(base.darker().getRGB());
    struct Case {
        bool raised, fill;
        std::uint32_t topLeft, bottomRight, inside;
    };
    const std::vector<Case> cases = {
        {true, false, lit, shade, kWhite},
        {false, false, shade, lit, kWhite},
        {true, true, lit, shade, std::uint32_t(base.getRGB())},
        {false, true, shade, lit, shade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.raised ? "raised" : "lowered") + (c.fill ? " fill" : " draw"));
        SetUp();
        g->setColor(base);
        // drawn: (2,2)..(12,8); filled: (2,2)..(11,7)
        if (c.fill) {
            g->fill3DRect(2, 2, 10, 6, c.raised);
        } else {
            g->draw3DRect(2, 2, 10, 6, c.raised);
        }
        // The outline follows drawRect and ends at 2 + 10 = 12 and 2 + 6 = 8; the fill follows
        // fillRect and ends one pixel earlier each way.
        int right = c.fill ? 11 : 12;
        int bottom = c.fill ? 7 : 8;
        EXPECT_EQ(at(2, 2), c.topLeft);
        EXPECT_EQ(at(2, bottom), c.topLeft); // the left edge runs to the bottom
        EXPECT_EQ(at(6, 2), c.topLeft);
        EXPECT_EQ(at(right, bottom), c.bottomRight);
        EXPECT_EQ(at(right, 2), c.bottomRight); // the right edge starts at the top
        EXPECT_EQ(at(6, bottom), c.bottomRight);
        EXPECT_EQ(at(6, 5), c.inside);
        EXPECT_EQ(at(right + 1, bottom + 1), kWhite);
        EXPECT_EQ(g->getColor(), base); // the colour is put back
    }
}

TEST_F(GraphicsTest, XorInvertsAndTwiceRestores) {
    g->setColor(Color::red);
    g->fillRect(0, 0, 20, 30);
    auto original = img->copy();

    g->setXORMode(Color::white);
    g->setColor(Color::blue);
    // Blue ^ white is 0xFFFF00. Red 0xFF0000 ^ 0xFFFF00 gives 0x00FF00, and white 0xFFFFFF ^
    // 0xFFFF00 gives 0x0000FF; alpha stays full.
    g->fillRect(10, 0, 20, 5);
    // pixel ^ (blue ^ white): red turns green, white (the xor colour) turns blue.
    EXPECT_EQ(at(12, 2), 0xFF00FF00);
    EXPECT_EQ(at(25, 2), 0xFF0000FF);

    // XOR with the same value twice gives the pixel back, and the order of the shapes does not
    // matter even where they overlap. This holds only if a second pass inks the very same pixels
    // in the same colours, so draw3DRect must put the colour back here as well.
    auto shapes = [&] {
        g->drawLine(1, 1, 30, 25);
        g->drawRect(2, 6, 20, 10);
        g->draw3DRect(4, 8, 12, 6, true);
        g->drawOval(3, 3, 15, 12);
        g->fillOval(20, 10, 12, 9);
        g->drawArc(1, 1, 20, 15, 10, 200);
        g->fillArc(5, 12, 20, 15, 30, 120);
        g->drawRoundRect(1, 1, 25, 20, 6, 6);
        const int xs[] = {1, 30, 5, 20};
        const int ys[] = {1, 3, 28, 2};
        g->drawPolyline(xs, ys, 4);
        g->drawPolygon(xs, ys, 4);
        g->fillPolygon(xs, ys, 4);
        g->setFont(host::Font("Dialog", host::Font::BOLD, 14));
        g->drawString("Xor 日本", 2, 20);
    };
    shapes();
    shapes();
    g->fillRect(10, 0, 20, 5); // undo the first fill too
    int diff = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            diff += img->getRGB(x, y) != original->getRGB(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(diff, 0);

    g->setPaintMode();
    g->setColor(Color::blue);
    // The pixel is red, so a context still in XOR mode would turn it green instead of blue.
    g->fillRect(0, 0, 1, 1);
    EXPECT_EQ(at(0, 0), 0xFF0000FF);
}

TEST_F(GraphicsTest, ClearRectUsesTheBackground) {
    g->fillRect(0, 0, 40, 30);
    g->setBackground(Color::green);
    g->clearRect(5, 5, 3, 3);
    EXPECT_EQ(at(5, 5), 0xFF00FF00);
    EXPECT_EQ(at(8, 8), kBlack);

    // No background is set here: the context takes the colour its image was created with. The
    // black fill first makes sure that the grey read back comes from clearRect.
    auto grey = Image::create(4, 4, Color::gray);
    auto gg = grey->getGraphics();
    gg->fillRect(0, 0, 4, 4);
    gg->setXORMode(Color::white); // clearing ignores XOR
    gg->clearRect(0, 0, 2, 2);
    EXPECT_EQ(grey->getRGB(1, 1), std::uint32_t(Color::gray.getRGB()));
}

TEST_F(GraphicsTest, ImagesDrawnPlainScaledOverBackgroundAndMirrored) {
    auto src = Image::createTransparent(2, 2);
    src->setRGB(0, 0, 0xFFFF0000);
    src->setRGB(1, 1, 0xFF0000FF); // (1,0) and (0,1) stay transparent

    EXPECT_TRUE(g->drawImage(src.get(), 4, 4));
    EXPECT_EQ(at(4, 4), 0xFFFF0000);
    EXPECT_EQ(at(5, 5), 0xFF0000FF);
    EXPECT_EQ(at(5, 4), kWhite);

    g->drawImage(src.get(), 10, 0, 4, 4, Color::green);
    // The 2 x 2 source is doubled: its red pixel fills (10, 0) to (11, 1), its blue one (12, 2) to
    // (13, 3). The point (13, 0) belongs to the transparent source pixel (1, 0).
    EXPECT_EQ(at(11, 1), 0xFFFF0000); // each source pixel is 2x2 now
    EXPECT_EQ(at(13, 3), 0xFF0000FF);
    EXPECT_EQ(at(13, 0), 0xFF00FF00); // transparent shows the background colour

    // Swapped destination corners mirror left-right.
    g->drawImage(src.get(), 22, 0, 20, 2, 0, 0, 2, 2);
    // The destination runs from x 22 back to 20, so source column 0 lands on 21 and column 1 on
    // 20.
    EXPECT_EQ(at(21, 0), 0xFFFF0000);
    EXPECT_EQ(at(20, 1), 0xFF0000FF);

    EXPECT_TRUE(g->drawImage(nullptr, 0, 0));
    auto broken = Image::createBroken();
    EXPECT_TRUE(g->drawImage(broken.get(), 0, 0));

    // copyArea moves pixels within the surface.
    g->copyArea(4, 4, 2, 2, 26, 20);
    // The last two arguments of copyArea are a distance, not a target: (4, 4) moved by (26, 20) is
    // (30, 24).
    EXPECT_EQ(at(30, 24), 0xFFFF0000);
    EXPECT_EQ(at(31, 25), 0xFF0000FF);
}

TEST_F(GraphicsTest, ContextKeepsItsImageAlive) {
    auto lone = Image::create(4, 4);
    auto lg = lone->getGraphics();
    // A weak pointer watches the image without owning it, so after `lone` is reset the context is
    // the sole owner, and releasing the context must free the image.
    std::weak_ptr<Image> watch = lone;
    lone.reset();
    ASSERT_FALSE(watch.expired());
    lg->fillRect(0, 0, 4, 4);
    lg.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(GraphicsTest, DrawingFromAnotherThreadIsNeverTorn) {
    // A worker fills the whole image alternately black and red; every snapshot the reader takes
    // is one colour throughout.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // The worker draws through its own context because the colour belongs to the context; what
        // the threads share is the image.
        auto wg = img->getGraphics();
        for (int i = 0; i < 300; ++i) {
            wg->setColor(i % 2 == 0 ? Color::black : Color::red);
            wg->fillRect(0, 0, 40, 30);
        }
        done = true;
    });
    int torn = 0;
    int looks = 0;
    // At least one snapshot is taken even if the worker is done before the loop starts; otherwise
    // the test could pass without looking.
    while (!done || looks == 0) {
        auto snap = img->copy();
        std::uint32_t first = snap->getRGB(0, 0);
        torn += snap->getRGB(39, 29) != first ? 1 : 0;
        ++looks;
    }
    worker.join();
    EXPECT_EQ(torn, 0);
    // The last round is i = 299, which is odd, so the image ends red.
    EXPECT_EQ(at(20, 20), 0xFFFF0000);
}

TEST(GraphicsThreads, TextDrawsTheSameOnWorkerThreads) {
    const host::Font font("Serif", host::Font::BOLD, 15);
    auto drawOnce = [&] {
        auto img = Image::create(200, 24);
        auto g = img->getGraphics();
        g->setFont(font);
        g->drawString("Worker 日本語 text", 2, 18);
        return img;
    };
    auto reference = drawOnce();
    // Sized before the threads start: each worker writes its own element and the vector is not
    // resized, so no lock is needed. The elements are read after the joins.
    std::vector<std::shared_ptr<Image>> results(4);
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < results.size(); ++i) {
        workers.emplace_back([&, i] {
            for (int k = 0; k < 20; ++k) {
                results[i] = drawOnce();
                (void)host::FontMetrics(font).stringWidth("Worker 日本語 text");
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    for (const auto& img : results) {
        int diff = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 200; ++x) {
                diff += img->getRGB(x, y) != reference->getRGB(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(diff, 0);
    }
}

// A component's off-screen frame laid over the whole of its screen image is shared rather than
// copied (frames this size also take recycled pixel buffers); either side drawing afterwards must
// still leave the other as it was.
TEST(GraphicsFrames, AFrameShownWholeIsSharedYetEachSideKeepsItsOwnPixels) {
    constexpr int w = 400, h = 300;
    auto frame = Image::create(w, h);
    auto screen = Image::create(w, h);
    auto fg = frame->getGraphics();
    auto sg = screen->getGraphics();
    fg->setColor(Color::red);
    fg->fillRect(0, 0, w, h);
    sg->drawImage(frame.get(), 0, 0);
    EXPECT_EQ(screen->getRGB(0, 0), 0xFFFF0000);
    EXPECT_EQ(screen->getRGB(w - 1, h - 1), 0xFFFF0000);

    auto before = screen->copy();
    fg->setColor(Color::blue);
    // The first change to the frame has to part it from the screen, or the blue would show in
    // both. The green fill tests the other direction, in the far corner, which `before` must still
    // hold in red.
    fg->fillRect(0, 0, 10, 10);
    EXPECT_EQ(frame->getRGB(0, 0), 0xFF0000FF);
    EXPECT_EQ(screen->getRGB(0, 0), 0xFFFF0000);
    sg->setColor(Color::green);
    sg->fillRect(w - 10, h - 10, 10, 10);
    EXPECT_EQ(screen->getRGB(w - 1, h - 1), 0xFF00FF00);
    EXPECT_EQ(frame->getRGB(w - 1, h - 1), 0xFFFF0000);
    EXPECT_EQ(before->getRGB(w - 1, h - 1), 0xFFFF0000);

    // Frames given back and taken again start as asked, not as the last owner left them.
    frame.reset();
    // The context keeps its image alive too, so the pixels are given up only once both are gone.
    fg.reset();
    auto again = Image::create(w, h, Color::white);
    EXPECT_EQ(again->getRGB(0, 0), kWhite);
    EXPECT_EQ(again->getRGB(w - 1, h - 1), kWhite);
}

// Only a plain, opaque, whole cover may replace the surface's pixels; anything else is drawn.
TEST(GraphicsFrames, APartialOrModifiedCoverIsDrawnNotShared) {
    constexpr int w = 400, h = 300;
    auto red = Image::create(w, h, Color::red);
    struct Case {
        const char* what;
        std::function<void(Graphics&, Image&)> draw;
        std::pair<int, int> untouched; // keeps the surface's white
        std::pair<int, int> covered;   // shows what was drawn
        std::uint32_t coveredColour;
    };
    const Case cases[] = {
        {"moved by the origin",
         [](Graphics& g, Image& i) {
             g.translate(1, 0);
             g.drawImage(&i, 0, 0);
         },
         {0, 5},
         {5, 5},
         0xFFFF0000},
        {"clipped",
         [](Graphics& g, Image& i) {
             g.clipRect(0, 0, 10, 10);
             g.drawImage(&i, 0, 0);
         },
         {20, 20},
         {5, 5},
         0xFFFF0000},
        {"in XOR mode",
         [](Graphics& g, Image& i) {
             // For an image the pixel is combined with the source alone: 0xFFFFFF ^ 0xFF0000 =
             // 0x00FFFF. Red here would mean that the cover had been put down as in paint mode.
             // The whole surface changes, so there is no untouched point and -1 skips that check.
             g.setXORMode(Color::white);
             g.drawImage(&i, 0, 0);
         },
         {-1, -1},
         {5, 5},
         0xFF00FFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = Image::create(w, h, Color::white);
        auto g = screen->getGraphics();
        c.draw(*g, *red);
        if (c.untouched.first >= 0) {
            EXPECT_EQ(screen->getRGB(c.untouched.first, c.untouched.second), kWhite);
        }
        EXPECT_EQ(screen->getRGB(c.covered.first, c.covered.second), c.coveredColour);
    }
    // A translucent image blends over what is there.
    auto veil = Image::createTransparent(w, h);
    // Sizes match and nothing is shifted, so the transparency alone must rule out sharing;
    // replaced pixels would no longer read as opaque white.
    auto screen = Image::create(w, h, Color::white);
    screen->getGraphics()->drawImage(veil.get(), 0, 0);
    EXPECT_EQ(screen->getRGB(5, 5), kWhite);
}

// A batch keeps the image open between operations; what it draws, and what anyone else reads or
// draws on the same image meanwhile, must come out as without it.
TEST_F(GraphicsTest, ABatchDrawsAsSingleOperationsDoAndYieldsToOtherUses) {
    auto other = img->getGraphics();
    {
        // Batches nest on one context and end in reverse order at the closing brace. The drawing
        // and reading in this block takes place with both open.
        Graphics::Batch batch(*g);
        Graphics::Batch nested(*g);
        g->setColor(Color::red);
        g->fillRect(0, 0, 10, 10);
        auto child = g->create();
        child->translate(10, 0);
        child->setColor(Color::blue);
        child->fillRect(0, 0, 5, 5); // a child context shares the batch
        // Read and copied mid-batch: what is drawn so far.
        EXPECT_EQ(at(2, 2), 0xFFFF0000);
        auto mid = img->copy();
        // Another context on the same image, the pixel setter, then the batch again.
        other->setColor(Color::green);
        other->fillRect(20, 0, 5, 5);
        img->setRGB(30, 0, 0xFF123456);
        g->setColor(Color::black);
        g->fillRect(0, 20, 5, 5);
        // The copy was taken after the child's blue fill and before the black one, so it holds the
        // first and stays white at the other's place.
        EXPECT_EQ(mid->getRGB(12, 2), 0xFF0000FF);
        EXPECT_EQ(mid->getRGB(2, 22), kWhite);
    }
    EXPECT_EQ(at(12, 2), 0xFF0000FF);
    EXPECT_EQ(at(22, 2), 0xFF00FF00);
    EXPECT_EQ(at(30, 0), 0xFF123456u);
    EXPECT_EQ(at(2, 22), kBlack);
    // After the batch single operations work as before.
    g->setColor(Color::red);
    g->fillRect(35, 25, 5, 5);
    EXPECT_EQ(at(37, 27), 0xFFFF0000);
}

TEST_F(GraphicsTest, AnotherThreadReadingDuringABatchNeverSeesAnOperationTorn) {
    // The reader's copies close the worker's open painter again and again; each whole-image fill
    // is seen entirely or not at all, and the batch goes on drawing after each interruption.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        auto wg = img->getGraphics();
        Graphics::Batch batch(*wg);
        for (int i = 0; i < 300; ++i) {
            wg->setColor(i % 2 == 0 ? Color::black : Color::red);
            wg->fillRect(0, 0, 40, 30);
        }
        done = true;
    });
    int torn = 0;
    int looks = 0;
    while (!done || looks == 0) {
        auto snap = img->copy();
        torn += snap->getRGB(0, 0) != snap->getRGB(39, 29) ? 1 : 0;
        ++looks;
    }
    worker.join();
    EXPECT_EQ(torn, 0);
    // Finding the last round's red after the join shows that the final fill reached the image
    // although reads kept breaking into the batch.
    EXPECT_EQ(at(20, 20), 0xFFFF0000);
}
