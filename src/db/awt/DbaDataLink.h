// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DbaDataLink
/// DbaDataLink: the row cache's ear on its relation view: a new record set clears the cache, a
/// changed record is drawn again, a new current record becomes the grid's current row.
#pragma once

#include "binding/RecordSetLink.h"
#include "db/StoresExport.h"

namespace formwork::db::awt {

class DbaDataStore;

class FORMWORK_DB_STORES_EXPORT DbaDataLink : public binding::RecordSetLink,
                                              public binding::RecordLink {
public:
    explicit DbaDataLink(DbaDataStore& store);

    void init() override;
    void notifyRecordSetChange(binding::RelationView& view) override;
    void notifyDataChange(binding::RelationView& view, int record, int column) override;
    void notifyRecordUndone(binding::RelationView& view, int record) override;
    void notifyRecordChange(const binding::Record* current) override;

private:
    DbaDataStore& store;
    int recordNumber = 0;
};

} // namespace formwork::db::awt
