// SPDX-License-Identifier: MIT
// formwork-postgres: a PostgreSQL table in a grid with a navigation toolbar and bound fields; when
// the server wants a password (or refuses the one given), the logon dialog asks for it.
//   formwork-postgres postgresql://user@host:port/db [--table NAME]
//                     [--locale fr_FR] [--screenshot FILE.png]
#include <algorithm>
#include <chrono>
#include <formwork/binding/ConnectionInfo.h>
#include <formwork/binding/Logon.h>
#include <formwork/binding/MultiView.h>
#include <formwork/binding/QueryNavigator.h>
#include <formwork/binding/RelationView.h>
#include <formwork/binding/Request.h>
#include <formwork/db/awt/DBToolbar.h>
#include <formwork/db/awt/Grid.h>
#include <formwork/db/awt/LogonDialog.h>
#include <formwork/db/awt/LogonFrame.h>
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
#include <formwork/host/WindowAdapter.h>
#include <formwork/rt/Locale.h>
#include <formwork/rt/ResourceBundle.h>
#include <formwork/sql/Connection.h>
#include <formwork/sql/DatabaseMetaData.h>
#include <formwork/sql/SQLException.h>
#include <iostream>
#include <thread>

using namespace formwork;

// Asks the user only when the server refused the login: an unreachable server or a build without
// the PostgreSQL driver fails at once with its message.
struct AskForPassword : binding::Logon {
    db::awt::LogonFrame dialogs;
    bool logonFailed(binding::ConnectionInfo& info, int code) override {
        return code == INVALID_AUTHORIZATION && dialogs.logonFailed(info, code);
    }
};

// The toolbar's buttons: the navigator function and the key of its caption.
static const std::pair<const char*, const char*> TOOLS[] = {
    {"FIRST", "First"}, {"PREVIOUS", "Prev"}, {"NEXT", "Next"}, {"LAST", "Last"}, {"SAVE", "Save"}};

// The user named in a URL's "user[:password]@", or "".
static std::string userOf(const std::string& url) {
    const auto start = url.find("://") + 3, at = url.find('@', start);
    if (url.find("://") == std::string::npos || at == std::string::npos ||
        at > url.find('/', start))
        return {};
    return url.substr(start, std::min(at, url.find(':', start)) - start);
}

struct Closer : host::WindowAdapter {
    host::Frame& frame;
    explicit Closer(host::Frame& f) : frame(f) {}
    void windowClosing(host::WindowEvent&) override { frame.dispose(); }
};

// Events until the window is on screen and laid out (or 10 s went by), then once more.
static bool waitUntilShown(host::Window& window) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(window.isShowing() && window.isValid()) &&
           std::chrono::steady_clock::now() < deadline) {
        host::EventQueue::dispatchPending();
        std::this_thread::yield();
    }
    host::EventQueue::dispatchPending();
    return window.isShowing() && window.isValid();
}

int main(int argc, char** argv) try {
    std::string url, table, screenshot, locale;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 < argc && (a == "--table" || a == "--locale" || a == "--screenshot"))
            (a == "--table" ? table : a == "--locale" ? locale : screenshot) = argv[++i];
        else if (url.empty() && a.rfind("--", 0) != 0)
            url = a;
        else
            bad = true;
    }
    if (bad || url.empty())
        return std::cerr << "usage: " << argv[0] << " postgresql://user@host:port/db [--table NAME]"
                         << " [--locale fr_FR] [--screenshot FILE.png]\n",
               2;
    if (!locale.empty())
        rt::Locale::setDefault(rt::Locale::fromPosixName(locale));
    host::EventQueue::invokeLater([] {}); // starts the toolkit: this thread is the event thread

    // The dialog starts with the URL's user. With --screenshot the dialog is what gets captured,
    // then cancelled: the connection fails and the program says why.
    AskForPassword logon;
    binding::ConnectionInfo info(url, userOf(url));
    info.setLogon(&logon);
    if (!screenshot.empty())
        host::EventQueue::invokeLater([&] {
            db::awt::LogonDialog* dialog = logon.dialogs.getDialog();
            if (!dialog)
                return; // connected without asking
            if (waitUntilShown(*dialog)) {
                dialog->grabImage()->savePng(screenshot);
                std::cout << screenshot << " (the logon dialog)\n";
            }
            dialog->clickedCancel();
        });
    std::shared_ptr<binding::MultiView> multiView;
    try {
        multiView = binding::MultiView::connect(info); // waits in the dialog when asked
    } catch (const sql::SQLException& e) {
        return std::cerr << argv[0] << ": " << e.what() << "\n", 1;
    }
    // Without --table, the first table the catalogue lists; its rows in key order.
    sql::DatabaseMetaData& catalogue = multiView->getConnection().getMetaData();
    for (const auto& t : catalogue.getTables())
        if (t.type == "TABLE" && table.empty())
            table = t.name;
    if (table.empty())
        return std::cerr << argv[0] << ": the database holds no table\n", 1;
    const std::vector<std::string> key = catalogue.getPrimaryKeys(table);
    binding::RelationView view(
        binding::Request::forTable(multiView, table).setOrderBy(key.empty() ? "" : key.front()));
    view.setName("PgView");
    binding::QueryNavigator navigator("PgTable", view);

    const auto& texts = rt::ResourceBundle::getBundle(db::swing::models::ModelsResource::BASE_NAME);
    std::vector<std::unique_ptr<host::Button>> buttons;
    db::awt::DBToolbar toolbar;
    for (auto [function, key] : TOOLS) {
        buttons.push_back(std::make_unique<host::Button>(
            texts.getString(std::string("ToolbarDefault_Text_") + key)));
        toolbar.add(buttons.back().get(), function);
    }
    toolbar.setQueryNavigatorObject(&navigator);
    db::awt::Grid grid;
    grid.setRelationView(view);
    // A caption and a bound field for each of the first four columns.
    const int columns = std::min(view.getMetaData().getColumnCount(), 4);
    host::Panel captions(std::make_unique<host::GridLayout>(columns, 1, 4, 4));
    host::Panel fields(std::make_unique<host::GridLayout>(columns, 1, 4, 4));
    for (int c = 1; c <= columns; ++c) {
        const std::string label = view.getMetaData().getColumnLabel(c);
        captions.add(std::make_unique<host::Label>(label, host::Label::RIGHT));
        fields.add(std::make_unique<db::awt::TextField>(30))->setBinding(&view, label);
    }
    host::Panel form(std::make_unique<host::BorderLayout>(6, 0));
    form.add(&captions, host::Constraints(host::BorderLayout::WEST));
    form.add(&fields, host::Constraints(host::BorderLayout::CENTER));

    host::Frame frame("Formwork: " + table + " on " + multiView->getURL());
    frame.setLayout(std::make_unique<host::BorderLayout>(4, 4));
    frame.add(&toolbar, host::Constraints(host::BorderLayout::NORTH));
    frame.add(&grid, host::Constraints(host::BorderLayout::CENTER));
    frame.add(&form, host::Constraints(host::BorderLayout::SOUTH));
    frame.setSize(640, 420);
    Closer closer(frame);
    frame.addWindowListener(&closer);
    navigator.restart();
    frame.setVisible(true);

    int rc = 0;
    if (screenshot.empty()) {
        host::Toolkit::run();
    } else if (waitUntilShown(frame)) {
        frame.grabImage()->savePng(screenshot);
        std::cout << screenshot << "\n";
    } else {
        std::cerr << "the frame was not shown\n";
        rc = 1;
    }
    frame.removeWindowListener(&closer);
    frame.removeAll();
    return rc;
} catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << e.what() << "\n";
    return 1;
}
