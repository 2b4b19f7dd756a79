// RecordNumberLabel: mediator set-up and the row caption.
#include "db/awt/RecordNumberLabel.h"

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

const binding::BeanClass& RecordNumberLabel::beanClass() {
    static const binding::BeanClass c = [] {
        binding::BeanClass c("RecordNumberLabel");
        c.add<RecordNumberLabel>("getText()", [](RecordNumberLabel& l, binding::BeanClass::Args) {
            return l.getText();
        });
        c.add<RecordNumberLabel>("setData(Value)",
                                 [](RecordNumberLabel& l, binding::BeanClass::Args a) {
                                     l.setData(a.empty() ? binding::BeanValue() : a[0]);
                                 });
        return c;
    }();
    return c;
}

RecordNumberLabel::RecordNumberLabel()
    : host::Label("<Record Number Label>"), m_Mediator(std::make_unique<binding::Mediator>()) {
    if (host::Beans::isDesignTime())
        return;
    m_Mediator->setOutput(this);
    m_Mediator->setSetMethods(m_SetMethods);
    m_Mediator->setGetMethods(m_GetMethods);
}

RecordNumberLabel::~RecordNumberLabel() {
    // The mediator may deliver from another thread: it goes before the label does.
    m_Mediator.reset();
}

void RecordNumberLabel::setDataSource(const std::string& name) {
    m_Mediator->setDataBinding(binding::Name(name, "RowNumber").getFullName());
}

std::string RecordNumberLabel::getDataSource() {
    return binding::Name(m_Mediator->getDataBinding()).getDataSourceName();
}

void RecordNumberLabel::setRelationView(binding::RelationView* view) {
    m_RelationView = view;
    if (!view)
        return;
    try {
        setDataSource(view->getName());
    } catch (const std::exception&) {
        // A view not registered as a data source leaves the label as it is.
    }
}

binding::RelationView* RecordNumberLabel::getRelationView() {
    return m_RelationView;
}

void RecordNumberLabel::setData(const binding::BeanValue& value) {
    const rt::ResourceBundle& res = bundle();
    std::string v = value.toString();
    if (v == "0")
        setText(res.getString("RecordNumberLabel_NA"));
    else
        setText(res.getString("RecordNumberLabel_Row") + v);
}

} // namespace formwork::db::awt
