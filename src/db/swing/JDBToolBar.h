// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::JDBToolBar
/// JDBToolBar: the lightweight navigation toolbar. Buttons added under a function name run that
/// navigator operation when pressed; their enabled state follows the navigator through the
/// toolbar's DBToolbarHelper. A toolbar model (setStyle) fills and restyles it; a model serves one
/// toolbar at a time, until that toolbar leaves its container. Buttons are referenced, not owned.
#pragma once

#include "db/BarsExport.h"
#include "db/awt/DBToolbarBase.h"
#include "db/awt/ToolbarImpl.h"
#include "host/light/JToolBar.h"
#include "rt/PropertyChangeListener.h"

#include <memory>
#include <string>
#include <vector>

namespace formwork::binding {
class QueryNavigator;
}
namespace formwork::host::light {
class JButton;
}
namespace formwork::db::swing::models {
class JDBToolBarModel;
}
namespace formwork::db::awt::detail {
extern template class FORMWORK_DB_BARS_EXPORT
    ToolbarImpl<host::light::JToolBar, host::light::JButton>;
}

namespace formwork::db::swing {

class FORMWORK_DB_BARS_EXPORT JDBToolBar
    : public db::awt::detail::ToolbarImpl<host::light::JToolBar, host::light::JButton>,
      public db::awt::DBToolbarBase,
      public rt::PropertyChangeListener {
public:
    JDBToolBar();
    ~JDBToolBar() override;

    /// Failures are printed as "Exception in setStyle" followed by their message.
    virtual void setStyle(models::JDBToolBarModel* model);
    void propertyChange(const rt::PropertyChangeEvent& event) override;
    virtual models::JDBToolBarModel* getStyle();
    virtual std::vector<std::string> getDBFunction();
    /// The component registered under the function, or null.
    virtual host::Component* getComponent(const std::string& function) const;
    using host::Container::getComponent;
    virtual void setQBEImage(bool qbe);
    host::Component* add(host::Component* component, const std::string& function) override;
    virtual host::Component* remove(host::Component* component, const std::string& function);
    /// Takes the component off the toolbar only (DBToolbarBase); the helper keeps it.
    void remove(host::Component* component) override;
    using host::Container::remove;
    /// The helper's navigator: also one found by name.
    binding::QueryNavigator* getQueryNavigatorObject() override;
    /// Enables every registered component.
    virtual void enableAll();

    host::Dimension getPreferredSize() override;
    void removeAll() override;
    void setBackground(const host::Color& c) override;
    void setForeground(const host::Color& c) override;
    void setFont(const host::Font& f) override;
    void removeNotify() override;

    /// A model going away: its components leave the toolbar and the helper first.
    void styleDestroyed(models::JDBToolBarModel* model);

protected:
    void addImpl(host::Component* comp, const host::Constraints& constraints, int index) override;
    /// A press is of the function whose remembered component was pressed.
    std::string functionPressed(const rt::Object* source) override;
    /// The helper's navigator, once the toolbar was bound to an object: only then presses act.
    binding::QueryNavigator* pressTarget() override;
    /// Next, previous and first fail quietly; every other failure is passed on.
    bool ignoresFailureOf(const std::string& function) override;

private:
    host::Component** slotFor(const std::string& function);
    void forgetSlots(const host::Component* component);
    void transferProperty(models::JDBToolBarModel* model);

    host::Component* navigator_next = nullptr;
    host::Component* navigator_previous = nullptr;
    host::Component* navigator_first = nullptr;
    host::Component* navigator_last = nullptr;
    host::Component* navigator_insert = nullptr;
    host::Component* navigator_delete = nullptr;
    host::Component* navigator_undoChanges = nullptr;
    host::Component* navigator_save = nullptr;
    host::Component* navigator_restart = nullptr;
    host::Component* navigator_saveAll = nullptr;
    host::Component* navigator_qbe = nullptr;
    /// Models laid out here: they may still point back at this toolbar.
    std::vector<models::JDBToolBarModel*> m_served;
};

} // namespace formwork::db::swing
