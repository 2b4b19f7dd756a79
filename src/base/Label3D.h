// SPDX-License-Identifier: MIT
/// \class formwork::base::Label3D
/// Label3D: a one-line caption drawn by itself inside a bevel, its text plain, raised, lowered
/// (engraved) or with a shadow. The text colour is its own and may differ from the foreground
/// (status texts turn red without repainting the rest).
#pragma once

#include "base/Export.h"
#include "host/Canvas.h"
#include "host/Color.h"

#include <mutex>
#include <optional>
#include <string>

namespace formwork::base {

class FORMWORK_BASE_EXPORT Label3D : public host::Canvas {
public:
    static constexpr int LEFT = 0;
    static constexpr int CENTER = 1;
    static constexpr int RIGHT = 2;

    static constexpr int TEXT_PLAIN = 0;
    static constexpr int TEXT_RAISED = 1;
    static constexpr int TEXT_LOWERED = 2;
    static constexpr int TEXT_SHADOW = 3;

    /// Pixels between the bevel and the text.
    static constexpr int MARGIN = 2;

    /// Left-aligned lowered text in a lowered bevel.
    Label3D();
    /// An alignment other than the three throws IllegalArgumentException "improper alignment: <n>".
    explicit Label3D(std::string text, int alignment = LEFT);
    ~Label3D() override;

    virtual void setText(const std::string& text);
    std::string getText() const;
    virtual void setAlignment(int alignment);
    int getAlignment() const;
    /// The foreground unless set.
    virtual void setTextColor(const host::Color& color);
    host::Color getTextColor() const;
    /// TEXT_PLAIN .. TEXT_SHADOW; others throw IllegalArgumentException "Invalid text style: <n>".
    virtual void setTextStyle(int style);
    int getTextStyle() const;
    /// As Bevel's styles.
    virtual void setBevelStyle(int style);
    int getBevelStyle() const;

    host::Dimension preferredSize() override;
    host::Dimension minimumSize() override;
    void paint(host::Graphics& g) override;

protected:
    std::string paramString() const override;

private:
    mutable std::recursive_mutex m_labelLock;
    std::string m_text;
    int m_alignment = LEFT;
    std::optional<host::Color> m_textColor;
    int m_textStyle = TEXT_LOWERED;
    int m_bevel;
};

} // namespace formwork::base
