// SPDX-License-Identifier: MIT
// Mediator and MediatorDS: values delivered to a bean's named setter as the current record moves,
// edits written back only when they change something, the empty-entry rule, pseudo-columns, lookup
// bindings over every row, and beans registered as data sources.
#include "binding/Mediator.h"

#include "binding/BasicDataSource.h"
#include "binding/Bean.h"
#include "binding/BeanClass.h"
#include "binding/BindingException.h"
#include "binding/DataSourceRegistry.h"
#include "binding/MediatorDS.h"
#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "binding/TriggerUIEvent.h"
#include "rt/Object.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/Statement.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

using binding::BeanClass;
using binding::BeanValue;
using binding::Mediator;
using binding::RelationView;

// A text control: shows what it is given, reports what the user typed.
class Field : public rt::Object, public binding::Bean {
public:
    std::string text;
    std::vector<BeanValue> shown;
    static const BeanClass& cls() {
        static BeanClass c = [] {
            BeanClass c("Field");
            c.add<Field>("setData(Value)", [](Field& f, BeanClass::Args a) {
                f.shown.push_back(a[0]);
                f.text = a[0].toString();
            });
            c.add<Field>("getData()", [](Field& f, BeanClass::Args) { return f.text; });
            return c;
        }();
        return c;
    }
    const BeanClass& getBeanClass() const override { return cls(); }
};

// A lookup list filled row by row.
class Items : public binding::Bean {
public:
    std::vector<std::string> items;
    static const BeanClass& cls() {
        static BeanClass c = [] {
            BeanClass c("Items");
            c.add<Items>("setDataAt(row,Value)", [](Items& l, BeanClass::Args a) {
                size_t row = static_cast<size_t>(a[0].value().asInt32());
                if (l.items.size() <= row)
                    l.items.resize(row + 1);
                l.items[row] = a[1].toString();
            });
            return c;
        }();
        return c;
    }
    const BeanClass& getBeanClass() const override { return cls(); }
};

class MediatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, qty INTEGER)");
        st->executeUpdate(
            "INSERT INTO items VALUES (1, 'one', 1), (2, 'two', NULL), (3, 'three', 3)");
        mv = binding::MultiView::create(std::move(c));
        rv = std::make_unique<RelationView>(
            binding::Request(mv, "SELECT id, name, qty FROM items ORDER BY id"));
        rv->setName("MedItems");
    }

    void bind(Mediator& m, binding::Bean& bean, const std::string& binding) {
        m.setOutput(&bean);
        m.setSetMethods({"setData(Value)"});
        m.setGetMethods({"getData()"});
        m.setDataBinding(binding);
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<RelationView> rv;
};

TEST_F(MediatorTest, DeliversTheCurrentValueAndFollowsTheRecord) {
    Field f;
    Mediator m;
    bind(m, f, "MedItems@name");
    EXPECT_EQ(f.text, "one");
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(f.text, "two");
    EXPECT_EQ(m.getDataBinding(), "MedItems@name");

    Field qty;
    Mediator mq;
    bind(mq, qty, "MedItems@qty");
    EXPECT_TRUE(qty.shown.back().isNull());
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(qty.shown.back(), BeanValue(std::int32_t(3))) << "values come typed";
}

TEST_F(MediatorTest, WritesOnlyValuesThatChangeTheColumn) {
    Field f, other;
    Mediator m, mo;
    bind(m, f, "MedItems@name");
    bind(mo, other, "MedItems@name");
    size_t deliveries = f.shown.size();
    m.valueChanged(); // tabbing through: the text is the column's value
    EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING);
    f.text = "uno";
    m.valueChanged();
    EXPECT_EQ(rv->getStringValue(2), "uno");
    EXPECT_EQ(rv->getCurrentRecordState(), RelationView::MODIFIED);
    EXPECT_EQ(other.text, "uno") << "a second control on the column hears the write";
    EXPECT_EQ(f.shown.size(), deliveries) << "the writer does not get its own value echoed";

    // A null column shown as an empty field stays untouched when the field is left empty.
    Field q;
    Mediator mq;
    bind(mq, q, "MedItems@qty");
    ASSERT_TRUE(rv->next());
    EXPECT_EQ(q.text, "");
    mq.valueChanged();
    EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING);
}

TEST_F(MediatorTest, EmptyMeansNullWritesSqlNull) {
    Field f;
    Mediator m;
    bind(m, f, "MedItems@name");
    f.text = "";
    m.valueChanged();
    EXPECT_FALSE(rv->isNull(2)) << "without the flag an empty text is stored as text";
    rv->undoRecord();
    m.setEmptyMeansNull(true);
    f.text = "";
    m.valueChanged();
    EXPECT_TRUE(rv->isNull(2));
}

TEST_F(MediatorTest, PseudoColumnsGiveRowNumberStateAndTheViewItself) {
    Field number, state, source;
    Mediator mn, ms, md;
    bind(mn, number, "MedItems@RowNumber");
    bind(ms, state, "MedItems@RowState");
    bind(md, source, "MedItems@CurrentDataSource");
    EXPECT_EQ(number.text, "1");
    EXPECT_EQ(state.text, "Existing");
    ASSERT_TRUE(source.shown.back().isObject());
    EXPECT_EQ(source.shown.back().getObjectAs<RelationView>(), rv.get());
    rv->setValueFromString(2, "edited");
    EXPECT_EQ(state.text, "Modified");
    ASSERT_TRUE(rv->last());
    EXPECT_EQ(number.text, "3");
    rv->startQBE();
    EXPECT_EQ(number.text, "0");
    EXPECT_EQ(state.text, "0");
    rv->stopQBE();
    number.text = "2";
    mn.valueChanged(); // typing a row number moves there
    EXPECT_EQ(rv->getCurrentRecordNumber(), 2);
}

TEST_F(MediatorTest, AnEveryRowBindingFillsALookupRowByRow) {
    Items list;
    Mediator m;
    m.setOutput(&list);
    m.setSetMethods({"setDataAt(row,Value)"});
    m.setDataBinding("MedItems@name[*]");
    EXPECT_EQ(list.items, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(m.getNumberOfRows(), 3);
}

TEST_F(MediatorTest, UnknownNamesFailWhenTheBindingIsSet) {
    Field f;
    Mediator m;
    m.setOutput(&f);
    m.setSetMethods({"setData(Value)"});
    try {
        m.setDataBinding("Nowhere@name");
        FAIL();
    } catch (const binding::BindingException& e) {
        EXPECT_EQ(e.getMessage(), "No data source named \"Nowhere\"");
    }
    try {
        m.setDataBinding("MedItems@colour");
        FAIL();
    } catch (const binding::BindingException& e) {
        EXPECT_EQ(e.getMessage(), "Data source MedItems has no column colour");
    }
    m.setSetMethods({"setText(Value)"});
    try {
        m.setDataBinding("MedItems@name");
        FAIL();
    } catch (const binding::BindingException& e) {
        EXPECT_EQ(e.getMessage(), "Bean Field has no method setText(Value)");
    }
    EXPECT_THROW(m.setGetMethods({"getData"}), rt::IllegalArgumentException);
}

// A bean that publishes two values as a data source of its own.
class Pair : public rt::Object, public binding::Bean, public binding::BasicDataSource {
public:
    BeanValue values[2] = {BeanValue("left"), BeanValue("right")};
    binding::TriggerUIListener* listener = nullptr;
    int getTotalNumberOfRows() override { return 1; }
    int getCurrentRowNumber() override { return 1; }
    void addTriggerUIListener(binding::TriggerUIListener* l) override {
        listener = l;
        l->commitUI(binding::TriggerUIEvent(this));
    }
    void removeTriggerUIListener(binding::TriggerUIListener*) override { listener = nullptr; }
    static const BeanClass& cls() {
        static BeanClass c = [] {
            BeanClass c("Pair");
            c.add<Pair>("getValue(Row,Col)", [](Pair& p, BeanClass::Args a) {
                return p.values[a[1].value().asInt32()];
            });
            c.add<Pair>("setValue(Value,Row,Col)", [](Pair& p, BeanClass::Args a) {
                p.values[a[2].value().asInt32()] = a[0];
            });
            return c;
        }();
        return c;
    }
    const BeanClass& getBeanClass() const override { return cls(); }
};

TEST(MediatorDS, RegistersABeanAsANamedDataSource) {
    Pair pair;
    binding::MediatorDS ds;
    ds.setOutput(&pair);
    ds.setGetMethods({"getValue(Row,Col)"});
    ds.setSetMethods({"setValue(Value,Row,Col)"});
    ds.setDataBinding("Pair@L,R");
    EXPECT_EQ(ds.getDataBinding(), "Pair@L,R");

    Field f;
    Mediator m;
    m.setOutput(&f);
    m.setSetMethods({"setData(Value)"});
    m.setGetMethods({"getData()"});
    m.setDataBinding("Pair@R");
    EXPECT_EQ(f.text, "right");
    f.text = "changed";
    m.valueChanged();
    EXPECT_EQ(pair.values[1], BeanValue("changed"));

    ds.destroy();
    EXPECT_EQ(binding::DataSourceRegistry::instance().find("Pair"), nullptr);
    EXPECT_THROW(m.setDataBinding("Pair@R"), binding::BindingException);

    binding::MediatorDS bad;
    bad.setOutput(&pair);
    bad.setGetMethods({"getRow(Row)"});
    EXPECT_THROW(bad.setDataBinding("Bad@A"), binding::BindingException);
}

} // namespace
