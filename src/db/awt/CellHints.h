// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::CellHints
/// CellHints: the grid's style record. As a stored record (per column, row, cell or heading) it
/// says attribute by attribute whether it sets that attribute; as the working record it holds the
/// resolved style of the cell being drawn. A cell record wins over a row record over the base.
#pragma once

#include "db/ModelExport.h"
#include "host/Color.h"
#include "host/Font.h"
#include "host/Rectangle.h"

#include <memory>

namespace formwork::rt {
class Object;
}
namespace formwork::host {
class Component;
class Graphics;
} // namespace formwork::host

namespace formwork::db::awt {

class TableCell;
class TableViewHost;

class FORMWORK_DB_MODEL_EXPORT CellHints {
public:
    static constexpr int ALIGN_BIT = 0;
    static constexpr int VALIGN_BIT = 1;
    static constexpr int EDITABLE_BIT = 2;
    static constexpr int FONT_BIT = 4;
    static constexpr int FG_BIT = 5;
    static constexpr int BG_BIT = 6;
    static constexpr int HFG_BIT = 7;
    static constexpr int HBG_BIT = 8;
    static constexpr int CONTROL_BIT = 9;
    static constexpr int OBJECT_BIT = 10;
    static constexpr int DEFAULT_BIT = 11;
    static constexpr int LINE_TOP_STYLE_BIT = 12;
    static constexpr int LINE_LEFT_STYLE_BIT = 13;
    static constexpr int LINE_BOTTOM_STYLE_BIT = 14;
    static constexpr int LINE_RIGHT_STYLE_BIT = 15;
    static constexpr int LINE_TOP_COLOR_BIT = 16;
    static constexpr int LINE_LEFT_COLOR_BIT = 17;
    static constexpr int LINE_BOTTOM_COLOR_BIT = 18;
    static constexpr int LINE_RIGHT_COLOR_BIT = 19;

    /// "Dialog", plain, 12 points; made on first use.
    static const host::Font& stdFont();

    /// The grid is referenced, not owned (null for a record used without a grid).
    explicit CellHints(TableViewHost* view);
    virtual ~CellHints();

    /// Bits are the *_BIT numbers; a set bit means this record sets that attribute.
    virtual void set(int bit) { m_bits |= 1 << bit; }
    virtual void clear(int bit) { m_bits &= ~(1 << bit); }
    virtual bool get(int bit) const { return (m_bits & (1 << bit)) != 0; }

    virtual void clip(host::Graphics& g) const;
    virtual void setForeground(host::Graphics& g) const;
    virtual void setBackground(host::Graphics& g) const;

    /// Fills this working record with the effective style of `cell` (referenced).
    virtual void setHints(TableCell* cell);
    virtual void setCornerCellHints(TableCell* cell);

    virtual void setTopLineStyle(int style);
    virtual void clearTopLineStyle() { clear(LINE_TOP_STYLE_BIT); }
    virtual void setTopLineColor(const host::Color& color);
    virtual void clearTopLineColor() { clear(LINE_TOP_COLOR_BIT); }
    virtual void setLeftLineStyle(int style);
    virtual void clearLeftLineStyle() { clear(LINE_LEFT_STYLE_BIT); }
    virtual void setLeftLineColor(const host::Color& color);
    virtual void clearLeftLineColor() { clear(LINE_LEFT_COLOR_BIT); }
    virtual void setBottomLineStyle(int style);
    virtual void clearBottomLineStyle() { clear(LINE_BOTTOM_STYLE_BIT); }
    virtual void setBottomLineColor(const host::Color& color);
    virtual void clearBottomLineColor() { clear(LINE_BOTTOM_COLOR_BIT); }
    virtual void setRightLineStyle(int style);
    virtual void clearRightLineStyle() { clear(LINE_RIGHT_STYLE_BIT); }
    virtual void setRightLineColor(const host::Color& color);
    virtual void clearRightLineColor() { clear(LINE_RIGHT_COLOR_BIT); }

    /// Resolves the eight line fields of this working record from the three levels (row and cell
    /// may be null; a null column level leaves this record's own values as the base).
    void cascadeLineStyles(const CellHints* row, const CellHints* cell, const CellHints* col);
    static int cascadeInt(int bit, const CellHints* row, const CellHints* cell, int rowValue,
                          int cellValue, int baseValue);
    static host::Color cascadeColor(int bit, const CellHints* row, const CellHints* cell,
                                    const host::Color& rowValue, const host::Color& cellValue,
                                    const host::Color& baseValue);

    /// The four edge lines inside `bounds`, in the order top, bottom, left, right.
    virtual void drawBoundary(host::Graphics& g) const;

    /// Two-argument cascades are asked of the base record with the row record as c1 and the cell
    /// record as c2 (either may be null).
    virtual const host::Rectangle& bounds() const { return m_bounds; }
    virtual int alignment() const { return m_align; }
    virtual int cascadeAlignment(const CellHints* c1, const CellHints* c2) const;
    virtual bool editable() const { return m_editable; }
    virtual bool cascadeEditable(const CellHints* c1, const CellHints* c2) const;
    virtual int vAlignment() const { return m_valign; }
    virtual int cascadeVAlignment(const CellHints* c1, const CellHints* c2) const;
    virtual const host::Font& font() const { return m_font; }
    virtual const host::Font& cascadeFont(const CellHints* c1, const CellHints* c2) const;
    virtual const host::Color& foreground() const { return m_fg; }
    virtual const host::Color& cascadeForeground(const CellHints* c1, const CellHints* c2) const;
    virtual const host::Color& background() const { return m_bg; }
    virtual const host::Color& cascadeBackground(const CellHints* c1, const CellHints* c2) const;
    virtual bool highlighted() const { return m_highlighted; }
    virtual const host::Color& hlForeground() const { return m_hfg; }
    virtual const host::Color& cascadeHlForeground(const CellHints* c1, const CellHints* c2) const;
    virtual const host::Color& hlBackground() const { return m_hbg; }
    virtual const host::Color& cascadeHlBackground(const CellHints* c1, const CellHints* c2) const;
    virtual const host::Color& lineTopColor() const { return m_lineTopColor; }
    virtual const host::Color& lineBottomColor() const { return m_lineBottomColor; }
    virtual const host::Color& lineLeftColor() const { return m_lineLeftColor; }
    virtual const host::Color& lineRightColor() const { return m_lineRightColor; }
    virtual int lineTopStyle() const { return m_lineTopStyle; }
    virtual int lineBottomStyle() const { return m_lineBottomStyle; }
    virtual int lineLeftStyle() const { return m_lineLeftStyle; }
    virtual int lineRightStyle() const { return m_lineRightStyle; }
    /// Referenced components and application objects; the prototype cell is shared by every
    /// record and grid level that names it.
    virtual host::Component* control() const { return m_control; }
    virtual void setControl(host::Component* component);
    virtual host::Component* cascadeControl(const CellHints* c1, const CellHints* c2) const;
    virtual void setCellStorage(rt::Object* object);
    virtual rt::Object* cellStorage() const { return m_cellStorage; }
    virtual rt::Object* cascadeStorage(const CellHints* c1, const CellHints* c2) const;
    virtual void setDefaultCell(std::shared_ptr<TableCell> cell);
    virtual TableCell* defaultCell() const { return m_defaultCell.get(); }
    virtual TableCell* cascadeDefaultCell(const CellHints* c1, const CellHints* c2) const;

    /// Plain field writes: they mark nothing (the grid marks row and cell records itself).
    void setBounds(const host::Rectangle& r) { m_bounds = r; }
    void setAlignment(int align) { m_align = align; }
    void setVAlignment(int valign) { m_valign = valign; }
    void setEditable(bool editable) { m_editable = editable; }
    void setFont(const host::Font& font) { m_font = font; }
    void setFg(const host::Color& c) { m_fg = c; }
    void setBg(const host::Color& c) { m_bg = c; }
    void setHfg(const host::Color& c) { m_hfg = c; }
    void setHbg(const host::Color& c) { m_hbg = c; }
    void setHighlighted(bool on) { m_highlighted = on; }

    int getBits() const { return m_bits; }
    TableViewHost* getView() const { return m_view; }
    /// The cell whose style the working record holds after setHints.
    TableCell* getCell() const { return m_cell; }

private:
    /// The value of the first of cell record, row record that sets `bit`, else the receiver's.
    template <class Get>
    decltype(auto) pick(int bit, const CellHints* c1, const CellHints* c2, Get get) const;

    host::Rectangle m_bounds;
    int m_align = 0;
    int m_valign = 0;
    bool m_editable = true;
    host::Font m_font;
    host::Color m_fg = host::Color::black;
    host::Color m_bg = host::Color::white;
    host::Color m_hfg = host::Color::white;
    host::Color m_hbg = host::Color::blue;
    bool m_highlighted = false;
    int m_lineTopStyle = 1;
    int m_lineBottomStyle = 1;
    int m_lineLeftStyle = 1;
    int m_lineRightStyle = 1;
    host::Color m_lineTopColor = host::Color::gray;
    host::Color m_lineBottomColor = host::Color::gray;
    host::Color m_lineLeftColor = host::Color::gray;
    host::Color m_lineRightColor = host::Color::gray;
    std::shared_ptr<TableCell> m_defaultCell;
    int m_bits = 0;
    host::Component* m_control = nullptr;
    rt::Object* m_cellStorage = nullptr;
    TableViewHost* m_view;
    TableCell* m_cell = nullptr;
};

} // namespace formwork::db::awt
