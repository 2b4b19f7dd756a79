// DBStatusBar: what the plain bar's widgets are and which bundle keys it reads; the rest is
// StatusBarImpl's.
#include "db/awt/DBStatusBar.h"

#include "base/BorderedPanel.h"
#include "base/Label3D.h"
#include "base/ProgressBar.h"
#include "db/awt/RecordNumberLabel.h"
#include "db/awt/RecordStateLabel.h"
#include "db/awt/TotalNumberOfRecordsLabel.h"
#include "db/awt/detail/StatusBarImplDefs.h"
#include "db/resources/Bundles.h"
#include "host/Button.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::awt {

namespace detail {

std::string PlainStatusBarKit::text(StatusBarText id) {
    const char* key = "";
    switch (id) {
    case StatusBarText::Working:
        key = "StBar_Working";
        break;
    case StatusBarText::LogButton:
        key = "StBar_Log";
        break;
    case StatusBarText::RecordNumber:
        key = "StBar_RecNo";
        break;
    case StatusBarText::Total:
        key = "StBar_Total";
        break;
    case StatusBarText::RecordState:
        key = "StBar_RecState";
        break;
    case StatusBarText::LogTitle:
        key = "StBar_LogTitle";
        break;
    case StatusBarText::LastEventOnly:
        key = "StBar_LastEvent";
        break;
    case StatusBarText::UserAction:
        key = "StBar_UserAction";
        break;
    case StatusBarText::SQL:
        key = "StBar_SQL";
        break;
    case StatusBarText::Exceptions:
        key = "StBar_Exceptions";
        break;
    case StatusBarText::ClearAll:
        key = "StBar_ClearALL";
        break;
    }
    db::resources::Bundles::registerAll();
    return rt::ResourceBundle::getBundle("varkin.brio.db.resources.ResBundle").getString(key);
}

std::unique_ptr<base::Label3D> PlainStatusBarKit::makeJobLabel(const std::string& text) {
    return std::make_unique<base::Label3D>(text);
}

std::unique_ptr<host::Button> PlainStatusBarKit::makeButton(const std::string& text) {
    return std::make_unique<host::Button>(text);
}

std::unique_ptr<base::BorderedPanel> PlainStatusBarKit::makeHolder(const std::string& caption) {
    auto p = std::make_unique<base::BorderedPanel>(std::make_unique<host::GridBagLayout>());
    p->setLabel(caption);
    return p;
}

void PlainStatusBarKit::setTextColor(base::Label3D& label, const host::Color& color) {
    label.setTextColor(color);
}

int PlainStatusBarKit::preferredHeight(host::Button&) {
    return 24;
}

void PlainStatusBarKit::windowMade(host::Frame&) {}

template class StatusBarImpl<PlainStatusBarKit>;

} // namespace detail

DBStatusBar::DBStatusBar() = default;
DBStatusBar::~DBStatusBar() = default;

} // namespace formwork::db::awt
