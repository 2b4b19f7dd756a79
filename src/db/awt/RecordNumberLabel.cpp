// SPDX-License-Identifier: MIT
// RecordNumberLabel: its bean methods and the row caption; the mediator is ViewLabelImpl's.
#include "db/awt/RecordNumberLabel.h"

#include "binding/BeanClass.h"
#include "db/awt/detail/MediatedLabelImplDefs.h"
#include "db/resources/Bundles.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::awt {

namespace detail {
// The plain labels' instantiations live here; RecordStateLabel uses them too.
template class MediatedLabelImpl<host::Label>;
template class ViewLabelImpl<host::Label>;
} // namespace detail

namespace {
const rt::ResourceBundle& bundle() {
    db::resources::Bundles::registerAll();
    return rt::ResourceBundle::getBundle("varkin.brio.db.resources.ResBundle");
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
    : ViewLabelImpl("RowNumber", {"getText()"}, {"setData(Value)"}, "<Record Number Label>") {
    startMediator();
}

RecordNumberLabel::~RecordNumberLabel() {
    stopMediator();
}

void RecordNumberLabel::setData(const binding::BeanValue& value) {
    const rt::ResourceBundle& res = bundle();
    std::string v = value.toString();
    // The value is compared as text. "0" shows the not-available caption alone; "7" shows the row
    // caption followed directly by 7, so any space between them must come from the resource.
    if (v == "0")
        setText(res.getString("RecordNumberLabel_NA"));
    else
        setText(res.getString("RecordNumberLabel_Row") + v);
}

} // namespace formwork::db::awt
