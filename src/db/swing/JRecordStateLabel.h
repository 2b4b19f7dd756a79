// JRecordStateLabel: a lightweight label showing the state of the current record of a data
// source, delivered by a mediator bound to its "RowState" pseudo-column.
#pragma once

#include "binding/Bean.h"
#include "binding/NavigatorRef.h"
#include "host/light/JLabel.h"

#include <memory>
#include <string>
#include <vector>

namespace formwork::binding {
class BeanClass;
class Mediator;
class QueryNavigator;
class RelationView;
} // namespace formwork::binding

namespace formwork::db::swing {

class JRecordStateLabel : public host::light::JLabel, public binding::Bean {
public:
    JRecordStateLabel();
    ~JRecordStateLabel() override;

    // Also finds the navigator of that name when none is set.
    virtual void setDataSource(const std::string& name);
    virtual std::string getDataSource();
    // Binds to the view's name; a view that cannot be bound leaves the label unbound.
    virtual void setRelationView(binding::RelationView* view);
    virtual binding::RelationView* getRelationView();
    virtual void setQueryNavigatorObject(binding::QueryNavigator* navigator);
    virtual binding::QueryNavigator* getQueryNavigatorObject();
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
    binding::NavigatorRef navigator;
};

} // namespace formwork::db::swing
