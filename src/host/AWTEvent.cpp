// SPDX-License-Identifier: MIT
// AWTEvent: the diagnostic text shared by every event.
#include "host/AWTEvent.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace formwork::host {

namespace {

// The event's own class name without namespaces ("MouseEvent").
std::string shortClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

} // namespace

std::string AWTEvent::paramString() const {
    return {};
}

std::string AWTEvent::toString() const {
    std::string text = shortClassName(typeid(*this)) + "[" + paramString() + "] on ";
    rt::Object* source = getSource();
    text += source ? source->toString() : std::string("null");
    return text;
}

} // namespace formwork::host
