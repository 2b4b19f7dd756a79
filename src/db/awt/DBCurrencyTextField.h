// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DBCurrencyTextField
/// DBCurrencyTextField: a bound money field over the base widgets' currency field. It shows the
/// column's value formatted for the locale and hands back the plain amount; edits are reported
/// on focus loss.
#pragma once

#include "base/CurrencyTextField.h"
#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"

#include <memory>
#include <string>

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt {

class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT DBCurrencyTextField : public base::CurrencyTextField,
                                                        public ProjectionBean {
public:
    static constexpr int Default = 0;
    static constexpr int Null = 1;
    static constexpr int Blank = 2;

    DBCurrencyTextField();
    explicit DBCurrencyTextField(int cols);
    ~DBCurrencyTextField() override;

    virtual void setBinding(binding::RelationView* rv, const std::string& projection);
    virtual std::string getProjection();
    virtual void setProjection(const std::string& projection);
    virtual binding::RelationView* getRelationView();
    virtual void setRelationView(binding::RelationView* rv);
    virtual void setTreatBlankAs(const std::string& mode);
    virtual void setTreatBlankAs(int mode);
    virtual void setDataBinding(const std::string& binding);
    virtual std::string getDataBinding();
    virtual void setEmptyMeansNull(bool emptyMeansNull);
    virtual bool getEmptyMeansNull();
    /// Edits are always reported on focus loss, whatever the code.
    virtual void setTriggeringEvent(int code);

    void setData(const binding::BeanValue& value) override;
    /// The amount without currency formatting; the display stays formatted.
    binding::BeanValue getData() override;
    void setReadOnly(bool) override {}
    bool isTextBased() override { return true; }
    int getScale() override;
    void registerListeners() override {}

protected:
    ProjectionBeanHelper& helper() { return *m_Helper; }

private:
    std::unique_ptr<ProjectionBeanHelper> m_Helper;
};

} // namespace formwork::db::awt
