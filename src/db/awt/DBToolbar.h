// DBToolbar: the plain-toolkit navigation toolbar: buttons added under a function name run that
// navigator operation when pressed; their enabled state follows the navigator through the
// toolbar's DBToolbarHelper. Buttons are referenced, not owned: remove them (or destroy the
// toolbar) before destroying them.
#pragma once

#include "base/ToolBarPanel.h"
#include "binding/NavigatorRef.h"
#include "host/ActionListener.h"

#include <memory>
#include <string>

namespace formwork::binding {
class QueryNavigator;
}

namespace formwork::db::awt {

class DBToolbarHelper;

class DBToolbar : public base::ToolBarPanel {
public:
    DBToolbar();
    ~DBToolbar() override;

    virtual std::string getFunctionString(const rt::Object* object);
    virtual host::Component* add(host::Component* component, const std::string& function);
    virtual host::Component* remove(host::Component* component, const std::string& function);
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

    // Adds without a function (not registered with the helper).
    host::Component* add(host::Component* component);
    using host::Container::remove;

    DBToolbarHelper& getHelper() { return *m_Helper; }

private:
    class VarkAction : public host::ActionListener {
    public:
        explicit VarkAction(DBToolbar& owner) : m_owner(owner) {}
        void actionPerformed(host::ActionEvent& e) override;

    private:
        DBToolbar& m_owner;
    };

    binding::NavigatorRef navigator;
    bool m_AutomaticLayout = false;
    std::unique_ptr<DBToolbarHelper> m_Helper;
    VarkAction lVarkAction{*this};
};

} // namespace formwork::db::awt
