// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::ProjectionBean
/// ProjectionBean: what every single-value bound control offers its binding helper. The helper's
/// mediator calls setData and getData by the names "setData(Value)" and "getData()".
#pragma once

#include "binding/Bean.h"
#include "binding/BeanValue.h"
#include "db/ControlsExport.h"

namespace formwork::binding {
class BeanClass;
}

namespace formwork::db::awt {

class FORMWORK_DB_CONTROLS_EXPORT ProjectionBean : public binding::Bean {
public:
    /// Shows this value (null and the unknown-column-value marker show the empty state).
    virtual void setData(const binding::BeanValue& value) = 0;
    /// The value the user entered, in the form the control keeps it.
    virtual binding::BeanValue getData() = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    virtual bool isTextBased() = 0;
    /// Decimals shown; 0 for non-numeric controls.
    virtual int getScale() = 0;
    virtual void registerListeners() = 0;

    /// The two named methods, for every control (a control adding methods of its own returns
    /// its own table, with this one as parent).
    static const binding::BeanClass& beanClass();
    const binding::BeanClass& getBeanClass() const override;
};

} // namespace formwork::db::awt
