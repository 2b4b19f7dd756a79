// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::JRecordStateLabel
/// JRecordStateLabel: a lightweight label showing the state of the current record of a data
/// source, delivered by a mediator bound to its "RowState" pseudo-column.
#pragma once

#include "binding/NavigatorRef.h"
#include "db/BarsExport.h"
#include "db/awt/MediatedLabelImpl.h"
#include "host/light/JLabel.h"

#include <string>

namespace formwork::binding {
class BeanClass;
class QueryNavigator;
} // namespace formwork::binding

namespace formwork::db::awt::detail {
extern template class FORMWORK_DB_BARS_EXPORT MediatedLabelImpl<host::light::JLabel>;
extern template class FORMWORK_DB_BARS_EXPORT ViewLabelImpl<host::light::JLabel>;
} // namespace formwork::db::awt::detail

namespace formwork::db::swing {

class FORMWORK_DB_BARS_EXPORT JRecordStateLabel
    : public db::awt::detail::ViewLabelImpl<host::light::JLabel> {
public:
    JRecordStateLabel();
    ~JRecordStateLabel() override;

    /// Also finds the navigator of that name when none is set.
    void setDataSource(const std::string& name) override;
    virtual void setQueryNavigatorObject(binding::QueryNavigator* navigator);
    virtual binding::QueryNavigator* getQueryNavigatorObject();
    /// The mediator's setter: "0" means query-by-example mode, anything else is the state.
    void setText(const std::string& state) override;

    static const binding::BeanClass& beanClass();
    const binding::BeanClass& getBeanClass() const override { return beanClass(); }

protected:
    binding::NavigatorRef navigator;
};

} // namespace formwork::db::swing
