// SPDX-License-Identifier: MIT
// JTotalNumberOfRecordsLabel: its caption's bundle, its tip and its one adapter; the count is
// TotalRowsLabelImpl's.
#include "db/swing/JTotalNumberOfRecordsLabel.h"

#include "db/awt/detail/TotalRowsLabelImplDefs.h"
#include "db/resources/Bundles.h"
#include "db/swing/SwingResourceLoader.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::awt::detail {
template class TotalRowsLabelImpl<host::light::JLabel>;
}

namespace formwork::db::swing {

namespace {

// Keeps a row-count caption in step with a navigator by listening to its navigation and save
// events. Binding registers one adapter for both kinds; each relevant event then leads to
// setTotalNoOfRows(), which builds the caption from the navigator and the isLast flag. That flag
// is cleared when the navigator is initialized and set when its last row becomes known. Unbinding
// must come before a new navigator is stored, since it works on the old pointer and the old name.
std::string text(const char* key) {
    db::resources::Bundles::registerAll();
    return SwingResourceLoader::getInstance().getBundle().getString(key);
}

std::string caption() {
    return text("JTotalNoOfRec_of");
}

std::string filtered() {
    return text("JTotalNoOfRec_filtered");
}

} // namespace

JTotalNumberOfRecordsLabel::JTotalNumberOfRecordsLabel()
    : TotalRowsLabelImpl(&caption, false, &filtered) {
    listenThrough(&rNavigateAdapter, &rNavigateAdapter);
    if (!host::Beans::isDesignTime())
        setToolTipText(text("JTotalNoOfRec_Tip"));
}

JTotalNumberOfRecordsLabel::~JTotalNumberOfRecordsLabel() {
    // The adapter is a member, so a living navigator has to drop it before it is destroyed.
    unbind();
}

void JTotalNumberOfRecordsLabel::VarkAdapter::onAfterRecordNavigate(
    const binding::RecordNavigateEvent& e) {
    std::lock_guard lock(m_lock);
    m_owner.afterRecordNavigate(e);
}

void JTotalNumberOfRecordsLabel::VarkAdapter::onBoundaryRecord(
    const binding::RecordNavigateEvent& e) {
    std::lock_guard lock(m_lock);
    m_owner.boundaryRecord(e);
}

void JTotalNumberOfRecordsLabel::VarkAdapter::onAfterRecordSave(const binding::RecordSaveEvent& e) {
    m_owner.afterRecordSave(e);
}

} // namespace formwork::db::swing
