// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DBTstamp
/// DBTstamp: a timestamp field bound to one column of the current record. It shows the column's
/// date, time or timestamp value in its display pattern, reads what the user types with its entry
/// pattern on Enter or focus loss, and hands the value back as a date, time or timestamp value.
///
/// Threads: values and editability reach the widget on the event thread (in the order they were
/// delivered); the listener operations run there too. Configuration calls may come from any
/// thread: the calendar state and the patterns are guarded by the field's lock.
#pragma once

#include "binding/ProjLink.h"
#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"
#include "db/awt/Tstamp.h"
#include "host/ActionListener.h"
#include "host/FocusListener.h"
#include "host/Font.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace formwork::binding {
class Mediator;
class RelationView;
} // namespace formwork::binding

namespace formwork::db::awt::detail {
class EventThreadCalls;
}

namespace formwork::db::awt {

class FORMWORK_DB_CONTROLS_EXPORT DBTstamp : public Tstamp,
                                             public ProjectionBean,
                                             public binding::ProjLink,
                                             public host::FocusListener,
                                             public host::ActionListener {
public:
    /// Treat-blank-as choices: only Null stores an empty entry as SQL null.
    static constexpr int Default = 0;
    static constexpr int Null = 1;
    static constexpr int Blank = 2;
    /// The value kinds.
    static constexpr const char* Date = "Date";
    static constexpr const char* Time = "Time";
    static constexpr const char* Timestamp = "Timestamp";

    DBTstamp();
    ~DBTstamp() override;
    DBTstamp(const DBTstamp&) = delete;
    DBTstamp& operator=(const DBTstamp&) = delete;

    /// The application's choice; false also stops the binder from deciding editability, true
    /// hands that back to it.
    void setEditable(bool editable) override;
    /// Also re-prints a value the field holds, so that leaving the field does not read the old
    /// text with the new pattern.
    void setDisplayFormat(const std::string& pattern) override;
    void setEntryFormat(const std::string& pattern) override;
    std::string getEntryFormat() const override;
    std::string getDisplayFormat() const override;
    virtual void setDataBaseDisplayFormat(const std::string& pattern);
    virtual std::string getDataBaseDisplayFormat();
    virtual void setDataBaseEntryFormat(const std::string& pattern);
    virtual std::string getDataBaseEntryFormat();
    virtual std::string getType();
    /// "Date", "Time" or "Timestamp" also set their default patterns; any other text only the type.
    virtual void setType(const std::string& type);

    // --- ProjLink ------------------------------------------------------------------------------
    void init(binding::ProjBinder* binder) override;
    bool notifySetData(binding::ProjBinder& binder) override;
    /// The record moved or the column changed: editability follows the binder again.
    void notifyDataChange(binding::ProjBinder& binder) override;

    // --- Binding -------------------------------------------------------------------------------
    /// Binds to a column of a relation view (locked). NullPointerException "No relation view to
    /// bind to" without a view and BindingException "No data source named \"<name>\"" for a view
    /// no data source has (both values are stored first); at design time only the text
    /// "<view>@<projection>" is kept; without a projection nothing is bound.
    virtual void setBinding(binding::RelationView* relationView, const std::string& projection);
    /// "null" without a relation view.
    virtual std::string getRelationViewName();
    virtual std::string getProjection();
    virtual binding::RelationView* getRelationView();
    /// These two report what setBinding fails with and throw nothing.
    virtual void setProjection(const std::string& projection);
    virtual void setRelationView(binding::RelationView* relationView);
    /// A binding text ("<data source>@<column>"); kept unresolved at design time. What resolving
    /// it fails with is reported.
    virtual void setDataBinding(const std::string& binding);
    virtual std::string getDataBinding();

    // --- Editing -------------------------------------------------------------------------------
    /// Enter: reads the entry and hands the value to the mediator (nothing while not editable).
    void actionPerformed(host::ActionEvent& event) override;
    /// Leaving: the same, unless the text is still what the field showed; a short text means null.
    void focusLost(host::FocusEvent& event) override;
    void focusGained(host::FocusEvent& event) override;

    // --- Properties ----------------------------------------------------------------------------
    /// Kept for the application; the field does not apply it itself.
    virtual void setEditFont(const host::Font& editFont);
    virtual std::optional<host::Font> getEditFont();
    /// Ignored; the field always reports false.
    virtual void setDynamicUpdate(bool dynamicUpdate);
    virtual bool getDynamicUpdate();
    virtual void setTreatBlankAs(int choice);
    /// "Null" -> Null, anything else -> Default.
    virtual void setTreatBlankAs(const std::string& choice);
    virtual void setEmptyMeansNull(bool emptyMeansNull);
    virtual bool getEmptyMeansNull();

    // --- ProjectionBean: the mediator's setter and getter ----------------------------------------
    /// Shows a value from the data source; null, "" and the unknown-column marker empty the field.
    void setData(const binding::BeanValue& value) override;
    /// The value for the data source: null unless the field holds one of a known type.
    binding::BeanValue getData() override;
    void setReadOnly(bool readOnly) override;
    bool isTextBased() override { return true; }
    int getScale() override { return 0; }
    void registerListeners() override;

    /// The known patterns, built once and shared; validity is an exact, case-sensitive match.
    static const std::vector<std::string>& getAllDisplayFormats();
    static const std::vector<std::string>& getAllEntryFormats();
    static bool isDisplayFormatValid(const std::string& pattern);
    static bool isEntryFormatValid(const std::string& pattern);

    /// The binding mediator, made at construction; this field is its output.
    const std::unique_ptr<binding::Mediator> m_Mediator;

protected:
    virtual bool notifyInputChanged(const std::string& text);
    /// Editability from a binder: writable column on a usable current record (not state 105).
    virtual void setEditable(binding::ProjBinder* binder);
    /// Reads the text typed (the current date and time for fewer than three non-blank
    /// characters) and shows it in the display pattern.
    void readEntry();

    bool isSet = false;
    std::string DataBaseDisplayFormat = "Y*-MM-DD-hh-mm-ss-n9";
    std::string DataBaseEntryFormat = "YMDhmsn";
    std::string TYPE;
    std::optional<host::Font> font;
    /// Guards the calendar fields, the patterns, the type and what was shown.
    mutable std::recursive_mutex m_lock;

private:
    /// Runs `call` on the event thread: at once when called there with nothing queued, else
    /// behind what is queued. Nothing runs once the field is going; failures are reported.
    void onEventThread(std::function<void()> call);
    void applyEditable(bool editable);
    /// Reads a value's text in one of the SQL layer's text forms into the fields; false when it
    /// is in none of them.
    bool readTextForm(const std::string& text);
    /// Shows the value held in the current display pattern, on the event thread.
    void reprint();
    /// The type and its default patterns, under the lock; true when the display pattern changed.
    bool applyType(const std::string& type);
    void tellMediator();
    /// A failure no caller can be told of: the diagnostic lines, then the bound view's listeners
    /// (a navigator shows it); the trace line too when nobody listens.
    void failed(const std::exception& failure);

    std::atomic<binding::ProjBinder*> m_ProjBinder{nullptr};
    std::string m_ProjectionName;
    binding::RelationView* m_RelationView = nullptr;
    std::vector<std::string> m_GetMethods{"getData()"};
    std::vector<std::string> m_SetMethods{"setData(Value)"};

    /// Held by the binding operations (setBinding, getRelationViewName and their callers).
    mutable std::recursive_mutex m_bindLock;
    /// A binding given at design time, kept unresolved.
    std::string m_DesignBinding;
    bool m_HasDesignBinding = false;
    std::atomic<bool> m_BinderDetermines{true};
    /// Event thread: the text last shown by the field itself; leaving the field with this text
    /// still in it changes nothing.
    std::string m_Shown;
    /// The text form of the column's values when they arrive as text (a column without a date
    /// type); what the field hands back is written in the same form. Guarded by m_lock.
    enum class TextForm { None, Date, Time, Timestamp };
    TextForm m_TextForm = TextForm::None;
    /// The calls for the widget; closed first by the destructor.
    const std::unique_ptr<detail::EventThreadCalls> m_Calls;
};

} // namespace formwork::db::awt
