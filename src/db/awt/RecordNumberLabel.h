// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::RecordNumberLabel
/// RecordNumberLabel: a plain label showing the current row number of a data source, delivered by
/// a mediator bound to its "RowNumber" pseudo-column: 1 for the first row, 0 for none.
#pragma once

#include "binding/BeanValue.h"
#include "db/BarsExport.h"
#include "db/awt/MediatedLabelImpl.h"
#include "host/Label.h"

namespace formwork::binding {
class BeanClass;
}

namespace formwork::db::awt {

class FORMWORK_DB_BARS_EXPORT RecordNumberLabel : public detail::ViewLabelImpl<host::Label> {
public:
    RecordNumberLabel();
    ~RecordNumberLabel() override;

    /// The mediator's setter: "0" means there is no current row.
    virtual void setData(const binding::BeanValue& value);

    static const binding::BeanClass& beanClass();
    const binding::BeanClass& getBeanClass() const override { return beanClass(); }
};

} // namespace formwork::db::awt
