// SPDX-License-Identifier: MIT
/// \class formwork::host::GridBagLayout
/// GridBagLayout: children in a grid of rows and columns of varying sizes, each child covering
/// one or more cells as its GridBagConstraints say. Columns and rows are as wide and high as
/// their children need (preferred sizes, or minimum sizes when the container is too small); the
/// space left over (or missing) is shared out by the weights.
#pragma once

#include "host/Export.h"
#include "host/GridBagConstraints.h"
#include "host/LayoutManager2.h"
#include "host/Point.h"
#include "host/Rectangle.h"

#include <map>
#include <vector>

namespace formwork::host {

class FORMWORK_HOST_EXPORT GridBagLayout : public LayoutManager2 {
public:
    static constexpr int MAXGRIDSIZE = 512;
    static constexpr int MINSIZE = 1;
    static constexpr int PREFERREDSIZE = 2;

    /// Overrides of the computed column widths, row heights and weights (the host's public
    /// fields): entry i sets at least that for column/row i.
    std::vector<int> columnWidths;
    std::vector<int> rowHeights;
    std::vector<double> columnWeights;
    std::vector<double> rowWeights;

    GridBagLayout() = default;

    void setConstraints(Component* comp, const GridBagConstraints& constraints);
    /// A copy of the child's constraints (the defaults for a child without any).
    GridBagConstraints getConstraints(Component* comp);

    void addLayoutComponent(const std::string&, Component*) override {}
    /// Throws IllegalArgumentException "cannot add to layout: constraints must be a
    /// GridBagConstraint" for constraints of another kind.
    void addLayoutComponent(Component* comp, const Constraints& constraints) override;
    void removeLayoutComponent(Component* comp) override;
    Dimension preferredLayoutSize(Container* parent) override;
    Dimension minimumLayoutSize(Container* parent) override;
    Dimension maximumLayoutSize(Container* target) override;
    float getLayoutAlignmentX(Container*) override { return 0.5f; }
    float getLayoutAlignmentY(Container*) override { return 0.5f; }
    void invalidateLayout(Container*) override {}
    void layoutContainer(Container* parent) override;

    /// From the last layout: the grid's origin, the column widths and row heights, the weights,
    /// and the cell holding a point.
    Point getLayoutOrigin() const;
    std::vector<std::vector<int>> getLayoutDimensions() const;
    std::vector<std::vector<double>> getLayoutWeights() const;
    Point location(int x, int y) const;

    std::string toString() const override { return "GridBagLayout"; }

protected:
    /// The grid a layout pass computed: column and row counts, origin, minimum sizes and weights.
    struct LayoutInfo {
        int width = 0, height = 0; // columns and rows
        int startx = 0, starty = 0;
        std::vector<int> minWidth, minHeight;
        std::vector<double> weightX, weightY;
    };

    GridBagConstraints& lookupConstraints(Component* comp);
    LayoutInfo getLayoutInfo(Container* parent, int sizeflag);
    void adjustForGravity(const GridBagConstraints& constraints, Rectangle& r) const;
    Dimension getMinSize(Container* parent, const LayoutInfo& info) const;
    void arrangeGrid(Container* parent);

    std::map<Component*, GridBagConstraints> m_comptable;
    GridBagConstraints m_defaultConstraints;
    LayoutInfo m_layoutInfo;
    bool m_haveLayoutInfo = false;
};

} // namespace formwork::host
