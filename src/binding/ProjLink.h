// SPDX-License-Identifier: MIT
/// \class formwork::binding::ProjLink
/// ProjBinder and ProjLink: a control bound to one column (projection) of a relation view. The
/// view makes a binder per bound link and tells the link through it; the link asks the binder
/// whether the column may be written. Links are referenced, not owned.
#pragma once

#include "binding/Export.h"

#include <string>

namespace formwork::binding {

class ProjBinder;
class RelationView;

class FORMWORK_BINDING_EXPORT ProjLink {
public:
    virtual ~ProjLink() = default;
    /// Once when bound; controls take their read-only state from the binder here.
    virtual void init(ProjBinder* binder) = 0;
    /// Before the view leaves the current record or saves: true when the link wrote a pending
    /// value of its own.
    virtual bool notifySetData(ProjBinder& binder) = 0;
    /// The column's value or the current record changed.
    virtual void notifyDataChange(ProjBinder& binder) = 0;
};

/// The tie between one column of a relation view and the control bound to it.
class FORMWORK_BINDING_EXPORT ProjBinder {
public:
    /// `column`: 1-based column of the view.
    ProjBinder(RelationView& view, int column, ProjLink& link);
    ProjBinder(const ProjBinder&) = delete;
    ProjBinder& operator=(const ProjBinder&) = delete;

    RelationView* getRelationView() const { return &m_view; }
    /// 1-based column of the view.
    int getColumn() const { return m_column; }
    std::string getProjectionName() const;
    ProjLink& getLink() const { return m_link; }
    /// The column can be written on the current record (a writable column of a view that is not
    /// read-only, with a usable current record that is not marked for deletion).
    bool isWritable() const;

private:
    RelationView& m_view;
    int m_column;
    ProjLink& m_link;
};

} // namespace formwork::binding
