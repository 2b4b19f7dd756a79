// SPDX-License-Identifier: MIT
// DBToolbar: construction of the bevelled panel and button registration; binding and presses are
// ToolbarImpl's.
#include "db/awt/DBToolbar.h"

#include "base/Bevel.h"
#include "db/awt/DBToolbarHelper.h"
#include "db/awt/detail/ToolbarImplDefs.h"
#include "host/Button.h"
#include "host/FlowLayout.h"

namespace formwork::db::awt {

namespace detail {
template class ToolbarImpl<base::ToolBarPanel, host::Button>;
}

DBToolbar::DBToolbar() {
    // Each setting the base widget refuses is skipped.
    auto attempt = [](auto&& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    attempt([&] { setLayout(std::make_unique<host::FlowLayout>(host::FlowLayout::LEFT, 0, 0)); });
    attempt([&] { setBevelStyle(base::Bevel::RAISED); });
    attempt([&] { setInnerPaddings(host::Insets(0, 2, 2, 2)); });
    attempt([&] { setOuterPaddings(host::Insets(1, 1, 1, 1)); });
    attempt([&] { setBackground(host::Color::lightGray); });
}

DBToolbar::~DBToolbar() {
    stopListeningToAll();
    removeAll();
}

host::Component* DBToolbar::add(host::Component* component) {
    return host::Container::add(component);
}

host::Component* DBToolbar::add(host::Component* component, const std::string& function) {
    host::Container::add(component);
    repaint();
    listenTo(component);
    return getHelper().add(component, function);
}

host::Component* DBToolbar::remove(host::Component* component, const std::string& function) {
    host::Component* result = getHelper().remove(component, function);
    stopListening(component);
    host::Container::remove(component);
    return result;
}

std::string DBToolbar::functionPressed(const rt::Object* source) {
    return getFunctionString(source);
}

binding::QueryNavigator* DBToolbar::pressTarget() {
    return boundObject();
}

bool DBToolbar::ignoresFailureOf(const std::string& function) {
    return function == DBToolbarHelper::NEXT || function == DBToolbarHelper::PREVIOUS ||
           function == DBToolbarHelper::FIRST || function == DBToolbarHelper::LAST;
}

} // namespace formwork::db::awt
