// SPDX-License-Identifier: MIT
// Private: a drawing context's state and the surface it draws on. Each operation takes the
// surface for its own span (Surface::Op): an image surface opens a painter on the image for that
// span only, so many contexts (and threads) can draw onto one image and a snapshot taken between
// operations is always whole; a painter surface saves and restores a painter someone else keeps
// open (a paint event, a printed page).
#pragma once

#include "host/Color.h"
#include "host/Font.h"
#include "host/Graphics.h"

#include <QtCore/QRect>
#include <QtGui/QPainter>
#include <memory>
#include <mutex>
#include <optional>

class QImage;

namespace formwork::host {
class Image;
class PrintJob;
} // namespace formwork::host

namespace formwork::host::detail {

class Surface {
public:
    virtual ~Surface() = default;

    // Starts an operation: locks the surface and returns a painter at the surface's origin, or null
    // (nothing locked) when there is nothing to draw on.
    virtual QPainter* begin() = 0;
    virtual void end() = 0;
    // The pixels when the surface is a raster image (for copyArea), valid between begin and end;
    // null otherwise.
    virtual QImage* raster() = 0;
    // Whether drawing is vector output (a printed page): no raster tricks.
    virtual bool isVector() const { return false; }
    // Takes opaque pixels of exactly the surface's size and format as its whole content, without
    // drawing them: the two share the pixels until either is drawn on again. False when the
    // surface cannot (then the caller draws).
    virtual bool adopt(const QImage&) { return false; }
    // Keeps the surface open for drawing between operations from hold() to the matching
    // release() (Graphics::Batch).
    virtual void hold() {}
    virtual void release() {}
};

class ImageSurface final : public Surface {
public:
    explicit ImageSurface(std::shared_ptr<Image> image);
    QPainter* begin() override;
    void end() override;
    QImage* raster() override;
    bool adopt(const QImage& pixels) override;
    void hold() override;
    void release() override;
    ~ImageSurface() override;

private:
    std::shared_ptr<Image> m_image;
    QPainter m_painter;
    int m_holds = 0; // under the image's lock
};

class PainterSurface : public Surface {
public:
    explicit PainterSurface(QPainter& painter) : m_painter(&painter) {}
    QPainter* begin() override;
    void end() override;
    QImage* raster() override;
    bool isVector() const override;

private:
    QPainter* m_painter;
    std::recursive_mutex m_lock;
};

} // namespace formwork::host::detail

namespace formwork::host {

struct Graphics::State {
    std::shared_ptr<detail::Surface> surface;
    int originX = 0; // translation, in surface coordinates
    int originY = 0;
    std::optional<QRect> clip; // in surface coordinates
    Color color = Color::black;
    Color background = Color::white;
    Font font;
    bool xorMode = false;
    Color xorColor = Color::white;
    bool disposed = false;
};

} // namespace formwork::host

namespace formwork::host::detail {

// Makes contexts (the Graphics constructor is protected).
std::unique_ptr<Graphics> makeGraphics(std::unique_ptr<Graphics::State> state);

} // namespace formwork::host::detail
