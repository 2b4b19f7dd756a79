// DBStatusBar: the plain-toolkit status bar: task label, record number, total, record state,
// progress bar and a Log button opening the SQL message window, all driven by its
// DBStatusBarHelper. Bound to a navigator object it also hears the errors of the navigator's
// masters, and the bars of those masters hear this navigator's errors.
#pragma once

#include "binding/NavigatorRef.h"
#include "db/awt/DBStatusBarBase.h"
#include "host/ActionListener.h"
#include "host/Frame.h"
#include "host/ItemListener.h"
#include "host/Panel.h"
#include "host/WindowAdapter.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace formwork::base {
class BorderedPanel;
class Label3D;
class ProgressBar;
} // namespace formwork::base

namespace formwork::host {
class Button;
class Checkbox;
class GridBagLayout;
class TextArea;
} // namespace formwork::host

namespace formwork::db::awt {

class DBStatusBarHelper;
class RecordNumberLabel;
class RecordStateLabel;
class TotalNumberOfRecordsLabel;

class DBStatusBar : public host::Panel, public DBStatusBarBase {
public:
    // The message window: a frame in which the user filters the helper's log.
    class SQLMessages : public host::Frame, public DBStatusBarBase::SQLMessages {
    public:
        explicit SQLMessages(DBStatusBar& bar);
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

        DBStatusBar& m_bar;
        bool fComponentsAdjusted = false;
        host::TextArea* textArea1 = nullptr;
        host::Panel* panel1 = nullptr;
        host::Checkbox* chkLastEvent = nullptr;
        host::Checkbox* chkSQL = nullptr;
        host::Checkbox* chkError = nullptr;
        host::Checkbox* chkAction = nullptr;
        host::Button* clearAll = nullptr;
        VarkWindow m_window{*this};
        VarkItem m_item{*this};
        VarkInnerAction m_action{*this};
    };

    DBStatusBar();
    ~DBStatusBar() override;

    // --- DBStatusBarBase
    host::Component* getJobLabel() override;
    host::Component* getRecordNumberLabel() override;
    host::Component* getRecordStateLabel() override;
    host::Component* getTotalNumberRowsLabel() override;
    host::Component* getProgressBar() override;
    host::Component* getDetailButton() override;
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

    // --- Forwarded to the helper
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

    // --- Binding
    virtual void setQueryNavigator(const std::string& name);
    virtual std::string getQueryNavigator();
    virtual void setQueryNavigatorObject(binding::QueryNavigator* navigator);
    virtual binding::QueryNavigator* getQueryNavigatorObject();

    host::Dimension preferredSize() override;
    void setBackground(const host::Color& c) override;
    void setForeground(const host::Color& c) override;
    void setFont(const host::Font& f) override;
    // The bar keeps its own grid-bag layout.
    void setLayout(host::LayoutManager* layout) override;

    DBStatusBarHelper& getHelper() { return *m_StbBarHelper; }
    RecordNumberLabel& getRecordNumberDisplay() { return *stbRecordNo; }
    RecordStateLabel& getRecordStateDisplay() { return *stbRecordState; }
    TotalNumberOfRecordsLabel& getTotalDisplay() { return *stbTotNbRows; }

protected:
    void addImpl(host::Component* comp, const host::Constraints& constraints, int index) override;

private:
    class VarkAction : public host::ActionListener {
    public:
        explicit VarkAction(DBStatusBar& bar) : m_bar(bar) {}
        void actionPerformed(host::ActionEvent& e) override;

    private:
        DBStatusBar& m_bar;
    };

    void jbInit();
    std::vector<host::Component*> panels() const;
    const host::Constraints* constraintsOf(const host::Component* c) const;
    void unbindNavigator();
    static std::mutex& registryLock();
    static std::map<binding::QueryNavigator*, DBStatusBar*>& registry();

    std::unique_ptr<base::Label3D> stbJob;
    std::unique_ptr<base::ProgressBar> progressBar;
    std::unique_ptr<base::BorderedPanel> brdPanelRecordNumber;
    std::unique_ptr<base::BorderedPanel> bdPanelTotNbRows;
    std::unique_ptr<base::BorderedPanel> brdPanelRecordState;
    std::unique_ptr<RecordNumberLabel> stbRecordNo;
    std::unique_ptr<TotalNumberOfRecordsLabel> stbTotNbRows;
    std::unique_ptr<RecordStateLabel> stbRecordState;
    std::unique_ptr<host::TextArea> stbErrorMessage;
    std::unique_ptr<host::Button> btnDetails;
    std::unique_ptr<SQLMessages> frmErrors;
    std::vector<std::unique_ptr<SQLMessages>> m_retiredWindows;
    host::GridBagLayout* gridBagLayoutStatic = nullptr; // owned by the panel
    std::string queryNavigatorName;
    binding::NavigatorRef navigator;
    std::vector<std::pair<host::Component*, host::Constraints>> m_constraints;
    // Navigators whose exception events this bar hears, with their names to check they live.
    std::vector<std::pair<binding::QueryNavigator*, std::string>> m_heard;
    bool m_built = false;
    VarkAction m_action{*this};
    std::unique_ptr<DBStatusBarHelper> m_StbBarHelper;
};

} // namespace formwork::db::awt
