// SPDX-License-Identifier: MIT
// Starting the toolkit without seeing Qt: the one detail header that includes no Qt, so program
// and test mains outside fw_host can start the GUI thread before anything else.
#pragma once

namespace formwork::host::detail {

// Creates the QApplication on first use, or adopts one that already exists. The thread that
// calls it first becomes the GUI (event) thread, so programs and test mains call it on the main
// thread before anything else. Without a display (no DISPLAY / WAYLAND_DISPLAY) and with no
// QT_QPA_PLATFORM chosen, the offscreen platform is selected. The application lives until the
// process ends unless shutdownApplication() is called.
void ensureApplication();
// Destroys the application this toolkit created (not one it adopted), on the GUI thread, once
// every peer is gone; an orderly exit path may call it last. Nothing may use the toolkit after.
void shutdownApplication();
// Throws rt::IllegalStateException when QCoreApplication::instance() is no longer the
// application the toolkit runs on (the program made a second one after the toolkit's, or
// destroyed the one the toolkit adopted). Nothing before the toolkit starts.
void checkApplication();
// True on the thread that runs the Qt event loop (false before the application exists).
bool isGuiThread();

} // namespace formwork::host::detail
