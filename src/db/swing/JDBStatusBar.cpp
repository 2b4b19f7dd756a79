// SPDX-License-Identifier: MIT
// JDBStatusBar: what the lightweight bar's widgets are, how they are framed and which bundle
// keys it reads; the rest is StatusBarImpl's.
#include "db/swing/JDBStatusBar.h"

#include "db/awt/detail/StatusBarImplDefs.h"
#include "db/resources/Bundles.h"
#include "db/swing/JRecordNumberLabel.h"
#include "db/swing/JRecordStateLabel.h"
#include "db/swing/JTotalNumberOfRecordsLabel.h"
#include "db/swing/SwingResourceLoader.h"
#include "host/light/BorderFactory.h"
#include "host/light/JButton.h"
#include "host/light/JLabel.h"
#include "host/light/JProgressBar.h"
#include "host/light/TitledBorder.h"
#include "rt/ResourceBundle.h"

#include <cstddef>
#include <iterator>

namespace formwork::db::swing {

using db::awt::detail::StatusBarText;

namespace detail {

namespace {
// In the order of StatusBarText; the total panel's caption has no lightweight key: it is the
// shared bundle's.
constexpr const char* KEYS[] = {"JDBStatusBar_Working",       "JDBStatusBar_LogButton",
                                "JDBStatusBar_RecNo",         nullptr,
                                "JDBStatusBar_RecState",      "JDBStatusBar_LogTitle",
                                "JDBStatusBar_LastEventOnly", "JDBStatusBar_UserAction",
                                "JDBStatusBar_SQL",           "JDBStatusBar_Exceptions",
                                "JDBStatusBar_ClearALL",      "JDBStatusBar_Stop"};
static_assert(std::size(KEYS) == static_cast<std::size_t>(StatusBarText::Stop) + 1);
} // namespace

std::string LightStatusBarKit::text(StatusBarText id) {
    db::resources::Bundles::registerAll();
    if (id == StatusBarText::Total)
        return rt::ResourceBundle::getBundle("varkin.brio.db.resources.ResBundle")
            .getString("StBar_Total");
    return SwingResourceLoader::getInstance().getBundle().getString(
        KEYS[static_cast<std::size_t>(id)]);
}

LightStatusBarKit::Window::Window(const std::string& title) : host::light::JDialog(nullptr, title) {
    setDefaultCloseOperation(DO_NOTHING_ON_CLOSE);
}

std::unique_ptr<host::light::JLabel> LightStatusBarKit::makeJobLabel(const std::string& text) {
    auto label = std::make_unique<host::light::JLabel>(text);
    label->setBorder(host::light::BorderFactory::createLoweredBevelBorder());
    label->setFont(JDBStatusBar::DIALOG_FONT);
    return label;
}

std::unique_ptr<host::light::JButton> LightStatusBarKit::makeButton(const std::string& text) {
    auto button = std::make_unique<host::light::JButton>(text);
    button->setFont(JDBStatusBar::DIALOG_FONT);
    return button;
}

std::unique_ptr<host::light::JPanel> LightStatusBarKit::makeHolder(const std::string& caption) {
    auto p = std::make_unique<host::light::JPanel>(std::make_unique<host::GridBagLayout>());
    p->setBorder(host::light::BorderFactory::createTitledBorder(
        host::light::BorderFactory::createLineBorder(host::Color(128, 128, 128)), caption));
    return p;
}

void LightStatusBarKit::setTextColor(host::light::JLabel& label, const host::Color& color) {
    label.setForeground(color);
}

int LightStatusBarKit::preferredHeight(host::light::JButton& button, host::Container&) {
    return button.getPreferredSize().height;
}

void LightStatusBarKit::windowMade(Window& window) {
    window.setTitle(SwingResourceLoader::getInstance().getBundle().getString("JDBStatusBar_Log"));
}

} // namespace detail

const host::Font JDBStatusBar::DIALOG_FONT("Dialog", host::Font::PLAIN, 12);

JDBStatusBar::JDBStatusBar() = default;
JDBStatusBar::~JDBStatusBar() {
    shutDown();
}

} // namespace formwork::db::swing

namespace formwork::db::awt::detail {
template class StatusBarImpl<swing::detail::LightStatusBarKit>;
}
