// SPDX-License-Identifier: MIT
// QtEmbed: a panel with a text field and a canvas hosted in an application's widget tree (a
// QMainWindow's central widget, a QDockWidget floated and docked again) follows the embed's size,
// visibility and palette, paints there, takes clicks and typing sent through Qt's own events,
// (QTest's spontaneous events, as from the window system) and Tab moves the focus into, through and
// out of it.
#include "host/QtEmbed.h"

#include "host/BorderLayout.h"
#include "host/Canvas.h"
#include "host/GridLayout.h"
#include "host/KeyAdapter.h"
#include "host/KeyEvent.h"
#include "host/MouseAdapter.h"
#include "host/MouseEvent.h"
#include "host/Panel.h"
#include "host/TextField.h"
#include "support/GuiTest.h"

#include <QtGui/QPalette>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace formwork;

using host::Canvas;
using host::Color;
using host::Component;
using host::Panel;
using host::QtEmbed;
using host::TextField;

namespace {

const Color kCanvasColour(200, 30, 30);

struct Clicks : host::MouseAdapter {
    int count = 0;
    host::Point last;
    void mouseClicked(host::MouseEvent& e) override {
        ++count;
        last = e.getPoint();
    }
};

struct Typed : host::KeyAdapter {
    std::u32string chars;
    void keyTyped(host::KeyEvent& e) override { chars += e.getKeyChar(); }
};

// A panel: a text field on top, a gap showing the panel's background, a canvas below. The
// listeners outlive the panel (a Form is declared before the window that ends up owning it).
struct Form {
    std::unique_ptr<Panel> owned = std::make_unique<Panel>();
    Panel* panel = owned.get();
    TextField* field = nullptr;
    Canvas* canvas = nullptr;
    Clicks clicks;
    Typed typed;

    Form() {
        panel->setLayout(std::make_unique<host::BorderLayout>(0, 8));
        field = panel->add(std::make_unique<TextField>(12),
                           host::Constraints(host::BorderLayout::NORTH));
        canvas =
            panel->add(std::make_unique<Canvas>(), host::Constraints(host::BorderLayout::CENTER));
        canvas->setBackground(kCanvasColour);
        canvas->setPreferredSize({160, 90});
        canvas->addMouseListener(&clicks);
        field->addKeyListener(&typed);
    }
};

QSize sizeOf(Component& c) {
    return QSize(c.getWidth(), c.getHeight());
}

// Where a point of the component (its own coordinates) is in the embed.
QPoint inEmbed(Component& c, QPoint p) {
    for (Component* x = &c; x && x->getParent(); x = x->getParent())
        p += QPoint(x->getX(), x->getY());
    return p;
}

// A click as the window system delivers it (spontaneous, so it moves the focus too), to the
// deepest widget under the point.
QWidget* clickAt(QWidget& top, QPoint pos) {
    QWidget* target = top.childAt(pos);
    if (!target)
        return nullptr;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&top, pos));
    guitest::pumpEvents();
    return target;
}

// Keys go where Qt's focus is.
void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClick(target, key, mods);
    guitest::pumpEvents();
}

void typeText(const std::string& text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClicks(target, QString::fromStdString(text));
    guitest::pumpEvents();
}

QColor pixel(QWidget& w, QPoint p) {
    return w.grab().toImage().pixelColor(p);
}

bool activate(QWidget& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return guitest::waitUntil([&] { return window.isActiveWindow(); });
}

// The form in its embed, wherever that now is: it paints, takes a click and typing.
void expectWorking(Form& form, QtEmbed& embed, const std::string& text) {
    QWidget& window = *embed.window();
    ASSERT_TRUE(activate(window));
    ASSERT_TRUE(guitest::waitUntil([&] {
        return form.panel->isShowing() && sizeOf(*form.panel) == embed.size() &&
               form.canvas->getHeight() > 20;
    })) << "panel "
        << form.panel->getWidth() << "x" << form.panel->getHeight() << ", embed " << embed.width()
        << "x" << embed.height();

    QPoint centre =
        inEmbed(*form.canvas, {form.canvas->getWidth() / 2, form.canvas->getHeight() / 2});
    EXPECT_EQ(pixel(window, embed.mapTo(&window, centre)), QColor(200, 30, 30));

    int clicks = form.clicks.count;
    clickAt(window, embed.mapTo(&window, centre));
    EXPECT_EQ(form.clicks.count, clicks + 1);
    EXPECT_EQ(form.clicks.last.x, form.canvas->getWidth() / 2);

    form.field->setText("");
    form.typed.chars.clear();
    clickAt(window, embed.mapTo(&window, inEmbed(*form.field, {5, form.field->getHeight() / 2})));
    ASSERT_TRUE(guitest::waitUntil([&] { return form.field->hasFocus(); }));
    typeText(text);
    EXPECT_TRUE(guitest::waitUntil([&] { return form.field->getText() == text; }))
        << form.field->getText();
    EXPECT_EQ(form.typed.chars, std::u32string(text.begin(), text.end()));
}

} // namespace

TEST(QtEmbedTest, AsCentralWidgetTheFormFollowsTheWindowAndTakesInput) {
    Form form;
    QMainWindow main;
    auto* embed = new QtEmbed(std::move(form.owned));
    main.setCentralWidget(embed);
    EXPECT_EQ(embed->getComponent(), form.panel);
    EXPECT_EQ(embed->sizeHint(),
              QSize(form.panel->getPreferredSize().width, form.panel->getPreferredSize().height));
    main.move(50, 40);
    main.resize(400, 300);
    main.show();
    expectWorking(form, *embed, "abc");

    // Resizing the window resizes the embed, and the form with it.
    QSize before = sizeOf(*form.panel);
    main.resize(620, 460);
    ASSERT_TRUE(guitest::waitUntil([&] { return sizeOf(*form.panel) == embed->size(); }));
    EXPECT_GT(form.panel->getWidth(), before.width());
    EXPECT_GT(form.panel->getHeight(), before.height());
    EXPECT_EQ(form.canvas->getWidth(), form.panel->getWidth());
    expectWorking(form, *embed, "de");

    // The palette's window colour becomes the form's background (the gap shows it); the canvas
    // keeps its own.
    QPalette pal = embed->palette();
    pal.setColor(QPalette::Window, QColor(10, 120, 200));
    embed->setPalette(pal);
    EXPECT_EQ(form.panel->getBackground(), Color(10, 120, 200));
    EXPECT_EQ(form.canvas->getBackground(), kCanvasColour);
    QPoint gap = inEmbed(*form.canvas, {10, -4});
    ASSERT_TRUE(guitest::waitUntil([&] {
        return pixel(main, embed->mapTo(&main, gap)) == QColor(10, 120, 200);
    })) << pixel(main, embed->mapTo(&main, gap)).name().toStdString();

    // Screen positions count the embed's place in the window.
    QPoint canvasOnScreen = embed->mapToGlobal(inEmbed(*form.canvas, {0, 0}));
    host::Point reported = form.canvas->getLocationOnScreen();
    EXPECT_EQ(QPoint(reported.x, reported.y), canvasOnScreen);

    // Hidden with the embed, shown with it.
    embed->hide();
    EXPECT_FALSE(form.panel->isShowing());
    embed->show();
    EXPECT_TRUE(form.panel->isShowing());
}

TEST(QtEmbedTest, InADockTheFormWorksDockedFloatingAndDockedAgain) {
    Form form;
    QMainWindow main;
    main.setCentralWidget(new QLineEdit);
    auto* dock = new QDockWidget("Form", &main);
    auto* embed = new QtEmbed(std::move(form.owned));
    dock->setWidget(embed);
    main.addDockWidget(Qt::LeftDockWidgetArea, dock);
    main.resize(700, 480);
    main.show();
    expectWorking(form, *embed, "docked");

    dock->setFloating(true);
    ASSERT_TRUE(guitest::waitUntil([&] { return dock->isWindow() && dock->isVisible(); }));
    dock->resize(360, 320);
    ASSERT_TRUE(guitest::waitUntil([&] { return sizeOf(*form.panel) == embed->size(); }));
    EXPECT_EQ(embed->window(), dock);
    expectWorking(form, *embed, "floating");

    dock->setFloating(false);
    ASSERT_TRUE(guitest::waitUntil([&] { return !dock->isWindow() && dock->isVisible(); }));
    EXPECT_EQ(embed->window(), &main);
    expectWorking(form, *embed, "back");
}

TEST(QtEmbedTest, TabEntersGoesThroughAndLeavesTheEmbeddedFields) {
    auto panel = std::make_unique<Panel>(std::make_unique<host::GridLayout>(2, 1));
    TextField* first = panel->add(std::make_unique<TextField>("one", 8));
    TextField* second = panel->add(std::make_unique<TextField>("two", 8));
    QWidget top;
    auto* layout = new QVBoxLayout(&top);
    auto* before = new QLineEdit("before");
    auto* embed = new QtEmbed(std::move(panel));
    auto* after = new QLineEdit("after");
    layout->addWidget(before);
    layout->addWidget(embed);
    layout->addWidget(after);
    top.resize(300, 200);
    top.show();
    ASSERT_TRUE(activate(top));
    before->setFocus();
    ASSERT_TRUE(guitest::waitUntil([&] { return before->hasFocus(); }));

    auto focusIs = [](const std::function<bool()>& has) { return guitest::waitUntil(has, 2000); };
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(focusIs([&] { return first->hasFocus(); })) << "Tab into the embed";
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(focusIs([&] { return second->hasFocus(); }));
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(focusIs([&] { return after->hasFocus(); })) << "Tab out of the embed";
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focusIs([&] { return second->hasFocus(); })) << "Shift-Tab back in";
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focusIs([&] { return first->hasFocus(); }));
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focusIs([&] { return before->hasFocus(); })) << "Shift-Tab out before it";
}

TEST(QtEmbedTest, AChangedPreferredSizeReachesTheQtLayout) {
    auto canvas = std::make_unique<Canvas>();
    Canvas* raw = canvas.get();
    raw->setPreferredSize({120, 40});
    QWidget top;
    auto* layout = new QVBoxLayout(&top);
    auto* embed = new QtEmbed(std::move(canvas));
    layout->addWidget(embed);
    layout->addStretch(1); // the embed gets its hinted height, the stretch the rest
    top.resize(300, 400);
    top.show();
    ASSERT_TRUE(guitest::waitUntil([&] { return embed->height() == 40; })) << embed->height();
    raw->setPreferredSize({120, 150});
    EXPECT_TRUE(guitest::waitUntil([&] {
        return embed->height() == 150 && raw->getHeight() == 150;
    })) << embed->height()
        << " " << raw->getHeight();
}
