// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::LogonFrame
/// LogonFrame: the library's logon handler: an invisible frame that, each time the data-binding
/// layer fails to connect, asks the user for a user name and password in a LogonDialog.
#pragma once

#include "binding/Logon.h"
#include "db/LogonExport.h"
#include "host/Frame.h"

#include <memory>
#include <mutex>

namespace formwork::db::awt {

class LogonDialog;

class FORMWORK_DB_LOGON_EXPORT LogonFrame : public host::Frame, public binding::Logon {
public:
    LogonFrame();
    ~LogonFrame() override;

    /// Shows a new modal LogonDialog for the description and waits (on the calling thread,
    /// typically the one connecting) until it is closed; true when it was closed with OK, so
    /// the caller tries again with what was typed. The code is not used.
    bool logonFailed(binding::ConnectionInfo& connection, int code) override;

    /// The dialog of the latest call (while it is up, or the last one shown); null before any.
    LogonDialog* getDialog() const;

protected:
    /// Shared with the call showing it: a newer call replacing it must not destroy a dialog
    /// another thread is still waiting on.
    std::shared_ptr<LogonDialog> dialog;

private:
    mutable std::mutex m_lock;
};

} // namespace formwork::db::awt
