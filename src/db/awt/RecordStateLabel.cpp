// SPDX-License-Identifier: MIT
// RecordStateLabel: its bean methods and the state caption; the mediator is ViewLabelImpl's.
#include "db/awt/RecordStateLabel.h"

#include "binding/BeanClass.h"
#include "db/resources/Bundles.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::awt {

namespace {
const rt::ResourceBundle& bundle() {
    db::resources::Bundles::registerAll();
    return rt::ResourceBundle::getBundle("varkin.brio.db.resources.ResBundle");
}
} // namespace

const binding::BeanClass& RecordStateLabel::beanClass() {
    static const binding::BeanClass c = [] {
        binding::BeanClass c("RecordStateLabel");
        c.add<RecordStateLabel>(
            "getText()", [](RecordStateLabel& l, binding::BeanClass::Args) { return l.getText(); });
        c.add<RecordStateLabel>("setText(Value)",
                                [](RecordStateLabel& l, binding::BeanClass::Args a) {
                                    // A call without arguments becomes an empty state, which is
                                    // not "0" and so shows the state caption with nothing after
                                    // it.
                                    l.setText(a.empty() ? std::string() : a[0].toString());
                                });
        return c;
    }();
    return c;
}

RecordStateLabel::RecordStateLabel()
    : ViewLabelImpl("RowState", {"getText()"}, {"setText(Value)"}, "<Record State Label>") {
    startMediator();
}

RecordStateLabel::~RecordStateLabel() {
    stopMediator();
}

void RecordStateLabel::setText(const std::string& state) {
    const rt::ResourceBundle& res = bundle();
    // The calls below name host::Label explicitly, because a plain setText would call this
    // override again without end. State "0" gives the query caption alone; "2" gives the state
    // caption with 2 appended.
    if (state == "0")
        host::Label::setText(res.getString("RecordStateLabel_QBE"));
    else
        host::Label::setText(res.getString("RecordStateLabel_State") + state);
}

} // namespace formwork::db::awt
