// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::RecordStateLabel
/// RecordStateLabel: a plain label showing the current record state of a data source, delivered by
/// a mediator bound to its "RowState" pseudo-column.
#pragma once

#include "db/BarsExport.h"
#include "db/awt/MediatedLabelImpl.h"
#include "host/Label.h"

namespace formwork::binding {
class BeanClass;
}

namespace formwork::db::awt {

class FORMWORK_DB_BARS_EXPORT RecordStateLabel : public detail::ViewLabelImpl<host::Label> {
public:
    RecordStateLabel();
    ~RecordStateLabel() override;

    /// The mediator's setter: "0" means query-by-example mode, anything else is the state.
    void setText(const std::string& state) override;

    static const binding::BeanClass& beanClass();
    const binding::BeanClass& getBeanClass() const override { return beanClass(); }
};

} // namespace formwork::db::awt
