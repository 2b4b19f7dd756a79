// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DBStatusBarHelper
/// DBStatusBarHelper: the toolkit-neutral logic of both status bars: which panels show, the task
/// label and progress animation driven by the task bus, error texts, and the categorized SQL
/// message log that the message window filters.
#pragma once

#include "binding/NavigatorRef.h"
#include "db/BarsExport.h"
#include "db/awt/DBStatusBarBase.h"
#include "host/Color.h"
#include "rt/BitSet.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace formwork::binding {
class ApplicationTask;
class ChainTasks;
class QueryNavigator;
class TaskBus;
} // namespace formwork::binding

namespace formwork::host {
class ActionEvent;
class ItemEvent;
class WindowEvent;
} // namespace formwork::host

namespace formwork::rt {
class Object;
class ResourceBundle;
} // namespace formwork::rt

namespace formwork::db::awt {

class FORMWORK_DB_BARS_EXPORT DBStatusBarHelper {
public:
    static constexpr int lActionBit = 0;
    static constexpr int actionBit = 1;
    static constexpr int sqlBit = 2;
    static constexpr int errorBit = 3;

    DBStatusBarHelper();
    explicit DBStatusBarHelper(DBStatusBarBase& statusBar);
    DBStatusBarHelper(const DBStatusBarHelper&) = delete;
    DBStatusBarHelper& operator=(const DBStatusBarHelper&) = delete;
    /// Stops a running animation and leaves the task bus the bar was joined to.
    virtual ~DBStatusBarHelper();

    /// The six panel names in their default order.
    static const std::vector<std::string>& defaultLabels();
    /// The progress shared by every status bar of the process (never reset).
    static int getAmountProgressBar() { return amountProgressBar.load(); }

    virtual void joinBus();
    virtual void setTaskBus(binding::TaskBus* bus);
    /// The bar got a navigator: it joins the bus that navigator posts to, unless it is a member
    /// already, so that it shows the navigator's tasks and messages without a joinBus by hand.
    /// Once the navigator is destroyed, the bar hears that bus no more. The bus must outlive the
    /// bar or its navigator binding.
    void joinNavigatorBus(binding::QueryNavigator& navigator);
    /// The navigator went: leaves the bus joinNavigatorBus joined (once; a bus the application
    /// joined with joinBus or setTaskBus stays).
    void leaveNavigatorBus();
    virtual binding::TaskBus* getTaskBus();
    /// Null (nullopt) and the design tool's placeholder lists are ignored.
    virtual void setVisibleLabels(std::optional<std::vector<std::string>> labels);
    virtual std::vector<std::string> getVisibleLabels();
    virtual std::vector<std::string> getRegularMinusVisibleFonction();
    virtual void removeComponents();
    virtual void addComponents();
    virtual void setVisibility();
    virtual void repaintLabels();
    virtual bool isVisiblePanel(const std::string& name);
    virtual void handleTaskBusEvent(const binding::TaskBusEvent& e);
    virtual void handleExceptionEvent(const binding::ExceptionEvent& e);
    virtual void appendMessage(const std::string& message, const std::string& category);
    virtual void repaintInApplication();
    virtual void clearBuffers();
    virtual void actionPerformed(host::ActionEvent& e);
    virtual void displayText();
    virtual void setMask(bool set, int bit);
    virtual void itemStateChanged(host::ItemEvent& e);
    virtual void windowClosing(host::WindowEvent& e);
    virtual void btnDetails_ActionPerformed(host::ActionEvent& e);

    /// The whole log and the last message (what the window shows with all / last-only filters).
    std::string getLog();
    std::string getLastAction();
    DBStatusBarBase::SQLMessages* getMessageWindow();
    /// Cancels the running progress animation and waits for its thread.
    void stopProgress();

protected:
    /// The progress animation: counts the bar up one unit every 25 ms on its own thread.
    class SetProgressBar {
    public:
        SetProgressBar(DBStatusBarHelper& helper, int current, int final);
        ~SetProgressBar();
        void start();
        void cancel();
        void run();

        int currentAmount;
        int finalAmount;

    private:
        DBStatusBarHelper& m_helper;
        std::mutex m_mutex;
        std::condition_variable m_wake;
        bool m_cancelled = false;
        std::thread m_thread;
    };

    static std::string putBracelets(const rt::Object* source);
    static const rt::ResourceBundle& resBundle();
    static std::string text(const char* key);
    host::Component* panel(const std::string& name);

    static std::atomic<int> amountProgressBar;

    DBStatusBarBase* statusBar = nullptr;
    binding::TaskBus* tb = nullptr;
    host::Color foreStbJob{0, 0, 0};
    binding::ChainTasks* currentChainTasks = nullptr;
    binding::ApplicationTask* currentApplicationTask = nullptr;
    std::vector<std::string> m_VisibleLabels;
    std::unique_ptr<SetProgressBar> workProgressBar;
    std::string sLog, sSQL, sAction, sError, sSQLAction, sErrorAction, sSQLError;
    std::string lastAction;
    DBStatusBarBase::SQLMessages* frmErrors = nullptr;
    rt::BitSet bSet{4};

    std::recursive_mutex m_lock;

private:
    bool m_joinedDefault = false;
    /// The bus joined for the navigator (not while the lock is held: leaving waits for
    /// deliveries, which take it); guarded by m_busLock.
    binding::TaskBus* m_navigatorBus = nullptr;
    binding::NavigatorRef m_busNavigator;
    std::mutex m_busLock;
    /// Whether the bar hears a bus only for a navigator since destroyed (it then leaves it).
    bool heardForDeadNavigator();
    /// Lets relayouts posted to the event thread notice that the helper has gone.
    std::shared_ptr<DBStatusBarHelper*> m_alive;
};

} // namespace formwork::db::awt
