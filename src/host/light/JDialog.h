// SPDX-License-Identifier: MIT
/// \class formwork::host::light::JDialog
/// JDialog: a dialog whose children live in a content pane (a JPanel with a border layout
/// filling the dialog). add() and setLayout() called on a JDialog go to the content pane. Closing
/// the window hides it by default (see setDefaultCloseOperation).
#pragma once

#include "host/Dialog.h"
#include "host/light/Export.h"
#include "host/light/JPanel.h"

#include <memory>
#include <string>

namespace formwork::host {
class LayoutManager;
class WindowEvent;
} // namespace formwork::host

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT JDialog : public host::Dialog {
public:
    static constexpr int DO_NOTHING_ON_CLOSE = 0;
    static constexpr int HIDE_ON_CLOSE = 1;
    static constexpr int DISPOSE_ON_CLOSE = 2;

    JDialog();
    explicit JDialog(host::Window* owner, const std::string& title = {}, bool modal = false);
    JDialog(host::Window* owner, bool modal);
    ~JDialog() override;

    host::Container* getContentPane() const { return m_contentPane; }
    /// The dialog keeps the pane; the previous one is destroyed. Null throws
    /// IllegalArgumentException "contentPane cannot be set to null.".
    void setContentPane(std::unique_ptr<host::Container> pane);

    /// Anything else throws IllegalArgumentException "defaultCloseOperation must be one of:
    /// DO_NOTHING_ON_CLOSE, HIDE_ON_CLOSE, or DISPOSE_ON_CLOSE".
    void setDefaultCloseOperation(int operation);
    int getDefaultCloseOperation() const { return m_closeOperation; }

    // ---- Forwarded to the content pane ----
    host::Component* add(host::Component* comp) { return m_contentPane->add(comp); }
    host::Component* add(host::Component* comp, int index) {
        return m_contentPane->add(comp, index);
    }
    void add(host::Component* comp, const host::Constraints& constraints) {
        m_contentPane->add(comp, constraints);
    }
    template <class T>
    requires std::is_base_of_v<host::Component, T> T*
    add(std::unique_ptr<T> comp, const host::Constraints& constraints = {}, int index = -1) {
        return m_contentPane->add(std::move(comp), constraints, index);
    }
    void setLayout(host::LayoutManager* layout) override;
    void setLayout(std::unique_ptr<host::LayoutManager> layout);

protected:
    void processWindowEvent(host::WindowEvent& e) override;
    std::string paramString() const override;

private:
    host::Container* m_contentPane = nullptr;
    int m_closeOperation = HIDE_ON_CLOSE;
};

} // namespace formwork::host::light
