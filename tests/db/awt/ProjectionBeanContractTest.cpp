// SPDX-License-Identifier: MIT
// The ProjectionBean contract run against every bound text control: fields, area, label, the
// formatted field and its four fixed masks, and the masked, currency and date fields.
#include "ProjectionBeanContract.h"

#include "db/awt/DBCurrencyTextField.h"
#include "db/awt/DBDateMaskedField.h"
#include "db/awt/DBMaskedTextField.h"
#include "db/awt/FormattedTextField.h"
#include "db/awt/Label.h"
#include "db/awt/LongZipCodeMask.h"
#include "db/awt/SSNMask.h"
#include "db/awt/TextArea.h"
#include "db/awt/TextField.h"
#include "db/awt/USPhoneMask.h"
#include "db/awt/ZipCodeMask.h"

using namespace formwork;

namespace {

using beancontract::BeanSubject;
using beancontract::ProjectionBeanContract;
using beancontract::subjectOf;

// Collects what differs from control to control. The entries of values are SQL literals with their
// quotes, and shown holds the display text expected for the value at the same index, so both lists
// must keep the same order and length. The last three parameters are the text typed, the text then
// stored and the text then displayed. They are plain strings, so swapping two of them still
// compiles.
BeanSubject text(std::string name, std::vector<std::string> values, std::vector<std::string> shown,
                 std::string typed, std::string stored, std::string shownAfterEdit) {
    BeanSubject s;
    s.name = std::move(name);
    s.values = std::move(values);
    s.shown = std::move(shown);
    s.typed = std::move(typed);
    s.stored = std::move(stored);
    s.shownAfterEdit = std::move(shownAfterEdit);
    return s;
}

// The subjects are built on the first call and live until the program ends. The test parameters
// are pointers into this vector, so it must not grow or be reordered after its initializer has
// run.
const std::vector<const BeanSubject*>& subjects() {
    static const std::vector<BeanSubject> all = [] {
        std::vector<BeanSubject> v;
        v.push_back(subjectOf<db::awt::TextField>(text("TextField", {"'ann'", "'bob'", "'cy'"},
                                                       {"ann", "bob", "cy"}, "zed", "zed", "zed")));
        // The second value and the typed text hold a real line break, which has to survive
        // loading, editing and storing.
        BeanSubject area =
            text("TextArea", {"'one'", "'two\nlines'", "'three'"}, {"one", "two\nlines", "three"},
                 "new\ntext", "new\ntext", "new\ntext");
        area.height = 60;
        v.push_back(subjectOf<db::awt::TextArea>(area));
        BeanSubject label =
            text("Label", {"'ann'", "'bob'", "'cy'"}, {"ann", "bob", "cy"}, "", "", "");
        label.followsReadOnly = false;
        v.push_back(subjectOf<db::awt::Label>(label));

        // A decimal mask over a number column.
        BeanSubject decimal = text("FormattedTextField", {"12.5", "1234.56", "0.25"},
                                   {"__12.5_", "1234.56", "____.25"}, "42.5", "42.5", "__42.5_");
        // The column type and the text flag go together: the values above are bare numbers, not
        // quoted literals.
        decimal.columnType = "NUMERIC";
        decimal.textColumn = false;
        // The mask has to be set on each control before values arrive. With 9999.99 the whole part
        // fills its four places from the right and the decimals fill theirs from the left, so 12.5
        // is shown as __12.5_ and 0.25 as ____.25, without its zero.
        v.push_back(subjectOf<db::awt::FormattedTextField>(
            decimal, [](db::awt::FormattedTextField& f) { f.setMask("9999.99"); }));
        // The second value has no dashes and is still shown with them. An edit is stored with the
        // dashes, unlike in DBMaskedTextField below.
        v.push_back(subjectOf<db::awt::SSNMask>(
            text("SSNMask", {"'123-45-6789'", "'987654321'", "'111-22-3333'"},
                 {"123-45-6789", "987-65-4321", "111-22-3333"}, "555443333", "555-44-3333",
                 "555-44-3333")));
        // The second code starts with a zero, which would be lost if the value were handled as a
        // number.
        v.push_back(subjectOf<db::awt::ZipCodeMask>(
            text("ZipCodeMask", {"'12345'", "'02134'", "'99501'"}, {"12345", "02134", "99501"},
                 "98765", "98765", "98765")));
        v.push_back(subjectOf<db::awt::LongZipCodeMask>(text(
            "LongZipCodeMask", {"'12345-6789'", "'021341234'", "'99501-0001'"},
            {"12345-6789", "02134-1234", "99501-0001"}, "987654321", "98765-4321", "98765-4321")));
        v.push_back(subjectOf<db::awt::USPhoneMask>(
            text("USPhoneMask", {"'(555) 123-4567'", "'8005551212'", "'(212) 555-0000'"},
                 {"(555) 123-4567", "(800) 555-1212", "(212) 555-0000"}, "6175550199",
                 "(617) 555-0199", "(617) 555-0199")));
        // Values without the mask's literals, as a masked field stores them.
        BeanSubject masked = text("DBMaskedTextField", {"'AB1234'", "'cd5678'", "'EF0001'"},
                                  {"AB-1234", "cd-5678", "EF-0001"}, "xy9876", "xy9876", "xy-9876");
        masked.followsReadOnly = false; // its setReadOnly does nothing
        // The letters keep their case: cd5678 appears as cd-5678. The dash belongs to the display
        // and is left out again when an edit is stored.
        v.push_back(subjectOf<db::awt::DBMaskedTextField>(
            masked, [](db::awt::DBMaskedTextField& f) { f.setMask("AA-9999"); }));
        BeanSubject money = text("DBCurrencyTextField", {"1234.5", "0.99", "-12"},
                                 {"$1,234.50", "$0.99", "-$12.00"}, "42.5", "42.50", "$42.50");
        money.columnType = "NUMERIC";
        money.textColumn = false;
        money.followsReadOnly = false;
        // The field hands over 42.50, but the column holds a number, so the trailing zero is gone
        // when the value is read back from the database.
        money.storedInDatabase = "42.5";
        v.push_back(subjectOf<db::awt::DBCurrencyTextField>(money));
        BeanSubject date =
            text("DBDateMaskedField", {"'2024-03-15'", "'1999-12-31'", "'2000-01-01'"},
                 {"03/15/24", "12/31/99", "01/01/00"}, "070423", "2023-07-04", "07/04/23");
        date.columnType = "DATE";
        date.textColumn = false;
        date.followsReadOnly = false;
        // Style 3 gives month, day and two-digit year, as the expected texts need. The typed
        // digits 070423 become 07/04/23 on screen and 2023-07-04 in the column.
        v.push_back(subjectOf<db::awt::DBDateMaskedField>(
            date, [](db::awt::DBDateMaskedField& f) { f.setFormattingStyle(3); }));
        return v;
    }();
    static const std::vector<const BeanSubject*> pointers = [] {
        std::vector<const BeanSubject*> p;
        // The loop variable must be a reference. A copy would leave each pointer aimed at an
        // object that dies with its iteration.
        for (const BeanSubject& s : all)
            p.push_back(&s);
        return p;
    }();
    return pointers;
}

} // namespace

// Each contract test runs once for each subject, and subjectName supplies the readable part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(TextControls, ProjectionBeanContract, ::testing::ValuesIn(subjects()),
                         beancontract::subjectName);
