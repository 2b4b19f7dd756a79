// SPDX-License-Identifier: MIT
// LogonDialog: building the controls at fixed positions from the shared bundle, and handing the
// typed credentials to the connection description.
#include "db/awt/LogonDialog.h"

#include "base/KeyPressManagerPanel.h"
#include "binding/ConnectionInfo.h"
#include "host/ActionEvent.h"
#include "host/Button.h"
#include "host/Color.h"
#include "host/Frame.h"
#include "host/Insets.h"
#include "host/Label.h"
#include "host/TextField.h"
#include "rt/ResourceBundle.h"
#include "rt/Secrets.h"

namespace formwork::db::awt {

namespace {

constexpr const char* BUNDLE = "varkin.brio.db.resources.ResBundle";
constexpr int WIDTH = 360;
constexpr int HEIGHT = 152;
constexpr int FIELD_COLUMNS = 28;

} // namespace

void LogonDialog::Action::actionPerformed(host::ActionEvent& e) {
    rt::Object* source = e.getSource();
    if (source && source == m_dialog.OK)
        m_dialog.clickedOK();
    else if (source && source == m_dialog.Cancel)
        m_dialog.clickedCancel();
}

LogonDialog::LogonDialog(host::Frame* frame, const std::string& title,
                         binding::ConnectionInfo& info)
    : base::ModalDialog(frame, title), m_ConnectionInfo(info),
      m_listener(std::make_unique<Action>(*this)) {}

LogonDialog::~LogonDialog() {
    // The buttons outlive this part of the dialog (the panel owns them): they must not call a
    // listener that is already gone.
    if (OK)
        OK->removeActionListener(m_listener.get());
    if (Cancel)
        Cancel->removeActionListener(m_listener.get());
    removeNotify();
}

void LogonDialog::addNotify() {
    // Every text first, so a missing key leaves no half-built dialog behind.
    const rt::ResourceBundle& res = rt::ResourceBundle::getBundle(BUNDLE);
    const std::string cancelText = res.getString("Cancel");
    const std::string userNameText = res.getString("UserName");
    const std::string passwordText = res.getString("Password");
    const std::string dataSourceText = res.getString("DataSourceName");
    const std::string titleText = res.getString("Title");

    base::ModalDialog::addNotify();
    // Built once: a dialog shown again after dispose() keeps its controls.
    if (keyPressManagerPanel1)
        return;

    setLayout(static_cast<host::LayoutManager*>(nullptr));
    const host::Insets in = getInsets();
    setSize(WIDTH + in.left + in.right, HEIGHT + in.top + in.bottom);
    setBackground(host::Color(0xC0C0C0));

    keyPressManagerPanel1 = add(std::make_unique<base::KeyPressManagerPanel>());
    keyPressManagerPanel1->setBounds(in.left, in.top, WIDTH, HEIGHT);

    // Added in the order Tab should visit them: the two fields, then the buttons.
    UserNameEdit = keyPressManagerPanel1->add(std::make_unique<host::TextField>(FIELD_COLUMNS));
    UserNameEdit->setBounds(164, 37, 166, 23);
    UserPasswordEdit = keyPressManagerPanel1->add(std::make_unique<host::TextField>(FIELD_COLUMNS));
    UserPasswordEdit->setEchoChar(U'*');
    UserPasswordEdit->setBounds(164, 65, 166, 23);
    OK = keyPressManagerPanel1->add(std::make_unique<host::Button>("OK"));
    OK->setBounds(68, 108, 85, 25);
    Cancel = keyPressManagerPanel1->add(std::make_unique<host::Button>(cancelText));
    Cancel->setBounds(164, 108, 85, 25);
    label3 = keyPressManagerPanel1->add(std::make_unique<host::Label>(userNameText));
    label3->setBounds(56, 40, 90, 15);
    label4 = keyPressManagerPanel1->add(std::make_unique<host::Label>(passwordText));
    label4->setBounds(64, 68, 90, 15);
    datasource = keyPressManagerPanel1->add(std::make_unique<host::Label>(dataSourceText));
    datasource->setBounds(16, 5, 133, 15);
    datasource1 = keyPressManagerPanel1->add(std::make_unique<host::Label>(dataSourceText));
    datasource1->setBounds(164, 5, 200, 15);

    setTitle(titleText);

    UserNameEdit->setText(m_ConnectionInfo.getUserName());
    UserPasswordEdit->setText(m_ConnectionInfo.getPassword());
    // A URL may carry a password of its own; the dialog shows it masked like everywhere else.
    datasource1->setText(rt::maskSecrets(m_ConnectionInfo.getDataSourceName()));

    OK->addActionListener(m_listener.get());
    Cancel->addActionListener(m_listener.get());
}

void LogonDialog::show() {
    {
        std::lock_guard lock(m_answerLock);
        m_answered = false;
    }
    // The controls give the dialog its size, which centring needs before the first showing.
    if (!isDisplayable())
        addNotify();
    base::ModalDialog::show();
}

void LogonDialog::hide() {
    takeAnswer();
    base::ModalDialog::hide();
    if (UserPasswordEdit)
        UserPasswordEdit->setText({});
}

bool LogonDialog::takeAnswer() {
    std::lock_guard lock(m_answerLock);
    if (m_answered)
        return false;
    m_answered = true;
    return true;
}

void LogonDialog::clickedOK() {
    if (!takeAnswer())
        return;
    if (UserNameEdit && UserPasswordEdit) {
        m_ConnectionInfo.setUserName(UserNameEdit->getText());
        m_ConnectionInfo.setPassword(UserPasswordEdit->getText());
    }
    m_Action = true;
    hide();
}

void LogonDialog::clickedCancel() {
    if (!takeAnswer())
        return;
    m_Action = false;
    hide();
}

} // namespace formwork::db::awt
