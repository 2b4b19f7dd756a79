// SPDX-License-Identifier: MIT
// RelationViewPlus: naming and the mediator, values by (row, column) converted by column type,
// the pseudo-columns, trigger listeners and failure reports.
#include "db/pro/RelationViewPlus.h"

#include "binding/AutoDetail.h"
#include "binding/BeanClass.h"
#include "binding/ExceptionEvent.h"
#include "binding/Mediator.h"
#include "binding/MediatorDS.h"
#include "binding/MultiView.h"
#include "binding/Name.h"
#include "binding/Record.h"
#include "binding/TriggerUIEvent.h"
#include "db/pro/StreamValue.h"
#include "host/Beans.h"
#include "rt/Exception.h"
#include "rt/StringUtil.h"
#include "sql/Date.h"
#include "sql/SQLException.h"
#include "sql/Time.h"
#include "sql/Timestamp.h"
#include "sql/Types.h"

#include <climits>
#include <iostream>
#include <sstream>

namespace formwork::db::pro {

using binding::BeanValue;
using sql::Types;

namespace {

// Presents the current record of a relation view as cells addressed by row and zero-based column,
// with pseudo-columns after the real ones. Naming the view outside design time creates the trigger
// listener list and a mediator bound to getValue and setValue, which convert between column types
// and bean values. The row argument never selects a record; moving happens by writing the record
// number pseudo-column. m_lock covers the mediator and the listener list pointer, and is released
// before the mediator is destroyed or listeners are fired.
constexpr int kRowNumber = 0;

bool isLongText(int type) {
    return type == Types::LONGVARCHAR || type == Types::CLOB;
}

bool isBinary(int type) {
    return type == Types::BINARY || type == Types::VARBINARY || type == Types::LONGVARBINARY ||
           type == Types::BLOB;
}

// Everything the stream still holds: what it happens to have buffered may be only a part.
std::string readWhole(std::istream& in) {
    std::string out;
    char buffer[8192];
    for (;;) {
        in.read(buffer, sizeof buffer);
        // Appended before the state is tested, because the last read usually comes up short and
        // fails while still delivering bytes: 10000 bytes arrive as 8192 and then 1808, and the
        // second read ends the loop.
        out.append(buffer, static_cast<size_t>(in.gcount()));
        if (!in)
            break;
    }
    // Reaching the end also sets the fail state, so only the bad state tells a real read error
    // from a normal finish.
    if (in.bad())
        throw rt::IOException("Could not read the stream");
    return out;
}

// The stream setters are given an int length, so larger content is refused here instead of being
// narrowed to a wrong or negative number.
int lengthOf(const std::string& bytes) {
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        throw rt::IOException("Stream too long: " + std::to_string(bytes.size()) + " bytes");
    return static_cast<int>(bytes.size());
}

} // namespace

// --- Construction and naming ---------------------------------------------------------------------

RelationViewPlus::RelationViewPlus(binding::Request request) : RelationView(std::move(request)) {}

RelationViewPlus::RelationViewPlus(const binding::AutoDetail& detail) : RelationView(detail) {}

RelationViewPlus::~RelationViewPlus() {
    // The registration calls back into this view: it goes before the view does.
    std::unique_ptr<binding::MediatorDS> mediator;
    {
        std::lock_guard lock(m_lock);
        // Moved out under the lock but destroyed after it is released, since destroy may wait for
        // a call that needs the lock itself.
        mediator = std::move(_mediatorDS);
    }
    if (mediator)
        mediator->destroy();
}

// The base class takes the name first because init builds the binding from getName(). At design
// time init is skipped, so the view then gets neither a mediator nor a listener list from this
// call.
void RelationViewPlus::setName(std::string name) {
    RelationView::setName(std::move(name));
    if (host::Beans::isDesignTime())
        return;
    init();
}

void RelationViewPlus::init() {
    auto fresh = std::make_shared<rt::ListenerList<binding::TriggerUIListener>>();
    auto mediator = std::make_unique<binding::MediatorDS>();
    mediator->setOutput(this);
    mediator->setSetMethods({"setValue(Value,Row,Col)"});
    mediator->setGetMethods({"getValue(Row,Col)"});
    std::string names = getDataName(",");
    std::string pseudo;
    for (const char* feature : SpecialFeatures)
        pseudo += std::string(",") + feature;
    std::unique_ptr<binding::MediatorDS> old;
    std::shared_ptr<rt::ListenerList<binding::TriggerUIListener>> before;
    {
        std::lock_guard lock(m_lock);
        old = std::move(_mediatorDS);
        before = std::move(triggerListeners);
        triggerListeners = fresh;
    }
    // Listeners of the view itself keep hearing it under its new name. Mediators bound by the
    // old name do not: that name reaches nothing now, and they could never leave the new list.
    if (before) {
        const std::string& oldName = m_ListenedName;
        for (binding::TriggerUIListener* l : before->snapshot()) {
            auto* mediator = dynamic_cast<binding::Mediator*>(l);
            if (mediator &&
                binding::Name(mediator->getDataBinding()).getDataSourceName() == oldName)
                continue;
            fresh->add(l);
        }
    }
    m_ListenedName = getName();
    // The earlier name must not keep reaching this view through a registration nobody owns.
    if (old)
        old->destroy();
    std::string columns = names.substr(names.find('@') + 1);
    mediator->setDataBinding(binding::Name(getName(), columns + pseudo).getFullName());
    std::lock_guard lock(m_lock);
    _mediatorDS = std::move(mediator);
    m_MetaData = &getMetaData();
}

std::string RelationViewPlus::getDataName(const std::string& separator) {
    binding::RelationViewMetaData& meta = getMetaData();
    std::string out = getName() + "@";
    // Metadata columns count from 1, unlike the column argument of getValue and setValue.
    for (int i = 1; i <= meta.getColumnCount(); ++i) {
        if (i > 1)
            out += separator;
        out += meta.getColumnName(i);
    }
    return out;
}

void RelationViewPlus::close() {
    binding::MediatorDS* mediator;
    {
        std::lock_guard lock(m_lock);
        // Only borrowed: the view goes on owning the mediator after close, until the next init or
        // the destructor.
        mediator = _mediatorDS.get();
    }
    // Outside the lock: taking the registration back waits for calls through it, and those
    // may need the listener list.
    try {
        // Thrown into the handler below, so closing a view that was never named prints the message
        // and returns normally.
        if (!mediator)
            throw rt::NullPointerException("No MediatorDS");
        mediator->destroy();
    } catch (const std::exception&) {
        std::cout << "Could not destroy MediatorDS" << std::endl;
    }
}

// --- Notifications -------------------------------------------------------------------------------

void RelationViewPlus::goToInitialRecPos() {
    RelationView::goToInitialRecPos();
    // Comes after the base class has moved, so listeners see the new position. This method and
    // notifyDataChange trigger whether or not binding notification is enabled; the three row and
    // record set notifications ask first.
    triggerUI();
}

void RelationViewPlus::notifyDataChange(int projection, const binding::Record& record) {
    RelationView::notifyDataChange(projection, record);
    triggerUI();
}

void RelationViewPlus::notifyRowStateChange() {
    RelationView::notifyRowStateChange();
    if (isBindingNotifyEnabled())
        triggerUI();
}

void RelationViewPlus::notifyRowChange() {
    RelationView::notifyRowChange();
    if (isBindingNotifyEnabled())
        triggerUI();
}

void RelationViewPlus::notifyRecordSetChange() {
    RelationView::notifyRecordSetChange();
    if (isBindingNotifyEnabled())
        triggerUI();
}

std::shared_ptr<rt::ListenerList<binding::TriggerUIListener>> RelationViewPlus::listeners() const {
    std::lock_guard lock(m_lock);
    return triggerListeners;
}

void RelationViewPlus::triggerUI() {
    auto list = listeners();
    if (!list)
        return;
    binding::TriggerUIEvent event(this);
    list->fire([&](binding::TriggerUIListener* l) { l->commitUI(event); });
}

void RelationViewPlus::addTriggerUIListener(binding::TriggerUIListener* listener) {
    auto list = listeners();
    if (!list)
        throw rt::NullPointerException(
            "RelationViewPlus has no trigger listener list before it is named");
    list->add(listener);
    // Reaches every listener in the list, not only the one just added.
    triggerUI();
}

void RelationViewPlus::removeTriggerUIListener(binding::TriggerUIListener* listener) {
    // Before the first naming there is nothing to remove from.
    if (auto list = listeners())
        list->remove(listener);
}

void RelationViewPlus::addExceptionListener(binding::ExceptionEventListener* listener) {
    // This list exists from construction, so exception listeners can be added before the view is
    // named.
    m_exceptionListeners.add(listener);
}

void RelationViewPlus::removeExceptionListener(binding::ExceptionEventListener* listener) {
    m_exceptionListeners.remove(listener);
}

void RelationViewPlus::fireException(const std::exception& failure) {
    binding::ExceptionEvent event(this, failure.what());
    m_exceptionListeners.fire(
        [&](binding::ExceptionEventListener* l) { l->handleExceptionEvent(event); });
}

// --- Values by (row, column) ---------------------------------------------------------------------

BeanValue RelationViewPlus::getValue(int row, int column) {
    int n = getMetaData().getColumnCount();
    // With three real columns, 0 to 2 are data, 3 is the record number, 4 the record state and 5
    // the view itself.
    if (column < 0 || column >= n + numberOfSpecialFeatures)
        throw rt::IndexOutOfBoundsException("Column index out of range: " + std::to_string(column));
    // Stays the answer when the record is invalid or the read fails with an SQL or I/O error, so a
    // reader gets an empty string instead of an exception.
    BeanValue result("");
    try {
        if (column >= n)
            return getSpecialFeature(column - n, row);
        // State check and read share one guard, because the record found valid must still be the
        // one that is read.
        binding::MultiView::Guard g(getMultiView());
        if (getCurrentRecordState() != INVALID)
            result = getColumnValue(column + 1);
    } catch (const sql::SQLException&) {
    } catch (const rt::IOException&) {
    }
    return result;
}

void RelationViewPlus::setValue(const BeanValue& value, int row, int column) {
    int n = getMetaData().getColumnCount();
    if (column < 0)
        throw rt::IndexOutOfBoundsException("Column index out of range: " + std::to_string(column));
    if (column >= n) {
        setSpecialFeature(column - n, row, value);
        return;
    }
    try {
        binding::MultiView::Guard g(getMultiView());
        if (getCurrentRecordState() == INVALID)
            return;
        if (value.isNull())
            setNull(column + 1, getColumnType(column + 1));
        else
            setColumnValue(column + 1, value);
    } catch (const sql::SQLException& e) {
        fireException(e);
        throw;
    } catch (const rt::IOException& e) {
        fireException(e);
        throw;
    }
}

BeanValue RelationViewPlus::getSpecialFeature(int index, int) {
    if (index == kRowNumber || index == kRowNumber + 1) {
        binding::MultiView::Guard g(getMultiView());
        std::uint8_t state = getCurrentRecordState();
        if (state == INVALID)
            return BeanValue("");
        if (index == kRowNumber)
            return getCurrentRecordNumberString();
        return getStateString(state);
    }
    // The view itself is returned even when there is no valid record, so this needs no guard or
    // state check.
    if (index == kRowNumber + 2)
        return BeanValue::object(this);
    // getValue lets through every index below numberOfSpecialFeatures and does not catch this
    // exception, so a new pseudo-column needs its own branch above.
    throw rt::IndexOutOfBoundsException("No pseudo-column " + std::to_string(index));
}

void RelationViewPlus::setSpecialFeature(int index, int, const BeanValue& value) {
    // Only the record number can be written, and only as a string: "12" moves the view to record
    // 12, while a numeric value is ignored.
    if (index != kRowNumber || !value.isString())
        return;
    try {
        goTo(rt::parseInt(value.value().asString()));
    } catch (const std::exception&) {
        // Not a record number, or no record there: the view stays where it is.
    }
}

int RelationViewPlus::getColumnType(int column) {
    binding::RelationViewMetaData* meta = m_MetaData ? m_MetaData : &getMetaData();
    return meta->getColumnType(column);
}

int RelationViewPlus::getScale(int column) {
    binding::RelationViewMetaData* meta = m_MetaData ? m_MetaData : &getMetaData();
    return meta->getScale(column);
}

BeanValue RelationViewPlus::getColumnValue(int column) {
    int type = getColumnType(column);
    if (type == Types::BIT)
        return BeanValue(getBoolean(column));
    if (isBinary(type) || type == Types::OTHER) {
        std::unique_ptr<std::istream> in = getBinaryStream(column);
        // No stream stands for a null column; an empty stream gives an empty byte value instead.
        if (!in)
            return BeanValue();
        std::string bytes = readWhole(*in);
        return BeanValue(rt::Bytes(bytes.begin(), bytes.end()));
    }
    if (type == Types::NULL_TYPE)
        return BeanValue();
    bool temporal = type == Types::DATE || type == Types::TIME || type == Types::TIMESTAMP;
    // Asked before the getters below, whose results are converted with toCivil at once and leave
    // no place for a null.
    if (temporal && isNull(column))
        return BeanValue();
    if (type == Types::DATE)
        return BeanValue(getDate(column).toCivil());
    if (type == Types::TIME)
        return BeanValue(getTime(column).toCivil());
    if (type == Types::TIMESTAMP)
        return BeanValue(getTimestamp(column).toCivil());
    return getStringValue(column);
}

void RelationViewPlus::setColumnValue(int column, const BeanValue& value) {
    if (value.isUnKnownColValue())
        return; // nothing is known to write
    const rt::Value& v = value.value();
    // A plain date, time or timestamp picks its setter by its own kind, before the column type is
    // looked at. Wrapped objects skip this and are checked for a stream below.
    if (!value.isObject()) {
        switch (v.kind()) {
        case rt::Value::Kind::Date:
            setDate(column, sql::Date(v.asDate()));
            return;
        case rt::Value::Kind::Time:
            setTime(column, sql::Time(v.asTime()));
            return;
        case rt::Value::Kind::Timestamp:
            setTimestamp(column, sql::Timestamp(v.asTimestamp()));
            return;
        default:
            break;
        }
    }
    int type = getColumnType(column);
    auto* stream = value.getObjectAs<StreamValue>();
    bool bytes = !value.isObject() && v.kind() == rt::Value::Kind::Bytes;
    if (isLongText(type) || isBinary(type)) {
        std::string content;
        if (stream) {
            // Read completely first, because the setters need the length along with the stream.
            content = readWhole(stream->getStream());
        } else if (bytes) {
            content.assign(v.asBytes().begin(), v.asBytes().end());
        } else {
            // A plain string for a long text column goes in as text. Anything else that is neither
            // stream nor bytes, such as a string for a binary column, is dropped without an error.
            if (isLongText(type) && value.isString())
                setValueFromString(column, v.asString());
            return;
        }
        // This stream ends with the method, so the setters must have consumed it by the time they
        // return.
        std::istringstream in(content);
        if (isLongText(type))
            setAsciiStream(column, in, lengthOf(content));
        else
            setBinaryStream(column, in, lengthOf(content));
        return;
    }
    if (type == Types::NULL_TYPE) {
        setNull(column, Types::NULL_TYPE);
        return;
    }
    // All remaining combinations, numbers included, are written through their text form.
    setValueFromString(column, value.toString());
}

// --- Data source and bean ------------------------------------------------------------------------

int RelationViewPlus::getTotalNumberOfRows() {
    // The current record is the only row offered, which is why getValue and setValue do not use
    // their row argument to find one.
    return 1;
}

int RelationViewPlus::getCurrentRowNumber() {
    return getCurrentRecordNumber();
}

const binding::BeanClass& RelationViewPlus::beanClass() {
    // Built once, on the first call, on top of the base class's description. The two signatures
    // repeat the strings init gives the mediator, so change them together; in setValue the value
    // comes before row and column.
    static const binding::BeanClass cls = [] {
        using binding::BeanClass;
        BeanClass c("RelationViewPlus", &RelationView::beanClass());
        c.add<RelationViewPlus>("getValue(Row,Col)", [](RelationViewPlus& v, BeanClass::Args a) {
            return v.getValue(a[0].value().asInt32(), a[1].value().asInt32());
        });
        c.add<RelationViewPlus>(
            "setValue(Value,Row,Col)", [](RelationViewPlus& v, BeanClass::Args a) {
                v.setValue(a[0], a[1].value().asInt32(), a[2].value().asInt32());
            });
        return c;
    }();
    return cls;
}

const binding::BeanClass& RelationViewPlus::getBeanClass() const {
    return beanClass();
}

} // namespace formwork::db::pro
