// SPDX-License-Identifier: MIT
// TableEvent: ids, the toolbar source, the parameter and the text form.
#include "db/awt/event/TableEvent.h"

#include "../TableViewStub.h"
#include "host/ActionEvent.h"
#include "host/Component.h"

#include <gtest/gtest.h>

using namespace formwork;

using db::awt::event::TableEvent;
using db::awt::test::StubView;

// The ids run without a gap from 80, and the array lists them in that order, so entry i must be 80
// + i. A new id needs a place in the array and a higher loop limit.
TEST(TableEvent, Ids) {
    const int ids[] = {
        TableEvent::TABLE_EVENT, TableEvent::GOT_FOCUS,     TableEvent::LOST_FOCUS,
        TableEvent::INSERT,      TableEvent::DELETE,        TableEvent::APPEND,
        TableEvent::UNDELETE,    TableEvent::TOOLBAR_EVENT, TableEvent::USER_TABLE_EVENT};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ids[i], 80 + i);
}

TEST(TableEvent, ToolbarSourceOnlyForToolbarEvents) {
    StubView view;
    host::Component button;
    host::ActionEvent click(&button, host::ActionEvent::ACTION_PERFORMED, "Save");
    TableEvent e(&view, &click, TableEvent::TOOLBAR_EVENT);
    EXPECT_EQ(e.getToolbarSource(), &button);
    EXPECT_EQ(e.getAWTEvent(), &click);
    EXPECT_EQ(e.getView(), &view);
    EXPECT_EQ(e.getSource(), &view);
    // The click is still wrapped, but the id is now 80 + 3 = 83, no longer a toolbar event. The
    // source must follow the current id, not the one given at construction.
    e.setID(TableEvent::INSERT);
    EXPECT_EQ(e.getID(), 83);
    EXPECT_EQ(e.getToolbarSource(), nullptr);

    // The right id without a wrapped event gives null as well.
    TableEvent bare(&view, nullptr, TableEvent::TOOLBAR_EVENT);
    EXPECT_EQ(bare.getToolbarSource(), nullptr);
}

TEST(TableEvent, ParameterAndText) {
    StubView view;
    host::ActionEvent click(nullptr, host::ActionEvent::ACTION_PERFORMED, "Goto");
    TableEvent e(&view, &click, TableEvent::TOOLBAR_EVENT);
    EXPECT_TRUE(e.getParamater().isNull());
    // The text form puts no separator between the parameter and "AWTEvent=". An unset parameter
    // and a missing event are both written as "null".
    EXPECT_EQ(e.toString(), "TableEvent: id=87 parameter=nullAWTEvent=" + click.toString());
    e.setParameter(rt::Value("12"));
    EXPECT_EQ(e.getParamater().asString(), "12");
    EXPECT_EQ(e.toString(), "TableEvent: id=87 parameter=12AWTEvent=" + click.toString());

    TableEvent nothing(&view, nullptr, TableEvent::USER_TABLE_EVENT);
    EXPECT_EQ(nothing.toString(), "TableEvent: id=88 parameter=nullAWTEvent=null");
}
