// SPDX-License-Identifier: MIT
/// \class formwork::binding::ListLink
/// ListBinder and ListLink: a list control filled from a lookup query. The binder runs the query
/// on the bound view's connection with the values of the join columns of the view's current record
/// as its parameters, and refills the link whenever that record changes.
#pragma once

#include "binding/Export.h"

#include <memory>
#include <string>
#include <vector>

namespace formwork::binding {

class ListBinder;
class RelationView;

class FORMWORK_BINDING_EXPORT ListLink {
public:
    virtual ~ListLink() = default;
    virtual void init(ListBinder& binder) = 0;
    /// The lookup rows changed: walk getRelationView() (next() until false) to fill the list.
    virtual void notifyListChange(ListBinder& binder) = 0;
};

/// Runs a list control's lookup query for the owner view's current record and refills the link.
class FORMWORK_BINDING_EXPORT ListBinder {
public:
    /// `joinColumns`: 1-based columns of `owner` whose current values fill the query's "?"s.
    ListBinder(RelationView& owner, std::unique_ptr<RelationView> lookup, ListLink& link,
               std::vector<int> joinColumns);
    ~ListBinder();

    /// The lookup view, positioned before its first row for each notifyListChange.
    RelationView* getRelationView() const { return m_lookup.get(); }
    RelationView& getOwner() const { return m_owner; }
    ListLink& getLink() const { return m_link; }
    const std::vector<int>& getJoinColumns() const { return m_joinColumns; }

    /// Re-runs the lookup with the owner's current join values, then tells the link.
    void refill();

private:
    RelationView& m_owner;
    std::unique_ptr<RelationView> m_lookup;
    ListLink& m_link;
    std::vector<int> m_joinColumns;
};

} // namespace formwork::binding
