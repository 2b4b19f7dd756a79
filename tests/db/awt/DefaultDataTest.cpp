// SPDX-License-Identifier: MIT
// DefaultData: every operation reaches the data source for the proxy's own cell.
#include "db/awt/DefaultData.h"

#include "db/awt/DefaultDataSource.h"
#include "db/awt/TypeNotSupported.h"
#include "host/Image.h"

#include <gtest/gtest.h>

using namespace formwork;

using db::awt::Data;
using db::awt::DefaultData;
using db::awt::DefaultDataSource;

TEST(DefaultData, ForwardsToTheSourceForItsCell) {
    DefaultDataSource source(nullptr);
    DefaultData proxy(&source);
    proxy.setRowAndCol(2, 1);
    EXPECT_EQ(proxy.row(), 2);
    EXPECT_EQ(proxy.toString(), "");

    proxy.setText(std::string_view("日本"));
    EXPECT_EQ(source.toString(2, 1), "日本");
    proxy.insertChar(1, U'の');
    proxy.appendChar(U'!');
    EXPECT_EQ(proxy.toString(), "日の本!");
    proxy.deleteChar(1);
    EXPECT_EQ(proxy.subString(0, 2), "の本");
    proxy.setText(U'é');
    EXPECT_EQ(source.toString(2, 1), "é");
    proxy.clearText();
    EXPECT_EQ(source.toString(2, 1), "");

    auto image = host::Image::create(1, 1);
    proxy.setImage(image);
    EXPECT_EQ(proxy.toImage(), image);
    EXPECT_EQ(proxy.type(), Data::STRING);
    EXPECT_TRUE(proxy.isEditable(0, 0));
    EXPECT_FALSE(proxy.supportsChoice());
    EXPECT_THROW(proxy.getChoices(), db::awt::TypeNotSupported);

    // A proxy has no edit state: the stored value keeps its own.
    EXPECT_FALSE(proxy.changed());
    proxy.rollback();
    proxy.commit();
    EXPECT_TRUE(source.getData(2, 1)->changed());
}
