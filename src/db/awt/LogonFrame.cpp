// SPDX-License-Identifier: MIT
// LogonFrame: one modal logon dialog per failed connection.
#include "db/awt/LogonFrame.h"

#include "db/awt/LogonDialog.h"
#include "rt/ResourceBundle.h"

#include <utility>

namespace formwork::db::awt {

LogonFrame::LogonFrame() {
    hide();
}

LogonFrame::~LogonFrame() {
    std::shared_ptr<LogonDialog> last;
    {
        std::lock_guard lock(m_lock);
        last = std::move(dialog);
    }
    // Owned windows go before their owner.
    last.reset();
}

bool LogonFrame::logonFailed(binding::ConnectionInfo& connection, int) {
    const std::string title = rt::ResourceBundle::getBundle("varkin.brio.db.resources.ResBundle")
                                  .getString("LogonFrame_Title");
    auto shown = std::make_shared<LogonDialog>(this, title, connection);
    std::shared_ptr<LogonDialog> previous;
    {
        std::lock_guard lock(m_lock);
        previous = std::exchange(dialog, shown);
    }
    // The last dialog goes outside the lock: its teardown waits on the event thread, which may
    // be asking for the dialog.
    previous.reset();
    shown->show();
    return shown->getAction();
}

LogonDialog* LogonFrame::getDialog() const {
    std::lock_guard lock(m_lock);
    return dialog.get();
}

} // namespace formwork::db::awt
