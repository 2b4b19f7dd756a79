// SPDX-License-Identifier: MIT
// SampleDatabase: every value comes from a fixed-seed generator and fixed word lists (never the
// clock or the library's random distributions, whose output differs between standard libraries),
// and goes in through bound parameters in multi-row batches of one reused statement.
#include "browse/SampleDatabase.h"

#include "rt/Exception.h"
#include "rt/Value.h"
#include "sql/Connection.h"
#include "sql/DatabaseMetaData.h"
#include "sql/DriverManager.h"
#include "sql/PreparedStatement.h"
#include "sql/Transaction.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

using namespace formwork;

namespace formwork::browse {
namespace {

namespace fs = std::filesystem;

// ---- Display hints -------------------------------------------------------------------------

constexpr std::string_view kPhoneMask = "/(999/)/ 999/-9999";
// Five positions, in step with the zip VARCHAR(5) column and the five digits that fillCustomers
// generates.
constexpr std::string_view kZipMask = "99999";

// The closing flag is true for phone alone, the column into which fillCustomers sometimes puts a
// null.
constexpr ColumnHint kCustomers[] = {
    {"id", Display::Text, {}, false},          {"name", Display::Text, {}, false},
    {"email", Display::Text, {}, false},       {"phone", Display::Masked, kPhoneMask, true},
    {"zip", Display::Masked, kZipMask, false}, {"city", Display::Text, {}, false},
    {"country", Display::Text, {}, false},     {"since", Display::Date, {}, false},
};
constexpr ColumnHint kProducts[] = {
    {"id", Display::Text, {}, false},
    {"sku", Display::Text, {}, false},
    {"name", Display::Text, {}, false},
    {"price", Display::Money, {}, false},
    {"stock", Display::Text, {}, false},
    {"added_on", Display::Date, {}, false},
    {"description", Display::LongText, {}, false},
};
// The closing flag is true for shipped_at, which stays null for an order that has not been
// shipped.
constexpr ColumnHint kOrders[] = {
    {"id", Display::Text, {}, false},
    {"customer_id", Display::Text, {}, false},
    {"ordered_at", Display::Timestamp, {}, false},
    {"ship_by", Display::Date, {}, false},
    {"shipped_at", Display::Timestamp, {}, true},
};
constexpr ColumnHint kOrderLines[] = {
    {"id", Display::Text, {}, false},       {"order_id", Display::Text, {}, false},
    {"line_no", Display::Text, {}, false},  {"product_id", Display::Text, {}, false},
    {"quantity", Display::Text, {}, false}, {"unit_price", Display::Money, {}, false},
};
constexpr ColumnHint kItems[] = {
    {"id", Display::Text, {}, false},       {"name", Display::Text, {}, false},
    {"qty", Display::Text, {}, false},      {"price", Display::Money, {}, false},
    {"note", Display::LongText, {}, false},
};

// isPresent demands every name in this list, so a name added here also needs its CREATE TABLE
// statement in kCreate.
constexpr std::string_view kTables[] = {"customers", "products", "orders", "order_lines", "items"};

// The DDL says the same as the hints: the types the form falls back on elsewhere.
constexpr std::string_view kCreate[] = {
    "CREATE TABLE customers (id INTEGER PRIMARY KEY, name VARCHAR(60) NOT NULL, "
    "email VARCHAR(80) NOT NULL UNIQUE, phone VARCHAR(10), zip VARCHAR(5) NOT NULL, "
    "city VARCHAR(40) NOT NULL, country CHAR(2) NOT NULL, since DATE NOT NULL)",
    "CREATE TABLE products (id INTEGER PRIMARY KEY, sku VARCHAR(12) NOT NULL UNIQUE, "
    "name VARCHAR(80) NOT NULL, price DECIMAL(10,2) NOT NULL, stock INTEGER NOT NULL, "
    "added_on DATE NOT NULL, description TEXT NOT NULL)",
    "CREATE TABLE orders (id INTEGER PRIMARY KEY, "
    "customer_id INTEGER NOT NULL REFERENCES customers (id), ordered_at TIMESTAMP NOT NULL, "
    "ship_by DATE NOT NULL, shipped_at TIMESTAMP)",
    "CREATE TABLE order_lines (id INTEGER PRIMARY KEY, "
    "order_id INTEGER NOT NULL REFERENCES orders (id), line_no INTEGER NOT NULL, "
    "product_id INTEGER NOT NULL REFERENCES products (id), quantity INTEGER NOT NULL, "
    "unit_price DECIMAL(10,2) NOT NULL, UNIQUE (order_id, line_no))",
    "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40) NOT NULL, qty INTEGER NOT NULL, "
    "price DECIMAL(10,2) NOT NULL, note TEXT NOT NULL)",
};

// ---- Deterministic values ------------------------------------------------------------------

// SplitMix64: tiny, fast, and the same sequence everywhere.
class Random {
public:
    // The seed is the whole state: two generators built from the same seed return the same values
    // in the same order.
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        // Unsigned arithmetic wraps modulo 2^64 by definition, so the overflow here and in the
        // multiplications gives the same bits on every platform. The mixing below works on the
        // copy z and does not feed back into m_state.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1; the slight modulo bias does not matter for sample data.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t m_state;
};

// N is deduced from the array, so the range follows the list length. Lengthening or shortening a
// list therefore changes which entries later draws select. The returned reference points into the
// list itself.
template <typename T, std::size_t N> const T& pick(Random& rng, const T (&list)[N]) {
    return list[static_cast<std::size_t>(rng.below(static_cast<int>(N)))];
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
rt::Date civil(std::int64_t days) {
    // Moves day 0 to 0000-03-01. With years starting in March, the leap day falls at the very end
    // of a year and the month arithmetic needs no special case. For 16436 the shifted count is
    // 735904.
    days += 719468;
    // An era is 400 years, or 146097 days. The adjustment turns truncating division into rounding
    // down: a shifted count of -1 belongs to era -1, not 0. For 735904 the era is 5.
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    auto doe = static_cast<unsigned>(days - era * 146097);
    // Takes the leap days out before dividing by 365, giving a year of era from 0 to 399. With doe
    // 5419 this is (5419 - 3) / 365 = 14.
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    // Day of the March-based year, from 0; in the example 5419 - (5110 + 3) = 306.
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Five months from March on span 153 days, which this linear formula reproduces. mp runs from
    // 0 for March to 11 for February; day 306 gives 1532 / 153 = 10, January.
    unsigned mp = (5 * doy + 2) / 153;
    unsigned d = doy - (153 * mp + 2) / 5 + 1;
    unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next civil year: 14 +
    // 2000 + 1 = 2015, completing 2015-01-01 for input 16436.
    auto y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0));
    return {y, static_cast<int>(m), static_cast<int>(d)};
}

// Seconds since 1970-01-01 00:00:00 to a civil timestamp.
rt::Timestamp civilTime(std::int64_t seconds) {
    // Expects a count of zero or more, since % would give a negative time of day for earlier
    // moments. A remainder of 3725 seconds becomes 01:02:05.
    std::int64_t days = seconds / 86400;
    auto rest = static_cast<int>(seconds % 86400);
    return {civil(days), {rest / 3600, rest / 60 % 60, rest % 60}, 0};
}

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t k2015 = 16436; // 2015-01-01 in days
constexpr std::int64_t k2023 = 19358; // 2023-01-01 in days

// Builds the decimal text from whole cents, so no binary floating point rounding enters a price.
// Expects cents of zero or more: 1205 gives "12.05" and 5 gives "0.05", the two fraction digits
// being written separately to keep the zero.
rt::Decimal money(int cents) {
    std::string text = std::to_string(cents / 100) + ".";
    int frac = cents % 100;
    text += static_cast<char>('0' + frac / 10);
    text += static_cast<char>('0' + frac % 10);
    return rt::Decimal{std::move(text)};
}

// Returns text rather than a number so that leading zeros survive, as in "00731". Each digit costs
// one draw from rng.
std::string digits(Random& rng, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += static_cast<char>('0' + rng.below(10));
    return out;
}

// ---- Word lists ----------------------------------------------------------------------------

struct Name {
    std::string_view native;
    std::string_view ascii; // for the e-mail address
};

// The array sizes are part of the contract: fillProducts wraps at 20 products and description at 8
// sentences. A list with fewer entries would still compile and leave empty strings at its end.
struct Language {
    std::string_view country;
    bool familyNameFirst;
    Name first[12];
    Name last[10];
    std::string_view cities[8];
    std::string_view products[20];
    std::string_view sentences[8];
    // Put between sentences of one paragraph: a space, or nothing for Japanese, whose sentences
    // follow each other directly.
    std::string_view sentenceGap;
};

// The position in this array decides which ids get which language, through (id - 1) %
// kLanguageCount. Reordering the entries changes the generated customers and products.
const Language kLanguages[] = {
    {"US",
     false,
     {{"James", "james"},
      {"Olivia", "olivia"},
      {"Liam", "liam"},
      {"Emma", "emma"},
      {"Noah", "noah"},
      {"Ava", "ava"},
      {"William", "william"},
      {"Sophia", "sophia"},
      {"Benjamin", "benjamin"},
      {"Mia", "mia"},
      {"Lucas", "lucas"},
      {"Charlotte", "charlotte"}},
     {{"Smith", "smith"},
      {"Johnson", "johnson"},
      {"Williams", "williams"},
      {"Brown", "brown"},
      {"Jones", "jones"},
      {"Garcia", "garcia"},
      {"Miller", "miller"},
      {"Davis", "davis"},
      {"Wilson", "wilson"},
      {"Taylor", "taylor"}},
     {"New York", "Chicago", "Seattle", "Boston", "Austin", "Denver", "Portland", "Atlanta"},
     {"Desk lamp",     "Office chair", "Notebook",      "Fountain pen",   "Coffee mug",
      "Bookshelf",     "Wall clock",   "Backpack",      "Umbrella",       "Tea kettle",
      "Keyboard",      "Headphones",   "Green tea",     "Chocolate box",  "Wool scarf",
      "Cutting board", "Chef's knife", "Picture frame", "Desk organizer", "Bicycle bell"},
     {"Made to last for years of daily use.",
      "Every piece is checked by hand before it leaves our workshop.",
      "The materials come from suppliers we have worked with for a long time.",
      "Easy to clean with a soft, damp cloth.", "Ships in recycled packaging without plastic.",
      "A thoughtful gift for colleagues, friends and family.",
      "Spare parts are available for at least ten years.",
      "Designed in a small studio and produced in limited series."},
     " "},
    {"FR",
     false,
     {{"Élodie", "elodie"},
      {"François", "francois"},
      {"Chloé", "chloe"},
      {"Jérôme", "jerome"},
      {"Hélène", "helene"},
      {"Noël", "noel"},
      {"Cécile", "cecile"},
      {"Gaëtan", "gaetan"},
      {"Amélie", "amelie"},
      {"Léa", "lea"},
      {"Théo", "theo"},
      {"Maël", "mael"}},
     {{"Lefèvre", "lefevre"},
      {"Dubois", "dubois"},
      {"Moreau", "moreau"},
      {"Laurent", "laurent"},
      {"Girard", "girard"},
      {"Bérenger", "berenger"},
      {"Rousseau", "rousseau"},
      {"Mercier", "mercier"},
      {"Fontaine", "fontaine"},
      {"Chevalier", "chevalier"}},
     {"Paris", "Lyon", "Marseille", "Besançon", "Orléans", "Nîmes", "Saint-Étienne", "Sète"},
     {"Lampe de bureau",  "Chaise de bureau",
      "Carnet",           "Stylo plume",
      "Tasse à café",     "Étagère",
      "Horloge murale",   "Sac à dos",
      "Parapluie",        "Bouilloire",
      "Clavier",          "Casque audio",
      "Thé vert",         "Boîte de chocolats",
      "Écharpe en laine", "Planche à découper",
      "Couteau de chef",  "Cadre photo",
      "Range-documents",  "Sonnette de vélo"},
     {"Conçu pour durer des années d'utilisation quotidienne.",
      "Chaque pièce est vérifiée à la main avant de quitter notre atelier.",
      "Les matériaux proviennent de fournisseurs avec lesquels nous travaillons depuis "
      "longtemps.",
      "Facile à nettoyer avec un chiffon doux et humide.",
      "Expédié dans un emballage recyclé, sans plastique.",
      "Un cadeau attentionné pour les collègues, les amis et la famille.",
      "Les pièces détachées restent disponibles pendant au moins dix ans.",
      "Dessiné dans un petit studio et fabriqué en séries limitées."},
     " "},
    {"DE",
     false,
     {{"Jürgen", "juergen"},
      {"Jörg", "joerg"},
      {"Björn", "bjoern"},
      {"Käthe", "kaethe"},
      {"Lukas", "lukas"},
      {"Sophie", "sophie"},
      {"Maximilian", "maximilian"},
      {"Hannah", "hannah"},
      {"Jonas", "jonas"},
      {"Anja", "anja"},
      {"Günther", "guenther"},
      {"Lena", "lena"}},
     {{"Müller", "mueller"},
      {"Schröder", "schroeder"},
      {"Weiß", "weiss"},
      {"Groß", "gross"},
      {"Schmidt", "schmidt"},
      {"Fischer", "fischer"},
      {"Köhler", "koehler"},
      {"Hoffmann", "hoffmann"},
      {"Krüger", "krueger"},
      {"Becker", "becker"}},
     {"München", "Köln", "Düsseldorf", "Nürnberg", "Lübeck", "Saarbrücken", "Göttingen", "Berlin"},
     {"Schreibtischlampe",
      "Bürostuhl",
      "Notizbuch",
      "Füllfederhalter",
      "Kaffeebecher",
      "Bücherregal",
      "Wanduhr",
      "Rucksack",
      "Regenschirm",
      "Wasserkocher",
      "Tastatur",
      "Kopfhörer",
      "Grüner Tee",
      "Pralinenschachtel",
      "Wollschal",
      "Schneidebrett",
      "Kochmesser",
      "Bilderrahmen",
      "Schreibtisch-Organizer",
      "Fahrradklingel"},
     {"Gemacht für viele Jahre täglichen Gebrauchs.",
      "Jedes Stück wird von Hand geprüft, bevor es unsere Werkstatt verlässt.",
      "Die Materialien stammen von Lieferanten, mit denen wir seit Langem zusammenarbeiten.",
      "Leicht zu reinigen mit einem weichen, feuchten Tuch.",
      "Versand in recycelter Verpackung ohne Kunststoff.",
      "Ein durchdachtes Geschenk für Kollegen, Freunde und Familie.",
      "Ersatzteile sind mindestens zehn Jahre lang erhältlich.",
      "Entworfen in einem kleinen Studio und in limitierten Serien gefertigt."},
     " "},
    {"JP",
     true,
     {{"陽翔", "haruto"},
      {"結衣", "yui"},
      {"蓮", "ren"},
      {"陽葵", "himari"},
      {"湊", "minato"},
      {"凛", "rin"},
      {"大翔", "hiroto"},
      {"芽依", "mei"},
      {"悠真", "yuma"},
      {"葵", "aoi"},
      {"樹", "itsuki"},
      {"美咲", "misaki"}},
     {{"佐藤", "sato"},
      {"鈴木", "suzuki"},
      {"高橋", "takahashi"},
      {"田中", "tanaka"},
      {"伊藤", "ito"},
      {"渡辺", "watanabe"},
      {"山本", "yamamoto"},
      {"中村", "nakamura"},
      {"小林", "kobayashi"},
      {"加藤", "kato"}},
     {"東京", "大阪", "京都", "札幌", "名古屋", "福岡", "横浜", "神戸"},
     {"デスクランプ",
      "オフィスチェア",
      "ノート",
      "万年筆",
      "マグカップ",
      "本棚",
      "掛け時計",
      "リュックサック",
      "傘",
      "やかん",
      "キーボード",
      "ヘッドホン",
      "緑茶",
      "チョコレートの詰め合わせ",
      "ウールのマフラー",
      "まな板",
      "包丁",
      "写真立て",
      "デスクオーガナイザー",
      "自転車のベル"},
     {"毎日の使用に長年耐えるよう作られています。",
      "すべての製品は工房を出る前に一つずつ手作業で検品しています。",
      "素材は長年取引のある仕入れ先から調達しています。",
      "柔らかい湿った布で簡単にお手入れできます。",
      "プラスチックを使わない再生紙の梱包でお届けします。",
      "同僚や友人、ご家族への心のこもった贈り物に。",
      "交換部品は少なくとも十年間ご用意しています。",
      "小さなスタジオでデザインし、限定生産しています。"},
     ""},
};
// Must match the number of entries in kLanguages. A smaller value would leave languages unused,
// and a larger one would index past the end of the array.
constexpr int kLanguageCount = 4;

constexpr std::string_view kItemKinds[] = {
    "Hex bolt M6",     "Hex nut M8",    "Washer 10 mm",  "Wood screw 4x40",
    "Hinge 60 mm",     "Shelf bracket", "Cable tie 200", "Wall plug 8",
    "Spring pin 3x20", "Rivet 4 mm",    "Door handle",   "Drawer slide",
    "Caster wheel",    "Corner brace",  "Eye bolt M10",  "Gate latch"};

// ---- Batched inserts -----------------------------------------------------------------------

// Collects rows into multi-row INSERTs of `batchRows` rows, written through one prepared
// statement reused for every full batch; the last, shorter batch gets a statement of its own.
class BatchInsert {
public:
    // Room for one full batch is reserved up front: 8 columns by 200 rows is 1600 values. The
    // table name is held as a view and the connection by reference, so both must outlive this
    // object.
    BatchInsert(sql::Connection& connection, std::string_view table, int columns, int batchRows)
        : m_connection(connection), m_table(table), m_columns(columns), m_batchRows(batchRows) {
        m_values.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(batchRows));
    }

    // Appends the next value of the current row, made in place from what rt::Value takes.
    template <typename T> void add(T&& value) { m_values.emplace_back(std::forward<T>(value)); }
    // Relies on the caller having added exactly m_columns values since the previous endRow. The
    // batch is written once the buffer holds a full one, which for order_lines is 6 * 200 = 1200
    // values.
    void endRow() {
        ++m_rows;
        if (static_cast<int>(m_values.size()) >= m_columns * m_batchRows)
            flush();
    }
    // Writes the unfinished batch; returns the rows written in all.
    std::int64_t finish() {
        // Must be called after the last row: there is no destructor that writes the remainder.
        // With nothing buffered the flush returns at once, so a table of no rows yields 0.
        flush();
        return m_rows;
    }

private:
    void flush() {
        if (m_values.empty())
            return;
        // Derived from the buffered values, so it serves full and partial batches alike. A table
        // of 450 rows is written as 200, 200 and 50.
        int rows = static_cast<int>(m_values.size()) / m_columns;
        // Declared outside the branch so that the one-off statement lives until executeUpdate; st
        // merely points at whichever statement is used.
        std::unique_ptr<sql::PreparedStatement> shorter;
        sql::PreparedStatement* st = nullptr;
        if (rows == m_batchRows) {
            // Prepared on the first full batch, so a table with fewer rows than a batch never
            // creates this statement.
            if (!m_full)
                m_full = m_connection.prepareStatement(sqlFor(rows));
            st = m_full.get();
        } else {
            shorter = m_connection.prepareStatement(sqlFor(rows));
            st = shorter.get();
        }
        // Parameters are numbered from 1 and run on across rows, in the order the values were
        // added.
        int index = 1;
        for (auto& v : m_values)
            st->setObject(index++, std::move(v));
        st->executeUpdate();
        // Empties the moved-from values but keeps the vector's capacity, so the next batch fills
        // the same storage.
        m_values.clear();
    }

    // Builds one group of placeholders and repeats it: 3 columns and 2 rows give "(?, ?, ?), (?,
    // ?, ?)" after VALUES. There is no column list, so callers must add values in the order of the
    // columns in CREATE TABLE.
    std::string sqlFor(int rows) const {
        std::string row = "(";
        for (int c = 0; c < m_columns; ++c)
            row += c ? ", ?" : "?";
        row += ")";
        std::string text = "INSERT INTO " + std::string(m_table) + " VALUES ";
        // The extra 2 per row covers the ", " separator, so appending the rows needs no further
        // allocation.
        text.reserve(text.size() + static_cast<std::size_t>(rows) * (row.size() + 2));
        for (int r = 0; r < rows; ++r) {
            if (r)
                text += ", ";
            text += row;
        }
        return text;
    }

    sql::Connection& m_connection;
    std::string_view m_table;
    int m_columns;
    int m_batchRows;
    std::int64_t m_rows = 0;
    std::vector<rt::Value> m_values;
    // Kept for the life of the object and bound afresh for each full batch.
    std::unique_ptr<sql::PreparedStatement> m_full;
};

constexpr int kBatchRows = 200;

// ---- The tables ----------------------------------------------------------------------------

// Each table has its own seed, so the size of one never changes the rows of another.

std::int64_t fillCustomers(sql::Connection& c) {
    // The order of draws is part of the data: adding or removing one in the loop shifts the values
    // that follow it, in this table alone.
    Random rng(0xC057'0001);
    BatchInsert out(c, "customers", 8, kBatchRows);
    for (int id = 1; id <= SampleDatabase::CUSTOMERS; ++id) {
        // Round-robin languages, so the first rows already show all four.
        const Language& lang = kLanguages[(id - 1) % kLanguageCount];
        const Name& first = pick(rng, lang.first);
        const Name& last = pick(rng, lang.last);
        // The flag decides which part leads, so the Japanese entries read family name then given
        // name, and the others the reverse.
        std::string name = lang.familyNameFirst
                               ? std::string(last.native) + " " + std::string(first.native)
                               : std::string(first.native) + " " + std::string(last.native);
        // The id keeps addresses distinct when two customers draw the same names, which the UNIQUE
        // constraint on email requires. The ascii spellings avoid accents and non-Latin
        // characters.
        std::string email = std::string(first.ascii) + "." + std::string(last.ascii) + "." +
                            std::to_string(id) + "@example.com";
        // From here on the add calls follow the column order of the customers table.
        out.add(id);
        out.add(std::move(name));
        out.add(std::move(email));
        // One customer in seven left no phone number.
        if (rng.below(7) == 0)
            out.add(nullptr);
        else
            out.add(digits(rng, 10));
        out.add(digits(rng, 5));
        out.add(pick(rng, lang.cities));
        out.add(lang.country);
        // Offsets run from 0 to 2919 days, so the dates lie between 2015-01-01 and 2022-12-29,
        // before the first order date.
        out.add(civil(k2015 + rng.below(8 * 365)));
        out.endRow();
    }
    return out.finish();
}

// A product's price depends on its id alone: order lines copy it without a lookup.
int productCents(int id) {
    constexpr int endings[] = {0, 50, 90, 95, 99};
    // A fresh generator seeded from the id makes the result independent of the caller and of
    // earlier draws. fillProducts and fillOrderLines thus get the same price for the same product.
    Random rng(0x9A0D'0000 + static_cast<std::uint64_t>(id));
    // Whole units from 1 to 300 plus one of the endings, so prices run from 1.00 to 300.99. A draw
    // of 11 with ending 95 gives 1295 cents, or 12.95.
    return 100 * (1 + rng.below(300)) + pick(rng, endings);
}

std::string description(Random& rng, const Language& lang, const std::string& name) {
    // Two paragraphs of distinct sentences: an odd step walks all eight before repeating.
    int start = rng.below(8);
    // The step is 1, 3, 5 or 7, each of which shares no factor with 8. From start 6 with step 3
    // the sentences are 6, 1, 4, 7, 2 and so on.
    int step = 1 + 2 * rng.below(4);
    // Each paragraph gets 2 to 4 sentences, so the total is at most 8 and no sentence is used
    // twice.
    int first = 2 + rng.below(3);
    int second = 2 + rng.below(3);
    std::string text = name;
    text += "\n\n";
    for (int k = 0; k < first + second; ++k) {
        // At the start of the second paragraph the blank line replaces the sentence gap. The very
        // first sentence gets neither, because the text already ends with a blank line after the
        // name.
        if (k == first)
            text += "\n\n";
        else if (k)
            text += lang.sentenceGap;
        text += lang.sentences[(start + k * step) % 8];
    }
    return text;
}

std::int64_t fillProducts(sql::Connection& c) {
    Random rng(0x9A0D'0001);
    BatchInsert out(c, "products", 7, kBatchRows);
    for (int id = 1; id <= SampleDatabase::PRODUCTS; ++id) {
        const Language& lang = kLanguages[(id - 1) % kLanguageCount];
        // The list position moves on once every four ids, after each language has had its turn. Id
        // 5 gets the second English product, "Office chair", and id 81 returns to "Desk lamp". The
        // letter and two-digit number vary the repeated names.
        std::string name = std::string(lang.products[((id - 1) / kLanguageCount) % 20]) + " " +
                           static_cast<char>('A' + rng.below(6)) +
                           std::to_string(10 + rng.below(90));
        // Built from the id, so the UNIQUE constraint on sku holds: product 1 is "FW-10001".
        std::string sku = "FW-" + std::to_string(10000 + id);
        // Must come before the add calls, because description reads the name that is moved away
        // below.
        std::string text = description(rng, lang, name);
        out.add(id);
        out.add(std::move(sku));
        out.add(std::move(name));
        out.add(money(productCents(id)));
        out.add(rng.below(500));
        out.add(civil(k2015 + rng.below(8 * 365)));
        out.add(std::move(text));
        out.endRow();
    }
    return out.finish();
}

std::int64_t fillOrders(sql::Connection& c) {
    Random rng(0x0DE5'0001);
    BatchInsert out(c, "orders", 5, kBatchRows);
    // Two years of orders in id order; the latest ones are not shipped yet.
    constexpr std::int64_t span = 730 * kDay;
    for (int id = 1; id <= SampleDatabase::ORDERS; ++id) {
        // Each order gets its own slot of the two years, plus a random offset shorter than the
        // slot, so the times rise with the id. With 1,000 orders, for instance, a slot would be
        // 63,072,000 / 1,000 = 63,072 seconds. Multiplying before dividing keeps the slots spread
        // over the whole span.
        std::int64_t at = k2023 * kDay + span * (id - 1) / SampleDatabase::ORDERS +
                          rng.below(static_cast<int>(span / SampleDatabase::ORDERS));
        std::int64_t day = at / kDay;
        // The last 3 percent of ids are left unshipped, as is about one in twelve of the others.
        // The && skips the draw for those last ids, so swapping the operands would change their
        // later values.
        bool shipped = id <= SampleDatabase::ORDERS * 97 / 100 && rng.below(12) != 0;
        // Between one day and just under six days after the order. Drawn even when the order is
        // unshipped, so that the draws after it do not depend on that outcome.
        std::int64_t shippedAt = at + kDay + rng.below(static_cast<int>(5 * kDay));
        out.add(id);
        // Customer ids run from 1 to CUSTOMERS without gaps, so each number drawn here satisfies
        // the foreign key.
        out.add(1 + rng.below(SampleDatabase::CUSTOMERS));
        out.add(civilTime(at));
        // The shipping deadline falls 3 to 10 days after the day of the order.
        out.add(civil(day + 3 + rng.below(8)));
        if (shipped)
            out.add(civilTime(shippedAt));
        else
            out.add(nullptr);
        out.endRow();
    }
    return out.finish();
}

std::int64_t fillOrderLines(sql::Connection& c) {
    Random rng(0x1E5'0001);
    BatchInsert out(c, "order_lines", 6, kBatchRows);
    // Runs on across all orders to serve as primary key, while line restarts at 1 for each order.
    // That keeps the pair of order_id and line_no unique.
    int id = 0;
    for (int order = 1; order <= SampleDatabase::ORDERS; ++order) {
        int lines = 1 + rng.below(4);
        for (int line = 1; line <= lines; ++line) {
            int product = 1 + rng.below(SampleDatabase::PRODUCTS);
            out.add(++id);
            out.add(order);
            out.add(line);
            out.add(product);
            out.add(1 + rng.below(9));
            // Recomputed from the product id, which gives the same amount as the price column of
            // products without a query.
            out.add(money(productCents(product)));
            out.endRow();
        }
    }
    return out.finish();
}

// A count of 0 leaves the table empty but present, since generate creates it beforehand.
std::int64_t fillItems(sql::Connection& c, int rows) {
    Random rng(0x17E5'0001);
    BatchInsert out(c, "items", 5, kBatchRows);
    std::string note;
    for (int id = 1; id <= rows; ++id) {
        std::string name(pick(rng, kItemKinds));
        name += " #";
        name += std::to_string(id);
        // Covers 730 days, from 2023-01-01 to 2024-12-30.
        rt::Date counted = civil(k2023 + rng.below(730));
        note = "Lot " + digits(rng, 4) + ", shelf " + static_cast<char>('A' + rng.below(26)) + "-" +
               digits(rng, 2) + ", counted " + rt::toString(counted);
        out.add(id);
        out.add(std::move(name));
        out.add(rng.below(1000));
        // From 5 to 250,004 cents, that is 0.05 to 2500.04.
        out.add(money(5 + rng.below(250'000)));
        out.add(note);
        out.endRow();
    }
    return out.finish();
}

// ---- Environment ---------------------------------------------------------------------------

std::optional<std::string> processEnv(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise, hence the temporary
    // copy. A variable that is set but empty comes back as an empty string, not as nullopt.
    const char* v = std::getenv(std::string(name).c_str());
    if (v)
        return std::string(v);
    // Without HOME the account's own home directory is still known.
    if (name == "HOME") {
        // getpwuid returns null when the account has no entry, and the folder field may be null or
        // empty, so each is tested before use.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
            return std::string(pw->pw_dir);
    }
    return std::nullopt;
}

std::optional<std::string> nonEmpty(const SampleDatabase::Environment& getenv,
                                    std::string_view name) {
    auto v = getenv(name);
    // Treats an empty variable like an unset one, so the callers move on to their next choice or
    // default.
    if (!v || v->empty())
        return std::nullopt;
    return v;
}

} // namespace

// ---- Public operations ---------------------------------------------------------------------

std::span<const ColumnHint> columnHints(std::string_view table) {
    // An unknown name yields an empty span rather than an error, which makes columnHint return
    // null and leaves chooseControl to go by type.
    if (table == "customers")
        return kCustomers;
    if (table == "products")
        return kProducts;
    if (table == "orders")
        return kOrders;
    if (table == "order_lines")
        return kOrderLines;
    if (table == "items")
        return kItems;
    return {};
}

const ColumnHint* columnHint(std::string_view table, std::string_view column) {
    // The span is a temporary, but its elements are the constant arrays above, so the returned
    // pointer stays valid for the whole run.
    for (const ColumnHint& h : columnHints(table))
        if (h.column == column)
            return &h;
    return nullptr;
}

SampleOptions SampleOptions::fromEnvironment() {
    // Hands the real environment to the overload that does the work; that overload accepts any
    // lookup function with the same signature.
    return fromEnvironment(processEnv);
}

SampleOptions SampleOptions::fromEnvironment(
    const std::function<std::optional<std::string>(std::string_view)>& getenv) {
    SampleOptions options;
    auto text = nonEmpty(getenv, "FORMWORK_SAMPLE_ITEMS");
    if (!text)
        return options;
    int rows = -1;
    const char* end = text->data() + text->size();
    // from_chars skips no spaces and takes no plus sign, and reports overflow through ec.
    // Comparing p with end rejects trailing text such as "100x", while "-5" parses and is refused
    // by the range test.
    auto [p, ec] = std::from_chars(text->data(), end, rows);
    if (ec != std::errc() || p != end || rows < 0 || rows > MAX_ITEM_ROWS)
        throw rt::IllegalArgumentException(
            "FORMWORK_SAMPLE_ITEMS must be a whole number from 0 to " +
            std::to_string(MAX_ITEM_ROWS) + ": " + *text);
    options.itemRows = rows;
    return options;
}

fs::path SampleDatabase::dataFolder() {
    return dataFolder(processEnv);
}

// Tries the sources in turn, the most specific first, and the first usable one wins. It computes a
// path and creates nothing on disk.
fs::path SampleDatabase::dataFolder(const Environment& getenv) {
    // A relative setting is accepted and resolved against the current folder: from /work,
    // "data/../db" becomes "/work/db". The folder is used as given, with no "formwork" part
    // appended.
    if (auto dir = nonEmpty(getenv, "FORMWORK_DATA_DIR"))
        return fs::absolute(*dir).lexically_normal();
    // A relative value is passed over here, and the search continues with HOME.
    if (auto xdg = nonEmpty(getenv, "XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / "formwork";
    if (auto home = nonEmpty(getenv, "HOME"); home && fs::path(*home).is_absolute())
        return fs::path(*home) / ".local" / "share" / "formwork";
    throw rt::IllegalStateException("No folder for the sample database: set HOME or "
                                    "FORMWORK_DATA_DIR");
}

fs::path SampleDatabase::defaultFile() {
    return dataFolder() / "sample.db";
}

std::string SampleDatabase::url(const fs::path& file) {
    return "sqlite:" + file.string();
}

std::span<const std::string_view> SampleDatabase::tables() {
    return kTables;
}

// Expects a database without these tables, since the CREATE TABLE statements have no IF NOT
// EXISTS. Tables and rows are written under one transaction, committed after the last fill.
SampleBuild SampleDatabase::generate(sql::Connection& connection, const SampleOptions& options) {
    // Checked before the transaction starts, so a bad count throws with the database untouched.
    if (options.itemRows < 0 || options.itemRows > SampleOptions::MAX_ITEM_ROWS)
        throw rt::IllegalArgumentException("itemRows must be from 0 to " +
                                           std::to_string(SampleOptions::MAX_ITEM_ROWS) + ": " +
                                           std::to_string(options.itemRows));
    // A steady clock is unaffected by changes to the system time. It feeds the reported duration
    // and has no influence on the data.
    auto start = std::chrono::steady_clock::now();
    SampleBuild build;
    sql::Transaction tx(connection);
    {
        auto st = connection.createStatement();
        for (std::string_view ddl : kCreate)
            st->executeUpdate(ddl);
    }
    // Referenced tables are filled before the tables that refer to them: orders need customers,
    // and order lines need both orders and products.
    build.rows += fillCustomers(connection);
    build.rows += fillProducts(connection);
    build.rows += fillOrders(connection);
    build.rows += fillOrderLines(connection);
    build.rows += fillItems(connection, options.itemRows);
    tx.commit();
    // Set after the commit, so a result marked as created describes data that has been committed.
    build.created = true;
    build.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return build;
}

// Compares table names exactly and ignores additional tables. It looks at neither columns nor
// rows, so empty tables with the right names count as present.
bool SampleDatabase::isPresent(sql::Connection& connection) {
    auto present = connection.getMetaData().getTables();
    return std::all_of(std::begin(kTables), std::end(kTables), [&](std::string_view t) {
        return std::any_of(present.begin(), present.end(),
                           [&](const sql::TableDescription& d) { return d.name == t; });
    });
}

SampleBuild SampleDatabase::ensure(const fs::path& file, const SampleOptions& options) {
    std::error_code ec;
    // An existing file is accepted as it stands, whatever the options say, and the default
    // SampleBuild is returned. With the error code overload a failed check does not throw: it
    // counts as absent and the build goes ahead.
    if (fs::exists(file, ec))
        return {};
    fs::path folder = file.parent_path();
    // A bare file name such as "sample.db" has an empty parent, meaning the current folder, and
    // there is nothing to create.
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec)
            throw rt::IOException("Cannot make the folder " + folder.string() + ": " +
                                  ec.message());
    }
    fs::path partial = file;
    // Appends to the file name instead of adding a path component, so process 1234 builds
    // "sample.db.building-1234" beside the target. Staying in the same folder lets the rename
    // avoid a move between file systems, and the process id keeps concurrent builds apart.
    partial += ".building-" + std::to_string(::getpid());
    // Clears a leftover from an earlier process with the same id, whose tables would make CREATE
    // TABLE fail. A missing file is not an error here.
    fs::remove(partial, ec);
    SampleBuild build;
    try {
        // Declared inside the try block so that the connection is destroyed before the handler
        // removes the file.
        auto connection = sql::DriverManager::getConnection(url(partial));
        {
            // The file is not the sample until it is renamed, so a build cut short is thrown
            // away: nothing needs syncing, and the rollback journal can stay in memory.
            auto st = connection->createStatement();
            // Both settings come before generate, because SQLite does not let them be changed
            // inside a transaction.
            st->executeUpdate("PRAGMA synchronous = OFF");
            st->executeUpdate("PRAGMA journal_mode = MEMORY");
        }
        build = generate(*connection, options);
        // Closed before the rename, so the file takes its final name with no connection of this
        // function still open on it.
        connection->close();
    } catch (...) {
        // The error code overload does not throw for a failed removal, so the original exception
        // is the one passed on.
        fs::remove(partial, ec);
        throw;
    }
    // On POSIX systems a rename replaces its target in one step, so another process sees either no
    // new file or the complete one.
    fs::rename(partial, file, ec);
    if (ec) {
        // A separate code keeps the rename error in ec intact for the message below.
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw rt::IOException("Cannot put the sample database in place as " + file.string() + ": " +
                              ec.message());
    }
    return build;
}

} // namespace formwork::browse
