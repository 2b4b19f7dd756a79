// SPDX-License-Identifier: MIT
// Shared set-up of the navigation toolbar suites: a navigator over a real SQLite table of three
// items (qty may not go negative, so a save can fail), and reading which functions are enabled.
#pragma once

#include "binding/AutoDetail.h"
#include "binding/ExceptionEvent.h"
#include "binding/MultiView.h"
#include "binding/QueryNavigator.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "db/awt/DBToolbarHelper.h"
#include "host/Beans.h"
#include "host/Component.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/Statement.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace toolbartest {
using namespace formwork;

// The eleven button functions in the toolbar's order.
inline const std::vector<std::string>& buttonFunctions() {
    static const std::vector<std::string> f = {"FIRST",   "PREVIOUS", "NEXT",    "LAST",
                                               "UNDO",    "INSERT",   "DELETE",  "SAVE",
                                               "SAVEALL", "QBE",      "RETRIEVE"};
    return f;
}

// What a navigator's exception listeners hear.
struct HeardExceptions : binding::ExceptionEventListener {
    std::vector<std::string> messages;
    void handleExceptionEvent(const binding::ExceptionEvent& e) override {
        messages.push_back(e.getMessage());
    }
};

// The known functions as the unknown-function text lists them.
inline const char* kKnownFunctions =
    "<SEPARATOR>, FIRST, PREVIOUS, NEXT, LAST, UNDO, INSERT, DELETE, SAVE, SAVEALL, QBE, RETRIEVE";

// "FIRST PREVIOUS ..." of the functions whose component is enabled, in the order above.
template <class Lookup> std::string enabledOf(Lookup&& componentFor) {
    std::string out;
    for (const std::string& f : buttonFunctions()) {
        host::Component* c = componentFor(f);
        if (c && c->isEnabled())
            out += (out.empty() ? "" : " ") + f;
    }
    return out;
}

class NavigatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host::Beans::setDesignTime(false);
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                          "qty INTEGER CHECK (qty >= 0))");
        st->executeUpdate("INSERT INTO items VALUES (1, 'item 1', 1), (2, 'item 2', 2), "
                          "(3, 'item 3', 3)");
        st->executeUpdate("CREATE TABLE parts (id INTEGER PRIMARY KEY, item_id INTEGER, "
                          "part TEXT)");
        st->executeUpdate("INSERT INTO parts VALUES (1, 1, 'bolt'), (2, 1, 'nut')");
        mv = binding::MultiView::create(std::move(c));
        nav = std::make_unique<binding::QueryNavigator>(
            "TbItems", std::make_unique<binding::RelationView>(
                           binding::Request(mv, "SELECT id, name, qty FROM items ORDER BY id")));
    }
    void TearDown() override { host::Beans::setDesignTime(false); }

    // A navigator over the parts of the current item.
    std::unique_ptr<binding::QueryNavigator> makeDetail() {
        auto view = std::make_unique<binding::RelationView>(binding::AutoDetail(
            nav->getRelationView(),
            binding::Request(mv, "SELECT id, item_id, part FROM parts WHERE item_id = ? "
                                 "ORDER BY id"),
            {"id"}));
        return std::make_unique<binding::QueryNavigator>("TbParts", std::move(view));
    }

    void emptyTheItems() {
        mv->getConnection().createStatement()->executeUpdate("DELETE FROM items");
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<binding::QueryNavigator> nav;
};

} // namespace toolbartest
