// SPDX-License-Identifier: MIT
// A whole form as an application builds it: customers in a grid, bound fields, a navigation
// toolbar, a status bar and the record labels, all on one navigator, with the customer's orders
// in a detail grid below; shown in a frame under the offscreen platform and driven by the robot.
// The database is checked through a connection of its own.
#pragma once

#include "base/Label3D.h"
#include "binding/AutoDetail.h"
#include "binding/MultiView.h"
#include "binding/QueryNavigator.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "db/awt/Checkbox.h"
#include "db/awt/ComboBox.h"
#include "db/awt/Coordinate.h"
#include "db/awt/DBDateMaskedField.h"
#include "db/awt/DBMaskedTextField.h"
#include "db/awt/DBStatusBar.h"
#include "db/awt/DBStatusBarHelper.h"
#include "db/awt/DBToolbar.h"
#include "db/awt/DBTstamp.h"
#include "db/awt/Grid.h"
#include "db/awt/ImageViewer.h"
#include "db/awt/RecordNumberLabel.h"
#include "db/awt/RecordStateLabel.h"
#include "db/awt/TextField.h"
#include "db/awt/TotalNumberOfRecordsLabel.h"
#include "host/Beans.h"
#include "host/Button.h"
#include "host/Frame.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/KeyEvent.h"
#include "host/Rectangle.h"
#include "host/Robot.h"
#include "host/TextField.h"
#include "rt/Locale.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/ResultSet.h"
#include "sql/Statement.h"
#include "sql/Types.h"
#include "support/GuiTest.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace formtest {
using namespace formwork;

// Where the form's database lives: a SQLite file or the test cluster's PostgreSQL.
struct Backend {
    std::string name;
    std::string url, user, password;
    bool postgres = false;
    bool serverMode = false; // the customers' view reads by key ranges
};
using BackendMaker = Backend (*)();

// A grid that counts the paints it gets from the window system.
class CountingGrid : public db::awt::Grid {
public:
    std::atomic<int> paints{0};
    void paint(host::Graphics& g) override {
        ++paints;
        Grid::paint(g);
    }
    // The row toolbar's go-to row field and button.
    db::awt::TextField* gotoField() { return m_gotoTextField; }
    host::Button* gotoButton() { return m_gotoButton; }
    // A button of the grid's own row toolbar, by function ("SAVE", "DELETE", ...).
    host::Button* rowButton(const std::string& name) {
        if (m_toolbar)
            for (host::Component* c : m_toolbar->getComponents())
                if (auto* b = dynamic_cast<host::Button*>(c); b && b->getName() == name)
                    return b;
        return nullptr;
    }
};

class Form {
public:
    static constexpr int WIDTH = 720;

    explicit Form(const Backend& b) : backend(b) {
        host::Beans::setDesignTime(false);
        admin = connect();
        createSchema();
        mv = binding::MultiView::create(connect());
        customers = std::make_unique<binding::RelationView>(
            binding::Request(mv, "SELECT id, name, email, tier, shout, phone, since, stamp, vip, "
                                 "photo FROM customers "
                                 "ORDER BY id")
                .setServerMode(b.serverMode));
        customers->setName("FormCustomers");
        nav = std::make_unique<binding::QueryNavigator>("FormNav", *customers);
        orders = std::make_unique<binding::RelationView>(binding::AutoDetail(
            *customers,
            binding::Request(mv, "SELECT id, customer_id, item FROM orders WHERE customer_id = ? "
                                 "ORDER BY id"),
            {"id"}));
        orders->setName("FormOrders");

        frame.setLayout(nullptr);
        frame.add(&grid);
        grid.setBounds(0, 0, WIDTH, 150);
        grid.setDataBinding("FormCustomers@id,name,email,tier,shout");
        frame.add(&name);
        name.setBounds(0, 160, 200, 26);
        name.setDataBinding("FormCustomers@name");
        frame.add(&email);
        email.setBounds(210, 160, 260, 26);
        email.setDataBinding("FormCustomers@email");
        frame.add(&toolbar);
        toolbar.setBounds(0, 190, WIDTH, 28);
        toolbar.setLayout(nullptr);
        int x = 0;
        for (const char* f :
             {"FIRST", "PREVIOUS", "NEXT", "LAST", "INSERT", "DELETE", "SAVE", "SAVEALL", "UNDO"}) {
            buttons[f] = std::make_unique<host::Button>(f);
            toolbar.add(buttons[f].get(), f);
            buttons[f]->setBounds(x, 0, 76, 26);
            x += 78;
        }
        toolbar.setQueryNavigatorObject(nav.get());
        frame.add(&number);
        number.setBounds(0, 222, 120, 22);
        number.setDataSource("FormNav");
        frame.add(&state);
        state.setBounds(130, 222, 160, 22);
        state.setDataSource("FormNav");
        frame.add(&status);
        status.setBounds(0, 248, WIDTH, 30);
        status.setQueryNavigatorObject(nav.get());
        frame.add(&ordersGrid);
        ordersGrid.setBounds(0, 282, WIDTH, 120);
        ordersGrid.setDataBinding("FormOrders@id,customer_id,item");
        ordersGrid.setSaveButton(true);
        ordersGrid.setAppendButton(true);
        grid.setDeleteButton(true);
        grid.setUndeleteButton(true);
        grid.setUndoButton(true);
        grid.setGotoButton(true);
        frame.add(&item);
        item.setBounds(0, 406, 200, 26);
        item.setDataBinding("FormOrders@item");
        frame.setSize(WIDTH + 20, 470);
        frame.setVisible(true);
        EXPECT_TRUE(guitest::waitUntil([&] {
            return frame.isShowing() && grid.isShowing() && grid.cols() >= 5 &&
                   name.getText() == "Ada";
        })) << name.getText();
        frame.validate();
        settle();
    }

    ~Form() {
        frame.removeAll();
        frame.dispose();
        guitest::pumpEvents();
    }

    std::unique_ptr<sql::Connection> connect() const {
        return sql::DriverManager::getConnection(backend.url, backend.user, backend.password);
    }

    void exec(const std::string& sql) { admin->createStatement()->executeUpdate(sql); }

    // The first column of the first row the query gives, as text ("<none>" without a row).
    std::string query(const std::string& sql) {
        auto rs = admin->createStatement()->executeQuery(sql);
        return rs->next() ? rs->getString(1) : std::string("<none>");
    }

    // Runs everything pending, the grid's deferred redraws included.
    void settle() {
        robot.waitForIdle();
        guitest::pumpEvents();
    }

    // Pixels of a data cell (0-based row and column) as the screen shows them, inside its border.
    std::vector<std::uint32_t> cellPixels(db::awt::Grid& g, int row, int col) {
        auto image = guitest::grab(g);
        host::Rectangle r = g.getCellBounds(db::awt::Coordinate(row, col), nullptr);
        std::vector<std::uint32_t> px;
        if (!image)
            return px;
        for (int y = r.y + 3; y < r.y + r.height - 3; ++y)
            for (int x = r.x + 3; x < r.x + r.width - 3; ++x)
                px.push_back(image->getRGB(x, y));
        return px;
    }

    // A click in the middle of a data cell.
    void clickCell(db::awt::Grid& g, int row, int col) {
        host::Rectangle r = g.getCellBounds(db::awt::Coordinate(row, col), nullptr);
        robot.advanceClock(1000); // never a double click
        robot.mouseClick(g, r.x + r.width / 2, r.y + r.height / 2);
        settle();
    }

    void press(const std::string& function) {
        robot.advanceClock(1000);
        robot.mouseClick(*buttons.at(function), 8, 8);
        settle();
    }

    // The user replaces the field's text by typing.
    void retype(host::TextComponent& field, const std::string& text) {
        robot.advanceClock(1000);
        robot.mouseClick(field, field.getWidth() - 4, field.getHeight() / 2);
        EXPECT_TRUE(guitest::waitUntil([&] { return field.hasFocus(); }));
        field.selectAll();
        robot.keyType(field, host::KeyEvent::VK_BACK_SPACE);
        robot.typeText(field, text);
        settle();
    }

    // The 0-based row of the grid's current cell, -1 without one.
    int gridRow(db::awt::Grid& g) {
        auto at = g.getCurrentCellCoordinates();
        return at ? at->row - 1 : -1;
    }

    // What the status bar shows on its message panel, and its SQL message log.
    std::string statusText() {
        return static_cast<base::Label3D*>(status.getJobLabel())->getText();
    }
    std::string statusLog() { return status.getHelper().getLog(); }

    Backend backend;
    std::unique_ptr<sql::Connection> admin;
    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<binding::RelationView> customers;
    std::unique_ptr<binding::QueryNavigator> nav;
    std::unique_ptr<binding::RelationView> orders;

    host::Frame frame{"form"};
    CountingGrid grid;
    db::awt::TextField name{20};
    db::awt::TextField email{30};
    db::awt::DBToolbar toolbar;
    std::map<std::string, std::unique_ptr<host::Button>> buttons;
    db::awt::RecordNumberLabel number;
    db::awt::RecordStateLabel state;
    db::awt::DBStatusBar status;
    CountingGrid ordersGrid;
    db::awt::TextField item{20};
    host::Robot robot;

private:
    void createSchema() {
        const bool pg = backend.postgres;
        exec("DROP TABLE IF EXISTS orders");
        exec(std::string("DROP TABLE IF EXISTS customers") + (pg ? " CASCADE" : ""));
        exec(std::string("CREATE TABLE customers (id ") +
             (pg ? "SERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY") +
             ", name TEXT NOT NULL, email TEXT UNIQUE, tier TEXT DEFAULT 'basic', "
             "shout TEXT GENERATED ALWAYS AS (upper(name)) STORED, phone TEXT, since " +
             (pg ? "DATE" : "TEXT") + ", stamp " + (pg ? "TIMESTAMP" : "TEXT") + ", vip " +
             (pg ? "BOOLEAN" : "INTEGER") + ", photo " + (pg ? "BYTEA" : "BLOB") + ")");
        // The server's own rule on PostgreSQL: a trigger keeps the e-mail in lower case.
        if (pg) {
            exec("CREATE OR REPLACE FUNCTION lower_email() RETURNS trigger AS $$ BEGIN "
                 "NEW.email := lower(NEW.email); RETURN NEW; END $$ LANGUAGE plpgsql");
            exec("CREATE TRIGGER customers_email BEFORE INSERT OR UPDATE ON customers "
                 "FOR EACH ROW EXECUTE FUNCTION lower_email()");
        }
        exec(std::string("CREATE TABLE orders (id ") +
             (pg ? "SERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY") +
             ", customer_id INTEGER NOT NULL, item TEXT)");
        exec("INSERT INTO customers (name, email, tier) VALUES ('Ada', 'ada@x.org', 'gold'), "
             "('Grace', 'grace@x.org', 'basic'), ('Edsger', 'ed@x.org', 'basic'), "
             "('Barbara', 'bl@x.org', 'gold')");
        // Dates and times as each database keeps them: text on SQLite, typed on PostgreSQL.
        exec(std::string("UPDATE customers SET phone = '2125550123', since = '2001-03-05', "
                         "stamp = '2001-03-05 13:45:30', vip = ") +
             (pg ? "true" : "1") + " WHERE id = 2");
        exec("INSERT INTO orders (customer_id, item) VALUES (1, 'slide rule'), (1, 'abacus'), "
             "(2, 'compiler'), (3, 'semaphore')");
    }
};

class FormSuite : public ::testing::TestWithParam<const BackendMaker*> {
protected:
    void SetUp() override {
        m_locale = rt::Locale::getDefault();
        rt::Locale::setDefault(rt::Locale::US);
        form = std::make_unique<Form>((*GetParam())());
    }
    void TearDown() override {
        form.reset();
        rt::Locale::setDefault(m_locale);
    }

    std::unique_ptr<Form> form;
    rt::Locale m_locale;
};

} // namespace formtest
