// SPDX-License-Identifier: MIT
// DemoCanvas: everything drawn here goes through host::Graphics.
#include "DemoCanvas.h"

#include "host/Color.h"
#include "host/Font.h"
#include "host/Graphics.h"

#include <array>

using namespace formwork;

namespace formwork::demo {

// Repaints the whole canvas on each call and keeps nothing between calls. The background goes
// first because everything after it is drawn on top. The background, frame and colour bands follow
// the current size, while the shapes and both text lines sit at fixed coordinates and need a
// canvas large enough to hold them.
void DemoCanvas::paint(host::Graphics& g) {
    const int w = getWidth();
    const int h = getHeight();
    g.setColor(host::Color(250, 250, 240));
    g.fillRect(0, 0, w, h);
    g.setColor(host::Color::lightGray);
    g.draw3DRect(0, 0, w - 1, h - 1, false);

    // A row of colour bands.
    const std::array<host::Color, 6> colours = {host::Color::red,    host::Color::orange,
                                                host::Color::yellow, host::Color::green,
                                                host::Color::cyan,   host::Color::blue};
    // Integer division drops the remainder: at width 330, 310 / 6 gives 51, so the bands run from
    // x = 10 to 316. Below width 26 the result is no longer positive.
    const int band = (w - 20) / int(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        g.setColor(colours[i]);
        g.fillRect(10 + int(i) * band, 10, band, 12);
    }

    g.setColor(host::Color(0, 0, 128));
    g.fillOval(12, 32, 40, 40);
    g.setColor(host::Color::magenta);
    g.drawRoundRect(60, 32, 60, 40, 12, 12);
    const std::array<int, 3> xs = {130, 160, 190};
    const std::array<int, 3> ys = {72, 32, 72};
    g.setColor(host::Color(0, 128, 0));
    g.fillPolygon(xs, ys, 3);

    g.setColor(host::Color::black);
    g.setFont(host::Font("Dialog", host::Font::BOLD, 14));
    g.drawString("Formwork toolkit", 12, 96);
    g.setFont(host::Font("Dialog", host::Font::PLAIN, 14));
    g.drawString("データベースのフォーム", 12, 116);
    g.setColor(host::Color(128, 0, 0));
    g.drawString("こんにちは、世界", 12, 136);
}

} // namespace formwork::demo
