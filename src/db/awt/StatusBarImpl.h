// SPDX-License-Identifier: MIT
/// \file
/// StatusBarImpl: the one body of DBStatusBar and JDBStatusBar, over a kit naming the toolkit's
/// widget types and the few steps that differ (texts, how a panel is framed, the window's base).
/// Its definitions are in detail/StatusBarImplDefs.h, compiled once per kit by the two bars'
/// .cpp files.
#pragma once

#include "binding/NavigatorRef.h"
#include "db/awt/DBStatusBarBase.h"
#include "host/ActionListener.h"
#include "host/Constraints.h"
#include "host/Container.h"
#include "host/ItemListener.h"
#include "host/WindowAdapter.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace formwork::host {
class Checkbox;
class Dimension;
class Font;
class LayoutManager;
class GridBagLayout;
class TextArea;
} // namespace formwork::host

namespace formwork::db::awt {
class DBStatusBarHelper;
}

namespace formwork::db::awt::detail {

class OwnedMutex;
template <class T> class NavigatorRegistry;

/// The texts a status bar shows; each kit maps them to its own bundle keys.
enum class StatusBarText {
    Working,
    LogButton,
    RecordNumber,
    Total,
    RecordState,
    LogTitle,
    LastEventOnly,
    UserAction,
    SQL,
    Exceptions,
    ClearAll,
    Stop,
};

/// Kit: Panel (the bar's base), Window (the message window's base, made from its title), Button,
/// JobLabel, Progress, Holder (a captioned frame around one display) and the three record
/// displays, plus the static steps declared in PlainStatusBarKit / LightStatusBarKit.
template <class Kit> class StatusBarImpl : public Kit::Panel, public DBStatusBarBase {
public:
    /// The message window: the user filters the helper's log in it.
    class SQLMessages : public Kit::Window, public DBStatusBarBase::SQLMessages {
    public:
        explicit SQLMessages(StatusBarImpl& bar);
        ~SQLMessages() override;

        void displayText() override;
        void setVisibleFrame(bool visible) override;
        host::Component* getClearButton() override;
        host::Component* getTextArea() override;
        host::Component* getChkLastEvent() override;
        host::Component* getChkAction() override;
        host::Component* getChkSQL() override;
        host::Component* getChkError() override;
        void show() override;

    private:
        class VarkWindow : public host::WindowAdapter {
        public:
            explicit VarkWindow(SQLMessages& w) : m_w(w) {}
            void windowClosing(host::WindowEvent& e) override;

        private:
            SQLMessages& m_w;
        };
        class VarkItem : public host::ItemListener {
        public:
            explicit VarkItem(SQLMessages& w) : m_w(w) {}
            void itemStateChanged(host::ItemEvent& e) override;

        private:
            SQLMessages& m_w;
        };
        class VarkInnerAction : public host::ActionListener {
        public:
            explicit VarkInnerAction(SQLMessages& w) : m_w(w) {}
            void actionPerformed(host::ActionEvent& e) override;

        private:
            SQLMessages& m_w;
        };

        StatusBarImpl& m_bar;
        bool fComponentsAdjusted = false;
        host::TextArea* textArea1 = nullptr;
        typename Kit::Panel* panel1 = nullptr;
        host::Checkbox* chkLastEvent = nullptr;
        host::Checkbox* chkSQL = nullptr;
        host::Checkbox* chkError = nullptr;
        host::Checkbox* chkAction = nullptr;
        typename Kit::Button* clearAll = nullptr;
        VarkWindow m_window{*this};
        VarkItem m_item{*this};
        VarkInnerAction m_action{*this};
    };

    StatusBarImpl();
    ~StatusBarImpl() override;

    /// --- DBStatusBarBase
    host::Component* getJobLabel() override;
    host::Component* getRecordNumberLabel() override;
    host::Component* getRecordStateLabel() override;
    host::Component* getTotalNumberRowsLabel() override;
    host::Component* getProgressBar() override;
    host::Component* getDetailButton() override;
    host::Component* getStopButton() override;
    /// What the STOP panel does: cancels the navigator's running save or fetch.
    virtual void stop();
    void remove(host::Component* component) override;
    host::Component* add(host::Component* component) override;
    using host::Container::add;
    using host::Container::remove;
    binding::QueryNavigator* getNavigator() override;
    void repaint() override;
    using host::Component::repaint;
    host::Container* getParent() const override;
    bool getState(host::Component* component) override;
    void setText(host::Component* component, const std::string& text) override;
    void setTextColor(host::Component* component, const host::Color& color) override;
    void setProgressBarValue(host::Component* component, int value) override;
    DBStatusBarBase::SQLMessages* getFormErrors() override;
    void formErrorsClosed(DBStatusBarBase::SQLMessages* window) override;

    /// --- Forwarded to the helper
    virtual void repaintInApplication();
    virtual void btnDetails_ActionPerformed(host::ActionEvent& e);
    virtual void setVisibleLabels(std::optional<std::vector<std::string>> labels);
    virtual std::vector<std::string> getVisibleLabels();
    virtual std::vector<std::string> getRegularMinusVisibleFonction();
    virtual void removeComponents();
    virtual void addComponents();
    virtual void setVisbility();
    virtual void repaintLabels();
    virtual bool isVisiblePanel(const std::string& name);
    virtual void appendMessage(const std::string& message, const std::string& category);
    virtual void setTaskBus(binding::TaskBus* bus);
    virtual binding::TaskBus* getTaskBus();
    void handleTaskBusEvent(const binding::TaskBusEvent& e) override;
    void handleExceptionEvent(const binding::ExceptionEvent& e) override;

    /// --- Binding
    virtual void setQueryNavigator(const std::string& name);
    virtual std::string getQueryNavigator();
    virtual void setQueryNavigatorObject(binding::QueryNavigator* navigator);
    virtual binding::QueryNavigator* getQueryNavigatorObject();

    host::Dimension preferredSize() override;
    void setBackground(const host::Color& c) override;
    void setForeground(const host::Color& c) override;
    void setFont(const host::Font& f) override;
    /// The bar keeps its own grid-bag layout.
    void setLayout(host::LayoutManager* layout) override;

    DBStatusBarHelper& getHelper() { return *m_StbBarHelper; }
    typename Kit::NumberLabel& getRecordNumberDisplay() { return *stbRecordNo; }
    typename Kit::StateLabel& getRecordStateDisplay() { return *stbRecordState; }
    typename Kit::TotalLabel& getTotalDisplay() { return *stbTotNbRows; }
    /// The current message window, expiring once the window has been released.
    std::weak_ptr<SQLMessages> getMessageWindowRef() const { return frmErrors; }

protected:
    void addImpl(host::Component* comp, const host::Constraints& constraints, int index) override;
    /// Stops every caller from other threads (navigator errors, the helper's animation). The
    /// bar's own destructor calls it first, while the bar is still whole.
    void shutDown();

private:
    class VarkAction : public host::ActionListener {
    public:
        explicit VarkAction(StatusBarImpl& bar) : m_bar(bar) {}
        void actionPerformed(host::ActionEvent& e) override;

    private:
        StatusBarImpl& m_bar;
    };

    void jbInit();
    std::vector<host::Component*> panels() const;
    const host::Constraints* constraintsOf(const host::Component* c) const;
    void unbindNavigator();
    /// Hands the window to the event queue, which destroys it after the handler that closed it.
    static void releaseLater(std::shared_ptr<SQLMessages> window);
    static OwnedMutex& registryLock();
    /// navigator -> the bar bound to it, for every bar of this kit.
    static NavigatorRegistry<StatusBarImpl>& registry();
    /// The bar bound to `navigator` while that navigator lives; the caller holds registryLock().
    static StatusBarImpl* boundBarLocked(const binding::QueryNavigator* navigator);

    std::unique_ptr<typename Kit::JobLabel> stbJob;
    std::unique_ptr<typename Kit::Progress> progressBar;
    std::unique_ptr<typename Kit::Holder> brdPanelRecordNumber;
    std::unique_ptr<typename Kit::Holder> bdPanelTotNbRows;
    std::unique_ptr<typename Kit::Holder> brdPanelRecordState;
    std::unique_ptr<typename Kit::NumberLabel> stbRecordNo;
    std::unique_ptr<typename Kit::TotalLabel> stbTotNbRows;
    std::unique_ptr<typename Kit::StateLabel> stbRecordState;
    std::unique_ptr<host::TextArea> stbErrorMessage;
    std::unique_ptr<typename Kit::Button> btnDetails;
    std::unique_ptr<typename Kit::Button> btnStop;
    /// Shared with the release posted when it closes, so it outlives its own closing handler.
    std::shared_ptr<SQLMessages> frmErrors;
    host::GridBagLayout* gridBagLayoutStatic = nullptr; // owned by the panel
    std::string queryNavigatorName;
    binding::NavigatorRef navigator;
    std::vector<std::pair<host::Component*, host::Constraints>> m_constraints;
    /// Navigators whose exception events this bar hears (guarded by registryLock()).
    std::vector<binding::NavigatorRef> m_heard;
    bool m_built = false;
    VarkAction m_action{*this};
    std::unique_ptr<DBStatusBarHelper> m_StbBarHelper;
};

} // namespace formwork::db::awt::detail
