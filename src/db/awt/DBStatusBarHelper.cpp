// SPDX-License-Identifier: MIT
// DBStatusBarHelper: panel list, task-bus and exception handling, the message log and its filters,
// and the progress animation thread.
#include "db/awt/DBStatusBarHelper.h"

#include "binding/ChainTasks.h"
#include "binding/QueryNavigator.h"
#include "db/resources/Bundles.h"
#include "host/ActionEvent.h"
#include "host/Component.h"
#include "host/Container.h"
#include "host/EventQueue.h"
#include "host/ItemEvent.h"
#include "host/ItemSelectable.h"
#include "host/Panel.h"
#include "host/Window.h"
#include "host/WindowEvent.h"
#include "host/light/JPanel.h"
#include "rt/Object.h"
#include "rt/ResourceBundle.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace formwork::db::awt {

namespace {

constexpr const char* BUNDLE = "varkin.brio.db.resources.ResBundle";

// Registers the bundles before each lookup, so no caller has to make sure that this was done at
// start-up.
const rt::ResourceBundle& bundle() {
    db::resources::Bundles::registerAll();
    return rt::ResourceBundle::getBundle(BUNDLE);
}

rt::BitSet bits(std::initializer_list<int> on) {
    rt::BitSet b(4);
    for (int i : on)
        b.set(i);
    return b;
}

} // namespace

// Static, so the load progress is shared by all helpers and carries over from one load task to the
// next, which starts where the last one was heading.
std::atomic<int> DBStatusBarHelper::amountProgressBar{0};

// Holds all six panels in their standard order. Code that must reach hidden panels too, such as
// removeComponents and setVisibility, walks this list and not m_VisibleLabels.
const std::vector<std::string>& DBStatusBarHelper::defaultLabels() {
    static const std::vector<std::string> labels{
        DBStatusBarBase::TASK_LABEL,   DBStatusBarBase::RECORD_NO_LABEL,
        DBStatusBarBase::TOTAL_ROWS,   DBStatusBarBase::RECORD_STATE_LABEL,
        DBStatusBarBase::PROGRESS_BAR, DBStatusBarBase::LOG};
    return labels;
}

const rt::ResourceBundle& DBStatusBarHelper::resBundle() {
    return bundle();
}

std::string DBStatusBarHelper::text(const char* key) {
    return resBundle().getString(key);
}

// The shared pointer holds this helper's address. Work queued for the event thread keeps a weak
// copy and can tell from it whether the helper still exists. The other constructor delegates here
// to get it too.
DBStatusBarHelper::DBStatusBarHelper() : m_alive(std::make_shared<DBStatusBarHelper*>(this)) {}

DBStatusBarHelper::DBStatusBarHelper(DBStatusBarBase& bar) : DBStatusBarHelper() {
    statusBar = &bar;
    // Remembers the label's normal colour, since handleExceptionEvent turns the label red and a
    // finished action has to turn it back.
    if (host::Component* job = bar.getJobLabel())
        foreStbJob = job->getForeground();
    m_VisibleLabels = defaultLabels();
}

DBStatusBarHelper::~DBStatusBarHelper() {
    // Off the bus first: removal waits for deliveries in flight, so none runs past this point.
    if (statusBar && tb)
        tb->removeMember(statusBar);
    if (statusBar && m_joinedDefault)
        binding::TaskBus::getDefault().removeMember(statusBar);
    leaveNavigatorBus();
    stopProgress();
    m_alive.reset();
}

// --- Task bus ---------------------------------------------------------------------------------

void DBStatusBarHelper::joinBus() {
    if (tb || !statusBar)
        return;
    binding::TaskBus::joinTaskBus(statusBar);
    m_joinedDefault = true;
    // Joined by the application now: leaving the navigator must not take the bar off it.
    std::lock_guard lock(m_busLock);
    if (m_navigatorBus == &binding::TaskBus::getDefault())
        m_navigatorBus = nullptr;
}

void DBStatusBarHelper::setTaskBus(binding::TaskBus* bus) {
    if (tb && tb != bus && statusBar)
        tb->removeMember(statusBar);
    tb = bus;
    if (tb && statusBar)
        tb->addMember(statusBar);
    std::lock_guard lock(m_busLock);
    if (bus && m_navigatorBus == bus)
        m_navigatorBus = nullptr;
}

void DBStatusBarHelper::joinNavigatorBus(binding::QueryNavigator& navigator) {
    if (!statusBar)
        return;
    binding::TaskBus& bus = navigator.getTaskBus();
    {
        std::lock_guard lock(m_busLock);
        if (m_navigatorBus == &bus) {
            m_busNavigator = &navigator;
            return;
        }
    }
    leaveNavigatorBus();
    // A bar that hears no bus says "Working..." for ever: it joins its navigator's by itself,
    // unless the application made it a member already (that membership is not its to end).
    if (bus.isMember(statusBar))
        return;
    bus.addMember(statusBar);
    std::lock_guard lock(m_busLock);
    m_navigatorBus = &bus;
    m_busNavigator = &navigator;
}

void DBStatusBarHelper::leaveNavigatorBus() {
    binding::TaskBus* bus;
    {
        std::lock_guard lock(m_busLock);
        bus = std::exchange(m_navigatorBus, nullptr);
        m_busNavigator = nullptr;
    }
    if (bus && statusBar)
        bus->removeMember(statusBar);
}

bool DBStatusBarHelper::heardForDeadNavigator() {
    {
        std::lock_guard lock(m_busLock);
        if (!m_navigatorBus || m_busNavigator)
            return false;
    }
    // Leaving from inside the bus's own delivery goes on at once.
    leaveNavigatorBus();
    return true;
}

binding::TaskBus* DBStatusBarHelper::getTaskBus() {
    return tb;
}

// --- Panels -----------------------------------------------------------------------------------

void DBStatusBarHelper::setVisibleLabels(std::optional<std::vector<std::string>> labels) {
    // No value means no change, whereas an empty list is a real choice and takes all six panels
    // off the bar.
    if (!labels)
        return;
    const auto& l = *labels;
    if (!l.empty()) {
        // Placeholder values the design tool's property editor hands over.
        if (l.front() == "null" || l.front() == "[empty]" || l.front() == "[list]" ||
            std::find(l.begin(), l.end(), "Custom") != l.end())
            return;
    }
    {
        std::lock_guard lock(m_lock);
        m_VisibleLabels = l;
    }
    repaintLabels();
}

std::vector<std::string> DBStatusBarHelper::getVisibleLabels() {
    std::lock_guard lock(m_lock);
    return m_VisibleLabels;
}

// Returns the hidden standard panels in standard order. With Task Label and Log visible, the
// result is Record Number, Total Number of Records, Record State and Progress Bar.
std::vector<std::string> DBStatusBarHelper::getRegularMinusVisibleFonction() {
    std::lock_guard lock(m_lock);
    std::vector<std::string> rest;
    if (m_VisibleLabels.size() == defaultLabels().size())
        return rest;
    for (const auto& name : defaultLabels()) {
        if (std::find(m_VisibleLabels.begin(), m_VisibleLabels.end(), name) ==
            m_VisibleLabels.end())
            rest.push_back(name);
    }
    return rest;
}

host::Component* DBStatusBarHelper::panel(const std::string& name) {
    if (!statusBar)
        return nullptr;
    if (name == DBStatusBarBase::TASK_LABEL)
        return statusBar->getJobLabel();
    if (name == DBStatusBarBase::RECORD_NO_LABEL)
        return statusBar->getRecordNumberLabel();
    if (name == DBStatusBarBase::TOTAL_ROWS)
        return statusBar->getTotalNumberRowsLabel();
    if (name == DBStatusBarBase::RECORD_STATE_LABEL)
        return statusBar->getRecordStateLabel();
    if (name == DBStatusBarBase::PROGRESS_BAR)
        return statusBar->getProgressBar();
    if (name == DBStatusBarBase::LOG)
        return statusBar->getDetailButton();
    if (name == DBStatusBarBase::STOP)
        return statusBar->getStopButton();
    return nullptr;
}

void DBStatusBarHelper::removeComponents() {
    if (!statusBar)
        return;
    for (const auto& name : defaultLabels()) {
        if (host::Component* c = panel(name))
            statusBar->remove(c);
    }
    // The opt-in panel is shown only when the visible list names it.
    if (host::Component* c = panel(DBStatusBarBase::STOP))
        statusBar->remove(c);
}

void DBStatusBarHelper::addComponents() {
    if (!statusBar)
        return;
    // The order of the visible list is the order of adding. The loop walks a copy, so the lock is
    // not held here while the toolkit adds a panel.
    for (const auto& name : getVisibleLabels()) {
        if (host::Component* c = panel(name))
            statusBar->add(c);
    }
}

void DBStatusBarHelper::setVisibility() {
    for (const auto& name : defaultLabels()) {
        if (host::Component* c = panel(name))
            c->setVisible(isVisiblePanel(name));
    }
}

void DBStatusBarHelper::repaintLabels() {
    // All six panels come off before any goes back. Otherwise panels dropped from the list would
    // stay on the bar and the rest would keep their old order.
    removeComponents();
    addComponents();
    setVisibility();
}

bool DBStatusBarHelper::isVisiblePanel(const std::string& name) {
    std::lock_guard lock(m_lock);
    return std::find(m_VisibleLabels.begin(), m_VisibleLabels.end(), name) != m_VisibleLabels.end();
}

// --- Events -----------------------------------------------------------------------------------

std::string DBStatusBarHelper::putBracelets(const rt::Object* source) {
    return "   [[" + (source ? source->toString() : std::string("null")) + "]]";
}

void DBStatusBarHelper::handleTaskBusEvent(const binding::TaskBusEvent& e) {
    // A bus joined for a navigator since destroyed would let its successor's messages in.
    if (heardForDeadNavigator())
        return;
    std::lock_guard lock(m_lock);
    if (!statusBar)
        return;
    host::Component* job = statusBar->getJobLabel();
    repaintInApplication();
    if (e.getApplicationTask() || e.getChainTasks()) {
        currentApplicationTask = e.getApplicationTask();
        currentChainTasks = e.getChainTasks();
        binding::ChainTasks* chain = currentChainTasks;
        if (chain) {
            try {
                const bool finished = e.getState() == 2;
                if (chain == &binding::ChainTasks::applLoad()) {
                    for (const char* name :
                         {DBStatusBarBase::RECORD_STATE_LABEL, DBStatusBarBase::RECORD_NO_LABEL,
                          DBStatusBarBase::TOTAL_ROWS}) {
                        if (host::Component* c = panel(name))
                            c->setVisible(finished && isVisiblePanel(name));
                    }
                    if (finished) {
                        if (host::Component* bar = statusBar->getProgressBar())
                            bar->setVisible(false);
                    }
                    repaintInApplication();
                    if (binding::ApplicationTask* task = currentApplicationTask) {
                        statusBar->setText(job, task->getDescription());
                        // The running animation stops first, or its last step could overwrite
                        // the value set here.
                        stopProgress();
                        int start = amountProgressBar.load();
                        statusBar->setProgressBarValue(statusBar->getProgressBar(), start);
                        amountProgressBar += static_cast<int>(task->getShare(*chain) * 100.0);
                        workProgressBar = std::make_unique<SetProgressBar>(
                            *this, start, amountProgressBar.load());
                        workProgressBar->start();
                    }
                } else {
                    const std::string parameter = e.getParameter().value_or("");
                    if (finished && e.getSource() != nullptr &&
                        e.getSource() == statusBar->getNavigator()) {
                        statusBar->setTextColor(job, foreStbJob);
                        if (chain->getName() == binding::ChainTasks::GO_TO &&
                            parameter.find(binding::QueryNavigator::LAST_ROW) != std::string::npos)
                            statusBar->setText(job, text("StBarHelper_Action") +
                                                        text("StBarHelper_LastRow"));
                        else
                            statusBar->setText(job, text("StBarHelper_Action") + chain->getName());
                    }
                    if (finished)
                        appendMessage(text("StBarHelper_Action") + "\t" + chain->getName() +
                                          parameter + putBracelets(e.getSource()),
                                      DBStatusBarBase::ACTION);
                }
            } catch (...) {
                // The bar keeps its last texts; the task bus goes on delivering.
            }
        }
    } else if (e.getMessage()) {
        const std::string& m = *e.getMessage();
        const std::optional<std::string>& p = e.getParameter();
        if (!p || p->empty())
            appendMessage(text("StBarHelper_SQL") + "\t" + m, DBStatusBarBase::SQL);
        else if (*p == "ACTION")
            appendMessage(text("StBarHelper_Action") + "\t" + m, DBStatusBarBase::ACTION);
        else if (*p == "ERROR")
            appendMessage(text("StBarHelper_Error") + "\t" + m, DBStatusBarBase::ERROR);
        else if (*p == "SQL")
            appendMessage(text("StBarHelper_SQL") + "\t" + m, DBStatusBarBase::SQL);
        else
            appendMessage(*p + m, DBStatusBarBase::UNKNOWN);
    }
    statusBar->repaint();
}

void DBStatusBarHelper::handleExceptionEvent(const binding::ExceptionEvent& e) {
    if (!statusBar)
        return;
    try {
        repaintInApplication();
        host::Component* job = statusBar->getJobLabel();
        const std::string& m = e.getMessage();
        const bool own = e.getSource() != nullptr && e.getSource() == statusBar->getNavigator();
        // Finding no rows is a warning, so the label keeps its colour. The message is still filed
        // under ERROR and therefore appears with the error filter.
        if (m == binding::ExceptionEvent::NO_ROWS) {
            if (own)
                statusBar->setText(job, text("StBarHelper_Warning") + m);
            appendMessage(text("StBarHelper_Warning") + "\t" + m + putBracelets(e.getSource()),
                          DBStatusBarBase::ERROR);
            return;
        }
        if (own) {
            statusBar->setTextColor(job, host::Color(255, 0, 0));
            statusBar->setText(job, text("StBarHelper_Error") + m);
        }
        appendMessage(text("StBarHelper_Error") + "\t" + m + putBracelets(e.getSource()),
                      DBStatusBarBase::ERROR);
    } catch (...) {
        // An error report must never fail the navigator that raised it.
    }
}

// --- Log --------------------------------------------------------------------------------------

void DBStatusBarHelper::appendMessage(const std::string& message, const std::string& category) {
    std::lock_guard lock(m_lock);
    const std::string line = "\n" + message;
    sLog += line;
    // Each pair of categories has its own buffer because joining two single ones would lose the
    // order of arrival. After SQL A, ERROR B and SQL C, sSQL holds A, C and sError holds B, but
    // sSQLError holds A, B, C.
    if (category == DBStatusBarBase::SQL) {
        sSQL += line;
        sSQLAction += line;
        sSQLError += line;
    } else if (category == DBStatusBarBase::ACTION) {
        sAction += line;
        sSQLAction += line;
        sErrorAction += line;
    } else if (category == DBStatusBarBase::ERROR) {
        sError += line;
        sSQLError += line;
        sErrorAction += line;
    }
    // Kept without the leading line break and replaced by each message, for the last-event filter.
    lastAction = message;
    if (frmErrors)
        frmErrors->displayText();
}

// Leaves lastAction alone, so the handler of the clear button empties that separately.
void DBStatusBarHelper::clearBuffers() {
    std::lock_guard lock(m_lock);
    sLog.clear();
    sSQL.clear();
    sAction.clear();
    sError.clear();
    sSQLAction.clear();
    sErrorAction.clear();
    sSQLError.clear();
}

void DBStatusBarHelper::displayText() {
    std::lock_guard lock(m_lock);
    if (!frmErrors || !statusBar)
        return;
    // These positions have to match the bit constants that itemStateChanged hands to setMask,
    // because the masks are compared as a whole.
    static const rt::BitSet sql = bits({2}), error = bits({3}), action = bits({1}),
                            sqlAndError = bits({2, 3}), sqlAndAction = bits({1, 2}),
                            sqlAndActionAndError = bits({1, 2, 3}), errorAndAction = bits({1, 3});
    std::string shown;
    // The last-event box overrides the others. With no box ticked no branch matches and the text
    // area is emptied. UNKNOWN messages are only in sLog, so apart from the last event they appear
    // only when all three categories are ticked.
    if (bSet.get(lActionBit))
        shown = lastAction;
    else if (bSet == sql)
        shown = sSQL;
    else if (bSet == error)
        shown = sError;
    else if (bSet == action)
        shown = sAction;
    else if (bSet == sqlAndError)
        shown = sSQLError;
    else if (bSet == sqlAndAction)
        shown = sSQLAction;
    else if (bSet == sqlAndActionAndError)
        shown = sLog;
    else if (bSet == errorAndAction)
        shown = sErrorAction;
    statusBar->setText(frmErrors->getTextArea(), shown);
}

void DBStatusBarHelper::setMask(bool set, int bit) {
    std::lock_guard lock(m_lock);
    bSet.set(bit, set);
}

std::string DBStatusBarHelper::getLog() {
    std::lock_guard lock(m_lock);
    return sLog;
}

std::string DBStatusBarHelper::getLastAction() {
    std::lock_guard lock(m_lock);
    return lastAction;
}

DBStatusBarBase::SQLMessages* DBStatusBarHelper::getMessageWindow() {
    std::lock_guard lock(m_lock);
    return frmErrors;
}

// --- Message window ---------------------------------------------------------------------------

void DBStatusBarHelper::itemStateChanged(host::ItemEvent& e) {
    std::lock_guard lock(m_lock);
    if (!frmErrors || !statusBar)
        return;
    // The event names its source as an ItemSelectable while the window's getters return Component
    // pointers, so the cast makes the two comparable. A source that is no component is ignored.
    auto* box = dynamic_cast<host::Component*>(e.getItemSelectable());
    if (!box)
        return;
    int bit = -1;
    if (box == frmErrors->getChkLastEvent())
        bit = lActionBit;
    else if (box == frmErrors->getChkAction())
        bit = actionBit;
    else if (box == frmErrors->getChkSQL())
        bit = sqlBit;
    else if (box == frmErrors->getChkError())
        bit = errorBit;
    if (bit < 0)
        return;
    // The mask has to change before displayText, which picks the buffer from it.
    setMask(statusBar->getState(box), bit);
    displayText();
}

void DBStatusBarHelper::actionPerformed(host::ActionEvent& e) {
    std::lock_guard lock(m_lock);
    if (!frmErrors || e.getSource() != frmErrors->getClearButton())
        return;
    clearBuffers();
    lastAction.clear();
    displayText();
}

void DBStatusBarHelper::windowClosing(host::WindowEvent&) {
    std::lock_guard lock(m_lock);
    if (!frmErrors)
        return;
    DBStatusBarBase::SQLMessages* closed = std::exchange(frmErrors, nullptr);
    closed->setVisibleFrame(false);
    if (statusBar)
        statusBar->formErrorsClosed(closed);
}

void DBStatusBarHelper::btnDetails_ActionPerformed(host::ActionEvent&) {
    if (!statusBar)
        return;
    std::lock_guard lock(m_lock);
    if (!frmErrors)
        frmErrors = statusBar->getFormErrors();
    if (!frmErrors)
        return;
    // Refreshed before it is shown, because messages logged while no window existed reached no
    // text area.
    frmErrors->displayText();
    frmErrors->show();
}

// --- Relayout ---------------------------------------------------------------------------------

void DBStatusBarHelper::repaintInApplication() {
    if (!statusBar)
        return;
    if (!host::EventQueue::isDispatchThread()) {
        // Layout belongs to the event thread; the helper may be gone by the time it runs.
        std::weak_ptr<DBStatusBarHelper*> alive = m_alive;
        host::EventQueue::invokeLater([alive] {
            if (auto self = alive.lock())
                (*self)->repaintInApplication();
        });
        return;
    }
    try {
        host::Container* parent = statusBar->getParent();
        if (!parent)
            return;
        if (!dynamic_cast<host::Panel*>(parent) && !dynamic_cast<host::Window*>(parent) &&
            !dynamic_cast<host::light::JPanel*>(parent))
            return;
        // Layout comes before painting, so that the repaint shows the new positions.
        parent->validate();
        parent->repaint();
        // Climbs to the outermost container, because a panel that appears or goes can change the
        // layout above the direct parent too.
        host::Container* top = parent;
        while (top->getParent())
            top = top->getParent();
        top->setVisible(true);
        top->validate();
        top->repaint();
    } catch (...) {
        // A relayout that fails leaves the window as it was.
    }
}

// --- Progress animation -----------------------------------------------------------------------

void DBStatusBarHelper::stopProgress() {
    std::unique_ptr<SetProgressBar> running;
    {
        std::lock_guard lock(m_lock);
        // Only the move happens under this lock. If two callers come at once, one gets the
        // animation to join and the other gets null.
        running = std::move(workProgressBar);
    }
    // Destroying it cancels and joins; the thread never takes the helper's lock.
    running.reset();
}

DBStatusBarHelper::SetProgressBar::SetProgressBar(DBStatusBarHelper& helper, int current, int final)
    : currentAmount(current), finalAmount(final), m_helper(helper) {}

DBStatusBarHelper::SetProgressBar::~SetProgressBar() {
    cancel();
    // Destroying a std::thread that is still joinable ends the program, so the join is required.
    // An animation that was never started is not joinable and skips it.
    if (m_thread.joinable())
        m_thread.join();
}

// The thread starts here and not in the constructor, so the mutex, the condition and the cancel
// flag are ready before run uses them.
void DBStatusBarHelper::SetProgressBar::start() {
    m_thread = std::thread([this] { run(); });
}

void DBStatusBarHelper::SetProgressBar::cancel() {
    std::lock_guard lock(m_mutex);
    // The flag changes under the mutex that run holds while checking it, so the wake-up cannot
    // fall between that check and the wait and get lost.
    m_cancelled = true;
    m_wake.notify_all();
}

void DBStatusBarHelper::SetProgressBar::run() {
    // Shows the values from the start up to one below the target. From 10 to 25 that is 10 through
    // 24, about 375 ms in all. If the start already equals the target, the thread ends at once.
    while (currentAmount < finalAmount) {
        try {
            // Done without m_mutex, so cancel does not wait for a slow toolkit call, though the
            // join after it does.
            DBStatusBarBase* bar = m_helper.statusBar;
            bar->setProgressBarValue(bar->getProgressBar(), currentAmount);
        } catch (...) {
            // One lost step does not stop the animation.
        }
        std::unique_lock lock(m_mutex);
        // The result is the state of the flag. True means cancelled and ends the thread without
        // sitting out the pause, while false means the 25 ms are over and the next step is due.
        if (m_wake.wait_for(lock, std::chrono::milliseconds(25), [this] { return m_cancelled; }))
            return;
        ++currentAmount;
    }
}

} // namespace formwork::db::awt
