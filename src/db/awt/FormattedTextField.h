// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::FormattedTextField
/// FormattedTextField: a bound field that edits through a mask of the base widgets' formatted
/// field and keeps a copy of the mask to answer its scale (digits right of the decimal point).
/// It reports edits on focus loss unless set otherwise.
#pragma once

#include "base/FormattedTextField.h"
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

class FORMWORK_DB_CONTROLS_EXPORT FormattedTextField : public base::FormattedTextField,
                                                       public ProjectionBean {
public:
    static constexpr int Focus_Event = 0;
    static constexpr int Key_Event = 1;
    static constexpr int Text_Event = 2;
    /// The treatments of an empty entry, as setTreatBlankAs(int) takes them.
    static constexpr int Default = 0;
    static constexpr int Null = 1;
    static constexpr int Blank = 2;

    FormattedTextField();
    explicit FormattedTextField(int cols);
    explicit FormattedTextField(std::string text);
    FormattedTextField(std::string text, int cols);
    ~FormattedTextField() override;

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

    void setEditable(bool editable) override;
    virtual bool getDynamicUpdate();
    /// true: a key release reports; false: focus loss reports.
    virtual void setDynamicUpdate(bool dynamicUpdate);
    /// Text (2), key (1), anything else focus; every code also reports on focus loss.
    virtual void setTriggeringEvent(int code);
    virtual int getTriggeringEvent();

    /// A malformed mask throws (see base::Mask) and changes nothing.
    void setMask(const std::string& mask) override;
    /// Makes the peer, then applies the mask set before to it again.
    void addNotify() override;

    void setData(const binding::BeanValue& value) override;
    /// The text shown, literals included; for a decimal mask the number typed ("12.5").
    binding::BeanValue getData() override;
    void setReadOnly(bool readOnly) override;
    bool isTextBased() override { return true; }
    int getScale() override;
    void registerListeners() override {}

    /// Characters after the only "." of a mask; 0 without one or with several.
    static int getROD(const std::string& mask);

protected:
    virtual void removeAllListeners();
    ProjectionBeanHelper& helper() { return *m_Helper; }

    std::string m_Mask;
    int m_ROD = 0;
    bool m_isMaskSet = false;

private:
    std::unique_ptr<ProjectionBeanHelper> m_Helper;

protected:
    int TriggeringEvent = 0;
    bool m_DynamicUpdate = false;
    mutable std::recursive_mutex m_lock;
};

} // namespace formwork::db::awt
