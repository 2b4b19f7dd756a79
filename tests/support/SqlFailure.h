// SPDX-License-Identifier: MIT
// The SQLException a call throws, for the tests that look into it; a test failure when it throws
// none.
#pragma once

#include "sql/SQLException.h"

#include <gtest/gtest.h>

namespace fwtest {

template <class F> formwork::sql::SQLException sqlFailure(F&& f) {
    try {
        f();
    } catch (const formwork::sql::SQLException& e) {
        return e;
    }
    ADD_FAILURE() << "no SQLException";
    return formwork::sql::SQLException("none");
}

} // namespace fwtest
