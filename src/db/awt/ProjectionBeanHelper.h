// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::ProjectionBeanHelper
/// ProjectionBeanHelper: the binding core every single-value control owns. It holds the binding
/// (a relation view and projection, or a binding string) and a mediator that moves values between
/// the data source and the control, hears the control's events to report the user's edits, and
/// turns the binder's write permission into the control's read-only state.
///
/// Threads: the binding operations hold the helper's own lock. Values may be delivered on the
/// thread that moved the data source; the controls hand them to the event thread through
/// runOnEventThread, which keeps their order and reports (never throws) what showing them fails
/// with. The event handlers run on the event thread and take no lock.
#pragma once

#include "binding/BeanValue.h"
#include "binding/Name.h"
#include "binding/ProjLink.h"
#include "db/ControlsExport.h"
#include "host/ActionListener.h"
#include "host/FocusListener.h"
#include "host/ItemListener.h"
#include "host/KeyAdapter.h"
#include "host/TextListener.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace formwork::binding {
class Mediator;
class RelationView;
} // namespace formwork::binding

namespace formwork::db::awt::detail {
class EventThreadCalls;
}

namespace formwork::db::awt {

class ProjectionBean;

class FORMWORK_DB_CONTROLS_EXPORT ProjectionBeanHelper : public host::KeyAdapter,
                                                         public binding::ProjLink,
                                                         public host::ActionListener,
                                                         public host::FocusListener,
                                                         public host::ItemListener,
                                                         public host::TextListener {
public:
    /// Triggering events: which of the control's events reports an edit.
    static constexpr int Action_Event = 0;
    static constexpr int Focus_Event = 1;
    static constexpr int Key_Event = 2;
    static constexpr int Text_Event = 4;
    static constexpr int Item_Event = 5;
    /// The treatments of an empty entry, as setTreatBlankAsString takes them. (NULL is a macro
    /// of the language, hence the underscore.)
    static constexpr const char* BLANK = "Blank";
    static constexpr const char* NULL_ = "Null";
    static constexpr const char* DEFAULT = "Default";

    /// `bean` is the control served; it owns this helper and outlives it.
    explicit ProjectionBeanHelper(ProjectionBean& bean);
    ~ProjectionBeanHelper() override;
    ProjectionBeanHelper(const ProjectionBeanHelper&) = delete;
    ProjectionBeanHelper& operator=(const ProjectionBeanHelper&) = delete;

    void keyReleased(host::KeyEvent& e) override;

    // --- ProjLink --------------------------------------------------------------------------
    void init(binding::ProjBinder* binder) override;
    bool notifySetData(binding::ProjBinder& binder) override;
    /// The record or the column's value changed: the control follows the binder's write
    /// permission again (a control bound while there was no record becomes editable once one
    /// is there), unless the application decided editability itself.
    void notifyDataChange(binding::ProjBinder& binder) override;

    /// Binds the mediator again to its own binding, which delivers the current value anew.
    virtual void notifyDataChange();
    /// The two diagnostic lines and the trace line of a failure, on the standard output.
    virtual void raiseException(const std::exception& ex);
    /// A failure no caller can be told of (on the event thread, in a listener): the two
    /// diagnostic lines, then the bound relation view's listeners hear it, so a navigator over
    /// the view shows it (see binding::Mediator::reportFailure); with nobody listening the
    /// trace line follows, as raiseException prints it.
    virtual void reportFailure(const std::exception& failure);
    virtual void setReadOnly(binding::ProjBinder* binder);
    virtual bool notifyInputChanged(const binding::BeanValue& input);

    // --- Binding (locked). At design time a binding is stored and nothing is resolved. ----
    /// Both values are stored first. A view whose name no data source has fails with
    /// BindingException "No data source named \"<name>\""; what else binding fails with is
    /// reported. Without a view or a projection the binding there was is given up.
    virtual void setBinding(binding::RelationView* rv, const std::string& projection);
    virtual void setDataBinding(const binding::Name& name);
    virtual binding::Name getDataBinding();
    virtual void setBinderDeterminesReadOnly(bool determines);
    /// 0 default, 1 null, 2 blank: only 1 stores an empty entry as SQL null.
    virtual void setTreatBlankAs(int mode);
    /// "Blank" -> 2, "Null" -> 1, anything else -> 0.
    virtual void setTreatBlankAsString(const std::string& mode);
    virtual void setDynamicUpdate(bool dynamicUpdate);
    virtual bool getDynamicUpdate();
    /// These two report what setBinding fails with and throw nothing.
    virtual void setProjection(const std::string& projection);
    virtual std::string getProjection();
    virtual void setRelationView(binding::RelationView* rv);
    virtual binding::RelationView* getRelationView();
    /// The view's name; "null" without a view or when asking it fails.
    virtual std::string getRelationViewName();
    virtual binding::ProjBinder* getBinder();

    // --- The control's events --------------------------------------------------------------
    void focusGained(host::FocusEvent& e) override;
    void focusLost(host::FocusEvent& e) override;
    void actionPerformed(host::ActionEvent& e) override;
    void itemStateChanged(host::ItemEvent& e) override;
    void textValueChanged(host::TextEvent& e) override;

    binding::Mediator* getMediator();
    virtual void setEmptyMeansNull(bool emptyMeansNull);
    virtual bool getEmptyMeansNull();

    // --- For the controls --------------------------------------------------------------------
    /// Shows a delivered value: runs `show` on the event thread, at once when called there with
    /// nothing of this helper still queued, else queued behind what is. What it throws is
    /// reported with raiseException. The control's own events it causes report no edit, and
    /// what the control then holds is remembered: an edit is reported only when the control
    /// holds something else (so leaving a field whose display differs from the stored text,
    /// "987-65-4321" for "987654321", changes nothing).
    void runOnEventThread(std::function<void()> show);
    /// The control is going: nothing is shown or reported any more and the binding is released
    /// (waiting for deliveries in progress). Controls call it first in their destructor.
    void dispose();

    /// The mediator, made at construction; the control is its output.
    const std::unique_ptr<binding::Mediator> m_Mediator;

private:
    void bind(const binding::Name& name);
    void reportEdit();

    binding::ProjBinder* m_ProjBinder = nullptr;
    int m_ColumnType = 0;
    bool m_IsBound = false;
    bool m_DynamicUpdate = true;
    std::atomic<bool> m_BinderDetermines{true};
    binding::BeanValue m_BinderData{""};
    binding::BeanValue m_ScreenData{""};
    binding::RelationView* m_RelationView = nullptr;
    std::string m_ProjectionName;
    ProjectionBean& m_ProjectionBean;
    std::vector<std::string> m_GetMethods{"getData()"};
    std::vector<std::string> m_SetMethods{"setData(Value)"};

    mutable std::recursive_mutex m_lock;
    /// A binding set at design time, kept unresolved until a binding call at run time.
    binding::Name m_DesignBinding;
    bool m_HasDesignBinding = false;
    /// The read-only state last given to the control by a binder: -1 none, 0 editable, 1 not.
    std::atomic<int> m_BinderReadOnly{-1};
    /// Deliveries to the control, closed by dispose(); a delivered value is shown holding its lock.
    const std::unique_ptr<detail::EventThreadCalls> m_Deliveries;
    /// Event thread only: a delivered value is being shown; what the control held afterwards
    /// (m_ScreenData) or after the last edit reported, once there is one.
    int m_Showing = 0;
    bool m_HasScreenData = false;
};

} // namespace formwork::db::awt
