// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::Label
/// Label: a caption bound to one column of the current record. It only shows the value: it is
/// never editable and reports no edits.
#pragma once

#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"
#include "host/Label.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace formwork::binding {
class RelationView;
}

namespace formwork::db::awt {

class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT Label : public host::Label, public ProjectionBean {
public:
    /// Shows "<Tabulon Label>" until the first value; getData() is null meanwhile.
    Label();
    /// Shows nothing until the first value, while getData() already answers s.
    explicit Label(std::string s);
    ~Label() override;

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
    virtual bool getDynamicUpdate();
    virtual void setDynamicUpdate(bool dynamicUpdate);

    void setData(const binding::BeanValue& value) override;
    binding::BeanValue getData() override;
    /// A label is never editable: nothing to do.
    void setReadOnly(bool) override {}
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override {}

protected:
    ProjectionBeanHelper& helper() { return *m_Helper; }

    /// The value shown; empty (null) until the first value for Label().
    std::optional<std::string> m_labelText;

private:
    std::unique_ptr<ProjectionBeanHelper> m_Helper;
    mutable std::mutex m_textLock; // m_labelText is read by the mediator's threads
};

} // namespace formwork::db::awt
