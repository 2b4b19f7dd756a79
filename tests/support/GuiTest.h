// SPDX-License-Identifier: MIT
// Helpers for GUI tests running on the event thread (the test main starts the toolkit there):
// pumping events, waiting on a condition with a deadline, and reading what a component shows.
#pragma once

#include "host/Color.h"
#include "host/Component.h"
#include "host/EventQueue.h"
#include "host/Image.h"
#include "host/Window.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace guitest {
using namespace formwork;

// Runs everything pending on the event thread: window-system events, posted calls and events,
// repaints and deferred deletions.
inline void pumpEvents() {
    host::EventQueue::dispatchPending();
}

// Pumps events until pred() holds or deadlineMs passes; returns whether it held.
inline bool waitUntil(const std::function<bool()>& pred, int deadlineMs = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    for (;;) {
        pumpEvents();
        if (pred())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::yield();
    }
}

// What the component's peer shows now (children included); null without a peer.
inline std::shared_ptr<host::Image> grab(host::Component& c) {
    pumpEvents();
    return c.grabImage();
}

inline host::Color colorAt(const host::Image& image, int x, int y) {
    return host::Color(int(image.getRGB(x, y) | 0xFF000000u), true);
}

// The colour the component shows at (x, y) in its own coordinates.
inline host::Color pixelAt(host::Component& c, int x, int y) {
    auto image = grab(c);
    return image ? colorAt(*image, x, y) : host::Color(0, 0, 0, 0);
}

// Shows the window and waits until it is on screen with its layout done.
inline bool showAndWait(host::Window& w, int deadlineMs = 5000) {
    w.setVisible(true);
    return waitUntil([&] { return w.isShowing() && w.isValid(); }, deadlineMs);
}

} // namespace guitest
