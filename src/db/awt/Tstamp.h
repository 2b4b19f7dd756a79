// SPDX-License-Identifier: MIT
/// \file
/// Tstamp: a text field holding one timestamp as calendar fields, printed with a display pattern
/// and read with an entry pattern of the timestamp pattern language (see TstampCodec.h).
#pragma once

#include "db/TstampExport.h"
#include "db/awt/TstampCodec.h"
#include "host/TextField.h"
#include "sql/Timestamp.h"

#include <chrono>
#include <exception>
#include <memory>
#include <string>

namespace formwork::rt {
class GregorianCalendar;
}

namespace formwork::db::awt {

/// Not locked: like other widgets it is used from one thread at a time; a bound subclass hands
/// calls from other threads to the event thread.
class FORMWORK_DB_TSTAMP_EXPORT Tstamp : public host::TextField {
public:
    /// The host's date value: an instant, read in the default calendar and time zone.
    using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

    static constexpr const auto& DAY = TstampCodec::DAY;
    static constexpr const auto& MON = TstampCodec::MON;
    static constexpr const auto& YEA = TstampCodec::YEA;
    static constexpr const auto& HOU = TstampCodec::HOU;
    static constexpr const auto& MIN = TstampCodec::MIN;
    static constexpr const auto& SEC = TstampCodec::SEC;
    static constexpr const auto& NANO = TstampCodec::NANO;
    static constexpr const auto& nMON = TstampCodec::nMON;
    static constexpr const auto& NMON = TstampCodec::NMON;
    static constexpr const auto& nDAY = TstampCodec::nDAY;
    static constexpr const auto& NDAY = TstampCodec::NDAY;
    static constexpr const auto& WAYS = TstampCodec::WAYS;
    static constexpr const auto& moffset = TstampCodec::moffset;

    /// The current date and time.
    Tstamp();
    explicit Tstamp(Instant date);
    /// The nanoseconds and the civil fields of the value.
    explicit Tstamp(const sql::Timestamp& timestamp);
    /// Read with the still empty entry format, so nothing is read.
    explicit Tstamp(const std::string& text);
    Tstamp(const std::string& text, const std::string& pattern);
    ~Tstamp() override;

    virtual void setTstamp(const std::string& text);
    virtual void setTstamp(const std::string& text, const std::string& pattern);
    /// Every field but nanosec, from the instant in the default calendar and time zone.
    virtual void setTstamp(Instant date);
    virtual void setinequalout();
    /// Sets the entry format to the same pattern too.
    virtual void setDisplayFormat(const std::string& pattern);
    virtual void setEntryFormat(const std::string& pattern);
    virtual std::string getEntryFormat() const;
    virtual std::string getDisplayFormat() const;
    virtual std::string getTstamp();
    /// WAYS[index]; IndexOutOfBoundsException outside 0 ... 13.
    virtual std::string getTstamp(int index);
    virtual std::string getTstamp(const std::string& pattern);
    virtual void printTstamp();
    virtual Instant getDate();
    virtual sql::Timestamp getTimestamp();
    virtual int calculday(int day, int month, int year);

protected:
    /// The two diagnostic lines and the trace line of `failure` on the standard output.
    virtual void raiseException(const std::exception& failure);
    virtual void readDate(const std::string& text, const std::string& pattern);
    virtual std::string exTstamp(const std::string& pattern);

    int day = 1;
    int month = 0; // 0-based
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int nanosec = 0;
    std::string m_DisplayFormat;
    std::string m_EntryFormat;

private:
    TstampFields fields() const;
    void assign(const TstampFields& f);
    const TstampFormat& formatFor(const std::string& pattern,
                                  std::shared_ptr<const TstampFormat>& keep) const;

    /// The compiled forms of the two patterns, so the usual calls skip the shared cache.
    std::shared_ptr<const TstampFormat> m_display;
    std::shared_ptr<const TstampEntry> m_entry;
    /// Kept between calls to setTstamp(Instant); it takes the default zone each time.
    std::unique_ptr<rt::GregorianCalendar> m_calendar;
};

} // namespace formwork::db::awt
