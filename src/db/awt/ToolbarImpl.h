// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::detail::ToolbarImpl
/// ToolbarImpl: what DBToolbar and JDBToolBar share over their panel base: the navigator binding
/// forwarded to the helper, the press listener on their buttons and the press handlers, which run
/// the navigator operation of the pressed function. Each toolbar says how a press finds its
/// function, which navigator it acts on and which failures it passes on. Definitions in
/// detail/ToolbarImplDefs.h, compiled once per base by the two toolbars' .cpp files.
#pragma once

#include "binding/NavigatorRef.h"
#include "host/ActionListener.h"

#include <memory>
#include <string>

namespace formwork::binding {
class QueryNavigator;
}
namespace formwork::host {
class Component;
}
namespace formwork::rt {
class Object;
}

namespace formwork::db::awt {
class DBToolbarHelper;
}

namespace formwork::db::awt::detail {

template <class Base, class Button> class ToolbarImpl : public Base {
public:
    virtual std::string getFunctionString(const rt::Object* object);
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

    DBToolbarHelper& getHelper() { return *m_Helper; }

protected:
    ToolbarImpl();
    ~ToolbarImpl() override;

    /// The function a press of `source` stands for ("UNKNOWN" for none).
    virtual std::string functionPressed(const rt::Object* source) = 0;
    /// The navigator presses act on, or null.
    virtual binding::QueryNavigator* pressTarget() = 0;
    /// Whether a failure of the function's navigator operation is swallowed.
    virtual bool ignoresFailureOf(const std::string& function) = 0;

    /// The toolbar's press listener on, or off, a component that is one of its buttons.
    void listenTo(host::Component* component);
    void stopListening(host::Component* component);
    /// Off every button on the toolbar: buttons outlive it as they like.
    void stopListeningToAll();
    /// The helper from const operations: it guards its own tables.
    DBToolbarHelper& sharedHelper() const { return *m_Helper; }
    /// The object the toolbar was bound to (set by setQueryNavigatorObject), if it lives.
    binding::QueryNavigator* boundObject() const { return navigator; }

private:
    class VarkAction : public host::ActionListener {
    public:
        explicit VarkAction(ToolbarImpl& owner) : m_owner(owner) {}
        void actionPerformed(host::ActionEvent& e) override;

    private:
        ToolbarImpl& m_owner;
    };

    void run(const std::string& function);

    binding::NavigatorRef navigator;
    bool m_AutomaticLayout = false;
    std::unique_ptr<DBToolbarHelper> m_Helper;
    VarkAction lVarkAction{*this};
};

} // namespace formwork::db::awt::detail
