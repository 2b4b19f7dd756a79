// SPDX-License-Identifier: MIT
/// \class formwork::base::ComboBox
/// ComboBox: an editable text field, a drop-down button and a drop-down list of text items.
/// Picking an item in the list (or Enter in the field) fires the combo's action; the program's
/// select/setText fire nothing. A searchable combo selects the first item that starts with what
/// is typed. The text and the selection are constrained properties ("text", "selectedIndex"):
/// a vetoable-change listener may refuse a change by throwing PropertyVetoException, which then
/// reaches the caller and leaves the combo as it was.
#pragma once

#include "base/Export.h"
#include "host/Button.h"
#include "host/List.h"
#include "host/Panel.h"
#include "host/TextField.h"
#include "host/Window.h"
#include "rt/ListenerList.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace formwork::host {
class ActionEvent;
class ActionListener;
} // namespace formwork::host

namespace formwork::rt {
class PropertyChangeEvent;
}

namespace formwork::base {

class VetoableChangeListener;

class FORMWORK_BASE_EXPORT ComboBox : public host::Panel {
public:
    /// Rows the drop-down list shows at most.
    static constexpr int VISIBLE_ROWS = 8;

    explicit ComboBox(bool searchable = false, bool caseSensitive = false);
    ~ComboBox() override;

    // ---- Items (numbered from 0) ----
    virtual void addItem(const std::string& item);
    /// index past the end appends; a negative index throws IllegalArgumentException
    /// "index less than zero.".
    virtual void insertItem(const std::string& item, int index);
    /// Throws IndexOutOfBoundsException "Array index out of range: <n>" for a bad index.
    virtual void removeItem(int index);
    virtual void clear();
    int countItems() const;
    int getItemCount() const { return countItems(); }
    /// Throws IndexOutOfBoundsException "Array index out of range: <n>".
    std::string getItem(int index) const;
    std::vector<std::string> getListItems() const;
    /// Index of the first item equal to `item`, or -1 (case-sensitive unless the combo is not).
    int indexOf(const std::string& item) const;

    // ---- Selection and text (constrained) ----
    /// Selects the item and shows it in the field. A bad index throws IllegalArgumentException
    /// "illegal ComboBox item position: <n>".
    virtual void select(int index);
    /// Selects the first item equal to `item`; returns whether there was one.
    virtual bool select(const std::string& item);
    /// Forgets the selection (the text stays).
    virtual void clearSelection();
    int getSelectedIndex() const;
    std::optional<std::string> getSelectedItem() const;
    virtual void setText(const std::string& text);
    std::string getText() const;

    virtual void setEditable(bool editable);
    bool isEditable() const;
    void setSearchable(bool searchable);
    bool isSearchable() const;
    bool isCaseSensitive() const;

    // ---- Parts and drop-down ----
    host::TextField& getTextField() { return m_field; }
    host::Button& getButton() { return m_button; }
    virtual void showPopup();
    virtual void hidePopup();
    bool isPopupVisible() const;
    /// The drop-down list while it is shown, else null.
    host::List* getPopupList() const;

    // ---- Listeners ----
    void addActionListener(host::ActionListener* l);
    void removeActionListener(host::ActionListener* l);
    void addVetoableChangeListener(VetoableChangeListener* l);
    void removeVetoableChangeListener(VetoableChangeListener* l);

    host::Dimension preferredSize() override;
    host::Dimension minimumSize() override;
    void doLayout() override;
    void setEnabled(bool enabled) override;
    void removeNotify() override;

protected:
    /// Fires the combo's ActionEvent (command: the text) to its listeners.
    virtual void sourceActionEvent();
    void processEvent(host::AWTEvent& e) override;
    virtual void processActionEvent(host::ActionEvent& e);
    bool eventEnabled(const host::AWTEvent& e) const override;
    std::string paramString() const override;

private:
    struct Relay;
    void fireVetoable(const std::string& property, const rt::Value& oldValue,
                      const rt::Value& newValue);
    void showInField(const std::string& text);
    void picked(int index);
    void searchTyped();
    bool same(const std::string& a, const std::string& b) const;

    mutable std::recursive_mutex m_comboLock;
    std::vector<std::string> m_items;
    int m_selected = -1;
    bool m_searchable;
    bool m_caseSensitive;
    int m_showing = 0; // event thread only: the field is being set from here

    host::TextField m_field;
    host::Button m_button;
    std::unique_ptr<Relay> m_relay;
    std::unique_ptr<host::Window> m_popup;
    std::unique_ptr<host::List> m_popupList;
    rt::ListenerList<host::ActionListener> m_actionListeners;
    rt::ListenerList<VetoableChangeListener> m_vetoListeners;
};

} // namespace formwork::base
