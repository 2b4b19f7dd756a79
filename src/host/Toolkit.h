// SPDX-License-Identifier: MIT
/// \class formwork::host::Toolkit
/// Toolkit: the process-wide access point to the windowing system: screen facts, images, font
/// measures, the beep, and the event loop a program blocks in.
///
/// The application object. Formwork runs on one QApplication. A program that embeds Formwork in a
/// Qt application creates its QApplication first (before the first Formwork component, event
/// queue call or Toolkit call); Formwork then adopts it: it runs on that application's thread,
/// leaves its quit-on-last-window rule alone and never deletes it. Otherwise Formwork creates a
/// QApplication of its own on first use. A QApplication the program creates after that one (Qt
/// lets the second silently take over) makes the next Formwork call that starts the toolkit throw
/// rt::IllegalStateException; the fix is to create the QApplication first.
#pragma once

#include "host/Dimension.h"
#include "host/Export.h"
#include "host/FontMetrics.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace formwork::host {

class Image;
class PrintJob;

class FORMWORK_HOST_EXPORT Toolkit {
public:
    static Toolkit& getDefaultToolkit();

    /// Never throws: an image that cannot be read or decoded comes back broken (Image::isError).
    std::shared_ptr<Image> getImage(const std::string& pathOrUrl);
    std::shared_ptr<Image> createImage(const std::string& pathOrUrl) { return getImage(pathOrUrl); }
    std::shared_ptr<Image> createImage(std::span<const std::uint8_t> bytes);
    std::shared_ptr<Image> createImage(std::span<const std::uint8_t> bytes, int offset, int length);

    /// Images decode at once: prepareImage is always true and checkImage reports ALLBITS (or
    /// ERROR|ABORT for a broken image).
    bool prepareImage(const Image* img, int w, int h, class ImageObserver* observer);
    int checkImage(const Image* img, int w, int h, class ImageObserver* observer);

    void beep();
    Dimension getScreenSize();
    /// Dots per inch of the primary screen (96 under the offscreen platform).
    int getScreenResolution();
    FontMetrics getFontMetrics(const class Font& font);
    /// Flushes pending window-system drawing.
    void sync();
    /// A job on the default printer; throws IOException as PrintJob::toDefaultPrinter.
    std::unique_ptr<PrintJob> getPrintJob(const std::string& title);

    // ---- The event loop ----
    /// Blocks in Qt's event loop on the event thread (starting the toolkit there when nothing did
    /// yet) until quit() or, while getQuitOnLastFrameClosed() holds, until no Frame is showing
    /// any more after one was hidden or disposed. Window-system events, posted calls and events
    /// are delivered meanwhile; an idle run() sleeps in the window system's wait (no polling, no
    /// timers of ours). Calls may nest (a posted call may run() again); quit() ends all of them.
    /// Throws rt::IllegalStateException on any other thread than the event thread.
    /// Static: Toolkit::run(); getDefaultToolkit().run() means the same.
    static void run();
    /// Ends run(); callable from any thread (posted to the event thread when called elsewhere).
    /// Without a run() in progress by the time it reaches the event thread it does nothing.
    static void quit();
    /// Whether a run() is in progress (event thread's view; any thread may ask).
    bool isRunning() const;
    /// On by default: hiding or disposing the last showing Frame ends run().
    void setQuitOnLastFrameClosed(bool quit);
    bool getQuitOnLastFrameClosed() const;

private:
    Toolkit() = default;
};

} // namespace formwork::host
