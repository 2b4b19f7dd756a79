// SPDX-License-Identifier: MIT
// The exit rule: a program that ends with windows still open (never disposed, never
// destroyed) exits cleanly, and the rule takes down only the toolkit's own windows.
#include "host/Canvas.h"
#include "host/Frame.h"
#include "support/GuiTest.h"

#include <QtCore/QObject>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace formwork;

using namespace host;

TEST(ToolkitExitTest, ExitWithWindowsStillOpenIsClean) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static Frame frame("left open"); // destroyed after the exit rule ran
            Frame onStack("also open");      // never destroyed: exit() does not unwind
            Canvas c;
            onStack.add(&c);
            for (Frame* f : {&frame, &onStack}) {
                f->setSize(60, 40);
                guitest::showAndWait(*f);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

void reportDeletion(QObject* o, const char* msg, bool fatal) {
    QObject::connect(o, &QObject::destroyed, [msg, fatal] {
        (void)!::write(2, msg, std::strlen(msg));
        if (fatal)
            std::_Exit(7);
    });
}

// In a child process: an application window beside a frame of ours, both left open at exit.
[[noreturn]] void exitWithAForeignWindowOpen() {
    auto* foreign = new QWidget;
    auto* inner = new QWidget(foreign);
    foreign->resize(80, 60);
    foreign->show();
    reportDeletion(foreign, "foreign window deleted\n", true);
    reportDeletion(inner, "foreign child deleted\n", true);
    auto* ours = new Frame("ours"); // left open, never destroyed
    ours->setSize(60, 40);
    guitest::showAndWait(*ours);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() == QStringLiteral("ours"))
            reportDeletion(w, "own window deleted\n", false);
    }
    std::exit(0);
}

} // namespace

TEST(ToolkitExitTest, ExitLeavesTheApplicationsOwnWindowsAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWithAForeignWindowOpen(), ::testing::ExitedWithCode(0), "own window deleted");
}
