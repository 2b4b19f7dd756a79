// SPDX-License-Identifier: MIT
// JRecordStateLabel: its bean methods, navigator and the state caption; the mediator is
// ViewLabelImpl's.
#include "db/swing/JRecordStateLabel.h"

#include "binding/BeanClass.h"
#include "binding/QueryNavigator.h"
#include "db/awt/detail/MediatedLabelImplDefs.h"
#include "db/resources/Bundles.h"
#include "db/swing/SwingResourceLoader.h"
#include "host/Beans.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::awt::detail {
template class MediatedLabelImpl<host::light::JLabel>;
template class ViewLabelImpl<host::light::JLabel>;
} // namespace formwork::db::awt::detail

namespace formwork::db::swing {

namespace {
// Turns the record state delivered by the mediator into a localized caption on the label itself. A
// data source can be given by name, by navigator or by relation view, and these ways meet in
// setDataSource(), which binds the mediator to the row state. From then on deliveries arrive
// through setText(), the setter named to the mediator. The mediator is wired up only outside
// design time.
std::string text(const char* key) {
    db::resources::Bundles::registerAll();
    return SwingResourceLoader::getInstance().getBundle().getString(key);
}
} // namespace

const binding::BeanClass& JRecordStateLabel::beanClass() {
    static const binding::BeanClass c = [] {
        binding::BeanClass c("JRecordStateLabel");
        // Reads back the complete caption, prefix included, since setText() stores nothing but the
        // finished text.
        c.add<JRecordStateLabel>("getText()", [](JRecordStateLabel& l, binding::BeanClass::Args) {
            return l.getText();
        });
        c.add<JRecordStateLabel>("setText(Value)",
                                 [](JRecordStateLabel& l, binding::BeanClass::Args a) {
                                     l.setText(a.empty() ? std::string() : a[0].toString());
                                 });
        return c;
    }();
    return c;
}

JRecordStateLabel::JRecordStateLabel()
    : ViewLabelImpl("RowState", {"getText()"}, {"setText(Value)"}, "<Record State Label>") {
    setToolTipText(text("JRecordStateLabel_Tip"));
    startMediator();
}

JRecordStateLabel::~JRecordStateLabel() {
    stopMediator();
}

void JRecordStateLabel::setDataSource(const std::string& name) {
    ViewLabelImpl::setDataSource(name);
    if (!navigator)
        navigator = binding::QueryNavigator::getQueryNavigatorObject(name);
}

void JRecordStateLabel::setQueryNavigatorObject(binding::QueryNavigator* nav) {
    navigator = nav;
    if (nav && !host::Beans::isDesignTime())
        setDataSource(nav->getName());
}

binding::QueryNavigator* JRecordStateLabel::getQueryNavigatorObject() {
    return navigator;
}

void JRecordStateLabel::setText(const std::string& state) {
    // The calls name the base class because a plain setText() would call this override again
    // without end. A state of "3" becomes "State:3" in English; "0" selects a complete text of its
    // own.
    if (state == "0")
        host::light::JLabel::setText(text("JRecordStateLabel_QBE"));
    else
        host::light::JLabel::setText(text("JRecordStateLabel_State") + state);
}

} // namespace formwork::db::swing
