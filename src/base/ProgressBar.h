// SPDX-License-Identifier: MIT
/// \class formwork::base::ProgressBar
/// ProgressBar: a self-drawn bar inside a bevel, filled from the left in proportion to
/// (value - minimum) / (maximum - minimum), optionally with the percentage over it. The value
/// may be set from any thread (a progress animation runs on its own); the bar repaints itself.
#pragma once

#include "base/Export.h"
#include "host/Canvas.h"
#include "host/Color.h"

#include <mutex>

namespace formwork::base {

class FORMWORK_BASE_EXPORT ProgressBar : public host::Canvas {
public:
    static constexpr host::Color DEFAULT_BAR_COLOR{0, 0, 128};

    /// 0 to 100, value 0.
    ProgressBar();
    /// minimum above maximum throws IllegalArgumentException "invalid range properties".
    ProgressBar(int minimum, int maximum);
    ~ProgressBar() override;

    /// Clamped into minimum..maximum.
    virtual void setValue(int value);
    int getValue() const;
    /// The other bound (and the value) follow to keep minimum <= value <= maximum.
    void setMinimum(int minimum);
    int getMinimum() const;
    void setMaximum(int maximum);
    int getMaximum() const;
    /// 0.0 .. 1.0 (0 for an empty range).
    double getPercentComplete() const;

    void setBarColor(const host::Color& color);
    host::Color getBarColor() const;
    void setShowPercent(bool show);
    bool isShowPercent() const;
    /// As Bevel's styles (lowered unless set).
    void setBevelStyle(int style);
    int getBevelStyle() const;

    host::Dimension preferredSize() override;
    void paint(host::Graphics& g) override;

protected:
    std::string paramString() const override;

private:
    mutable std::recursive_mutex m_barLock;
    int m_minimum;
    int m_maximum;
    int m_value;
    host::Color m_barColor = DEFAULT_BAR_COLOR;
    bool m_showPercent = false;
    int m_bevel;
};

} // namespace formwork::base
