// SPDX-License-Identifier: MIT
/// \class formwork::base::StateCheckBox
/// StateCheckBox: a self-drawn check box with three states: unchecked (0), checked (1) and a
/// third, undetermined state (2) drawn as a grey square. A click or the space bar moves to the
/// next state (0, 1, 2, 0 ...; without the third state in the cycle 0, 1, 0 ...) and fires an
/// ActionEvent whose command is the label; setState fires nothing.
#pragma once

#include "base/Export.h"
#include "host/Component.h"
#include "rt/ListenerList.h"

#include <mutex>
#include <string>
#include <vector>

namespace formwork::host {
class ActionEvent;
class ActionListener;
} // namespace formwork::host

namespace formwork::base {

class FORMWORK_BASE_EXPORT StateCheckBox : public host::Component {
public:
    static constexpr int UNCHECKED = 0;
    static constexpr int CHECKED = 1;
    static constexpr int UNDETERMINED = 2;

    /// How the checked state is marked: a tick or a cross.
    static constexpr int STYLE_CHECK = 0;
    static constexpr int STYLE_CROSS = 1;

    static constexpr int BOX_SIZE = 13;

    StateCheckBox();
    explicit StateCheckBox(std::string label, int state = UNCHECKED);
    ~StateCheckBox() override;

    /// A state outside 0..2 throws IllegalArgumentException "Invalid check box state: <n>".
    virtual void setState(int state);
    int getState() const;
    virtual void setLabel(const std::string& label);
    std::string getLabel() const;
    /// STYLE_CHECK or STYLE_CROSS; others throw IllegalArgumentException "Invalid check box
    /// style: <n>".
    virtual void setStyle(int style);
    int getStyle() const;
    /// Whether user clicks pass through the undetermined state (true unless set).
    void setCycleThroughUndetermined(bool on);
    bool isCycleThroughUndetermined() const;

    void addActionListener(host::ActionListener* l);
    void removeActionListener(host::ActionListener* l);
    std::vector<host::ActionListener*> getActionListeners() const;

    host::Dimension preferredSize() override;
    host::Dimension minimumSize() override;
    void paint(host::Graphics& g) override;

protected:
    /// Moves to the next state and fires the action (what a click does).
    virtual void advanceState();
    void processEvent(host::AWTEvent& e) override;
    void processMouseEvent(host::MouseEvent& e) override;
    void processKeyEvent(host::KeyEvent& e) override;
    virtual void processActionEvent(host::ActionEvent& e);
    bool eventEnabled(const host::AWTEvent& e) const override;
    std::string paramString() const override;

private:
    mutable std::recursive_mutex m_boxLock;
    std::string m_label;
    int m_state = UNCHECKED;
    int m_style = STYLE_CHECK;
    bool m_cycleUndetermined = true;
    bool m_pressed = false; // event thread only
    rt::ListenerList<host::ActionListener> m_actionListeners;
};

} // namespace formwork::base
