// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::TextField
/// TextField: a one-line text field bound to one column of the current record. It shows the
/// column's value and reports the user's edits on its triggering event (text changes unless set
/// otherwise); the model of the bound text controls.
#pragma once

#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"
#include "host/TextField.h"

#include <memory>
#include <mutex>
#include <string>

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt {

class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT TextField : public host::TextField, public ProjectionBean {
public:
    static constexpr int Action_Event = 0;
    static constexpr int Focus_Event = 1;
    static constexpr int Key_Event = 2;
    static constexpr int Text_Event = 4;
    /// The treatments of an empty entry, as setTreatBlankAs takes them.
    static constexpr const char* Default = "Default";
    static constexpr const char* Blank = "Blank";
    static constexpr const char* Null = "Null";

    TextField();
    explicit TextField(int cols);
    explicit TextField(std::string text);
    TextField(std::string text, int cols);
    ~TextField() override;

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

    /// Also tells the helper whether the binder still decides editability.
    void setEditable(bool editable) override;
    virtual bool getDynamicUpdate();
    /// true: report every text change; false: report on focus loss.
    virtual void setDynamicUpdate(bool dynamicUpdate);
    /// Every code also reports on focus loss, so an edit the chosen event did not see (a paste,
    /// an input method, leaving without Enter) still reaches the record. Unknown codes mean focus.
    virtual void setTriggeringEvent(int code);
    virtual int getTriggeringEvent();

    // --- ProjectionBean ------------------------------------------------------------------------
    void setData(const binding::BeanValue& value) override;
    binding::BeanValue getData() override;
    void setReadOnly(bool readOnly) override;
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override;

protected:
    /// Detaches the helper from every event of the field.
    virtual void removeAllListeners();
    ProjectionBeanHelper& helper() { return *m_Helper; }

private:
    std::unique_ptr<ProjectionBeanHelper> m_Helper;

protected:
    int m_TriggeringEvent = 1;
    bool m_DynamicUpdate = false;
    /// Held by the triggering-event and dynamic-update setters.
    mutable std::recursive_mutex m_lock;
};

} // namespace formwork::db::awt
