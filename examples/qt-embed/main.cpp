// SPDX-License-Identifier: MIT
// formwork-qt-embed: Formwork components inside a Qt application: a grid as a QMainWindow's central
// widget, bound fields in a QDockWidget, and a Qt menu whose actions drive the navigator.
//   formwork-qt-embed [--db FILE] [--locale fr_FR] [--screenshot FILE.png]
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <chrono>
#include <filesystem>
#include <formwork/binding/MultiView.h>
#include <formwork/binding/QueryNavigator.h>
#include <formwork/binding/RelationView.h>
#include <formwork/binding/Request.h>
#include <formwork/db/awt/Grid.h>
#include <formwork/db/awt/TextField.h>
#include <formwork/host/BorderLayout.h>
#include <formwork/host/EventQueue.h>
#include <formwork/host/GridLayout.h>
#include <formwork/host/Label.h>
#include <formwork/host/Panel.h>
#include <formwork/host/QtEmbed.h>
#include <formwork/rt/Locale.h>
#include <formwork/sql/Connection.h>
#include <formwork/sql/DriverManager.h>
#include <formwork/sql/Statement.h>
#include <functional>
#include <iostream>
#include <thread>

using namespace formwork;

static void createDatabase(const std::string& file) {
    auto c = sql::DriverManager::getConnection("sqlite:" + file);
    c->createStatement()->executeUpdate(
        "CREATE TABLE book (id INTEGER PRIMARY KEY, title TEXT, author TEXT, year INTEGER)");
    c->createStatement()->executeUpdate(
        "INSERT INTO book (title, author, year) VALUES ('Middlemarch', 'George Eliot', 1871),"
        " ('Effi Briest', 'Theodor Fontane', 1895), ('Kokoro', 'Natsume Soseki', 1914),"
        " ('Nadja', 'André Breton', 1928), ('Pedro Páramo', 'Juan Rulfo', 1955)");
}

int main(int argc, char** argv) try {
    // First of all: the application's own QApplication, which Formwork adopts.
    QApplication app(argc, argv);
    std::string db = "qt-embed.db", screenshot, locale;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 < argc && (a == "--db" || a == "--locale" || a == "--screenshot"))
            (a == "--db" ? db : a == "--locale" ? locale : screenshot) = argv[++i];
        else
            return std::cerr << "usage: " << argv[0]
                             << " [--db FILE] [--locale fr_FR] [--screenshot FILE.png]\n",
                   2;
    }
    if (!locale.empty())
        rt::Locale::setDefault(rt::Locale::fromPosixName(locale));
    if (!std::filesystem::exists(db))
        createDatabase(db);

    auto multiView = binding::MultiView::create(sql::DriverManager::getConnection("sqlite:" + db));
    binding::RelationView view(binding::Request::forTable(multiView, "book").setOrderBy("id"));
    view.setName("BooksView");
    binding::QueryNavigator navigator("Books", view);

    // The window and its two embeds; each QtEmbed owns the component it hosts.
    QMainWindow window;
    window.setWindowTitle("Formwork in Qt: books");
    auto table = std::make_unique<db::awt::Grid>();
    table->setRelationView(view);
    window.setCentralWidget(new host::QtEmbed(std::move(table)));
    // The dock: captions and fields side by side, at the top of the panel the embed hosts.
    auto holder = std::make_unique<host::Panel>(std::make_unique<host::BorderLayout>());
    auto* form =
        holder->add(std::make_unique<host::Panel>(std::make_unique<host::BorderLayout>(6, 0)),
                    host::Constraints(host::BorderLayout::NORTH));
    auto* captions =
        form->add(std::make_unique<host::Panel>(std::make_unique<host::GridLayout>(3, 1, 4, 4)),
                  host::Constraints(host::BorderLayout::WEST));
    auto* fields =
        form->add(std::make_unique<host::Panel>(std::make_unique<host::GridLayout>(3, 1, 4, 4)),
                  host::Constraints(host::BorderLayout::CENTER));
    for (const char* column : {"title", "author", "year"}) {
        captions->add(std::make_unique<host::Label>(column, host::Label::RIGHT));
        fields->add(std::make_unique<db::awt::TextField>(20))->setBinding(&view, column);
    }
    auto* dock = new QDockWidget("Current book", &window);
    dock->setWidget(new host::QtEmbed(std::move(holder)));
    window.addDockWidget(Qt::RightDockWidgetArea, dock);

    // The menu: each action calls the navigator; the grid and the fields follow the view.
    auto act = [&](QMenu* menu, const char* text, QKeySequence keys, std::function<void()> call) {
        QAction* action = menu->addAction(text);
        action->setShortcut(keys);
        QObject::connect(action, &QAction::triggered, [&window, call] {
            try {
                call();
            } catch (const std::exception& e) { // a failed save says why in the status bar
                window.statusBar()->showMessage(QString::fromStdString(e.what()));
            }
        });
    };
    QMenu* file = window.menuBar()->addMenu("&File");
    act(file, "&Quit", QKeySequence::Quit, [] { QApplication::quit(); });
    QMenu* record = window.menuBar()->addMenu("&Record");
    act(record, "&First", Qt::CTRL | Qt::Key_Home, [&] { navigator.first(); });
    act(record, "&Previous", Qt::CTRL | Qt::Key_Up, [&] { navigator.previous(); });
    act(record, "&Next", Qt::CTRL | Qt::Key_Down, [&] { navigator.next(); });
    act(record, "&Last", Qt::CTRL | Qt::Key_End, [&] { navigator.last(); });
    record->addSeparator();
    act(record, "&Save", QKeySequence::Save, [&] {
        navigator.save();
        window.statusBar()->showMessage("Saved.", 3000);
    });

    navigator.restart();
    navigator.goToRow(3);
    window.statusBar()->showMessage("Ready.");
    window.resize(760, 360);
    window.show();
    if (screenshot.empty())
        return app.exec();

    // --screenshot: events (Qt's and Formwork's) until the window is laid out, for at most 10 s.
    auto* grid = static_cast<host::QtEmbed*>(window.centralWidget())->getComponent();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(grid->isShowing() && grid->getHeight() > 100) &&
           std::chrono::steady_clock::now() < deadline) {
        QApplication::processEvents();
        host::EventQueue::dispatchPending();
        std::this_thread::yield();
    }
    host::EventQueue::dispatchPending();
    if (!window.grab().save(QString::fromStdString(screenshot)))
        return std::cerr << "cannot write " << screenshot << "\n", 1;
    std::cout << screenshot << "\n";
    return 0;
} catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << e.what() << "\n";
    return 1;
}
