// The exit rule: a program that ends with windows still open (never disposed, never
// destroyed) exits cleanly.
#include "host/Canvas.h"
#include "host/Frame.h"
#include "support/GuiTest.h"

#include <cstdlib>
#include <gtest/gtest.h>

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
