// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::LogonDialog
/// LogonDialog: the small modal dialog that asks for a user name and a password when a connection
/// could not be opened, and writes the answer back into the connection description.
#pragma once

#include "base/ModalDialog.h"
#include "db/LogonExport.h"
#include "host/ActionListener.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace formwork::binding {
class ConnectionInfo;
}

namespace formwork::base {
class KeyPressManagerPanel;
}

namespace formwork::host {
class Button;
class Frame;
class Label;
class TextField;
} // namespace formwork::host

namespace formwork::db::awt {

class FORMWORK_DB_LOGON_EXPORT LogonDialog : public base::ModalDialog {
public:
    /// The description is referenced, not owned: it must outlive the dialog's answer.
    LogonDialog(host::Frame* frame, const std::string& title, binding::ConnectionInfo& info);
    ~LogonDialog() override;

    /// Builds the controls the first time the dialog gets a peer. Throws the bundle lookup's
    /// failure when one of its texts is missing, before any control is made.
    void addNotify() override;
    void show() override;
    using base::ModalDialog::show;
    /// However the dialog goes away (OK, Cancel, the window manager), the answer of this showing
    /// is given and the password field is emptied: the dialog may outlive it by long.
    void hide() override;

    /// Hands the typed user name and password to the connection description, answers "retry"
    /// and hides the dialog.
    virtual void clickedOK();
    /// Answers "do not retry" and hides the dialog; the description stays as it was.
    virtual void clickedCancel();

    /// True when the dialog was closed with OK.
    bool getAction() const { return m_Action.load(); }
    binding::ConnectionInfo& getConnectionInfo() const { return m_ConnectionInfo; }

    /// The controls, null until the dialog has had a peer.
    base::KeyPressManagerPanel* getKeyPressManagerPanel() const { return keyPressManagerPanel1; }
    host::Button* getOK() const { return OK; }
    host::Button* getCancel() const { return Cancel; }
    host::TextField* getUserNameEdit() const { return UserNameEdit; }
    host::TextField* getUserPasswordEdit() const { return UserPasswordEdit; }
    host::Label* getUserNameLabel() const { return label3; }
    host::Label* getPasswordLabel() const { return label4; }
    host::Label* getDataSourceLabel() const { return datasource; }
    host::Label* getDataSourceNameLabel() const { return datasource1; }

protected:
    /// Routes the two buttons' actions to clickedOK and clickedCancel.
    class Action : public host::ActionListener {
    public:
        explicit Action(LogonDialog& dialog) : m_dialog(dialog) {}
        void actionPerformed(host::ActionEvent& e) override;

    private:
        LogonDialog& m_dialog;
    };

    /// Owned by the panel, which the dialog owns.
    base::KeyPressManagerPanel* keyPressManagerPanel1 = nullptr;
    host::Button* OK = nullptr;
    host::Button* Cancel = nullptr;
    host::TextField* UserNameEdit = nullptr;
    host::TextField* UserPasswordEdit = nullptr;
    host::Label* label3 = nullptr;
    host::Label* label4 = nullptr;
    host::Label* datasource = nullptr;
    host::Label* datasource1 = nullptr;
    binding::ConnectionInfo& m_ConnectionInfo;
    std::atomic<bool> m_Action{false};

private:
    /// Claims the answer of this showing; false when it was already given, so a second click
    /// queued behind the first never touches a description its caller is using again.
    bool takeAnswer();

    std::unique_ptr<Action> m_listener;
    std::mutex m_answerLock;
    bool m_answered = false;
};

} // namespace formwork::db::awt
