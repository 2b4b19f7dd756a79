// SPDX-License-Identifier: MIT
// The bound animated text: it shows the column and follows navigation, keeps a pause across new
// values, and its letters move on their own thread only while it is in a window. Another
// animated text, always running, is the clock the "does not move" checks wait on.
#include "db/awt/NervousText.h"

#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "host/Beans.h"
#include "host/Frame.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/Statement.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <memory>

using namespace formwork;

namespace {

using db::awt::NervousText;

// A relation view over an in-memory table feeds the text, which is bound by the view's name and a
// column. Tests move the view or set data directly, then compare the shown text, the step count
// and the drawn pixels. Waiting goes through advances, which measures time in steps of the second
// text, so a still text can be told from one that has not had time to move. The fixture owns the
// text while the frame is given a plain pointer to it.
class NervousTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is shared by the process, and at design time a binding would be kept without
        // being resolved.
        host::Beans::setDesignTime(false);
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE words (id INTEGER PRIMARY KEY, w TEXT)");
        st->executeUpdate("INSERT INTO words VALUES (1, 'Hello'), (2, NULL), (3, 'World')");
        mv = binding::MultiView::create(std::move(c));
        rv = std::make_unique<binding::RelationView>(
            binding::Request(mv, "SELECT id, w FROM words ORDER BY id"));
        // This is the name that "Words@w" refers to, so it is set before a test binds the text.
        rv->setName("Words");
        // With no layout manager the bounds set below stay as given.
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(300, 120);
        text = std::make_unique<NervousText>();
        text->setDelay(5);
        frame.add(text.get());
        text->setBounds(10, 10, 160, 40);
        frame.add(&clock);
        clock.setDelay(5);
        clock.setBounds(10, 60, 100, 30);
        ASSERT_TRUE(guitest::showAndWait(frame));
    }
    void TearDown() override {
        // The frame goes first because it still holds a pointer to the text.
        frame.dispose();
        text.reset();
    }

    // Waits until the clock and (when `moving`) the text have stepped a few times.
    bool advances(bool moving, int steps = 3) {
        std::uint64_t c0 = clock.getStepCount();
        std::uint64_t t0 = moving ? text->getStepCount() : 0;
        return guitest::waitUntil([&] {
            // With the clock at 10 and three steps asked for, this holds from 13 on. When moving
            // is false the text is not looked at, so success only means that time has passed and
            // the caller must compare the text's own count.
            return clock.getStepCount() >= c0 + std::uint64_t(steps) &&
                   (!moving || text->getStepCount() >= t0 + std::uint64_t(steps));
        });
    }
    // Whether any pixel in the text's area has its foreground colour.
    bool drawsLetters() {
        auto image = guitest::grab(*text);
        if (!image)
            return false;
        // Looks for exact black and stops at the first hit, so a test must set the foreground to
        // black before relying on it.
        for (int y = 0; y < image->getHeight(); ++y)
            for (int x = 0; x < image->getWidth(); ++x)
                if (guitest::colorAt(*image, x, y) == host::Color::black)
                    return true;
        return false;
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<binding::RelationView> rv;
    host::Frame frame{"nervous"};
    base::AnimatedText clock{"clock"};
    std::unique_ptr<NervousText> text;
};

TEST_F(NervousTextTest, ShowsTheColumnAndAnimatesIt) {
    text->setForeground(host::Color::black);
    text->setDataBinding("Words@w");
    EXPECT_EQ(text->getText(), "Hello");
    EXPECT_EQ(text->getData().toString(), "Hello");
    EXPECT_TRUE(text->isAnimating());
    EXPECT_TRUE(advances(true));
    EXPECT_TRUE(drawsLetters());

    // Record 2 holds NULL, which must show as an empty text with no letters drawn. Coming back to
    // record 1 shows that letters return after it.
    const std::pair<int, const char*> records[] = {{2, ""}, {3, "World"}, {1, "Hello"}};
    for (const auto& [record, shown] : records) {
        ASSERT_TRUE(rv->goTo(record));
        EXPECT_EQ(text->getText(), shown);
        EXPECT_EQ(drawsLetters(), *shown != '\0');
    }
    // Showing and animating values must not mark the record as modified.
    EXPECT_EQ(rv->getCurrentRecordState(), binding::RelationView::EXISTING);
}

TEST_F(NervousTextTest, APausedTextTakesNewValuesAndStaysStill) {
    text->setDataBinding("Words@w");
    text->setPaused(true);
    ASSERT_TRUE(rv->goTo(3));
    EXPECT_EQ(text->getText(), "World");
    EXPECT_TRUE(text->isPaused());
    // Taken after the new value has arrived, so what is compared later is the animation alone and
    // not the change of text.
    auto offsets = text->getOffsets();
    std::uint64_t steps = text->getStepCount();
    EXPECT_TRUE(advances(false));
    EXPECT_EQ(text->getStepCount(), steps);
    EXPECT_EQ(text->getOffsets(), offsets);

    // An empty value clears the text but must not lift the pause.
    text->setData(binding::BeanValue());
    EXPECT_EQ(text->getText(), "");
    EXPECT_TRUE(text->isPaused());
    text->setPaused(false);
    text->setData(binding::BeanValue("again"));
    EXPECT_TRUE(advances(true));
}

TEST_F(NervousTextTest, TheAnimationStopsWhenTheTextLeavesItsWindowOrGoes) {
    text->setDataBinding("Words@w");
    ASSERT_TRUE(advances(true));
    frame.remove(text.get());
    EXPECT_FALSE(text->isAnimating());
    std::uint64_t steps = text->getStepCount();
    EXPECT_TRUE(advances(false));
    EXPECT_EQ(text->getStepCount(), steps);
    // Leaving the window stops the letters but not the binding, so the new value still has to
    // arrive.
    ASSERT_TRUE(rv->goTo(3));
    guitest::pumpEvents();
    EXPECT_EQ(text->getText(), "World") << "still bound while out of the window";

    frame.add(text.get());
    EXPECT_TRUE(advances(true));
    // Destroyed while its thread runs and a value may be on its way.
    std::thread mover([&] { rv->goTo(1); });
    mover.join();
    frame.remove(text.get());
    text.reset();
    // Handles whatever was still queued for the text that is now gone.
    guitest::pumpEvents();
    // Must pass false: the text pointer is null here and would be dereferenced otherwise.
    EXPECT_TRUE(advances(false));
}

TEST(NervousTextProperties, DynamicUpdateIsKeptAndTheControlTakesNoEdits) {
    // Stands alone with no view or window, as these properties need neither.
    NervousText text;
    EXPECT_FALSE(text.getDynamicUpdate());
    text.setDynamicUpdate(true);
    EXPECT_TRUE(text.getDynamicUpdate());
    EXPECT_TRUE(text.isTextBased());
    EXPECT_EQ(text.getScale(), 0);
    EXPECT_EQ(NervousText::Default, 0);
    EXPECT_EQ(NervousText::Null, 1);
    EXPECT_EQ(NervousText::Blank, 2);
}

} // namespace
