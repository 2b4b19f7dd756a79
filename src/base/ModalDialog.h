// SPDX-License-Identifier: MIT
/// \class formwork::base::ModalDialog
/// ModalDialog: a dialog that is always modal: show() returns once the dialog is hidden (by the
/// program, or by the user closing the window, which hides it). Unless told otherwise it is
/// centred over its owner (or the screen) each time it is shown.
#pragma once

#include "base/Export.h"
#include "host/Dialog.h"

#include <string>

namespace formwork::base {

class FORMWORK_BASE_EXPORT ModalDialog : public host::Dialog {
public:
    explicit ModalDialog(host::Window* owner, const std::string& title = {});
    ~ModalDialog() override;

    /// Modality is what this dialog is for: setModal(false) is ignored.
    void setModal(bool modal) override;
    void setCenterOnShow(bool center);
    bool isCenterOnShow() const;
    /// Whether the last showing ended by the user closing the window.
    bool wasClosedByUser() const;

    void show() override;
    using host::Dialog::show;

protected:
    void processWindowEvent(host::WindowEvent& e) override;

private:
    bool m_center = true;
    bool m_closedByUser = false;
};

} // namespace formwork::base
