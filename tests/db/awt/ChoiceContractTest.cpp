// SPDX-License-Identifier: MIT
// The bound-control contract run against the choice controls that are components: each shows
// the current record (also when another thread moves it), re-binds, unbinds, resolves nothing
// at design time and survives going before a queued value arrives.
#include "ProjectionBeanContract.h"
#include "db/awt/Checkbox.h"
#include "db/awt/ComboBox.h"
#include "db/awt/List.h"
#include "db/awt/ListPlus.h"
#include "db/awt/StateCheckBox.h"

using namespace formwork;

namespace {

using beancontract::BeanSubject;

// Wraps one control class C as a BeanSubject. The contract hands over plain host::Component
// references, so the lambdas that need the control cast back to C; the cast is to a reference, so
// a component of another class throws std::bad_cast instead of giving null.
template <class C>
BeanSubject choice(std::string name, std::vector<std::string> values,
                   std::vector<std::string> shown, std::function<void(C&)> configure,
                   std::function<std::string(C&)> text, int height = 28) {
    auto as = [](host::Component& c) -> C& { return dynamic_cast<C&>(c); };
    BeanSubject s;
    s.name = std::move(name);
    s.values = std::move(values);
    s.shown = std::move(shown);
    s.height = height;
    // configure is captured by copy because make outlives this call. Each make builds a new
    // control and configures it before handing it over.
    s.make = [configure]() -> std::unique_ptr<host::Component> {
        auto c = std::make_unique<C>();
        configure(*c);
        return c;
    };
    s.setDataBinding = [as](host::Component& c, const std::string& b) { as(c).setDataBinding(b); };
    s.getDataBinding = [as](host::Component& c) { return as(c).getDataBinding(); };
    // The blank treatment is not passed on, even for ComboBox, which has a setTreatBlankAs of its
    // own; ChoiceListTest exercises that one.
    s.setTreatBlankAs = [](host::Component&, const std::string&) {};
    s.text = [as, text](host::Component& c) { return text(as(c)); };
    s.editable = [](host::Component&) { return false; };
    s.offThreadShows = [](host::Component&) { return 0; };
    return s;
}

template <class L> std::string selectedItem(L& l) {
    return l.getSelectedItem().value_or("");
}

const std::vector<const BeanSubject*>& subjects() {
    using namespace db::awt;
    // Values are quoted literals and pair by position with the text expected for them: 'maybe' is
    // neither state of StateCheckBox and must read as empty text, while Checkbox still hands back
    // X.
    static const std::vector<BeanSubject> all = {
        choice<Checkbox>(
            "Checkbox", {"'Y'", "'N'", "'X'"}, {"Y", "N", "X"},
            [](Checkbox& c) {
                c.setTrueValue("Y");
                c.setFalseValue("N");
            },
            [](Checkbox& c) { return c.getText().toString(); }),
        choice<StateCheckBox>(
            "StateCheckBox", {"'true'", "'false'", "'maybe'"}, {"true", "false", ""},
            [](StateCheckBox&) {}, [](StateCheckBox& c) { return c.getData().toString(); }),
        choice<List>(
            "List", {"'a'", "'b'", "'c'"}, {"a", "b", "c"},
            [](List& l) {
                for (const char* item : {"a", "b", "c"})
                    l.addItem(item);
            },
            selectedItem<List>, 80),
        choice<ListPlus>(
            "ListPlus", {"'a'", "'b'", "'c'"}, {"a", "b", "c"},
            [](ListPlus& l) {
                for (const char* item : {"a", "b", "c"})
                    l.addItem(item);
            },
            selectedItem<ListPlus>, 80),
        choice<ComboBox>(
            "ComboBox", {"'red'", "'green'", "'blue'"}, {"red", "green", "blue"},
            [](ComboBox& c) {
                // blue is left out of the items but expected as text, so the third value covers
                // one the combo was not given.
                c.setListItems({"red", "green"});
            },
            [](ComboBox& c) { return c.getText(); }),
    };
    // The pointers go into the vector above, which is built first and, being const and static,
    // keeps its elements in place for the tests that use them.
    static const std::vector<const BeanSubject*> ptrs = [] {
        std::vector<const BeanSubject*> v;
        for (const BeanSubject& s : all)
            v.push_back(&s);
        return v;
    }();
    return ptrs;
}

} // namespace

namespace beancontract {
INSTANTIATE_TEST_SUITE_P(ChoiceControls, ProjectionBeanContract, ::testing::ValuesIn(subjects()),
                         subjectName);
} // namespace beancontract
