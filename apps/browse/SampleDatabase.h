// SPDX-License-Identifier: MIT
// SampleDatabase: the form browser's sample data, generated the same way on every machine and on
// either database, plus the display hints the form reads to choose a control for each column.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace formwork::sql {
class Connection;
}

namespace formwork::browse {

// How the form shows a column. The declared SQL types say most of it on any database: money is
// DECIMAL(10,2), long text TEXT, dates DATE, timestamps TIMESTAMP, short text VARCHAR(n) or
// CHAR(n), whole numbers INTEGER. What no type can say is an edit mask, so columnHints() gives
// the whole choice for the sample's tables, masks included; a form over another database falls
// back to the declared types.
enum class Display {
    Text,      // one-line text field (numbers and short text)
    LongText,  // multi-line text area
    Money,     // currency field, two digits after the point
    Date,      // date field
    Timestamp, // timestamp field
    Masked,    // masked field; the value is stored without the mask's literals
};

struct ColumnHint {
    std::string_view column;
    Display display;
    // The masked field's mask ("9" a digit, "/" before a literal), empty unless Masked.
    std::string_view mask;
    bool nullable;
};

// The hints of a sample table, one per column in table order; empty for any other table.
std::span<const ColumnHint> columnHints(std::string_view table);
// The hint of one column, or null when the sample has no such column.
const ColumnHint* columnHint(std::string_view table, std::string_view column);

struct SampleOptions {
    static constexpr int DEFAULT_ITEM_ROWS = 1'000'000;
    static constexpr int MAX_ITEM_ROWS = 10'000'000;

    // Rows of the `items` table, the one that is there for speed.
    int itemRows = DEFAULT_ITEM_ROWS;

    // FORMWORK_SAMPLE_ITEMS, when set and not empty, gives itemRows (tests and demos make a
    // small sample with it); IllegalArgumentException "FORMWORK_SAMPLE_ITEMS must be a whole
    // number from 0 to 10000000: <text>" otherwise.
    static SampleOptions fromEnvironment();
    static SampleOptions
    fromEnvironment(const std::function<std::optional<std::string>(std::string_view)>& getenv);
};

struct SampleBuild {
    bool created = false; // false when the sample was already there
    std::int64_t rows = 0;
    double seconds = 0;
};

class SampleDatabase {
public:
    // Looks up one environment variable; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view)>;

    // The folder the sample lives in: FORMWORK_DATA_DIR when set (made absolute), else
    // $XDG_DATA_HOME/formwork when XDG_DATA_HOME is an absolute path (a relative one is ignored,
    // as the XDG rules say), else $HOME/.local/share/formwork (the account's home directory when
    // HOME is not set). IllegalStateException "No folder for the sample database: set HOME or
    // FORMWORK_DATA_DIR" when none is known.
    static std::filesystem::path dataFolder();
    static std::filesystem::path dataFolder(const Environment& getenv);
    // dataFolder() / "sample.db".
    static std::filesystem::path defaultFile();
    // The driver URL of a sample file ("sqlite:<path>").
    static std::string url(const std::filesystem::path& file);

    // Builds the sample into `file` unless the file is already there. The build goes to a
    // temporary file beside it that is renamed into place when complete, so a build that fails
    // or is interrupted never leaves a half sample behind. rt::IOException when the folder cannot
    // be made or the file cannot be put in place; SQLException when the database fails.
    static SampleBuild ensure(const std::filesystem::path& file, const SampleOptions& options = {});

    // Creates the sample's tables and fills them, all in one transaction, on a database that has
    // none of them (SQLite or PostgreSQL): the same rows on every run and every database. On any
    // failure (a sample table already there included) nothing is left behind.
    static SampleBuild generate(sql::Connection& connection, const SampleOptions& options = {});
    // True when every sample table is there.
    static bool isPresent(sql::Connection& connection);

    // The sample's tables in the order they are made (later ones refer to earlier ones).
    static std::span<const std::string_view> tables();

    // Row counts of the fixed-size tables.
    static constexpr int CUSTOMERS = 400;
    static constexpr int PRODUCTS = 120;
    static constexpr int ORDERS = 2000;
};

} // namespace formwork::browse
