// SPDX-License-Identifier: MIT
// TimeZone: the system zone asks localtime_r, which follows TZ and /etc/localtime.
#include "rt/TimeZone.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace formwork::rt {

namespace {

// Supplies UTC offsets through two kinds of zone: one with a constant offset, and one that asks
// the C library for each instant. getTimeZone() tries the built-in names, then a custom "GMT+..."
// ID, then the system zone's own ID, and falls back to GMT. The system and UTC zones are built
// once and shared. The default is a replaceable pointer behind a mutex, where null stands for the
// system zone.
class FixedZone : public TimeZone {
public:
    FixedZone(std::string id, int offset) : TimeZone(std::move(id)), m_offset(offset) {}
    int getOffset(std::int64_t) const override { return m_offset; }
    int getRawOffset() const override { return m_offset; }
    bool useDaylightTime() const override { return false; }

private:
    int m_offset;
};

// Rounds down where C++ division rounds toward zero, so instants before 1970 land in the right
// second: -1500 / 1000 gives -1 with a remainder, hence -2. `b` must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int systemOffsetAt(std::int64_t utcMillis) {
    std::time_t t = static_cast<std::time_t>(floorDiv(utcMillis, 1000));
    std::tm tm{};
    // Fails when the year does not fit in tm; the offset is then taken as 0.
    if (!localtime_r(&t, &tm))
        return 0;
    // tm_gmtoff counts seconds east of UTC, so two hours ahead is 7200 and becomes 7200000.
    return static_cast<int>(tm.tm_gmtoff) * 1000;
}

std::string systemZoneId() {
    // TZ wins over the files, and a leading colon is dropped: ":Europe/Berlin" gives
    // "Europe/Berlin".
    if (const char* tz = std::getenv("TZ"); tz && *tz)
        return tz[0] == ':' ? tz + 1 : tz;
    std::error_code ec;
    // The error_code overload keeps a missing file or a plain file from throwing; the search then
    // moves on to /etc/timezone.
    std::string target = std::filesystem::read_symlink("/etc/localtime", ec).string();
    if (!ec) {
        std::size_t at = target.find("zoneinfo/");
        // 9 is the length of "zoneinfo/", so "/usr/share/zoneinfo/Europe/Berlin" yields
        // "Europe/Berlin".
        if (at != std::string::npos)
            return target.substr(at + 9);
    }
    std::ifstream in("/etc/timezone");
    std::string id;
    if (in >> id)
        return id;
    return "UTC";
}

class SystemZone : public TimeZone {
public:
    SystemZone() : TimeZone(systemZoneId()) {
        // localtime_r is not required to read TZ by itself, so the zone data is loaded before the
        // first offset is asked for.
        tzset();
        // The standard offset is the smaller of midwinter and midsummer, in either hemisphere.
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        gmtime_r(&now, &tm);
        std::tm jan{}, jul{};
        jan.tm_year = jul.tm_year = tm.tm_year;
        jan.tm_mday = jul.tm_mday = 1;
        jul.tm_mon = 6;
        std::int64_t janMs = static_cast<std::int64_t>(timegm(&jan)) * 1000;
        std::int64_t julMs = static_cast<std::int64_t>(timegm(&jul)) * 1000;
        int a = systemOffsetAt(janMs), b = systemOffsetAt(julMs);
        // With 3600000 in January and 7200000 in July the raw offset is 3600000 and daylight time
        // is reported. Both values are sampled once, for the year of construction, while
        // getOffset() asks again on each call.
        m_raw = a < b ? a : b;
        m_dst = a != b;
    }
    int getOffset(std::int64_t utcMillis) const override { return systemOffsetAt(utcMillis); }
    int getRawOffset() const override { return m_raw; }
    bool useDaylightTime() const override { return m_dst; }

private:
    int m_raw = 0;
    bool m_dst = false;
};

struct DefaultZone {
    std::mutex mutex;
    std::shared_ptr<const TimeZone> zone;
};

DefaultZone& defaultZone() {
    static DefaultZone instance;
    return instance;
}

// "GMT+hh:mm", "GMT-hhmm", "GMT+h"; false when malformed.
bool parseCustomId(const std::string& id, int& offset) {
    if (id.size() < 5 || id.compare(0, 3, "GMT") != 0 || (id[3] != '+' && id[3] != '-'))
        return false;
    std::string rest = id.substr(4);
    int hours = 0, minutes = 0;
    // Rejects empty text and signs, so std::stoi below sees one to four digits and cannot throw.
    auto digits = [](const std::string& s) {
        for (char c : s)
            if (c < '0' || c > '9')
                return false;
        return !s.empty();
    };
    std::size_t colon = rest.find(':');
    if (colon != std::string::npos) {
        std::string h = rest.substr(0, colon), m = rest.substr(colon + 1);
        if (!digits(h) || !digits(m) || h.size() > 2 || m.size() != 2)
            return false;
        hours = std::stoi(h);
        minutes = std::stoi(m);
    } else {
        if (!digits(rest) || rest.size() > 4)
            return false;
        // Up to two digits are hours; three or four split at the hundreds, so "530" and "0530"
        // both give 5 hours 30 minutes.
        int v = std::stoi(rest);
        if (rest.size() <= 2) {
            hours = v;
        } else {
            hours = v / 100;
            minutes = v % 100;
        }
    }
    if (hours > 23 || minutes > 59)
        return false;
    // "GMT-05:30" gives 330 * 60000 * -1 = -19800000. `offset` is written only on success.
    offset = (hours * 60 + minutes) * 60000 * (id[3] == '-' ? -1 : 1);
    return true;
}

} // namespace

std::shared_ptr<const TimeZone> TimeZone::getSystemZone() {
    static const std::shared_ptr<const TimeZone> zone = std::make_shared<SystemZone>();
    return zone;
}

std::shared_ptr<const TimeZone> TimeZone::getUTC() {
    static const std::shared_ptr<const TimeZone> zone = std::make_shared<FixedZone>("UTC", 0);
    return zone;
}

std::shared_ptr<const TimeZone> TimeZone::createFixed(std::string id, int offsetMillis) {
    return std::make_shared<FixedZone>(std::move(id), offsetMillis);
}

std::shared_ptr<const TimeZone> TimeZone::getDefault() {
    DefaultZone& d = defaultZone();
    std::lock_guard lock(d.mutex);
    // The first call may build the system zone while the lock is held; that construction never
    // touches the default, so it cannot deadlock.
    return d.zone ? d.zone : getSystemZone();
}

void TimeZone::setDefault(std::shared_ptr<const TimeZone> zone) {
    DefaultZone& d = defaultZone();
    std::lock_guard lock(d.mutex);
    d.zone = std::move(zone);
}

std::shared_ptr<const TimeZone> TimeZone::getTimeZone(const std::string& id) {
    if (id == "UTC")
        return getUTC();
    if (id == "GMT")
        return createFixed("GMT", 0);
    int offset = 0;
    if (parseCustomId(id, offset)) {
        char buf[32];
        int minutes = (offset < 0 ? -offset : offset) / 60000;
        // The ID is normalised from the parsed offset: "GMT+530" becomes "GMT+05:30", and "GMT-0"
        // becomes "GMT+00:00" because zero has no sign.
        std::snprintf(buf, sizeof buf, "GMT%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60,
                      minutes % 60);
        return createFixed(buf, offset);
    }
    auto system = getSystemZone();
    // Other region names are not looked up; the result then has the ID "GMT", which a caller can
    // compare with what it asked for.
    if (id == system->getID())
        return system;
    return createFixed("GMT", 0);
}

} // namespace formwork::rt
