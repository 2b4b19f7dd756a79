// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::RadioBox
/// RadioBox: a group of radio buttons bound to one column: the button whose label equals the
/// column value is on, none when no label matches; the user's pick writes its label.
#pragma once

#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"
#include "host/CheckboxGroup.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace formwork::binding {
class RelationView;
}

namespace formwork::host {
class Checkbox;
class Container;
} // namespace formwork::host

namespace formwork::db::awt {

class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT RadioBox : public host::CheckboxGroup, public ProjectionBean {
public:
    static constexpr const char* Default = "Default";
    static constexpr const char* Blank = "Blank";
    static constexpr const char* Null = "Null";

    RadioBox();
    /// The container is where the buttons are shown; the group itself keeps nothing of it.
    explicit RadioBox(host::Container* container);
    ~RadioBox() override;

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
    virtual bool getDynamicUpdate();
    virtual void setDynamicUpdate(bool dynamicUpdate);

    // --- ProjectionBean ------------------------------------------------------------------------
    void setData(const binding::BeanValue& value) override;
    /// The label of the button that is on; null when none is.
    binding::BeanValue getData() override;
    void setReadOnly(bool) override {}
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override {}

private:
    friend class RadioButton;
    /// A new button of the group: it reports to the helper and the current value is shown again
    /// with it.
    void addCheckbox(host::Checkbox* cb);
    /// The buttons added that are still in the group (a destroyed button leaves it).
    std::vector<host::Checkbox*> buttons() const;

    mutable std::recursive_mutex m_boxLock;
    std::unique_ptr<ProjectionBeanHelper> m_Helper;
    std::vector<host::Checkbox*> rbkVector;
};

} // namespace formwork::db::awt
