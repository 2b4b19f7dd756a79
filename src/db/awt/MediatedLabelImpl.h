// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::detail::MediatedLabelImpl
/// MediatedLabelImpl: what the record-number and record-state labels of both toolkits share: a
/// mediator bound to one pseudo-column of a data source ("RowNumber", "RowState") that delivers
/// into the label; ViewLabelImpl adds binding through a relation view's name. Definitions in
/// detail/MediatedLabelImplDefs.h, compiled once per base by the labels' .cpp files.
#pragma once

#include "binding/Bean.h"
#include "binding/Mediator.h"
#include "db/BarsExport.h"
#include "host/Label.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt::detail {

template <class Base> class MediatedLabelImpl : public Base, public binding::Bean {
public:
    virtual void setDataSource(const std::string& name);
    virtual std::string getDataSource();

    binding::Mediator& getMediator() { return *m_Mediator; }

protected:
    template <class... BaseArgs>
    MediatedLabelImpl(const char* column, std::vector<std::string> getMethods,
                      std::vector<std::string> setMethods, BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...), m_GetMethods(std::move(getMethods)),
          m_SetMethods(std::move(setMethods)), m_column(column) {}
    ~MediatedLabelImpl() override;

    /// Points the mediator at this label, once the label is whole (not at design time).
    void startMediator();
    /// The mediator may deliver from another thread: the label stops it before it goes itself.
    void stopMediator() { m_Mediator.reset(); }

    std::unique_ptr<binding::Mediator> m_Mediator = std::make_unique<binding::Mediator>();
    std::vector<std::string> m_GetMethods;
    std::vector<std::string> m_SetMethods;

private:
    const char* m_column;
};

template <class Base> class ViewLabelImpl : public MediatedLabelImpl<Base> {
public:
    /// Binds to the view's name; a view that cannot be bound leaves the label unbound.
    virtual void setRelationView(binding::RelationView* view);
    virtual binding::RelationView* getRelationView();

protected:
    using MediatedLabelImpl<Base>::MediatedLabelImpl;

    binding::RelationView* m_RelationView = nullptr;
};

/// The plain labels' bases, compiled once (in RecordNumberLabel.cpp) and exported from a shared
/// fw_db_bars; declared here only, as a second declaration of an exported instantiation is refused.
extern template class FORMWORK_DB_BARS_EXPORT MediatedLabelImpl<host::Label>;
extern template class FORMWORK_DB_BARS_EXPORT ViewLabelImpl<host::Label>;

} // namespace formwork::db::awt::detail
