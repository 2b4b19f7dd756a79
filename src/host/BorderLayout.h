// SPDX-License-Identifier: MIT
/// \class formwork::host::BorderLayout
/// BorderLayout: up to five children: north and south across the top and bottom at their
/// preferred heights, west and east at their preferred widths in between, the centre taking the
/// rest. Invisible children take no room.
#pragma once

#include "host/Export.h"
#include "host/LayoutManager2.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT BorderLayout : public LayoutManager2 {
public:
    static constexpr const char* NORTH = "North";
    static constexpr const char* SOUTH = "South";
    static constexpr const char* EAST = "East";
    static constexpr const char* WEST = "West";
    static constexpr const char* CENTER = "Center";
    /// Orientation-relative names; left to right, they are north, south, west and east.
    static constexpr const char* PAGE_START = "First";
    static constexpr const char* PAGE_END = "Last";
    static constexpr const char* LINE_START = "Before";
    static constexpr const char* LINE_END = "After";

    explicit BorderLayout(int hgap = 0, int vgap = 0) : m_hgap(hgap), m_vgap(vgap) {}

    int getHgap() const { return m_hgap; }
    void setHgap(int hgap) { m_hgap = hgap; }
    int getVgap() const { return m_vgap; }
    void setVgap(int vgap) { m_vgap = vgap; }

    /// A null name means the centre. Throws IllegalArgumentException
    /// "cannot add to layout: unknown constraint: <name>".
    void addLayoutComponent(const std::string& name, Component* comp) override;
    /// Throws IllegalArgumentException "cannot add to layout: constraint must be a string (or
    /// null)" for other constraints.
    void addLayoutComponent(Component* comp, const Constraints& constraints) override;
    void removeLayoutComponent(Component* comp) override;
    /// The child placed under a position name, or null.
    Component* getLayoutComponent(const std::string& position) const;
    /// The position name of a child ("" when it is not placed here).
    std::string getConstraints(const Component* comp) const;

    Dimension preferredLayoutSize(Container* target) override;
    Dimension minimumLayoutSize(Container* target) override;
    Dimension maximumLayoutSize(Container* target) override;
    float getLayoutAlignmentX(Container*) override { return 0.5f; }
    float getLayoutAlignmentY(Container*) override { return 0.5f; }
    void invalidateLayout(Container*) override {}
    void layoutContainer(Container* target) override;
    std::string toString() const override;

private:
    Component* visible(Component* c) const;
    Component* north() const { return visible(m_north ? m_north : m_firstLine); }
    Component* south() const { return visible(m_south ? m_south : m_lastLine); }
    Component* west() const { return visible(m_west ? m_west : m_firstItem); }
    Component* east() const { return visible(m_east ? m_east : m_lastItem); }
    Dimension layoutSize(Container* target, bool preferred);

    int m_hgap;
    int m_vgap;
    Component* m_north = nullptr;
    Component* m_south = nullptr;
    Component* m_east = nullptr;
    Component* m_west = nullptr;
    Component* m_center = nullptr;
    Component* m_firstLine = nullptr;
    Component* m_lastLine = nullptr;
    Component* m_firstItem = nullptr;
    Component* m_lastItem = nullptr;
};

} // namespace formwork::host
