// SPDX-License-Identifier: MIT
// Both status bars release a message window once it has closed (after its closing handler has
// returned), however often the user opens and closes it, and the bar keeps working afterwards.
#include "../../support/GuiTest.h"
#include "ToolbarTestSupport.h"
#include "db/awt/DBStatusBar.h"
#include "db/awt/DBStatusBarHelper.h"
#include "db/swing/JDBStatusBar.h"
#include "host/ActionEvent.h"
#include "host/TextArea.h"
#include "host/Window.h"
#include "host/WindowEvent.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace formwork;

namespace {

template <class Bar> class DBStatusBarMessageWindowTest : public toolbartest::NavigatorFixture {
protected:
    using Window = typename Bar::SQLMessages;

    Window& open() {
        host::ActionEvent e(bar.getDetailButton(), host::ActionEvent::ACTION_PERFORMED, "Log");
        bar.btnDetails_ActionPerformed(e);
        auto* w = dynamic_cast<Window*>(bar.getHelper().getMessageWindow());
        EXPECT_NE(w, nullptr);
        return *w;
    }

    Bar bar;
};

using Bars = ::testing::Types<db::awt::DBStatusBar, db::swing::JDBStatusBar>;
TYPED_TEST_SUITE(DBStatusBarMessageWindowTest, Bars);

TYPED_TEST(DBStatusBarMessageWindowTest, AClosedWindowIsReleasedAndTheNextOneWorks) {
    std::vector<std::weak_ptr<typename TypeParam::SQLMessages>> closed;
    for (int i = 0; i < 4; ++i) {
        auto& w = this->open();
        EXPECT_TRUE(w.isVisible());
        closed.push_back(this->bar.getMessageWindowRef());
        ASSERT_EQ(closed.back().lock().get(), &w);
        // Closed the way the user closes it: through the window's own listener.
        host::WindowEvent closing(&w, host::WindowEvent::WINDOW_CLOSING);
        w.dispatchEvent(closing);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(this->bar.getHelper().getMessageWindow(), nullptr);
    }
    EXPECT_TRUE(guitest::waitUntil([&] {
        for (auto& weak : closed) {
            if (!weak.expired())
                return false;
        }
        return true;
    })) << "every closed window is released";

    this->bar.appendMessage("still logging", "SQL");
    auto& w = this->open();
    w.setVisibleFrame(true);
    this->bar.getHelper().setMask(true, db::awt::DBStatusBarHelper::sqlBit);
    this->bar.getHelper().displayText();
    EXPECT_EQ(static_cast<host::TextArea*>(w.getTextArea())->getText(), "\nstill logging");
    w.setVisibleFrame(false);
}

TYPED_TEST(DBStatusBarMessageWindowTest, ReplacingTheShownWindowClosesItThroughTheHelper) {
    auto& shown = this->open();
    std::weak_ptr<typename TypeParam::SQLMessages> old = this->bar.getMessageWindowRef();
    db::awt::DBStatusBarBase::SQLMessages* fresh = this->bar.getFormErrors();
    EXPECT_NE(fresh, &shown);
    EXPECT_FALSE(shown.isVisible());
    EXPECT_EQ(this->bar.getHelper().getMessageWindow(), nullptr)
        << "the helper no longer points at the replaced window";
    EXPECT_TRUE(guitest::waitUntil([&] { return old.expired(); }));
    EXPECT_EQ(this->bar.getMessageWindowRef().lock().get(), fresh);
}

} // namespace
