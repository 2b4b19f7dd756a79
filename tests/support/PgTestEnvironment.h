// SPDX-License-Identifier: MIT
// Stops the shared throwaway cluster when a test binary's run ends, even if cases failed. A test
// file that uses PgServer::shared() includes this header; the registration is made once per
// binary, however many of its files include it.
#pragma once

#include "support/PgServer.h"

#include <gtest/gtest.h>

namespace fwtest {

class PgEnvironment : public ::testing::Environment {
public:
    void TearDown() override { PgServer::stopShared(); }
};

inline const ::testing::Environment* const kPgEnvironment =
    ::testing::AddGlobalTestEnvironment(new PgEnvironment);

} // namespace fwtest
