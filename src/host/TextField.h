// SPDX-License-Identifier: MIT
/// \class formwork::host::TextField
/// TextField: a native one-line editor. Enter fires an ActionEvent whose command is the text;
/// an echo character hides what is typed (passwords) while getText still returns it.
#pragma once

#include "host/Export.h"
#include "host/TextComponent.h"

#include <atomic>
#include <string>
#include <vector>

namespace formwork::host {

class ActionEvent;
class ActionListener;

class FORMWORK_HOST_EXPORT TextField : public TextComponent {
public:
    TextField();
    explicit TextField(int columns);
    explicit TextField(std::string text);
    /// A negative column count throws IllegalArgumentException "columns less than zero.".
    TextField(std::string text, int columns);
    ~TextField() override;

    int getColumns() const;
    virtual void setColumns(int columns);

    /// 0 shows the text as typed; any other code point is shown for every character.
    virtual void setEchoChar(char32_t c);
    char32_t getEchoChar() const;
    bool echoCharIsSet() const;

    void addActionListener(ActionListener* l);
    void removeActionListener(ActionListener* l);
    std::vector<ActionListener*> getActionListeners() const;

    /// With columns set (and no preferred size set): wide enough for that many digits.
    Dimension preferredSize() override;
    Dimension minimumSize() override;
    Dimension getPreferredSize(int columns);
    using Component::getPreferredSize;

protected:
    void processEvent(AWTEvent& e) override;
    virtual void processActionEvent(ActionEvent& e);
    bool eventEnabled(const AWTEvent& e) const override;
    std::string paramString() const override;

    QWidget* createPeer(QWidget* parent) override;
    void peerCreated(QWidget& peer) override;

private:
    void applyEcho(QWidget& peer);

    std::atomic<int> m_columns{0};
    std::atomic<char32_t> m_echoChar{0};
    rt::ListenerList<ActionListener> m_actionListeners;
};

} // namespace formwork::host
