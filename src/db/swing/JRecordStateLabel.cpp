// JRecordStateLabel: mediator set-up and the state caption.
#include "db/swing/JRecordStateLabel.h"

#include "binding/BeanClass.h"
#include "binding/Mediator.h"
#include "binding/Name.h"
#include "binding/QueryNavigator.h"
#include "binding/RelationView.h"
#include "db/resources/Bundles.h"
#include "db/swing/SwingResourceLoader.h"
#include "host/Beans.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::swing {

namespace {
std::string text(const char* key) {
    db::resources::Bundles::registerAll();
    return SwingResourceLoader::getInstance().getBundle().getString(key);
}
} // namespace

const binding::BeanClass& JRecordStateLabel::beanClass() {
    static const binding::BeanClass c = [] {
        binding::BeanClass c("JRecordStateLabel");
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
    : host::light::JLabel("<Record State Label>"),
      m_Mediator(std::make_unique<binding::Mediator>()) {
    setToolTipText(text("JRecordStateLabel_Tip"));
    if (host::Beans::isDesignTime())
        return;
    m_Mediator->setOutput(this);
    m_Mediator->setSetMethods(m_SetMethods);
    m_Mediator->setGetMethods(m_GetMethods);
}

JRecordStateLabel::~JRecordStateLabel() {
    // The mediator may deliver from another thread: it goes before the label does.
    m_Mediator.reset();
}

void JRecordStateLabel::setDataSource(const std::string& name) {
    m_Mediator->setDataBinding(binding::Name(name, "RowState").getFullName());
    if (!navigator)
        navigator = binding::QueryNavigator::getQueryNavigatorObject(name);
}

std::string JRecordStateLabel::getDataSource() {
    return binding::Name(m_Mediator->getDataBinding()).getDataSourceName();
}

void JRecordStateLabel::setRelationView(binding::RelationView* view) {
    m_RelationView = view;
    if (!view)
        return;
    try {
        setDataSource(view->getName());
    } catch (const std::exception&) {
        // A view not registered as a data source leaves the label as it is.
    }
}

binding::RelationView* JRecordStateLabel::getRelationView() {
    return m_RelationView;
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
    if (state == "0")
        host::light::JLabel::setText(text("JRecordStateLabel_QBE"));
    else
        host::light::JLabel::setText(text("JRecordStateLabel_State") + state);
}

} // namespace formwork::db::swing
