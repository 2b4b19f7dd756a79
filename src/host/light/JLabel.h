// SPDX-License-Identifier: MIT
/// \class formwork::host::light::JLabel
/// JLabel: a lightweight caption: a text, an icon, or both, aligned within the label and with
/// the text beside, above or below the icon. Not opaque unless made so.
#pragma once

#include "host/light/Export.h"
#include "host/light/Icon.h"
#include "host/light/JComponent.h"

#include <memory>
#include <string>

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT JLabel : public JComponent {
public:
    JLabel();
    explicit JLabel(std::string text, int horizontalAlignment = LEADING);
    explicit JLabel(std::shared_ptr<Icon> icon, int horizontalAlignment = CENTER);
    JLabel(std::string text, std::shared_ptr<Icon> icon, int horizontalAlignment);
    ~JLabel() override;

    std::string getText() const;
    virtual void setText(const std::string& text);
    std::shared_ptr<Icon> getIcon() const;
    virtual void setIcon(std::shared_ptr<Icon> icon);
    /// Shown while disabled; without one, a greyed copy of the icon.
    std::shared_ptr<Icon> getDisabledIcon();
    void setDisabledIcon(std::shared_ptr<Icon> icon);

    /// LEFT, CENTER, RIGHT, LEADING or TRAILING; anything else throws IllegalArgumentException
    /// "horizontalAlignment".
    int getHorizontalAlignment() const;
    void setHorizontalAlignment(int alignment);
    /// TOP, CENTER or BOTTOM; else IllegalArgumentException "verticalAlignment".
    int getVerticalAlignment() const;
    void setVerticalAlignment(int alignment);
    /// Where the text goes relative to the icon (default TRAILING, CENTER).
    int getHorizontalTextPosition() const;
    void setHorizontalTextPosition(int position);
    int getVerticalTextPosition() const;
    void setVerticalTextPosition(int position);
    int getIconTextGap() const;
    void setIconTextGap(int gap);

    host::Dimension preferredSize() override;
    host::Dimension minimumSize() override;

protected:
    void paintComponent(host::Graphics& g) override;
    std::string paramString() const override;

private:
    std::string m_text;
    std::shared_ptr<Icon> m_icon;
    std::shared_ptr<Icon> m_disabledIcon;
    bool m_disabledIconDerived = false;
    int m_horizontalAlignment = LEADING;
    int m_verticalAlignment = CENTER;
    int m_horizontalTextPosition = TRAILING;
    int m_verticalTextPosition = CENTER;
    int m_iconTextGap = 4;
};

} // namespace formwork::host::light
