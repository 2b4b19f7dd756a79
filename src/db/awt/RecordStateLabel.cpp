// RecordStateLabel: mediator set-up and the state caption.
#include "db/awt/RecordStateLabel.h"

#include "binding/BeanClass.h"
#include "binding/Mediator.h"
#include "binding/Name.h"
#include "binding/RelationView.h"
#include "db/resources/Bundles.h"
#include "host/Beans.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::awt {

namespace {
constexpr const char* BUNDLE = "varkin.brio.db.resources.ResBundle";

const rt::ResourceBundle& bundle() {
    db::resources::Bundles::registerAll();
    return rt::ResourceBundle::getBundle(BUNDLE);
}
} // namespace

const binding::BeanClass& RecordStateLabel::beanClass() {
    static const binding::BeanClass c = [] {
        binding::BeanClass c("RecordStateLabel");
        c.add<RecordStateLabel>(
            "getText()", [](RecordStateLabel& l, binding::BeanClass::Args) { return l.getText(); });
        c.add<RecordStateLabel>("setText(Value)",
                                [](RecordStateLabel& l, binding::BeanClass::Args a) {
                                    l.setText(a.empty() ? std::string() : a[0].toString());
                                });
        return c;
    }();
    return c;
}

RecordStateLabel::RecordStateLabel()
    : host::Label("<Record State Label>"), m_Mediator(std::make_unique<binding::Mediator>()) {
    if (host::Beans::isDesignTime())
        return;
    m_Mediator->setOutput(this);
    m_Mediator->setSetMethods(m_SetMethods);
    m_Mediator->setGetMethods(m_GetMethods);
}

RecordStateLabel::~RecordStateLabel() {
    // The mediator may deliver from another thread: it goes before the label does.
    m_Mediator.reset();
}

void RecordStateLabel::setDataSource(const std::string& name) {
    m_Mediator->setDataBinding(binding::Name(name, "RowState").getFullName());
}

std::string RecordStateLabel::getDataSource() {
    return binding::Name(m_Mediator->getDataBinding()).getDataSourceName();
}

void RecordStateLabel::setRelationView(binding::RelationView* view) {
    m_RelationView = view;
    if (!view)
        return;
    try {
        setDataSource(view->getName());
    } catch (const std::exception&) {
        // A view not registered as a data source leaves the label as it is.
    }
}

binding::RelationView* RecordStateLabel::getRelationView() {
    return m_RelationView;
}

void RecordStateLabel::setText(const std::string& state) {
    const rt::ResourceBundle& res = bundle();
    if (state == "0")
        host::Label::setText(res.getString("RecordStateLabel_QBE"));
    else
        host::Label::setText(res.getString("RecordStateLabel_State") + state);
}

} // namespace formwork::db::awt
