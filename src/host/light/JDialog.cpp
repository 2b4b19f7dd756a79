// SPDX-License-Identifier: MIT
// JDialog: the content pane in the centre of the dialog's own border layout, and the default
// close operation.
#include "host/light/JDialog.h"

#include "host/BorderLayout.h"
#include "host/WindowEvent.h"
#include "rt/Exception.h"

namespace formwork::host::light {

// Wraps a content pane in a dialog and redirects layout calls to it. The constructors all end in
// the three-argument one, which installs a JPanel; from then on m_contentPane is non-null and
// setLayout() goes to the pane instead of the dialog. A close request passes through the base
// class first and is then answered according to m_closeOperation.
JDialog::JDialog() : JDialog(nullptr, std::string(), false) {}

JDialog::JDialog(host::Window* owner, bool modal) : JDialog(owner, std::string(), modal) {}

JDialog::JDialog(host::Window* owner, const std::string& title, bool modal)
    : host::Dialog(owner, title, modal) {
    // The window's own border layout places the content pane.
    setContentPane(std::make_unique<JPanel>(std::make_unique<host::BorderLayout>()));
}

JDialog::~JDialog() = default;

void JDialog::setContentPane(std::unique_ptr<host::Container> pane) {
    if (!pane) {
        throw rt::IllegalArgumentException("contentPane cannot be set to null.");
    }
    if (m_contentPane != nullptr) {
        host::Container::remove(m_contentPane);
    }
    // The qualified call is needed: JDialog's own add() forwards to m_contentPane, which is null
    // on the first call and the outgoing pane on later ones.
    m_contentPane =
        host::Container::add(std::move(pane), host::Constraints(host::BorderLayout::CENTER));
}

void JDialog::setLayout(host::LayoutManager* layout) {
    // Until the content pane exists (the window's own set-up) the layout is the dialog's.
    if (m_contentPane == nullptr) {
        host::Dialog::setLayout(layout);
        return;
    }
    m_contentPane->setLayout(layout);
}

void JDialog::setLayout(std::unique_ptr<host::LayoutManager> layout) {
    if (m_contentPane == nullptr) {
        host::Dialog::setLayout(std::move(layout));
        return;
    }
    m_contentPane->setLayout(std::move(layout));
}

void JDialog::setDefaultCloseOperation(int operation) {
    // Checked before the assignment, so a rejected value leaves the previous operation in force.
    if (operation != DO_NOTHING_ON_CLOSE && operation != HIDE_ON_CLOSE &&
        operation != DISPOSE_ON_CLOSE) {
        throw rt::IllegalArgumentException("defaultCloseOperation must be one of: "
                                           "DO_NOTHING_ON_CLOSE, HIDE_ON_CLOSE, or "
                                           "DISPOSE_ON_CLOSE");
    }
    m_closeOperation = operation;
}

void JDialog::processWindowEvent(host::WindowEvent& e) {
    // The base runs first and m_closeOperation is read afterwards, so a change made during that
    // handling already applies to this close.
    host::Dialog::processWindowEvent(e);
    if (e.getID() != host::WindowEvent::WINDOW_CLOSING) {
        return;
    }
    // DO_NOTHING_ON_CLOSE matches neither branch, and the dialog stays as it is.
    if (m_closeOperation == HIDE_ON_CLOSE) {
        setVisible(false);
    } else if (m_closeOperation == DISPOSE_ON_CLOSE) {
        dispose();
    }
}

std::string JDialog::paramString() const {
    return host::Dialog::paramString() +
           ",defaultCloseOperation=" + std::to_string(m_closeOperation);
}

} // namespace formwork::host::light
