// SPDX-License-Identifier: MIT
// A Qt application that makes its QApplication before any Formwork call, then embeds a component
// and runs both its own exec() and Toolkit::run(); EmbedAdoptionTest runs it. Exit code 0 when
// Formwork adopted the application and every step held; another code names the step that failed.
#include "host/Canvas.h"
#include "host/EventQueue.h"
#include "host/Panel.h"
#include "host/QtEmbed.h"
#include "host/Toolkit.h"

#include <QtCore/QObject>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

using namespace formwork;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto* main = new QMainWindow; // left open at exit: the exit rule must not delete it
    QObject::connect(main, &QObject::destroyed, [] {
        static const char msg[] = "the application's window was deleted\n";
        (void)!::write(2, msg, sizeof msg - 1);
        std::_Exit(7);
    });
    auto panel = std::make_unique<host::Panel>();
    auto* canvas = panel->add(std::make_unique<host::Canvas>());
    canvas->setBackground(host::Color(0, 160, 0));
    main->setCentralWidget(new host::QtEmbed(std::move(panel)));
    main->resize(300, 200);
    main->show();
    if (QCoreApplication::instance() != &app ||
        host::Toolkit::getDefaultToolkit().getScreenSize().width <= 0)
        return 2; // Formwork made or found some other application

    // Posted calls reach the application's own loop.
    std::atomic<bool> posted{false};
    std::thread poster([&] {
        host::EventQueue::invokeLater([&] {
            posted = host::EventQueue::isDispatchThread();
            QCoreApplication::quit();
        });
    });
    app.exec();
    poster.join();
    if (!posted)
        return 3;

    // Toolkit::run() on the same application, ended from another thread.
    std::atomic<bool> served{false};
    std::thread quitter([&] {
        host::EventQueue::invokeAndWait([&] { served = true; });
        host::Toolkit::getDefaultToolkit().quit();
    });
    host::Toolkit::getDefaultToolkit().run();
    quitter.join();
    if (!served)
        return 4;
    std::puts("adopted");
    std::fflush(stdout);
    std::exit(0);
}
