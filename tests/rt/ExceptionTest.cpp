// SPDX-License-Identifier: MIT
// Exception: the diagnostic formats other layers print.
#include "rt/Exception.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

using namespace formwork;

// Prints exceptions into string streams and compares the whole text, line ends included. One form
// is a two-line diagnostic, the other a single line with name and message. It also checks that the
// class name comes through for foreign and derived types, and that specific exceptions can be
// caught by their base.
TEST(Exception, DiagnosticAndTraceForms) {
    rt::IllegalArgumentException e("Illegal alignment style");
    std::ostringstream diag, trace;
    e.printDiagnostic(diag);
    rt::printException(e, trace);
    EXPECT_EQ(diag.str(), "Exception class [IllegalArgumentException]\nException message [Illegal "
                          "alignment style]\n");
    EXPECT_EQ(trace.str(), "IllegalArgumentException: Illegal alignment style\n");
    EXPECT_STREQ(e.what(), "Illegal alignment style");

    std::ostringstream plain;
    // Without a message the colon is left out as well.
    rt::printException(rt::NullPointerException(), plain);
    EXPECT_EQ(plain.str(), "NullPointerException\n");

    std::ostringstream foreign;
    rt::printDiagnostic(std::runtime_error("boom"), foreign);
    EXPECT_EQ(foreign.str(), "Exception class [std::runtime_error]\nException message [boom]\n");

    // Layers derive with their own short name.
    class SQLException : public rt::Exception {
    public:
        // The name handed to the base is the one exceptionClassName() reports, without any
        // namespace or enclosing scope.
        SQLException() : rt::Exception("SQLException", "no table") {}
    };
    EXPECT_EQ(rt::exceptionClassName(SQLException()), "SQLException");
    EXPECT_THROW(throw rt::SocketTimeoutException("Read timed out"), rt::IOException);
    EXPECT_THROW(throw rt::NumberFormatException("x"), rt::IllegalArgumentException);
}

// Whatever an exception's text or its own printing says, what the print functions write is
// masked: the library's output points for failures.
TEST(Exception, PrintedFormsAreMasked) {
    class Loud : public rt::Exception {
    public:
        Loud() : rt::Exception("Loud", "open postgresql://ann:hunter2@db/x") {}
        void printStackTrace(std::ostream& out) const override {
            out << "Loud: PASSWORD 'hunter2' in " << getMessage() << '\n';
        }
    };
    std::ostringstream trace, diag, foreign;
    rt::printException(Loud(), trace);
    rt::printDiagnostic(Loud(), diag);
    rt::printException(std::runtime_error("host=h password=hunter2"), foreign);
    EXPECT_EQ(trace.str(), "Loud: PASSWORD '****' in open postgresql://ann:****@db/x\n");
    EXPECT_EQ(diag.str(), "Exception class [Loud]\nException message [open "
                          "postgresql://ann:****@db/x]\n");
    EXPECT_EQ(foreign.str(), "std::runtime_error: host=h password=****\n");
    EXPECT_EQ(Loud().toString(), "Loud: open postgresql://ann:****@db/x");
    EXPECT_EQ(Loud().getMessage(), "open postgresql://ann:hunter2@db/x") << "the message is data";
}
