// SPDX-License-Identifier: MIT
// Tstamp: the widget side of the timestamp codec: its fields, its two patterns (kept compiled)
// and the conversions to and from the host's date and SQL timestamp values.
#include "db/awt/Tstamp.h"

#include "rt/Calendar.h"
#include "rt/Clock.h"
#include "rt/Exception.h"
#include "rt/GregorianCalendar.h"
#include "rt/TimeZone.h"

#include <iostream>

namespace formwork::db::awt {

// Holds a timestamp as seven integer fields and converts it to and from text, instants and SQL
// timestamps. Text is read by readDate with an entry pattern and produced by exTstamp with a
// display pattern. Each stored pattern has a compiled copy that must change with it; other
// patterns go through the codec's cache. Setting the fields does not touch the widget's text,
// which printTstamp writes.
Tstamp::Tstamp() : Tstamp(Instant(std::chrono::milliseconds(rt::currentTimeMillis()))) {}

Tstamp::Tstamp(Instant date) {
    setTstamp(date);
}

Tstamp::Tstamp(const sql::Timestamp& timestamp) {
    const rt::Timestamp& civil = timestamp.toCivil();
    nanosec = civil.nanos;
    // SQL months count from 1 and the month field from 0, so March arrives as 3 and is stored as
    // 2.
    assign({civil.date.day, civil.date.month - 1, civil.date.year, civil.time.hour,
            civil.time.minute, civil.time.second, nanosec});
}

Tstamp::Tstamp(const std::string& text) {
    setTstamp(text);
}

Tstamp::Tstamp(const std::string& text, const std::string& pattern) {
    // The pattern serves this one read and is not kept as the entry format.
    setTstamp(text, pattern);
}

Tstamp::~Tstamp() = default;

TstampFields Tstamp::fields() const {
    return {day, month, year, hour, minute, second, nanosec};
}

void Tstamp::assign(const TstampFields& f) {
    day = f.day;
    month = f.month;
    year = f.year;
    hour = f.hour;
    minute = f.minute;
    second = f.second;
    nanosec = f.nanosec;
}

void Tstamp::setTstamp(const std::string& text) {
    readDate(text, m_EntryFormat);
}

void Tstamp::setTstamp(const std::string& text, const std::string& pattern) {
    readDate(text, pattern);
}

void Tstamp::setTstamp(Instant date) {
    if (!m_calendar)
        m_calendar = std::make_unique<rt::GregorianCalendar>();
    rt::GregorianCalendar& cal = *m_calendar;
    cal.setTimeZone(rt::TimeZone::getDefault());
    cal.setTimeInMillis(date.time_since_epoch().count());
    // The signed year (1 BC is 0), so that years before the era survive a round trip.
    const int yearOfEra = cal.get(rt::Calendar::YEAR);
    // For 44 BC the calendar gives year 44 of the era, stored as 1 - 44 = -43.
    year = cal.get(rt::Calendar::ERA) == rt::GregorianCalendar::BC ? 1 - yearOfEra : yearOfEra;
    month = cal.get(rt::Calendar::MONTH);
    day = cal.get(rt::Calendar::DAY_OF_MONTH);
    hour = cal.get(rt::Calendar::HOUR_OF_DAY);
    minute = cal.get(rt::Calendar::MINUTE);
    second = cal.get(rt::Calendar::SECOND);
}

void Tstamp::setinequalout() {
    setEntryFormat(m_DisplayFormat);
}

void Tstamp::setDisplayFormat(const std::string& pattern) {
    m_DisplayFormat = pattern;
    m_display = TstampCodec::displayFormat(pattern);
    // Replaces any entry format set earlier, so a different one must be set after this call.
    setinequalout();
}

void Tstamp::setEntryFormat(const std::string& pattern) {
    m_EntryFormat = pattern;
    // readDate uses m_entry whenever its pattern equals m_EntryFormat, so changing the text alone
    // would leave it parsing with the old form.
    m_entry = TstampCodec::entryFormat(pattern);
}

std::string Tstamp::getEntryFormat() const {
    return m_EntryFormat;
}

std::string Tstamp::getDisplayFormat() const {
    return m_DisplayFormat;
}

std::string Tstamp::getTstamp() {
    return exTstamp(m_DisplayFormat);
}

std::string Tstamp::getTstamp(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= WAYS.size())
        throw rt::IndexOutOfBoundsException("Index " + std::to_string(index) +
                                            " out of bounds for length " +
                                            std::to_string(WAYS.size()));
    return exTstamp(std::string(WAYS[static_cast<std::size_t>(index)]));
}

std::string Tstamp::getTstamp(const std::string& pattern) {
    return exTstamp(pattern);
}

void Tstamp::printTstamp() {
    setText(getTstamp(m_DisplayFormat));
}

Tstamp::Instant Tstamp::getDate() {
    // Built from whole seconds: nanosec is left out, so the result has no fraction of a second.
    rt::GregorianCalendar cal(year, month, day, hour, minute, second);
    return Instant(std::chrono::milliseconds(cal.getTimeInMillis()));
}

sql::Timestamp Tstamp::getTimestamp() {
    return sql::Timestamp(year, month + 1, day, hour, minute, second, nanosec);
}

int Tstamp::calculday(int d, int m, int y) {
    // Takes a 0-based month and returns 1 for Sunday to 7 for Saturday, independent of this
    // object's fields: (1, 0, 1970) gives 5, a Thursday.
    return TstampCodec::calculday(d, m, y);
}

void Tstamp::raiseException(const std::exception& failure) {
    rt::printDiagnostic(failure, std::cout);
    rt::printException(failure, std::cout);
    std::cout.flush();
}

void Tstamp::readDate(const std::string& text, const std::string& pattern) {
    // Keeps a cached entry alive through the parse, since the cache may drop its own reference
    // when it fills up.
    std::shared_ptr<const TstampEntry> other;
    const TstampEntry* entry = m_entry.get();
    // m_entry is null until setEntryFormat has run, even if the pattern texts are equal.
    if (!entry || pattern != m_EntryFormat) {
        other = TstampCodec::entryFormat(pattern);
        entry = other.get();
    }
    // Parsing starts from the current values, so an element missing from the text keeps its old
    // value, subject to the parser's range limits. Working on a copy leaves the object unchanged
    // if the parse throws.
    TstampFields f = fields();
    entry->parse(f, text);
    assign(f);
}

const TstampFormat& Tstamp::formatFor(const std::string& pattern,
                                      std::shared_ptr<const TstampFormat>& keep) const {
    if (m_display && pattern == m_DisplayFormat)
        return *m_display;
    // The returned reference points into the object held by keep, so the caller's pointer must
    // outlive its use.
    keep = TstampCodec::displayFormat(pattern);
    return *keep;
}

std::string Tstamp::exTstamp(const std::string& pattern) {
    std::shared_ptr<const TstampFormat> keep;
    // Throws IndexOutOfBoundsException if the pattern prints a month name while month is outside 0
    // to 11.
    return formatFor(pattern, keep).format(fields());
}

} // namespace formwork::db::awt
