// SPDX-License-Identifier: MIT
// Image: decoding GIF/JPEG/PNG from bytes, files and URLs, broken images, scaling, encoding and
// the media tracker and toolkit factories built on them.
#include "host/Image.h"

#include "host/Graphics.h"
#include "host/MediaTracker.h"
#include "host/Toolkit.h"
#include "rt/Exception.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

using namespace formwork;

using host::Color;
using host::Image;

namespace {

// A 1x1 GIF whose only pixel is palette entry 0, red.
const std::vector<std::uint8_t> kRedGif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01,
                                           0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                           0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

// Two vertical halves rather than four parts: columns 0 to 7 are red and 8 to 15 are blue over the
// full height of 8. Tests sample away from the border at x = 8, for example x = 2 for red and x =
// 12 for blue.
std::shared_ptr<Image> quadrants() {
    auto img = Image::create(16, 8);
    auto g = img->getGraphics();
    g->setColor(Color::red);
    g->fillRect(0, 0, 8, 8);
    g->setColor(Color::blue);
    g->fillRect(8, 0, 8, 8);
    return img;
}

// Compares red, green and blue separately, each allowed to differ by up to and including the
// tolerance. Alpha is ignored, so checks that care about transparency must compare the raw ARGB
// value instead.
bool near(std::uint32_t argb, const Color& c, int tolerance) {
    Color got(int(argb), true);
    return std::abs(got.getRed() - c.getRed()) <= tolerance &&
           std::abs(got.getGreen() - c.getGreen()) <= tolerance &&
           std::abs(got.getBlue() - c.getBlue()) <= tolerance;
}

class TempDir {
public:
    TempDir() {
        // mkdtemp() overwrites the X characters in place with a unique suffix, so the template
        // must be a writable array and not a pointer to a literal.
        char tmpl[] = "/tmp/fw-image-XXXXXX";
        m_path = mkdtemp(tmpl);
    }
    // Removes the directory with everything in it, also when a failed ASSERT leaves the test
    // early.
    ~TempDir() { std::filesystem::remove_all(m_path); }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

} // namespace

TEST(Image, DecodesPngJpegAndGif) {
    auto original = quadrants();
    // PNG is lossless, so after the round trip the pixels must match exactly.
    auto png = Image::decode(original->encodePng());
    ASSERT_EQ(png->getWidth(), 16);
    ASSERT_EQ(png->getHeight(), 8);
    EXPECT_EQ(png->getRGB(2, 2), 0xFFFF0000);
    EXPECT_EQ(png->getRGB(12, 5), 0xFF0000FF);

    // JPEG is lossy even at quality 95, so colours are only compared within 40 per channel.
    auto jpeg = Image::decode(original->encode("JPEG", 95));
    EXPECT_EQ(jpeg->getWidth(), 16);
    EXPECT_TRUE(near(jpeg->getRGB(2, 2), Color::red, 40));
    EXPECT_TRUE(near(jpeg->getRGB(13, 5), Color::blue, 40));

    auto gif = Image::decode(kRedGif);
    EXPECT_EQ(gif->getWidth(), 1);
    EXPECT_EQ(gif->getRGB(0, 0), 0xFFFF0000);

    // A valid GIF signature followed by a screen descriptor cut to two of its seven bytes, so
    // decoding has to cope with input that ends early.
    const std::vector<std::uint8_t> junk = {'G', 'I', 'F', '8', '9', 'a', 0, 1};
    try {
        Image::decode(junk);
        FAIL() << "no exception";
    } catch (const rt::IOException& e) {
        EXPECT_EQ(e.getMessage(), "Unsupported or corrupt image data");
    }
}

TEST(Image, ReadsFilesAndFileUrls) {
    TempDir dir;
    // The spaces matter: the first four spellings in the loop carry them raw, while the last one
    // carries them as %20 and must be unescaped to reach the same file.
    const std::string path = dir.file("quad with space.png");
    quadrants()->savePng(path);
    for (const std::string& url :
         {path, "file:" + path, "file://" + path, "file://localhost" + path,
          "file://" + dir.file("quad%20with%20space.png")}) {
        auto img = Image::fromUrl(url);
        EXPECT_EQ(img->getRGB(12, 1), 0xFF0000FF) << url;
    }
    try {
        Image::fromFile(dir.file("missing.png"));
        FAIL() << "no exception";
    } catch (const rt::FileNotFoundException& e) {
        EXPECT_EQ(e.getMessage(), dir.file("missing.png") + " (No such file or directory)");
    }
    // Only an empty host or localhost was accepted above; another host is refused instead of
    // having its path read from the local disk.
    EXPECT_THROW(Image::fromUrl("file://elsewhere/etc/hosts"), rt::IOException);
}

TEST(Image, OtherSchemesGoThroughTheRegisteredFetcher) {
    try {
        Image::fromUrl("gopher://example/x.gif");
        FAIL() << "no exception";
    } catch (const rt::MalformedURLException& e) {
        EXPECT_EQ(e.getMessage(), "unknown protocol: gopher");
    }
    std::string asked;
    // The registration is shared by the whole Image class and the lambda refers to the local
    // string, so it has to be taken out again before this test returns.
    Image::setUrlFetcher("gopher", [&](const std::string& url) {
        asked = url;
        return kRedGif;
    });
    // The scheme is matched without regard to case, yet the fetcher receives the URL exactly as
    // written.
    auto img = Image::fromUrl("GOPHER://example/x.gif");
    EXPECT_EQ(asked, "GOPHER://example/x.gif");
    EXPECT_EQ(img->getRGB(0, 0), 0xFFFF0000);
    // A null fetcher removes the entry, after which the scheme is unknown again.
    Image::setUrlFetcher("gopher", nullptr);
    EXPECT_THROW(Image::fromUrl("gopher://example/x.gif"), rt::MalformedURLException);
}

TEST(Image, BrokenImagesFromTheToolkitAndTheTracker) {
    auto& tk = host::Toolkit::getDefaultToolkit();
    const std::vector<std::uint8_t> junk = {1, 2, 3};
    // Unlike Image::decode(), the toolkit does not throw on bad bytes or a missing file; it
    // returns an image whose isError() is true and whose width is -1.
    auto broken = tk.createImage(junk);
    auto missing = tk.getImage("/nonexistent/none.gif");
    auto good = tk.createImage(kRedGif);
    EXPECT_TRUE(broken->isError());
    EXPECT_EQ(broken->getWidth(), -1);
    EXPECT_TRUE(missing->isError());
    EXPECT_FALSE(good->isError());
    EXPECT_THROW(broken->getGraphics(), rt::IllegalStateException);

    host::MediaTracker tracker(nullptr);
    tracker.addImage(good.get(), 0);
    tracker.waitForID(0);
    EXPECT_TRUE(tracker.checkID(0));
    EXPECT_FALSE(tracker.isErrorAny());
    EXPECT_EQ(tracker.statusID(0, false), host::MediaTracker::COMPLETE);

    tracker.addImage(broken.get(), 1);
    // Waiting succeeds although one image is broken: an image that ended in an error counts as
    // finished, and isErrorAny() tells the difference.
    EXPECT_TRUE(tracker.waitForAll(1000));
    EXPECT_TRUE(tracker.isErrorAny());
    EXPECT_FALSE(tracker.isErrorID(0));
    EXPECT_TRUE(tracker.isErrorID(1));
    EXPECT_EQ(tracker.getErrorsAny(), std::vector<Image*>{broken.get()});
    tracker.removeImage(broken.get());
    EXPECT_FALSE(tracker.isErrorAny());
}

TEST(Image, ScalingCopyingAndPixelAccess) {
    auto img = quadrants();
    // A height of -1 is derived from the width: 8 * 8 / 16 = 4.
    auto half = img->getScaledInstance(8, -1, Image::SCALE_DEFAULT);
    EXPECT_EQ(half->getWidth(), 8);
    EXPECT_EQ(half->getHeight(), 4); // aspect ratio kept
    EXPECT_EQ(half->getRGB(1, 1), 0xFFFF0000);
    EXPECT_EQ(half->getRGB(6, 2), 0xFF0000FF);
    auto smooth = img->getScaledInstance(32, 16, Image::SCALE_SMOOTH);
    EXPECT_TRUE(near(smooth->getRGB(2, 2), Color::red, 2));
    EXPECT_THROW(img->getScaledInstance(0, 5, Image::SCALE_DEFAULT), rt::IllegalArgumentException);

    auto copy = img->copy();
    copy->setRGB(0, 0, 0xFF00FF00);
    EXPECT_EQ(img->getRGB(0, 0), 0xFFFF0000); // the copy is independent
    EXPECT_EQ(copy->getRGB(0, 0), 0xFF00FF00);
    // Valid columns are 0 to 15, so 16 is the first one outside.
    EXPECT_THROW(img->getRGB(16, 0), rt::IndexOutOfBoundsException);
    EXPECT_THROW(img->setRGB(0, -1, 0), rt::IndexOutOfBoundsException);

    try {
        Image::create(0, 10);
        FAIL() << "no exception";
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "Width (0) and height (10) cannot be <= 0");
    }
    auto clear = Image::createTransparent(2, 2);
    EXPECT_TRUE(clear->hasAlpha());
    // The shift leaves only the alpha byte, and 0 there means fully transparent.
    EXPECT_EQ(clear->getRGB(1, 1) >> 24, 0u);
}
