// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::StateCheckBox
/// StateCheckBox: a three-state check box bound to one column: checked for the true value,
/// unchecked for the false value, undetermined for anything else (and for no value).
#pragma once

#include "base/StateCheckBox.h"
#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"

#include <memory>
#include <mutex>
#include <string>

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt {

class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT StateCheckBox : public base::StateCheckBox,
                                                  public ProjectionBean {
public:
    /// The treatments of an empty entry, as setTreatBlankAs takes them.
    static constexpr int Default = 0;
    static constexpr int Null = 1;
    static constexpr int Blank = 2;

    StateCheckBox();
    ~StateCheckBox() override;

    // --- Binding properties (passed to the helper) -------------------------------------------
    virtual void setBinding(binding::RelationView* rv, const std::string& projection);
    virtual std::string getProjection();
    virtual void setProjection(const std::string& projection);
    virtual binding::RelationView* getRelationView();
    virtual void setRelationView(binding::RelationView* rv);
    virtual void setTreatBlankAs(int mode);
    virtual void setDataBinding(const std::string& binding);
    virtual std::string getDataBinding();
    virtual void setEmptyMeansNull(bool emptyMeansNull);
    virtual bool getEmptyMeansNull();
    virtual bool getDynamicUpdate();
    virtual void setDynamicUpdate(bool dynamicUpdate);

    /// The values of the three states (nothing shown is re-mapped).
    virtual void setTrueValue(const std::string& value);
    virtual std::string getTrueValue();
    virtual void setFalseValue(const std::string& value);
    virtual std::string getFalseValue();
    virtual void setOtherValue(const std::string& value);
    virtual std::string getOtherValue();

    // --- ProjectionBean ------------------------------------------------------------------------
    void setData(const binding::BeanValue& value) override;
    binding::BeanValue getData() override;
    void setReadOnly(bool) override {}
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override;

private:
    mutable std::recursive_mutex m_valueLock;
    int m_currentState = UNDETERMINED;
    std::string m_trueValue = "true";
    std::string m_falseValue = "false";
    std::string m_otherValue;
    std::unique_ptr<ProjectionBeanHelper> m_Helper;
};

} // namespace formwork::db::awt
