// SPDX-License-Identifier: MIT
// ButtonCell: the button's face, text placement and the press / drag / release cycle that makes
// button events.
#include "db/awt/ButtonCell.h"

#include "db/awt/CellHints.h"
#include "db/awt/Data.h"
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DataSource.h"
#include "db/awt/TableViewHost.h"
#include "db/awt/event/CellEvent.h"
#include "host/FontMetrics.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "rt/Exception.h"
#include "rt/Utf8.h"

namespace formwork::db::awt {

using event::CellEvent;

namespace {

// Paints a push button from the value at the cell's coordinates and turns pointer events into
// button events for the grid. A press captures the pointer, drags raise or lower the face as the
// pointer leaves or re-enters, and a release ends the cycle. Two flags carry it: m_pressed says a
// press began here, m_drawUp says how the face looks, and a release makes a button-up event only
// when the button is pressed and still lowered. The value is fetched again on each paint, so the
// cell keeps no text of its own.
constexpr int LEFT = 0;
constexpr int CENTER = 1;
constexpr int RIGHT = 2;

} // namespace

ButtonCell::ButtonCell(TableViewHost* view, DataSource* dataSource)
    : m_view(view), m_dataSource(dataSource) {}

// View and data source stay null until setTableView; before that getData throws, and routing and
// redraws do nothing.
ButtonCell::ButtonCell(int row, int col) : m_coords(row - 1, col - 1) {}

ButtonCell::~ButtonCell() = default;

void ButtonCell::setTableView(TableViewHost* view, DataSource* dataSource) {
    m_view = view;
    m_dataSource = dataSource;
}

std::shared_ptr<Data> ButtonCell::getData() {
    if (!m_dataSource)
        throw DataNotAvailable();
    return m_dataSource->getData(m_coords);
}

// The copy shares the view and data source pointers and takes over the press state, but its
// default flag starts out false.
std::unique_ptr<TableCell> ButtonCell::cloneCell() {
    auto c = std::make_unique<ButtonCell>(m_view, m_dataSource);
    c->m_coords = m_coords;
    c->m_pressed = m_pressed;
    c->m_drawUp = m_drawUp;
    c->m_type = m_type;
    return c;
}

void ButtonCell::reset() {
    m_pressed = false;
    m_drawUp = true;
}

int ButtonCell::type(int kind) {
    if (kind < CELL || kind > CORNER_CELL)
        throw rt::IllegalArgumentException("Invalid cell type");
    m_type = kind;
    return kind;
}

std::string ButtonCell::toString() {
    try {
        return getData()->toString();
    } catch (const std::exception&) {
        return "ERROR getting data";
    }
}

std::string ButtonCell::stats() {
    std::string head =
        "ButtonCell: row=" + std::to_string(m_coords.row) + " col=" + std::to_string(m_coords.col);
    try {
        return head + " text=" + getData()->toString();
    } catch (const std::exception&) {
        return head + " could not retrieve data";
    }
}

// Returns true while more image data is wanted. Only a complete image asks for a repaint; an error
// or abort just ends the updates.
bool ButtonCell::imageUpdate(host::Image*, int infoflags, int, int, int, int) {
    if ((infoflags & ALLBITS) != 0 && m_view)
        m_view->redrawAsync();
    return (infoflags & (ALLBITS | ERROR | ABORT)) == 0;
}

// The id is written into the caller's event, so the caller sees the new id afterwards.
void ButtonCell::route(CellEvent& e, int id) {
    e.setID(id);
    if (m_view)
        m_view->routeEvent(e);
}

void ButtonCell::redraw() {
    if (m_view)
        m_view->redrawCell(this);
}

// Focus alone takes the capture without setting m_pressed; any id other than GOT_FOCUS gives it
// back.
void ButtonCell::focusEvent(CellEvent& e) {
    if (m_view) {
        if (e.getID() == CellEvent::GOT_FOCUS)
            m_view->setCapture(this);
        else
            m_view->lostCapture();
    }
    route(e, e.getID());
}

void ButtonCell::mouseEvent(CellEvent& e) {
    switch (e.getID()) {
    case CellEvent::MOUSE_PRESSED:
        if (m_view)
            m_view->setCapture(this);
        // The state changes before routing, so whatever the event triggers already finds the
        // button lowered.
        m_pressed = true;
        m_drawUp = false;
        route(e, e.getID());
        redraw();
        return;
    case CellEvent::MOUSE_DRAGGED: {
        // Only a press on this button makes it flicker: the capture it holds from a focus
        // change alone must not.
        if (!m_pressed)
            return;
        host::Rectangle b = m_view ? m_view->getCellBounds(this, nullptr) : host::Rectangle();
        // Event positions are relative to the cell's corner, and the edges count as outside: in a
        // button 80 wide, x from 1 to 79 is inside, 0 and 80 are not.
        bool inside = e.getX() > 0 && e.getY() > 0 && e.getX() < b.width && e.getY() < b.height;
        // Events arise only when the pointer crosses the edge; moves that stay on one side send
        // nothing and repaint nothing.
        if (inside && m_drawUp) {
            m_drawUp = false;
            route(e, CellEvent::BUTTON_FLICKER_DOWN_EVENT);
            redraw();
        } else if (!inside && !m_drawUp) {
            m_drawUp = true;
            route(e, CellEvent::BUTTON_FLICKER_UP_EVENT);
            redraw();
        }
        return;
    }
    case CellEvent::MOUSE_RELEASED:
        // Dragging out and releasing there cancels the click, while dragging out and back in keeps
        // it. The flags are cleared after routing, since this test needs them.
        if (m_pressed && !m_drawUp)
            route(e, CellEvent::BUTTON_UP_EVENT);
        m_pressed = false;
        m_drawUp = true;
        redraw();
        if (m_view)
            m_view->lostCapture();
        return;
    default:
        return;
    }
}

void ButtonCell::drawButton(host::Graphics& g, CellHints& hints) {
    const host::Rectangle& r = hints.bounds();
    hints.setBackground(g);
    // The fill stops one column short because the black outline covers the last one.
    g.fillRect(r.x, r.y, r.width - 1, r.height);
    g.setColor(host::Color::gray);
    g.drawRect(r.x + 1, r.y + 1, r.width - 3, r.height - 3);
    g.setColor(host::Color::black);
    g.drawRect(r.x, r.y, r.width - 1, r.height - 1);
    g.setColor(host::Color::white);
    // White goes over two sides of the gray frame: top and left when raised, bottom and right when
    // lowered. The other two stay gray as the shadow.
    if (m_drawUp) {
        g.drawLine(r.x + 1, r.y + 1, r.x + r.width - 2, r.y + 1);
        g.drawLine(r.x + 1, r.y + 1, r.x + 1, r.y + r.height - 2);
    } else {
        g.drawLine(r.x + 1, r.y + r.height - 2, r.x + r.width - 2, r.y + r.height - 2);
        g.drawLine(r.x + r.width - 2, r.y + 1, r.x + r.width - 2, r.y + r.height - 3);
    }
}

std::string ButtonCell::chopString(const std::string& text, const host::Rectangle& r,
                                   const host::FontMetrics& fm) {
    const int limit = r.width - 10;
    std::size_t at = 0;
    std::size_t kept = 0;
    int width = 0;
    // Whole characters are decoded, so a multi-byte sequence is never split. With a width of 80
    // the limit is 70: nine characters of 7 pixels make 63 and fit, a tenth reaches 70 and is
    // dropped.
    while (at < text.size()) {
        std::size_t next = at;
        char32_t c = rt::Utf8::decode(text, next);
        width += fm.charWidth(c);
        if (width >= limit)
            break;
        at = next;
        kept = at;
    }
    return text.substr(0, kept);
}

void ButtonCell::drawCell(host::Graphics& g, CellHints& hints) {
    const host::Rectangle r = hints.bounds();
    std::unique_ptr<host::Graphics> gc = g.create();
    hints.clip(*gc);
    gc->setFont(hints.font());
    const host::FontMetrics fm = gc->getFontMetrics();

    std::string text;
    std::shared_ptr<host::Image> image;
    try {
        const std::shared_ptr<Data> data = getData();
        text = data->toString();
        image = data->toImage();
    } catch (const DataNotAvailable&) {
        text.clear();
        image.reset();
    }
    if (image && image->isError())
        image.reset();

    drawButton(*gc, hints);
    text = chopString(text, r, fm);
    const int sw = fm.stringWidth(text);
    const int iw = image ? image->getWidth() : 0;
    int x = r.x;
    switch (hints.alignment()) {
    case LEFT:
        if (image && sw + iw + 12 <= r.width) {
            gc->drawImage(image.get(), r.x + 5, r.y + 3, this);
            x = r.x + iw + 7;
        } else {
            x = r.x + 7;
        }
        break;
    case CENTER:
        x = r.x + (r.width - sw) / 2;
        break;
    case RIGHT:
        if (image && sw + iw + 12 <= r.width)
            gc->drawImage(image.get(), r.x + r.width - sw - iw - 12, r.y + 3, this);
        x = r.x + r.width - sw - 5;
        break;
    default:
        break;
    }
    hints.setForeground(*gc);
    gc->drawString(text, x, r.y + fm.getAscent() + 2);
}

} // namespace formwork::db::awt
