// SPDX-License-Identifier: MIT
/// \class formwork::host::Adjustable
/// Adjustable: something with a bounded value and increments (scrollbars); the source of
/// adjustment events.
#pragma once

#include "host/Export.h"

namespace formwork::host {

// Declares a purely abstract interface without state, so the implementing class keeps the range,
// the increments and the listeners itself; the listener type is passed by pointer and needs only
// this forward declaration.
class AdjustmentListener;

class FORMWORK_HOST_EXPORT Adjustable {
public:
    static constexpr int HORIZONTAL = 0;
    static constexpr int VERTICAL = 1;
    static constexpr int NO_ORIENTATION = 2;

    // Virtual, so that deleting an implementer through an Adjustable pointer runs the
    // implementer's own destructor.
    virtual ~Adjustable() = default;

    virtual int getOrientation() const = 0;
    virtual void setMinimum(int min) = 0;
    virtual int getMinimum() const = 0;
    virtual void setMaximum(int max) = 0;
    virtual int getMaximum() const = 0;
    virtual void setUnitIncrement(int u) = 0;
    virtual int getUnitIncrement() const = 0;
    virtual void setBlockIncrement(int b) = 0;
    virtual int getBlockIncrement() const = 0;
    virtual void setVisibleAmount(int v) = 0;
    virtual int getVisibleAmount() const = 0;
    virtual void setValue(int v) = 0;
    virtual int getValue() const = 0;
    virtual void addAdjustmentListener(AdjustmentListener* l) = 0;
    virtual void removeAdjustmentListener(AdjustmentListener* l) = 0;
};

} // namespace formwork::host
