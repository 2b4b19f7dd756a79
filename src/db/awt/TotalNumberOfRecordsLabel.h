// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::TotalNumberOfRecordsLabel
/// TotalNumberOfRecordsLabel: a plain label showing how many rows a navigator holds: "?" until the
/// navigator reports that its last row is known. It follows the navigator's navigation and save
/// events itself.
#pragma once

#include "binding/RecordNavigateEvent.h"
#include "binding/RecordSaveEvent.h"
#include "db/BarsExport.h"
#include "db/awt/TotalRowsLabelImpl.h"
#include "host/Label.h"

#include <mutex>

namespace formwork::db::awt {

namespace detail {
extern template class FORMWORK_DB_BARS_EXPORT TotalRowsLabelImpl<host::Label>;
}

class FORMWORK_DB_BARS_EXPORT TotalNumberOfRecordsLabel
    : public detail::TotalRowsLabelImpl<host::Label> {
public:
    TotalNumberOfRecordsLabel();
    ~TotalNumberOfRecordsLabel() override;

protected:
    /// Hands the navigator's moves and boundaries on to the label.
    class VarkNavigate : public binding::RecordNavigateEventListener {
    public:
        explicit VarkNavigate(TotalNumberOfRecordsLabel& owner) : m_owner(owner) {}
        void onAfterRecordNavigate(const binding::RecordNavigateEvent& e) override;
        void onBoundaryRecord(const binding::RecordNavigateEvent& e) override;

    private:
        TotalNumberOfRecordsLabel& m_owner;
        std::mutex m_lock;
    };
    /// Hands the navigator's saves on to the label.
    class VarkSave : public binding::RecordSaveEventListener {
    public:
        explicit VarkSave(TotalNumberOfRecordsLabel& owner) : m_owner(owner) {}
        void onAfterRecordSave(const binding::RecordSaveEvent& e) override;

    private:
        TotalNumberOfRecordsLabel& m_owner;
    };

    VarkNavigate m_navigateAdapter{*this};
    VarkSave m_saveAdapter{*this};
};

} // namespace formwork::db::awt
