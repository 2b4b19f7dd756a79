// SPDX-License-Identifier: MIT
// Every bar, label and toolbar bound to a navigator that has been destroyed stays deaf to the
// navigator built next at the same address: its errors, record moves and column changes, even
// when a component of the same class binds a detail of that new navigator.
#include "ToolbarTestSupport.h"
#include "binding/AutoDetail.h"
#include "db/awt/DBStatusBar.h"
#include "db/awt/DBStatusBarHelper.h"
#include "db/awt/DBToolbar.h"
#include "db/awt/DBToolbarHelper.h"
#include "db/awt/RecordNumberLabel.h"
#include "db/awt/RecordStateLabel.h"
#include "db/awt/TotalNumberOfRecordsLabel.h"
#include "db/swing/JDBStatusBar.h"
#include "db/swing/JDBToolBar.h"
#include "db/swing/JRecordNumberLabel.h"
#include "db/swing/JRecordStateLabel.h"
#include "db/swing/JTotalNumberOfRecordsLabel.h"
#include "host/Button.h"
#include "host/light/JButton.h"
#include "rt/Locale.h"

#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace formwork;

namespace {

// One component under test: how to make it, bind it, and read what it shows.
class Subject {
public:
    virtual ~Subject() = default;
    virtual void bind(binding::QueryNavigator* nav) = 0;
    // Everything an event of its navigator would change.
    virtual std::string state() = 0;
};

template <class Bar> class BarSubject : public Subject {
public:
    void bind(binding::QueryNavigator* nav) override { bar.setQueryNavigatorObject(nav); }
    std::string state() override { return bar.getHelper().getLog(); }
    Bar bar;
};

// A toolbar with every function's button, so any category it hears shows in their states.
template <class Toolbar, class Button> class ToolbarSubject : public Subject {
public:
    ToolbarSubject() {
        for (const std::string& f : toolbartest::buttonFunctions()) {
            buttons.push_back(std::make_unique<Button>(f));
            toolbar.add(buttons.back().get(), f);
        }
    }
    ~ToolbarSubject() override { toolbar.removeAll(); }
    void bind(binding::QueryNavigator* nav) override { toolbar.setQueryNavigatorObject(nav); }
    std::string state() override {
        return toolbartest::enabledOf(
            [&](const std::string& f) { return toolbar.getHelper().getComponent(f); });
    }
    std::vector<std::unique_ptr<Button>> buttons;
    Toolbar toolbar;
};

// Labels bound by navigator object.
template <class Label> class ObjectLabelSubject : public Subject {
public:
    void bind(binding::QueryNavigator* nav) override { label.setQueryNavigatorObject(nav); }
    std::string state() override {
        if constexpr (requires { label.getData(); })
            return label.getData();
        else
            return label.getText();
    }
    Label label;
};

// The plain row labels only take a data source name.
template <class Label> class NamedLabelSubject : public Subject {
public:
    void bind(binding::QueryNavigator* nav) override { label.setDataSource(nav->getName()); }
    std::string state() override { return label.getText(); }
    Label label;
};

struct Case {
    const char* name;
    std::function<std::unique_ptr<Subject>()> make;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

template <class S> Case row(const char* name) {
    return {name, [] { return std::make_unique<S>(); }};
}

const Case cases[] = {
    row<BarSubject<db::awt::DBStatusBar>>("DBStatusBar"),
    row<BarSubject<db::swing::JDBStatusBar>>("JDBStatusBar"),
    row<ToolbarSubject<db::awt::DBToolbar, host::Button>>("DBToolbar"),
    row<ToolbarSubject<db::swing::JDBToolBar, host::light::JButton>>("JDBToolBar"),
    row<ObjectLabelSubject<db::awt::TotalNumberOfRecordsLabel>>("TotalNumberOfRecordsLabel"),
    row<ObjectLabelSubject<db::swing::JTotalNumberOfRecordsLabel>>("JTotalNumberOfRecordsLabel"),
    row<NamedLabelSubject<db::awt::RecordNumberLabel>>("RecordNumberLabel"),
    row<NamedLabelSubject<db::awt::RecordStateLabel>>("RecordStateLabel"),
    row<ObjectLabelSubject<db::swing::JRecordNumberLabel>>("JRecordNumberLabel"),
    row<ObjectLabelSubject<db::swing::JRecordStateLabel>>("JRecordStateLabel"),
};

// Navigators built one after the other in the same storage, so the second one has the address
// of the first however the allocator would have placed them.
class NavigatorSlot {
public:
    NavigatorSlot() = default;
    NavigatorSlot(const NavigatorSlot&) = delete;
    NavigatorSlot& operator=(const NavigatorSlot&) = delete;
    ~NavigatorSlot() { clear(); }

    binding::QueryNavigator* build(const std::shared_ptr<binding::MultiView>& mv,
                                   const std::string& name) {
        clear();
        m_nav = std::construct_at(reinterpret_cast<binding::QueryNavigator*>(m_storage), name,
                                  std::make_unique<binding::RelationView>(binding::Request(
                                      mv, "SELECT id, name, qty FROM items ORDER BY id")));
        return m_nav;
    }
    void clear() {
        if (m_nav)
            std::destroy_at(std::exchange(m_nav, nullptr));
    }

private:
    alignas(binding::QueryNavigator) std::byte m_storage[sizeof(binding::QueryNavigator)];
    binding::QueryNavigator* m_nav = nullptr;
};

class DeadNavigatorBindingTest : public toolbartest::NavigatorFixture,
                                 public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        NavigatorFixture::SetUp();
        rt::Locale::setDefault(rt::Locale::ENGLISH);
    }
    void TearDown() override {
        rt::Locale::setDefault(rt::Locale::ENGLISH);
        NavigatorFixture::TearDown();
    }

    std::unique_ptr<binding::QueryNavigator> detailOf(binding::QueryNavigator& master) {
        auto view = std::make_unique<binding::RelationView>(binding::AutoDetail(
            master.getRelationView(),
            binding::Request(mv, "SELECT id, item_id, part FROM parts WHERE item_id = ? "
                                 "ORDER BY id"),
            {"id"}));
        return std::make_unique<binding::QueryNavigator>("RebornDetail", std::move(view));
    }
};

TEST_P(DeadNavigatorBindingTest, TheNextNavigatorAtTheSameAddressIsNotHeard) {
    NavigatorSlot slot;
    binding::QueryNavigator* dead = slot.build(mv, "DeadItems");
    std::unique_ptr<Subject> old = GetParam().make();
    old->bind(dead);
    slot.clear();
    const std::string before = old->state();

    binding::QueryNavigator* reborn = slot.build(mv, "RebornItems");
    ASSERT_EQ(reborn, dead) << "the slot reuses its storage";
    auto detail = detailOf(*reborn);
    // A component of the same class bound to the detail looks the master's address up.
    std::unique_ptr<Subject> peer = GetParam().make();
    peer->bind(detail.get());

    // An error of the detail, one of the new master, then record moves.
    detail->getRelationView().setValueFromString(1, "2"); // the id of the other part
    EXPECT_ANY_THROW(detail->save());
    detail->undoChanges();
    reborn->getRelationView().setValueFromString(3, "-1");
    EXPECT_ANY_THROW(reborn->save());
    reborn->undoChanges();
    ASSERT_TRUE(reborn->next());
    ASSERT_TRUE(reborn->previous());

    EXPECT_EQ(old->state(), before) << GetParam().name << " reacted to the new navigator";
    peer.reset();
    old.reset();
    detail.reset();
}

INSTANTIATE_TEST_SUITE_P(EveryBoundComponent, DeadNavigatorBindingTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
