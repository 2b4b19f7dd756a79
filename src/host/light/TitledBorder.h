// SPDX-License-Identifier: MIT
/// \class formwork::host::light::TitledBorder
/// TitledBorder: a border with a caption set into its top or bottom edge (or just beside it).
/// The caption's font and colour follow the component unless given.
#pragma once

#include "host/Color.h"
#include "host/Font.h"
#include "host/Rectangle.h"
#include "host/light/Border.h"
#include "host/light/Export.h"

#include <memory>
#include <optional>
#include <string>

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT TitledBorder : public Border {
public:
    /// Title positions.
    static constexpr int DEFAULT_POSITION = 0;
    static constexpr int ABOVE_TOP = 1;
    static constexpr int TOP = 2;
    static constexpr int BELOW_TOP = 3;
    static constexpr int ABOVE_BOTTOM = 4;
    static constexpr int BOTTOM = 5;
    static constexpr int BELOW_BOTTOM = 6;
    /// Title justifications.
    static constexpr int DEFAULT_JUSTIFICATION = 0;
    static constexpr int LEFT = 1;
    static constexpr int CENTER = 2;
    static constexpr int RIGHT = 3;
    static constexpr int LEADING = 4;
    static constexpr int TRAILING = 5;

    /// Space between the edge of the area and the border, and around the caption.
    static constexpr int EDGE_SPACING = 2;
    static constexpr int TEXT_SPACING = 2;
    /// Distance of a left- or right-justified caption from the end of the edge.
    static constexpr int TEXT_INSET_H = 5;

    /// Over an etched border.
    explicit TitledBorder(std::string title);
    /// A null border means the etched default.
    TitledBorder(std::shared_ptr<Border> border, std::string title = {},
                 int justification = DEFAULT_JUSTIFICATION, int position = DEFAULT_POSITION);
    TitledBorder(std::shared_ptr<Border> border, std::string title, int justification, int position,
                 const host::Font& font);
    TitledBorder(std::shared_ptr<Border> border, std::string title, int justification, int position,
                 const host::Font& font, const host::Color& color);

    void paintBorder(host::Component* c, host::Graphics& g, int x, int y, int width,
                     int height) override;
    host::Insets getBorderInsets(host::Component* c) override;
    bool isBorderOpaque() const override { return false; }

    const std::string& getTitle() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    const std::shared_ptr<Border>& getBorder() const { return m_border; }
    void setBorder(std::shared_ptr<Border> border);
    int getTitleJustification() const { return m_justification; }
    /// Out of range throws IllegalArgumentException "invalid title justification: <n>".
    void setTitleJustification(int justification);
    int getTitlePosition() const { return m_position; }
    /// Out of range throws IllegalArgumentException "invalid title position: <n>".
    void setTitlePosition(int position);
    /// The caption font used on c (the given one, else c's font, else "Dialog" 12).
    host::Font getTitleFont(host::Component* c) const;
    void setTitleFont(const host::Font& font) { m_font = font; }
    host::Color getTitleColor(host::Component* c) const;
    void setTitleColor(const host::Color& color) { m_color = color; }

    /// Where the caption's text lands inside (x, y, width, height), for tests and hit checks;
    /// empty when there is no title.
    host::Rectangle getTitleBounds(host::Component* c, int x, int y, int width, int height);

private:
    struct Layout;
    Layout layout(host::Component* c, int x, int y, int width, int height);
    int effectivePosition() const;

    std::shared_ptr<Border> m_border;
    std::string m_title;
    int m_justification = DEFAULT_JUSTIFICATION;
    int m_position = DEFAULT_POSITION;
    std::optional<host::Font> m_font;
    std::optional<host::Color> m_color;
};

} // namespace formwork::host::light
