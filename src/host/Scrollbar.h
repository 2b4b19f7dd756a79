// SPDX-License-Identifier: MIT
/// \class formwork::host::Scrollbar
/// Scrollbar: the native scrollbar. Its value runs from the minimum to maximum - visible amount;
/// a move by the user fires an AdjustmentEvent whose type says how (unit or block step, or
/// dragging the thumb: TRACK). Setting values from the program fires nothing.
#pragma once

#include "host/Adjustable.h"
#include "host/Component.h"
#include "host/Export.h"
#include "rt/ListenerList.h"

#include <mutex>
#include <string>
#include <vector>

namespace formwork::host {

class AdjustmentEvent;

class FORMWORK_HOST_EXPORT Scrollbar : public Component, public Adjustable {
public:
    static constexpr int HORIZONTAL = Adjustable::HORIZONTAL;
    static constexpr int VERTICAL = Adjustable::VERTICAL;

    /// Vertical, value 0, visible amount 10, range 0..100.
    Scrollbar();
    /// An orientation other than HORIZONTAL or VERTICAL throws IllegalArgumentException
    /// "illegal scrollbar orientation".
    explicit Scrollbar(int orientation);
    Scrollbar(int orientation, int value, int visible, int minimum, int maximum);
    ~Scrollbar() override;

    int getOrientation() const override;
    virtual void setOrientation(int orientation);

    /// All four at once, made consistent: maximum above minimum, visible amount 1..range,
    /// value within minimum..maximum - visible.
    virtual void setValues(int value, int visible, int minimum, int maximum);
    void setValue(int v) override;
    int getValue() const override;
    void setMinimum(int min) override;
    int getMinimum() const override;
    void setMaximum(int max) override;
    int getMaximum() const override;
    void setVisibleAmount(int v) override;
    int getVisibleAmount() const override;
    int getVisible() const { return getVisibleAmount(); }
    /// Values below 1 become 1.
    void setUnitIncrement(int u) override;
    int getUnitIncrement() const override;
    void setLineIncrement(int u) { setUnitIncrement(u); }
    int getLineIncrement() const { return getUnitIncrement(); }
    void setBlockIncrement(int b) override;
    int getBlockIncrement() const override;
    void setPageIncrement(int b) { setBlockIncrement(b); }
    int getPageIncrement() const { return getBlockIncrement(); }
    /// True while the user drags the thumb.
    bool getValueIsAdjusting() const;
    void setValueIsAdjusting(bool b);

    void addAdjustmentListener(AdjustmentListener* l) override;
    void removeAdjustmentListener(AdjustmentListener* l) override;
    std::vector<AdjustmentListener*> getAdjustmentListeners() const;

    Dimension preferredSize() override;
    Dimension minimumSize() override;

protected:
    void processEvent(AWTEvent& e) override;
    virtual void processAdjustmentEvent(AdjustmentEvent& e);
    bool eventEnabled(const AWTEvent& e) const override;
    std::string paramString() const override;
    bool isFocusTraversableByDefault() const override { return false; }

    QWidget* createPeer(QWidget* parent) override;
    void peerCreated(QWidget& peer) override;

private:
    void pushToPeer();
    void syncPeer(QWidget& peer);
    void userAction(QWidget& peer, int action);
    void userValueChanged(int value);

    mutable std::recursive_mutex m_lock;
    int m_orientation = VERTICAL;
    int m_value = 0;
    int m_visible = 10;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_unit = 1;
    int m_block = 10;
    bool m_adjusting = false;
    int m_pendingType = 0; // event thread only: the user action being carried out
    int m_pushing = 0;     // event thread only
    rt::ListenerList<AdjustmentListener> m_adjustmentListeners;
};

} // namespace formwork::host
