// SPDX-License-Identifier: MIT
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
#include "host/FontMetrics.h"
#include "host/Insets.h"
#include "rt/ResourceBundle.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace formwork::db::awt {

namespace detail {

namespace {
// In the order of StatusBarText.
constexpr const char* KEYS[] = {"StBar_Working",    "StBar_Log",        "StBar_RecNo",
                                "StBar_Total",      "StBar_RecState",   "StBar_LogTitle",
                                "StBar_LastEvent",  "StBar_UserAction", "StBar_SQL",
                                "StBar_Exceptions", "StBar_ClearALL",   "StBar_Stop"};
static_assert(std::size(KEYS) == static_cast<std::size_t>(StatusBarText::Stop) + 1);
} // namespace

std::string PlainStatusBarKit::text(StatusBarText id) {
    db::resources::Bundles::registerAll();
    return rt::ResourceBundle::getBundle("varkin.brio.db.resources.ResBundle")
        .getString(KEYS[static_cast<std::size_t>(id)]);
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

int PlainStatusBarKit::preferredHeight(host::Button&, host::Container& holder) {
    // A record panel holds two lines of the bar's font, its caption on the frame and its value
    // inside: the fixed 24 pixels a bare button needs clip the value. The value's label takes a
    // line and a pixel of frame on each side, the panel's grid cell two pixels above and below.
    constexpr int valueFrame = 2;
    constexpr int cellInsets = 4;
    const host::Insets frame = holder.getInsets();
    const int line = holder.getFontMetrics(holder.getFont()).getHeight();
    return std::max(24, frame.top + frame.bottom + line + valueFrame + cellInsets);
}

void PlainStatusBarKit::windowMade(host::Frame&) {}

template class StatusBarImpl<PlainStatusBarKit>;

} // namespace detail

DBStatusBar::DBStatusBar() = default;
DBStatusBar::~DBStatusBar() {
    shutDown();
}

} // namespace formwork::db::awt
