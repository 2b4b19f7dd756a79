// SPDX-License-Identifier: MIT
/// \class formwork::host::light::JToolBar
/// JToolBar: a row (or column) of tools, usually buttons, at their preferred sizes, with
/// separators between groups. The floatable flag is kept for callers that ask; the bar never
/// tears off into a window of its own.
#pragma once

#include "host/light/Export.h"
#include "host/light/JComponent.h"

#include <memory>
#include <optional>
#include <string>

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT JToolBar : public JComponent {
public:
    /// A gap between groups of tools; it draws nothing.
    class Separator : public JComponent {
    public:
        /// Without a size: the toolbar's default gap.
        explicit Separator(std::optional<host::Dimension> size = std::nullopt);
        std::optional<host::Dimension> getSeparatorSize() const { return m_size; }
        void setSeparatorSize(const host::Dimension& size);
        host::Dimension preferredSize() override;
        host::Dimension minimumSize() override { return preferredSize(); }
        int getOrientation() const;

    private:
        std::optional<host::Dimension> m_size;
    };

    /// HORIZONTAL or VERTICAL; anything else throws IllegalArgumentException
    /// "orientation must be one of: VERTICAL, HORIZONTAL".
    explicit JToolBar(int orientation = HORIZONTAL);
    explicit JToolBar(const std::string& name, int orientation = HORIZONTAL);
    ~JToolBar() override;

    int getOrientation() const;
    void setOrientation(int orientation);
    bool isFloatable() const;
    void setFloatable(bool floatable);
    bool isRollover() const;
    void setRollover(bool rollover);
    bool isBorderPainted() const;
    void setBorderPainted(bool painted);
    host::Insets getMargin() const;
    /// Room kept between the border and the tools.
    void setMargin(const host::Insets& margin);

    /// A separator owned by the toolbar, appended.
    Separator* addSeparator();
    Separator* addSeparator(const host::Dimension& size);
    int getComponentIndex(const host::Component* c) const;
    host::Component* getComponentAtIndex(int i) const;

    host::Insets getInsets() override;

protected:
    void paintBorder(host::Graphics& g) override;
    std::string paramString() const override;

private:
    class Layout;
    int m_orientation = HORIZONTAL;
    bool m_floatable = true;
    bool m_rollover = false;
    bool m_borderPainted = true;
    host::Insets m_margin;
};

} // namespace formwork::host::light
