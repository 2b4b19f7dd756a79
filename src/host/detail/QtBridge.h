// SPDX-License-Identifier: MIT
// Private bridge between the toolkit's value types and Qt, for fw_host's own .cpp files only
// (public headers never include Qt). Also starts the QApplication the toolkit runs on.
#pragma once

#include "host/Color.h"
#include "host/Cursor.h"
#include "host/Dimension.h"
#include "host/Font.h"
#include "host/Insets.h"
#include "host/Point.h"
#include "host/Rectangle.h"
#include "host/detail/Application.h"

#include <QtCore/QMargins>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class QApplication;
class QPainter;

namespace formwork::host {
class Graphics;
class Image;
} // namespace formwork::host

namespace formwork::host::detail {

// ensureApplication() and isGuiThread() are declared in detail/Application.h; this gives the
// application itself, starting it first when needed.
QApplication& application();

// Strings: the toolkit's UTF-8 <-> Qt.
inline QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
inline std::string fromQString(const QString& s) {
    return s.toStdString();
}

// Colours.
inline QColor toQColor(const Color& c) {
    return QColor::fromRgba(c.getARGB());
}
inline QRgb toQRgb(const Color& c) {
    return c.getARGB();
}
inline Color fromQColor(const QColor& c) {
    return Color(int(c.rgba()), true);
}

// Geometry. A QRect's right() is x + width - 1; these convert by position and size.
inline QRect toQRect(const Rectangle& r) {
    return QRect(r.x, r.y, r.width, r.height);
}
inline Rectangle fromQRect(const QRect& r) {
    return Rectangle(r.x(), r.y(), r.width(), r.height());
}
inline QPoint toQPoint(const Point& p) {
    return QPoint(p.x, p.y);
}
inline Point fromQPoint(const QPoint& p) {
    return Point(p.x(), p.y());
}
inline QSize toQSize(const Dimension& d) {
    return QSize(d.width, d.height);
}
inline Dimension fromQSize(const QSize& s) {
    return Dimension(s.width(), s.height());
}
inline QMargins toQMargins(const Insets& i) {
    return QMargins(i.left, i.top, i.right, i.bottom);
}
inline Insets fromQMargins(const QMargins& m) {
    return Insets(m.top(), m.left(), m.bottom(), m.right());
}

// Fonts: the QFont that draws a Font (pixel-sized, no antialiasing, no kerning, IPA Gothic as
// fall-back), for widgets on the GUI thread only (copies of a QFont must not be used by two
// threads); and a Font describing a QFont (family name, bold/italic, pixel or point size).
const QFont& toQFont(const Font& font);
Font fromQFont(const QFont& font);

// Cursors.
Qt::CursorShape toQtCursorShape(const Cursor& cursor);
// Shapes without a host equivalent give the default cursor.
Cursor fromQtCursorShape(Qt::CursorShape shape);

// Images. Every access to an image's pixels holds its lock; snapshot() is a cheap implicitly
// shared copy taken under the lock, safe to read (e.g. blit in a paint event) without holding it.
std::shared_ptr<Image> imageFromQImage(const QImage& image);
std::recursive_mutex& imageLock(const Image& image);
// The pixels themselves; the caller holds imageLock(image) and keeps no copy beyond it.
QImage& qimage(Image& image);
const QImage& qimage(const Image& image);
QImage snapshot(const Image& image);

// Drawing contexts for component peers.
// On a painter that is active for the whole life of the context (a paint event): the painter's
// current transform and clip are the context's starting origin and clip; every operation saves
// and restores the painter's state. The context and its children must be disposed before the
// painter ends.
std::unique_ptr<Graphics> graphicsOnPainter(QPainter& painter, const Color& foreground,
                                            const Color& background, const Font& font);
// On an image (a component's backing or off-screen image); keeps the image alive.
std::unique_ptr<Graphics> graphicsOnImage(const std::shared_ptr<Image>& image,
                                          const Color& foreground, const Color& background,
                                          const Font& font);

} // namespace formwork::host::detail
