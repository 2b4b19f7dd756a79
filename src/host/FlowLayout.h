// SPDX-License-Identifier: MIT
/// \class formwork::host::FlowLayout
/// FlowLayout: children in rows at their preferred sizes, left to right, wrapping when a row is
/// full; each row aligned left, centred or right and its children centred vertically.
#pragma once

#include "host/Export.h"
#include "host/LayoutManager.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT FlowLayout : public LayoutManager {
public:
    static constexpr int LEFT = 0;
    static constexpr int CENTER = 1;
    static constexpr int RIGHT = 2;
    static constexpr int LEADING = 3;
    static constexpr int TRAILING = 4;

    explicit FlowLayout(int align = CENTER, int hgap = 5, int vgap = 5)
        : m_align(align), m_hgap(hgap), m_vgap(vgap) {}

    int getAlignment() const { return m_align; }
    void setAlignment(int align) { m_align = align; }
    int getHgap() const { return m_hgap; }
    void setHgap(int hgap) { m_hgap = hgap; }
    int getVgap() const { return m_vgap; }
    void setVgap(int vgap) { m_vgap = vgap; }

    void addLayoutComponent(const std::string&, Component*) override {}
    void removeLayoutComponent(Component*) override {}
    /// One row holding every visible child, plus the gaps around it and the insets.
    Dimension preferredLayoutSize(Container* target) override;
    Dimension minimumLayoutSize(Container* target) override;
    void layoutContainer(Container* target) override;
    std::string toString() const override;

private:
    Dimension layoutSize(Container* target, bool preferred);
    void moveComponents(Container* target, int x, int y, int width, int height, int rowStart,
                        int rowEnd);

    int m_align;
    int m_hgap;
    int m_vgap;
};

} // namespace formwork::host
