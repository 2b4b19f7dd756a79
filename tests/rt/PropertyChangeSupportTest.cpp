// SPDX-License-Identifier: MIT
// PropertyChangeSupport: fires only on a change, per-name listeners, and list changes made
// by listeners during a fire.
#include "rt/PropertyChangeSupport.h"

#include "rt/Object.h"
#include "rt/PropertyChangeEvent.h"
#include "rt/PropertyChangeListener.h"

#include <functional>
#include <gtest/gtest.h>

using namespace formwork;

namespace {

struct Recorder : rt::PropertyChangeListener {
    std::vector<std::string> seen;
    std::function<void()> onFire;
    void propertyChange(const rt::PropertyChangeEvent& e) override {
        seen.push_back(e.getPropertyName() + ":" + e.getOldValue().toString() + "->" +
                       e.getNewValue().toString());
        if (onFire)
            onFire();
    }
};

} // namespace

TEST(PropertyChangeSupport, FiresOnlyWhenTheValueChanges) {
    rt::Object bean;
    rt::PropertyChangeSupport support(&bean);
    Recorder all, named;
    support.addPropertyChangeListener(&all);
    support.addPropertyChangeListener("text", &named);

    support.firePropertyChange("text", rt::Value("a"), rt::Value("a")); // equal: nothing
    support.firePropertyChange("text", rt::Value("a"), rt::Value("b"));
    support.firePropertyChange("enabled", rt::Value(true), rt::Value(false));
    support.firePropertyChange("text", rt::Value(), rt::Value()); // two nulls fire, as the host
    support.firePropertyChange("count", rt::Value(1), rt::Value(std::int64_t{1})); // other kind

    EXPECT_EQ(all.seen, (std::vector<std::string>{"text:a->b", "enabled:true->false", "text:->",
                                                  "count:1->1"}));
    EXPECT_EQ(named.seen, (std::vector<std::string>{"text:a->b", "text:->"}));
    EXPECT_TRUE(support.hasListeners("text"));
    support.removePropertyChangeListener(&all);
    EXPECT_FALSE(support.hasListeners("enabled"));
    EXPECT_EQ(support.getPropertyChangeListeners("text").size(), 1u);
}

TEST(PropertyChangeSupport, ListenersChangedDuringAFire) {
    rt::Object bean;
    rt::PropertyChangeSupport support(&bean);
    Recorder first, second, late;
    first.onFire = [&] {
        support.removePropertyChangeListener(&second); // not called after removal
        support.addPropertyChangeListener(&late);      // only from the next fire on
    };
    support.addPropertyChangeListener(&first);
    support.addPropertyChangeListener(&second);

    support.firePropertyChange("p", rt::Value(1), rt::Value(2));
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_TRUE(second.seen.empty());
    EXPECT_TRUE(late.seen.empty());

    first.onFire = nullptr;
    support.firePropertyChange("p", rt::Value(2), rt::Value(3));
    EXPECT_EQ(late.seen, (std::vector<std::string>{"p:2->3"}));
}
