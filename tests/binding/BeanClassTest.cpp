// SPDX-License-Identifier: MIT
// BeanClass: methods registered by name once per class, found through the bases, and the
// errors for unknown names and wrong argument counts.
#include "binding/BeanClass.h"

#include "binding/Bean.h"
#include "binding/BindingException.h"
#include "rt/Exception.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

using binding::Bean;
using binding::BeanClass;
using binding::BeanValue;

class Label : public Bean {
public:
    std::string text;
    static const BeanClass& cls() {
        static BeanClass c = [] {
            BeanClass c("Label");
            c.add<Label>("setText(Value)",
                         [](Label& b, BeanClass::Args a) { b.text = a[0].toString(); });
            c.add<Label>("getText()", [](Label& b, BeanClass::Args) { return b.text; });
            return c;
        }();
        return c;
    }
    const BeanClass& getBeanClass() const override { return cls(); }
};

// Inherits the label's methods and adds one of its own.
class Badge : public Label {
public:
    int clicks = 0;
    static const BeanClass& cls() {
        static BeanClass c = [] {
            BeanClass c("Badge", &Label::cls());
            c.add<Badge>("click(row,Value)",
                         [](Badge& b, BeanClass::Args a) { b.clicks += a[0].value().asInt32(); });
            return c;
        }();
        return c;
    }
    const BeanClass& getBeanClass() const override { return cls(); }
};

TEST(BeanClass, CallsMethodsByNameThroughTheBases) {
    Badge b;
    BeanValue v("hello");
    binding::invokeMethod(b, "setText(Value)", BeanClass::Args(&v, 1));
    EXPECT_EQ(binding::invokeMethod(b, "getText()"), BeanValue("hello"));
    BeanValue args[2] = {BeanValue(std::int32_t(3)), BeanValue()};
    binding::invokeMethod(b, "click(row,Value)", BeanClass::Args(args, 2));
    EXPECT_EQ(b.clicks, 3);
    EXPECT_EQ(Badge::cls().findMethod("click(row,Value)")->arity, 2);
    EXPECT_FALSE(Label::cls().hasMethod("click(row,Value)"));
}

TEST(BeanClass, UnknownNamesAndWrongArgumentsFailNamingBeanAndMethod) {
    Label l;
    try {
        binding::invokeMethod(l, "setData(Value)");
        FAIL();
    } catch (const binding::BindingException& e) {
        EXPECT_EQ(e.getMessage(), "Bean Label has no method setData(Value)");
    }
    try {
        binding::invokeMethod(l, "setText(Value)");
        FAIL();
    } catch (const binding::BindingException& e) {
        EXPECT_EQ(e.getMessage(), "Method setText(Value) of bean Label takes 1 argument(s), got 0");
    }
    EXPECT_THROW(BeanClass("X").add("noParens", [](Bean&, BeanClass::Args) { return BeanValue(); }),
                 rt::IllegalArgumentException);
    EXPECT_EQ(BeanClass::arityOf("getData()"), 0);
    EXPECT_EQ(BeanClass::arityOf("setValue(Value,Row,Col)"), 3);
}

} // namespace
