// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DBMaskedTextField
/// DBMaskedTextField: a bound field over the base widgets' masked field. It shows the column's
/// value fitted into the mask and hands back what was typed without the mask's literals;
/// edits are reported on focus loss. Changing the mask delivers the current value anew.
#pragma once

#include "base/MaskedTextField.h"
#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt {

class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT DBMaskedTextField : public base::MaskedTextField,
                                                      public ProjectionBean {
public:
    static constexpr int Default = 0;
    static constexpr int Null = 1;
    static constexpr int Blank = 2;

    DBMaskedTextField();
    explicit DBMaskedTextField(int cols);
    explicit DBMaskedTextField(std::string text);
    DBMaskedTextField(std::string text, int cols);
    ~DBMaskedTextField() override;

    virtual void setBinding(binding::RelationView* rv, const std::string& projection);
    virtual std::string getProjection();
    virtual void setProjection(const std::string& projection);
    virtual binding::RelationView* getRelationView();
    virtual void setRelationView(binding::RelationView* rv);
    virtual void setTreatBlankAs(const std::string& mode);
    virtual void setTreatBlankAs(int mode);
    /// Also kept, so a new mask can deliver the value again.
    virtual void setDataBinding(const std::string& binding);
    virtual std::string getDataBinding();
    virtual void setEmptyMeansNull(bool emptyMeansNull);
    virtual bool getEmptyMeansNull();

    void setMask(const std::string& mask) override;

    void setData(const binding::BeanValue& value) override;
    binding::BeanValue getData() override;
    /// The column's write permission does not change the field.
    void setReadOnly(bool) override {}
    bool isTextBased() override { return true; }
    /// The mask characters after its first "."; 0 without one.
    int getScale() override;
    void registerListeners() override {}

protected:
    ProjectionBeanHelper& helper() { return *m_Helper; }
    mutable std::recursive_mutex m_lock;

private:
    std::unique_ptr<ProjectionBeanHelper> m_Helper;

protected:
    std::optional<std::string> _dataBindingName;
};

} // namespace formwork::db::awt
