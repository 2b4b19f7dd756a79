// SPDX-License-Identifier: MIT
// ProjectionBeanHelper: binding, edit reporting, write permission and the hand-over of
// delivered values to the event thread.
#include "db/awt/ProjectionBeanHelper.h"

#include "binding/DataSourceRegistry.h"
#include "binding/Mediator.h"
#include "binding/RelationView.h"
#include "db/awt/ProjectionBean.h"
#include "db/awt/detail/EventThreadCalls.h"
#include "host/Beans.h"
#include "rt/Exception.h"

#include <iostream>

namespace formwork::db::awt {

ProjectionBeanHelper::ProjectionBeanHelper(ProjectionBean& bean)
    : m_Mediator(std::make_unique<binding::Mediator>()), m_ProjectionBean(bean),
      m_Deliveries(std::make_unique<detail::EventThreadCalls>()) {
    m_Mediator->setOutput(&bean);
    m_Mediator->setSetMethods(m_SetMethods);
    m_Mediator->setGetMethods(m_GetMethods);
    // Bound to a column of a relation view, the helper hears the view as a projection link.
    m_Mediator->setProjLink(this);
}

ProjectionBeanHelper::~ProjectionBeanHelper() {
    dispose();
}

void ProjectionBeanHelper::dispose() {
    m_Deliveries->close();
    try {
        m_Mediator->setDataBinding("");
    } catch (const std::exception& e) {
        raiseException(e);
    }
}

void ProjectionBeanHelper::runOnEventThread(std::function<void()> show) {
    m_Deliveries->run([this, show = std::move(show)] {
        struct Showing {
            int& depth;
            explicit Showing(int& d) : depth(d) { ++depth; }
            ~Showing() { --depth; }
        } showing(m_Showing);
        // Shown on the event thread, a failure reaches nobody who called: the view's
        // navigator shows it.
        try {
            show();
        } catch (const std::exception& e) {
            reportFailure(e);
        } catch (...) {
            reportFailure(rt::RuntimeException("unknown exception"));
        }
        // Even a value that could not be shown leaves the control holding nothing the user
        // typed: what it holds must not be written over the new record.
        try {
            m_ScreenData = m_ProjectionBean.getData();
            m_HasScreenData = true;
        } catch (const std::exception& e) {
            reportFailure(e);
        }
    });
}

void ProjectionBeanHelper::reportEdit() {
    // The control's own events while a delivered value is shown are not the user's edits.
    if (m_Showing > 0)
        return;
    binding::BeanValue entered;
    try {
        entered = m_ProjectionBean.getData();
        if (m_HasScreenData && entered == m_ScreenData)
            return;
        m_Mediator->valueChanged();
    } catch (const std::exception& e) {
        // An entry the view refuses (on focus loss, Enter, a key): the user must see why; the
        // control keeps it and it is reported again at the next event.
        reportFailure(e);
        return;
    }
    // Only once written: a refused entry is reported again at the next event.
    m_ScreenData = entered;
    m_HasScreenData = true;
}

void ProjectionBeanHelper::keyReleased(host::KeyEvent&) {
    reportEdit();
}

void ProjectionBeanHelper::init(binding::ProjBinder* binder) {
    std::lock_guard lock(m_lock);
    m_IsBound = true;
    m_ProjBinder = binder;
    setReadOnly(binder);
}

bool ProjectionBeanHelper::notifySetData(binding::ProjBinder&) {
    return false;
}

void ProjectionBeanHelper::notifyDataChange(binding::ProjBinder& binder) {
    // Not locked: this arrives while a re-binding on another thread may wait for it.
    if (!m_BinderDetermines.load() || !m_Deliveries->isOpen())
        return;
    bool writable = false;
    try {
        // Query-by-example criteria go into every column, record or none.
        writable = binder.getRelationView()->isQBE() || binder.isWritable();
    } catch (const std::exception& e) {
        reportFailure(e);
    }
    int readOnly = writable ? 0 : 1;
    if (m_BinderReadOnly.exchange(readOnly) != readOnly)
        m_ProjectionBean.setReadOnly(!writable);
}

// Because the name goes through bind again, a design-time binding still held is resolved here once
// the program runs.
void ProjectionBeanHelper::notifyDataChange() {
    setDataBinding(getDataBinding());
}

void ProjectionBeanHelper::raiseException(const std::exception& ex) {
    rt::printDiagnostic(ex, std::cout);
    rt::printException(ex, std::cout);
    std::cout.flush();
}

void ProjectionBeanHelper::reportFailure(const std::exception& failure) {
    rt::printDiagnostic(failure, std::cout);
    std::cout.flush();
    m_Mediator->reportFailure(failure);
    std::cout.flush();
}

void ProjectionBeanHelper::setReadOnly(binding::ProjBinder* binder) {
    bool writable = false;
    if (binder) {
        try {
            writable = binder->isWritable();
        } catch (const std::exception& e) {
            reportFailure(e);
            writable = false;
        }
    }
    m_BinderReadOnly.store(writable ? 0 : 1);
    // The application's own "not editable", given before the binding, outlives it; a column
    // that cannot be written still makes the control read-only.
    if (!m_BinderDetermines.load() && writable)
        return;
    m_ProjectionBean.setReadOnly(!writable);
}

bool ProjectionBeanHelper::notifyInputChanged(const binding::BeanValue&) {
    m_Mediator->valueChanged();
    return true;
}

// Callers hold m_lock and catch what the mediator throws.
void ProjectionBeanHelper::bind(const binding::Name& name) {
    if (host::Beans::isDesignTime()) {
        m_DesignBinding = name;
        m_HasDesignBinding = true;
        return;
    }
    m_Mediator->setDataBinding(name.getFullName());
    // Cleared only after the mediator has taken the name: if that throws, getDataBinding still
    // answers the design-time name.
    m_HasDesignBinding = false;
}

void ProjectionBeanHelper::setBinding(binding::RelationView* rv, const std::string& projection) {
    std::lock_guard lock(m_lock);
    m_RelationView = rv;
    m_ProjectionName = projection;
    if (!rv || projection.empty()) {
        // Half a binding names no column: the one there was is given up, so that the control's
        // next change is written nowhere.
        if (!host::Beans::isDesignTime())
            m_Mediator->setDataBinding("");
        return;
    }
    const std::string viewName = rv->getName();
    // A view nobody can find (one without a name) would leave the control silently empty.
    if (!host::Beans::isDesignTime())
        binding::DataSourceRegistry::instance().resolve(viewName);
    try {
        bind(binding::Name(viewName, projection));
    } catch (const std::exception& e) {
        raiseException(e);
    }
}

void ProjectionBeanHelper::setDataBinding(const binding::Name& name) {
    std::lock_guard lock(m_lock);
    try {
        bind(name);
    } catch (const std::exception& e) {
        raiseException(e);
    }
}

binding::Name ProjectionBeanHelper::getDataBinding() {
    std::lock_guard lock(m_lock);
    if (m_HasDesignBinding)
        return m_DesignBinding;
    return binding::Name(m_Mediator->getDataBinding());
}

void ProjectionBeanHelper::setBinderDeterminesReadOnly(bool determines) {
    std::lock_guard lock(m_lock);
    // Atomic although written under the lock, because notifyDataChange reads it without locking.
    m_BinderDetermines.store(determines);
}

void ProjectionBeanHelper::setTreatBlankAs(int mode) {
    std::lock_guard lock(m_lock);
    // Modes 0 and 2 are the same to the mediator; only 1 turns the flag on.
    m_Mediator->setEmptyMeansNull(mode == 1);
}

void ProjectionBeanHelper::setTreatBlankAsString(const std::string& mode) {
    std::lock_guard lock(m_lock);
    // Compares the text itself, case included: "null" is not "Null" and gives mode 0.
    if (mode == BLANK)
        setTreatBlankAs(2);
    else if (mode == NULL_)
        setTreatBlankAs(1);
    else
        setTreatBlankAs(0);
}

void ProjectionBeanHelper::setDynamicUpdate(bool dynamicUpdate) {
    std::lock_guard lock(m_lock);
    m_DynamicUpdate = dynamicUpdate;
}

bool ProjectionBeanHelper::getDynamicUpdate() {
    std::lock_guard lock(m_lock);
    return m_DynamicUpdate;
}

void ProjectionBeanHelper::setProjection(const std::string& projection) {
    std::lock_guard lock(m_lock);
    try {
        setBinding(m_RelationView, projection);
    } catch (const std::exception& e) {
        raiseException(e);
    }
}

std::string ProjectionBeanHelper::getProjection() {
    std::lock_guard lock(m_lock);
    return m_ProjectionName;
}

void ProjectionBeanHelper::setRelationView(binding::RelationView* rv) {
    std::lock_guard lock(m_lock);
    try {
        setBinding(rv, m_ProjectionName);
    } catch (const std::exception& e) {
        raiseException(e);
    }
}

binding::RelationView* ProjectionBeanHelper::getRelationView() {
    std::lock_guard lock(m_lock);
    return m_RelationView;
}

std::string ProjectionBeanHelper::getRelationViewName() {
    std::lock_guard lock(m_lock);
    if (!m_RelationView)
        return "null";
    try {
        return m_RelationView->getName();
    } catch (const std::exception& e) {
        raiseException(e);
        return "null";
    }
}

binding::ProjBinder* ProjectionBeanHelper::getBinder() {
    std::lock_guard lock(m_lock);
    return m_ProjBinder;
}

void ProjectionBeanHelper::focusGained(host::FocusEvent&) {}

void ProjectionBeanHelper::focusLost(host::FocusEvent&) {
    reportEdit();
}

void ProjectionBeanHelper::actionPerformed(host::ActionEvent&) {
    reportEdit();
}

void ProjectionBeanHelper::itemStateChanged(host::ItemEvent&) {
    reportEdit();
}

void ProjectionBeanHelper::textValueChanged(host::TextEvent&) {
    reportEdit();
}

binding::Mediator* ProjectionBeanHelper::getMediator() {
    return m_Mediator.get();
}

void ProjectionBeanHelper::setEmptyMeansNull(bool emptyMeansNull) {
    m_Mediator->setEmptyMeansNull(emptyMeansNull);
}

bool ProjectionBeanHelper::getEmptyMeansNull() {
    return m_Mediator->getEmptyMeansNull();
}

} // namespace formwork::db::awt
