// SPDX-License-Identifier: MIT
/// \class formwork::binding::Record
/// Record: a record of a relation view as links are told of it: the view and the 1-based record
/// number. It is a handle, valid while the view keeps that record.
#pragma once

#include "binding/Export.h"

#include <cstdint>

namespace formwork::binding {

class RelationView;

class FORMWORK_BINDING_EXPORT Record {
public:
    Record(RelationView* view, int number) : m_view(view), m_number(number) {}

    RelationView* getRelationView() const { return m_view; }
    int getRecordNumber() const { return m_number; }

private:
    RelationView* m_view;
    int m_number;
};

} // namespace formwork::binding
