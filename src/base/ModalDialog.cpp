// SPDX-License-Identifier: MIT
// ModalDialog: centring and closing by the window manager.
#include "base/ModalDialog.h"

#include "host/AWTEvent.h"
#include "host/Toolkit.h"
#include "host/WindowEvent.h"

namespace formwork::base {

// Keeps the dialog modal, places it before a showing and records how that showing ended. show
// clears the flag, positions a hidden dialog and hands over to host::Dialog::show; during that
// call processWindowEvent may set the flag and hide the dialog. wasClosedByUser is therefore meant
// to be read after show returns.
ModalDialog::ModalDialog(host::Window* owner, const std::string& title)
    : host::Dialog(owner, title, true) {
    // The closing request must reach processWindowEvent even when nobody listens.
    enableEvents(host::AWTEvent::WINDOW_EVENT_MASK);
}

ModalDialog::~ModalDialog() = default;

void ModalDialog::setModal(bool) {
    host::Dialog::setModal(true);
}

void ModalDialog::setCenterOnShow(bool center) {
    m_center = center;
}

bool ModalDialog::isCenterOnShow() const {
    return m_center;
}

bool ModalDialog::wasClosedByUser() const {
    return m_closedByUser;
}

void ModalDialog::show() {
    m_closedByUser = false;
    // A dialog already on screen is not moved.
    if (m_center && !isVisible()) {
        const host::Dimension size = getSize();
        host::Rectangle over(0, 0, 0, 0);
        host::Window* owner = getOwner();
        if (owner && owner->isShowing()) {
            const host::Point at = owner->getLocationOnScreen();
            over = host::Rectangle(at.x, at.y, owner->getWidth(), owner->getHeight());
        } else {
            const host::Dimension screen = host::Toolkit::getDefaultToolkit().getScreenSize();
            over = host::Rectangle(0, 0, screen.width, screen.height);
        }
        // A dialog wider than the area overhangs it evenly: 300 wide over an owner at x 100 and
        // 200 wide lands at 50.
        setLocation(over.x + (over.width - size.width) / 2,
                    over.y + (over.height - size.height) / 2);
    }
    host::Dialog::show();
}

void ModalDialog::processWindowEvent(host::WindowEvent& e) {
    host::Dialog::processWindowEvent(e);
    // The base call above may already have led to the dialog being hidden; that does not count as
    // a user close.
    if (e.getID() == host::WindowEvent::WINDOW_CLOSING && isVisible()) {
        m_closedByUser = true;
        hide();
    }
}

} // namespace formwork::base
