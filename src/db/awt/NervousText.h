// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::NervousText
/// NervousText: shows one column of the current record as animated text (letters jittering on
/// their own thread while the control is in a window). The text is never edited, so the control
/// reports no changes.
#pragma once

#include "base/AnimatedText.h"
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

class FORMWORK_DB_CONTROLS_EXPORT NervousText : public base::AnimatedText, public ProjectionBean {
public:
    /// The numeric treatments of an empty entry, as setTreatBlankAs takes them.
    static constexpr int Default = 0;
    static constexpr int Null = 1;
    static constexpr int Blank = 2;

    NervousText();
    ~NervousText() override;

    // --- Binding properties (passed to the helper) -------------------------------------------
    virtual void setBinding(binding::RelationView* rv, const std::string& projection);
    virtual std::string getProjection();
    virtual void setProjection(const std::string& projection);
    virtual binding::RelationView* getRelationView();
    virtual void setRelationView(binding::RelationView* rv);
    virtual void setTreatBlankAs(int mode);
    virtual void setDataBinding(const std::string& binding);
    virtual std::string getDataBinding();
    /// Kept for form builders; nothing else reads it.
    virtual void setDynamicUpdate(bool dynamicUpdate);
    virtual bool getDynamicUpdate();

    // --- ProjectionBean ------------------------------------------------------------------------
    /// The value's text (empty for null); a paused animation stays paused.
    void setData(const binding::BeanValue& value) override;
    binding::BeanValue getData() override;
    void setReadOnly(bool) override {}
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override {}

private:
    std::unique_ptr<ProjectionBeanHelper> m_Helper;
    mutable std::mutex m_lock;

protected:
    bool m_DynamicUpdate = false;
};

} // namespace formwork::db::awt
