// SPDX-License-Identifier: MIT
// formwork-master-detail: customers in a grid with bound fields, and below them a second grid of
// the current customer's orders that follows every move; a toolbar and a status bar with its log.
//   formwork-master-detail [--db FILE] [--locale fr_FR] [--screenshot FILE.png] [--print-log]
#include <chrono>
#include <filesystem>
#include <formwork/binding/AutoDetail.h>
#include <formwork/binding/MultiView.h>
#include <formwork/binding/QueryNavigator.h>
#include <formwork/binding/RecordNavigateEvent.h>
#include <formwork/binding/RelationView.h>
#include <formwork/binding/Request.h>
#include <formwork/binding/TaskBus.h>
#include <formwork/db/awt/DBStatusBar.h>
#include <formwork/db/awt/DBStatusBarHelper.h>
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
#include <formwork/host/WindowAdapter.h>
#include <formwork/rt/Locale.h>
#include <formwork/rt/ResourceBundle.h>
#include <formwork/sql/Connection.h>
#include <formwork/sql/DriverManager.h>
#include <formwork/sql/Statement.h>
#include <iostream>
#include <thread>

using namespace formwork;

// The orders of the customer whose id the master's current record holds.
static const char* ORDERS_SQL =
    "SELECT id, customer_id, item, amount FROM orders WHERE customer_id = ? ORDER BY id";

// The toolbar's buttons: the navigator function and the key of its caption.
static const std::pair<const char*, const char*> TOOLS[] = {
    {"FIRST", "First"}, {"PREVIOUS", "Prev"}, {"NEXT", "Next"}, {"LAST", "Last"}, {"SAVE", "Save"}};

// Closing the window disposes it; the last frame gone ends Toolkit::run().
struct Closer : host::WindowAdapter {
    host::Frame& frame;
    explicit Closer(host::Frame& f) : frame(f) {}
    void windowClosing(host::WindowEvent&) override { frame.dispose(); }
};

// Each move to another customer posts the detail's query on the navigator's task bus: every
// status bar on that bus files it in its SQL log.
struct DetailLogger : binding::RecordNavigateEventListener {
    binding::QueryNavigator& customers;
    std::string shown;
    explicit DetailLogger(binding::QueryNavigator& c) : customers(c) {}
    void onAfterRecordNavigate(const binding::RecordNavigateEvent&) override {
        std::string id = customers.getRelationView().getStringValue(1);
        if (id == shown)
            return;
        customers.getTaskBus().post(binding::TaskBusEvent::message(
            &customers, std::string(ORDERS_SQL) + "   [? = " + (shown = id) + "]",
            binding::TaskBusEvent::SQL));
    }
};

// Events until the frame is on screen and laid out, then once more for its first paint.
static bool waitUntilShown(host::Frame& frame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(frame.isShowing() && frame.isValid()) && std::chrono::steady_clock::now() < deadline) {
        host::EventQueue::dispatchPending();
        std::this_thread::yield();
    }
    host::EventQueue::dispatchPending();
    return frame.isShowing() && frame.isValid();
}

static void createDatabase(const std::string& file) {
    auto c = sql::DriverManager::getConnection("sqlite:" + file);
    auto st = c->createStatement();
    st->executeUpdate("CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT, city TEXT)");
    st->executeUpdate("CREATE TABLE orders (id INTEGER PRIMARY KEY, item TEXT, amount NUMERIC,"
                      " customer_id INTEGER NOT NULL REFERENCES customer(id))");
    st->executeUpdate("INSERT INTO customer VALUES (1, 'Ada Byron', 'London'),"
                      " (2, 'Émile Borel', 'Paris'), (3, 'Kiyoshi Itō', 'Kyoto')");
    st->executeUpdate("INSERT INTO orders (customer_id, item, amount) VALUES (1, 'Gears', 120),"
                      " (1, 'Punched cards', 35.5), (1, 'Brass cogs', 18), (2, 'Dice', 4.2),"
                      " (2, 'Chalk', 2), (3, 'Notebook', 9.9)");
}

int main(int argc, char** argv) try {
    std::string db = "master-detail.db", screenshot, locale;
    bool printLog = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--print-log")
            printLog = true;
        else if (i + 1 < argc && (a == "--db" || a == "--locale" || a == "--screenshot"))
            (a == "--db" ? db : a == "--locale" ? locale : screenshot) = argv[++i];
        else
            return std::cerr << "usage: " << argv[0] << " [--db FILE] [--locale fr_FR]"
                             << " [--screenshot FILE.png] [--print-log]\n",
                   2;
    }
    if (!locale.empty())
        rt::Locale::setDefault(rt::Locale::fromPosixName(locale));
    if (!std::filesystem::exists(db))
        createDatabase(db);

    // The master, and its detail: AutoDetail re-runs the orders' query with the current
    // customer's "id" whenever the customers move. Both run on the one multi-view (connection).
    auto multiView = binding::MultiView::create(sql::DriverManager::getConnection("sqlite:" + db));
    binding::RelationView customers(
        binding::Request::forTable(multiView, "customer").setOrderBy("id"));
    customers.setName("CustomersView");
    binding::QueryNavigator navigator("Customers", customers);
    binding::RelationView orders(
        binding::AutoDetail(customers, binding::Request(multiView, ORDERS_SQL), {"id"}));
    orders.setName("OrdersView");

    const auto& texts = rt::ResourceBundle::getBundle(db::swing::models::ModelsResource::BASE_NAME);
    std::vector<std::unique_ptr<host::Button>> buttons;
    db::awt::DBToolbar toolbar;
    for (auto [function, key] : TOOLS) {
        buttons.push_back(std::make_unique<host::Button>(
            texts.getString(std::string("ToolbarDefault_Text_") + key)));
        toolbar.add(buttons.back().get(), function);
    }
    toolbar.setQueryNavigatorObject(&navigator);

    // Customers: a grid and the fields of the current one; orders: a grid of their own.
    db::awt::Grid customerGrid, orderGrid;
    customerGrid.setRelationView(customers);
    orderGrid.setRelationView(orders);
    host::Panel captions(std::make_unique<host::GridLayout>(2, 1, 4, 4));
    host::Panel fields(std::make_unique<host::GridLayout>(2, 1, 4, 4));
    for (const char* column : {"name", "city"}) {
        captions.add(std::make_unique<host::Label>(column, host::Label::RIGHT));
        fields.add(std::make_unique<db::awt::TextField>(30))->setBinding(&customers, column);
    }
    host::Panel form(std::make_unique<host::BorderLayout>(6, 0));
    form.add(&captions, host::Constraints(host::BorderLayout::WEST));
    form.add(&fields, host::Constraints(host::BorderLayout::CENTER));
    host::Panel top(std::make_unique<host::BorderLayout>(4, 4));
    top.add(&customerGrid, host::Constraints(host::BorderLayout::CENTER));
    top.add(&form, host::Constraints(host::BorderLayout::SOUTH));
    host::Panel centre(std::make_unique<host::GridLayout>(2, 1, 4, 4));
    centre.add(&top);
    centre.add(&orderGrid);

    // The status bar hears the navigator's tasks on the default bus; its Log button opens the
    // message window. It asks for less height than its titled panels need: a holder gives it.
    db::awt::DBStatusBar statusBar;
    statusBar.getHelper().joinBus();
    statusBar.setQueryNavigatorObject(&navigator);
    host::Panel statusHolder(std::make_unique<host::BorderLayout>());
    statusHolder.setPreferredSize(host::Dimension(600, 44));
    statusHolder.add(&statusBar, host::Constraints(host::BorderLayout::CENTER));
    DetailLogger logger(navigator);
    navigator.addRecordNavigateListener(&logger);

    host::Frame frame("Formwork: customers and their orders");
    frame.setLayout(std::make_unique<host::BorderLayout>(4, 4));
    frame.add(&toolbar, host::Constraints(host::BorderLayout::NORTH));
    frame.add(&centre, host::Constraints(host::BorderLayout::CENTER));
    frame.add(&statusHolder, host::Constraints(host::BorderLayout::SOUTH));
    frame.setSize(720, 560);
    Closer closer(frame);
    frame.addWindowListener(&closer);
    navigator.restart();
    navigator.next(); // the second customer, to show the orders following
    frame.setVisible(true);

    // Interactive: Qt's event loop until the window is closed. --screenshot: the first frame.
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
    if (printLog) // what the Log button's window shows
        std::cout << statusBar.getHelper().getLog() << "\n";
    navigator.removeRecordNavigateListener(&logger);
    frame.removeWindowListener(&closer);
    frame.removeAll();
    return rc;
} catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << e.what() << "\n";
    return 1;
}
