// TotalNumberOfRecordsLabel: the row count and the events that recompute it.
#include "db/awt/TotalNumberOfRecordsLabel.h"

#include "binding/QueryNavigator.h"
#include "db/resources/Bundles.h"
#include "host/Beans.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::awt {

namespace {
constexpr const char* BUNDLE = "varkin.brio.db.resources.ResBundle";

const rt::ResourceBundle& bundle() {
    db::resources::Bundles::registerAll();
    return rt::ResourceBundle::getBundle(BUNDLE);
}

// A navigator is only referenced: it counts as alive while its name still leads to it.
bool alive(binding::QueryNavigator* nav, const std::string& name) {
    return nav && binding::QueryNavigator::getQueryNavigatorObject(name) == nav;
}
} // namespace

TotalNumberOfRecordsLabel::TotalNumberOfRecordsLabel() : host::Label("Total#Recs") {}

TotalNumberOfRecordsLabel::~TotalNumberOfRecordsLabel() {
    unbind();
}

void TotalNumberOfRecordsLabel::unbind() {
    if (alive(navigator, m_boundName)) {
        navigator->removeRecordNavigateListener(&m_navigateAdapter);
        navigator->removeRecordSaveListener(&m_saveAdapter);
    }
    navigator = nullptr;
    m_boundName.clear();
}

void TotalNumberOfRecordsLabel::setQueryNavigator(const std::string& name) {
    queryNavigatorName = name;
}

std::string TotalNumberOfRecordsLabel::getQueryNavigator() {
    return queryNavigatorName;
}

void TotalNumberOfRecordsLabel::setQueryNavigatorObject(binding::QueryNavigator* nav) {
    if (nav == navigator)
        return;
    unbind();
    navigator = nav;
    if (!nav || host::Beans::isDesignTime())
        return;
    m_boundName = nav->getName();
    setQueryNavigator(nav->getName());
    isLast = nav->isLastRowKnown();
    nav->addRecordNavigateListener(&m_navigateAdapter);
    nav->addRecordSaveListener(&m_saveAdapter);
}

binding::QueryNavigator* TotalNumberOfRecordsLabel::getQueryNavigatorObject() {
    return navigator;
}

void TotalNumberOfRecordsLabel::setTotalNoOfRows() {
    binding::QueryNavigator* nav = navigator;
    if (!nav)
        return;
    const std::string caption = bundle().getString("TotalNoOfRec_of");
    if (nav->isEmpty()) {
        setText(caption + "0");
        return;
    }
    if (isLast) {
        const int rows = nav->getRowCount();
        // One row counted on an empty navigator is its placeholder record.
        setText(caption +
                ((rows == 1 && nav->isEmpty()) ? std::string("0") : std::to_string(rows)));
        return;
    }
    setText(caption + "?");
}

void TotalNumberOfRecordsLabel::VarkNavigate::onAfterRecordNavigate(
    const binding::RecordNavigateEvent& e) {
    using E = binding::RecordNavigateEvent;
    const int type = e.getType();
    if (type == E::INITIALIZED)
        m_owner.isLast = false;
    if (type == E::INITIALIZED || type == E::FIRST || type == E::QBE || type == E::ROWS_CHANGED)
        m_owner.setTotalNoOfRows();
}

void TotalNumberOfRecordsLabel::VarkNavigate::onBoundaryRecord(
    const binding::RecordNavigateEvent& e) {
    std::lock_guard lock(m_lock);
    if (e.getType() != binding::RecordNavigateEvent::LAST_ROW_KNOWN)
        return;
    m_owner.isLast = true;
    m_owner.setTotalNoOfRows();
}

void TotalNumberOfRecordsLabel::VarkSave::onAfterRecordSave(const binding::RecordSaveEvent& e) {
    using S = binding::RecordSaveEvent;
    if (e.getStatus() != S::DONE)
        return;
    if ((e.getEventType() == S::RECORD &&
         (e.getSaveType() == S::INSERT || e.getSaveType() == S::DELETE)) ||
        e.getEventType() == S::ALL)
        m_owner.setTotalNoOfRows();
}

} // namespace formwork::db::awt
