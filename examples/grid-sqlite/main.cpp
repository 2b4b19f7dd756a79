// SPDX-License-Identifier: MIT
// formwork-grid-sqlite: a SQLite table (made on first run) in a grid with a navigation toolbar
// and two text fields bound to the current row.
//   formwork-grid-sqlite [--db FILE] [--locale fr_FR] [--screenshot FILE.png] [--print-captions]
#include <chrono>
#include <filesystem>
#include <formwork/binding/MultiView.h>
#include <formwork/binding/QueryNavigator.h>
#include <formwork/binding/RelationView.h>
#include <formwork/binding/Request.h>
#include <formwork/db/awt/DBToolbar.h>
#include <formwork/db/awt/Grid.h>
#include <formwork/db/awt/TextField.h>
#include <formwork/db/swing/models/ModelsResource.h>
#include <formwork/host/BorderLayout.h>
#include <formwork/host/Button.h>
#include <formwork/host/EventQueue.h>
#include <formwork/host/Frame.h>
#include <formwork/host/GridLayout.h>
#include <formwork/host/Image.h>
#include <formwork/host/Label.h>
#include <formwork/host/Panel.h>
#include <formwork/host/Toolkit.h>
#include <formwork/rt/Locale.h>
#include <formwork/rt/ResourceBundle.h>
#include <formwork/sql/Connection.h>
#include <formwork/sql/DriverManager.h>
#include <formwork/sql/Statement.h>
#include <iostream>
#include <thread>

using namespace formwork;

// The file on first run: a small table of cities.
static void createDatabase(const std::string& file) {
    auto c = sql::DriverManager::getConnection("sqlite:" + file);
    c->createStatement()->executeUpdate("CREATE TABLE city (id INTEGER PRIMARY KEY, name TEXT,"
                                        " country TEXT)");
    c->createStatement()->executeUpdate(
        "INSERT INTO city (name, country) VALUES ('Lyon', 'France'), ('Osaka', 'Japan'),"
        " ('Bremen', 'Germany'), ('Porto', 'Portugal'), ('Quebec', 'Canada')");
}

int main(int argc, char** argv) try {
    std::string db = "grid-sqlite.db", screenshot, locale;
    bool printCaptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--print-captions")
            printCaptions = true;
        else if (i + 1 < argc && (a == "--db" || a == "--locale" || a == "--screenshot"))
            (a == "--db" ? db : a == "--locale" ? locale : screenshot) = argv[++i];
        else {
            std::cerr << "usage: " << argv[0] << " [--db FILE] [--locale fr_FR]"
                      << " [--screenshot FILE.png] [--print-captions]\n";
            return 2;
        }
    }
    if (!locale.empty())
        rt::Locale::setDefault(rt::Locale::fromPosixName(locale));
    if (!std::filesystem::exists(db))
        createDatabase(db);

    auto multiView = binding::MultiView::create(sql::DriverManager::getConnection("sqlite:" + db));
    binding::RelationView view(binding::Request::forTable(multiView, "city").setOrderBy("id"));
    view.setName("CitiesView");
    binding::QueryNavigator navigator("Cities", view);

    // The toolbar's captions come from the library's texts, in the default locale's language.
    const auto& texts = rt::ResourceBundle::getBundle(db::swing::models::ModelsResource::BASE_NAME);
    std::vector<std::unique_ptr<host::Button>> buttons;
    db::awt::DBToolbar toolbar;
    for (auto [function, key] : {std::pair{"FIRST", "First"},
                                 {"PREVIOUS", "Prev"},
                                 {"NEXT", "Next"},
                                 {"LAST", "Last"},
                                 {"SAVE", "Save"}}) {
        buttons.push_back(std::make_unique<host::Button>(
            texts.getString(std::string("ToolbarDefault_Text_") + key)));
        toolbar.add(buttons.back().get(), function);
        if (printCaptions)
            std::cout << buttons.back()->getLabel() << "\n";
    }
    toolbar.setQueryNavigatorObject(&navigator);
    db::awt::Grid grid;
    grid.setRelationView(view);
    host::Panel fields(std::make_unique<host::GridLayout>(2, 2, 4, 4));
    fields.add(std::make_unique<host::Label>("name"));
    fields.add(std::make_unique<db::awt::TextField>(20))->setBinding(&view, "name");
    fields.add(std::make_unique<host::Label>("country"));
    fields.add(std::make_unique<db::awt::TextField>(20))->setBinding(&view, "country");

    host::Frame frame("Formwork: cities");
    frame.setLayout(std::make_unique<host::BorderLayout>(4, 4));
    frame.add(&toolbar, host::Constraints(host::BorderLayout::NORTH));
    frame.add(&grid, host::Constraints(host::BorderLayout::CENTER));
    frame.add(&fields, host::Constraints(host::BorderLayout::SOUTH));
    frame.setSize(640, 360);
    navigator.restart();
    frame.setVisible(true);

    if (screenshot.empty()) {
        host::Toolkit::run(); // until the window is closed
    } else {
        // Events until the frame is on screen, laid out and painted once.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(frame.isShowing() && frame.isValid())) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::cerr << "the frame was not shown\n";
                return 1;
            }
            host::EventQueue::dispatchPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        host::EventQueue::dispatchPending();
        frame.grabImage()->savePng(screenshot);
        std::cout << screenshot << "\n";
    }
    frame.removeAll();
    return 0;
} catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << e.what() << "\n";
    return 1;
}
