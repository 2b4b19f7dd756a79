// SPDX-License-Identifier: MIT
// BasicCell: drawing (layout, chopping, scrolling, inversion, caret) and the focus, mouse and key
// handling of the text cell. Positions count code points of the value's UTF-8 text.
#include "db/awt/BasicCell.h"

#include "db/awt/CellHints.h"
#include "db/awt/Data.h"
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DataSource.h"
#include "db/awt/MappedData.h"
#include "db/awt/TableViewHost.h"
#include "db/awt/event/CellEvent.h"
#include "host/FontMetrics.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/KeyEvent.h"
#include "rt/Character.h"
#include "rt/Exception.h"
#include "rt/Utf8.h"

#include <algorithm>

namespace formwork::db::awt {

using event::CellEvent;
using host::KeyEvent;

namespace {

// The grid's horizontal alignments.
constexpr int LEFT = 0;
constexpr int CENTER = 1;
constexpr int RIGHT = 2;

// Clamps both ends to the text, and the end to the start, so a position past the text or a
// reversed range measures 0 instead of reading outside the string.
int widthOf(const host::FontMetrics& fm, const std::u32string& text, int from, int to) {
    from = std::clamp(from, 0, int(text.size()));
    to = std::clamp(to, from, int(text.size()));
    return to > from ? fm.charsWidth(text, from, to - from) : 0;
}

// Returns -1 for a missing or failed image, so callers test for >= 0 before they leave room for
// one.
int imageWidthOf(const std::shared_ptr<host::Image>& image) {
    if (!image || image->isError())
        return -1;
    return image->getWidth();
}

} // namespace

BasicCell::BasicCell(TableViewHost* view, DataSource* dataSource)
    : m_view(view), m_dataSource(dataSource) {}

BasicCell::~BasicCell() = default;

void BasicCell::setTableView(TableViewHost* view, DataSource* dataSource) {
    m_view = view;
    m_dataSource = dataSource;
}

// ---------------------------------------------------------------------------------------------
// Simple operations

std::shared_ptr<Data> BasicCell::getData() {
    if (!m_dataSource)
        throw DataNotAvailable();
    return m_dataSource->getData(m_coords);
}

std::shared_ptr<Data> BasicCell::readData() {
    if (!m_dataSource)
        throw DataNotAvailable();
    return m_dataSource->readData(m_coords.row, m_coords.col);
}

// Mapped data shows its display value instead of its stored text. drawCell and findCursorPos both
// take the text from here, so the pointer is matched against what is on screen.
std::string BasicCell::getDataString(Data& data) {
    if (auto* mapped = dynamic_cast<MappedData*>(&data))
        return mapped->displayValue();
    return data.toString();
}

// Both the data and the view have to allow editing; without a view the data decides alone.
bool BasicCell::isEditable(Data& data) {
    if (!data.isEditable(m_coords.row, m_coords.col))
        return false;
    return !m_view || m_view->getCellEditable(this);
}

bool BasicCell::isEditable() {
    try {
        return isEditable(*getData());
    } catch (const std::exception& failure) {
        report(failure);
        return false;
    }
}

// The clone shares the view and the data source and takes over the editing state. Values that a
// draw computes, such as m_startX and m_toLeftOfCell, are not copied.
std::unique_ptr<TableCell> BasicCell::cloneCell() {
    auto c = std::make_unique<BasicCell>(m_view, m_dataSource);
    c->m_coords = m_coords;
    c->m_selected = m_selected;
    c->m_keyPressedYet = m_keyPressedYet;
    c->m_loseFocusOnArrow = m_loseFocusOnArrow;
    c->m_cursorPos = m_cursorPos;
    c->m_selectionMade = m_selectionMade;
    // A selection is only meaningful with its ends.
    c->m_hlFirst = m_hlFirst;
    c->m_hlLast = m_hlLast;
    c->m_offset = m_offset;
    c->m_type = m_type;
    return c;
}

// The selection's ends may keep old values here, because they are read only while m_selectionMade
// is true.
void BasicCell::reset() {
    m_selected = false;
    m_keyPressedYet = false;
    m_loseFocusOnArrow = false;
    m_selectionMade = false;
    m_cursorPos = 0;
    m_offset = 0;
}

int BasicCell::type(int kind) {
    // An invalid kind throws before m_type changes.
    if (kind < CELL || kind > CORNER_CELL)
        throw rt::IllegalArgumentException("Invalid cell type");
    m_type = kind;
    return kind;
}

void BasicCell::activateCursor() {
    // Only an editable cell shows the editing state, as the focus gain does.
    m_selected = isEditable();
    redraw();
}

void BasicCell::deactivateCursor() {
    m_selected = false;
    redraw();
}

// Arrow keys may leave the cell until an edit has begun; from then on they move the caret.
bool BasicCell::loseFocusOnArrow() {
    return !(m_selected && m_keyPressedYet);
}

// Commits pending data first and refuses to give up the focus when that fails, after reporting the
// failure. Without a data source there is nothing to commit.
bool BasicCell::canLoseFocus() {
    if (!m_dataSource)
        return true;
    try {
        m_dataSource->commitData();
    } catch (const std::exception& failure) {
        report(failure);
        return false;
    }
    return true;
}

std::string BasicCell::toString() {
    try {
        return getData()->toString();
    } catch (const std::exception&) {
        return "ERROR getting data";
    }
}

std::string BasicCell::stats() {
    std::string head =
        "BasicCell: row=" + std::to_string(m_coords.row) + " col=" + std::to_string(m_coords.col);
    try {
        return head + " text=" + getData()->toString();
    } catch (const std::exception&) {
        return head + " could not retrieve data";
    }
}

bool BasicCell::imageUpdate(host::Image*, int infoflags, int, int, int, int) {
    // The image may finish loading after the cell was drawn, so the view is asked to redraw once
    // all its bits are there. The result follows the image observer convention: true asks for more
    // updates, and false ends them after completion, an error or an abort.
    if ((infoflags & ALLBITS) != 0 && m_view)
        m_view->redrawAsync();
    return (infoflags & (ALLBITS | ERROR | ABORT)) == 0;
}

// Changes the id of the event it is given, so e.getID() returns the new id afterwards. Handlers
// that send a content change first therefore name KEY_PRESSED explicitly in their second call.
void BasicCell::route(CellEvent& e, int id) {
    e.setID(id);
    if (m_view)
        m_view->routeEvent(e);
}

// Without a view the failure is dropped, since there is nobody to show it.
void BasicCell::report(const std::exception& failure) {
    if (m_view)
        m_view->handleException(m_coords.row, m_coords.col, failure);
}

void BasicCell::redraw() {
    if (m_view)
        m_view->redrawCell(this);
}

// ---------------------------------------------------------------------------------------------
// Drawing

int BasicCell::textLeft(int align, int textWidth, int imageWidth, int width) {
    switch (align) {
    case CENTER:
        return textWidth > width - 10 ? PADSIDES : (width - textWidth) / 2;
    case RIGHT:
        return textWidth > width - 10 ? PADSIDES : width - textWidth - 8;
    default:
        // This is the test drawCell uses before it draws a left-aligned image. If the two differ,
        // the text covers the image or leaves a gap for one that is not drawn.
        if (imageWidth >= 0 && textWidth + imageWidth + 2 + 7 <= width)
            return PADSIDES + imageWidth + 2;
        return PADSIDES;
    }
}

void BasicCell::drawCell(host::Graphics& g, CellHints& hints) {
    const host::Rectangle r = hints.bounds();
    // A child context keeps the clip to this cell from leaking into the caller's graphics.
    std::unique_ptr<host::Graphics> gc = g.create();
    hints.clip(*gc);
    host::FontMetrics fm =
        m_view ? m_view->getCellFontMetrics(this) : host::FontMetrics(hints.font());
    gc->setFont(fm.getFont());

    std::string text;
    std::shared_ptr<host::Image> image;
    try {
        const std::shared_ptr<Data> data = readData();
        text = getDataString(*data);
        image = data->toImage();
    } catch (const DataNotAvailable&) {
        text.clear();
        image.reset();
    }

    hints.setBackground(*gc);
    gc->fillRect(r.x, r.y, r.width - 1, r.height - 1);

    const int align = hints.alignment();
    const int tw = fm.stringWidth(text);
    const int iw = imageWidthOf(image);
    if (iw >= 0) {
        if (align == RIGHT && tw + iw + 15 <= r.width)
            gc->drawImage(image.get(), r.x + r.width - tw - iw - 10, r.y + 1, this);
        else if (align != RIGHT && align != CENTER && tw + iw + 2 + 7 <= r.width)
            gc->drawImage(image.get(), r.x + PADSIDES, r.y + 1, this);
    }

    const int left = textLeft(align, tw, iw, r.width);
    m_startX = r.x + left;
    const host::Rectangle area(m_startX, r.y, r.width - left - PADSIDES, r.height);
    hints.setForeground(*gc);
    drawText(*gc, hints, text, area, fm);

    if (m_selected && m_keyPressedYet && m_cursorPos >= m_toLeftOfCell) {
        std::u32string all = rt::Utf8::toUtf32(text);
        int x = m_startX + widthOf(fm, all, m_toLeftOfCell, m_cursorPos);
        hints.setForeground(*gc);
        gc->drawLine(x, r.y + 2, x, r.y + fm.getHeight());
    }
    hints.drawBoundary(*gc);
}

// Chops the text to its visible part and draws it in one of four ways: plain for print, fully
// inverted, plain, or with the selection inverted. It expects the foreground color to be set
// already and leaves it set, since the plain text and the selection's bar are drawn with it.
void BasicCell::drawText(host::Graphics& g, CellHints& hints, const std::string& text,
                         const host::Rectangle& area, const host::FontMetrics& fm) {
    const std::u32string shown =
        chopString(rt::Utf8::toUtf32(text), area, fm, hints.bounds().width);
    const int x = area.x;
    const int y = area.y;
    const int baseline = y + fm.getAscent() + 2;
    const int blockHeight = fm.getHeight() - 1;

    if (m_view && m_view->printMode()) {
        g.drawString(rt::Utf8::fromUtf32(shown), x, baseline);
        return;
    }
    if (m_selected && !m_keyPressedYet) {
        // Focused before editing: the whole shown text inverted, so typing will replace it.
        const int sw = widthOf(fm, shown, 0, int(shown.size()));
        hints.setForeground(g);
        g.fillRect(x - 1, y + 3, sw + 4, blockHeight);
        hints.setBackground(g);
        g.drawString(rt::Utf8::fromUtf32(shown), x, baseline);
        hints.setForeground(g);
        return;
    }
    if (!m_selected || !m_selectionMade) {
        g.drawString(rt::Utf8::fromUtf32(shown), x, baseline);
        return;
    }
    // The selection's visible part inverted, the rest plain.
    const int n = int(shown.size());
    // Selection ends count from the start of the full text, so the characters scrolled off are
    // subtracted. With a selection from 2 to 9, character 6 shown first and 8 characters shown, a
    // is 0 and b is 3.
    const int a = std::clamp(std::min(m_hlFirst, m_hlLast) - m_toLeftOfCell, 0, n);
    const int b = std::clamp(std::max(m_hlFirst, m_hlLast) - m_toLeftOfCell, 0, n);
    const int xa = x + widthOf(fm, shown, 0, a);
    const int xb = xa + widthOf(fm, shown, a, b);
    g.drawString(rt::Utf8::fromUtf32(shown.substr(0, std::size_t(a))), x, baseline);
    if (b > a) {
        g.fillRect(xa, y + 3, xb - xa, blockHeight);
        hints.setBackground(g);
        g.drawString(rt::Utf8::fromUtf32(shown.substr(std::size_t(a), std::size_t(b - a))), xa,
                     baseline);
        hints.setForeground(g);
    }
    g.drawString(rt::Utf8::fromUtf32(shown.substr(std::size_t(b))), xb, baseline);
}

// Returns the part of the text that fits, starting at the first character the scroll offset leaves
// visible. setOffset runs first because it clamps the caret, resets m_toLeftOfCell and updates
// m_offset.
std::u32string BasicCell::chopString(const std::u32string& text, const host::Rectangle& area,
                                     const host::FontMetrics& fm, int columnWidth) {
    m_chopIndex = 0;
    setOffset(text, area, fm);
    if (text.empty())
        return {};
    const int n = int(text.size());
    int first = 0;
    if (m_offset != 0) {
        // Turns the pixel offset into a character. With characters 10 wide and an offset of 63,
        // the loop stops at 7, where 70 reaches 68, and the step back makes 6 the first one shown.
        // The later minimum keeps at least the last character in range.
        while (m_toLeftOfCell < n && widthOf(fm, text, 0, m_toLeftOfCell) < m_offset + 5)
            ++m_toLeftOfCell;
        if (m_toLeftOfCell > 0)
            --m_toLeftOfCell;
        m_toLeftOfCell = std::min(m_toLeftOfCell, n - 1);
        first = m_toLeftOfCell;
    } else {
        m_toLeftOfCell = 0;
    }
    // The limit is the column's width, so a scrolled text fills the cell up to its margin.
    const int limit = columnWidth - 10;
    int count = 0;
    int width = 0;
    // Only whole characters below the limit are taken. In a column of 100 the limit is 90, so 8
    // characters of width 10 fit and the ninth, which reaches 90, does not. A column of 10 or less
    // shows nothing.
    while (first + count < n) {
        int next = width + fm.charWidth(text[std::size_t(first + count)]);
        if (next >= limit)
            break;
        width = next;
        ++count;
    }
    m_chopIndex = count;
    return text.substr(std::size_t(first), std::size_t(count));
}

// Keeps the caret in view by changing the scroll offset only when the caret would fall outside the
// area. A cell that is not selected is always shown from its start.
void BasicCell::setOffset(const std::u32string& text, const host::Rectangle& area,
                          const host::FontMetrics& fm) {
    const int n = int(text.size());
    m_cursorPos = std::clamp(m_cursorPos, 0, n);
    m_toLeftOfCell = 0;
    if (!m_selected) {
        m_offset = 0;
        return;
    }
    constexpr int fudge = 3;
    const int toCursor = widthOf(fm, text, 0, m_cursorPos);
    // The caret has passed the right edge, so the text jumps by an extra third of the area, but
    // not beyond its end. With an area of 90, 20 characters of width 10 and the caret at 12,
    // toCursor is 120 and the offset becomes min(63, 113) = 63.
    if (area.width - fudge + m_offset < toCursor) {
        const int tw = widthOf(fm, text, 0, n);
        m_offset =
            std::min(toCursor - area.width + fudge + area.width / 3, tw - area.width + fudge);
    } else if (m_offset > toCursor) {
        // The caret is left of the visible part. The new offset puts it near the right edge, or
        // shows the text from its start when the caret fits there: at 50 in an area of 90 the
        // offset becomes 0.
        m_offset = std::max(0, toCursor + fudge - area.width);
    }
}

// ---------------------------------------------------------------------------------------------
// Focus and mouse

void BasicCell::focusEvent(CellEvent& e) {
    if (e.getID() == CellEvent::GOT_FOCUS) {
        m_selected = isEditable();
        route(e, e.getID());
        redraw();
        return;
    }
    m_selected = false;
    m_keyPressedYet = false;
    m_selectionMade = false;
    m_offset = 0;
    m_cursorPos = 0;
    route(e, e.getID());
    if (m_dataSource) {
        try {
            m_dataSource->commitData();
        } catch (const std::exception& failure) {
            report(failure);
        }
    }
    if (m_view)
        m_view->redrawAroundCell(this);
}

int BasicCell::findCursorPos(int x) {
    if (x < -m_offset || !m_view)
        return 0;
    const std::shared_ptr<Data> data = getData();
    const std::u32string text = rt::Utf8::toUtf32(getDataString(*data));
    const host::FontMetrics fm = m_view->getCellFontMetrics(this);
    const int n = int(text.size());
    const int width = m_view->getCellBounds(this, nullptr).width;
    const int tw = widthOf(fm, text, 0, n);
    // The pixel of the text under x: the inverse of where drawCell put the text, scrolled by the
    // characters it left out on the left.
    int total =
        x - textLeft(m_view->getCellAlignment(this), tw, imageWidthOf(data->toImage()), width);
    if (m_offset != 0)
        total += widthOf(fm, text, 0, m_toLeftOfCell);
    if (total <= 0)
        return 0;
    // The caret goes before the first character whose middle lies right of the pointer.
    int left = 0;
    for (int i = 0; i < n; ++i) {
        int w = fm.charWidth(text[std::size_t(i)]);
        if (left + w / 2 > total)
            return i;
        left += w;
    }
    return n;
}

void BasicCell::mouseEvent(CellEvent& e) {
    try {
        switch (e.getID()) {
        case CellEvent::MOUSE_PRESSED:
            if (e.isShiftDown()) {
                // The caret follows the pointer, so that Shift+arrows go on from there.
                m_hlFirst = m_cursorPos;
                m_hlLast = findCursorPos(e.getX());
                m_cursorPos = m_hlLast;
                m_selectionMade = true;
            } else {
                // A plain click starts editing at the pointer, so later keys change the text in
                // place instead of replacing it as firstKey does.
                m_keyPressedYet = true;
                if (m_view)
                    m_view->setCapture();
                m_cursorPos = findCursorPos(e.getX());
                m_selectionMade = false;
            }
            redraw();
            route(e, e.getID());
            break;
        case CellEvent::MOUSE_DRAGGED: {
            int pos = findCursorPos(e.getX());
            // A selection starts only when the pointer reaches another caret position, so a small
            // movement during a click selects nothing. The old caret is saved as the anchor before
            // it is overwritten below.
            if (!m_selectionMade && pos != m_cursorPos) {
                m_hlFirst = m_cursorPos;
                m_selectionMade = true;
            }
            m_cursorPos = pos;
            m_hlLast = pos;
            redraw();
            route(e, e.getID());
            break;
        }
        case CellEvent::MOUSE_DOUBLE:
            // Goes back to the state before editing, in which a selected cell shows its whole text
            // inverted and the next printable key replaces it.
            m_keyPressedYet = false;
            m_offset = 0;
            if (m_view)
                m_view->redrawAsync();
            route(e, e.getID());
            break;
        default:
            route(e, e.getID());
            break;
        }
    } catch (const std::exception& failure) {
        report(failure);
    }
}

// ---------------------------------------------------------------------------------------------
// Keys

void BasicCell::keyEvent(CellEvent& e) {
    // Held for the whole key: a handler the key reaches may move the source's current value on.
    std::shared_ptr<Data> data;
    int length = 0;
    bool editable = false;
    try {
        data = getData();
        length = int(rt::Utf8::length(data->toString()));
        editable = isEditable(*data);
    } catch (const std::exception& failure) {
        report(failure);
        return;
    }
    const KeyEvent* key = nullptr;
    if (e.getID() == CellEvent::KEY_PRESSED)
        key = dynamic_cast<const KeyEvent*>(e.getAsAWTEvent());
    if (!editable || !key) {
        route(e, e.getID());
        return;
    }
    // The text may have changed under the caret since the last key (a redraw, a rollback).
    m_cursorPos = std::clamp(m_cursorPos, 0, length);
    try {
        if (key->isActionKey())
            actionKey(e, *key, length);
        else if (!m_keyPressedYet)
            firstKey(e, *data, *key);
        else
            editingKey(e, *data, *key, length);
    } catch (const std::exception& failure) {
        report(failure);
    }
}

// Moves the caret and, with Shift held, stretches the selection from where the caret stood. With
// the caret at 3, Shift+Right anchors at 3 and ends at 4, which selects the fourth character.
// Without Shift the selection is dropped. The key is routed on even when nothing moved.
void BasicCell::actionKey(CellEvent& e, const KeyEvent& key, int length) {
    bool changed = false;
    if (key.isShiftDown() && !m_selectionMade) {
        // The anchor has to be taken before the switch below moves the caret.
        m_hlFirst = m_hlLast = m_cursorPos;
        m_selectionMade = true;
        changed = true;
    } else if (!key.isShiftDown() && m_selectionMade) {
        m_selectionMade = false;
        changed = true;
    }
    const int before = m_cursorPos;
    switch (key.getKeyCode()) {
    case KeyEvent::VK_END:
    case KeyEvent::VK_DOWN:
        m_cursorPos = length;
        break;
    case KeyEvent::VK_HOME:
    case KeyEvent::VK_UP:
        m_cursorPos = 0;
        break;
    case KeyEvent::VK_LEFT:
        if (m_cursorPos > 0)
            --m_cursorPos;
        break;
    case KeyEvent::VK_RIGHT:
        if (m_cursorPos < length)
            ++m_cursorPos;
        break;
    default:
        break;
    }
    changed = changed || m_cursorPos != before;
    if (m_selectionMade)
        m_hlLast = m_cursorPos;
    if (changed)
        redraw();
    route(e, e.getID());
}

// Handles the first key on a focused cell, where the old text is replaced as a whole: Delete and
// Backspace leave it empty with the caret at 0, and a printable character becomes the entire text
// with the caret at 1. m_keyPressedYet then sends the following keys to editingKey.
void BasicCell::firstKey(CellEvent& e, Data& data, const KeyEvent& key) {
    const int code = key.getKeyCode();
    if (code == KeyEvent::VK_DELETE || code == KeyEvent::VK_BACK_SPACE) {
        data.clearText();
        m_keyPressedYet = true;
        m_selectionMade = false;
        if (m_view)
            m_view->setCapture();
        m_cursorPos = 0;
        redraw();
        route(e, CellEvent::CELL_CONTENT_CHANGE);
        route(e, CellEvent::KEY_PRESSED);
        return;
    }
    // Enter, Escape, Shift, Ctrl and other keys that make no printable character leave the
    // text alone; anything printable ("-", ".", "日") starts the edit.
    const char32_t c = key.getKeyChar();
    if (!rt::Character::isPrintable(c)) {
        route(e, e.getID());
        return;
    }
    data.clearText();
    data.appendChar(c);
    m_keyPressedYet = true;
    m_selectionMade = false;
    if (m_view)
        m_view->setCapture();
    m_cursorPos = 1;
    route(e, CellEvent::CELL_CONTENT_CHANGE);
    redraw();
    route(e, CellEvent::KEY_PRESSED);
}

// Applies one key to a text already being edited. Listeners get CELL_CONTENT_CHANGE only after the
// data has changed, and KEY_PRESSED after that.
void BasicCell::editingKey(CellEvent& e, Data& data, const KeyEvent& key, int length) {
    const int code = key.getKeyCode();
    const char32_t c = key.getKeyChar();
    const bool erases = code == KeyEvent::VK_BACK_SPACE || code == KeyEvent::VK_DELETE;
    const bool ends = code == KeyEvent::VK_ESCAPE || code == KeyEvent::VK_ENTER;
    const bool types = !erases && !ends && rt::Character::isPrintable(c);

    // Only keys that change the text replace the selection; Enter, Escape and modifier keys
    // leave it in the value.
    if (m_selectionMade && (erases || types)) {
        deleteSelection(data, length);
        m_selectionMade = false;
        // Backspace and Delete are finished once the selection is gone; going on would remove one
        // more character. A typed character continues and is inserted at the caret.
        if (erases) {
            redraw();
            route(e, CellEvent::CELL_CONTENT_CHANGE);
            route(e, CellEvent::KEY_PRESSED);
            return;
        }
        // The length is read again because it decides between appending and inserting. With 5
        // characters and 3 to 5 selected, the text shrinks to 3 and the caret stands at 3, so the
        // new character is appended.
        length = int(rt::Utf8::length(data.toString()));
    }

    const int align = m_view ? m_view->getCellAlignment(this) : LEFT;
    // The edit state is cleared before the undo event goes out, so whoever handles it finds the
    // cell no longer editing.
    if (code == KeyEvent::VK_ESCAPE) {
        m_cursorPos = 0;
        m_keyPressedYet = false;
        m_selectionMade = false;
        route(e, CellEvent::UNDO_CELL_EVENT);
    } else if (code == KeyEvent::VK_ENTER) {
        if (m_dataSource) {
            try {
                m_dataSource->commitData();
            } catch (const std::exception& failure) {
                // A failed commit leaves the edit state and the caret as they were, so the user
                // can correct the value. The key is not routed on in that case.
                report(failure);
                return;
            }
        }
        m_keyPressedYet = false;
        m_cursorPos = 0;
        m_selectionMade = false;
    } else if (code == KeyEvent::VK_BACK_SPACE) {
        if (m_cursorPos > 0) {
            // deleteChar is passed positions that count from 1. With the caret at 3, Backspace
            // passes 3, the character before it, and Delete passes 4, the one after it.
            data.deleteChar(m_cursorPos);
            --m_cursorPos;
            route(e, CellEvent::CELL_CONTENT_CHANGE);
        }
        // Starting again from 0 lets the next draw compute the scroll for the shorter text, since
        // setOffset otherwise keeps an offset while the caret stays in view.
        if (align == RIGHT || align == CENTER)
            m_offset = 0;
    } else if (code == KeyEvent::VK_DELETE) {
        if (m_cursorPos < length) {
            data.deleteChar(m_cursorPos + 1);
            route(e, CellEvent::CELL_CONTENT_CHANGE);
            if (align == RIGHT || align == CENTER)
                m_offset = 0;
        }
    } else {
        if (!types) {
            route(e, e.getID());
            return;
        }
        if (m_cursorPos >= length)
            data.appendChar(c);
        else
            data.insertChar(m_cursorPos, c);
        ++m_cursorPos;
        route(e, CellEvent::CELL_CONTENT_CHANGE);
    }
    redraw();
    route(e, CellEvent::KEY_PRESSED);
}

// Removes the selected characters whichever end was set first, and leaves the caret where they
// began. The ends are clamped because the text may have become shorter since they were set.
void BasicCell::deleteSelection(Data& data, int length) {
    const int lo = std::clamp(std::min(m_hlFirst, m_hlLast), 0, length);
    const int hi = std::clamp(std::max(m_hlFirst, m_hlLast), 0, length);
    // Goes from the highest position down, so a removal does not shift those still to come. Ends
    // of 2 and 5 remove 5, 4 and 3 and leave the caret at 2.
    for (int i = hi; i > lo; --i)
        data.deleteChar(i);
    m_cursorPos = lo;
}

} // namespace formwork::db::awt
