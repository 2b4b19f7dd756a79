// SPDX-License-Identifier: MIT
/// \class formwork::host::LayoutManager
/// LayoutManager: places a container's children. Layouts here are the toolkit's own: they set
/// each child's bounds, which moves the child's peer; Qt's layouts are not used.
#pragma once

#include "host/Dimension.h"
#include "host/Export.h"

#include <string>

namespace formwork::host {

class Component;
class Container;

class FORMWORK_HOST_EXPORT LayoutManager {
public:
    virtual ~LayoutManager() = default;

    /// Called by add(name, comp) style additions (the name is the constraint).
    virtual void addLayoutComponent(const std::string& name, Component* comp) = 0;
    /// Called when a child leaves the container, also when the child is being destroyed: use the
    /// pointer as a key only.
    virtual void removeLayoutComponent(Component* comp) = 0;
    virtual Dimension preferredLayoutSize(Container* parent) = 0;
    virtual Dimension minimumLayoutSize(Container* parent) = 0;
    virtual void layoutContainer(Container* parent) = 0;
    /// "FlowLayout[hgap=5,vgap=5,align=center]"
    virtual std::string toString() const { return "LayoutManager"; }
};

} // namespace formwork::host
