// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::Checkbox
/// Checkbox: a check box bound to one column, checked for its true value and unchecked for its
/// false value; a value that is neither leaves it unchecked and grey. With no values set it
/// stands for a boolean column.
#pragma once

#include "binding/BeanValue.h"
#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"
#include "host/Checkbox.h"
#include "host/Color.h"

#include <memory>
#include <mutex>
#include <string>

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt {

class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT Checkbox : public host::Checkbox, public ProjectionBean {
public:
    static constexpr int Focus_Event = 1;
    static constexpr int Key_Event = 2;
    static constexpr int Item_Event = 5;
    static constexpr const char* Default = "Default";
    static constexpr const char* Blank = "Blank";
    static constexpr const char* Null = "Null";

    Checkbox();
    explicit Checkbox(std::string label);
    ~Checkbox() override;

    // --- Binding properties (passed to the helper) -------------------------------------------
    virtual void setBinding(binding::RelationView* rv, const std::string& projection);
    virtual std::string getProjection();
    virtual void setProjection(const std::string& projection);
    virtual binding::RelationView* getRelationView();
    virtual void setRelationView(binding::RelationView* rv);
    virtual void setTreatBlankAs(const std::string& mode);
    virtual void setDataBinding(const std::string& binding);
    virtual std::string getDataBinding();
    virtual void setEmptyMeansNull(bool emptyMeansNull);
    virtual bool getEmptyMeansNull();

    /// The current column value is shown again under the new mapping.
    virtual void setTrueValue(const std::string& value);
    virtual std::string getTrueValue();
    virtual void setFalseValue(const std::string& value);
    virtual std::string getFalseValue();

    /// Remembers the value the state stands for, so a later read returns it; the user's clicks
    /// come through here too.
    void setState(bool state) override;
    /// The colour of defined values; a grey undefined value keeps its grey.
    void setForeground(const host::Color& c) override;

    virtual bool getDynamicUpdate();
    /// true: report each click; false: report on focus loss.
    virtual void setDynamicUpdate(bool dynamicUpdate);
    /// Item_Event, Key_Event or Focus_Event (any other code); focus loss reports whatever the code.
    virtual void setTriggeringEvent(int code);
    virtual int getTriggeringEvent();

    // --- ProjectionBean ------------------------------------------------------------------------
    void setData(const binding::BeanValue& value) override;
    binding::BeanValue getData() override;
    void setReadOnly(bool) override {}
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override;

    /// Whether the value shown is neither the true nor the false value (null included): it is
    /// drawn grey until a defined value or a click of the user.
    bool isUndefined() const;
    /// The value last shown or chosen (null after a null value).
    binding::BeanValue getText() const;

private:
    void showValue(const binding::BeanValue& value);
    void removeAllListeners();

    mutable std::recursive_mutex m_valueLock;
    std::string m_trueValue;
    std::string m_falseValue;
    std::unique_ptr<ProjectionBeanHelper> m_Helper;
    int m_TriggeringEvent = Item_Event;
    bool m_DynamicUpdate = false;
    host::Color foreg = host::Color::black;
    bool isNotDefined = false;
    binding::BeanValue Text;
};

} // namespace formwork::db::awt
