// TotalNumberOfRecordsLabel: a plain label showing how many rows a navigator holds: "?" until the
// navigator reports that its last row is known. It follows the navigator's navigation and save
// events itself.
#pragma once

#include "binding/NavigatorRef.h"
#include "binding/RecordNavigateEvent.h"
#include "binding/RecordSaveEvent.h"
#include "host/Label.h"

#include <atomic>
#include <mutex>
#include <string>

namespace formwork::binding {
class QueryNavigator;
}

namespace formwork::db::awt {

class TotalNumberOfRecordsLabel : public host::Label {
public:
    TotalNumberOfRecordsLabel();
    ~TotalNumberOfRecordsLabel() override;

    // Only stored: the name binds nothing.
    virtual void setQueryNavigator(const std::string& name);
    virtual std::string getQueryNavigator();
    virtual void setQueryNavigatorObject(binding::QueryNavigator* navigator);
    virtual binding::QueryNavigator* getQueryNavigatorObject();
    virtual void setTotalNoOfRows();

protected:
    class VarkNavigate : public binding::RecordNavigateEventListener {
    public:
        explicit VarkNavigate(TotalNumberOfRecordsLabel& owner) : m_owner(owner) {}
        void onAfterRecordNavigate(const binding::RecordNavigateEvent& e) override;
        void onBoundaryRecord(const binding::RecordNavigateEvent& e) override;

    private:
        TotalNumberOfRecordsLabel& m_owner;
        std::mutex m_lock;
    };
    class VarkSave : public binding::RecordSaveEventListener {
    public:
        explicit VarkSave(TotalNumberOfRecordsLabel& owner) : m_owner(owner) {}
        void onAfterRecordSave(const binding::RecordSaveEvent& e) override;

    private:
        TotalNumberOfRecordsLabel& m_owner;
    };

    void unbind();

    std::string queryNavigatorName;
    binding::NavigatorRef navigator;
    std::atomic<bool> isLast{false};
    VarkNavigate m_navigateAdapter{*this};
    VarkSave m_saveAdapter{*this};

private:
    std::string m_boundName; // the registered name of `navigator`, to tell whether it still lives
};

} // namespace formwork::db::awt
