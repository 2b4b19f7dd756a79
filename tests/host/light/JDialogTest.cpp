// SPDX-License-Identifier: MIT
// JDialog: children go into the content pane, which fills the dialog; a modal show returns once
// the dialog is hidden; closing follows the default close operation.
#include "host/light/JDialog.h"

#include "host/BorderLayout.h"
#include "host/EventQueue.h"
#include "host/Frame.h"
#include "host/light/JLabel.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>

using namespace formwork;

using host::light::JDialog;
using host::light::JLabel;

TEST(JDialogTest, ContentPaneHoldsTheChildren) {
    host::Frame owner("owner");
    JDialog dialog(&owner, "Log", false);
    auto* label = dialog.add(std::make_unique<JLabel>("hello"), host::BorderLayout::NORTH);
    EXPECT_EQ(label->getParent(), dialog.getContentPane());
    EXPECT_EQ(dialog.getComponentCount(), 1) << "only the content pane";
    dialog.setSize(200, 120);
    ASSERT_TRUE(guitest::showAndWait(dialog));
    const host::Insets in = dialog.getInsets();
    EXPECT_EQ(dialog.getContentPane()->getWidth(), 200 - in.left - in.right);
    EXPECT_EQ(label->getWidth(), dialog.getContentPane()->getWidth());
    EXPECT_THROW(dialog.setDefaultCloseOperation(7), rt::IllegalArgumentException);
    EXPECT_THROW(dialog.setContentPane(nullptr), rt::IllegalArgumentException);
    dialog.dispose();
}

TEST(JDialogTest, ModalShowReturnsWhenHidden) {
    host::Frame owner("owner");
    JDialog dialog(&owner, "modal", true);
    dialog.setSize(100, 80);
    bool sawVisible = false;
    host::EventQueue::invokeLater([&] {
        sawVisible = dialog.isVisible();
        dialog.setVisible(false);
    });
    dialog.setVisible(true); // runs a nested loop until hidden
    EXPECT_TRUE(sawVisible);
    EXPECT_FALSE(dialog.isVisible());
    dialog.dispose();
}
