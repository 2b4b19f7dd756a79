// SPDX-License-Identifier: MIT
// The plain record labels over a real SQLite navigator: row number and state delivered by their
// mediators, the total count following navigation, boundaries and saves, and a second locale.
#include "ToolbarTestSupport.h"
#include "binding/BeanValue.h"
#include "binding/MultiView.h"
#include "binding/Request.h"
#include "db/awt/RecordNumberLabel.h"
#include "db/awt/RecordStateLabel.h"
#include "db/awt/TotalNumberOfRecordsLabel.h"
#include "rt/Locale.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

using db::awt::RecordNumberLabel;
using db::awt::RecordStateLabel;
using db::awt::TotalNumberOfRecordsLabel;

// The base fixture supplies the navigator and the MultiView. The default locale is shared by the
// whole process and decides the captions, so it is set to English for each test and put back
// afterwards, even after the German test.
class RecordLabelsTest : public toolbartest::NavigatorFixture {
protected:
    void SetUp() override {
        NavigatorFixture::SetUp();
        rt::Locale::setDefault(rt::Locale::ENGLISH);
    }
    void TearDown() override {
        rt::Locale::setDefault(rt::Locale::ENGLISH);
        NavigatorFixture::TearDown();
    }
};

TEST_F(RecordLabelsTest, ValuesBecomeCaptions) {
    // Zero is the special value: the number label turns it into N/A and the state label into QBE
    // Row. Other texts, numeric or not, are passed through behind the prefix.
    struct Case {
        std::string value, number, state;
    } cases[] = {
        {"0", "Row:N/A", "State:QBE Row"},
        {"12", "Row:12", "State:12"},
        {"Modified", "Row:Modified", "State:Modified"},
    };
    RecordNumberLabel number;
    RecordStateLabel state;
    // Before a value arrives the labels show placeholders, which later tests use to recognise a
    // label that was not bound.
    EXPECT_EQ(number.getText(), "<Record Number Label>");
    EXPECT_EQ(state.getText(), "<Record State Label>");
    for (const Case& c : cases) {
        // One label is fed through setData and the other through setText. Both ways have to lead
        // through the formatting of the caption.
        number.setData(binding::BeanValue(c.value));
        state.setText(c.value);
        EXPECT_EQ(number.getText(), c.number);
        EXPECT_EQ(state.getText(), c.state);
    }
}

TEST_F(RecordLabelsTest, MediatorsFollowTheCurrentRecord) {
    RecordNumberLabel number;
    RecordStateLabel state;
    number.setDataSource(nav->getName());
    state.setDataSource(nav->getName());
    EXPECT_EQ(number.getDataSource(), nav->getName());
    // Binding delivers the current record at once, without a move of the navigator.
    EXPECT_EQ(number.getText(), "Row:1");

    ASSERT_TRUE(nav->last());
    EXPECT_EQ(number.getText(), "Row:3");
    // Changing a column changes the record's state, and the mediator passes that on. The caption
    // is compared with itself before and after undoing, so the test does not depend on the wording
    // of the states.
    nav->getRelationView().setValueFromString(2, "renamed");
    EXPECT_EQ(state.getText().rfind("State:", 0), 0u);
    const std::string modified = state.getText();
    nav->undoChanges();
    EXPECT_NE(state.getText(), modified);

    nav->startQBE();
    // In query mode there is no row number: the label shows the same caption as for the value 0.
    EXPECT_EQ(number.getText(), "Row:N/A");
    nav->undoChanges();
}

TEST_F(RecordLabelsTest, RelationViewsBindByNameAndAFailureIsSwallowed) {
    binding::RelationView named(binding::Request(mv, "SELECT id FROM items ORDER BY id"));
    named.setName("LabelItems");
    RecordStateLabel state;
    // Handing over the view binds by its name, so the data source afterwards reads LabelItems.
    state.setRelationView(&named);
    EXPECT_EQ(state.getRelationView(), &named);
    EXPECT_EQ(state.getDataSource(), "LabelItems");
    EXPECT_EQ(state.getText().rfind("State:", 0), 0u) << state.getText();

    binding::RelationView unnamed(binding::Request(mv, "SELECT id FROM items"));
    RecordNumberLabel number;
    // The view has no name and cannot be bound. The label keeps the pointer but goes on showing
    // its placeholder.
    EXPECT_NO_THROW(number.setRelationView(&unnamed));
    EXPECT_EQ(number.getRelationView(), &unnamed);
    EXPECT_EQ(number.getText(), "<Record Number Label>");
    // The same kind of failure does reach the caller when the source is given by name.
    EXPECT_THROW(number.setDataSource("NoSuchSource"), std::exception) << "only the view's is";
}

TEST_F(RecordLabelsTest, TotalIsUnknownUntilTheLastRowAndFollowsSaves) {
    TotalNumberOfRecordsLabel total;
    EXPECT_EQ(total.getText(), "Total#Recs");
    total.setQueryNavigatorObject(nav.get());
    EXPECT_EQ(total.getQueryNavigator(), nav->getName());
    nav->restart();
    const std::string afterRestart = total.getText();
    // Both texts are accepted here, because after a restart the navigator may or may not know its
    // last row yet.
    EXPECT_TRUE(afterRestart == "of ?" || afterRestart == "of 3") << afterRestart;
    // Reaching the last row settles the count, so from here on it must be exact.
    ASSERT_TRUE(nav->last());
    EXPECT_EQ(total.getText(), "of 3");

    nav->insert();
    nav->getRelationView().setValueFromString(1, "4");
    nav->getRelationView().setValueFromString(2, "item 4");
    nav->getRelationView().setValueFromString(3, "4");
    // The count goes from 3 to 4 with the save, and the label hears of it without being told to
    // refresh.
    nav->save();
    EXPECT_EQ(total.getText(), "of 4");

    emptyTheItems();
    nav->restart();
    // An empty result is a known count of 0 and not an unknown one.
    EXPECT_EQ(total.getText(), "of 0");
}

TEST_F(RecordLabelsTest, TotalStartsFromANavigatorThatAlreadyKnowsItsRows) {
    // The last row is reached before the label exists, so the label cannot have heard it from an
    // event and has to ask the navigator.
    ASSERT_TRUE(nav->last());
    ASSERT_TRUE(nav->isLastRowKnown());
    TotalNumberOfRecordsLabel total;
    total.setQueryNavigatorObject(nav.get());
    ASSERT_TRUE(nav->first());
    EXPECT_EQ(total.getText(), "of 3") << "the count is known, not \"?\"";
}

TEST_F(RecordLabelsTest, TotalNameBindsNothingAndDesignTimeSubscribesNothing) {
    TotalNumberOfRecordsLabel byName;
    // The name is merely stored: the move that follows leaves the placeholder, and no navigator
    // object is found through it.
    byName.setQueryNavigator(nav->getName());
    nav->first();
    EXPECT_EQ(byName.getText(), "Total#Recs");
    EXPECT_EQ(byName.getQueryNavigatorObject(), nullptr);

    host::Beans::setDesignTime(true);
    TotalNumberOfRecordsLabel designed;
    designed.setQueryNavigatorObject(nav.get());
    // Design time ends before the move, so the unchanged text shows that no subscription was made
    // earlier, not just that an event was ignored.
    host::Beans::setDesignTime(false);
    nav->first();
    EXPECT_EQ(designed.getText(), "Total#Recs");
    EXPECT_EQ(designed.getQueryNavigatorObject(), nav.get());
}

TEST_F(RecordLabelsTest, ALabelOutlivedByItsNavigatorOrViceVersaIsSafe) {
    auto total = std::make_unique<TotalNumberOfRecordsLabel>();
    total->setQueryNavigatorObject(nav.get());
    // The destructor has to unsubscribe, otherwise the next move would call into a destroyed
    // label.
    total.reset();
    nav->first(); // no listener left behind
    auto other = std::make_unique<TotalNumberOfRecordsLabel>();
    other->setQueryNavigatorObject(nav.get());
    // Now the order is reversed. The label still refers to the navigator and must notice that it
    // has gone before trying to unsubscribe.
    nav.reset();
    other.reset(); // the navigator is gone: nothing to unsubscribe from
}

TEST_F(RecordLabelsTest, CaptionsFollowTheDefaultLocale) {
    // The locale is changed before the labels are made and filled, so each caption is formed in
    // German. The inserted count, 3, is the same as in English.
    rt::Locale::setDefault(rt::Locale::GERMAN);
    RecordNumberLabel number;
    RecordStateLabel state;
    TotalNumberOfRecordsLabel total;
    number.setData(binding::BeanValue("0"));
    state.setText("0");
    total.setQueryNavigatorObject(nav.get());
    nav->last();
    EXPECT_EQ(number.getText(), "Zeile: n.v.");
    EXPECT_EQ(state.getText(), "Status: QBE-Zeile");
    EXPECT_EQ(total.getText(), "von 3");
}

} // namespace
