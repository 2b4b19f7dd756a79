// SPDX-License-Identifier: MIT
/// \class formwork::host::Image
/// Image: a raster image held in memory, either made off-screen to draw into or decoded from
/// GIF, JPEG or PNG bytes, a file or a URL. Images are shared by whoever shows them (cells,
/// icons, viewers), so they are handed out as std::shared_ptr<Image>.
///
/// Decoding is synchronous: an image is complete (or broken) when it is returned. A broken image
/// (Toolkit::getImage of a missing file, createImage of bad bytes) has width and height -1,
/// draws nothing and isError() is true; the Image::decode/fromFile/fromUrl factories throw
/// IOException instead.
///
/// Threads: an image may be drawn into from any thread; every drawing operation and pixel access
/// holds the image's lock, so a reader never sees a half-drawn primitive.
#pragma once

#include "host/Color.h"
#include "host/Export.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace formwork::host {

class Graphics;
class ImageObserver;

class FORMWORK_HOST_EXPORT Image : public std::enable_shared_from_this<Image> {
public:
    static constexpr int SCALE_DEFAULT = 1;
    static constexpr int SCALE_FAST = 2;
    static constexpr int SCALE_SMOOTH = 4;
    static constexpr int SCALE_REPLICATE = 8;
    static constexpr int SCALE_AREA_AVERAGING = 16;

    /// An opaque off-screen image filled with `background` (white by default). Throws
    /// IllegalArgumentException "Width (w) and height (h) cannot be <= 0" for a non-positive size.
    static std::shared_ptr<Image> create(int width, int height);
    static std::shared_ptr<Image> create(int width, int height, const Color& background);
    /// An image with an alpha channel, fully transparent.
    static std::shared_ptr<Image> createTransparent(int width, int height);

    /// GIF, JPEG or PNG (recognised by content). Throws IOException "Unsupported or corrupt image
    /// data" when the bytes do not decode.
    static std::shared_ptr<Image> decode(std::span<const std::uint8_t> bytes);
    /// Throws FileNotFoundException "<path> (No such file or directory)" when the file cannot be
    /// opened and fails as decode() when it does not decode.
    static std::shared_ptr<Image> fromFile(const std::string& path);
    /// "file:" URLs (file:/p, file:///p, file://localhost/p) and plain paths are read here; any
    /// other scheme goes to the fetcher registered for it (see setUrlFetcher). Throws
    /// MalformedURLException "unknown protocol: <scheme>" when no fetcher serves the scheme, and
    /// IOException for a file URL naming another host.
    static std::shared_ptr<Image> fromUrl(const std::string& url);

    /// A broken image (see the header comment); decode failures of the toolkit factories give it.
    static std::shared_ptr<Image> createBroken();

    /// Hook for network schemes ("http", "https", "ftp"): a fetcher returns the bytes at the URL
    /// or throws IOException. Registering an empty function removes the scheme. Thread-safe.
    using UrlFetcher = std::function<std::vector<std::uint8_t>(const std::string& url)>;
    static void setUrlFetcher(const std::string& scheme, UrlFetcher fetcher);

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    /// Size in pixels, -1 for a broken image; the observer is accepted for the host's signature.
    int getWidth(ImageObserver* observer = nullptr) const;
    int getHeight(ImageObserver* observer = nullptr) const;
    bool isError() const;
    bool hasAlpha() const;

    /// A new drawing context onto this image (foreground black, background as created, font
    /// "Dialog" 12). Throws IllegalStateException "Broken image has no graphics" for a broken one.
    std::unique_ptr<Graphics> getGraphics();

    /// Pixel as 0xAARRGGBB (unpremultiplied). Throws IndexOutOfBoundsException
    /// "Coordinate out of bounds!" outside the image.
    std::uint32_t getRGB(int x, int y) const;
    Color getColor(int x, int y) const { return Color(int(getRGB(x, y)), true); }
    void setRGB(int x, int y, std::uint32_t argb);

    /// A scaled copy; a negative width or height keeps the aspect ratio (both negative keeps the
    /// size); a zero throws IllegalArgumentException "Width (w) and height (h) must be non-zero".
    /// SCALE_SMOOTH and SCALE_AREA_AVERAGING filter; the others replicate pixels.
    std::shared_ptr<Image> getScaledInstance(int width, int height, int hints) const;
    /// An independent copy of the pixels.
    std::shared_ptr<Image> copy() const;

    /// Nothing to release: pixels stay in memory as long as the image lives.
    void flush();

    /// PNG encoding; savePng throws IOException "Cannot write <path>" on failure.
    std::vector<std::uint8_t> encodePng() const;
    /// format "PNG" or "JPEG" (quality 0..100, -1 default); throws IOException when not encodable.
    std::vector<std::uint8_t> encode(const std::string& format, int quality = -1) const;
    void savePng(const std::string& path) const;

    struct Impl;
    Impl& impl() const { return *m_impl; }

private:
    explicit Image(std::unique_ptr<Impl> impl);
    friend struct ImageFactory;

    std::unique_ptr<Impl> m_impl;
};

} // namespace formwork::host
