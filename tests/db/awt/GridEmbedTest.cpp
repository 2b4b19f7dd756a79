// SPDX-License-Identifier: MIT
// A grid over SQLite and a text field bound to the same relation, embedded in a QMainWindow:
// they draw the rows there, a click on a row (a spontaneous Qt event) moves the relation, the
// bound field follows, and typing there reaches the relation.
#include "TableViewTestSupport.h"
#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "db/awt/Grid.h"
#include "db/awt/TextField.h"
#include "host/Beans.h"
#include "host/BorderLayout.h"
#include "host/Panel.h"
#include "host/QtEmbed.h"
#include "sql/Connection.h"
#include "sql/DriverManager.h"
#include "sql/Statement.h"
#include "support/GuiTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace formwork;

namespace formwork::db::awt::test {
namespace {

// Dark pixels (text ink) in the area of the image.
int ink(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            QColor c = image.pixelColor(x, y);
            n += c.red() < 110 && c.green() < 110 && c.blue() < 110 ? 1 : 0;
        }
    return n;
}

QPoint inEmbed(host::Component& c, QPoint p) {
    for (host::Component* x = &c; x && x->getParent(); x = x->getParent())
        p += QPoint(x->getX(), x->getY());
    return p;
}

void clickAt(QWidget& top, QPoint pos) {
    QWidget* target = top.childAt(pos);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&top, pos));
    guitest::pumpEvents();
}

TEST(GridEmbedTest, ABoundGridAndFieldWorkInsideAQMainWindow) {
    host::Beans::setDesignTime(false);
    auto c = sql::DriverManager::getConnection("sqlite::memory:");
    auto st = c->createStatement();
    st->executeUpdate("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
    st->executeUpdate("INSERT INTO notes VALUES (1, 'first'), (2, 'second'), (3, 'third')");
    auto mv = binding::MultiView::create(std::move(c));
    binding::RelationView rv(binding::Request(mv, "SELECT id, body FROM notes ORDER BY id"));
    rv.setName("Notes");
    ASSERT_TRUE(rv.first());

    auto panel = std::make_unique<host::Panel>(std::make_unique<host::BorderLayout>());
    auto* field =
        panel->add(std::make_unique<TextField>(20), host::Constraints(host::BorderLayout::NORTH));
    field->setDataBinding("Notes@body");
    auto* grid =
        panel->add(std::make_unique<Grid>(rv), host::Constraints(host::BorderLayout::CENTER));
    for (int col = 1; col <= grid->cols(); ++col)
        grid->setColumnSize(col, 80);

    QMainWindow main;
    auto* embed = new host::QtEmbed(std::move(panel));
    main.setCentralWidget(embed);
    main.resize(420, 300);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(guitest::waitUntil([&] {
        return grid->isShowing() && grid->getHeight() > 100 && field->getText() == "first";
    })) << field->getText();

    // The rows are drawn inside the application's window.
    const int h = standardHeight();
    auto rowArea = [&](int row) {
        QPoint topLeft = embed->mapTo(&main, inEmbed(*grid, {31 + 80 + 2, row * (h + 1) + 2}));
        return QRect(topLeft, QSize(70, h - 4));
    };
    ASSERT_TRUE(guitest::waitUntil([&] { return ink(main.grab().toImage(), rowArea(2)) > 3; }))
        << "the second row's text";

    // A click on the third row moves the relation; the bound field shows that row.
    QRect third = rowArea(3);
    clickAt(main, third.center());
    EXPECT_TRUE(guitest::waitUntil([&] { return field->getText() == "third"; }))
        << field->getText();

    // Typing in the field writes the column of the row the grid moved to.
    clickAt(main,
            embed->mapTo(&main, inEmbed(*field, {field->getWidth() - 5, field->getHeight() / 2})));
    ASSERT_TRUE(guitest::waitUntil([&] { return field->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), "ly");
    EXPECT_TRUE(guitest::waitUntil([&] { return rv.getString(2) == "thirdly"; }))
        << rv.getString(2);
}

} // namespace
} // namespace formwork::db::awt::test
