// JDBToolBar: the lightweight navigation toolbar. Buttons added under a function name run that
// navigator operation when pressed; their enabled state follows the navigator through the
// toolbar's DBToolbarHelper. A toolbar model (setStyle) fills and restyles it; a model serves one
// toolbar at a time, until that toolbar leaves its container. Buttons are referenced, not owned.
#pragma once

#include "binding/NavigatorRef.h"
#include "db/awt/DBToolbarBase.h"
#include "host/ActionListener.h"
#include "host/light/JToolBar.h"
#include "rt/PropertyChangeListener.h"

#include <memory>
#include <string>
#include <vector>

namespace formwork::binding {
class QueryNavigator;
}
namespace formwork::db::awt {
class DBToolbarHelper;
}
namespace formwork::db::swing::models {
class JDBToolBarModel;
}

namespace formwork::db::swing {

class JDBToolBar : public host::light::JToolBar,
                   public db::awt::DBToolbarBase,
                   public rt::PropertyChangeListener {
public:
    JDBToolBar();
    ~JDBToolBar() override;

    virtual std::string getFunctionString(const rt::Object* object);
    // Failures are printed as "Exception in setStyle" followed by their message.
    virtual void setStyle(models::JDBToolBarModel* model);
    void propertyChange(const rt::PropertyChangeEvent& event) override;
    virtual models::JDBToolBarModel* getStyle();
    virtual std::vector<std::string> getDBFunction();
    // The component registered under the function, or null.
    virtual host::Component* getComponent(const std::string& function) const;
    using host::Container::getComponent;
    virtual void setQBEImage(bool qbe);
    host::Component* add(host::Component* component, const std::string& function) override;
    virtual host::Component* remove(host::Component* component, const std::string& function);
    // Takes the component off the toolbar only (DBToolbarBase); the helper keeps it.
    void remove(host::Component* component) override;
    using host::Container::remove;
    virtual void setQueryNavigator(const std::string& name);
    virtual std::string getQueryNavigator();
    virtual binding::QueryNavigator* getQueryNavigatorObject();
    virtual void setQueryNavigatorObject(binding::QueryNavigator* navigator);
    virtual void setAutomaticLayout(bool automatic);
    virtual bool getAutomaticLayout();

    virtual void navigatorNext_ActionPerformed(host::ActionEvent& e);
    virtual void navigatorPrevious_ActionPerformed(host::ActionEvent& e);
    virtual void navigatorFirst_ActionPerformed(host::ActionEvent& e);
    virtual void navigatorLast_ActionPerformed(host::ActionEvent& e);
    virtual void navigatorInsert_ActionPerformed(host::ActionEvent& e);
    virtual void navigatorDelete_ActionPerformed(host::ActionEvent& e);
    virtual void navigatorSave_ActionPerformed(host::ActionEvent& e);
    virtual void navigatorUndoChanges_ActionPerformed(host::ActionEvent& e);
    virtual void navigatorRestart_ActionPerformed(host::ActionEvent& e);
    virtual void navigatorSaveAll_ActionPerformed(host::ActionEvent& e);
    virtual void navigatorQbe_ActionPerformed(host::ActionEvent& e);
    // Enables every registered component.
    virtual void enableAll();

    host::Dimension getPreferredSize() override;
    void removeAll() override;
    void setBackground(const host::Color& c) override;
    void setForeground(const host::Color& c) override;
    void setFont(const host::Font& f) override;
    void removeNotify() override;

    // A model going away: its components leave the toolbar and the helper first.
    void styleDestroyed(models::JDBToolBarModel* model);

    db::awt::DBToolbarHelper& getHelper() { return *m_Helper; }

protected:
    void addImpl(host::Component* comp, const host::Constraints& constraints, int index) override;

private:
    class VarkAction : public host::ActionListener {
    public:
        explicit VarkAction(JDBToolBar& owner) : m_owner(owner) {}
        void actionPerformed(host::ActionEvent& e) override;

    private:
        JDBToolBar& m_owner;
    };

    binding::QueryNavigator* bound();
    host::Component** slotFor(const std::string& function);
    void forgetSlots(const host::Component* component);
    void transferProperty(models::JDBToolBarModel* model);

    binding::NavigatorRef navigator;
    bool m_AutomaticLayout = false;
    std::unique_ptr<db::awt::DBToolbarHelper> m_Helper;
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
    VarkAction lVarkAction{*this};
    // Models laid out here: they may still point back at this toolbar.
    std::vector<models::JDBToolBarModel*> m_served;
};

} // namespace formwork::db::swing
