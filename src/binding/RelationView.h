// SPDX-License-Identifier: MIT
/// \class formwork::binding::RelationView
/// RelationView: a query result with one current record, records and columns numbered from 1.
/// Rows are fetched lazily from a forward result as callers move and kept compactly; edits,
/// inserts and deletions stay in the view until its multi-view saves them. A named view is also a
/// data source for mediators: its columns by label plus the pseudo-columns "RowNumber",
/// "RowState" and "CurrentDataSource".
///
/// Threads: every operation holds the multi-view's lock; events (links, trigger listeners, the
/// overridable notify... operations) fire after the operation let the lock go, on the thread
/// that caused them. The layer never calls into the GUI itself. Callers that read many rows in
/// one go (the grid's row cache) hold getMultiView() as their lock and switch binding
/// notifications and detail queries off meanwhile, so other controls see no movement.
///
/// A result still being read stays open: on PostgreSQL it survives saves (commits and rollbacks)
/// on the same connection; on SQLite it keeps other connections from writing the database until
/// it is read to its end (fetchAll).
#pragma once

#include "binding/BasicDataSource.h"
#include "binding/Bean.h"
#include "binding/Export.h"
#include "binding/RelationViewMetaData.h"
#include "binding/Request.h"
#include "binding/RowStore.h"
#include "rt/ListenerList.h"
#include "rt/Object.h"
#include "rt/Value.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace formwork::sql {
class Date;
class PreparedStatement;
class ResultSet;
class Time;
class Timestamp;
} // namespace formwork::sql

namespace formwork::binding {

class AutoDetail;
class ConnectionInfo;
class ListBinder;
class ListLink;
class MultiView;
class NamedDataSource;
class ProjBinder;
class ProjLink;
class RelationView;
class Record;
class RecordLink;
class RecordSetLink;
class TriggerUIEvent;
class TriggerUIListener;

/// Told of every change of a view (gated like the binding notifications); navigators use it.
class FORMWORK_BINDING_EXPORT RelationViewListener {
public:
    virtual ~RelationViewListener() = default;
    virtual void relationRecordSetChanged(RelationView& /*view*/) {}
    virtual void relationRowChanged(RelationView& /*view*/) {}
    virtual void relationRowStateChanged(RelationView& /*view*/) {}
    virtual void relationDataChanged(RelationView& /*view*/, int /*column*/) {}
    /// A failure no caller could be told of (see RelationView::reportFailure); true when the
    /// listener showed it to the user.
    virtual bool relationFailure(RelationView& /*view*/, const std::exception& /*failure*/) {
        return false;
    }
    /// In server mode: the record count changed or became exact (see isCountExact); the
    /// records held before it keep their numbers.
    virtual void relationCountChanged(RelationView& /*view*/) {}
};

class FORMWORK_BINDING_EXPORT RelationView : public rt::Object,
                                             public Bean,
                                             public BasicDataSource,
                                             public DataAccess {
public:
    /// Record states (getCurrentRecordState).
    static constexpr std::uint8_t EXISTING = 100;
    static constexpr std::uint8_t MODIFIED = 101;
    static constexpr std::uint8_t NEW = 102;
    static constexpr std::uint8_t MARKED_FOR_DELETION = 103;
    /// Not held by a view: a saved deletion removes the record (and tells the record-set links).
    static constexpr std::uint8_t DELETED = 104;
    /// There is no usable current record (none, or query-by-example mode).
    static constexpr std::uint8_t INVALID = 105;
    static constexpr std::uint8_t NEW_MODIFIED = 106;

    static constexpr const char* ROW_NUMBER = "RowNumber";
    static constexpr const char* ROW_STATE = "RowState";
    static constexpr const char* CURRENT_DATA_SOURCE = "CurrentDataSource";

    /// Runs the query (rows are fetched as callers move) and goes to the first record.
    explicit RelationView(Request request);
    /// A detail of `detail.getMaster()`, on the master's multi-view.
    explicit RelationView(const AutoDetail& detail);
    RelationView(const RelationView&) = delete;
    RelationView& operator=(const RelationView&) = delete;
    ~RelationView() override;

    // --- Identity ---------------------------------------------------------------------------
    /// Naming a view registers it as a data source under that name (an empty name unregisters).
    virtual void setName(std::string name);
    std::string getName() const;
    std::string toString() const override;
    MultiView& getMultiView() const { return *m_multiView; }
    /// Expires when the view goes: whoever keeps the view's address after its name let go of it
    /// asks this before calling it.
    std::weak_ptr<const void> lifeToken() const { return m_life; }
    const Request& getRequest() const { return m_request; }
    RelationViewMetaData& getMetaData() { return m_meta; }
    RelationView* getMaster() const { return m_master; }
    std::vector<RelationView*> getDetails() const;
    /// A read-only view takes no edits, inserts or deletions.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    // --- Records and navigation ----------------------------------------------------------------
    /// 1-based; 0 when there is no current record.
    int getCurrentRecordNumber();
    std::string getCurrentRecordNumberString();
    /// Moves to a record, fetching as far as needed; false (and no move) past the last record or
    /// below 1. Leaving a record tells its projection links first.
    bool goTo(int record);
    bool first();
    bool last();
    /// From before the first record, next() moves to the first.
    bool next();
    bool previous();
    /// No current record afterwards; next() then moves to the first.
    void beforeFirst();
    /// After the query ran: the first record, or none for an empty result.
    virtual void goToInitialRecPos();
    /// Records fetched so far, and whether the result is used up.
    int getRecordCount();
    /// How many of the records 1 ... `record` there are, without moving: as many are fetched,
    /// and in server mode a record past a count not yet exact has the rows counted first.
    int getRecordCountThrough(int record);
    bool isAllFetched();
    /// Fetches every record; returns the count. In server mode nothing is fetched, but a count
    /// not yet exact is made so.
    int fetchAll();
    bool isEmpty();

    std::uint8_t getCurrentRecordState();
    std::uint8_t getRecordState(int record);
    /// The current record exists, the view takes edits and the record is not marked deleted.
    bool isCurrentRecordWritable();
    /// Whether any record has unsaved changes.
    bool isSetDirty();
    /// The RowStore state bits (NEW, MODIFIED, DELETED) of a record; NEW for none.
    std::uint8_t getRecordFlags(int record);
    /// The current record (number 0 when there is none).
    Record getCurrentRecord();

    // --- Reads of the current record (1-based columns) ------------------------------------------
    /// Failures: SQLException "Invalid column index: n", and "No current record" (24000) when
    /// there is none.
    bool isNull(int column);
    /// The text form (booleans "true"/"false", dates, times and timestamps in their standard
    /// forms, binary as hex); null reads as "".
    std::string getStringValue(int column);
    std::string getString(int column) { return getStringValue(column); }
    /// The stored text without a copy; valid until the view changes. Binary columns give their
    /// bytes, and booleans, dates and times the database's own text.
    std::string_view getStringView(int column);
    /// The value typed by the column's declared type (SQLite's DATE, TIME and TIMESTAMP columns
    /// give date, time and timestamp values).
    rt::Value getObject(int column);
    bool getBoolean(int column);
    std::int32_t getInt(int column);
    std::int64_t getLong(int column);
    double getDouble(int column);
    rt::Bytes getBytes(int column);
    std::unique_ptr<std::istream> getBinaryStream(int column);
    sql::Date getDate(int column);
    sql::Time getTime(int column);
    sql::Timestamp getTimestamp(int column);
    /// Reads of any fetched (or fetchable) record without moving to it.
    rt::Value getObjectAt(int record, int column);
    std::string getStringValueAt(int record, int column);

    // --- Writes to the current record -----------------------------------------------------------
    /// The text is read by the column's type (SQLException "Bad value for type <type> : <text>"
    /// when it does not fit; an empty text is null for non-text columns). Writing the value the
    /// column already holds changes nothing. Failures: "Column <n> of <view> is read-only",
    /// "No current record", "The record is marked for deletion".
    void setValueFromString(int column, std::string_view text);
    void setObject(int column, const rt::Value& value);
    void setNull(int column, int type = 0);
    void setString(int column, std::string_view value) { setValueFromString(column, value); }
    void setInt(int column, std::int32_t value) { setObject(column, rt::Value(value)); }
    void setLong(int column, std::int64_t value) { setObject(column, rt::Value(value)); }
    void setDouble(int column, double value) { setObject(column, rt::Value(value)); }
    void setBoolean(int column, bool value) { setObject(column, rt::Value(value)); }
    void setBytes(int column, rt::Bytes value) { setObject(column, rt::Value(std::move(value))); }
    void setDate(int column, const sql::Date& value);
    void setTime(int column, const sql::Time& value);
    void setTimestamp(int column, const sql::Timestamp& value);
    /// Reads `length` bytes of the stream (fewer when it ends first) as text or as bytes.
    void setAsciiStream(int column, std::istream& in, int length);
    void setBinaryStream(int column, std::istream& in, int length);

    /// --- Record operations
    /// ------------------------------------------------------------------------ Appends a new
    /// record after the last (fetching all first) and makes it current.
    void getNewRecord();
    /// Marks the current record for deletion (a new record is then dropped at the next save).
    void deleteRecord();
    /// Drops the current record's pending change: a deletion mark first (its edits stay), else
    /// its edits (a new record keeps existing, empty).
    void undoRecord();
    /// Saves and restarts through the multi-view (every view over the connection).
    void saveMultiView();
    /// Saves the current record alone (in a transaction of its own); false when it had nothing
    /// to save.
    bool saveCurrentRecord();
    void restartMultiView();
    /// Re-runs this view's query only; its unsaved edits are dropped.
    void restart();

    // --- Query by example ----------------------------------------------------------------------
    /// In query-by-example mode the current record holds criteria instead of values (reads and
    /// writes of columns go to them, the record state is INVALID, "RowState" and "RowNumber" read
    /// "0"). restart() then runs the query filtered by them and leaves the mode; stopQBE() leaves
    /// it without running. Text columns match with LIKE when the criterion holds % or _, else
    /// with =; numbers, dates and times may start with =, <, >, <=, >= or <>.
    void startQBE();
    void stopQBE();
    bool isQBE();
    void setQBECriterion(int column, std::string criterion);
    std::string getQBECriterion(int column);
    /// Drops the filter of earlier query-by-example retrieves.
    void clearQBEFilter();

    // --- Sort order chosen by the user -------------------------------------------------------
    /// Which way setSortOrder orders a column.
    enum class SortDirection : std::uint8_t { None, Ascending, Descending };
    /// Re-runs the query (filtered as now) ordered by `column` (1-based) in the database's own
    /// collation, ties broken by the update table's primary key or the hidden rowid so that the
    /// order is total; without a key, by the column alone. NULLs come first ascending and last
    /// descending. None (or column 0) runs the request's own order again. While the view or its
    /// details hold unsaved changes nothing runs: BindingException
    /// (Messages::REQUERY_PENDING_EDITS) and the view stays as it is.
    void setSortOrder(int column, SortDirection direction);
    /// setSortOrder(0, None).
    void clearSortOrder();
    /// The column the rows are ordered by, 0 for the request's own order.
    int getSortColumn();
    SortDirection getSortDirection();
    /// Re-runs the query filtered by one criterion per column (1-based columns at index - 1;
    /// empty: no condition), read as query-by-example criteria are, with the order as now.
    /// Refused like setSortOrder while changes are pending.
    void setFilter(std::vector<std::string> criteria);
    /// The criteria the current result was filtered by (empty when none).
    std::vector<std::string> getFilter();

    // --- Notifications -----------------------------------------------------------------------
    /// Off: links, trigger listeners and view listeners hear nothing (the grid reads rows that
    /// way). `propagate` applies the same to the detail views.
    void enableBindingNotify(bool enable, bool propagate = true);
    bool isBindingNotifyEnabled();
    /// Off: the details do not follow this view's moves (they catch up when switched on again).
    void enableDetailSQL(bool enable);
    bool isDetailSQLEnabled();

    /// Links get init() at once; unbind before a link goes away.
    void bindRecordSet(RecordSetLink* link);
    void unbindRecordSet(RecordSetLink* link);
    void bindCurrentRecord(RecordLink* link);
    void unbindCurrentRecord(RecordLink* link);
    void addRelationViewListener(RelationViewListener* listener);
    void removeRelationViewListener(RelationViewListener* listener);

    /// Binds a control to a column; the link gets init(binder) at once. The view owns the
    /// binder until unbindProj.
    ProjBinder* bindProj(ProjLink* link, int column);
    void unbindProj(ProjLink* link);
    /// Fills a list from a lookup query run on this view's connection (or on `connection` when
    /// it names another database). The view owns the binder; the link gets init and a first
    /// notifyListChange at once.
    ListBinder* bindList(ConnectionInfo* connection, const std::string& sql, ListLink* link,
                         const std::vector<int>& joinColumns);
    void unbindList(ListLink* link);

    /// The 1-based column with this label or name; BindingException
    /// "Relation view <name> has no column <column>" when none.
    int findProjByName(std::string_view name);

    // --- As a data source (BasicDataSource, DataAccess, Bean) ----------------------------------
    /// Rows are record numbers; columns are 0-based over the column labels then the three
    /// pseudo-columns.
    int getTotalNumberOfRows() override;
    int getCurrentRowNumber() override;
    void addTriggerUIListener(TriggerUIListener* listener) override;
    void removeTriggerUIListener(TriggerUIListener* listener) override;
    BeanValue getValue(int row, int column) override;
    void setValue(const BeanValue& value, int row, int column) override;
    const BeanClass& getBeanClass() const override;
    static const BeanClass& beanClass();
    /// The column labels followed by the pseudo-column names.
    std::vector<std::string> getDataColumnNames();
    /// The text of a record state ("Existing", "Modified", "New", "Marked for Deletion",
    /// "Deleted", "New Modified"; "Invalid" for any other).
    static std::string getStateString(std::uint8_t state);

    /// Bytes held by the fetched rows.
    size_t getMemoryUsed();

    // --- Server mode ------------------------------------------------------------------------
    /// In server mode a view over a table with a key (a primary key it reads, or SQLite's
    /// rowid) holds only a few pages of records around where it is used, each read by a short
    /// statement seeking on the key, plus every record with unsaved changes; its record count
    /// is the result's row count from the start, so any record is one read away, and no read
    /// statement stays open between reads. Records come in key order; new records follow the
    /// last one until a save, which puts them in their place. Off by default: records come
    /// from one forward result as callers move. A view without a key stays sequential.
    /// Switching re-runs the query; it fails (SQLException 25000) while records have unsaved
    /// changes.
    void setServerMode(bool on);
    /// Whether server mode was asked for, and whether it is in effect (the view has a key).
    bool isServerMode();
    bool isKeyed();
    /// In server mode the record count of a big table starts as the database's estimate (SQLite's
    /// largest rowid, PostgreSQL's planner statistics); false until it is counted. Always true
    /// otherwise.
    bool isCountExact();
    /// In server mode, with a filter on (setFilter, query by example): the row count of the
    /// relation the filter is applied to, and whether it is exact (else the database's
    /// estimate, or the rows counted at once). Nothing otherwise.
    std::optional<std::pair<int, bool>> getUnfilteredCount();
    /// One step of the background work of server mode, a batch of keys read in one short
    /// statement: it counts the rows exactly and builds a sparse index of their places (one key
    /// every few pages, at most kIndexEntries), so any record is reached by a short seek. The
    /// grid runs the steps on the event thread while nothing else happens. True while there
    /// are steps left.
    bool buildIndexStep();
    /// The index holds no more entries than this, whatever the table's size.
    static constexpr size_t kIndexEntries = 4096;

    /// A failure that happened where no caller can be told of it (on the event thread, in a
    /// repaint, in a listener of a bound control): the view's listeners hear it, so a navigator
    /// over the view passes it to its exception listeners and its status bar. Printed to the
    /// diagnostic output as well when no listener showed it. Never throws.
    void reportFailure(const std::exception& failure) noexcept;

protected:
    /// Called after the change with the lock released, while binding notifications are on.
    virtual void notifyDataChange(int projection, const Record& record);
    virtual void notifyRowStateChange();
    virtual void notifyRowChange();
    virtual void notifyRecordSetChange();
    /// Fires a trigger to this view's own trigger listeners.
    void fireTrigger(const TriggerUIEvent& event);

private:
    friend class MultiView;
    friend class ListBinder;

    /// Changes collected under the lock, delivered once the outermost operation let it go.
    static constexpr std::uint8_t EVENT_RECORD_SET = 1;
    static constexpr std::uint8_t EVENT_ROW = 2;
    static constexpr std::uint8_t EVENT_ROW_STATE = 4;
    static constexpr std::uint8_t EVENT_COUNT = 8;
    struct Delivery {
        RelationView* view = nullptr;
        std::uint8_t events = 0;
        std::vector<std::pair<int, int>> data; // (column, record)
        std::vector<int> records;              // whole records, for the record-set links
        std::vector<int> undone;               // records whose edits were undone
    };
    bool anyoneListening() const;
    void queue(std::uint8_t events);
    Delivery takeEvents();
    void deliver(const Delivery& d);

    enum class Kind : std::uint8_t { Text, Binary, Numeric, Bool, Date, Time, Timestamp, Other };
    struct ColumnInfo {
        int resultColumn = 0; // 1-based column of the result set
        Kind kind = Kind::Text;
        bool comparable = true; // may be compared with its original value when saving
    };
    struct SaveStatement;
    struct SavePlan;
    static constexpr int kFirstBatch = 64;

    void setUp();
    void execute();
    /// The view's query (as filtered now) prepared on the current connection, its values bound.
    std::unique_ptr<sql::PreparedStatement> prepareQuery(int fetchSize);
    void describe(sql::ResultSet& rs);
    /// The view's query as filtered now; `ordered` adds its ORDER BY (the keyed reads order
    /// the rows themselves, and an order inside would sort every row first).
    std::string effectiveSql(std::vector<rt::Value>& parameters, bool ordered = true);
    bool fetchOne();
    bool fetchUpTo(size_t records);
    void closeResult();
    /// After a reconnect: a result not yet read to its end runs again on the new connection and
    /// passes over the records already held (by their key where the view reads one).
    void reopen();
    void findKeyColumns();
    /// The keyed store (server mode); rows live in m_rows at any slot, found through the maps.
    struct KeyedPage {
        std::uint64_t used = 0;
        std::vector<rt::Value> firstKey, lastKey; // to seek from
        std::string firstText, lastText;          // to compare with (keyOf)
        bool fromEnd = false;                     // placed counting from the end
    };
    static constexpr size_t kPageRows = 256;
    static constexpr size_t kHeldPages = 16;
    static constexpr size_t kIndexBatch = 65536;         // keys one index step reads
    static constexpr size_t kCountAtOnce = 200000;       // estimates below this are counted at once
    static constexpr size_t kCountFirst = 4 * kPageRows; // rows counted at once without one
    bool executeKeyed();
    bool holdKeyed(size_t record);
    /// Reads a page; false when fewer rows were where they were counted (the records were then
    /// counted again, or end earlier).
    bool loadPage(size_t page);
    void resyncKeyed();
    void evictPages();
    /// The rows read by key end at `total` (no earlier than a record with changes): the clean
    /// rows of pages no longer held go, and the new records follow the rows.
    void endRowsAt(size_t total);
    /// Keeps the rows `keep` says yes to (given slot and record, giving the new record number),
    /// packed into a fresh store.
    void rebuildKeyed(const std::function<size_t(size_t slot, size_t record)>& keep);
    void settleKeyed(const std::vector<size_t>& erased, size_t inserted);
    /// count(*) of the view's query (without its filter when asked), up to `atMost` when not 0.
    size_t countRows(size_t atMost = 0, bool ignoringFilter = false);
    /// The estimated row count of a whole table, or nothing where there is none to trust.
    std::optional<size_t> estimateRows(bool ignoringFilter);
    bool filtered() const;
    /// Whether the query's own order is the key's (or none), so the keyed reads keep it.
    bool keyOrdered() const;
    /// The filter and detail key a count depends on: a new order keeps the count.
    std::string countSignature() const;
    void resetIndex();
    /// The exact count is known: records after a changed count are placed again; the
    /// listeners hear of it.
    void settleCount(size_t exact);
    /// count(*) now, when the end is asked for before the steps counted it.
    void countExactly();
    /// Server mode: counts the rows now when `record` is past a count not yet exact.
    void countThrough(size_t record);
    /// The key's columns as the keyed reads name them: the rowid first, quoted.
    std::vector<std::string> keyLabels() const;
    std::string keyRowSql() const;
    std::string keyMarks() const;
    /// Server mode reads in the order the user picked (the sort column, then the key) or in key
    /// order; a row's place in it is keyValues: the sort column's value first, then the key.
    bool sortedKeyed() const;
    enum class Seek : std::uint8_t { After, Before, From };
    /// The condition for the rows after, before or from `place` in that order; its values go
    /// to `parameters`.
    std::string seekSql(const std::vector<rt::Value>& place, Seek where,
                        std::vector<rt::Value>& parameters) const;
    std::vector<rt::Value> keyValues(const std::vector<RowStore::Cell>& cells) const;
    /// ORDER BY of the keyed reads, forward or backward in the view's order.
    std::string keyOrder(bool backward) const;
    void readRow(sql::ResultSet& rs);
    /// The slot of a record that exists; in server mode one not held is read first.
    size_t slot(size_t record);
    size_t recordOfSlot(size_t s) const { return m_keyed ? m_recordOf[s] : s + 1; }
    size_t recordCount() const { return m_keyed ? m_total + m_tail : m_rows.size(); }
    /// Appends a new record after the last one; returns its number.
    size_t appendNew();
    void dropLastNew();
    /// The row's key (rowid or primary key columns) as one text, for finding it again.
    std::string keyOf(const std::vector<RowStore::Cell>& cells) const;
    void reset(bool notify);

    bool moveTo(size_t index); // 1-based record or 0; under the lock
    void afterMove(size_t previous);
    void requeryDetails();
    void requeryForMaster();
    std::vector<rt::Value> masterValues(); // a detail's: its master's join values
    std::vector<std::string> detailKeyColumns() const;
    void fillDetailKey(size_t index);
    bool detailsDirty();

    const std::vector<RowStore::Cell>& currentCells();
    const std::vector<RowStore::Cell>& cellsOf(size_t index);
    const RowStore::Cell& cell(int column);
    void checkColumn(int column) const;
    void checkCurrent() const;
    rt::Value typedValue(int column, const RowStore::Cell& c) const;
    std::string textValue(int column, const RowStore::Cell& c) const;
    std::optional<std::string> toStored(int column, const rt::Value& value) const;
    std::optional<std::string> parseText(int column, std::string_view text) const;
    void writeCell(size_t index, int column, std::optional<std::string> stored);
    void checkWritable(int column);
    /// SQLException 08007 while the multi-view's last save has an unknown outcome.
    void checkOutcomeKnown() const;
    std::uint8_t stateOf(size_t index);

    /// Saving (RelationViewSave.cpp).
    SavePlan planSave(size_t onlyRecord = 0);
    void runSave(SavePlan& plan, bool deletes);
    /// Settles the records from a committed plan; runs no SQL.
    void applySave(SavePlan& plan);
    /// The SQL a committed save still needs (a first record, the details' rows); may throw.
    void afterSave(SavePlan& plan);
    rt::Value parameterFor(int column, const RowStore::Cell& c) const;
    std::string quoted(std::string_view identifier) const;

    void postRowChange();
    void postRecordSetChange();
    void postRowStateChange();
    void postDataChange(int column);
    /// Tells the record-set links that `record` changed, whether binding notifications are on or
    /// not: a grid that wrote to a record it read with them off still has to be told.
    void postRecordChange(size_t record, bool undone = false);

    std::shared_ptr<MultiView> m_multiView;
    Request m_request;
    RelationView* m_master = nullptr;
    std::vector<std::string> m_masterColumns;
    std::vector<RelationView*> m_details;
    std::string m_name;
    std::shared_ptr<NamedDataSource> m_registration;

    RelationViewMetaData m_meta;
    std::vector<ColumnInfo> m_columns; // per view column
    int m_rowidColumn = 0;             // result column of the hidden rowid, 0 when none
    std::string m_updateTable;
    std::vector<int> m_keyColumns; // view columns of the primary key, empty when not all read
    bool m_described = false;
    bool m_readOnly = false;

    std::unique_ptr<sql::PreparedStatement> m_statement;
    std::unique_ptr<sql::ResultSet> m_result;
    bool m_exhausted = false;
    std::unordered_set<std::string> m_reopenHeld; // keys of held rows the reopened result repeats
    bool m_serverMode = false;                    // asked for
    bool m_keyed = false;                         // in effect
    size_t m_total = 0;                           // keyed: rows of the result in the database
    size_t m_tail = 0;                            // keyed: new records after them
    std::uint64_t m_useClock = 0;
    std::map<size_t, KeyedPage> m_pages;         // keyed: pages held, by number from 0
    std::unordered_map<size_t, size_t> m_slotOf; // keyed: record -> slot of m_rows
    std::vector<size_t> m_recordOf;              // keyed: slot -> record
    bool m_countExact = true;
    std::optional<std::pair<size_t, bool>> m_unfiltered; // keyed and filtered: (rows, exact)
    std::vector<std::vector<rt::Value>> m_index; // keyed: the key at every m_stride-th place
    size_t m_stride = 0;
    size_t m_indexed = 0;               // places the index has passed so far
    std::vector<rt::Value> m_indexLast; // the last key it passed
    bool m_indexDone = true;
    std::optional<std::string> m_countedFor; // what an exact count was of (countSignature)
    bool m_reordering = false;               // the next run only orders the same rows anew
    /// Keyed: records typed here and saved, kept after the rows where they were typed until
    /// the query runs again; the keyed reads leave their keys out (key text -> key values).
    std::map<std::string, std::vector<rt::Value>> m_placed;
    static constexpr size_t kPlacedMost = 1000;
    RowStore m_rows{0};
    size_t m_current = 0; // 1-based; 0: none
    std::vector<RowStore::Cell> m_cells;
    size_t m_cellsIndex = 0; // 1-based record the cells are of; 0: none
    std::vector<RowStore::Cell> m_scratch;
    std::vector<RowStore::Cell> m_fetchCells;
    std::vector<std::string> m_fetchText;

    bool m_qbe = false;
    std::vector<std::string> m_criteria; // while in query-by-example mode
    std::vector<std::string> m_filter;   // the criteria the current result was filtered by
    /// The user's order (RelationViewOrder.cpp): the ORDER BY the query runs with, "" for none.
    std::string orderByClause();
    /// Re-runs the query for a new order or filter, refused while changes are pending.
    void requery();
    int m_sortColumn = 0;
    SortDirection m_sortDirection = SortDirection::None;

    bool m_bindingNotify = true;
    bool m_queued = false;
    std::uint8_t m_events = 0;
    std::vector<std::pair<int, int>> m_dataEvents;
    std::vector<int> m_recordEvents;
    std::vector<int> m_undoneEvents;
    bool m_detailSQL = true;
    std::vector<rt::Value> m_detailKey; // master values the detail's rows belong to

    rt::ListenerList<RecordSetLink> m_recordSetLinks;
    rt::ListenerList<RecordLink> m_recordLinks;
    rt::ListenerList<TriggerUIListener> m_triggerListeners;
    rt::ListenerList<RelationViewListener> m_viewListeners;
    std::vector<std::unique_ptr<ProjBinder>> m_projBinders;
    std::vector<std::unique_ptr<ListBinder>> m_listBinders;
    rt::ListenerList<ProjBinder> m_projDispatch;
    rt::ListenerList<ListBinder> m_listDispatch;
    std::shared_ptr<const void> m_life = std::make_shared<int>(0);
};

} // namespace formwork::binding
