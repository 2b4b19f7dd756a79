// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::JDBStatusBar
/// JDBStatusBar: the lightweight status bar: task label, record number, total, record state,
/// progress bar and a Log button opening the SQL message dialog, all driven by its
/// DBStatusBarHelper. Bound to a navigator object it also hears the errors of the navigator's
/// masters, and the bars of those masters hear this navigator's errors.
#pragma once

#include "db/BarsExport.h"
#include "db/awt/StatusBarImpl.h"
#include "host/Font.h"
#include "host/light/JDialog.h"
#include "host/light/JPanel.h"

#include <memory>
#include <string>

namespace formwork::host::light {
class JButton;
class JLabel;
class JProgressBar;
} // namespace formwork::host::light

namespace formwork::db::swing {

class JRecordNumberLabel;
class JRecordStateLabel;
class JTotalNumberOfRecordsLabel;

namespace detail {

/// What the lightweight bar is made of; the steps are defined in JDBStatusBar.cpp.
struct LightStatusBarKit {
    using Panel = host::light::JPanel;
    /// The message dialog: closing goes through the helper, which hides it and forgets it.
    class Window : public host::light::JDialog {
    public:
        explicit Window(const std::string& title);
    };
    using Button = host::light::JButton;
    using JobLabel = host::light::JLabel;
    using Progress = host::light::JProgressBar;
    using Holder = host::light::JPanel;
    using NumberLabel = JRecordNumberLabel;
    using StateLabel = JRecordStateLabel;
    using TotalLabel = JTotalNumberOfRecordsLabel;

    static std::string text(db::awt::detail::StatusBarText id);
    static std::unique_ptr<JobLabel> makeJobLabel(const std::string& text);
    static std::unique_ptr<Button> makeButton(const std::string& text);
    static std::unique_ptr<Holder> makeHolder(const std::string& caption);
    static void setTextColor(JobLabel& label, const host::Color& color);
    static int preferredHeight(Button& button, host::Container& holder);
    static void windowMade(Window& window);
};

} // namespace detail
} // namespace formwork::db::swing

namespace formwork::db::awt::detail {
extern template class FORMWORK_DB_BARS_EXPORT StatusBarImpl<swing::detail::LightStatusBarKit>;
}

namespace formwork::db::swing {

class FORMWORK_DB_BARS_EXPORT JDBStatusBar
    : public db::awt::detail::StatusBarImpl<detail::LightStatusBarKit> {
public:
    static const host::Font DIALOG_FONT;

    JDBStatusBar();
    ~JDBStatusBar() override;
};

} // namespace formwork::db::swing
