// SPDX-License-Identifier: MIT
// Drives the browser frame in whatever window system the toolkit runs on (the window suite runs
// it under Xvfb): shows products, moves to record 2, types a new name into the form, saves, and
// writes a PNG of the window. Prints "saved <id> <message>" and exits 0 when all of it worked.
#include "binding/QueryNavigator.h"
#include "binding/RelationView.h"
#include "browse/BrowserDatabase.h"
#include "browse/BrowserFrame.h"
#include "host/Beans.h"
#include "host/Button.h"
#include "host/EventQueue.h"
#include "host/Image.h"
#include "host/KeyEvent.h"
#include "host/Robot.h"
#include "host/TextComponent.h"
#include "rt/Locale.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

using namespace formwork;

namespace {

bool waitUntil(const std::function<bool()>& pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        host::EventQueue::dispatchPending();
        std::this_thread::yield();
    }
    return true;
}

int fail(const std::string& what) {
    std::cerr << "probe: " << what << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return fail("usage: probe NAME FILE.png");
    // The first call into the event queue starts the toolkit on this thread.
    host::EventQueue::invokeLater([] {});
    host::EventQueue::dispatchPending();
    host::Beans::setDesignTime(false);
    rt::Locale::setDefault(rt::Locale::US);
    auto db = browse::BrowserDatabase::open("");
    int rc = 0;
    {
        browse::BrowserFrame frame(*db);
        frame.showTable("products");
        frame.setVisible(true);
        if (!waitUntil([&] { return frame.isShowing() && frame.isValid(); }))
            return fail("the window did not show");
        host::Robot robot;
        robot.mouseClick(*frame.getButton("NEXT"), 6, 6);
        if (frame.getNavigator()->getCurrentRowNumber() != 2)
            return fail("Next did not move to record 2");
        auto* name = dynamic_cast<host::TextComponent*>(frame.getControl("name"));
        robot.mouseClick(*name, 10, 10);
        if (!waitUntil([&] { return name->hasFocus(); }))
            return fail("the name field took no focus");
        name->selectAll();
        robot.keyType(*name, host::KeyEvent::VK_BACK_SPACE);
        robot.typeText(*name, argv[1]);
        robot.mouseClick(*frame.getButton("SAVE"), 6, 6);
        waitUntil([&] { return !frame.getMessage().empty(); });
        binding::RelationView& rv = *frame.getRelationView();
        const std::string id = rv.getStringValue(rv.findProjByName("id"));
        host::EventQueue::dispatchPending();
        auto image = frame.grabImage();
        if (!image)
            return fail("the window could not be captured");
        image->savePng(argv[2]);
        std::cout << "saved " << id << " " << frame.getMessage() << "\n";
        rc = frame.getMessage() == "Saved." ? 0 : 1;
    }
    host::EventQueue::dispatchPending();
    return rc;
}
