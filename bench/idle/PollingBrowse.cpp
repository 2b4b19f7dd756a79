// SPDX-License-Identifier: MIT
// The form browser's window kept open the way it was before Toolkit::run(): pump pending events,
// sleep 10 ms, again. Only the idle benchmark runs it, to show what that loop cost at rest.
#include "browse/BrowserDatabase.h"
#include "browse/BrowserFrame.h"
#include "host/Beans.h"
#include "host/EventQueue.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

using namespace formwork;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DB_URL\n", argv[0]);
        return 2;
    }
    host::Beans::setDesignTime(false);
    auto database = browse::BrowserDatabase::open(argv[1]);
    host::EventQueue::invokeLater([] {});
    browse::BrowserFrame frame(*database);
    frame.showTable(database->getTables().front());
    frame.setVisible(true);
    for (;;) {
        host::EventQueue::dispatchPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
