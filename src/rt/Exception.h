// SPDX-License-Identifier: MIT
/// \file
/// Exception: the failure kinds of the whole library, each carrying the short class name the
/// diagnostics print and an exact message. Later layers derive their own (sql::SQLException …).
#pragma once

#include "rt/Export.h"

#include <exception>
#include <iosfwd>
#include <string>
#include <utility>

namespace formwork::rt {

/// Root of every library failure. Layer failures (sql::SQLException, db::awt::DataNotAvailable,
/// db::awt::TypeNotSupported …) derive from it directly and pass their own short class name.
class FORMWORK_RT_EXPORT Exception : public std::exception {
public:
    Exception(std::string className, std::string message);

    const std::string& getClassName() const noexcept { return m_className; }
    const std::string& getMessage() const noexcept { return m_message; }
    /// The message alone, so what() reads like the host's getMessage().
    const char* what() const noexcept override { return m_message.c_str(); }

    /// "ClassName: message", or the class name alone when there is no message; masked
    /// (maskSecrets), as are the two forms below.
    virtual std::string toString() const;
    /// The two diagnostic lines: Exception class [..] / Exception message [..].
    virtual void printDiagnostic(std::ostream& out) const;
    /// The one-line trace form ("ClassName: message"); there is no call stack to print.
    virtual void printStackTrace(std::ostream& out) const;

private:
    std::string m_className;
    std::string m_message;
};

/// Failures of programming or state, the host's unchecked kinds.
class FORMWORK_RT_EXPORT RuntimeException : public Exception {
public:
    explicit RuntimeException(std::string message = {})
        : Exception("RuntimeException", std::move(message)) {}

protected:
    RuntimeException(std::string className, std::string message)
        : Exception(std::move(className), std::move(message)) {}
};

#define FW_RT_EXCEPTION(Name, Base)                                                                \
    class FORMWORK_RT_EXPORT Name : public Base {                                                  \
    public:                                                                                        \
        explicit Name(std::string message = {}) : Base(#Name, std::move(message)) {}               \
                                                                                                   \
    protected:                                                                                     \
        Name(std::string className, std::string message)                                           \
            : Base(std::move(className), std::move(message)) {}                                    \
    };

FW_RT_EXCEPTION(IllegalArgumentException, RuntimeException)
FW_RT_EXCEPTION(NumberFormatException, IllegalArgumentException)
FW_RT_EXCEPTION(IllegalStateException, RuntimeException)
FW_RT_EXCEPTION(NullPointerException, RuntimeException)
FW_RT_EXCEPTION(UnsupportedOperationException, RuntimeException)
FW_RT_EXCEPTION(IndexOutOfBoundsException, RuntimeException)
FW_RT_EXCEPTION(ClassCastException, RuntimeException)
FW_RT_EXCEPTION(NoSuchElementException, RuntimeException)
FW_RT_EXCEPTION(NegativeArraySizeException, RuntimeException)
/// The thread was interrupted while it slept or waited (checked in the host, like IOException).
FW_RT_EXCEPTION(InterruptedException, Exception)

/// Input/output failures; the socket kinds are what the network code throws.
FW_RT_EXCEPTION(IOException, Exception)
FW_RT_EXCEPTION(EOFException, IOException)
FW_RT_EXCEPTION(FileNotFoundException, IOException)
FW_RT_EXCEPTION(MalformedURLException, IOException)
FW_RT_EXCEPTION(UnknownHostException, IOException)
FW_RT_EXCEPTION(SocketException, IOException)
FW_RT_EXCEPTION(ConnectException, SocketException)
FW_RT_EXCEPTION(InterruptedIOException, IOException)
FW_RT_EXCEPTION(SocketTimeoutException, InterruptedIOException)

#undef FW_RT_EXCEPTION

/// A resource bundle or one of its keys is missing.
class FORMWORK_RT_EXPORT MissingResourceException : public RuntimeException {
public:
    MissingResourceException(std::string message, std::string className, std::string key)
        : RuntimeException("MissingResourceException", std::move(message)),
          m_bundleClassName(std::move(className)), m_key(std::move(key)) {}

    // The bundle's name (the host calls it the class name); getClassName() stays the
    // exception's own.
    const std::string& getBundleClassName() const noexcept { return m_bundleClassName; }
    const std::string& getKey() const noexcept { return m_key; }

private:
    std::string m_bundleClassName;
    std::string m_key;
};

/// The "reported and swallowed" convention: the trace form of an rt::Exception, or the type and
/// what() of any other std::exception, on `out`. Both print functions mask what they print
/// (maskSecrets), whatever an override of the member forms writes.
FORMWORK_RT_EXPORT void printException(const std::exception& e, std::ostream& out);
FORMWORK_RT_EXPORT void printException(const std::exception& e);
/// The two "Exception class [..]" / "Exception message [..]" lines for any std::exception.
FORMWORK_RT_EXPORT void printDiagnostic(const std::exception& e, std::ostream& out);
FORMWORK_RT_EXPORT void printDiagnostic(const std::exception& e);
/// The short class name of any exception (rt::Exception's own, else the demangled type name).
FORMWORK_RT_EXPORT std::string exceptionClassName(const std::exception& e);

} // namespace formwork::rt
