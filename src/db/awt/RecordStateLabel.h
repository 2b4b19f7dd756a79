// RecordStateLabel: a plain label showing the current record state of a data source, delivered by
// a mediator bound to its "RowState" pseudo-column.
#pragma once

#include "binding/Bean.h"
#include "host/Label.h"

#include <memory>
#include <string>
#include <vector>

namespace formwork::binding {
class BeanClass;
class Mediator;
class RelationView;
} // namespace formwork::binding

namespace formwork::db::awt {

class RecordStateLabel : public host::Label, public binding::Bean {
public:
    RecordStateLabel();
    ~RecordStateLabel() override;

    virtual void setDataSource(const std::string& name);
    virtual std::string getDataSource();
    // Binds to the view's name; a view that cannot be bound leaves the label unbound.
    virtual void setRelationView(binding::RelationView* view);
    virtual binding::RelationView* getRelationView();
    // The mediator's setter: "0" means query-by-example mode, anything else is the state.
    void setText(const std::string& state) override;

    binding::Mediator& getMediator() { return *m_Mediator; }
    static const binding::BeanClass& beanClass();
    const binding::BeanClass& getBeanClass() const override { return beanClass(); }

protected:
    std::unique_ptr<binding::Mediator> m_Mediator;
    std::vector<std::string> m_GetMethods{"getText()"};
    std::vector<std::string> m_SetMethods{"setText(Value)"};
    binding::RelationView* m_RelationView = nullptr;
};

} // namespace formwork::db::awt
