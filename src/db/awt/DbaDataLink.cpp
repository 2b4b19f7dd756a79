// SPDX-License-Identifier: MIT
// DbaDataLink: forwards the relation view's record-set and current-record notifications to the
// row cache.
#include "db/awt/DbaDataLink.h"

#include "db/awt/DbaDataStore.h"

namespace formwork::db::awt {

DbaDataLink::DbaDataLink(DbaDataStore& s) : store(s) {}

void DbaDataLink::init() {
    recordNumber = -1;
}

void DbaDataLink::notifyRecordSetChange(binding::RelationView&) {
    store.resetRows();
}

void DbaDataLink::notifyDataChange(binding::RelationView&, int record, int column) {
    store.recordChanged(record, column, false);
}

void DbaDataLink::notifyRecordUndone(binding::RelationView&, int record) {
    store.recordChanged(record, 0, true);
}

void DbaDataLink::notifyRecordChange(const binding::Record* current) {
    if (current == nullptr)
        return;
    store.notifyRecordChange();
}

} // namespace formwork::db::awt
