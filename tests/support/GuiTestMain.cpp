// SPDX-License-Identifier: MIT
// Main of the GUI test binaries: the toolkit starts on the main thread, which thereby becomes the
// event thread, before any test runs; pending work is carried out before the exit rule runs.
#include "host/EventQueue.h"

#include <gtest/gtest.h>

using namespace formwork;

int main(int argc, char** argv) {
    // The first call into the event queue starts the toolkit on this thread.
    host::EventQueue::invokeLater([] {});
    host::EventQueue::dispatchPending();
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    host::EventQueue::dispatchPending();
    return rc;
}
