// SPDX-License-Identifier: MIT
// ChoiceFixture: the SQLite relation the choice-control suites bind to, a frame to show the
// controls in, a sink that takes the focus away, and the robot that plays the user.
#pragma once

#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "host/Beans.h"
#include "host/Frame.h"
#include "host/Robot.h"
#include "host/TextField.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/ResultSet.h"
#include "sql/Statement.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace choicetest {
using namespace formwork;

// Members are destroyed in reverse order, so both views go before the MultiView they were opened
// on. Tests add their controls to the frame by plain pointer and drive them through show, focus
// and leave.
class ChoiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The design-time flag is static, so it is cleared at both ends of a test; left on, it
        // would keep the next test's controls from binding.
        host::Beans::setDesignTime(false);
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE answers (id INTEGER PRIMARY KEY, yn TEXT, colour TEXT, "
                          "kind TEXT)");
        // Record 3 has no colour and record 4 no kind. The doubled quotes of record 5 store the
        // text fruit' OR '1'='1, which equals no kind in colours.
        st->executeUpdate("INSERT INTO answers VALUES (1, 'Y', 'red', 'fruit'), "
                          "(2, 'N', 'blue', 'veg'), (3, 'X', NULL, 'fruit'), "
                          "(4, NULL, 'green', NULL), (5, 'Y', 'red', 'fruit'' OR ''1''=''1')");
        st->executeUpdate("CREATE TABLE colours (name TEXT, kind TEXT)");
        st->executeUpdate("INSERT INTO colours VALUES ('red', 'fruit'), ('green', 'veg'), "
                          "('blue', 'veg'), ('yellow', 'fruit'), (NULL, 'fruit')");
        // The in-memory database lives as long as its connection, which moves into the MultiView
        // here; later statements go through mv->getConnection().
        mv = binding::MultiView::create(std::move(c));
        // Ordering by id makes record n the row whose id is n, so goTo(2) and stored(2, ...) mean
        // the same row.
        rv = std::make_unique<binding::RelationView>(
            binding::Request(mv, "SELECT id, yn, colour, kind FROM answers ORDER BY id"));
        rv->setName("Answers");
        frozen = std::make_unique<binding::RelationView>(
            binding::Request(mv, "SELECT id, yn, colour, kind FROM answers ORDER BY id")
                .setReadOnly(true));
        frozen->setName("Frozen");
        // The cast picks the pointer overload. Without a layout manager, the bounds given to the
        // sink and to the control under test stay as set.
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(360, 240);
        frame.add(&sink);
        sink.setBounds(10, 200, 120, 28);
    }

    void TearDown() override {
        frame.dispose();
        host::Beans::setDesignTime(false);
    }

    void show(host::Component& c, int height = 28) {
        frame.add(&c);
        c.setBounds(10, 10, 240, height);
        ASSERT_TRUE(guitest::showAndWait(frame));
        c.validate();
    }
    void focus(host::Component& c) {
        c.requestFocus();
        ASSERT_TRUE(guitest::waitUntil([&] { return c.hasFocus(); }));
    }
    // Focus goes to the sink and the queued events are then pumped, so a control that reports on
    // focus loss has done so on return.
    void leave() {
        focus(sink);
        guitest::pumpEvents();
    }
    // The saved text of a column of a record (nullopt for NULL), read back from the database.
    std::optional<std::string> stored(int id, const std::string& column) {
        auto rs = mv->getConnection().createStatement()->executeQuery(
            "SELECT " + column + " FROM answers WHERE id = " + std::to_string(id));
        if (!rs->next())
            return std::nullopt;
        // wasNull speaks of the last column read, so getString has to come first. A missing row
        // has already given nullopt above, the same answer as NULL.
        std::string v = rs->getString(1);
        return rs->wasNull() ? std::nullopt : std::optional<std::string>(v);
    }
    // The column's text in the relation's current record (nullopt for null).
    std::optional<std::string> current(int column) {
        if (rv->isNull(column))
            return std::nullopt;
        return rv->getStringValue(column);
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<binding::RelationView> rv;
    std::unique_ptr<binding::RelationView> frozen;
    host::Frame frame{"choice"};
    host::TextField sink;
    host::Robot robot;
};

} // namespace choicetest
