// SPDX-License-Identifier: MIT
// Toolkit: screen facts, image factories that never throw, font measures, and run()/quit() over
// Qt's own event loop with the last-frame rule.
#include "host/Toolkit.h"

#include "host/Image.h"
#include "host/ImageObserver.h"
#include "host/PrintJob.h"
#include "host/detail/HostRuntime.h"
#include "host/detail/QtBridge.h"
#include "rt/Exception.h"

#include <QtCore/QEventLoop>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <atomic>
#include <vector>

namespace formwork::host {

namespace {

struct LoopState {
    std::vector<QEventLoop*> loops; // the run() calls in progress, innermost last (event thread)
    bool viaExec = false;           // the outermost one runs in QCoreApplication::exec
    bool checkPosted = false;       // a last-frame check is on its way (event thread)
    std::atomic<int> running{0};
    std::atomic<bool> quitOnLastFrame{true};
};

LoopState& loopState() {
    static detail::NoDestructor<LoopState> state;
    return state.get();
}

void quitLoops() {
    LoopState& s = loopState();
    for (QEventLoop* loop : s.loops)
        loop->quit();
    if (s.viaExec)
        QCoreApplication::exit(0);
}

bool frameShowing() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->property(detail::kFramePeerProperty).toBool())
            return true;
    }
    return false;
}

} // namespace

namespace detail {

void topLevelPeerGone() {
    LoopState& s = loopState();
    if (s.running.load() == 0 || !s.quitOnLastFrame.load() || s.checkPosted)
        return;
    s.checkPosted = true;
    postToGui([] {
        LoopState& state = loopState();
        state.checkPosted = false;
        if (state.running.load() > 0 && state.quitOnLastFrame.load() && !frameShowing())
            quitLoops();
    });
}

} // namespace detail

// Serves screen facts, font measures, images and print jobs through one shared object that keeps
// no state of its own. Image loading turns standard exceptions into a broken image, which
// checkImage later reports as an error. The beep, screen and sync calls make sure the application
// exists before they touch Qt.
Toolkit& Toolkit::getDefaultToolkit() {
    static Toolkit toolkit;
    return toolkit;
}

std::shared_ptr<Image> Toolkit::getImage(const std::string& pathOrUrl) {
    try {
        return Image::fromUrl(pathOrUrl);
    } catch (const std::exception&) {
        return Image::createBroken();
    }
}

std::shared_ptr<Image> Toolkit::createImage(std::span<const std::uint8_t> bytes) {
    try {
        return Image::decode(bytes);
    } catch (const std::exception&) {
        return Image::createBroken();
    }
}

std::shared_ptr<Image> Toolkit::createImage(std::span<const std::uint8_t> bytes, int offset,
                                            int length) {
    // The signs are tested first because a negative int cast to size_t would become huge. With 10
    // bytes, offset 4 and length 6 pass, since 10 is not above 10, while length 7 gives a broken
    // image.
    if (offset < 0 || length < 0 || std::size_t(offset) + std::size_t(length) > bytes.size()) {
        return Image::createBroken();
    }
    return createImage(bytes.subspan(std::size_t(offset), std::size_t(length)));
}

bool Toolkit::prepareImage(const Image* img, int, int, ImageObserver*) {
    return true;
}

int Toolkit::checkImage(const Image* img, int, int, ImageObserver*) {
    // A null image is reported just like a broken one, so callers may pass null here.
    if (img == nullptr || img->isError()) {
        return ImageObserver::ERROR | ImageObserver::ABORT;
    }
    return ImageObserver::WIDTH | ImageObserver::HEIGHT | ImageObserver::PROPERTIES |
           ImageObserver::ALLBITS;
}

void Toolkit::beep() {
    detail::ensureApplication();
    QApplication::beep();
}

Dimension Toolkit::getScreenSize() {
    detail::ensureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    return detail::fromQSize(screen->geometry().size());
}

int Toolkit::getScreenResolution() {
    detail::ensureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    // Rounds to the nearest whole number where a plain cast would truncate, so 95.6 gives 96.
    return screen == nullptr ? 96 : int(std::lround(screen->logicalDotsPerInch()));
}

FontMetrics Toolkit::getFontMetrics(const Font& font) {
    return FontMetrics(font);
}

void Toolkit::sync() {
    detail::ensureApplication();
    QGuiApplication::sync();
}

std::unique_ptr<PrintJob> Toolkit::getPrintJob(const std::string& title) {
    return PrintJob::toDefaultPrinter(title);
}

// The loop sleeps in the event dispatcher's wait: posted calls wake it through Qt's own posted
// events (one per call), window-system events through the display connection.
void Toolkit::run() {
    detail::startToolkit();
    if (!detail::isGuiThread())
        throw rt::IllegalStateException(
            "Toolkit::run() must be called on the event thread (the thread that started the "
            "toolkit)");
    LoopState& s = loopState();
    QEventLoop loop;
    s.loops.push_back(&loop);
    ++s.running;
    struct Leave {
        LoopState& s;
        ~Leave() {
            s.loops.pop_back();
            --s.running;
        }
    } leave{s};
    // A QEventLoop refuses to start (-1) after the program ended QApplication::exec() once with
    // quit(); the application's own exec() starts afresh.
    if (loop.exec() == -1 && s.loops.size() == 1) {
        s.viaExec = true;
        QCoreApplication::exec();
        s.viaExec = false;
    }
}

void Toolkit::quit() {
    if (!detail::toolkitAlive())
        return;
    detail::runOnGui(quitLoops);
}

bool Toolkit::isRunning() const {
    return loopState().running.load() > 0;
}

void Toolkit::setQuitOnLastFrameClosed(bool quit) {
    loopState().quitOnLastFrame = quit;
}

bool Toolkit::getQuitOnLastFrameClosed() const {
    return loopState().quitOnLastFrame.load();
}

} // namespace formwork::host
