// SPDX-License-Identifier: MIT
/// \class formwork::host::Button
/// Button: a native push button with a label. A click, or Space or Enter while it has the focus,
/// fires an ActionEvent carrying the action command (the label unless one was set).
#pragma once

#include "host/Component.h"
#include "host/Export.h"
#include "rt/ListenerList.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace formwork::host {

class ActionEvent;
class ActionListener;

class FORMWORK_HOST_EXPORT Button : public Component {
public:
    Button();
    explicit Button(std::string label);
    ~Button() override;

    std::string getLabel() const;
    virtual void setLabel(const std::string& label);
    /// The command sent with action events; the label while none was set.
    virtual void setActionCommand(const std::string& command);
    std::string getActionCommand() const;

    void addActionListener(ActionListener* l);
    void removeActionListener(ActionListener* l);
    std::vector<ActionListener*> getActionListeners() const;

    /// Acts as if the user clicked the button (fires the action event on the calling thread).
    void doClick();

protected:
    void processEvent(AWTEvent& e) override;
    virtual void processActionEvent(ActionEvent& e);
    bool eventEnabled(const AWTEvent& e) const override;
    std::string paramString() const override;

    QWidget* createPeer(QWidget* parent) override;
    void peerCreated(QWidget& peer) override;

private:
    void fireAction(int modifiers);

    mutable std::recursive_mutex m_lock;
    std::string m_label;
    std::optional<std::string> m_command;
    rt::ListenerList<ActionListener> m_actionListeners;
};

} // namespace formwork::host
