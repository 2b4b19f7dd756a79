// SPDX-License-Identifier: MIT
// MediatedLabelImpl's and ViewLabelImpl's definitions; included only by the record labels' .cpp
// files, each instantiating its base.
#pragma once

#include "binding/Name.h"
#include "binding/RelationView.h"
#include "db/awt/MediatedLabelImpl.h"
#include "host/Beans.h"

namespace formwork::db::awt::detail {

template <class Base> MediatedLabelImpl<Base>::~MediatedLabelImpl() = default;

template <class Base> void MediatedLabelImpl<Base>::startMediator() {
    if (host::Beans::isDesignTime())
        return;
    m_Mediator->setOutput(this);
    m_Mediator->setSetMethods(m_SetMethods);
    m_Mediator->setGetMethods(m_GetMethods);
}

template <class Base> void MediatedLabelImpl<Base>::setDataSource(const std::string& name) {
    m_Mediator->setDataBinding(binding::Name(name, m_column).getFullName());
}

template <class Base> std::string MediatedLabelImpl<Base>::getDataSource() {
    return binding::Name(m_Mediator->getDataBinding()).getDataSourceName();
}

template <class Base> void ViewLabelImpl<Base>::setRelationView(binding::RelationView* view) {
    m_RelationView = view;
    if (!view)
        return;
    try {
        this->setDataSource(view->getName());
    } catch (const std::exception&) {
        // A view not registered as a data source leaves the label as it is.
    }
}

template <class Base> binding::RelationView* ViewLabelImpl<Base>::getRelationView() {
    return m_RelationView;
}

} // namespace formwork::db::awt::detail
