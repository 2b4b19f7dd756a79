// SPDX-License-Identifier: MIT
// Label: the text sits left, centred or right as asked, text set before or after the peer
// exists shows, and a bad alignment fails with the host's message.
#include "host/Label.h"

#include "host/Frame.h"
#include "rt/Exception.h"
#include "support/GuiTest.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>

using namespace formwork;

using host::Label;

namespace {

// Leftmost and rightmost columns holding text-coloured pixels, or {-1, -1}.
std::pair<int, int> inkedColumns(host::Component& c) {
    auto img = guitest::grab(c);
    std::pair<int, int> span{-1, -1};
    for (int x = 0; x < img->getWidth(); ++x) {
        for (int y = 0; y < img->getHeight(); ++y) {
            if (guitest::colorAt(*img, x, y) == host::Color::black) {
                span.first = span.first < 0 ? x : span.first;
                span.second = x;
                break;
            }
        }
    }
    return span;
}

} // namespace

TEST(LabelTest, AlignmentPlacesTheText) {
    host::Frame frame("labels");
    frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
    frame.setSize(300, 120);
    Label label("WWW");
    label.setForeground(host::Color::black);
    frame.add(&label);
    label.setBounds(0, 10, 240, 24);
    ASSERT_TRUE(guitest::showAndWait(frame));
    const auto left = inkedColumns(label);
    ASSERT_GE(left.first, 0) << "text set before the peer shows";
    EXPECT_LT(left.second, 80);
    label.setAlignment(Label::RIGHT);
    const auto right = inkedColumns(label);
    EXPECT_GT(right.first, 160);
    label.setAlignment(Label::CENTER);
    const auto centre = inkedColumns(label);
    EXPECT_LT(std::abs((centre.first + centre.second) / 2 - 120), 6);
    label.setText("");
    EXPECT_EQ(inkedColumns(label).first, -1) << "text set after the peer shows";
    try {
        label.setAlignment(5);
        FAIL();
    } catch (const rt::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "improper alignment: 5");
    }
    frame.remove(&label);
    frame.dispose();
}
