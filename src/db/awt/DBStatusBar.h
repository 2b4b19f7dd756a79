// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DBStatusBar
/// DBStatusBar: the plain-toolkit status bar: task label, record number, total, record state,
/// progress bar and a Log button opening the SQL message window, all driven by its
/// DBStatusBarHelper. Bound to a navigator object it also hears the errors of the navigator's
/// masters, and the bars of those masters hear this navigator's errors.
#pragma once

#include "db/BarsExport.h"
#include "db/awt/StatusBarImpl.h"
#include "host/Frame.h"
#include "host/Panel.h"

#include <memory>
#include <string>

namespace formwork::base {
class BorderedPanel;
class Label3D;
class ProgressBar;
} // namespace formwork::base

namespace formwork::host {
class Button;
}

namespace formwork::db::awt {

class RecordNumberLabel;
class RecordStateLabel;
class TotalNumberOfRecordsLabel;

namespace detail {

/// What the plain bar is made of; the steps are defined in DBStatusBar.cpp.
struct PlainStatusBarKit {
    using Panel = host::Panel;
    using Window = host::Frame;
    using Button = host::Button;
    using JobLabel = base::Label3D;
    using Progress = base::ProgressBar;
    using Holder = base::BorderedPanel;
    using NumberLabel = RecordNumberLabel;
    using StateLabel = RecordStateLabel;
    using TotalLabel = TotalNumberOfRecordsLabel;

    static std::string text(StatusBarText id);
    static std::unique_ptr<JobLabel> makeJobLabel(const std::string& text);
    static std::unique_ptr<Button> makeButton(const std::string& text);
    static std::unique_ptr<Holder> makeHolder(const std::string& caption);
    static void setTextColor(JobLabel& label, const host::Color& color);
    /// From the font's metrics: a record panel (`holder`) holds its caption and its value.
    static int preferredHeight(Button& button, host::Container& holder);
    static void windowMade(Window& window);
};

extern template class FORMWORK_DB_BARS_EXPORT StatusBarImpl<PlainStatusBarKit>;

} // namespace detail

class FORMWORK_DB_BARS_EXPORT DBStatusBar
    : public detail::StatusBarImpl<detail::PlainStatusBarKit> {
public:
    DBStatusBar();
    // Has to be defined where the forward-declared types, such as Label3D and DBStatusBarHelper,
    // are complete, since the unique_ptr members delete them there.
    ~DBStatusBar() override;
};

} // namespace formwork::db::awt
