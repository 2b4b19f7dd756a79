// SPDX-License-Identifier: MIT
/// \class formwork::host::light::JButton
/// JButton: a lightweight push button with text and/or icon. It shows a different icon when
/// pressed, under the pointer (rollover), selected, disabled and combinations of these; a
/// missing disabled icon is a greyed copy of the normal one. A click (press and release inside),
/// Space while focused, or Alt + its mnemonic anywhere in its window fires an ActionEvent with
/// the action command (the text unless one was set).
///
/// The default border is a bevel that sinks while the button is pressed, inside which the
/// margin is kept; another border replaces both (as a toolbar model's empty border does).
#pragma once

#include "host/light/Export.h"
#include "host/light/Icon.h"
#include "host/light/JComponent.h"
#include "rt/ListenerList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace formwork::host {
class ActionEvent;
class ActionListener;
} // namespace formwork::host

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT JButton : public JComponent {
public:
    JButton();
    explicit JButton(std::string text);
    explicit JButton(std::shared_ptr<Icon> icon);
    JButton(std::string text, std::shared_ptr<Icon> icon);
    ~JButton() override;

    std::string getText() const;
    virtual void setText(const std::string& text);
    std::string getLabel() const { return getText(); }
    void setLabel(const std::string& label) { setText(label); }
    virtual void setActionCommand(const std::string& command);
    std::string getActionCommand() const;

    // ---- Icons (any may be null) ----
    std::shared_ptr<Icon> getIcon() const;
    virtual void setIcon(std::shared_ptr<Icon> icon);
    std::shared_ptr<Icon> getPressedIcon() const;
    void setPressedIcon(std::shared_ptr<Icon> icon);
    std::shared_ptr<Icon> getSelectedIcon() const;
    void setSelectedIcon(std::shared_ptr<Icon> icon);
    /// Setting a rollover icon switches rollover on.
    std::shared_ptr<Icon> getRolloverIcon() const;
    void setRolloverIcon(std::shared_ptr<Icon> icon);
    std::shared_ptr<Icon> getRolloverSelectedIcon() const;
    void setRolloverSelectedIcon(std::shared_ptr<Icon> icon);
    /// The one set, else a greyed copy of the normal icon (null without one).
    std::shared_ptr<Icon> getDisabledIcon();
    void setDisabledIcon(std::shared_ptr<Icon> icon);
    /// The one set, else a greyed copy of the selected icon, else the disabled icon.
    std::shared_ptr<Icon> getDisabledSelectedIcon();
    void setDisabledSelectedIcon(std::shared_ptr<Icon> icon);
    /// The icon the button shows in its present state.
    std::shared_ptr<Icon> getCurrentIcon();

    // ---- State ----
    bool isSelected() const;
    void setSelected(bool selected);
    bool isRolloverEnabled() const;
    void setRolloverEnabled(bool enabled);
    bool isPressed() const;
    bool isArmed() const;
    bool isRollover() const;

    // ---- Mnemonic: a virtual key code (a letter as 'A'; 'a' counts as 'A'); 0 for none ----
    virtual void setMnemonic(int mnemonic);
    int getMnemonic() const;
    /// The code point of the text that is underlined, or -1.
    int getDisplayedMnemonicIndex() const;

    // ---- Look ----
    bool isBorderPainted() const;
    void setBorderPainted(bool painted);
    bool isFocusPainted() const;
    void setFocusPainted(bool painted);
    bool isContentAreaFilled() const;
    void setContentAreaFilled(bool filled);
    host::Insets getMargin() const;
    void setMargin(const host::Insets& margin);
    int getHorizontalAlignment() const;
    void setHorizontalAlignment(int alignment);
    int getVerticalAlignment() const;
    void setVerticalAlignment(int alignment);
    int getHorizontalTextPosition() const;
    void setHorizontalTextPosition(int position);
    int getVerticalTextPosition() const;
    void setVerticalTextPosition(int position);
    int getIconTextGap() const;
    void setIconTextGap(int gap);

    // ---- Actions ----
    void addActionListener(host::ActionListener* l);
    void removeActionListener(host::ActionListener* l);
    std::vector<host::ActionListener*> getActionListeners() const;
    /// Acts as if the user clicked: fires the action event on the calling thread.
    virtual void doClick();

    host::Dimension preferredSize() override;
    host::Dimension minimumSize() override;

protected:
    void processEvent(host::AWTEvent& e) override;
    virtual void processActionEvent(host::ActionEvent& e);
    virtual void fireActionPerformed(int modifiers);
    void processMouseEvent(host::MouseEvent& e) override;
    void processMouseMotionEvent(host::MouseEvent& e) override;
    void processKeyEvent(host::KeyEvent& e) override;
    void processFocusEvent(host::FocusEvent& e) override;
    bool eventEnabled(const host::AWTEvent& e) const override;
    bool isFocusTraversableByDefault() const override { return true; }

    void paintComponent(host::Graphics& g) override;
    void paintBorder(host::Graphics& g) override;
    std::string paramString() const override;
    void peerCreated(QWidget& peer) override;
    void disable() override;

private:
    void setPressedArmed(bool pressed, bool armed);
    void installMnemonic(QWidget& peer);

    std::string m_text;
    std::optional<std::string> m_command;
    std::shared_ptr<Icon> m_icon, m_pressedIcon, m_selectedIcon, m_rolloverIcon,
        m_rolloverSelectedIcon, m_disabledIcon, m_disabledSelectedIcon;
    bool m_disabledDerived = false;
    bool m_disabledSelectedDerived = false;
    bool m_selected = false;
    bool m_rolloverEnabled = false;
    bool m_pressed = false;
    bool m_armed = false;
    bool m_rollover = false;
    int m_mnemonic = 0;
    bool m_borderPainted = true;
    bool m_focusPainted = true;
    bool m_contentAreaFilled = true;
    host::Insets m_margin{2, 14, 2, 14};
    int m_horizontalAlignment = CENTER;
    int m_verticalAlignment = CENTER;
    int m_horizontalTextPosition = TRAILING;
    int m_verticalTextPosition = CENTER;
    int m_iconTextGap = 4;
    rt::ListenerList<host::ActionListener> m_actionListeners;
};

} // namespace formwork::host::light
