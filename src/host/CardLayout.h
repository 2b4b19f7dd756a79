// SPDX-License-Identifier: MIT
/// \class formwork::host::CardLayout
/// CardLayout: children stacked like cards, each filling the container; one shows at a time.
/// Cards are named by the string constraint they were added with. showIndex counts the cards
/// from 0 in the order they were added, wrapping around at either end.
#pragma once

#include "host/Export.h"
#include "host/LayoutManager2.h"

#include <string>
#include <utility>
#include <vector>

namespace formwork::host {

class FORMWORK_HOST_EXPORT CardLayout : public LayoutManager2 {
public:
    explicit CardLayout(int hgap = 0, int vgap = 0) : m_hgap(hgap), m_vgap(vgap) {}

    int getHgap() const { return m_hgap; }
    void setHgap(int hgap) { m_hgap = hgap; }
    int getVgap() const { return m_vgap; }
    void setVgap(int vgap) { m_vgap = vgap; }

    void addLayoutComponent(const std::string& name, Component* comp) override;
    /// Throws IllegalArgumentException "cannot add to layout: constraint must be a string" for
    /// other constraints.
    void addLayoutComponent(Component* comp, const Constraints& constraints) override;
    void removeLayoutComponent(Component* comp) override;
    Dimension preferredLayoutSize(Container* parent) override;
    Dimension minimumLayoutSize(Container* parent) override;
    Dimension maximumLayoutSize(Container* target) override;
    float getLayoutAlignmentX(Container*) override { return 0.5f; }
    float getLayoutAlignmentY(Container*) override { return 0.5f; }
    void invalidateLayout(Container*) override {}
    void layoutContainer(Container* parent) override;

    void first(Container* parent);
    void next(Container* parent);
    void previous(Container* parent);
    void last(Container* parent);
    void show(Container* parent, const std::string& name);

    std::string toString() const override;

private:
    void showIndex(Container* parent, int index);
    Dimension layoutSize(Container* parent, bool preferred);

    int m_hgap;
    int m_vgap;
    std::vector<std::pair<std::string, Component*>> m_cards;
};

} // namespace formwork::host
