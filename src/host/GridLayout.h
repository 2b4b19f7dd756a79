// SPDX-License-Identifier: MIT
/// \class formwork::host::GridLayout
/// GridLayout: children in a grid of equal cells, row by row. One of rows or cols may be 0: it
/// then follows from the number of children.
#pragma once

#include "host/Export.h"
#include "host/LayoutManager.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT GridLayout : public LayoutManager {
public:
    /// Throws IllegalArgumentException "rows and cols cannot both be zero".
    GridLayout(int rows = 1, int cols = 0, int hgap = 0, int vgap = 0);

    int getRows() const { return m_rows; }
    void setRows(int rows);
    int getColumns() const { return m_cols; }
    void setColumns(int cols);
    int getHgap() const { return m_hgap; }
    void setHgap(int hgap) { m_hgap = hgap; }
    int getVgap() const { return m_vgap; }
    void setVgap(int vgap) { m_vgap = vgap; }

    void addLayoutComponent(const std::string&, Component*) override {}
    void removeLayoutComponent(Component*) override {}
    /// The largest child's size times the grid, plus gaps and insets.
    Dimension preferredLayoutSize(Container* parent) override;
    Dimension minimumLayoutSize(Container* parent) override;
    void layoutContainer(Container* parent) override;
    std::string toString() const override;

private:
    void gridFor(int count, int& rows, int& cols) const;
    Dimension layoutSize(Container* parent, bool preferred);

    int m_rows;
    int m_cols;
    int m_hgap;
    int m_vgap;
};

} // namespace formwork::host
