// SPDX-License-Identifier: MIT
// Image: off-screen and decoded images, pixel access, scaling and encoding, all under the
// image's lock.
#include "host/Image.h"

#include "host/Graphics.h"
#include "host/detail/ImageImpl.h"
#include "host/detail/PixelPool.h"
#include "host/detail/QtBridge.h"
#include "rt/Exception.h"
#include "rt/StringUtil.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

namespace formwork::host {

// Reaches the private constructor for the factories below.
struct ImageFactory {
    // std::make_shared could not reach the private constructor, so the friend calls new itself.
    // Handing the pointer to a shared_ptr also sets up shared_from_this(), which getGraphics
    // needs.
    static std::shared_ptr<Image> make(std::unique_ptr<Image::Impl> impl) {
        return std::shared_ptr<Image>(new Image(std::move(impl)));
    }
};

namespace {

std::string sizeMessage(int w, int h) {
    return "Width (" + std::to_string(w) + ") and height (" + std::to_string(h) +
           ") cannot be <= 0";
}

// Drawing is fastest on these two formats, and XOR needs a 32-bit format.
QImage normalised(const QImage& src) {
    if (src.hasAlphaChannel()) {
        // An image already in the wanted format is returned as it is, sharing its pixels with src
        // instead of copying them.
        return src.format() == QImage::Format_ARGB32_Premultiplied
                   ? src
                   : src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return src.format() == QImage::Format_RGB32 ? src : src.convertToFormat(QImage::Format_RGB32);
}

// Last step of the factories that have pixels. The background is only stored, for getGraphics to
// pass on; nothing is painted with it here.
std::shared_ptr<Image> wrap(QImage image, const Color& background) {
    auto impl = std::make_unique<Image::Impl>();
    impl->image = std::move(image);
    impl->background = background;
    return ImageFactory::make(std::move(impl));
}

// Guards the map from fetchers(). As a function-local static it is built on first use, so
// registration also works during static initialisation.
std::mutex& fetcherLock() {
    static std::mutex lock;
    return lock;
}

// Callers must hold fetcherLock() for as long as they use the returned reference.
std::map<std::string, Image::UrlFetcher>& fetchers() {
    static std::map<std::string, Image::UrlFetcher> map;
    return map;
}

// The scheme of "scheme:rest", lower-cased; empty for a plain path. One-letter schemes are
// taken as drive letters, i.e. paths.
std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    // Position 0 is an empty scheme as in ":x", and position 1 is a drive letter as in "C:/a.png".
    if (colon == std::string::npos || colon < 2) {
        return {};
    }
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) {
        return {};
    }
    // A character outside the scheme set makes the whole string a path: "dir/a:b.png" fails at the
    // slash.
    for (std::size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return {};
        }
    }
    return rt::toLowerAscii(url.substr(0, colon));
}

// Gives 0 to 15, or -1 when c is not a hex digit, which filePath uses to spot malformed escapes.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "file:/p", "file:///p", "file://localhost/p" -> "/p", with %XX escapes decoded.
std::string filePath(const std::string& url) {
    // Drops the five characters of "file:"; fromUrl calls this only after schemeOf has found that
    // scheme, in whatever case it was written.
    std::string rest = url.substr(5);
    if (rest.rfind("//", 0) == 0) {
        // Searching from 2 skips the leading slashes. In "//localhost/p" the slash is at 11, so
        // the host is the 9 characters from 2; in "///p" it is at 2 and the host is empty.
        auto slash = rest.find('/', 2);
        std::string host =
            rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        if (!host.empty() && !rt::equalsIgnoreCase(host, "localhost")) {
            throw rt::IOException("Cannot read " + url + ": remote file host " + host);
        }
        rest = slash == std::string::npos ? std::string("/") : rest.substr(slash);
    }
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // "%41" becomes 4 * 16 + 1 = 65, the letter A. A cut-off or non-hex escape such as "%4" or
        // "%zz" is kept literally.
        if (rest[i] == '%' && i + 2 < rest.size()) {
            int hi = hexValue(rest[i + 1]);
            int lo = hexValue(rest[i + 2]);
            if (hi >= 0 && lo >= 0) {
                path.push_back(char(hi * 16 + lo));
                // Together with the loop's own increment this moves past all three characters of
                // the escape.
                i += 2;
                continue;
            }
        }
        path.push_back(rest[i]);
    }
    return path;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw rt::FileNotFoundException(path + " (No such file or directory)");
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw rt::IOException("Cannot read " + path);
    }
    return bytes;
}

} // namespace

Image::Image(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Image::~Image() = default;

std::shared_ptr<Image> Image::create(int width, int height) {
    return create(width, height, Color::white);
}

std::shared_ptr<Image> Image::create(int width, int height, const Color& background) {
    if (width <= 0 || height <= 0) {
        throw rt::IllegalArgumentException(sizeMessage(width, height));
    }
    QImage image = detail::pooledImage(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        throw rt::IllegalArgumentException("Image of " + std::to_string(width) + "x" +
                                           std::to_string(height) + " is too large");
    }
    // The alpha byte is forced to opaque, so 0x80FF0000 fills as 0xFFFF0000, while the background
    // handed to wrap keeps its original alpha.
    image.fill(QColor::fromRgba(background.getARGB() | 0xFF000000u));
    return wrap(std::move(image), background);
}

std::shared_ptr<Image> Image::createTransparent(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw rt::IllegalArgumentException(sizeMessage(width, height));
    }
    QImage image = detail::pooledImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        throw rt::IllegalArgumentException("Image of " + std::to_string(width) + "x" +
                                           std::to_string(height) + " is too large");
    }
    image.fill(Qt::transparent);
    return wrap(std::move(image), Color(0, true));
}

std::shared_ptr<Image> Image::createBroken() {
    auto impl = std::make_unique<Impl>();
    // The flag alone marks the image as broken; the size getters, getGraphics, scaling, copying
    // and encoding test it before they turn to the pixels.
    impl->broken = true;
    return ImageFactory::make(std::move(impl));
}

std::shared_ptr<Image> Image::decode(std::span<const std::uint8_t> bytes) {
    // fromRawData does not copy, so the caller's bytes must stay alive while the reader works. The
    // decoded image has its own pixels, so the bytes may go once this returns.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) {
        throw rt::IOException("Unsupported or corrupt image data");
    }
    return wrap(normalised(image), Color::white);
}

std::shared_ptr<Image> Image::fromFile(const std::string& path) {
    // The file is read completely before decoding, so an empty file opens normally and then fails
    // in decode().
    std::vector<std::uint8_t> bytes = readFile(path);
    return decode(bytes);
}

std::shared_ptr<Image> Image::fromUrl(const std::string& url) {
    std::string scheme = schemeOf(url);
    if (scheme.empty()) {
        return fromFile(url);
    }
    if (scheme == "file") {
        return fromFile(filePath(url));
    }
    UrlFetcher fetch;
    {
        // The function is copied under the lock and called after its release. A slow download then
        // blocks no other lookup, and a fetcher may itself call fromUrl or setUrlFetcher, which
        // would deadlock on this non-recursive mutex if it were still held.
        std::lock_guard guard(fetcherLock());
        auto it = fetchers().find(scheme);
        if (it != fetchers().end()) {
            fetch = it->second;
        }
    }
    if (!fetch) {
        throw rt::MalformedURLException("unknown protocol: " + scheme);
    }
    std::vector<std::uint8_t> bytes = fetch(url);
    return decode(bytes);
}

void Image::setUrlFetcher(const std::string& scheme, UrlFetcher fetcher) {
    std::lock_guard guard(fetcherLock());
    // Lower-casing matches what schemeOf returns, so "HTTP" and "http" share one entry and a later
    // registration replaces the earlier one. An entry for "file" is never consulted, because
    // fromUrl handles that scheme first.
    std::string key = rt::toLowerAscii(scheme);
    if (!fetcher) {
        fetchers().erase(key);
        return;
    }
    fetchers()[key] = std::move(fetcher);
}

int Image::getWidth(ImageObserver*) const {
    std::lock_guard guard(m_impl->lock);
    return m_impl->broken ? -1 : m_impl->image.width();
}

int Image::getHeight(ImageObserver*) const {
    std::lock_guard guard(m_impl->lock);
    return m_impl->broken ? -1 : m_impl->image.height();
}

bool Image::isError() const {
    return m_impl->broken;
}

bool Image::hasAlpha() const {
    std::lock_guard guard(m_impl->lock);
    return m_impl->image.hasAlphaChannel();
}

std::unique_ptr<Graphics> Image::getGraphics() {
    if (m_impl->broken) {
        throw rt::IllegalStateException("Broken image has no graphics");
    }
    // shared_from_this() needs an owning shared_ptr, which ImageFactory::make provides.
    return detail::graphicsOnImage(shared_from_this(), Color::black, m_impl->background, Font());
}

std::uint32_t Image::getRGB(int x, int y) const {
    std::lock_guard guard(m_impl->lock);
    if (!m_impl->image.valid(x, y)) {
        throw rt::IndexOutOfBoundsException("Coordinate out of bounds!");
    }
    return m_impl->image.pixel(x, y);
}

void Image::setRGB(int x, int y, std::uint32_t argb) {
    std::lock_guard guard(m_impl->lock);
    // settle() comes before the pixel access and under the same lock; copy() and snapshot() keep
    // this order too.
    m_impl->settle();
    if (!m_impl->image.valid(x, y)) {
        throw rt::IndexOutOfBoundsException("Coordinate out of bounds!");
    }
    // The stored format may not keep the full value. An RGB32 image reads back with alpha FF, and
    // a premultiplied one loses the colour under alpha 0, so 0x00FF0000 reads back as 0.
    m_impl->image.setPixel(x, y, argb);
}

std::shared_ptr<Image> Image::getScaledInstance(int width, int height, int hints) const {
    if (width == 0 || height == 0) {
        throw rt::IllegalArgumentException("Width (" + std::to_string(width) + ") and height (" +
                                           std::to_string(height) + ") must be non-zero");
    }
    if (m_impl->broken) {
        return createBroken();
    }
    // The scaling below works on a snapshot, so the lock is not held during it and later drawing
    // does not alter the source pixels.
    QImage src = detail::snapshot(*this);
    if (width < 0 && height < 0) {
        width = src.width();
        height = src.height();
    } else if (width < 0) {
        // A 200x100 image with height 50 and width -1 becomes round(200 * 50 / 100) = 100 wide.
        // The double avoids integer overflow and truncation, and the minimum of 1 keeps very
        // narrow images from rounding to nothing.
        width = std::max(1, int(std::lround(double(src.width()) * height / src.height())));
    } else if (height < 0) {
        height = std::max(1, int(std::lround(double(src.height()) * width / src.width())));
    }
    // The hints are tested as bits, so smoothing wins in a mix such as SCALE_FAST | SCALE_SMOOTH.
    bool smooth = (hints & (SCALE_SMOOTH | SCALE_AREA_AVERAGING)) != 0;
    QImage scaled = src.scaled(width, height, Qt::IgnoreAspectRatio,
                               smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    // Scaling may change the pixel format, so the result is normalised again.
    return wrap(normalised(scaled), m_impl->background);
}

std::shared_ptr<Image> Image::copy() const {
    if (m_impl->broken) {
        return createBroken();
    }
    std::lock_guard guard(m_impl->lock);
    m_impl->settle();
    // QImage::copy() duplicates the pixels at once, whereas snapshot() shares them until one side
    // writes.
    return wrap(m_impl->image.copy(), m_impl->background);
}

void Image::flush() {}

std::vector<std::uint8_t> Image::encodePng() const {
    return encode("PNG");
}

std::vector<std::uint8_t> Image::encode(const std::string& format, int quality) const {
    if (m_impl->broken) {
        throw rt::IOException("Broken image cannot be encoded");
    }
    // Encoding runs on a snapshot, so drawing threads do not wait for it.
    QImage src = detail::snapshot(*this);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    std::string fmt = rt::toUpperAscii(format);
    // Qt gets the upper-cased name and returns false for a format it cannot write; the message
    // keeps the caller's spelling.
    if (!src.save(&buffer, fmt.c_str(), quality)) {
        throw rt::IOException("Cannot encode image as " + format);
    }
    return std::vector<std::uint8_t>(out.begin(), out.end());
}

void Image::savePng(const std::string& path) const {
    if (m_impl->broken) {
        throw rt::IOException("Broken image cannot be encoded");
    }
    QImage src = detail::snapshot(*this);
    if (!src.save(QString::fromStdString(path), "PNG")) {
        throw rt::IOException("Cannot write " + path);
    }
}

namespace detail {

std::shared_ptr<Image> imageFromQImage(const QImage& image) {
    // Unlike decode(), a null image gives a broken one here instead of an exception.
    if (image.isNull()) {
        return Image::createBroken();
    }
    return wrap(normalised(image), Color::white);
}

// The mutex is recursive, so a thread that already holds it can still call getRGB, setRGB or
// snapshot() on the same image.
std::recursive_mutex& imageLock(const Image& image) {
    return image.impl().lock;
}

// Returns a reference into the image without locking: the caller must hold imageLock(image) for as
// long as it uses the reference.
QImage& qimage(Image& image) {
    image.impl().settle();
    return image.impl().image;
}

const QImage& qimage(const Image& image) {
    image.impl().settle();
    return image.impl().image;
}

// The lock covers settling and copying the QImage handle. The pixels are shared until a write
// detaches them, so this is cheap even for large images.
QImage snapshot(const Image& image) {
    std::lock_guard guard(image.impl().lock);
    image.impl().settle();
    return image.impl().image;
}

} // namespace detail

} // namespace formwork::host
