// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::JRecordNumberLabel
/// JRecordNumberLabel: a lightweight panel with a "Row" caption and the current row number of a
/// data source, delivered by a mediator bound to its "RowNumber" pseudo-column. Made editable,
/// the number becomes a field in which the user types a row number and presses Enter to go there.
/// Row numbers count from 1 (0: no current row).
#pragma once

#include "binding/BeanValue.h"
#include "binding/NavigatorRef.h"
#include "db/BarsExport.h"
#include "db/awt/MediatedLabelImpl.h"
#include "host/KeyAdapter.h"
#include "host/light/JPanel.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace formwork::binding {
class BeanClass;
class QueryNavigator;
} // namespace formwork::binding

namespace formwork::host::light {
class JLabel;
}

namespace formwork::db::awt::detail {
extern template class FORMWORK_DB_BARS_EXPORT MediatedLabelImpl<host::light::JPanel>;
}

namespace formwork::db::swing {

class FORMWORK_DB_BARS_EXPORT JRecordNumberLabel
    : public db::awt::detail::MediatedLabelImpl<host::light::JPanel> {
public:
    JRecordNumberLabel();
    ~JRecordNumberLabel() override;

    /// Also finds the navigator of that name when none is set.
    void setDataSource(const std::string& name) override;
    virtual void setQueryNavigatorObject(binding::QueryNavigator* navigator);
    virtual binding::QueryNavigator* getQueryNavigatorObject();
    /// The mediator's setter: "0" means there is no current row.
    virtual void setData(const binding::BeanValue& value);
    /// The text of the value component.
    virtual std::string getData();
    virtual void setEditable(bool edit);
    virtual bool isEditable();

    host::light::JLabel& getCaption() { return *RecLabel; }
    /// The value component: a JLabel, or a TextField while editable.
    host::Component* getValueComponent();
    static const binding::BeanClass& beanClass();
    const binding::BeanClass& getBeanClass() const override { return beanClass(); }

protected:
    /// Letters are refused; Enter jumps to the typed row.
    class VarkKey : public host::KeyAdapter {
    public:
        explicit VarkKey(JRecordNumberLabel& owner) : m_owner(owner) {}
        void keyTyped(host::KeyEvent& e) override;
        void keyPressed(host::KeyEvent& e) override;

    private:
        JRecordNumberLabel& m_owner;
    };

    binding::NavigatorRef navigator;
    std::unique_ptr<host::light::JLabel> RecLabel;
    host::Component* RecText = nullptr; // owned by the panel
    VarkKey m_key{*this};
    std::recursive_mutex m_textLock; // the mediator delivers from other threads
};

} // namespace formwork::db::swing
