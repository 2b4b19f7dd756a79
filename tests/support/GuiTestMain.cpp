// SPDX-License-Identifier: MIT
// Main of the GUI test binaries: the toolkit starts on the main thread, which thereby becomes the
// event thread, before any test runs; pending work is carried out before the exit rule runs.
#include "host/EventQueue.h"
#include "host/detail/HostRuntime.h"

#include <gtest/gtest.h>

using namespace formwork;

int main(int argc, char** argv) {
    host::detail::startToolkit();
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    host::EventQueue::dispatchPending();
    return rc;
}
