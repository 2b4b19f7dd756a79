// SPDX-License-Identifier: MIT
/// \class formwork::host::LayoutManager2
/// LayoutManager2: a layout that takes constraint objects and knows maximum sizes and
/// alignment (border, grid-bag and card layouts).
#pragma once

#include "host/Constraints.h"
#include "host/Export.h"
#include "host/LayoutManager.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT LayoutManager2 : public LayoutManager {
public:
    /// Every add goes here with the constraints given to Container::add.
    virtual void addLayoutComponent(Component* comp, const Constraints& constraints) = 0;
    virtual Dimension maximumLayoutSize(Container* target) = 0;
    virtual float getLayoutAlignmentX(Container* target) = 0;
    virtual float getLayoutAlignmentY(Container* target) = 0;
    /// Drops cached sizes.
    virtual void invalidateLayout(Container* target) = 0;

    using LayoutManager::addLayoutComponent;
};

} // namespace formwork::host
