// SPDX-License-Identifier: MIT
// DateFormatSymbols: the compiled-in locale table.
#include "base/DateFormatSymbols.h"

#include <vector>

namespace formwork::base {

namespace {

// Builds one vector of locale entries on first use and answers lookups from it. forLocale() goes
// through table() to DateSymbolsTable::get(), whose static local is filled once by a lambda and
// not changed afterwards, so the references handed out stay valid until static objects are
// destroyed at exit. Entries with a country and entries with just a language share the vector, and
// forLocale() tells them apart by the text it compares. DateSymbolsTable must stay directly in
// namespace base, because DateFormatSymbols names it as the friend that may fill its private
// arrays.
struct Entry {
    const char* locale;
    DateFormatSymbols symbols;
};

} // namespace

struct DateSymbolsTable {
    static const std::vector<Entry>& get();
};

const std::vector<Entry>& DateSymbolsTable::get() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> t;
        // Holds just the names shared by the two English tables. Its pattern arrays stay empty, so
        // it must not be pushed itself; us and gb copy it and add their patterns.
        DateFormatSymbols en;
        en.m_months = {"January", "February", "March",     "April",   "May",      "June",
                       "July",    "August",   "September", "October", "November", "December"};
        en.m_shortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        en.m_weekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                         "Thursday", "Friday", "Saturday"};
        en.m_shortWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        en.m_amPm = {"AM", "PM"};
        DateFormatSymbols us = en;
        // The position in the array is the style, so getDatePattern(3) gives "M/d/yy" here. A
        // reordered list would compile and silently swap the styles.
        us.m_datePatterns = {"EEEE, MMMM d, yyyy", "MMMM d, yyyy", "MMM d, yyyy", "M/d/yy"};
        us.m_timePatterns = {"h:mm:ss a", "h:mm:ss a", "h:mm:ss a", "h:mm a"};
        DateFormatSymbols gb = en;
        gb.m_datePatterns = {"EEEE, d MMMM yyyy", "d MMMM yyyy", "d MMM yyyy", "dd/MM/yyyy"};
        // No pattern here has an "a" field, unlike the US ones, so a British time needs no AM/PM
        // slots.
        gb.m_timePatterns = {"HH:mm:ss", "HH:mm:ss", "HH:mm:ss", "HH:mm"};

        DateFormatSymbols fr;
        fr.m_months = {"janvier",   "f\u00E9vrier", "mars",     "avril",
                       "mai",       "juin",         "juillet",  "ao\u00FBt",
                       "septembre", "octobre",      "novembre", "d\u00E9cembre"};
        // Abbreviations without their final point, so that a letter mask takes them.
        fr.m_shortMonths = {"janv", "f\u00E9vr", "mars", "avr", "mai", "juin",
                            "juil", "ao\u00FBt", "sept", "oct", "nov", "d\u00E9c"};
        fr.m_weekdays = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
        fr.m_shortWeekdays = {"dim", "lun", "mar", "mer", "jeu", "ven", "sam"};
        fr.m_amPm = {"AM", "PM"};
        fr.m_datePatterns = {"EEEE d MMMM yyyy", "d MMMM yyyy", "d MMM yyyy", "dd/MM/yyyy"};
        fr.m_timePatterns = {"HH:mm:ss", "HH:mm:ss", "HH:mm:ss", "HH:mm"};

        DateFormatSymbols de;
        de.m_months = {"Januar", "Februar", "M\u00E4rz", "April",   "Mai",      "Juni",
                       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        // The position is the month: index 2 must be the March name in both month lists of a
        // locale.
        de.m_shortMonths = {"Jan", "Feb", "M\u00E4r", "Apr", "Mai", "Jun",
                            "Jul", "Aug", "Sep",      "Okt", "Nov", "Dez"};
        de.m_weekdays = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                         "Donnerstag", "Freitag", "Samstag"};
        // Two letters each, so an "E" field takes two letter slots in German where English takes
        // three.
        de.m_shortWeekdays = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
        de.m_amPm = {"AM", "PM"};
        de.m_datePatterns = {"EEEE, d. MMMM yyyy", "d. MMMM yyyy", "dd.MM.yyyy", "dd.MM.yy"};
        de.m_timePatterns = {"HH:mm:ss", "HH:mm:ss", "HH:mm:ss", "HH:mm"};

        DateFormatSymbols it;
        it.m_months = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                       "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
        it.m_shortMonths = {"gen", "feb", "mar", "apr", "mag", "giu",
                            "lug", "ago", "set", "ott", "nov", "dic"};
        it.m_weekdays = {"domenica",     "luned\u00EC",  "marted\u00EC", "mercoled\u00EC",
                         "gioved\u00EC", "venerd\u00EC", "sabato"};
        it.m_shortWeekdays = {"dom", "lun", "mar", "mer", "gio", "ven", "sab"};
        it.m_amPm = {"AM", "PM"};
        it.m_datePatterns = {"EEEE d MMMM yyyy", "d MMMM yyyy", "d MMM yyyy", "dd/MM/yy"};
        it.m_timePatterns = {"HH:mm:ss", "HH:mm:ss", "HH:mm:ss", "HH:mm"};

        DateFormatSymbols ja;
        // Month names carry a digit, so no pattern of this table spells months out in Japanese.
        ja.m_months = {"1\u6708", "2\u6708", "3\u6708", "4\u6708",  "5\u6708",  "6\u6708",
                       "7\u6708", "8\u6708", "9\u6708", "10\u6708", "11\u6708", "12\u6708"};
        // "MMM" and "MMMM" therefore give the same text in Japanese, such as the digit 3 followed
        // by the month sign.
        ja.m_shortMonths = ja.m_months;
        ja.m_weekdays = {"\u65E5\u66DC\u65E5", "\u6708\u66DC\u65E5", "\u706B\u66DC\u65E5",
                         "\u6C34\u66DC\u65E5", "\u6728\u66DC\u65E5", "\u91D1\u66DC\u65E5",
                         "\u571F\u66DC\u65E5"};
        ja.m_shortWeekdays = {"\u65E5", "\u6708", "\u706B", "\u6C34", "\u6728", "\u91D1", "\u571F"};
        ja.m_amPm = {"\u5348\u524D", "\u5348\u5F8C"};
        // The quotes make the year, month and day signs literals of the pattern, leaving y, M, d
        // and E as its fields.
        ja.m_datePatterns = {"yyyy'\u5E74'M'\u6708'd'\u65E5' EEEE",
                             "yyyy'\u5E74'M'\u6708'd'\u65E5'", "yyyy/MM/dd", "yy/MM/dd"};
        ja.m_timePatterns = {"H'\u6642'mm'\u5206'ss'\u79D2'", "H:mm:ss", "H:mm:ss", "H:mm"};

        // Must stay first: forLocale() falls back to front() for a language that has no entry.
        t.push_back({"en_US", us});
        t.push_back({"en_GB", gb});
        t.push_back({"fr_FR", fr});
        t.push_back({"de_DE", de});
        t.push_back({"ja_JP", ja});
        t.push_back({"it_IT", it});
        // The language entries serve other countries: fr_CA matches no full name and takes "fr",
        // and en_AU takes "en", which carries the US patterns, not the British ones.
        t.push_back({"en", us});
        t.push_back({"fr", fr});
        t.push_back({"de", de});
        t.push_back({"ja", ja});
        t.push_back({"it", it});
        return t;
    }();
    return entries;
}

namespace {

const std::vector<Entry>& table() {
    return DateSymbolsTable::get();
}

} // namespace

// Makes two passes, so that an exact language and country wins over the bare language wherever the
// entries stand. A locale without a country gives a name such as "fr_", which no entry has, and is
// found by the second pass.
const DateFormatSymbols& DateFormatSymbols::forLocale(const rt::Locale& locale) {
    const std::string full = locale.getLanguage() + "_" + locale.getCountry();
    for (const auto& e : table()) {
        if (full == e.locale) {
            return e.symbols;
        }
    }
    for (const auto& e : table()) {
        if (locale.getLanguage() == e.locale) {
            return e.symbols;
        }
    }
    return table().front().symbols;
}

} // namespace formwork::base
