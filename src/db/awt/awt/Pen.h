// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::awt::Pen
/// Pen: draws solid or dashed lines and rectangles on a Graphics in its own colour and gives the
/// graphics its colour back afterwards. Each operation holds the graphics' lock, so threads that
/// share one graphics do not mix their colours.
#pragma once

#include "db/ViewExport.h"
#include "host/Color.h"

namespace formwork::host {
class Graphics;
}

namespace formwork::db::awt::awt {

class FORMWORK_DB_VIEW_EXPORT Pen {
public:
    static constexpr int SHORT_DASH = 2;
    static constexpr int MED_DASH = 5;
    static constexpr int LONG_DASH = 8;

    /// The graphics is referenced, not owned; a pen without one throws NullPointerException
    /// "Pen has no graphics" when it draws.
    Pen() = default;
    explicit Pen(const host::Color& color);
    /// Takes the graphics' current colour.
    explicit Pen(host::Graphics* graphics);
    Pen(host::Graphics* graphics, const host::Color& color);
    Pen(host::Graphics* graphics, int width, const host::Color& color);
    virtual ~Pen() = default;

    host::Graphics* getGraphics() const { return graphics; }
    void setGraphics(host::Graphics* g) { graphics = g; }
    host::Color getColor() const { return color; }
    void setColor(const host::Color& c) { color = c; }
    int getDashLength() const { return dashLength; }
    void setDashLength(int length) { dashLength = length; }
    int getDashSeparation() const { return dashSeparation; }
    void setDashSeparation(int separation) { dashSeparation = separation; }

    virtual void drawLine(int x1, int y1, int x2, int y2);
    virtual void drawRect(int x, int y, int width, int height);
    virtual void fillRect(int x, int y, int width, int height);
    /// Dashes of dashLength pixels with gaps of dashSeparation pixels, from the point with the
    /// smaller x (for a vertical line: from the first point given) towards the other, and a last
    /// dash ending exactly at the far point. With no gap (dash + gap <= 0, or a gap <= 0) the
    /// line is solid; with a dash <= 0 and a gap it is all gap and nothing is drawn.
    virtual void drawDashLine(int x1, int y1, int x2, int y2);
    /// The four sides of drawRect's outline, dashed.
    virtual void drawDashRect(int x, int y, int width, int height);

protected:
    host::Graphics& target() const;
    /// One dashed line, without locking or colouring.
    void dashLine(host::Graphics& g, int x1, int y1, int x2, int y2) const;

    host::Graphics* graphics = nullptr;
    int penWidth = 1;
    host::Color color = host::Color::black;
    int dashLength = SHORT_DASH;
    int dashSeparation = SHORT_DASH;
};

} // namespace formwork::db::awt::awt
