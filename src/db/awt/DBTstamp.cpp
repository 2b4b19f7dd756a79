// SPDX-License-Identifier: MIT
// DBTstamp: types and their default patterns, showing and handing out values, Enter and focus
// loss, binding and editability.
#include "db/awt/DBTstamp.h"

#include "binding/DataSourceRegistry.h"
#include "binding/Mediator.h"
#include "binding/Name.h"
#include "binding/RelationView.h"
#include "binding/RelationViewMetaData.h"
#include "db/awt/detail/EventThreadCalls.h"
#include "host/Beans.h"
#include "rt/Clock.h"
#include "rt/Exception.h"
#include "rt/StringUtil.h"
#include "sql/Types.h"

#include <algorithm>
#include <array>
#include <iostream>

namespace formwork::db::awt {

namespace {

// One row per type name. The display and entry patterns only fill gaps the application left, while
// dbDisplay and dbEntry replace what was there; see applyType.
struct TypeDefaults {
    const char* type;
    const char* display;
    const char* entry;
    const char* dbDisplay;
    const char* dbEntry;
};

// Initialised by position, so the texts in a row must keep the order of the members of
// TypeDefaults. The patterns also appear in getAllDisplayFormats and getAllEntryFormats, and a
// change here has to be repeated there.
constexpr std::array<TypeDefaults, 3> kDefaults{{
    {DBTstamp::Date, "D* M* D%TH, Y*", "MDY", "Y*-MM-DD", "YMD"},
    {DBTstamp::Timestamp, "D* M* D%TH, Y* H%:m%:s%,n3 AM", "MDYhmsn", "Y*-MM-DD-hh-mm-ss-n9",
     "YMDhmsn"},
    {DBTstamp::Time, "H%:m%:s% AM", "hms", "hh-mm-ss", "hmsn"},
}};

// Null for a type without a row, the empty type included; applyType then records the name and
// leaves all patterns alone.
const TypeDefaults* defaultsOf(const std::string& type) {
    for (const TypeDefaults& d : kDefaults)
        if (type == d.type)
            return &d;
    return nullptr;
}

// Fewer than three non-blank characters mean "now" on Enter and "no value" on focus loss.
bool tooShort(const std::string& text) {
    // Only outer blanks are dropped before counting: "  12 " has length 2 and is too short, while
    // "1 2" has length 3 and is read as an entry.
    return rt::trimView(text).size() < 3;
}

} // namespace

DBTstamp::DBTstamp()
    : m_Mediator(std::make_unique<binding::Mediator>()),
      m_Calls(std::make_unique<detail::EventThreadCalls>()) {
    m_Mediator->setOutput(this);
    m_Mediator->setSetMethods(m_SetMethods);
    m_Mediator->setGetMethods(m_GetMethods);
    // Bound to a column of a relation view, the field hears the view as a projection link.
    m_Mediator->setProjLink(this);
    registerListeners();
}

DBTstamp::~DBTstamp() {
    removeFocusListener(this);
    removeActionListener(this);
    m_Calls->close();
    try {
        m_Mediator->setDataBinding("");
    } catch (const std::exception& e) {
        raiseException(e);
    }
}

void DBTstamp::onEventThread(std::function<void()> call) {
    m_Calls->run([this, call = std::move(call)] {
        // On the event thread nobody called who could be told: the view's navigator shows it.
        try {
            call();
        } catch (const std::exception& e) {
            failed(e);
        }
    });
}

void DBTstamp::failed(const std::exception& failure) {
    rt::printDiagnostic(failure, std::cout);
    std::cout.flush();
    m_Mediator->reportFailure(failure);
    std::cout.flush();
}

// --- Patterns and type -------------------------------------------------------------------------

void DBTstamp::setEditable(bool editable) {
    // Also records who controls editability: after setEditable(false) applyEditable ignores the
    // binder, and setEditable(true) lets the binder decide again.
    m_BinderDetermines.store(editable);
    host::TextField::setEditable(editable);
}

void DBTstamp::setDisplayFormat(const std::string& pattern) {
    {
        std::lock_guard lock(m_lock);
        Tstamp::setDisplayFormat(pattern);
    }
    reprint();
}

// Prints the held value again after a pattern change. Whether there is a value is checked inside
// the call, under the lock, since it may have changed by the time the call runs.
void DBTstamp::reprint() {
    onEventThread([this] {
        std::lock_guard lock(m_lock);
        if (!isSet)
            return;
        printTstamp();
        // Without this, focusLost would take the reformatted text for a user's edit and parse it.
        m_Shown = getText();
    });
}

// Needs no reprint: the entry pattern matters when readEntry parses typed text, not for what is
// shown.
void DBTstamp::setEntryFormat(const std::string& pattern) {
    std::lock_guard lock(m_lock);
    Tstamp::setEntryFormat(pattern);
}

std::string DBTstamp::getEntryFormat() const {
    std::lock_guard lock(m_lock);
    return Tstamp::getEntryFormat();
}

std::string DBTstamp::getDisplayFormat() const {
    std::lock_guard lock(m_lock);
    return Tstamp::getDisplayFormat();
}

// Overwritten when a type with a row in kDefaults is applied, by setType or by the first typed
// value in setData, so a pattern of one's own has to be set after the type.
void DBTstamp::setDataBaseDisplayFormat(const std::string& pattern) {
    std::lock_guard lock(m_lock);
    DataBaseDisplayFormat = pattern;
}

std::string DBTstamp::getDataBaseDisplayFormat() {
    std::lock_guard lock(m_lock);
    return DataBaseDisplayFormat;
}

// setData reads the text form of incoming values with this pattern, so it must list the parts in
// the order that text has them. Applying a known type replaces it.
void DBTstamp::setDataBaseEntryFormat(const std::string& pattern) {
    std::lock_guard lock(m_lock);
    DataBaseEntryFormat = pattern;
}

std::string DBTstamp::getDataBaseEntryFormat() {
    std::lock_guard lock(m_lock);
    return DataBaseEntryFormat;
}

std::string DBTstamp::getType() {
    std::lock_guard lock(m_lock);
    return TYPE;
}

void DBTstamp::setType(const std::string& type) {
    bool displayChanged;
    {
        std::lock_guard lock(m_lock);
        displayChanged = applyType(type);
    }
    // Outside the lock: the widget is reached on the event thread, which takes the lock there.
    if (displayChanged)
        reprint();
}

// The caller holds m_lock. The result says whether the display pattern changed and a reprint is
// due; setData can ignore it because it prints the value itself right afterwards.
bool DBTstamp::applyType(const std::string& type) {
    TYPE = type;
    const TypeDefaults* d = defaultsOf(type);
    if (!d)
        return false;
    bool displayChanged = false;
    // Setting the display pattern sets the entry pattern to it as well, which then stays.
    if (m_DisplayFormat.empty()) {
        Tstamp::setDisplayFormat(d->display);
        displayChanged = true;
    }
    // Reached with an empty entry pattern when a display pattern was already present; only then
    // does a Date field, for example, get "MDY".
    if (m_EntryFormat.empty())
        Tstamp::setEntryFormat(d->entry);
    // Replaced without a check, because these must fit the type: going from Date to Time swaps
    // "YMD" for "hmsn", as the values' text then holds other parts.
    DataBaseDisplayFormat = d->dbDisplay;
    DataBaseEntryFormat = d->dbEntry;
    return displayChanged;
}

const std::vector<std::string>& DBTstamp::getAllDisplayFormats() {
    static const std::vector<std::string> all{
        "D* M* D%TH, Y*",       "Y*-MM-DD",    "D* M* D%TH, Y* H%:m%:s%,n3 AM",
        "Y*-MM-DD-hh-mm-ss-n9", "H%:m%:s% AM", "hh-mm-ss"};
    return all;
}

const std::vector<std::string>& DBTstamp::getAllEntryFormats() {
    static const std::vector<std::string> all{"MDY", "YMD", "MDYhmsn", "YMDhmsn", "hms", "hmsn"};
    return all;
}

// An exact, case-sensitive match against the list. The setters of this class do not consult it, so
// they also take patterns for which this answers false.
bool DBTstamp::isDisplayFormatValid(const std::string& pattern) {
    const auto& all = getAllDisplayFormats();
    return std::find(all.begin(), all.end(), pattern) != all.end();
}

bool DBTstamp::isEntryFormatValid(const std::string& pattern) {
    const auto& all = getAllEntryFormats();
    return std::find(all.begin(), all.end(), pattern) != all.end();
}

// --- Values --------------------------------------------------------------------------------------

void DBTstamp::setData(const binding::BeanValue& value) {
    onEventThread([this, value] {
        std::lock_guard lock(m_lock);
        if (value.isNull() || value.isUnKnownColValue() ||
            (value.isString() && value.value().asString().empty())) {
            isSet = false;
            setText("");
            m_Shown = getText();
            return;
        }
        isSet = true;
        // A column without a date type holds its dates as text; they are read from it, and the
        // field then writes that same form back.
        if (value.isString() && readTextForm(value.value().asString())) {
            setText(exTstamp(m_DisplayFormat));
            m_Shown = getText();
            return;
        }
        m_TextForm = TextForm::None;
        if (TYPE.empty()) {
            switch (value.value().kind()) {
            case rt::Value::Kind::Date:
                applyType(Date);
                break;
            case rt::Value::Kind::Time:
                applyType(Time);
                break;
            case rt::Value::Kind::Timestamp:
                applyType(Timestamp);
                break;
            default:
                break;
            }
        }
        // The text forms list year, month, day, hour, minute, second and fraction in this
        // order, as the database entry patterns read them.
        readDate(value.toString(), DataBaseEntryFormat);
        setText(exTstamp(m_DisplayFormat));
        m_Shown = getText();
    });
}

bool DBTstamp::readTextForm(const std::string& original) {
    const std::string text = rt::trim(original);
    TextForm form = TextForm::None;
    rt::Timestamp ts;
    auto attempt = [&](TextForm f, auto parse) {
        if (form != TextForm::None)
            return;
        try {
            parse();
            form = f;
        } catch (const rt::Exception&) {
        }
    };
    attempt(TextForm::Timestamp, [&] { ts = rt::parseTimestamp(text); });
    attempt(TextForm::Date, [&] { ts = rt::Timestamp{rt::parseDate(text), {}, 0}; });
    attempt(TextForm::Time, [&] { ts = rt::Timestamp{{1970, 1, 1}, rt::parseTime(text), 0}; });
    if (form == TextForm::None)
        return false;
    m_TextForm = form;
    if (TYPE.empty())
        applyType(form == TextForm::Date ? Date : form == TextForm::Time ? Time : Timestamp);
    year = ts.date.year;
    month = ts.date.month - 1;
    day = ts.date.day;
    hour = ts.time.hour;
    minute = ts.time.minute;
    second = ts.time.second;
    nanosec = ts.nanos;
    return true;
}

binding::BeanValue DBTstamp::getData() {
    std::lock_guard lock(m_lock);
    if (!isSet)
        return {};
    // A text column gets its own text form back: a date for a date, a timestamp for a
    // timestamp (without a fraction when there is none).
    const rt::Date date{year, month + 1, day};
    const rt::Time time{hour, minute, second};
    switch (m_TextForm) {
    case TextForm::Date:
        return binding::BeanValue(rt::toString(date));
    case TextForm::Time:
        return binding::BeanValue(rt::toString(time));
    case TextForm::Timestamp:
        if (nanosec == 0)
            return binding::BeanValue(rt::toString(date) + ' ' + rt::toString(time));
        return binding::BeanValue(rt::toString(rt::Timestamp{date, time, nanosec}));
    case TextForm::None:
        break;
    }
    if (TYPE == Date)
        return binding::BeanValue(rt::Date{year, month + 1, day});
    if (TYPE == Time)
        return binding::BeanValue(rt::Time{hour, minute, second});
    if (TYPE == Timestamp)
        return binding::BeanValue(
            rt::Timestamp{{year, month + 1, day}, {hour, minute, second}, nanosec});
    return {};
}

// Unlike setEditable(bool), this leaves m_BinderDetermines as it is, so a later update from the
// binder may set the editability again.
void DBTstamp::setReadOnly(bool readOnly) {
    host::TextField::setEditable(!readOnly);
}

void DBTstamp::registerListeners() {
    addFocusListener(this);
    addActionListener(this);
}

// --- Editing -------------------------------------------------------------------------------------

void DBTstamp::readEntry() {
    // The caller holds m_lock. Typed text is parsed with the entry pattern and then replaced by
    // its display form. The flags follow last, so an exception from parsing or printing leaves
    // isSet and m_Shown as they were.
    const std::string text = getText();
    if (tooShort(text))
        setTstamp(Instant(std::chrono::milliseconds(rt::currentTimeMillis())));
    else
        setTstamp(text, m_EntryFormat);
    printTstamp();
    isSet = true;
    m_Shown = getText();
}

void DBTstamp::tellMediator() {
    try {
        m_Mediator->valueChanged();
    } catch (const std::exception& e) {
        // An entry the view refuses on Enter or focus loss: the user must see why.
        failed(e);
    }
}

void DBTstamp::actionPerformed(host::ActionEvent&) {
    // Enter in a field that takes no edits must not fill it with the current date.
    if (!isEditable())
        return;
    {
        // Afterwards m_Shown equals the printed text, so leaving the field without further typing
        // does not report the same entry again.
        std::lock_guard lock(m_lock);
        readEntry();
    }
    // Told here too, so that a save which leaves the focus where it is keeps the entry.
    tellMediator();
}

void DBTstamp::focusLost(host::FocusEvent&) {
    {
        std::lock_guard lock(m_lock);
        const std::string text = getText();
        // Passing through a field must not write back a value re-read from its display (which
        // may show less than it holds, or nothing).
        if (text == m_Shown)
            return;
        if (tooShort(text)) {
            // The typed text stays visible but the field has no value. Remembering it in m_Shown
            // keeps the next focus loss from reporting it again. So "12" clears the value here,
            // whereas Enter would replace it with the current time.
            isSet = false;
            m_Shown = text;
        } else {
            readEntry();
        }
    }
    tellMediator();
}

void DBTstamp::focusGained(host::FocusEvent&) {}

// --- ProjLink and editability --------------------------------------------------------------------

void DBTstamp::init(binding::ProjBinder* binder) {
    m_ProjBinder.store(binder);
    // A new column's values teach the field their own text form; queued before they arrive.
    onEventThread([this] {
        std::lock_guard lock(m_lock);
        m_TextForm = TextForm::None;
    });
    // The column's declared kind types the field before any value arrives, so that an entry
    // into an empty or null column is handed back too.
    if (binder && getType().empty()) {
        try {
            const int kind =
                binder->getRelationView()->getMetaData().getColumnType(binder->getColumn());
            if (kind == sql::Types::DATE)
                setType(Date);
            else if (kind == sql::Types::TIME)
                setType(Time);
            else if (kind == sql::Types::TIMESTAMP)
                setType(Timestamp);
        } catch (const std::exception& e) {
            failed(e);
        }
    }
    setEditable(binder);
}

bool DBTstamp::notifyInputChanged(const std::string&) {
    return true;
}

bool DBTstamp::notifySetData(binding::ProjBinder&) {
    return notifyInputChanged(getText());
}

void DBTstamp::notifyDataChange(binding::ProjBinder& binder) {
    // A field bound while there was no record becomes editable once there is one.
    setEditable(&binder);
}

void DBTstamp::setEditable(binding::ProjBinder* binder) {
    bool editable = false;
    if (binder) {
        try {
            binding::RelationView* rv = binder->getRelationView();
            if (rv && rv->getCurrentRecordState() != binding::RelationView::INVALID)
                editable = binder->isWritable();
        } catch (const std::exception& e) {
            failed(e);
        }
    }
    applyEditable(editable);
}

void DBTstamp::applyEditable(bool editable) {
    // Editability the application decided itself is left alone.
    if (!m_BinderDetermines.load())
        return;
    // Calls the base class directly: this class's setEditable(bool) would store the binder's
    // answer in m_BinderDetermines, and a single false would shut out all later updates.
    onEventThread([this, editable] { host::TextField::setEditable(editable); });
}

// --- Binding -------------------------------------------------------------------------------------

void DBTstamp::setBinding(binding::RelationView* relationView, const std::string& projection) {
    std::lock_guard lock(m_bindLock);
    m_RelationView = relationView;
    m_ProjectionName = projection;
    if (!relationView)
        throw rt::NullPointerException("No relation view to bind to");
    const std::string viewName = relationView->getName();
    if (host::Beans::isDesignTime()) {
        m_DesignBinding = viewName + "@" + projection;
        m_HasDesignBinding = true;
        return;
    }
    m_HasDesignBinding = false;
    // A view nobody can find (one without a name) would leave the field silently empty.
    if (!projection.empty())
        binding::DataSourceRegistry::instance().resolve(viewName);
    try {
        // Half a binding resolves nothing; the previous one is given up.
        if (projection.empty())
            m_Mediator->setDataBinding("");
        else
            m_Mediator->setDataBinding(binding::Name(viewName, projection).getFullName());
    } catch (const std::exception& e) {
        raiseException(e);
    }
}

// A missing view and a failing getName both give the text "null", so callers must test for that
// word, not for an empty string.
std::string DBTstamp::getRelationViewName() {
    std::lock_guard lock(m_bindLock);
    if (!m_RelationView)
        return "null";
    try {
        return m_RelationView->getName();
    } catch (const std::exception& e) {
        raiseException(e);
        return "null";
    }
}

std::string DBTstamp::getProjection() {
    std::lock_guard lock(m_bindLock);
    return m_ProjectionName;
}

binding::RelationView* DBTstamp::getRelationView() {
    std::lock_guard lock(m_bindLock);
    return m_RelationView;
}

// m_bindLock is taken again inside setBinding, so it must stay recursive. The exception setBinding
// throws for a missing view is reported here instead of reaching the caller.
void DBTstamp::setProjection(const std::string& projection) {
    std::lock_guard lock(m_bindLock);
    try {
        setBinding(m_RelationView, projection);
    } catch (const std::exception& e) {
        raiseException(e);
    }
}

void DBTstamp::setRelationView(binding::RelationView* relationView) {
    std::lock_guard lock(m_bindLock);
    try {
        setBinding(relationView, m_ProjectionName);
    } catch (const std::exception& e) {
        raiseException(e);
    }
}

// Binds by name alone: the view and projection remembered by setBinding stay unchanged, so
// getRelationView and getProjection do not follow this call.
void DBTstamp::setDataBinding(const std::string& text) {
    std::lock_guard lock(m_bindLock);
    if (host::Beans::isDesignTime()) {
        m_DesignBinding = binding::Name(text).getFullName();
        m_HasDesignBinding = true;
        return;
    }
    m_HasDesignBinding = false;
    try {
        m_Mediator->setDataBinding(text);
    } catch (const std::exception& e) {
        raiseException(e);
    }
}

std::string DBTstamp::getDataBinding() {
    std::lock_guard lock(m_bindLock);
    // The flag decides, not the text, so an empty design binding is also returned as it is.
    if (m_HasDesignBinding)
        return m_DesignBinding;
    return m_Mediator->getDataBinding();
}

// --- Properties ----------------------------------------------------------------------------------

void DBTstamp::setEditFont(const host::Font& editFont) {
    std::lock_guard lock(m_lock);
    font = editFont;
}

std::optional<host::Font> DBTstamp::getEditFont() {
    std::lock_guard lock(m_lock);
    return font;
}

void DBTstamp::setDynamicUpdate(bool) {}

bool DBTstamp::getDynamicUpdate() {
    return false;
}

// Any choice other than Null, not just Default, turns the setting off.
void DBTstamp::setTreatBlankAs(int choice) {
    setEmptyMeansNull(choice == Null);
}

// The match is exact: "null" in lower case counts as Default.
void DBTstamp::setTreatBlankAs(const std::string& choice) {
    setTreatBlankAs(choice == "Null" ? Null : Default);
}

// The setting lives in the mediator alone, so there is no copy here to keep in step.
void DBTstamp::setEmptyMeansNull(bool emptyMeansNull) {
    m_Mediator->setEmptyMeansNull(emptyMeansNull);
}

bool DBTstamp::getEmptyMeansNull() {
    return m_Mediator->getEmptyMeansNull();
}

} // namespace formwork::db::awt
