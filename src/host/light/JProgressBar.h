// SPDX-License-Identifier: MIT
/// \class formwork::host::light::JProgressBar
/// JProgressBar: shows how far a task has come, as a bar filled in proportion to
/// (value - minimum) / (maximum - minimum), optionally with the percentage (or a string) painted
/// over it. An indeterminate bar shows a block moving to and fro instead, redrawn every 50 ms by
/// a small thread of its own while it is indeterminate.
///
/// The bar is drawn in the foreground colour (navy unless set); text over the filled part is in
/// the background colour, over the rest in the foreground colour.
#pragma once

#include "host/light/Export.h"
#include "host/light/JComponent.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT JProgressBar : public JComponent {
public:
    /// Horizontal, 0 to 100, value 0.
    JProgressBar();
    explicit JProgressBar(int orientation);
    JProgressBar(int minimum, int maximum);
    /// An orientation other than HORIZONTAL or VERTICAL throws IllegalArgumentException
    /// "<n> is not a legal orientation"; minimum above maximum throws IllegalArgumentException
    /// "invalid range properties".
    JProgressBar(int orientation, int minimum, int maximum);
    ~JProgressBar() override;

    int getOrientation() const;
    void setOrientation(int orientation);
    /// Clamped into minimum..maximum.
    void setValue(int n);
    int getValue() const;
    /// The maximum (and value) move up when needed to keep minimum <= value <= maximum.
    void setMinimum(int n);
    int getMinimum() const;
    /// The minimum (and value) move down when needed.
    void setMaximum(int n);
    int getMaximum() const;
    /// 0.0 .. 1.0; 0 for an empty range.
    double getPercentComplete() const;

    bool isIndeterminate() const;
    void setIndeterminate(bool indeterminate);
    bool isStringPainted() const;
    void setStringPainted(bool painted);
    /// The string painted; "NN%" while none was set.
    std::string getString() const;
    void setString(std::optional<std::string> s);
    bool isBorderPainted() const;
    void setBorderPainted(bool painted);

    host::Dimension preferredSize() override;
    host::Dimension minimumSize() override;

protected:
    void paintComponent(host::Graphics& g) override;
    void paintBorder(host::Graphics& g) override;
    std::string paramString() const override;

private:
    void paintDeterminate(host::Graphics& g, const host::Rectangle& r);
    void paintIndeterminate(host::Graphics& g, const host::Rectangle& r);
    void paintString(host::Graphics& g, const host::Rectangle& r, const host::Rectangle& filled);
    void startAnimation();
    void stopAnimation();

    int m_orientation = HORIZONTAL;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    bool m_indeterminate = false;
    bool m_stringPainted = false;
    std::optional<std::string> m_string;
    bool m_borderPainted = true;
    std::jthread m_animator;
};

} // namespace formwork::host::light
