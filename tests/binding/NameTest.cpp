// SPDX-License-Identifier: MIT
// Name: binding texts split into data source, columns and row, and printed back.
#include "binding/Name.h"

#include "rt/Exception.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

using binding::Name;

TEST(Name, ParsesAndPrintsBindingTexts) {
    struct Case {
        const char* text;
        const char* dataSource;
        std::vector<std::string> columns;
        int row;
        const char* full;
    } cases[] = {
        {"Orders@Name", "Orders", {"Name"}, Name::CURRENT_ROW, "Orders@Name"},
        {" Orders @ A , B ", "Orders", {"A", "B"}, Name::CURRENT_ROW, "Orders@A,B"},
        {"Cities@name[*]", "Cities", {"name"}, Name::ALL_ROWS, "Cities@name[*]"},
        {"Cities@name[1]", "Cities", {"name"}, 1, "Cities@name[1]"},
        {"Orders", "Orders", {}, Name::CURRENT_ROW, "Orders@"},
        {"", "", {}, Name::CURRENT_ROW, ""},
    };
    for (const auto& c : cases) {
        Name n(c.text);
        EXPECT_EQ(n.getDataSourceName(), c.dataSource) << c.text;
        EXPECT_EQ(n.getColumnNames(), c.columns) << c.text;
        EXPECT_EQ(n.getRow(), c.row) << c.text;
        EXPECT_EQ(n.getFullName(), c.full) << c.text;
        EXPECT_EQ(Name(n.getFullName()), n) << c.text;
    }
}

TEST(Name, FromDataSourceAndColumns) {
    Name n("Orders", "RowNumber");
    EXPECT_EQ(n.getFullName(), "Orders@RowNumber");
    n.setRow(Name::ALL_ROWS);
    EXPECT_EQ(n.getFullName(), "Orders@RowNumber[*]");
    EXPECT_THROW(n.setRow(-2), rt::IllegalArgumentException);
    EXPECT_THROW(Name("Orders@A[x]"), rt::IllegalArgumentException);
}

} // namespace
