// SPDX-License-Identifier: MIT
// CellEvent: modifier tests on the wrapped toolkit event and cell-relative pointer positions.
#include "db/awt/event/CellEvent.h"

#include "db/awt/TableCell.h"
#include "db/awt/TableViewHost.h"
#include "host/InputEvent.h"
#include "host/KeyEvent.h"
#include "host/MouseEvent.h"
#include "rt/Exception.h"

namespace formwork::db::awt::event {

namespace {

// Wraps a toolkit event together with the grid and the cell it concerns. The generate methods
// build a CellEvent on the stack and pass it to the cell, so it lasts only for that call. Button
// and modifier queries look at the wrapped event's type each time and answer false or 0 when it
// does not fit, while the getAs methods throw. Position is separate state: it is copied from a
// mouse event at construction and does not follow later changes to that event.
rt::Object* sourceOf(TableViewHost* view) {
    return view ? view->eventSource() : nullptr;
}

const host::InputEvent* asInput(const host::AWTEvent* e) {
    return dynamic_cast<const host::InputEvent*>(e);
}

const host::MouseEvent* asMouse(const host::AWTEvent* e) {
    return dynamic_cast<const host::MouseEvent*>(e);
}

constexpr int MIDDLE_BUTTON_BIT = 8;

} // namespace

CellEvent::CellEvent(TableViewHost* view, TableCell* cell, host::AWTEvent* event, int id)
    : host::AWTEvent(sourceOf(view), id), m_cell(cell), m_view(view), m_event(event) {
    // Runs after the view and cell members are set, which the translation needs. For a key event,
    // or with nothing wrapped, x and y stay 0.
    if (auto* mouse = asMouse(event))
        setXandY(*mouse, true);
}

void CellEvent::generateMouseEvent(TableViewHost* view, TableCell* cell, host::MouseEvent& e,
                                   int id) {
    // The cell is called without a test, so it must not be null here, although the constructor
    // itself accepts a null cell.
    CellEvent event(view, cell, &e, id);
    cell->mouseEvent(event);
}

void CellEvent::generateKeyEvent(TableViewHost* view, TableCell* cell, host::KeyEvent& e, int id) {
    CellEvent event(view, cell, &e, id);
    cell->keyEvent(event);
}

bool CellEvent::isLeftMouseButtonDown() const {
    auto* mouse = asMouse(m_event);
    if (!mouse)
        return false;
    // Left is inferred from the absence of the other two buttons' bits, so a mouse event with
    // modifiers 0 counts as left.
    return (mouse->getModifiers() & (host::InputEvent::META_MASK | MIDDLE_BUTTON_BIT)) == 0;
}

bool CellEvent::isMiddleMouseButtonDown() const {
    auto* mouse = asMouse(m_event);
    return mouse && (mouse->getModifiers() & MIDDLE_BUTTON_BIT) != 0;
}

bool CellEvent::isRightMouseButtonDown() const {
    auto* mouse = asMouse(m_event);
    return mouse && mouse->isMetaDown();
}

bool CellEvent::isShiftDown() const {
    auto* input = asInput(m_event);
    return input && input->isShiftDown();
}

bool CellEvent::isControlDown() const {
    auto* input = asInput(m_event);
    return input && input->isControlDown();
}

int CellEvent::getModifiers() const {
    auto* input = asInput(m_event);
    return input ? input->getModifiers() : 0;
}

bool CellEvent::isTargetColumnHeading() const {
    return m_view && m_view->colHeadingCell(m_cell);
}

bool CellEvent::isTargetRowHeading() const {
    return m_view && m_view->rowHeadingCell(m_cell);
}

bool CellEvent::isTargetCornerCell() const {
    return m_view && m_view->cornerCell(m_cell);
}

void CellEvent::setXandY(const host::MouseEvent& e, bool translate) {
    setXandY(e.getX(), e.getY(), translate);
}

// With translate false the coordinates are stored as given, so the caller must pass them already
// relative to the cell or call translateToCell once afterwards.
void CellEvent::setXandY(int x, int y, bool translate) {
    m_x = x;
    m_y = y;
    if (translate)
        translateToCell();
}

int CellEvent::getKeyCode() const {
    auto* key = dynamic_cast<const host::KeyEvent*>(m_event);
    return key ? key->getKeyCode() : 0;
}

host::KeyEvent* CellEvent::getAsKeyEvent() const {
    if (!m_event)
        return nullptr;
    auto* key = dynamic_cast<host::KeyEvent*>(m_event);
    if (!key)
        throw rt::ClassCastException("Wrapped event is not a KeyEvent");
    return key;
}

host::MouseEvent* CellEvent::getAsMouseEvent() const {
    if (!m_event)
        return nullptr;
    auto* mouse = dynamic_cast<host::MouseEvent*>(m_event);
    if (!mouse)
        throw rt::ClassCastException("Wrapped event is not a MouseEvent");
    return mouse;
}

void CellEvent::translateToCell() {
    // Without a grid or a target there are no cell bounds to be relative to.
    if (!m_view || !m_cell)
        return;
    // A pointer at (130, 45) over a cell whose bounds start at (100, 40) becomes (30, 5). The
    // result overwrites x and y, so a second call subtracts the corner again; set fresh grid
    // coordinates before translating anew.
    host::Rectangle bounds = m_view->getCellBounds(m_cell, nullptr);
    m_x -= bounds.x;
    m_y -= bounds.y;
}

std::string CellEvent::paramString() const {
    return "id=" + std::to_string(m_id) + ",x=" + std::to_string(m_x) + ",y=" + std::to_string(m_y);
}

} // namespace formwork::db::awt::event
