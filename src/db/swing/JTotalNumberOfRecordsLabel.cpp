// JTotalNumberOfRecordsLabel: the row count and the events that recompute it.
#include "db/swing/JTotalNumberOfRecordsLabel.h"

#include "binding/QueryNavigator.h"
#include "db/resources/Bundles.h"
#include "db/swing/SwingResourceLoader.h"
#include "host/Beans.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::swing {

namespace {

std::string text(const char* key) {
    db::resources::Bundles::registerAll();
    return SwingResourceLoader::getInstance().getBundle().getString(key);
}

// A navigator is only referenced: it counts as alive while its name still leads to it.
bool alive(binding::QueryNavigator* nav, const std::string& name) {
    return nav && binding::QueryNavigator::getQueryNavigatorObject(name) == nav;
}

} // namespace

JTotalNumberOfRecordsLabel::JTotalNumberOfRecordsLabel() : host::light::JLabel("Total#Recs") {
    if (!host::Beans::isDesignTime())
        setToolTipText(text("JTotalNoOfRec_Tip"));
}

JTotalNumberOfRecordsLabel::~JTotalNumberOfRecordsLabel() {
    unbind();
}

void JTotalNumberOfRecordsLabel::unbind() {
    if (alive(navigator, m_boundName)) {
        navigator->removeRecordNavigateListener(&rNavigateAdapter);
        navigator->removeRecordSaveListener(&rNavigateAdapter);
    }
    navigator = nullptr;
    m_boundName.clear();
}

void JTotalNumberOfRecordsLabel::setQueryNavigator(const std::string& name) {
    queryNavigatorName = name;
}

std::string JTotalNumberOfRecordsLabel::getQueryNavigator() {
    return queryNavigatorName;
}

void JTotalNumberOfRecordsLabel::setQueryNavigatorObject(binding::QueryNavigator* nav) {
    if (nav == navigator)
        return;
    unbind();
    navigator = nav;
    if (!nav || host::Beans::isDesignTime())
        return;
    m_boundName = nav->getName();
    isLast = nav->isLastRowKnown();
    nav->addRecordNavigateListener(&rNavigateAdapter);
    nav->addRecordSaveListener(&rNavigateAdapter);
}

binding::QueryNavigator* JTotalNumberOfRecordsLabel::getQueryNavigatorObject() {
    return navigator;
}

void JTotalNumberOfRecordsLabel::setTotalNoOfRows() {
    binding::QueryNavigator* nav = navigator;
    if (!nav)
        return;
    const std::string caption = text("JTotalNoOfRec_of");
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

void JTotalNumberOfRecordsLabel::VarkAdapter::onAfterRecordNavigate(
    const binding::RecordNavigateEvent& e) {
    using E = binding::RecordNavigateEvent;
    std::lock_guard lock(m_lock);
    const int type = e.getType();
    if (type == E::INITIALIZED)
        m_owner.isLast = false;
    if (type == E::INITIALIZED || type == E::FIRST || type == E::QBE || type == E::ROWS_CHANGED)
        m_owner.setTotalNoOfRows();
}

void JTotalNumberOfRecordsLabel::VarkAdapter::onBoundaryRecord(
    const binding::RecordNavigateEvent& e) {
    std::lock_guard lock(m_lock);
    if (e.getType() != binding::RecordNavigateEvent::LAST_ROW_KNOWN)
        return;
    m_owner.isLast = true;
    m_owner.setTotalNoOfRows();
}

void JTotalNumberOfRecordsLabel::VarkAdapter::onAfterRecordSave(const binding::RecordSaveEvent& e) {
    using S = binding::RecordSaveEvent;
    if (e.getStatus() != S::DONE)
        return;
    if ((e.getEventType() == S::RECORD &&
         (e.getSaveType() == S::INSERT || e.getSaveType() == S::DELETE)) ||
        e.getEventType() == S::ALL)
        m_owner.setTotalNoOfRows();
}

} // namespace formwork::db::swing
