// SPDX-License-Identifier: MIT
// Exception: diagnostics output shared by every failure kind; every form passes through the
// secret masking, since a failure's text may quote a connection string or a statement.
#include "rt/Exception.h"

#include "rt/Secrets.h"

#include <iostream>
#include <sstream>
#include <typeinfo>
#if defined(__GNUG__)
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#endif

namespace formwork::rt {

// Stores a class name and message for the library's exceptions and formats them, along with any
// other std::exception, for output. The free functions test with dynamic_cast: an rt Exception
// prints through its own virtual methods, so overrides take effect, while a foreign one gets a
// matching layout built from its type name and what(). The overloads without a stream write to
// std::cout.
Exception::Exception(std::string className, std::string message)
    : m_className(std::move(className)), m_message(std::move(message)) {}

std::string Exception::toString() const {
    if (m_message.empty())
        return maskSecrets(m_className);
    return maskSecrets(m_className + ": " + m_message);
}

void Exception::printDiagnostic(std::ostream& out) const {
    out << maskSecrets("Exception class [" + m_className + "]\n" + "Exception message [" +
                       m_message + "]\n");
}

void Exception::printStackTrace(std::ostream& out) const {
    out << toString() << '\n';
}

std::string exceptionClassName(const std::exception& e) {
    if (auto* ours = dynamic_cast<const Exception*>(&e))
        return ours->getClassName();
    const char* raw = typeid(e).name();
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete. If
    // demangling fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled)
        return demangled.get();
#endif
    return raw;
}

void printException(const std::exception& e, std::ostream& out) {
    std::ostringstream text;
    if (auto* ours = dynamic_cast<const Exception*>(&e)) {
        ours->printStackTrace(text);
    } else {
        std::string message = e.what();
        text << exceptionClassName(e);
        if (!message.empty())
            text << ": " << message;
        text << '\n';
    }
    out << maskSecrets(text.view());
}

void printException(const std::exception& e) {
    printException(e, std::cout);
}

void printDiagnostic(const std::exception& e, std::ostream& out) {
    std::ostringstream text;
    if (auto* ours = dynamic_cast<const Exception*>(&e))
        ours->printDiagnostic(text);
    else
        text << "Exception class [" << exceptionClassName(e) << "]\n"
             << "Exception message [" << e.what() << "]\n";
    out << maskSecrets(text.view());
}

void printDiagnostic(const std::exception& e) {
    printDiagnostic(e, std::cout);
}

} // namespace formwork::rt
