// SPDX-License-Identifier: MIT
// ProjectionBeanHelper: binding, edit reporting, write permission and the hand-over of
// delivered values to the event thread.
#include "db/awt/ProjectionBeanHelper.h"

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
        try {
            show();
        } catch (const std::exception& e) {
            raiseException(e);
        } catch (...) {
            raiseException(rt::RuntimeException("unknown exception"));
        }
        // Even a value that could not be shown leaves the control holding nothing the user
        // typed: what it holds must not be written over the new record.
        try {
            m_ScreenData = m_ProjectionBean.getData();
            m_HasScreenData = true;
        } catch (const std::exception& e) {
            raiseException(e);
        }
    });
}

void ProjectionBeanHelper::reportEdit() {
    // The control's own events while a delivered value is shown are not the user's edits.
    if (m_Showing > 0)
        return;
    binding::BeanValue entered = m_ProjectionBean.getData();
    if (m_HasScreenData && entered == m_ScreenData)
        return;
    m_Mediator->valueChanged();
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
        raiseException(e);
    }
    int readOnly = writable ? 0 : 1;
    if (m_BinderReadOnly.exchange(readOnly) != readOnly)
        m_ProjectionBean.setReadOnly(!writable);
}

void ProjectionBeanHelper::notifyDataChange() {
    setDataBinding(getDataBinding());
}

void ProjectionBeanHelper::raiseException(const std::exception& ex) {
    rt::printDiagnostic(ex, std::cout);
    rt::printException(ex, std::cout);
    std::cout.flush();
}

void ProjectionBeanHelper::setReadOnly(binding::ProjBinder* binder) {
    bool writable = false;
    if (binder) {
        try {
            writable = binder->isWritable();
        } catch (const std::exception& e) {
            raiseException(e);
            writable = false;
        }
    }
    m_BinderReadOnly.store(writable ? 0 : 1);
    m_ProjectionBean.setReadOnly(!writable);
}

bool ProjectionBeanHelper::notifyInputChanged(const binding::BeanValue&) {
    m_Mediator->valueChanged();
    return true;
}

void ProjectionBeanHelper::bind(const binding::Name& name) {
    if (host::Beans::isDesignTime()) {
        m_DesignBinding = name;
        m_HasDesignBinding = true;
        return;
    }
    m_Mediator->setDataBinding(name.getFullName());
    m_HasDesignBinding = false;
}

void ProjectionBeanHelper::setBinding(binding::RelationView* rv, const std::string& projection) {
    std::lock_guard lock(m_lock);
    m_RelationView = rv;
    m_ProjectionName = projection;
    if (!rv || projection.empty())
        return;
    try {
        bind(binding::Name(rv->getName(), projection));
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
    m_BinderDetermines.store(determines);
}

void ProjectionBeanHelper::setTreatBlankAs(int mode) {
    std::lock_guard lock(m_lock);
    m_Mediator->setEmptyMeansNull(mode == 1);
}

void ProjectionBeanHelper::setTreatBlankAsString(const std::string& mode) {
    std::lock_guard lock(m_lock);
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
    setBinding(m_RelationView, projection);
}

std::string ProjectionBeanHelper::getProjection() {
    std::lock_guard lock(m_lock);
    return m_ProjectionName;
}

void ProjectionBeanHelper::setRelationView(binding::RelationView* rv) {
    std::lock_guard lock(m_lock);
    setBinding(rv, m_ProjectionName);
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
