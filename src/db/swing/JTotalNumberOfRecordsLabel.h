// JTotalNumberOfRecordsLabel: a lightweight label showing how many rows a navigator holds: "?"
// until the navigator reports that its last row is known. One adapter hears both the
// navigator's navigation and save events.
#pragma once

#include "binding/NavigatorRef.h"
#include "binding/RecordNavigateEvent.h"
#include "binding/RecordSaveEvent.h"
#include "host/light/JLabel.h"

#include <atomic>
#include <mutex>
#include <string>

namespace formwork::binding {
class QueryNavigator;
}

namespace formwork::db::swing {

class JTotalNumberOfRecordsLabel : public host::light::JLabel {
public:
    JTotalNumberOfRecordsLabel();
    ~JTotalNumberOfRecordsLabel() override;

    // Only stored: the name binds nothing.
    virtual void setQueryNavigator(const std::string& name);
    virtual std::string getQueryNavigator();
    virtual void setQueryNavigatorObject(binding::QueryNavigator* navigator);
    virtual binding::QueryNavigator* getQueryNavigatorObject();
    virtual void setTotalNoOfRows();

protected:
    class VarkAdapter : public binding::RecordNavigateEventListener,
                        public binding::RecordSaveEventListener {
    public:
        explicit VarkAdapter(JTotalNumberOfRecordsLabel& owner) : m_owner(owner) {}
        void onAfterRecordNavigate(const binding::RecordNavigateEvent& e) override;
        void onBoundaryRecord(const binding::RecordNavigateEvent& e) override;
        void onAfterRecordSave(const binding::RecordSaveEvent& e) override;

    private:
        JTotalNumberOfRecordsLabel& m_owner;
        std::recursive_mutex m_lock;
    };

    void unbind();

    std::string queryNavigatorName;
    binding::NavigatorRef navigator;
    std::atomic<bool> isLast{false};
    VarkAdapter rNavigateAdapter{*this};

private:
    std::string m_boundName; // the registered name of `navigator`, to tell whether it still lives
};

} // namespace formwork::db::swing
