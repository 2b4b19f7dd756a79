// SPDX-License-Identifier: MIT
// TableView drawing from several threads at once: a redraw storm from three threads leaves the
// image it would have drawn alone, the screen only ever receives whole frames, and the data
// source sees one fetch-mode bracket at a time. scripts/tsan.sh runs this under ThreadSanitizer.
#include "TableViewTestSupport.h"
#include "db/awt/DefaultDataSource.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/TableView.h"
#include "db/awt/awt/Scroller.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "support/GuiTest.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace formwork;

using db::awt::Data;
using db::awt::DefaultDataSource;
using db::awt::ImageStringData;
using db::awt::test::GridOnScreen;
using db::awt::test::ProbeView;
using db::awt::test::redrawAndGrab;

namespace {

// Counts fetch-mode brackets, how deep they nest, and cell reads made outside one.
struct BracketWatch : DefaultDataSource {
    BracketWatch() : DefaultDataSource(nullptr) {}
    void fetchMode(bool on) override {
        if (on) {
            int d = ++depth;
            int seen = deepest.load();
            while (d > seen && !deepest.compare_exchange_weak(seen, d)) {
            }
            ++brackets;
        } else if (--depth < 0) {
            unbalanced = true;
        }
    }
    std::shared_ptr<Data> readData(int row, int col) override {
        if (depth.load() == 0)
            ++readsOutside;
        return DefaultDataSource::readData(row, col);
    }
    std::atomic<int> depth{0};
    std::atomic<int> deepest{0};
    std::atomic<int> brackets{0};
    std::atomic<int> readsOutside{0};
    std::atomic<bool> unbalanced{false};
};

bool sameImage(const host::Image& a, const host::Image& b) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getRGB(x, y) != b.getRGB(x, y))
                return false;
    return true;
}

// A grid that checks every image a drawing thread puts on screen against the one it should be.
struct WatchedView : ProbeView {
    using ProbeView::ProbeView;
    void paint(host::Graphics& g) override {
        ProbeView::paint(g);
        // Drawing threads copy to the screen holding the draw lock, so the image is theirs to
        // read here; the event thread's own paints are checked by the test itself.
        if (!expected || std::this_thread::get_id() == eventThread)
            return;
        ++copies;
        if (!sameImage(*image(), *expected))
            ++torn;
    }
    std::shared_ptr<host::Image> expected;
    std::thread::id eventThread = std::this_thread::get_id();
    std::atomic<int> copies{0};
    std::atomic<int> torn{0};
};

} // namespace

TEST(TableViewStorm, ThreeThreadsRedrawingLeaveOneConsistentImage) {
    constexpr int THREADS = 3;
    constexpr int REDRAWS = 25;
    BracketWatch source;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 3; ++c)
            source.setData(r, c,
                           std::make_unique<ImageStringData>(&source, "r" + std::to_string(r) +
                                                                          "c" + std::to_string(c)));
    WatchedView grid(&source);
    grid.createColumns(3);
    for (int c = 1; c <= 3; ++c)
        grid.setHeading("H" + std::to_string(c), c, 6);
    grid.setupAutonumbering(1);
    GridOnScreen screen(grid, 260, 200);
    // What the grid draws alone (its image, without the scrollbar on top) and what the screen
    // shows with it. The scrollbar the first pass sets up may reach the screen a little later
    // (on a loaded machine), so the reference waits for it.
    std::shared_ptr<host::Image> reference;
    ASSERT_TRUE(guitest::waitUntil([&] {
        reference = redrawAndGrab(grid);
        if (!reference)
            return false;
        const auto bar = grid.m_vsb->getBounds();
        const int x = bar.x + bar.width / 2, y = bar.y + bar.height / 2;
        return bar.width > 0 && x < reference->getWidth() && y < reference->getHeight() &&
               (reference->getRGB(x, y) | 0xFF000000u) != 0xFFFFFFFFu;
    }));
    ASSERT_TRUE(grid.m_vsb->isVisible()); // the scrollbar is set up by every pass
    auto drawn = grid.image()->copy();
    grid.expected = drawn;
    const int bracketsBefore = source.brackets.load();

    std::atomic<int> running{THREADS};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < REDRAWS; ++i)
                grid.redrawAsync();
            --running;
        });
    // Meanwhile the event thread paints the grid onto a blank canvas, as the toolkit's paints
    // do: each time it gets either a whole frame or, while a thread is drawing, nothing (that
    // thread puts its frame on screen when done). (The screen updates the threads post are
    // carried out after they end.)
    auto blank = host::Image::create(260, 200, host::Color::white);
    int torn = 0;
    while (running.load() > 0) {
        auto canvas = blank->copy();
        grid.paint(*canvas->getGraphics());
        torn += sameImage(*canvas, *drawn) || sameImage(*canvas, *blank) ? 0 : 1;
    }
    for (std::thread& t : threads)
        t.join();

    EXPECT_EQ(torn, 0);
    // Every redraw went to the screen as a whole frame.
    EXPECT_GE(grid.copies.load(), THREADS * REDRAWS);
    EXPECT_EQ(grid.torn.load(), 0);
    EXPECT_EQ(source.deepest.load(), 1);
    EXPECT_FALSE(source.unbalanced.load());
    EXPECT_EQ(source.depth.load(), 0);
    EXPECT_GE(source.brackets.load() - bracketsBefore, THREADS * REDRAWS);
    EXPECT_EQ(source.readsOutside.load(), 0);
    EXPECT_FALSE(grid.m_fetchMode);
    EXPECT_TRUE(sameImage(*grid.image(), *drawn));
    auto shown = guitest::grab(grid);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(sameImage(*shown, *reference));
}

TEST(TableViewStorm, ACellRedrawThatScrollsOpensNoSecondBracket) {
    BracketWatch source;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            source.setData(r, c, std::make_unique<ImageStringData>(&source, "x"));
    ProbeView grid(&source);
    grid.createColumns(6);
    for (int c = 1; c <= 6; ++c)
        grid.setColumnSize(c, 60);
    GridOnScreen screen(grid, 250, 150);
    redrawAndGrab(grid);
    ASSERT_EQ(grid.m_leftCol, 1);
    // Column 4 starts on screen but ends past its right edge: redrawing it scrolls it into view,
    // a full redraw inside the cell's own bracket.
    auto cell = grid.getUniqueCell(0, 3);
    grid.redrawCell(cell.get(), true);
    EXPECT_EQ(grid.m_leftCol, 4);
    EXPECT_EQ(source.deepest.load(), 1);
    EXPECT_EQ(source.depth.load(), 0);
}
