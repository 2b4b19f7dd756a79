// SPDX-License-Identifier: MIT
// PrintJob: a PDF job's pages, rendered back with pdftoppm, show black text on white paper.
#include "host/PrintJob.h"

#include "host/Graphics.h"
#include "host/Image.h"
#include "host/PrintGraphics.h"
#include "rt/Exception.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace formwork;

using host::Color;
using host::Font;
using host::PrintJob;

namespace {

// The shell's own lookup exits with 0 only if the program is on the path; its output is discarded
// to keep the test log quiet.
bool havePdftoppm() {
    return std::system("command -v pdftoppm >/dev/null 2>&1") == 0;
}

class PrintJobTest : public ::testing::Test {
protected:
    // Each test gets a new directory, which holds the PDF and the rendered pages until TearDown()
    // deletes them together.
    void SetUp() override {
        char tmpl[] = "/tmp/fw-print-XXXXXX";
        dir = mkdtemp(tmpl);
        pdf = (dir / "out.pdf").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Page `page` rendered at 72 dpi, so one image pixel is one page unit (plus the margin).
    std::shared_ptr<host::Image> render(int page) {
        std::string prefix = (dir / ("page" + std::to_string(page))).string();
        // Giving the same number as first and last page renders just that one, and -singlefile
        // keeps the page number out of the file name, so the result is exactly the prefix plus
        // ".png".
        std::string cmd = "pdftoppm -r 72 -png -singlefile -f " + std::to_string(page) + " -l " +
                          std::to_string(page) + " '" + pdf + "' '" + prefix + "'";
        // Null means the page could not be rendered, so callers assert on it before reading
        // pixels.
        if (std::system(cmd.c_str()) != 0) {
            return nullptr;
        }
        return host::Image::fromFile(prefix + ".png");
    }

    // Counts pixels in the rectangle whose red, green and blue add up to less than 240. Black (0)
    // counts, while white (765) and the light fringe of smoothed text do not. The rectangle has to
    // lie inside the image.
    static int darkPixels(const host::Image& img, int x, int y, int w, int h) {
        int n = 0;
        for (int yy = y; yy < y + h; ++yy) {
            for (int xx = x; xx < x + w; ++xx) {
                Color c(int(img.getRGB(xx, yy)), true);
                n += c.getRed() + c.getGreen() + c.getBlue() < 3 * 80 ? 1 : 0;
            }
        }
        return n;
    }

    std::filesystem::path dir;
    std::string pdf;
};

} // namespace

TEST_F(PrintJobTest, PdfPagesShowBlackTextOnWhite) {
    if (!havePdftoppm()) {
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed; cannot render the PDF back";
    }
    auto job = PrintJob::toPdf(pdf, "Formwork print test");
    EXPECT_EQ(job->getPageResolution(), 72);
    host::Dimension page = job->getPageDimension();
    // A4 is about 595 by 842 points, less 36 on each side: 595 - 72 = 523 and 842 - 72 = 770.
    EXPECT_EQ(page, host::Dimension(523, 770)); // A4 less half-inch margins, in points

    auto g = job->getGraphics();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isPrintGraphics());
    EXPECT_EQ(g->getPrintJob(), job.get());
    auto child = g->create();
    EXPECT_TRUE(child->isPrintGraphics()); // a copy of a page context still prints
    EXPECT_NE(dynamic_cast<host::PrintGraphics*>(child.get()), nullptr);
    // Disposing the copy must not finish the page, as the text is drawn through the first context
    // afterwards.
    child->dispose();
    g->setFont(Font("Dialog", Font::BOLD, 36));
    g->drawString("Formwork 日本", 20, 100); // ink roughly x 56..330, y 110..146 on paper
    g->dispose();

    auto g2 = job->getGraphics(); // after disposing, a new page
    // No colour is set, so this also checks that a new page starts out drawing in black.
    g2->fillRect(0, 0, 100, 100);
    // Destroying the context finishes the page just as dispose() does.
    g2.reset();
    EXPECT_EQ(job->getPageCount(), 2);
    job->end();
    // Once the job has ended there are no more pages to draw on, which is reported by null and not
    // by an exception.
    EXPECT_EQ(job->getGraphics(), nullptr);
    ASSERT_GT(std::filesystem::file_size(pdf), 500u);

    auto first = render(1);
    ASSERT_NE(first, nullptr);
    ASSERT_GE(first->getWidth(), 590);
    EXPECT_GT(darkPixels(*first, 50, 100, 300, 50), 500);          // the text
    EXPECT_EQ(darkPixels(*first, 50, 300, 500, 400), 0);           // blank paper
    EXPECT_EQ(darkPixels(*first, 0, 0, first->getWidth(), 36), 0); // top margin
    EXPECT_EQ(first->getRGB(300, 500), 0xFFFFFFFF);

    auto second = render(2);
    ASSERT_NE(second, nullptr);
    // The square covers 36 to 135 in both directions. Sampling 40 to 129 stays clear of its edges,
    // where rendering may blend pixels, so every single one must be dark.
    EXPECT_EQ(darkPixels(*second, 40, 40, 90, 90), 90 * 90); // filled square at (36,36)
    EXPECT_EQ(darkPixels(*second, 140, 140, 100, 100), 0);
}

TEST_F(PrintJobTest, FailuresAreIOExceptions) {
    try {
        // The path is checked when the job is created, so a missing directory shows up before
        // anything is drawn.
        PrintJob::toPdf((dir / "no/such/dir/out.pdf").string(), "x");
        FAIL() << "no exception";
    } catch (const rt::IOException& e) {
        EXPECT_EQ(e.getMessage(), "Cannot write " + (dir / "no/such/dir/out.pdf").string());
    }
    // Skips where lpstat answers, since going on could put a real page on somebody's printer.
    if (std::system("command -v lpstat >/dev/null 2>&1 && lpstat -d >/dev/null 2>&1") == 0) {
        GTEST_SKIP() << "a printer system is configured; not sending a page to it";
    }
    try {
        PrintJob::toDefaultPrinter("x");
        FAIL() << "no exception";
    } catch (const rt::IOException& e) {
        EXPECT_EQ(e.getMessage(), "No default printer");
    }
}
