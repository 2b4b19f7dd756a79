// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::TextArea
/// TextArea: a multi-line text area bound to one column of the current record. It reports the
/// user's edits on text changes unless set otherwise; with dynamic update a key release reports.
#pragma once

#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"
#include "host/TextArea.h"

#include <memory>
#include <mutex>
#include <string>

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt {

class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT TextArea : public host::TextArea, public ProjectionBean {
public:
    static constexpr int Action_Event = 0;
    static constexpr int Focus_Event = 1;
    static constexpr int Key_Event = 2;
    static constexpr int Text_Event = 4;
    static constexpr const char* Default = "Default";
    static constexpr const char* Blank = "Blank";
    static constexpr const char* Null = "Null";

    TextArea();
    TextArea(int rows, int cols);
    explicit TextArea(std::string text);
    TextArea(std::string text, int rows, int cols);
    ~TextArea() override;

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

    void setEditable(bool editable) override;
    virtual bool getDynamicUpdate();
    /// true: a key release reports; false: focus loss reports.
    virtual void setDynamicUpdate(bool dynamicUpdate);
    /// Focus (1), text (4) or key (2); any other code, Action_Event included, means focus. Every
    /// code also reports on focus loss (see TextField).
    virtual void setTriggeringEvent(int code);
    virtual int getTriggeringEvent();
    /// Stored for the application; nothing here consults it.
    virtual void setTabControl(bool tabControl);
    virtual bool getTabControl();

    void setData(const binding::BeanValue& value) override;
    binding::BeanValue getData() override;
    void setReadOnly(bool readOnly) override;
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override;

protected:
    virtual void removeAllListeners();
    ProjectionBeanHelper& helper() { return *m_Helper; }

private:
    std::unique_ptr<ProjectionBeanHelper> m_Helper;

protected:
    int m_TriggeringEvent = 1;
    bool m_DynamicUpdate = false;
    bool tabControl = false;
    mutable std::recursive_mutex m_lock;
};

} // namespace formwork::db::awt
