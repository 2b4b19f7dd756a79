// SPDX-License-Identifier: MIT
/// \class formwork::base::KeyPressManagerPanel
/// KeyPressManagerPanel: a panel that manages the keys of the controls put into it: Tab and
/// Shift-Tab move the focus among its own controls in the order they were added (wrapping
/// around, never leaving the panel), Enter presses the default button (or, without one, moves
/// on from a text field), and Escape presses the cancel button.
///
/// It hears the keys of the components added to it and of those inside containers added to it
/// (as they are at that moment), until they are removed.
#pragma once

#include "base/Export.h"
#include "host/Panel.h"

#include <memory>
#include <vector>

namespace formwork::host {
class Button;
}

namespace formwork::base {

class FORMWORK_BASE_EXPORT KeyPressManagerPanel : public host::Panel {
public:
    /// No layout manager: children keep the bounds they are given.
    KeyPressManagerPanel();
    ~KeyPressManagerPanel() override;

    /// Referenced, not owned; null for none.
    void setDefaultButton(host::Button* button);
    host::Button* getDefaultButton() const;
    void setCancelButton(host::Button* button);
    host::Button* getCancelButton() const;

    /// The controls that take the focus, in traversal order.
    std::vector<host::Component*> getFocusOrder() const;
    /// Moves the focus to the control after (before) `from`, wrapping around; returns the
    /// control given the focus, or null when there is none.
    host::Component* focusNext(host::Component* from);
    host::Component* focusPrevious(host::Component* from);

    void remove(int index) override;
    using host::Container::remove;

protected:
    void addImpl(host::Component* comp, const host::Constraints& constraints, int index) override;

private:
    struct Keys;
    void listenTo(host::Component* comp, bool on);
    void handleKey(host::KeyEvent& e);

    std::unique_ptr<Keys> m_keys;
    host::Button* m_default = nullptr;
    host::Button* m_cancel = nullptr;
};

} // namespace formwork::base
