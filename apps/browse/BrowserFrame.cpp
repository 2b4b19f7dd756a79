// SPDX-License-Identifier: MIT
// BrowserFrame: building the frame, binding the form to a table or query, and the message line.
#include "browse/BrowserFrame.h"

#include "binding/ColumnDataEvent.h"
#include "binding/ExceptionEvent.h"
#include "binding/QueryNavigator.h"
#include "binding/RecordSaveEvent.h"
#include "binding/RelationView.h"
#include "binding/Request.h"
#include "browse/BrowserDatabase.h"
#include "browse/FormControls.h"
#include "db/awt/CellHints.h"
#include "db/awt/DBStatusBar.h"
#include "db/awt/DBStatusBarHelper.h"
#include "db/awt/DBToolbar.h"
#include "db/awt/Data.h"
#include "db/awt/DataSource.h"
#include "db/awt/Grid.h"
#include "db/resources/Bundles.h"
#include "db/swing/models/ModelsResource.h"
#include "host/BorderLayout.h"
#include "host/Button.h"
#include "host/Dimension.h"
#include "host/EventQueue.h"
#include "host/FontMetrics.h"
#include "host/ItemEvent.h"
#include "host/ItemListener.h"
#include "host/Label.h"
#include "host/List.h"
#include "host/Panel.h"
#include "host/TextComponent.h"
#include "host/TextEvent.h"
#include "host/TextListener.h"
#include "rt/Exception.h"
#include "rt/ResourceBundle.h"

#include <algorithm>

using namespace formwork;

namespace formwork::browse {
namespace {

constexpr int CAPTION_WIDTH = 110;
constexpr int CONTROL_WIDTH = 250;
constexpr int ROW_HEIGHT = 26;
constexpr int AREA_HEIGHT = 70;
constexpr int GAP = 6;

// The toolbar's buttons: the navigator function and the key of its caption among the toolbar
// texts, which come in the user's language.
struct Tool {
    const char* function;
    const char* key;
};
constexpr Tool TOOLS[] = {
    {"FIRST", "ToolbarDefault_Text_First"},      {"PREVIOUS", "ToolbarDefault_Text_Prev"},
    {"NEXT", "ToolbarDefault_Text_Next"},        {"LAST", "ToolbarDefault_Text_Last"},
    {"INSERT", "ToolbarDefault_Text_New"},       {"DELETE", "ToolbarDefault_Text_Del"},
    {"SAVE", "ToolbarDefault_Text_Save"},        {"UNDO", "ToolbarDefault_Text_Clear"},
    {"RETRIEVE", "ToolbarDefault_Text_Retrieve"}};

std::string caption(const Tool& tool) {
    db::resources::Bundles::registerAll();
    try {
        return rt::ResourceBundle::getBundle(db::swing::models::ModelsResource::BASE_NAME)
            .getString(tool.key);
    } catch (const std::exception&) {
        return tool.function; // a build without the texts still gets usable buttons
    }
}

} // namespace

// Told by the table list and by the current navigator; turns what happened into the message
// line.
class BrowserFrame::Listeners : public host::ItemListener,
                                public host::TextListener,
                                public binding::RecordSaveEventListener,
                                public binding::ColumnDataEventListener,
                                public binding::RecordSaveEventExceptionListener,
                                public binding::ExceptionEventListener {
public:
    explicit Listeners(BrowserFrame& frame) : m_frame(frame) {}

    void itemStateChanged(host::ItemEvent& e) override {
        if (e.getStateChange() != host::ItemEvent::SELECTED)
            return;
        std::optional<std::string> table = m_frame.getTableList().getSelectedItem();
        if (!table || *table == m_frame.getCurrentTable())
            return;
        try {
            m_frame.showTable(*table);
        } catch (const std::exception& ex) {
            m_frame.setMessage(firstLine(ex.what()), true);
        }
    }
    // The masked, money and date fields hand their edit to the record only when they lose the
    // focus, so until then the toolbar still thinks there is nothing to save and keeps Save
    // disabled. Typing enables it: pressing it takes the focus, the edit reaches the record,
    // and then the save runs.
    void textValueChanged(host::TextEvent& e) override {
        auto* field = dynamic_cast<host::Component*>(e.getSource());
        if (!field || !field->hasFocus())
            return;
        if (host::Button* save = m_frame.getButton("SAVE"))
            save->setEnabled(true);
    }
    // The grid hears the view's changes itself.
    void onAfterColumnDataChange(const binding::ColumnDataEvent&) override {}
    void onAfterRecordSave(const binding::RecordSaveEvent&) override {
        m_saveFailure.clear();
        m_frame.setMessage("Saved.");
    }
    void onRecordSaveException(const binding::RecordSaveExceptionEvent& e) override {
        m_saveFailure = e.getMessage();
        m_frame.setMessage("Not saved: " + firstLine(e.getMessage()), true);
    }
    void handleExceptionEvent(const binding::ExceptionEvent& e) override {
        // A failed save reports the same message twice; the line keeps saying it was a save.
        if (!m_saveFailure.empty() && e.getMessage() == m_saveFailure) {
            m_saveFailure.clear();
            return;
        }
        if (e.getMessage() == binding::ExceptionEvent::NO_ROWS) {
            m_frame.setMessage("No rows.");
            return;
        }
        m_frame.setMessage(firstLine(e.getMessage()), true);
    }

private:
    BrowserFrame& m_frame;
    std::string m_saveFailure;
};

// What one table or query brings: its view and navigator and the form bound to them.
struct BrowserFrame::Page {
    std::unique_ptr<binding::RelationView> view;
    std::unique_ptr<binding::QueryNavigator> navigator;
    BrowserFrame::Listeners* listeners = nullptr;
    // Controls die before the view they are bound to.
    std::unique_ptr<host::Panel> form;
    std::vector<std::pair<std::string, host::Component*>> controls;
    std::vector<std::pair<std::string, host::Label*>> captions;
    std::vector<host::TextComponent*> focusReporters;

    ~Page() {
        for (host::TextComponent* f : focusReporters)
            f->removeTextListener(listeners);
        form.reset();
        if (navigator && listeners) {
            navigator->removeColumnDataListener(listeners);
            navigator->removeRecordSaveListener(listeners);
            navigator->removeRecordSaveExceptionListener(listeners);
            navigator->removeExceptionListener(listeners);
        }
        navigator.reset();
        view.reset();
    }
};

BrowserFrame::BrowserFrame(BrowserDatabase& database)
    : host::Frame("Formwork browser"), m_database(database) {
    m_listeners = std::make_unique<Listeners>(*this);
    setLayout(std::make_unique<host::BorderLayout>(4, 4));

    m_tables = std::make_unique<host::List>(12);
    for (const std::string& t : database.getTables())
        m_tables->add(t);
    m_tables->setPreferredSize(host::Dimension(150, 200));
    m_tables->addItemListener(m_listeners.get());
    add(m_tables.get(), host::Constraints(host::BorderLayout::WEST));

    m_main = std::make_unique<host::Panel>(std::make_unique<host::BorderLayout>(4, 4));
    add(m_main.get(), host::Constraints(host::BorderLayout::CENTER));

    m_toolbar = std::make_unique<db::awt::DBToolbar>();
    for (const Tool& t : TOOLS) {
        auto button = std::make_unique<host::Button>(caption(t));
        m_toolbar->add(button.get(), t.function);
        m_buttons.emplace_back(t.function, std::move(button));
    }
    m_main->add(m_toolbar.get(), host::Constraints(host::BorderLayout::NORTH));

    m_centre = std::make_unique<host::Panel>();
    m_main->add(m_centre.get(), host::Constraints(host::BorderLayout::CENTER));

    m_formHolder = std::make_unique<host::Panel>(std::make_unique<host::BorderLayout>());
    m_formHolder->setBackground(FORM_BACKGROUND);
    m_main->add(m_formHolder.get(), host::Constraints(host::BorderLayout::EAST));

    m_bottom = std::make_unique<host::Panel>(std::make_unique<host::BorderLayout>(2, 2));
    m_statusBar = std::make_unique<db::awt::DBStatusBar>();
    // The navigators report finished tasks on the default bus; a bar that is no member of it
    // would say "Working..." for ever.
    m_statusBar->getHelper().joinBus();
    // The bar asks for 24 pixels whatever it is told, which clips its titled record panels: a
    // holder of the height they need stretches it.
    m_statusHolder = std::make_unique<host::Panel>(std::make_unique<host::BorderLayout>());
    m_statusHolder->setPreferredSize(host::Dimension(600, 44));
    m_statusHolder->add(m_statusBar.get(), host::Constraints(host::BorderLayout::CENTER));
    m_bottom->add(m_statusHolder.get(), host::Constraints(host::BorderLayout::CENTER));
    m_message = std::make_unique<host::Label>(" ");
    m_message->setPreferredSize(host::Dimension(600, 24));
    m_message->setBackground(MESSAGE_BACKGROUND);
    m_bottom->add(m_message.get(), host::Constraints(host::BorderLayout::SOUTH));
    add(m_bottom.get(), host::Constraints(host::BorderLayout::SOUTH));

    setSize(WIDTH, HEIGHT);
}

BrowserFrame::~BrowserFrame() {
    *m_alive = false;
    m_tables->removeItemListener(m_listeners.get());
    removeAll();
    m_main->removeAll();
    m_formHolder->removeAll();
    m_bottom->removeAll();
    m_statusHolder->removeAll();
    // The bars let go of the navigator before it goes.
    m_toolbar.reset();
    m_statusBar.reset();
    // The grid reads the page's view until it goes.
    m_centre.reset();
    m_page.reset();
    dispose();
}

void BrowserFrame::showTable(const std::string& name) {
    // Server mode: a table of any size opens at once and every row is one keystroke away.
    binding::Request request = m_database.tableRequest(name).setServerMode(true);
    auto page = std::make_unique<Page>();
    page->view = std::make_unique<binding::RelationView>(std::move(request));
    showPage(std::move(page), name);
    const std::vector<std::string> items = m_tables->getItems();
    auto it = std::find(items.begin(), items.end(), name);
    if (it != items.end() && m_tables->getSelectedIndex() != int(it - items.begin()))
        m_tables->select(int(it - items.begin()));
}

void BrowserFrame::showQuery(const std::string& sql) {
    auto page = std::make_unique<Page>();
    page->view =
        std::make_unique<binding::RelationView>(m_database.queryRequest(sql).setServerMode(true));
    showPage(std::move(page), {});
    if (int selected = m_tables->getSelectedIndex(); selected >= 0)
        m_tables->deselect(selected);
}

void BrowserFrame::showPage(std::unique_ptr<Page> page, const std::string& table) {
    // Names stay unique while the old page still lives.
    const std::string name = "Browse" + std::to_string(++m_pages);
    page->view->setName(name + "View");
    page->navigator = std::make_unique<binding::QueryNavigator>(name, *page->view);
    page->listeners = m_listeners.get();
    page->navigator->addColumnDataListener(m_listeners.get());
    page->navigator->addRecordSaveListener(m_listeners.get());
    page->navigator->addRecordSaveExceptionListener(m_listeners.get());
    page->navigator->addExceptionListener(m_listeners.get());

    page->form = std::make_unique<host::Panel>();
    page->form->setLayout(static_cast<host::LayoutManager*>(nullptr));
    page->form->setBackground(FORM_BACKGROUND);
    binding::RelationViewMetaData& meta = page->view->getMetaData();
    int y = GAP;
    for (int c = 1; c <= meta.getColumnCount(); ++c) {
        const std::string label = meta.getColumnLabel(c);
        if (label == binding::Request::ROWID_COLUMN)
            continue;
        ControlChoice choice = chooseControl(table, meta, c);
        const int height = choice.display == Display::LongText ? AREA_HEIGHT : ROW_HEIGHT;
        auto* caption = page->form->add(std::make_unique<host::Label>(label, host::Label::RIGHT));
        caption->setBounds(GAP, y, CAPTION_WIDTH, ROW_HEIGHT);
        host::Component* control = page->form->add(makeControl(choice, *page->view, label));
        control->setBounds(2 * GAP + CAPTION_WIDTH, y, CONTROL_WIDTH, height);
        if (choice.display != Display::Text && choice.display != Display::LongText) {
            if (auto* field = dynamic_cast<host::TextComponent*>(control)) {
                field->addTextListener(m_listeners.get());
                page->focusReporters.push_back(field);
            }
        }
        page->captions.emplace_back(label, caption);
        page->controls.emplace_back(label, control);
        y += height + GAP;
    }
    page->form->setPreferredSize(
        host::Dimension(3 * GAP + CAPTION_WIDTH + CONTROL_WIDTH, std::max(y, 100)));

    m_formHolder->removeAll();
    m_formHolder->add(page->form.get(), host::Constraints(host::BorderLayout::NORTH));
    std::swap(m_page, page);
    m_table = table;
    // The bars follow the new navigator before the old one goes.
    m_toolbar->setQueryNavigatorObject(m_page->navigator.get());
    m_statusBar->setQueryNavigatorObject(m_page->navigator.get());
    setMessage(" ");
    // The grid shows the form's own view, so moving in it moves the form and an edit in either
    // is the view's; the old grid goes before the old view.
    setCentre(makeGrid(*m_page->view));
    // Switching drops what the old form had not saved; the user hears of it.
    const bool dropped = page && page->view->isSetDirty();
    page.reset();
    // The bars learn the navigator's state from its events; the view has just run its query,
    // so they hear of that result instead of a second run.
    try {
        m_page->navigator->announce();
    } catch (const std::exception& e) {
        setMessage(firstLine(e.what()), true);
    }
    if (dropped)
        setMessage("Unsaved changes were dropped.", true);
    setTitle("Formwork browser - " + (m_table.empty() ? std::string("query") : m_table));
    validate();
}

std::unique_ptr<db::awt::Grid> BrowserFrame::makeGrid(binding::RelationView& view) {
    auto grid = std::make_unique<db::awt::Grid>();
    // Row numbers of a million-row table fit in the row headings (the default width holds three
    // digits).
    const host::FontMetrics digits(db::awt::CellHints::stdFont());
    grid->setRowHeadingWidth(
        std::max(grid->getRowHeadingWidth(), digits.stringWidth("0000000") + 8));
    grid->setServerMode(true);
    grid->setSortOnHeadingClick(true);
    grid->setRelationView(view);
    grid->setAppendButton(true);
    grid->setInsertButton(true);
    grid->setDeleteButton(true);
    grid->setSaveButton(true);
    grid->setUndoButton(true);
    grid->setUndeleteButton(true);
    grid->setGotoButton(true);
    return grid;
}

db::awt::Grid* BrowserFrame::getGrid() const {
    return dynamic_cast<db::awt::Grid*>(m_centre.get());
}

void BrowserFrame::invalidate() {
    host::Frame::invalidate();
    // The grid shows and hides its scrollbars and toolbar after the frame is on screen, which
    // leaves the frame's layout stale: it is done again on the event thread, once per burst.
    if (!isShowing() || m_layoutPosted.exchange(true))
        return;
    host::EventQueue::invokeLater([this, alive = m_alive] {
        if (!*alive)
            return;
        m_layoutPosted = false;
        validate();
    });
}

void BrowserFrame::setCentre(std::unique_ptr<host::Component> centre) {
    if (!centre)
        throw rt::NullPointerException("The centre needs a component");
    m_main->remove(m_centre.get());
    m_centre = std::move(centre);
    m_main->add(m_centre.get(), host::Constraints(host::BorderLayout::CENTER));
    validate();
}

binding::QueryNavigator* BrowserFrame::getNavigator() const {
    return m_page ? m_page->navigator.get() : nullptr;
}

binding::RelationView* BrowserFrame::getRelationView() const {
    return m_page ? m_page->view.get() : nullptr;
}

host::Component* BrowserFrame::getControl(const std::string& column) const {
    if (!m_page)
        return nullptr;
    for (auto& [name, control] : m_page->controls)
        if (name == column)
            return control;
    return nullptr;
}

host::Label* BrowserFrame::getCaption(const std::string& column) const {
    if (!m_page)
        return nullptr;
    for (auto& [name, caption] : m_page->captions)
        if (name == column)
            return caption;
    return nullptr;
}

host::Panel& BrowserFrame::getForm() const {
    if (!m_page)
        throw rt::IllegalStateException("No form is shown yet");
    return *m_page->form;
}

host::Button* BrowserFrame::getButton(const std::string& function) const {
    for (auto& [name, button] : m_buttons)
        if (name == function)
            return button.get();
    return nullptr;
}

void BrowserFrame::setMessage(const std::string& text, bool error) {
    m_messageError = error;
    m_message->setForeground(error ? ERROR_COLOUR : host::Color::black);
    m_message->setText(text.empty() ? " " : text);
}

std::string BrowserFrame::getMessage() const {
    std::string text = m_message->getText();
    return text == " " ? std::string() : text;
}

} // namespace formwork::browse
