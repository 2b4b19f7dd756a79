// SPDX-License-Identifier: MIT
// Graphics: the host's drawing operations over QPainter, with its pixel conventions (integer
// coordinates, no antialiasing, outlines one pixel wider than fills) and its XOR mode.
//
// Contents: surfaces (image, painter) - the per-operation painter set-up (Op) - state, clip and
// origin - lines, rectangles, 3-D rectangles, ovals, arcs, polygons - text - images - factories.
#include "host/Graphics.h"

#include "host/Image.h"
#include "host/Polygon.h"
#include "host/detail/FontImpl.h"
#include "host/detail/GraphicsState.h"
#include "host/detail/ImageImpl.h"
#include "host/detail/PixelPool.h"
#include "host/detail/QtBridge.h"
#include "rt/Exception.h"

#include <QtGui/QPainterPath>
#include <QtGui/QPolygon>
#include <QtGui/QTransform>
#include <algorithm>
#include <cstdlib>

namespace formwork::host {

// ---- surfaces ---------------------------------------------------------------------------------

namespace detail {

// Turns drawing calls into QPainter operations on an image or on a painter supplied by the caller.
// Each painting step builds an Op from the context's State; the Op takes the painter with begin(),
// applies clip, origin and colour mode, and gives it back with end() when it goes out of scope.
// Child contexts copy the State but share its surface, so they draw on the same pixels with their
// own colour, clip and origin. Clips are stored in surface coordinates, while method arguments are
// relative to the origin. A Batch keeps an image's painter open between operations.
ImageSurface::ImageSurface(std::shared_ptr<Image> image) : m_image(std::move(image)) {}

ImageSurface::~ImageSurface() {
    std::lock_guard guard(m_image->impl().lock);
    // The image may still record this painter as its open one; it must be settled before the
    // member is destroyed, or the image would keep a dangling pointer.
    if (m_image->impl().openPainter == &m_painter)
        m_image->impl().settle();
}

// Inside a batch the painter stays open from one operation to the next (each one saves and
// restores its state); anyone else's painter on the image is ended first, since an image takes
// one painter at a time.
QPainter* ImageSurface::begin() {
    Image::Impl& im = m_image->impl();
    // On success the lock stays held until end(), so each non-null result needs exactly one end()
    // call.
    im.lock.lock();
    if (im.openPainter == &m_painter && m_painter.isActive()) {
        // Paired with the restore in end(), so one operation's clip, translation and mode don't
        // reach the next.
        m_painter.save();
        return &m_painter;
    }
    im.settle();
    detachPooled(im.image);
    if (!m_painter.begin(&im.image)) {
        // The caller doesn't call end() after a null result, so the lock must be released here.
        im.lock.unlock();
        return nullptr;
    }
    // Inside a batch the painter is recorded as open, and the save gives end() something to
    // restore. Outside one nothing is recorded, and end() closes the painter.
    if (m_holds > 0) {
        im.openPainter = &m_painter;
        m_painter.save();
    }
    return &m_painter;
}

void ImageSurface::end() {
    Image::Impl& im = m_image->impl();
    if (im.openPainter == &m_painter)
        m_painter.restore();
    else
        m_painter.end();
    im.lock.unlock();
}

void ImageSurface::hold() {
    std::lock_guard guard(m_image->impl().lock);
    // A counter, so batches can nest. No painter is opened here; the first begin() does that.
    ++m_holds;
}

void ImageSurface::release() {
    Image::Impl& im = m_image->impl();
    std::lock_guard guard(im.lock);
    // Just the outermost release closes the painter. The pointer test leaves alone a painter that
    // another surface has opened on this image since.
    if (--m_holds == 0 && im.openPainter == &m_painter)
        im.settle();
}

QImage* ImageSurface::raster() {
    // Takes no lock itself: copyArea calls it between begin() and end(), when the image's lock is
    // already held.
    return &m_image->impl().image;
}

bool ImageSurface::adopt(const QImage& pixels) {
    std::lock_guard guard(m_image->impl().lock);
    // An open painter must be finished before the QImage under it is replaced.
    m_image->impl().settle();
    QImage& mine = m_image->impl().image;
    // An image with alpha would have to be blended, and a different size or format would change
    // what the surface is. On false the caller draws in the ordinary way.
    if (mine.isNull() || pixels.hasAlphaChannel() || pixels.size() != mine.size() ||
        pixels.format() != mine.format())
        return false;
    // QImage is implicitly shared, so this copies a reference; the pixels are duplicated when one
    // side is next written to.
    mine = pixels;
    return true;
}

QPainter* PainterSurface::begin() {
    m_lock.lock();
    // The painter belongs to someone else who may have ended it already. This class saves and
    // restores its state but doesn't begin or end it.
    if (!m_painter->isActive()) {
        m_lock.unlock();
        return nullptr;
    }
    m_painter->save();
    return m_painter;
}

void PainterSurface::end() {
    m_painter->restore();
    m_lock.unlock();
}

QImage* PainterSurface::raster() {
    QPaintDevice* device = m_painter->device();
    // The device type is tested before the cast. For other devices the null result makes copyArea
    // do nothing.
    if (device == nullptr || device->devType() != QInternal::Image) {
        return nullptr;
    }
    return static_cast<QImage*>(device);
}

bool PainterSurface::isVector() const {
    QPaintDevice* device = m_painter->device();
    // Whatever is not an image, pixmap or widget counts as vector output, as does a missing
    // device. Op then draws in the plain colour even when XOR mode is on.
    return device == nullptr ||
           (device->devType() != QInternal::Image && device->devType() != QInternal::Pixmap &&
            device->devType() != QInternal::Widget);
}

} // namespace detail

// ---- one operation ----------------------------------------------------------------------------

namespace {

// Sets a painter up for one operation from a context's state and releases the surface after.
// `ok` is false when there is nothing to draw on (disposed, empty clip, inactive painter).
class Op {
public:
    // Draw blends, or XORs when that mode is set. Source overwrites the pixels, alpha included,
    // and ignores XOR mode.
    enum class Mode { Draw, Source };

    explicit Op(const Graphics::State& st, Mode mode = Mode::Draw) : m_st(st) {
        // Tested before begin(), so an operation that can't draw doesn't take the surface's lock.
        if (st.disposed || !st.surface || (st.clip && st.clip->isEmpty())) {
            return;
        }
        m_p = st.surface->begin();
        if (m_p == nullptr) {
            return;
        }
        // Set for each operation, because a painter from outside may arrive with smoothing
        // switched on.
        m_p->setRenderHint(QPainter::Antialiasing, false);
        m_p->setRenderHint(QPainter::TextAntialiasing, false);
        m_p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (st.clip) {
            // Must come before the translate below, since the stored clip is already in surface
            // coordinates. A clip present on the painter, such as a paint event's, is narrowed
            // rather than replaced.
            m_p->setClipRect(*st.clip, m_p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        }
        // With origin (10, 20), a shape drawn at (5, 5) lands at (15, 25).
        m_p->translate(st.originX, st.originY);
        if (mode == Mode::Source) {
            m_p->setCompositionMode(QPainter::CompositionMode_Source);
            m_color = detail::toQColor(st.color);
        } else if (st.xorMode && !st.surface->isVector()) {
            // Blue 0000FF with XOR colour white FFFFFF gives the mask FFFF00. Over a white pixel
            // that yields 0000FF, and drawing again brings FFFFFF back.
            m_p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            // The raster op leaves alpha alone and flips exactly the bits of colour ^ xorColour.
            m_color = QColor::fromRgb((st.color.getARGB() ^ st.xorColor.getARGB()) | 0xFF000000u);
        } else {
            m_color = detail::toQColor(st.color);
        }
    }
    ~Op() {
        // end() runs just when begin() succeeded, because it unlocks the surface and undoes the
        // painter's state.
        if (m_p != nullptr) {
            m_st.surface->end();
        }
    }
    // A copy would call end() a second time for one begin().
    Op(const Op&) = delete;
    Op& operator=(const Op&) = delete;

    explicit operator bool() const { return m_p != nullptr; }
    QPainter& p() { return *m_p; }
    const QColor& color() const { return m_color; }
    QImage* raster() { return m_st.surface->raster(); }

    void outline() {
        QPen pen(m_color);
        pen.setWidth(1);
        // Square caps make a line include its end pixel, and the miter join keeps corners sharp.
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        m_p->setPen(pen);
        m_p->setBrush(Qt::NoBrush);
    }
    void filled() {
        // Without this a pen would add an outline and make the fill larger than asked.
        m_p->setPen(Qt::NoPen);
        m_p->setBrush(m_color);
    }

private:
    // Held by reference, so the State must outlive the Op and keep its surface meanwhile.
    const Graphics::State& m_st;
    QPainter* m_p = nullptr;
    QColor m_color;
};

QPolygon toPolygon(std::span<const int> xs, std::span<const int> ys, int n) {
    // The negative test comes first because the cast would make -1 a huge count. Coordinates
    // beyond n are ignored.
    if (n < 0 || std::size_t(n) > xs.size() || std::size_t(n) > ys.size()) {
        throw rt::IndexOutOfBoundsException("npoints " + std::to_string(n) + " exceeds the " +
                                            std::to_string(std::min(xs.size(), ys.size())) +
                                            " coordinates given");
    }
    QPolygon poly(n);
    for (int i = 0; i < n; ++i) {
        poly.setPoint(i, xs[std::size_t(i)], ys[std::size_t(i)]);
    }
    return poly;
}

} // namespace

// ---- life, state, clip and origin ------------------------------------------------------------

struct GraphicsFactory {
    static std::unique_ptr<Graphics> make(std::unique_ptr<Graphics::State> state) {
        return std::unique_ptr<Graphics>(new Graphics(std::move(state)));
    }
};

Graphics::Graphics(std::unique_ptr<State> state) : m_state(std::move(state)) {}

Graphics::~Graphics() = default;

std::unique_ptr<Graphics> Graphics::makeChild(std::unique_ptr<State> state) const {
    return GraphicsFactory::make(std::move(state));
}

Graphics::Batch::Batch(Graphics& g) {
    const State& st = g.state();
    // m_surface stays null for a disposed context, and the destructor then has nothing to release.
    if (st.disposed || !st.surface)
        return;
    st.surface->hold();
    // Keeps its own reference, so the hold is released on the same surface even if the context is
    // disposed during the batch.
    m_surface = st.surface;
}

Graphics::Batch::~Batch() {
    if (m_surface)
        m_surface->release();
}

std::unique_ptr<Graphics> Graphics::create() {
    // Copies the whole state: colours, font, clip, origin and XOR mode. Later changes on either
    // side don't affect the other, while the surface pointer is shared.
    auto child = std::make_unique<State>(*m_state);
    return makeChild(std::move(child));
}

std::unique_ptr<Graphics> Graphics::create(int x, int y, int width, int height) {
    std::unique_ptr<Graphics> g = create();
    // Translating first puts the clip in the child's coordinates. From a parent origin of (10,
    // 10), create(5, 5, 20, 20) clips to 20 by 20 pixels at (15, 15) on the surface.
    g->translate(x, y);
    g->clipRect(0, 0, width, height);
    return g;
}

void Graphics::dispose() {
    m_state->disposed = true;
    // Drops this context's reference alone; children hold their own and can go on drawing. Later
    // drawing calls here return without effect.
    m_state->surface.reset();
}

bool Graphics::isDisposed() const {
    return m_state->disposed;
}

void Graphics::translate(int x, int y) {
    m_state->originX += x;
    m_state->originY += y;
}

Color Graphics::getColor() const {
    return m_state->color;
}
void Graphics::setColor(const Color& c) {
    m_state->color = c;
}
Color Graphics::getBackground() const {
    return m_state->background;
}
void Graphics::setBackground(const Color& c) {
    m_state->background = c;
}
void Graphics::setPaintMode() {
    m_state->xorMode = false;
}

void Graphics::setXORMode(const Color& xorColor) {
    m_state->xorMode = true;
    m_state->xorColor = xorColor;
}

bool Graphics::isXORMode() const {
    return m_state->xorMode;
}

Font Graphics::getFont() const {
    return m_state->font;
}
void Graphics::setFont(const Font& font) {
    m_state->font = font;
}
FontMetrics Graphics::getFontMetrics() const {
    return FontMetrics(m_state->font);
}
FontMetrics Graphics::getFontMetrics(const Font& font) const {
    return FontMetrics(font);
}

std::optional<Rectangle> Graphics::getClipBounds() const {
    if (!m_state->clip) {
        return std::nullopt;
    }
    const QRect& c = *m_state->clip;
    // Back to origin-relative values: a clip stored at x 15 with origin 10 is reported as 5.
    return Rectangle(c.x() - m_state->originX, c.y() - m_state->originY, c.width(), c.height());
}

void Graphics::clipRect(int x, int y, int width, int height) {
    QRect r(x + m_state->originX, y + m_state->originY, std::max(0, width), std::max(0, height));
    if (!m_state->clip) {
        m_state->clip = r;
        return;
    }
    // clipRect can shrink an existing clip but not enlarge it: (0, 0, 10, 10) with (5, 5, 10, 10)
    // leaves (5, 5, 5, 5).
    QRect both = m_state->clip->intersected(r);
    // Keep an empty clip where it was, so getClipBounds stays meaningful.
    m_state->clip = both.isEmpty() ? QRect(r.x(), r.y(), 0, 0) : both;
}

void Graphics::setClip(int x, int y, int width, int height) {
    // Replaces the clip without intersecting, so it can reach beyond the area that create(x, y,
    // width, height) set. Negative sizes become 0, and an empty clip suppresses drawing.
    m_state->clip =
        QRect(x + m_state->originX, y + m_state->originY, std::max(0, width), std::max(0, height));
}

void Graphics::setClip(const std::optional<Rectangle>& clip) {
    if (!clip) {
        m_state->clip.reset();
        return;
    }
    setClip(clip->x, clip->y, clip->width, clip->height);
}

bool Graphics::hitClip(int x, int y, int width, int height) const {
    if (width <= 0 || height <= 0) {
        return false;
    }
    if (!m_state->clip) {
        // No clip means unlimited, so a rectangle with a positive size counts as hit.
        return true;
    }
    return m_state->clip->intersects(
        QRect(x + m_state->originX, y + m_state->originY, width, height));
}

// ---- lines and rectangles ---------------------------------------------------------------------

void Graphics::copyArea(int x, int y, int width, int height, int dx, int dy) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // Source mode copies alpha as it is; blending would let the old pixels show through
    // translucent ones.
    Op op(*m_state, Op::Mode::Source);
    if (!op) {
        return;
    }
    QImage* raster = op.raster();
    if (raster == nullptr) {
        return;
    }
    // The painter may already be moved (a paint event's painter); read where it really draws.
    QTransform toDevice = op.p().deviceTransform();
    // With scaling or rotation the source would not be a pixel-aligned rectangle of the same size,
    // so nothing is copied.
    if (toDevice.type() > QTransform::TxTranslate) {
        return;
    }
    QPoint from = toDevice.map(QPoint(x, y));
    // The source is cut to the image, so width and height may reach past its edges.
    QRect src = QRect(from, QSize(width, height)) & raster->rect();
    if (src.isEmpty()) {
        return;
    }
    // Copied out before drawing, so that when source and destination overlap no pixel is read
    // after being overwritten.
    QImage part = raster->copy(src);
    // The last term makes up for what was cut off at the left or top. With no translation, x = -3
    // leaves src starting at 0, so the part is drawn 3 pixels further right.
    op.p().drawImage(QPoint(x + dx, y + dy) + (src.topLeft() - from), part);
}

void Graphics::drawLine(int x1, int y1, int x2, int y2) {
    // Both end points are included, hence the + 1 below: (2, 5) to (6, 5) fills 5 pixels. Taking
    // the minimum lets the ends come in either order.
    if (x1 == x2 || y1 == y2) {
        // Axis-parallel lines are spans of whole pixels; filling them is exact in XOR mode.
        fillRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
        return;
    }
    Op op(*m_state);
    if (!op) {
        return;
    }
    op.outline();
    op.p().drawLine(x1, y1, x2, y2);
}

void Graphics::drawRect(int x, int y, int width, int height) {
    if (width < 0 || height < 0) {
        return;
    }
    // With no width or height the outline is a single line; the four edges below would paint the
    // same pixels twice and cancel out in XOR mode. Width 0 and height 4 fill 1 by 5 pixels.
    if (width == 0 || height == 0) {
        fillRect(x, y, width + 1, height + 1);
        return;
    }
    // Four edges that never overlap, so XOR drawing touches every outline pixel once.
    fillRect(x, y, width + 1, 1);
    fillRect(x, y + height, width + 1, 1);
    // The sides leave out the top and bottom rows already drawn. At height 1 nothing remains
    // between them, and fillRect ignores the zero height.
    fillRect(x, y + 1, 1, height - 1);
    fillRect(x + width, y + 1, 1, height - 1);
}

void Graphics::fillRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    Op op(*m_state);
    if (!op) {
        return;
    }
    op.p().fillRect(QRect(x, y, width, height), op.color());
}

void Graphics::clearRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // In Source mode a translucent background replaces the old pixels instead of blending with
    // them, and XOR mode has no effect.
    Op op(*m_state, Op::Mode::Source);
    if (!op) {
        return;
    }
    op.p().fillRect(QRect(x, y, width, height), detail::toQColor(m_state->background));
}

void Graphics::draw3DRect(int x, int y, int width, int height, bool raised) {
    Color c = getColor();
    Color brighter = c.brighter();
    Color darker = c.darker();
    // The raised look has light left and top edges and dark bottom and right ones; sunken swaps
    // them. Like drawRect, the border spans width + 1 by height + 1 pixels.
    setColor(raised ? brighter : darker);
    drawLine(x, y, x, y + height);
    drawLine(x + 1, y, x + width - 1, y);
    setColor(raised ? darker : brighter);
    drawLine(x + 1, y + height, x + width, y + height);
    drawLine(x + width, y, x + width, y + height - 1);
    // The edges were drawn by changing the context's own colour, so the caller's colour has to be
    // put back.
    setColor(c);
}

void Graphics::fill3DRect(int x, int y, int width, int height, bool raised) {
    Color c = getColor();
    Color brighter = c.brighter();
    Color darker = c.darker();
    // A sunken rectangle has a darker inside as well; a raised one is filled with the current
    // colour.
    if (!raised) {
        setColor(darker);
    }
    // Leaves a one-pixel border for the edges, which stay within width by height here: a 10 by 6
    // rectangle has an 8 by 4 inside.
    fillRect(x + 1, y + 1, width - 2, height - 2);
    setColor(raised ? brighter : darker);
    drawLine(x, y, x, y + height - 1);
    drawLine(x + 1, y, x + width - 2, y);
    setColor(raised ? darker : brighter);
    drawLine(x + 1, y + height - 1, x + width - 1, y + height - 1);
    drawLine(x + width - 1, y, x + width - 1, y + height - 2);
    setColor(c);
}

// ---- round shapes -----------------------------------------------------------------------------

// Outlines of round shapes span width + 1 pixels like drawRect: the path runs through pixel
// centres from x + 0.5 to x + width + 0.5.
namespace {
QRectF outlineRect(int x, int y, int w, int h) {
    return QRectF(x + 0.5, y + 0.5, w, h);
}
QRectF fillRectF(int x, int y, int w, int h) {
    // No half-pixel shift for fills: width 4 covers 4 pixels, whereas an outline of width 4 covers
    // 5.
    return QRectF(x, y, w, h);
}
} // namespace

void Graphics::drawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) {
    if (width < 0 || height < 0) {
        return;
    }
    Op op(*m_state);
    if (!op) {
        return;
    }
    op.outline();
    // The arc sizes are full diameters and Qt wants radii, so arcWidth 10 gives a radius of 5. A
    // negative size counts by its magnitude.
    op.p().drawRoundedRect(outlineRect(x, y, width, height), std::abs(arcWidth) / 2.0,
                           std::abs(arcHeight) / 2.0);
}

void Graphics::fillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) {
    // Zero sizes are refused for fills, while the outline versions accept them because their path
    // still spans one pixel.
    if (width <= 0 || height <= 0) {
        return;
    }
    Op op(*m_state);
    if (!op) {
        return;
    }
    op.filled();
    op.p().drawRoundedRect(fillRectF(x, y, width, height), std::abs(arcWidth) / 2.0,
                           std::abs(arcHeight) / 2.0);
}

void Graphics::drawOval(int x, int y, int width, int height) {
    if (width < 0 || height < 0) {
        return;
    }
    Op op(*m_state);
    if (!op) {
        return;
    }
    op.outline();
    op.p().drawEllipse(outlineRect(x, y, width, height));
}

void Graphics::fillOval(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    Op op(*m_state);
    if (!op) {
        return;
    }
    op.filled();
    op.p().drawEllipse(fillRectF(x, y, width, height));
}

void Graphics::drawArc(int x, int y, int width, int height, int startAngle, int arcAngle) {
    if (width < 0 || height < 0 || arcAngle == 0) {
        return;
    }
    Op op(*m_state);
    if (!op) {
        return;
    }
    op.outline();
    // Qt counts angles in sixteenths of a degree, so 90 becomes 1440. Positive angles run
    // counter-clockwise from three o'clock.
    op.p().drawArc(outlineRect(x, y, width, height), startAngle * 16, arcAngle * 16);
}

void Graphics::fillArc(int x, int y, int width, int height, int startAngle, int arcAngle) {
    if (width <= 0 || height <= 0 || arcAngle == 0) {
        return;
    }
    Op op(*m_state);
    if (!op) {
        return;
    }
    op.filled();
    // Fills a pie slice: the arc's ends are joined to the centre, not to each other.
    op.p().drawPie(fillRectF(x, y, width, height), startAngle * 16, arcAngle * 16);
}

// ---- polygons ---------------------------------------------------------------------------------

void Graphics::drawPolyline(std::span<const int> xs, std::span<const int> ys, int n) {
    // Runs before the other tests, so a wrong count throws even for a disposed context.
    QPolygon poly = toPolygon(xs, ys, n);
    if (n == 0) {
        return;
    }
    Op op(*m_state);
    if (!op) {
        return;
    }
    op.outline();
    op.p().drawPolyline(poly);
}

void Graphics::drawPolygon(std::span<const int> xs, std::span<const int> ys, int n) {
    QPolygon poly = toPolygon(xs, ys, n);
    if (n == 0) {
        return;
    }
    Op op(*m_state);
    if (!op) {
        return;
    }
    op.outline();
    // Joins the last point back to the first, which drawPolyline does not do.
    op.p().drawPolygon(poly);
}

void Graphics::fillPolygon(std::span<const int> xs, std::span<const int> ys, int n) {
    QPolygon poly = toPolygon(xs, ys, n);
    // Fewer than three points enclose no area.
    if (n < 3) {
        return;
    }
    Op op(*m_state);
    if (!op) {
        return;
    }
    op.filled();
    // With the odd-even rule, a region the outline winds around twice stays empty, such as the
    // middle of a five-pointed star drawn in one stroke.
    op.p().drawPolygon(poly, Qt::OddEvenFill);
}

void Graphics::drawPolygon(const Polygon& p) {
    drawPolygon(p.xpoints, p.ypoints, p.npoints);
}

void Graphics::fillPolygon(const Polygon& p) {
    fillPolygon(p.xpoints, p.ypoints, p.npoints);
}

// ---- text -------------------------------------------------------------------------------------

namespace {

void drawText(const Graphics::State& st, const QString& text, int x, int y) {
    if (text.isEmpty()) {
        return;
    }
    Op op(st);
    if (!op) {
        return;
    }
    op.p().setFont(detail::threadQFont(st.font));
    // Text is painted in the pen's colour. Taking it from the Op gives the combined colour in XOR
    // mode.
    op.p().setPen(op.color());
    // The point marks the left end of the baseline, not the top of the text.
    op.p().drawText(QPoint(x, y), text);
}

} // namespace

void Graphics::drawString(std::string_view utf8, int x, int y) {
    drawText(*m_state, detail::toQString(utf8), x, y);
}

void Graphics::drawChars(std::u32string_view data, int off, int len, int x, int y) {
    if (off < 0 || len < 0 || std::size_t(off) + std::size_t(len) > data.size()) {
        throw rt::IndexOutOfBoundsException("off " + std::to_string(off) + ", len " +
                                            std::to_string(len) + ", length " +
                                            std::to_string(data.size()));
    }
    // off and len count code points here; the QString may hold more units than len when some lie
    // above U+FFFF.
    drawText(*m_state, QString::fromUcs4(data.data() + off, len), x, y);
}

void Graphics::drawBytes(std::string_view data, int off, int len, int x, int y) {
    if (off < 0 || len < 0 || std::size_t(off) + std::size_t(len) > data.size()) {
        throw rt::IndexOutOfBoundsException("off " + std::to_string(off) + ", len " +
                                            std::to_string(len) + ", length " +
                                            std::to_string(data.size()));
    }
    // Each byte is one Latin-1 character, which matches how FontMetrics::bytesWidth measures.
    drawText(*m_state, QString::fromLatin1(data.data() + off, len), x, y);
}

// ---- images -----------------------------------------------------------------------------------

namespace {

// Draws `pixels` scaled into `target`, over `bgcolor` where given.
void drawPixels(const Graphics::State& st, const QImage& pixels, const QRect& target,
                const std::optional<Color>& bgcolor) {
    if (pixels.isNull() || target.isEmpty()) {
        return;
    }
    // An opaque image laid over the whole of an image surface (a component's own off-screen
    // frame shown on its screen image) becomes that surface's content: nothing is copied.
    if (!st.disposed && st.surface && !st.xorMode && target.size() == pixels.size() &&
        target.topLeft() + QPoint(st.originX, st.originY) == QPoint(0, 0) &&
        (!st.clip || st.clip->contains(QRect(QPoint(0, 0), pixels.size()))) &&
        st.surface->adopt(pixels)) {
        // The background colour can be passed over because an adopted image has no alpha to show
        // it through. A scaled or shifted target, a clip that cuts the image, or a refusal by
        // adopt() goes on to the painter below.
        return;
    }
    Op op(st);
    if (!op) {
        return;
    }
    if (bgcolor) {
        // Painted first, so it shows through the transparent parts of the image.
        op.p().fillRect(target, detail::toQColor(*bgcolor));
    }
    if (target.size() == pixels.size()) {
        op.p().drawImage(target.topLeft(), pixels);
    } else {
        // Scales without interpolation, since Op turned smooth pixmap transforms off.
        op.p().drawImage(target, pixels);
    }
}

bool drawable(const Image* img) {
    return img != nullptr && !img->isError();
}

} // namespace

bool Graphics::drawImage(const Image* img, int x, int y, ImageObserver*) {
    // A null or broken image draws nothing, yet the result is still true.
    if (!drawable(img)) {
        return true;
    }
    // Size and pixels come from the same snapshot, so the target matches what is drawn.
    QImage pixels = detail::snapshot(*img);
    drawPixels(*m_state, pixels, QRect(QPoint(x, y), pixels.size()), std::nullopt);
    return true;
}

bool Graphics::drawImage(const Image* img, int x, int y, int width, int height, ImageObserver*) {
    if (!drawable(img) || width <= 0 || height <= 0) {
        return true;
    }
    drawPixels(*m_state, detail::snapshot(*img), QRect(x, y, width, height), std::nullopt);
    return true;
}

bool Graphics::drawImage(const Image* img, int x, int y, const Color& bgcolor, ImageObserver*) {
    if (!drawable(img)) {
        return true;
    }
    QImage pixels = detail::snapshot(*img);
    drawPixels(*m_state, pixels, QRect(QPoint(x, y), pixels.size()), bgcolor);
    return true;
}

bool Graphics::drawImage(const Image* img, int x, int y, int width, int height,
                         const Color& bgcolor, ImageObserver*) {
    if (!drawable(img) || width <= 0 || height <= 0) {
        return true;
    }
    drawPixels(*m_state, detail::snapshot(*img), QRect(x, y, width, height), bgcolor);
    return true;
}

namespace {

void drawCorners(const Graphics::State& st, const Image* img, int dx1, int dy1, int dx2, int dy2,
                 int sx1, int sy1, int sx2, int sy2, const std::optional<Color>& bgcolor) {
    // A zero extent on either side leaves nothing to copy or to scale into.
    if (!drawable(img) || dx1 == dx2 || dy1 == dy2 || sx1 == sx2 || sy1 == sy2) {
        return;
    }
    // The second corner is exclusive: sx1 = 10 and sx2 = 30 take 20 columns, 10 to 29. Corners may
    // come in either order.
    QRect src(std::min(sx1, sx2), std::min(sy1, sy2), std::abs(sx2 - sx1), std::abs(sy2 - sy1));
    QRect dst(std::min(dx1, dx2), std::min(dy1, dy2), std::abs(dx2 - dx1), std::abs(dy2 - dy1));
    // Mirrors when just one of the two ranges runs backwards. Destination 50 to 10 with source 0
    // to 40 is flipped; if both run backwards, the reversals cancel out.
    bool flipX = (dx2 < dx1) != (sx2 < sx1);
    bool flipY = (dy2 < dy1) != (sy2 < sy1);
    // copy() returns the full requested size even where src runs past the image, so the scale
    // stays as asked.
    QImage part = detail::snapshot(*img).copy(src);
    if (flipX || flipY) {
        part = part.mirrored(flipX, flipY);
    }
    drawPixels(st, part, dst, bgcolor);
}

} // namespace

bool Graphics::drawImage(const Image* img, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1,
                         int sx2, int sy2, ImageObserver*) {
    drawCorners(*m_state, img, dx1, dy1, dx2, dy2, sx1, sy1, sx2, sy2, std::nullopt);
    return true;
}

bool Graphics::drawImage(const Image* img, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1,
                         int sx2, int sy2, const Color& bgcolor, ImageObserver*) {
    drawCorners(*m_state, img, dx1, dy1, dx2, dy2, sx1, sy1, sx2, sy2, bgcolor);
    return true;
}

std::string Graphics::toString() const {
    return "Graphics[color=" + m_state->color.toString() + ",font=" + m_state->font.toString() +
           ",origin=(" + std::to_string(m_state->originX) + "," + std::to_string(m_state->originY) +
           ")" + (m_state->xorMode ? ",xor" : "") + "]";
}

// ---- factories --------------------------------------------------------------------------------

namespace detail {

std::unique_ptr<Graphics> makeGraphics(std::unique_ptr<Graphics::State> state) {
    return GraphicsFactory::make(std::move(state));
}

std::unique_ptr<Graphics> graphicsOnPainter(QPainter& painter, const Color& foreground,
                                            const Color& background, const Font& font) {
    auto st = std::make_unique<Graphics::State>();
    // The painter isn't owned: it must stay alive while this context or a child of it can still
    // draw.
    st->surface = std::make_shared<PainterSurface>(painter);
    st->color = foreground;
    st->background = background;
    st->font = font;
    return makeGraphics(std::move(st));
}

std::unique_ptr<Graphics> graphicsOnImage(const std::shared_ptr<Image>& image,
                                          const Color& foreground, const Color& background,
                                          const Font& font) {
    // Refused here with an exception, so the surface below can rely on a non-null image.
    if (!image || image->isError()) {
        throw rt::IllegalStateException("Broken image has no graphics");
    }
    auto st = std::make_unique<Graphics::State>();
    // The surface shares ownership of the image, which therefore lives at least as long as the
    // contexts that draw on it.
    st->surface = std::make_shared<ImageSurface>(image);
    st->color = foreground;
    st->background = background;
    st->font = font;
    return makeGraphics(std::move(st));
}

} // namespace detail

} // namespace formwork::host
