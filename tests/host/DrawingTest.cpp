// SPDX-License-Identifier: MIT
// The drawing model: paint() reaches the screen through the backing image, getGraphics() from
// any thread shows what it drew once disposed, repaint() runs update() (clear, then paint).
#include "host/Canvas.h"
#include "host/Frame.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/Panel.h"
#include "support/GuiTest.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace formwork;

using namespace host;
using guitest::pixelAt;
using guitest::waitUntil;

namespace {

// Paints its left half in one colour; counts paints and updates.
class HalfCanvas : public Canvas {
public:
    Color left = Color::red;
    std::atomic<int> paints{0};
    std::atomic<int> updates{0};

    void paint(Graphics& g) override {
        ++paints;
        g.setColor(left);
        g.fillRect(0, 0, getWidth() / 2, getHeight());
    }
    void update(Graphics& g) override {
        ++updates;
        Canvas::update(g);
    }
};

struct DrawingTest : ::testing::Test {
    Frame frame{"drawing"};
    HalfCanvas canvas;

    void SetUp() override {
        frame.setLayout(nullptr);
        frame.setBackground(Color::white);
        canvas.setBackground(Color::blue);
        frame.add(&canvas);
        canvas.setBounds(10, 10, 40, 20);
        frame.setSize(100, 60);
        ASSERT_TRUE(guitest::showAndWait(frame));
    }
    void TearDown() override { frame.dispose(); }
};

} // namespace

TEST_F(DrawingTest, PaintShowsInTheCanvasAndItsFrame) {
    EXPECT_EQ(pixelAt(canvas, 5, 5), Color::red);
    EXPECT_EQ(pixelAt(canvas, 30, 5), Color::blue);
    // The frame's grab includes its children at their places.
    EXPECT_EQ(pixelAt(frame, 15, 15), Color::red);
    EXPECT_EQ(pixelAt(frame, 40, 15), Color::blue);
    EXPECT_EQ(pixelAt(frame, 80, 50), Color::white);
}

TEST_F(DrawingTest, RepaintRunsUpdateWhichClearsThenPaints) {
    ASSERT_TRUE(waitUntil([&] { return pixelAt(canvas, 5, 5) == Color::red; }));
    canvas.left = Color::green;
    int before = canvas.updates;
    canvas.repaint();
    ASSERT_TRUE(waitUntil([&] { return canvas.updates > before; }));
    EXPECT_EQ(pixelAt(canvas, 5, 5), Color::green);
    EXPECT_EQ(pixelAt(canvas, 30, 5), Color::blue);
}

TEST_F(DrawingTest, GetGraphicsFromAWorkerThreadReachesTheScreen) {
    ASSERT_TRUE(waitUntil([&] { return pixelAt(canvas, 30, 5) == Color::blue; }));
    std::thread worker([&] {
        auto g = canvas.getGraphics();
        ASSERT_NE(g, nullptr);
        g->setColor(Color::yellow);
        g->fillRect(20, 0, 20, 20);
    }); // the context dies at the end of the lambda: that posts the copy to the screen
    worker.join();
    EXPECT_TRUE(waitUntil([&] { return pixelAt(canvas, 30, 5) == Color::yellow; }));
    EXPECT_EQ(pixelAt(canvas, 5, 5), Color::red); // paint's part is still there
}

TEST_F(DrawingTest, NoGraphicsOrImageWithoutAPeer) {
    Canvas loose;
    loose.setSize(10, 10);
    EXPECT_EQ(loose.getGraphics(), nullptr);
    EXPECT_EQ(loose.createImage(5, 5), nullptr);
    EXPECT_EQ(loose.grabImage(), nullptr);
    auto image = canvas.createImage(5, 5);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getColor(2, 2), Color::blue); // made in the component's background
    EXPECT_EQ(canvas.createImage(0, 5), nullptr);
}

TEST_F(DrawingTest, PrintDrawsTheTreeIntoAGraphics) {
    auto page = Image::create(100, 60, Color::white);
    auto g = page->getGraphics();
    frame.printAll(*g);
    g->dispose();
    EXPECT_EQ(page->getColor(15, 15), Color::red);
    EXPECT_EQ(page->getColor(80, 50), Color::white);
}

TEST_F(DrawingTest, ChangesFromAWorkerThreadReachThePeer) {
    ASSERT_TRUE(waitUntil([&] { return pixelAt(frame, 15, 15) == Color::red; }));
    canvas.left = Color::magenta; // read by paint on the event thread, so set it here
    std::thread worker([&] {
        canvas.setBounds(50, 30, 40, 20);
        canvas.setBackground(Color::green);
        canvas.repaint();
    });
    worker.join();
    EXPECT_TRUE(waitUntil([&] { return pixelAt(frame, 55, 35) == Color::magenta; }));
    EXPECT_EQ(pixelAt(frame, 80, 35), Color::green);
    EXPECT_EQ(pixelAt(frame, 15, 15), Color::white); // the old place shows the frame again
    std::thread hider([&] { canvas.setVisible(false); });
    hider.join();
    EXPECT_TRUE(waitUntil([&] { return pixelAt(frame, 55, 35) == Color::white; }));
}

TEST_F(DrawingTest, FramesDrawnFromAWorkerAreNeverShownHalfDone) {
    // Start from a whole frame: paint() itself draws only the left half.
    canvas.getGraphics()->fillRect(0, 0, 40, 20);
    ASSERT_TRUE(waitUntil([&] { return pixelAt(canvas, 35, 5) == Color::black; }));
    std::atomic<bool> done{false};
    std::thread worker([&] {
        const Color colours[] = {Color::red, Color::green};
        for (int i = 0; i < 1000; ++i) {
            auto g = canvas.getGraphics();
            g->setColor(colours[i % 2]);
            g->fillRect(0, 0, 20, 20);  // left half
            g->fillRect(20, 0, 20, 20); // right half: the frame is whole only now
        }
        done = true;
    });
    int mixed = 0, grabs = 0;
    while (!done.load() || grabs == 0) {
        auto image = guitest::grab(canvas);
        ASSERT_NE(image, nullptr);
        ++grabs;
        if (guitest::colorAt(*image, 5, 5) != guitest::colorAt(*image, 35, 5))
            ++mixed;
    }
    worker.join();
    EXPECT_EQ(mixed, 0) << "of " << grabs << " grabs";
    EXPECT_EQ(pixelAt(canvas, 35, 5), Color::green);
}
