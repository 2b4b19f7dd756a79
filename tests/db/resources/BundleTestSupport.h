// SPDX-License-Identifier: MIT
// Shared checks of the bundle suites: exact key sets, exact texts, lookups under a default
// locale, and the loaders' retry after a failed load.
#pragma once

#include "rt/Exception.h"
#include "rt/Locale.h"
#include "rt/ResourceBundle.h"
#include "rt/Value.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace fwtest {
using namespace formwork;

struct Text {
    std::string key;
    rt::Value value;
};

// A value as the tables show it ("text" in quotes, or integer 11), so failures read well and a
// string "11" never passes for the integer.
inline std::string describe(const rt::Value& value) {
    if (value.kind() == rt::Value::Kind::Int32)
        return "integer " + value.toString();
    if (value.kind() == rt::Value::Kind::String)
        return '"' + value.asString() + '"';
    return value.toString();
}

// Every key of a table once, compared without regard to order.
inline void expectExactKeys(const rt::ResourceBundle::Contents& contents,
                            std::vector<std::string> expected) {
    std::vector<std::string> actual;
    for (const auto& entry : contents)
        actual.push_back(entry.first);
    std::sort(actual.begin(), actual.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(actual, expected);
}

inline void expectTexts(const rt::ResourceBundle::Contents& contents,
                        const std::vector<Text>& expected) {
    for (const auto& text : expected) {
        auto it = std::find_if(contents.begin(), contents.end(),
                               [&](const auto& entry) { return entry.first == text.key; });
        if (it == contents.end()) {
            ADD_FAILURE() << "no key \"" << text.key << '"';
            continue;
        }
        EXPECT_EQ(describe(it->second), describe(text.value)) << "key \"" << text.key << '"';
    }
}

// With `locale` as the default, every key of `table` yields the table's own value through the
// lookup by base name.
inline void expectLookupFindsTable(const std::string& baseName, const rt::Locale& locale,
                                   const rt::ResourceBundle::Contents& table) {
    rt::Locale::setDefault(locale);
    const rt::ResourceBundle& bundle = rt::ResourceBundle::getBundle(baseName);
    for (const auto& [key, value] : table)
        EXPECT_EQ(describe(bundle.getObject(key)), describe(value))
            << baseName << " under " << locale.toString() << ", key \"" << key << '"';
}

// Restores the process's default locale, which the lookups read.
class DefaultLocaleTest : public ::testing::Test {
protected:
    void TearDown() override { rt::Locale::setDefault(m_saved); }

private:
    rt::Locale m_saved = rt::Locale::getDefault();
};

// A loader of a bundle nobody has registered yet: reports the failure, keeps failing clearly
// while the bundle is missing, and finds the bundle once it exists.
template <class Loader> void expectFailedLoadIsRetried(const std::string& missingName) {
    struct Probe : Loader {
        explicit Probe(std::string name) : Loader(std::move(name)) {}
    };
    rt::Locale::setDefault(rt::Locale::GERMANY);
    const std::string report = "Could not load [" + missingName +
                               "]\nMissingResourceException: Can't find bundle for base name " +
                               missingName + ", locale de_DE\n";

    ::testing::internal::CaptureStdout();
    Probe loader(missingName);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), report);

    ::testing::internal::CaptureStdout();
    try {
        loader.getBundle();
        ADD_FAILURE() << "getBundle() handed out a bundle that does not exist";
    } catch (const rt::MissingResourceException& e) {
        EXPECT_EQ(e.getMessage(),
                  "Can't find bundle for base name " + missingName + ", locale de_DE");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), report);

    rt::ResourceBundle::registerTable(missingName,
                                      rt::ResourceBundle::StringContents{{"Row", "Zeile"}});
    ::testing::internal::CaptureStdout();
    const rt::ResourceBundle& bundle = loader.getBundle();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(bundle.getString("Row"), "Zeile");
    EXPECT_EQ(&loader.getBundle(), &bundle);
}

} // namespace fwtest
