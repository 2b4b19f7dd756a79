// SPDX-License-Identifier: MIT
// TotalNumberOfRecordsLabel: its caption's bundle and its two listeners; the count is
// TotalRowsLabelImpl's.
#include "db/awt/TotalNumberOfRecordsLabel.h"

#include "db/awt/detail/TotalRowsLabelImplDefs.h"
#include "db/resources/Bundles.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::awt {

namespace detail {
template class TotalRowsLabelImpl<host::Label>;
}

namespace {
std::string text(const char* key) {
    db::resources::Bundles::registerAll();
    return rt::ResourceBundle::getBundle("varkin.brio.db.resources.ResBundle").getString(key);
}

std::string caption() {
    return text("TotalNoOfRec_of");
}

std::string filtered() {
    return text("TotalNoOfRec_filtered");
}
} // namespace

TotalNumberOfRecordsLabel::TotalNumberOfRecordsLabel()
    : TotalRowsLabelImpl(&caption, true, &filtered) {
    listenThrough(&m_navigateAdapter, &m_saveAdapter);
}

TotalNumberOfRecordsLabel::~TotalNumberOfRecordsLabel() {
    // The adapters are members of this label, so the navigator must forget them before they are
    // destroyed.
    unbind();
}

void TotalNumberOfRecordsLabel::VarkNavigate::onAfterRecordNavigate(
    const binding::RecordNavigateEvent& e) {
    m_owner.afterRecordNavigate(e);
}

void TotalNumberOfRecordsLabel::VarkNavigate::onBoundaryRecord(
    const binding::RecordNavigateEvent& e) {
    std::lock_guard lock(m_lock);
    m_owner.boundaryRecord(e);
}

void TotalNumberOfRecordsLabel::VarkSave::onAfterRecordSave(const binding::RecordSaveEvent& e) {
    m_owner.afterRecordSave(e);
}

} // namespace formwork::db::awt
