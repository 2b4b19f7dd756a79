// SPDX-License-Identifier: MIT
// RelationView (2 of 3): reading and writing column values, record operations, query by example,
// and the view as a named data source.
//
// Contents: cells - typed and text reads - writes - record operations - query by example -
// data source and bean.
#include "binding/BeanClass.h"
#include "binding/Messages.h"
#include "binding/MultiView.h"
#include "binding/Record.h"
#include "binding/RelationView.h"
#include "rt/Exception.h"
#include "rt/StringUtil.h"
#include "sql/CellText.h"
#include "sql/Date.h"
#include "sql/SQLException.h"
#include "sql/Time.h"
#include "sql/Timestamp.h"
#include "sql/Types.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <limits>
#include <sstream>
#include <string_view>

namespace formwork::binding {

namespace {

// Renders bytes as lower-case hex, high nibble first, so the single byte 0xAF becomes "af". The
// loop variable must stay unsigned char: where plain char is signed, a byte from 0x80 up would
// shift to a negative number and index before the digit table.
std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Builds the one error that text not fitting a type ends in, with SQLSTATE 22018. Being noreturn,
// it lets parseText end on this call without a return value.
[[noreturn]] void badValue(const std::string& typeName, std::string_view text) {
    throw sql::SQLException("Bad value for type " + typeName + " : " + std::string(text), "22018");
}

} // namespace

// --- Cells
// ------------------------------------------------------------------------------------------

void RelationView::checkColumn(int column) const {
    // The other methods index the cells, m_columns and m_criteria with column - 1 and no bounds
    // check of their own, so this test has to run before any of them does.
    if (column < 1 || column > m_meta.getColumnCount())
        throw sql::SQLException("Invalid column index: " + std::to_string(column), "07009");
}

void RelationView::checkCurrent() const {
    if (m_current == 0)
        throw sql::SQLException("No current record in " + toString(), "24000");
}

const std::vector<RowStore::Cell>& RelationView::cellsOf(size_t index) {
    if (m_cellsIndex != index) {
        m_rows.decode(slot(index), m_cells);
        m_cellsIndex = index;
    }
    return m_cells;
}

const std::vector<RowStore::Cell>& RelationView::currentCells() {
    checkCurrent();
    return cellsOf(m_current);
}

const RowStore::Cell& RelationView::cell(int column) {
    // The column is checked before the record, so a bad column number is reported as such even
    // when there is no current record.
    checkColumn(column);
    return currentCells()[static_cast<size_t>(column - 1)];
}

// --- Typed and text reads
// -------------------------------------------------------------------------

rt::Value RelationView::typedValue(int column, const RowStore::Cell& c) const {
    // Null is settled before the kind is looked at, so a null cell of any column type gives the
    // same null value and is never parsed.
    if (c.null)
        return rt::Value();
    const ColumnInfo& info = m_columns[static_cast<size_t>(column - 1)];
    std::string_view t = c.bytes;
    try {
        switch (info.kind) {
        case Kind::Text:
        case Kind::Other:
            return rt::Value(t);
        case Kind::Binary:
            return rt::Value(rt::Bytes(t.begin(), t.end()));
        case Kind::Bool:
            return rt::Value(sql::detail::parseBoolean(t));
        case Kind::Date:
            return rt::Value(sql::detail::parseDate(t));
        case Kind::Time:
            return rt::Value(sql::detail::parseTime(t));
        case Kind::Timestamp:
            return rt::Value(sql::detail::parseTimestamp(t));
        case Kind::Numeric:
            switch (m_meta.getColumnType(column)) {
            case sql::Types::TINYINT:
            case sql::Types::SMALLINT:
            case sql::Types::INTEGER: {
                // The value is parsed as 64 bits and narrowed only when it fits. In an INTEGER
                // column, 42 comes back as a 32-bit value, while 3000000000 exceeds 2147483647 and
                // comes back as a 64-bit one instead of being cut off.
                std::int64_t v = sql::detail::parseLong(t);
                if (v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max())
                    return rt::Value(static_cast<std::int32_t>(v));
                return rt::Value(v);
            }
            case sql::Types::BIGINT:
                return rt::Value(sql::detail::parseLong(t));
            case sql::Types::FLOAT:
            case sql::Types::REAL:
            case sql::Types::DOUBLE:
                return rt::Value(sql::detail::parseDouble(t));
            default:
                // Numeric types not listed above are read as decimals, which avoids the rounding a
                // double would bring.
                return rt::Value(sql::detail::parseDecimal(t));
            }
        }
    } catch (const sql::SQLException&) {
        // Text a typed column cannot read (SQLite lets any column hold any text) stays text.
    }
    return rt::Value(t);
}

std::string RelationView::textValue(int column, const RowStore::Cell& c) const {
    if (c.null)
        return {};
    switch (m_columns[static_cast<size_t>(column - 1)].kind) {
    case Kind::Binary:
        return hex(c.bytes);
    case Kind::Bool:
    case Kind::Date:
    case Kind::Time:
    case Kind::Timestamp:
        // These kinds go through the typed value so that the database's own spelling is replaced
        // by the standard one. Text that cannot be parsed comes back from typedValue as a string
        // and is thus shown unchanged. Numbers take the default branch and keep their stored
        // spelling, so "1.50" stays "1.50".
        return typedValue(column, c).toString();
    default:
        return std::string(c.bytes);
    }
}

bool RelationView::isNull(int column) {
    MultiView::Guard g(*m_multiView);
    return cell(column).null;
}

std::string RelationView::getStringValue(int column) {
    MultiView::Guard g(*m_multiView);
    // In query-by-example mode the criterion is returned without asking for a current record,
    // because the mode can be entered on an empty result.
    if (m_qbe) {
        checkColumn(column);
        return m_criteria[static_cast<size_t>(column - 1)];
    }
    return textValue(column, cell(column));
}

// The guard ends with the call while the returned view still refers to the row's data. A caller
// that shares the multi-view with other threads must therefore hold its lock for as long as it
// uses the view. A null is not told apart from an empty text here; isNull does that.
std::string_view RelationView::getStringView(int column) {
    MultiView::Guard g(*m_multiView);
    return cell(column).bytes;
}

rt::Value RelationView::getObject(int column) {
    MultiView::Guard g(*m_multiView);
    return typedValue(column, cell(column));
}

// Fetches up to the wanted record if need be and reads it through the same one-record cache as the
// current record. m_current stays as it is and no event is posted. Alternating between two records
// decodes a row at each switch, so read all columns of one record before going on to the next.
rt::Value RelationView::getObjectAt(int record, int column) {
    MultiView::Guard g(*m_multiView);
    checkColumn(column);
    // The test for record < 1 must come first: a negative number cast to size_t would turn into a
    // huge one and make fetchUpTo read the whole result.
    if (record < 1 || !fetchUpTo(static_cast<size_t>(record)))
        throw sql::SQLException("No record " + std::to_string(record) + " in " + toString(),
                                "24000");
    return typedValue(column,
                      cellsOf(static_cast<size_t>(record))[static_cast<size_t>(column - 1)]);
}

std::string RelationView::getStringValueAt(int record, int column) {
    MultiView::Guard g(*m_multiView);
    checkColumn(column);
    if (record < 1 || !fetchUpTo(static_cast<size_t>(record)))
        throw sql::SQLException("No record " + std::to_string(record) + " in " + toString(),
                                "24000");
    return textValue(column, cellsOf(static_cast<size_t>(record))[static_cast<size_t>(column - 1)]);
}

// This and the following typed getters parse the stored text by the type asked for, not by the
// column's declared type, so getInt works on a text column holding "12". Unlike getObject they do
// not fall back to text: a value that cannot be parsed ends in an exception. Null gives false,
// zero or a default-constructed value, so callers that must tell it apart ask isNull.
bool RelationView::getBoolean(int column) {
    MultiView::Guard g(*m_multiView);
    const RowStore::Cell& c = cell(column);
    return c.null ? false : sql::detail::parseBoolean(c.bytes);
}

std::int32_t RelationView::getInt(int column) {
    MultiView::Guard g(*m_multiView);
    const RowStore::Cell& c = cell(column);
    if (c.null)
        return 0;
    std::int64_t v = sql::detail::parseLong(c.bytes, "int");
    // Parsing is done in 64 bits so that the range can be tested before narrowing. For 3000000000
    // the caller gets "Bad value for type int : 3000000000" and not a wrapped number.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        badValue("int", c.bytes);
    return static_cast<std::int32_t>(v);
}

std::int64_t RelationView::getLong(int column) {
    MultiView::Guard g(*m_multiView);
    const RowStore::Cell& c = cell(column);
    return c.null ? 0 : sql::detail::parseLong(c.bytes);
}

double RelationView::getDouble(int column) {
    MultiView::Guard g(*m_multiView);
    const RowStore::Cell& c = cell(column);
    return c.null ? 0.0 : sql::detail::parseDouble(c.bytes);
}

rt::Bytes RelationView::getBytes(int column) {
    MultiView::Guard g(*m_multiView);
    const RowStore::Cell& c = cell(column);
    return rt::Bytes(c.bytes.begin(), c.bytes.end());
}

std::unique_ptr<std::istream> RelationView::getBinaryStream(int column) {
    MultiView::Guard g(*m_multiView);
    const RowStore::Cell& c = cell(column);
    // Null gives a null pointer, whereas an empty value gives a stream that ends at once. The
    // stream owns a copy of the bytes, so it stays usable after the view moves or changes.
    if (c.null)
        return nullptr;
    return std::make_unique<std::istringstream>(std::string(c.bytes));
}

sql::Date RelationView::getDate(int column) {
    MultiView::Guard g(*m_multiView);
    const RowStore::Cell& c = cell(column);
    return c.null ? sql::Date() : sql::Date(sql::detail::parseDate(c.bytes));
}

sql::Time RelationView::getTime(int column) {
    MultiView::Guard g(*m_multiView);
    const RowStore::Cell& c = cell(column);
    return c.null ? sql::Time() : sql::Time(sql::detail::parseTime(c.bytes));
}

sql::Timestamp RelationView::getTimestamp(int column) {
    MultiView::Guard g(*m_multiView);
    const RowStore::Cell& c = cell(column);
    return c.null ? sql::Timestamp() : sql::Timestamp(sql::detail::parseTimestamp(c.bytes));
}

// --- Writes -------------------------------------------------------------------------------------

std::optional<std::string> RelationView::parseText(int column, std::string_view text) const {
    // Turns entered text into the form kept in the row store; nullopt stands for null. Text, Other
    // and Binary columns take it untouched, so blanks and an empty string survive there. The other
    // kinds are trimmed, parsed and written out again in one standard spelling: " 42 " for an
    // INTEGER column is trimmed to "42", parsed to 42 and stored as "42", which writeCell then
    // finds equal to an existing "42".
    const ColumnInfo& info = m_columns[static_cast<size_t>(column - 1)];
    if (info.kind == Kind::Text || info.kind == Kind::Other || info.kind == Kind::Binary)
        return std::string(text);
    std::string_view t = rt::trimView(text);
    if (t.empty())
        return std::nullopt;
    std::string typeName = m_meta.getColumnTypeName(column);
    try {
        switch (info.kind) {
        case Kind::Bool:
            return sql::detail::parseBoolean(t) ? "true" : "false";
        case Kind::Date:
            return rt::toString(sql::detail::parseDate(t));
        case Kind::Time:
            return rt::toString(sql::detail::parseTime(t));
        case Kind::Timestamp:
            return rt::toString(sql::detail::parseTimestamp(t));
        case Kind::Numeric:
            switch (m_meta.getColumnType(column)) {
            case sql::Types::TINYINT:
            case sql::Types::SMALLINT:
            case sql::Types::INTEGER:
            case sql::Types::BIGINT:
                return std::to_string(sql::detail::parseLong(t));
            case sql::Types::FLOAT:
            case sql::Types::REAL:
            case sql::Types::DOUBLE:
                return rt::doubleToString(sql::detail::parseDouble(t));
            default:
                return sql::detail::parseDecimal(t).text;
            }
        default:
            break;
        }
    } catch (const rt::Exception&) {
    }
    // A failed parse is swallowed by the catch above and lands here, so that the error names the
    // column's own type and quotes the text as it was entered, before trimming.
    badValue(typeName, text);
}

// Converts a typed value to stored text. Bytes are taken over as they are whatever the column's
// kind. Strings, and other values meant for a non-text column, go through parseText, so they meet
// the same checks and spelling as typed input: the integer 5 set on a decimal column becomes "5"
// and is then parsed as a decimal.
std::optional<std::string> RelationView::toStored(int column, const rt::Value& value) const {
    if (value.isNull())
        return std::nullopt;
    const ColumnInfo& info = m_columns[static_cast<size_t>(column - 1)];
    if (value.kind() == rt::Value::Kind::Bytes) {
        const rt::Bytes& b = value.asBytes();
        return std::string(b.begin(), b.end());
    }
    if (value.kind() == rt::Value::Kind::String)
        return parseText(column, value.asString());
    if (info.kind == Kind::Text || info.kind == Kind::Other || info.kind == Kind::Binary)
        return value.toString();
    return parseText(column, value.toString());
}

void RelationView::checkOutcomeKnown() const {
    // Until the server says whether the unanswered save committed, its plans must keep
    // describing the records: no edit may change them.
    if (m_multiView->isOutcomePending())
        throw sql::SQLException(Messages::text(Messages::OUTCOME_UNKNOWN), "08007");
}

void RelationView::checkWritable(int column) {
    checkColumn(column);
    if (m_qbe)
        return;
    checkCurrent();
    checkOutcomeKnown();
    if (m_readOnly)
        throw sql::SQLException(toString() + " is read-only", "42501");
    if (!m_meta.isWritable(column))
        throw sql::SQLException("Column " + m_meta.getColumnLabel(column) + " of " + toString() +
                                    " is read-only",
                                "42501");
    if (stateOf(m_current) == MARKED_FOR_DELETION)
        throw sql::SQLException("The record is marked for deletion", "42501");
}

void RelationView::writeCell(size_t index, int column, std::optional<std::string> stored) {
    const size_t at = slot(index);
    m_rows.decode(at, m_scratch);
    RowStore::Cell& c = m_scratch[static_cast<size_t>(column - 1)];
    bool same = stored ? (!c.null && c.bytes == *stored) : c.null;
    if (same)
        return;
    c = stored ? RowStore::Cell{*stored, false} : RowStore::Cell{};
    m_rows.write(at, m_scratch);
    m_cellsIndex = 0;
    std::uint8_t before = m_rows.state(at);
    m_rows.setState(at, before | RowStore::MODIFIED);
    postDataChange(column);
    if (!(before & RowStore::MODIFIED))
        postRowStateChange();
}

void RelationView::setValueFromString(int column, std::string_view text) {
    MultiView::Guard g(*m_multiView);
    checkWritable(column);
    if (m_qbe) {
        // The text is passed on without parsing, so that a criterion such as ">=10" is accepted
        // for a numeric column.
        setQBECriterion(column, std::string(text));
        return;
    }
    writeCell(m_current, column, parseText(column, text));
}

void RelationView::setObject(int column, const rt::Value& value) {
    MultiView::Guard g(*m_multiView);
    checkWritable(column);
    if (m_qbe) {
        setQBECriterion(column, value.toString());
        return;
    }
    writeCell(m_current, column, toStored(column, value));
}

// The type argument is ignored, as null is stored the same way for every column. In
// query-by-example mode a null empties the criterion.
void RelationView::setNull(int column, int) {
    MultiView::Guard g(*m_multiView);
    checkWritable(column);
    if (m_qbe) {
        setQBECriterion(column, {});
        return;
    }
    writeCell(m_current, column, std::nullopt);
}

void RelationView::setDate(int column, const sql::Date& value) {
    setObject(column, rt::Value(value.toCivil()));
}

void RelationView::setTime(int column, const sql::Time& value) {
    setObject(column, rt::Value(value.toCivil()));
}

void RelationView::setTimestamp(int column, const sql::Timestamp& value) {
    setObject(column, rt::Value(value.toCivil()));
}

// The stream is read before setObject takes the lock and checks the column. Reading a slow stream
// therefore does not by itself block the multi-view, but the bytes are consumed even if the write
// is then refused.
void RelationView::setAsciiStream(int column, std::istream& in, int length) {
    if (length < 0)
        throw rt::IllegalArgumentException("Negative stream length");
    std::string text(static_cast<size_t>(length), '\0');
    in.read(text.data(), length);
    // read() may stop early, and gcount() tells how much arrived. With a length of 10 and a stream
    // of 4 bytes the text shrinks to 4; otherwise six zero bytes would be stored as well.
    text.resize(static_cast<size_t>(in.gcount()));
    setObject(column, rt::Value(std::move(text)));
}

void RelationView::setBinaryStream(int column, std::istream& in, int length) {
    if (length < 0)
        throw rt::IllegalArgumentException("Negative stream length");
    std::string bytes(static_cast<size_t>(length), '\0');
    in.read(bytes.data(), length);
    bytes.resize(static_cast<size_t>(in.gcount()));
    // Wrapping the data as Bytes makes toStored keep it byte for byte. Passed as a string it would
    // be parsed by the column's type.
    setObject(column, rt::Value(rt::Bytes(bytes.begin(), bytes.end())));
}

// --- Record operations --------------------------------------------------------------------------

void RelationView::getNewRecord() {
    MultiView::Guard g(*m_multiView);
    if (m_readOnly)
        throw sql::SQLException(toString() + " is read-only", "42501");
    if (m_qbe)
        throw sql::SQLException("No new record in query-by-example mode", "42501");
    checkOutcomeKnown();
    while (fetchOne()) {
    }
    const size_t record = appendNew();
    fillDetailKey(record);
    if (!moveTo(record)) {
        dropLastNew();
        throw sql::SQLException("Cannot move to the new record", "24000");
    }
    postRowStateChange();
}

std::vector<std::string> RelationView::detailKeyColumns() const {
    // The columns the detail's "?"s compare with, in order ("o.customer_id = ?" gives
    // customer_id); a "?" in any other place gives an empty name.
    std::vector<std::string> names;
    const std::string& sql = m_request.getSelect();
    for (size_t i = 0; i < sql.size(); ++i) {
        if (sql[i] == '\'') {
            i = sql.find('\'', i + 1);
            if (i == std::string::npos)
                break;
            continue;
        }
        if (sql[i] != '?')
            continue;
        size_t j = i;
        while (j > 0 && std::isspace(static_cast<unsigned char>(sql[j - 1])))
            --j;
        std::string name;
        if (j > 0 && sql[j - 1] == '=' &&
            (j < 2 || std::string_view("<>!").find(sql[j - 2]) == std::string_view::npos)) {
            size_t end = j - 1;
            while (end > 0 && std::isspace(static_cast<unsigned char>(sql[end - 1])))
                --end;
            size_t start = end;
            while (start > 0 && (std::isalnum(static_cast<unsigned char>(sql[start - 1])) ||
                                 sql[start - 1] == '_' || sql[start - 1] == '"'))
                --start;
            name = sql.substr(start, end - start);
            name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
        }
        names.push_back(std::move(name));
    }
    return names;
}

void RelationView::fillDetailKey(size_t index) {
    // A new detail record belongs to the master's current record: its join columns take the
    // master's values, so what is typed into it is saved under the master and stays in view.
    if (!m_master || index == 0)
        return;
    const std::vector<std::string> names = detailKeyColumns();
    std::vector<rt::Value> key = masterValues();
    std::vector<RowStore::Cell> cells;
    m_rows.decode(slot(index), cells);
    // Cells only point at their bytes: the key texts live here until the row is written.
    std::vector<std::string> texts;
    texts.reserve(names.size());
    bool filled = false;
    for (size_t k = 0; k < names.size() && k < key.size(); ++k) {
        if (names[k].empty() || key[k].isNull())
            continue;
        const int column = m_meta.findColumn(names[k]);
        if (column == 0 || column > static_cast<int>(m_columns.size()))
            continue;
        if (std::optional<std::string> stored = toStored(column, key[k])) {
            texts.push_back(std::move(*stored));
            cells[static_cast<size_t>(column - 1)] = RowStore::Cell{texts.back(), false};
            filled = true;
        }
    }
    if (!filled)
        return;
    m_rows.write(slot(index), cells);
    m_rows.setState(slot(index), RowStore::NEW);
    m_cellsIndex = 0;
}

void RelationView::deleteRecord() {
    MultiView::Guard g(*m_multiView);
    checkCurrent();
    if (m_readOnly)
        throw sql::SQLException(toString() + " is read-only", "42501");
    if (m_qbe)
        throw sql::SQLException("No deletion in query-by-example mode", "42501");
    checkOutcomeKnown();
    const size_t at = slot(m_current);
    std::uint8_t s = m_rows.state(at);
    if (s & RowStore::DELETED)
        return;
    m_rows.setState(at, s | RowStore::DELETED);
    postRowStateChange();
}

void RelationView::undoRecord() {
    MultiView::Guard g(*m_multiView);
    if (m_qbe) {
        stopQBE();
        return;
    }
    checkCurrent();
    checkOutcomeKnown();
    const size_t at = slot(m_current);
    std::uint8_t s = m_rows.state(at);
    if (s & RowStore::DELETED) {
        m_rows.setState(at, s & ~RowStore::DELETED);
        postRowStateChange();
        return;
    }
    if (!(s & RowStore::MODIFIED))
        return;
    m_rows.restoreOriginal(at);
    m_rows.setState(at, s & ~RowStore::MODIFIED);
    m_cellsIndex = 0;
    postRecordChange(m_current, true);
    postRowChange();
    postRowStateChange();
}

void RelationView::saveMultiView() {
    m_multiView->saveMultiView();
}

void RelationView::restartMultiView() {
    m_multiView->restartMultiView();
}

// --- Query by example ---------------------------------------------------------------------------

void RelationView::startQBE() {
    MultiView::Guard g(*m_multiView);
    if (m_qbe)
        return;
    m_qbe = true;
    // One empty criterion per view column: reads and writes index this list directly once the
    // column number is checked. m_current is left alone, so stopQBE shows the same record again.
    // The row event posted next makes bound controls re-read and show criteria instead of values.
    m_criteria.assign(m_columns.size(), std::string());
    postRowChange();
    postRowStateChange();
}

void RelationView::stopQBE() {
    MultiView::Guard g(*m_multiView);
    if (!m_qbe)
        return;
    m_qbe = false;
    m_criteria.clear();
    postRowChange();
    postRowStateChange();
}

bool RelationView::isQBE() {
    MultiView::Guard g(*m_multiView);
    return m_qbe;
}

void RelationView::setQBECriterion(int column, std::string criterion) {
    MultiView::Guard g(*m_multiView);
    checkColumn(column);
    if (!m_qbe)
        throw sql::SQLException(toString() + " is not in query-by-example mode", "42501");
    std::string& slot = m_criteria[static_cast<size_t>(column - 1)];
    // An unchanged criterion posts no event, which also keeps a control that writes back what it
    // was just told from setting off another round.
    if (slot == criterion)
        return;
    slot = std::move(criterion);
    postDataChange(column);
}

std::string RelationView::getQBECriterion(int column) {
    MultiView::Guard g(*m_multiView);
    checkColumn(column);
    // During the mode this gives the criterion being entered; outside it, the one the current
    // result was filtered by. m_filter is empty when no filter applies, hence the size check.
    if (m_qbe)
        return m_criteria[static_cast<size_t>(column - 1)];
    return static_cast<size_t>(column) <= m_filter.size()
               ? m_filter[static_cast<size_t>(column - 1)]
               : std::string();
}

void RelationView::clearQBEFilter() {
    MultiView::Guard g(*m_multiView);
    // Only the stored filter goes; the rows already fetched stay until the query is run again.
    m_filter.clear();
}

// --- Data source and bean ---------------------------------------------------------------------

std::string RelationView::getStateString(std::uint8_t state) {
    switch (state) {
    case EXISTING:
        return "Existing";
    case MODIFIED:
        return "Modified";
    case NEW:
        return "New";
    case MARKED_FOR_DELETION:
        return "Marked for Deletion";
    case DELETED:
        return "Deleted";
    case NEW_MODIFIED:
        return "New Modified";
    default:
        return "Invalid";
    }
}

std::vector<std::string> RelationView::getDataColumnNames() {
    MultiView::Guard g(*m_multiView);
    std::vector<std::string> names;
    for (int c = 1; c <= m_meta.getColumnCount(); ++c)
        names.push_back(m_meta.getColumnLabel(c));
    // This order has to match getValue and setValue, which address the three pseudo-columns as n,
    // n + 1 and n + 2 after n real columns.
    names.push_back(ROW_NUMBER);
    names.push_back(ROW_STATE);
    names.push_back(CURRENT_DATA_SOURCE);
    return names;
}

int RelationView::getTotalNumberOfRows() {
    return fetchAll();
}

int RelationView::getCurrentRowNumber() {
    return getCurrentRecordNumber();
}

// Columns are 0-based here, unlike in the rest of the class. With 3 real columns, 0 to 2 are data,
// 3 is the row number, 4 the row state, 5 the view itself, and 6 is out of range. The
// pseudo-columns describe the current record and ignore the row argument.
BeanValue RelationView::getValue(int row, int column) {
    MultiView::Guard g(*m_multiView);
    int n = m_meta.getColumnCount();
    if (column < 0 || column >= n + 3)
        throw rt::IndexOutOfBoundsException("Column index out of range: " + std::to_string(column));
    if (column == n)
        return m_qbe ? std::string("0") : std::to_string(m_current);
    if (column == n + 1)
        return m_qbe ? std::string("0") : getStateString(getCurrentRecordState());
    if (column == n + 2)
        return BeanValue::object(this);
    if (m_qbe)
        return m_criteria[static_cast<size_t>(column)];
    // A row of 0 or less means the current record. If there is none, or the row lies past the last
    // record, the caller gets the unknown value and no exception.
    size_t record = row > 0 ? static_cast<size_t>(row) : m_current;
    if (record == 0 || !fetchUpTo(record))
        return BeanValue::unknown();
    return typedValue(column + 1, cellsOf(record)[static_cast<size_t>(column)]);
}

void RelationView::setValue(const BeanValue& value, int row, int column) {
    MultiView::Guard g(*m_multiView);
    int n = m_meta.getColumnCount();
    if (column < 0 || column >= n + 3)
        throw rt::IndexOutOfBoundsException("Column index out of range: " + std::to_string(column));
    if (column == n) {
        std::string text = rt::trim(value.toString());
        try {
            // Writing the row number navigates: "7" moves to record 7. Text that is no number is
            // ignored, and goTo leaves the position alone for a record that does not exist.
            goTo(rt::parseInt(text));
        } catch (const rt::NumberFormatException&) {
        }
        return;
    }
    if (column > n || value.isObject() || value.isUnKnownColValue())
        return;
    // Edits work on the current record, so a write to another row first moves there, and the view
    // stays on that row afterwards. If the move fails the value is dropped, since it would
    // otherwise land in the wrong record. In query-by-example mode the row has no meaning and no
    // move is made.
    if (row > 0 && static_cast<size_t>(row) != m_current && !m_qbe && !goTo(row))
        return;
    if (value.isNull())
        setNull(column + 1, m_meta.getColumnType(column + 1));
    else
        setObject(column + 1, value.value());
}

// Builds the description on first use and shares it between all views; the language makes the
// initialisation of a local static run once even when threads race for it. The handlers take their
// arguments in the order given in the signature text, so the value comes first for setValue.
const BeanClass& RelationView::beanClass() {
    static const BeanClass cls = [] {
        BeanClass c("RelationView");
        c.add<RelationView>("getValue(Row,Col)", [](RelationView& v, BeanClass::Args a) {
            return v.getValue(a[0].value().asInt32(), a[1].value().asInt32());
        });
        c.add<RelationView>("setValue(Value,Row,Col)", [](RelationView& v, BeanClass::Args a) {
            v.setValue(a[0], a[1].value().asInt32(), a[2].value().asInt32());
        });
        return c;
    }();
    return cls;
}

const BeanClass& RelationView::getBeanClass() const {
    return beanClass();
}

} // namespace formwork::binding
