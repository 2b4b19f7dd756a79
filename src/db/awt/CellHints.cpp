// SPDX-License-Identifier: MIT
// CellHints: attribute cascade, the working record's fill from the grid, and edge drawing.
#include "db/awt/CellHints.h"

#include "db/awt/TableCell.h"
#include "db/awt/TableViewHost.h"
#include "host/Graphics.h"

namespace formwork::db::awt {

namespace {

// Holds the drawing attributes of a cell, row, column or grid, with one bit per attribute telling
// whether it was set explicitly. The cascade methods use those bits to choose between layers, the
// most specific first. A record can also serve as the working record for painting: setHints fills
// it from the grid for one cell, and only then do clip, the color setters and drawBoundary give
// results for that cell.
constexpr int NO_LINE = 0;
constexpr int THICK_LINE = 2;

} // namespace

// Built once on first use and shared; the reference stays valid while the program runs.
const host::Font& CellHints::stdFont() {
    static const host::Font font("Dialog", host::Font::PLAIN, 12);
    return font;
}

CellHints::CellHints(TableViewHost* view) : m_font(stdFont()), m_view(view) {}

CellHints::~CellHints() = default;

void CellHints::clip(host::Graphics& g) const {
    g.clipRect(m_bounds.x, m_bounds.y, m_bounds.width, m_bounds.height);
}

// Highlighting picks the other color pair at drawing time, so m_fg and m_bg keep their values;
// setBackground does the same.
void CellHints::setForeground(host::Graphics& g) const {
    g.setColor(m_highlighted ? m_hfg : m_fg);
}

void CellHints::setBackground(host::Graphics& g) const {
    g.setColor(m_highlighted ? m_hbg : m_bg);
}

// The cell is remembered even when there is no view, but the other fields are then left as they
// were.
void CellHints::setHints(TableCell* cell) {
    m_cell = cell;
    if (!m_view || !cell)
        return;
    if (cell->type() == TableCell::CORNER_CELL) {
        setCornerCellHints(cell);
        return;
    }
    // These fields are assigned directly, without marking their bits. The cascades still see them
    // when this record is the last layer, because that layer is read without a bit test.
    m_bounds = m_view->getCellBounds(cell, &m_bounds);
    m_align = m_view->getCellAlignment(cell);
    m_fg = m_view->getCellFG(cell);
    m_bg = m_view->getCellBG(cell);
    m_editable = m_view->getCellEditable(cell);
    m_highlighted = m_view->getCellHighlighted(cell);
    m_font = m_view->getCellFont(cell);
    m_cellStorage = m_view->getCellStorage(cell);
    m_control = m_view->getCellControl(cell);
    // The view writes the line styles into this record itself instead of returning them.
    m_view->putLineStyles(cell, *this);
}

// A corner cell looks like the row heading of its row. Without a heading record these five
// attributes keep the values they had.
void CellHints::setCornerCellHints(TableCell* cell) {
    m_bounds = m_view->getCellBounds(cell, &m_bounds);
    if (const CellHints* labels = m_view->getRowHeadingHints(cell->row())) {
        m_align = labels->m_align;
        m_fg = labels->m_fg;
        m_bg = labels->m_bg;
        m_editable = labels->m_editable;
        m_font = labels->m_font;
    }
    // The corner follows the selection of the whole view, not of a single cell.
    m_highlighted = m_view->isViewSelected();
}

// Like the other line setters, this marks the attribute as set whatever the value. An explicit
// NO_LINE therefore hides a line from a lower layer, while an unset style lets it through.
void CellHints::setTopLineStyle(int style) {
    m_lineTopStyle = style;
    set(LINE_TOP_STYLE_BIT);
}

void CellHints::setTopLineColor(const host::Color& color) {
    m_lineTopColor = color;
    set(LINE_TOP_COLOR_BIT);
}

void CellHints::setLeftLineStyle(int style) {
    m_lineLeftStyle = style;
    set(LINE_LEFT_STYLE_BIT);
}

void CellHints::setLeftLineColor(const host::Color& color) {
    m_lineLeftColor = color;
    set(LINE_LEFT_COLOR_BIT);
}

void CellHints::setBottomLineStyle(int style) {
    m_lineBottomStyle = style;
    set(LINE_BOTTOM_STYLE_BIT);
}

void CellHints::setBottomLineColor(const host::Color& color) {
    m_lineBottomColor = color;
    set(LINE_BOTTOM_COLOR_BIT);
}

void CellHints::setRightLineStyle(int style) {
    m_lineRightStyle = style;
    set(LINE_RIGHT_STYLE_BIT);
}

void CellHints::setRightLineColor(const host::Color& color) {
    m_lineRightColor = color;
    set(LINE_RIGHT_COLOR_BIT);
}

// The cell wins over the row, and the row over the column, or over this record when no column is
// given. With column style 1 and row style 2 the result is 2; a cell that sets 0 removes the line.
// Style and color are resolved separately, so a cell's style can be drawn in the row's color.
void CellHints::cascadeLineStyles(const CellHints* row, const CellHints* cell,
                                  const CellHints* col) {
    const CellHints& base = col ? *col : *this;
    auto style = [&](int bit, int CellHints::*field) {
        // The -1 is only a filler for a missing layer: cascadeInt returns a row or cell value only
        // when that record exists. The empty color below serves the same purpose.
        return cascadeInt(bit, row, cell, row ? row->*field : -1, cell ? cell->*field : -1,
                          base.*field);
    };
    auto color = [&](int bit, host::Color CellHints::*field) {
        host::Color none;
        return cascadeColor(bit, row, cell, row ? row->*field : none, cell ? cell->*field : none,
                            base.*field);
    };
    int top = style(LINE_TOP_STYLE_BIT, &CellHints::m_lineTopStyle);
    int left = style(LINE_LEFT_STYLE_BIT, &CellHints::m_lineLeftStyle);
    int bottom = style(LINE_BOTTOM_STYLE_BIT, &CellHints::m_lineBottomStyle);
    int right = style(LINE_RIGHT_STYLE_BIT, &CellHints::m_lineRightStyle);
    host::Color topColor = color(LINE_TOP_COLOR_BIT, &CellHints::m_lineTopColor);
    host::Color leftColor = color(LINE_LEFT_COLOR_BIT, &CellHints::m_lineLeftColor);
    host::Color bottomColor = color(LINE_BOTTOM_COLOR_BIT, &CellHints::m_lineBottomColor);
    host::Color rightColor = color(LINE_RIGHT_COLOR_BIT, &CellHints::m_lineRightColor);
    // Written after all are read: `row`, `cell` or `col` may be this record itself.
    m_lineTopStyle = top;
    m_lineLeftStyle = left;
    m_lineBottomStyle = bottom;
    m_lineRightStyle = right;
    m_lineTopColor = topColor;
    m_lineLeftColor = leftColor;
    m_lineBottomColor = bottomColor;
    m_lineRightColor = rightColor;
}

int CellHints::cascadeInt(int bit, const CellHints* row, const CellHints* cell, int rowValue,
                          int cellValue, int baseValue) {
    if (cell && cell->get(bit))
        return cellValue;
    if (row && row->get(bit))
        return rowValue;
    // The base needs no bit; whatever it holds is the final answer.
    return baseValue;
}

host::Color CellHints::cascadeColor(int bit, const CellHints* row, const CellHints* cell,
                                    const host::Color& rowValue, const host::Color& cellValue,
                                    const host::Color& baseValue) {
    if (cell && cell->get(bit))
        return cellValue;
    if (row && row->get(bit))
        return rowValue;
    return baseValue;
}

// All lines lie inside the bounds, and a thick line grows inward: with x 10 and width 50 the right
// edge is at 59 and its second line at 58. The vertical lines come last, so their colors win in
// the corners.
void CellHints::drawBoundary(host::Graphics& g) const {
    const int x = m_bounds.x, y = m_bounds.y, w = m_bounds.width, h = m_bounds.height;
    if (m_lineTopStyle != NO_LINE) {
        g.setColor(m_lineTopColor);
        g.drawLine(x, y, x + w - 1, y);
        if (m_lineTopStyle == THICK_LINE)
            g.drawLine(x, y + 1, x + w - 1, y + 1);
    }
    if (m_lineBottomStyle != NO_LINE) {
        g.setColor(m_lineBottomColor);
        g.drawLine(x, y + h - 1, x + w - 1, y + h - 1);
        if (m_lineBottomStyle == THICK_LINE)
            g.drawLine(x, y + h - 2, x + w - 1, y + h - 2);
    }
    if (m_lineLeftStyle != NO_LINE) {
        g.setColor(m_lineLeftColor);
        g.drawLine(x, y, x, y + h - 1);
        if (m_lineLeftStyle == THICK_LINE)
            g.drawLine(x + 1, y, x + 1, y + h - 1);
    }
    if (m_lineRightStyle != NO_LINE) {
        g.setColor(m_lineRightColor);
        g.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
        if (m_lineRightStyle == THICK_LINE)
            g.drawLine(x + w - 2, y, x + w - 2, y + h - 1);
    }
}

// c2 wins over c1, and this record answers when neither has the bit. The deduced return type
// passes on exactly what `get` returns, a reference or a value.
template <class Get>
decltype(auto) CellHints::pick(int bit, const CellHints* c1, const CellHints* c2, Get get) const {
    if (c2 && c2->get(bit))
        return get(*c2);
    if (c1 && c1->get(bit))
        return get(*c1);
    return get(*this);
}

int CellHints::cascadeAlignment(const CellHints* c1, const CellHints* c2) const {
    return pick(ALIGN_BIT, c1, c2, [](const CellHints& h) { return h.m_align; });
}

bool CellHints::cascadeEditable(const CellHints* c1, const CellHints* c2) const {
    return pick(EDITABLE_BIT, c1, c2, [](const CellHints& h) { return h.m_editable; });
}

int CellHints::cascadeVAlignment(const CellHints* c1, const CellHints* c2) const {
    return pick(VALIGN_BIT, c1, c2, [](const CellHints& h) { return h.m_valign; });
}

// The lambda must name its reference return type: without it the font would be copied and the
// returned reference would dangle. The color cascades below depend on this too. The result refers
// into the record that won and lives only as long as that record's field.
const host::Font& CellHints::cascadeFont(const CellHints* c1, const CellHints* c2) const {
    return pick(FONT_BIT, c1, c2, [](const CellHints& h) -> const host::Font& { return h.m_font; });
}

const host::Color& CellHints::cascadeForeground(const CellHints* c1, const CellHints* c2) const {
    return pick(FG_BIT, c1, c2, [](const CellHints& h) -> const host::Color& { return h.m_fg; });
}

const host::Color& CellHints::cascadeBackground(const CellHints* c1, const CellHints* c2) const {
    return pick(BG_BIT, c1, c2, [](const CellHints& h) -> const host::Color& { return h.m_bg; });
}

// Highlight colors have their own bits, so a layer may set them without touching its normal
// colors.
const host::Color& CellHints::cascadeHlForeground(const CellHints* c1, const CellHints* c2) const {
    return pick(HFG_BIT, c1, c2, [](const CellHints& h) -> const host::Color& { return h.m_hfg; });
}

const host::Color& CellHints::cascadeHlBackground(const CellHints* c1, const CellHints* c2) const {
    return pick(HBG_BIT, c1, c2, [](const CellHints& h) -> const host::Color& { return h.m_hbg; });
}

// Null clears the bit, so a lower layer's control shows through again; null cannot be used to hide
// it.
void CellHints::setControl(host::Component* component) {
    m_control = component;
    if (component)
        set(CONTROL_BIT);
    else
        clear(CONTROL_BIT);
}

host::Component* CellHints::cascadeControl(const CellHints* c1, const CellHints* c2) const {
    return pick(CONTROL_BIT, c1, c2, [](const CellHints& h) { return h.m_control; });
}

// As with the control, null means unset and lets a lower layer's object through.
void CellHints::setCellStorage(rt::Object* object) {
    m_cellStorage = object;
    if (object)
        set(OBJECT_BIT);
    else
        clear(OBJECT_BIT);
}

rt::Object* CellHints::cascadeStorage(const CellHints* c1, const CellHints* c2) const {
    return pick(OBJECT_BIT, c1, c2, [](const CellHints& h) { return h.m_cellStorage; });
}

void CellHints::setDefaultCell(std::shared_ptr<TableCell> cell) {
    m_defaultCell = std::move(cell);
    // The control follows the new cell and replaces one set earlier, so a different control must
    // be set after this call. A cell without one, such as a ButtonCell, clears the control. The
    // member is tested because `cell` was moved from.
    setControl(m_defaultCell ? m_defaultCell->auxControl() : nullptr);
    if (m_defaultCell)
        set(DEFAULT_BIT);
    else
        clear(DEFAULT_BIT);
}

// The pointer is borrowed: the winning record shares ownership of the cell, so it must not be
// deleted. It is null when no layer has a default cell.
TableCell* CellHints::cascadeDefaultCell(const CellHints* c1, const CellHints* c2) const {
    return pick(DEFAULT_BIT, c1, c2, [](const CellHints& h) { return h.m_defaultCell.get(); });
}

} // namespace formwork::db::awt
