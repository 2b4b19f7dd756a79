// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::JTotalNumberOfRecordsLabel
/// JTotalNumberOfRecordsLabel: a lightweight label showing how many rows a navigator holds: "?"
/// until the navigator reports that its last row is known. One adapter hears both the
/// navigator's navigation and save events.
#pragma once

#include "binding/RecordNavigateEvent.h"
#include "binding/RecordSaveEvent.h"
#include "db/BarsExport.h"
#include "db/awt/TotalRowsLabelImpl.h"
#include "host/light/JLabel.h"

#include <mutex>

namespace formwork::db::awt::detail {
extern template class FORMWORK_DB_BARS_EXPORT TotalRowsLabelImpl<host::light::JLabel>;
}

namespace formwork::db::swing {

class FORMWORK_DB_BARS_EXPORT JTotalNumberOfRecordsLabel
    : public db::awt::detail::TotalRowsLabelImpl<host::light::JLabel> {
public:
    JTotalNumberOfRecordsLabel();
    ~JTotalNumberOfRecordsLabel() override;

protected:
    /// Hands the navigator's moves, boundaries and saves on to the label.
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

    VarkAdapter rNavigateAdapter{*this};
};

} // namespace formwork::db::swing
