// SPDX-License-Identifier: MIT
/// \class formwork::host::Graphics
/// Graphics: the toolkit's drawing context onto an image, a component's paint event or a printed
/// page. Host conventions: integer coordinates, no antialiasing, 1-pixel lines; drawRect(x,y,w,h)
/// touches w+1 x h+1 pixels while fillRect(x,y,w,h) covers w x h; drawString puts the baseline
/// at y. In XOR mode every pixel drawn becomes pixel ^ (colour ^ xorColour), so drawing the same
/// shape twice restores what was there.
///
/// A context created from another (create()) has its own colour, font, origin, clip and mode and
/// draws onto the same surface. After dispose() every operation does nothing. A context is used by
/// one thread at a time (threads sharing one hold getLock()); different contexts may draw onto the
/// same image from different threads, each operation being atomic on the image.
#pragma once

#include "host/Color.h"
#include "host/Export.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "host/Rectangle.h"

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace formwork::host {

namespace detail {
class Surface;
}
class Image;
class ImageObserver;
class Polygon;
class PrintJob;

class FORMWORK_HOST_EXPORT Graphics {
public:
    struct State;

    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// A child context with a copy of this one's state.
    virtual std::unique_ptr<Graphics> create();
    /// A child translated to (x, y) and clipped to (0, 0, w, h) in its own coordinates.
    virtual std::unique_ptr<Graphics> create(int x, int y, int width, int height);
    virtual void dispose();
    bool isDisposed() const;

    /// The lock callers hold to keep other threads from drawing with this context meanwhile.
    std::recursive_mutex& getLock() { return m_lock; }

    /// Printing marks (see PrintGraphics.h): false and null for screen and image contexts.
    virtual bool isPrintGraphics() const { return false; }
    virtual PrintJob* getPrintJob() const { return nullptr; }

    virtual void translate(int x, int y);

    virtual Color getColor() const;
    virtual void setColor(const Color& c);
    /// What clearRect fills with.
    virtual Color getBackground() const;
    virtual void setBackground(const Color& c);
    virtual void setPaintMode();
    /// On a printed page XOR is not available and drawing uses the plain colour.
    virtual void setXORMode(const Color& xorColor);
    bool isXORMode() const;

    virtual Font getFont() const;
    virtual void setFont(const Font& font);
    FontMetrics getFontMetrics() const;
    FontMetrics getFontMetrics(const Font& font) const;

    /// Clip in this context's coordinates; nullopt means "no clip" (the whole surface).
    virtual std::optional<Rectangle> getClipBounds() const;
    std::optional<Rectangle> getClipRect() const { return getClipBounds(); }
    std::optional<Rectangle> getClip() const { return getClipBounds(); }
    /// Narrow the clip to its intersection with the rectangle.
    virtual void clipRect(int x, int y, int width, int height);
    /// Replace the clip; nullopt removes it.
    virtual void setClip(int x, int y, int width, int height);
    virtual void setClip(const std::optional<Rectangle>& clip);
    /// Whether the rectangle may draw anything under the current clip.
    bool hitClip(int x, int y, int width, int height) const;

    /// Moves pixels within the surface. Only surfaces that can be read back (images, paint events
    /// on an image) do it; on a page or a widget painter it does nothing.
    virtual void copyArea(int x, int y, int width, int height, int dx, int dy);

    virtual void drawLine(int x1, int y1, int x2, int y2);
    virtual void drawRect(int x, int y, int width, int height);
    virtual void fillRect(int x, int y, int width, int height);
    virtual void clearRect(int x, int y, int width, int height);
    /// Lit edges in brighter(), shaded edges in darker() of the current colour; raised has the lit
    /// edges top and left. The fill variant fills the inside in the colour (darker when lowered).
    virtual void draw3DRect(int x, int y, int width, int height, bool raised);
    virtual void fill3DRect(int x, int y, int width, int height, bool raised);
    virtual void drawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);
    virtual void fillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);
    virtual void drawOval(int x, int y, int width, int height);
    virtual void fillOval(int x, int y, int width, int height);
    /// Angles in degrees, 0 at three o'clock, positive counter-clockwise.
    virtual void drawArc(int x, int y, int width, int height, int startAngle, int arcAngle);
    virtual void fillArc(int x, int y, int width, int height, int startAngle, int arcAngle);
    /// The first n points of xs/ys; n larger than either span throws IndexOutOfBoundsException.
    virtual void drawPolyline(std::span<const int> xs, std::span<const int> ys, int n);
    virtual void drawPolygon(std::span<const int> xs, std::span<const int> ys, int n);
    virtual void fillPolygon(std::span<const int> xs, std::span<const int> ys, int n);
    void drawPolygon(const Polygon& p);
    void fillPolygon(const Polygon& p);

    /// UTF-8 text with its baseline at y.
    virtual void drawString(std::string_view utf8, int x, int y);
    /// len code points from off; a range outside data throws IndexOutOfBoundsException.
    virtual void drawChars(std::u32string_view data, int off, int len, int x, int y);
    /// len Latin-1 bytes from off.
    virtual void drawBytes(std::string_view data, int off, int len, int x, int y);

    /// Images draw completely at once, so these return true (and do nothing for a null or broken
    /// image). Transparent pixels show what is below, or bgcolor where one is given. The observer
    /// is accepted and not called.
    virtual bool drawImage(const Image* img, int x, int y, ImageObserver* observer = nullptr);
    virtual bool drawImage(const Image* img, int x, int y, int width, int height,
                           ImageObserver* observer = nullptr);
    virtual bool drawImage(const Image* img, int x, int y, const Color& bgcolor,
                           ImageObserver* observer = nullptr);
    virtual bool drawImage(const Image* img, int x, int y, int width, int height,
                           const Color& bgcolor, ImageObserver* observer = nullptr);
    /// Source corners (sx1, sy1)-(sx2, sy2) onto destination corners (dx1, dy1)-(dx2, dy2);
    /// swapped corners mirror the image.
    virtual bool drawImage(const Image* img, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1,
                           int sx2, int sy2, ImageObserver* observer = nullptr);
    virtual bool drawImage(const Image* img, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1,
                           int sx2, int sy2, const Color& bgcolor,
                           ImageObserver* observer = nullptr);

    /// "Graphics[color=...,font=...,origin=(x,y)]"
    std::string toString() const;

    State& state() const { return *m_state; }

    /// A run of operations on this context's surface, in a scope: the surface stays open for
    /// drawing between them instead of opening for each. Each operation is still atomic on the
    /// image and anyone else who reads or draws on it meanwhile closes it first (it reopens at the
    /// next operation), so a run is only faster, never different. For long runs of small
    /// operations, such as a whole table drawn cell by cell; nested runs count as one.
    class Batch {
    public:
        explicit Batch(Graphics& g);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::shared_ptr<detail::Surface> m_surface; // held, null when there is nothing to hold
    };

protected:
    explicit Graphics(std::unique_ptr<State> state);
    /// The kind of context create() returns; a page context makes page contexts.
    virtual std::unique_ptr<Graphics> makeChild(std::unique_ptr<State> state) const;

private:
    friend struct GraphicsFactory;

    std::unique_ptr<State> m_state;
    std::recursive_mutex m_lock;
};

} // namespace formwork::host
