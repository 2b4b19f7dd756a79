// SPDX-License-Identifier: MIT
// The QApplication the toolkit runs on, and the cursor mapping.
#include "host/detail/QtBridge.h"

#include "rt/Exception.h"

#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <atomic>
#include <mutex>

namespace formwork::host::detail {

namespace {

// The application this toolkit created, null when it adopted one or shut it down.
QApplication*& ownedApplication() {
    // Returned by reference so that startApplication can fill the pointer and shutdownApplication
    // can clear it.
    static QApplication* owned = nullptr;
    return owned;
}

// The application the toolkit runs on (made or adopted); null before start and after shutdown.
std::atomic<QApplication*> g_application{nullptr};

QApplication* startApplication() {
    QCoreApplication* existing = QCoreApplication::instance();
    if (existing != nullptr) {
        auto* app = qobject_cast<QApplication*>(existing);
        if (app == nullptr) {
            throw rt::IllegalStateException("A non-widget Qt application is already running");
        }
        return app;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "formwork";
    static char* argv[] = {name, nullptr};
    // Not deleted at exit: widgets, fonts and images may be released by static destructors
    // after main returns, and they need the application still in place. An orderly exit path
    // can delete it through shutdownApplication().
    ownedApplication() = new QApplication(argc, argv);
    // Frames end Toolkit::run() by their own rule; Qt's would also end it when some dialog of
    // Qt's closes last, and would leave later event loops refusing to start.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return ownedApplication();
}

} // namespace

QApplication& application() {
    static std::mutex lock;
    std::lock_guard guard(lock);
    if (QApplication* ours = g_application.load()) {
        checkApplication();
        return *ours;
    }
    QApplication* app = startApplication();
    g_application = app;
    return *app;
}

void checkApplication() {
    QApplication* ours = g_application.load();
    if (ours == nullptr)
        return;
    QCoreApplication* now = QCoreApplication::instance();
    if (now == ours)
        return;
    if (now == nullptr)
        throw rt::IllegalStateException(
            "The QApplication Formwork runs on was destroyed while Formwork still uses it");
    if (ownedApplication() == ours)
        throw rt::IllegalStateException(
            "A second QApplication was created after Formwork started its own: create the "
            "QApplication before the first Formwork component, and Formwork uses it");
    throw rt::IllegalStateException(
        "The QApplication Formwork runs on was replaced by another: create a single "
        "QApplication before the first Formwork component");
}

void ensureApplication() {
    application();
}

void shutdownApplication() {
    QApplication*& owned = ownedApplication();
    if (owned == nullptr || !isGuiThread()) {
        return;
    }
    g_application = nullptr;
    delete owned;
    owned = nullptr;
}

bool isGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    // Before an application exists the answer is false on every thread.
    return app != nullptr && QThread::currentThread() == app->thread();
}

Qt::CursorShape toQtCursorShape(const Cursor& cursor) {
    switch (cursor.getType()) {
    case Cursor::CROSSHAIR_CURSOR:
        return Qt::CrossCursor;
    case Cursor::TEXT_CURSOR:
        return Qt::IBeamCursor;
    case Cursor::WAIT_CURSOR:
        return Qt::WaitCursor;
    // Qt has one shape per diagonal or axis, so opposite edges and corners share a case.
    case Cursor::SW_RESIZE_CURSOR:
    case Cursor::NE_RESIZE_CURSOR:
        return Qt::SizeBDiagCursor;
    case Cursor::SE_RESIZE_CURSOR:
    case Cursor::NW_RESIZE_CURSOR:
        return Qt::SizeFDiagCursor;
    case Cursor::N_RESIZE_CURSOR:
    case Cursor::S_RESIZE_CURSOR:
        return Qt::SizeVerCursor;
    case Cursor::W_RESIZE_CURSOR:
    case Cursor::E_RESIZE_CURSOR:
        return Qt::SizeHorCursor;
    case Cursor::HAND_CURSOR:
        return Qt::PointingHandCursor;
    case Cursor::MOVE_CURSOR:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Reverses the mapping above except where it merges two types: SW goes out as SizeBDiagCursor and
// comes back as NE. Unlisted shapes become the default Cursor.
Cursor fromQtCursorShape(Qt::CursorShape shape) {
    switch (shape) {
    case Qt::CrossCursor:
        return Cursor(Cursor::CROSSHAIR_CURSOR);
    case Qt::IBeamCursor:
        return Cursor(Cursor::TEXT_CURSOR);
    case Qt::WaitCursor:
    case Qt::BusyCursor:
        return Cursor(Cursor::WAIT_CURSOR);
    case Qt::SizeBDiagCursor:
        return Cursor(Cursor::NE_RESIZE_CURSOR);
    case Qt::SizeFDiagCursor:
        return Cursor(Cursor::SE_RESIZE_CURSOR);
    case Qt::SizeVerCursor:
        return Cursor(Cursor::S_RESIZE_CURSOR);
    case Qt::SizeHorCursor:
        return Cursor(Cursor::E_RESIZE_CURSOR);
    case Qt::PointingHandCursor:
        return Cursor(Cursor::HAND_CURSOR);
    case Qt::SizeAllCursor:
        return Cursor(Cursor::MOVE_CURSOR);
    default:
        return Cursor();
    }
}

} // namespace formwork::host::detail
