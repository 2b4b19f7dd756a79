// SPDX-License-Identifier: MIT
// The library's version: the macros a program compiles against and the version() it runs with.
#include "rt/Version.h"

#include <gtest/gtest.h>
#include <string>

using namespace formwork;

TEST(Version, MacrosAndRuntimeVersionAgree) {
    const std::string fromMacros = std::to_string(FORMWORK_VERSION_MAJOR) + "." +
                                   std::to_string(FORMWORK_VERSION_MINOR) + "." +
                                   std::to_string(FORMWORK_VERSION_PATCH);
    EXPECT_EQ(fromMacros, FORMWORK_VERSION_STRING);
    EXPECT_EQ(fromMacros, version());
    EXPECT_EQ("0.1.0", version());
}
