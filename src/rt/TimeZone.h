// SPDX-License-Identifier: MIT
/// \class formwork::rt::TimeZone
/// TimeZone: offsets from UTC. The system zone comes from TZ or /etc/localtime through the C
/// library; fixed-offset zones ("UTC", "GMT+02:00") are built in; tests replace the default.
#pragma once

#include "rt/Export.h"

#include <cstdint>
#include <memory>
#include <string>

namespace formwork::rt {

class FORMWORK_RT_EXPORT TimeZone {
public:
    virtual ~TimeZone() = default;

    const std::string& getID() const { return m_id; }
    /// Total offset (standard + daylight saving) in milliseconds at that UTC instant.
    virtual int getOffset(std::int64_t utcMillis) const = 0;
    /// Standard offset in milliseconds.
    virtual int getRawOffset() const = 0;
    virtual bool useDaylightTime() const = 0;
    bool inDaylightTime(std::int64_t utcMillis) const {
        return getOffset(utcMillis) != getRawOffset();
    }

    /// The zone calendars use when none is given; shared because a calendar keeps the zone it
    /// was made with while the default may be replaced.
    static std::shared_ptr<const TimeZone> getDefault();
    /// nullptr goes back to the system zone.
    static void setDefault(std::shared_ptr<const TimeZone> zone);

    /// "UTC", "GMT", "GMT+hh:mm", "GMT-hhmm", "GMT+h", or the system zone's own ID; anything
    /// else gives GMT, as the host does.
    static std::shared_ptr<const TimeZone> getTimeZone(const std::string& id);
    static std::shared_ptr<const TimeZone> getUTC();
    static std::shared_ptr<const TimeZone> getSystemZone();
    static std::shared_ptr<const TimeZone> createFixed(std::string id, int offsetMillis);

protected:
    explicit TimeZone(std::string id) : m_id(std::move(id)) {}

private:
    std::string m_id;
};

} // namespace formwork::rt
