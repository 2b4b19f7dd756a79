// SPDX-License-Identifier: MIT
// ImageIcon: painting, loading and the greyed-out derivation used for disabled buttons.
#include "host/light/ImageIcon.h"

#include "host/Graphics.h"
#include "host/Image.h"
#include "host/MediaTracker.h"
#include "host/Toolkit.h"

namespace formwork::host::light {

// Wraps an image as an icon and derives greyed copies of icons. The constructors get the image
// from the caller or the default toolkit, and an icon without one reports -1 for both sizes. Both
// createDisabledIcon overloads end in the same per-pixel pass; the one taking an Icon first turns
// it into an image.
ImageIcon::ImageIcon() = default;

ImageIcon::ImageIcon(std::shared_ptr<host::Image> image, std::string description)
    : m_image(std::move(image)), m_description(std::move(description)) {}

// The file name stands in as the description when none is given.
ImageIcon::ImageIcon(const std::string& filename, std::string description)
    : m_image(host::Toolkit::getDefaultToolkit().getImage(filename)),
      m_description(description.empty() ? filename : std::move(description)) {}

ImageIcon::ImageIcon(std::span<const std::uint8_t> imageData, std::string description)
    : m_image(host::Toolkit::getDefaultToolkit().createImage(imageData)),
      m_description(std::move(description)) {}

void ImageIcon::paintIcon(host::Component*, host::Graphics& g, int x, int y) {
    if (m_image && !m_image->isError()) {
        g.drawImage(m_image.get(), x, y);
    }
}

int ImageIcon::getIconWidth() const {
    return m_image ? m_image->getWidth() : -1;
}

int ImageIcon::getIconHeight() const {
    return m_image ? m_image->getHeight() : -1;
}

int ImageIcon::getImageLoadStatus() const {
    return (m_image && !m_image->isError()) ? host::MediaTracker::COMPLETE
                                            : host::MediaTracker::ERRORED;
}

namespace {

// Grey by luminance, then half-way to white, keeping transparency: the disabled face reads as
// "there but not available" on any background.
std::uint32_t disabledPixel(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    const int r = int((argb >> 16) & 0xFF);
    const int gr = int((argb >> 8) & 0xFF);
    const int b = int(argb & 0xFF);
    // The weights add up to 100, so the result stays within 0 to 255.
    int grey = (r * 30 + gr * 59 + b * 11) / 100;
    // Halves the distance to white: pure red gives grey 76, then 255 - 179 / 2 = 166. Black ends
    // at 128 and white stays 255, so the result never falls below 128.
    grey = 255 - (255 - grey) / 2;
    const auto v = std::uint32_t(grey);
    return (a << 24) | (v << 16) | (v << 8) | v;
}

} // namespace

std::shared_ptr<ImageIcon> ImageIcon::createDisabledIcon(const host::Image* image) {
    if (image == nullptr || image->isError()) {
        return std::make_shared<ImageIcon>();
    }
    const int w = image->getWidth();
    const int h = image->getHeight();
    auto out = host::Image::createTransparent(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out->setRGB(x, y, disabledPixel(image->getRGB(x, y)));
        }
    }
    return std::make_shared<ImageIcon>(std::move(out));
}

std::shared_ptr<Icon> ImageIcon::createDisabledIcon(Icon& icon, host::Component* c) {
    // An ImageIcon already has its pixels, so they are read directly; a null image is handled by
    // the other overload.
    if (auto* imageIcon = dynamic_cast<ImageIcon*>(&icon)) {
        return createDisabledIcon(imageIcon->getImage().get());
    }
    const int w = icon.getIconWidth();
    const int h = icon.getIconHeight();
    if (w <= 0 || h <= 0) {
        return std::make_shared<ImageIcon>();
    }
    auto canvas = host::Image::createTransparent(w, h);
    {
        // The drawing is finished and its graphics disposed of before the canvas is read back for
        // greying.
        auto g = canvas->getGraphics();
        icon.paintIcon(c, *g, 0, 0);
        g->dispose();
    }
    return createDisabledIcon(canvas.get());
}

} // namespace formwork::host::light
