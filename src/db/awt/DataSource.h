// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DataSource
/// DataSource: the contract through which the grid reads and edits table data: cell values, row
/// counts and states, editing rights, typed characters and the cell and table events it routes.
/// Rows and columns are 0-based here. Values are shared: one read stays valid, and reads as it did,
/// for as long as its holder keeps it, whatever is read, scrolled, refreshed or deleted after it;
/// only the value of the cell being edited changes under its holders, since it is the edit.
#pragma once

#include "db/ModelExport.h"
#include "db/awt/Coordinate.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace formwork::host {
class Image;
}

namespace formwork::db::awt {

namespace event {
class CellEvent;
class TableEvent;
} // namespace event

class Data;
class TableViewHost;

class FORMWORK_DB_MODEL_EXPORT DataSource {
public:
    static constexpr int NEW_ROW = 0;
    static constexpr int CLEAN_ROW = 1;
    static constexpr int DELETED_ROW = 2;
    static constexpr int MODIFIED_ROW = 3;
    static constexpr int NONEXISTS_ROW = 4;
    static constexpr std::string_view ROW_CHANGE_EVENT = "RowChange";

    virtual ~DataSource() = default;

    /// The grid served, referenced (null until set).
    virtual void setTableView(TableViewHost* view) = 0;
    virtual TableViewHost* getView() = 0;
    /// On while the grid paints: the source may fetch rows on demand; off: answer from what it
    /// holds.
    virtual void fetchMode(bool on) = 0;
    /// A value to answer for cells that hold none (owned by the source from now on).
    virtual void setDefaultData(std::unique_ptr<Data> value) = 0;
    /// Installs the source's own default value when it has none; called when a grid attaches it.
    virtual void setDefaultData() = 0;
    virtual bool supportsMeta() = 0;
    virtual void setupTableView(TableViewHost& view) = 0;
    virtual void rollbackCurrentData() = 0;
    /// The value to show; reading it takes no cell over for editing.
    virtual std::shared_ptr<Data> readData(int row, int col) = 0;
    virtual std::shared_ptr<Data> getData(const Coordinate& c) = 0;
    /// The value to edit (never null). Fails with DataNotAvailable.
    virtual std::shared_ptr<Data> getData(int row, int col) = 0;
    virtual void commitData() = 0;
    virtual void setData(int row, int col, std::unique_ptr<Data> value) = 0;
    virtual void setData(const Coordinate& c, std::unique_ptr<Data> value) = 0;
    virtual std::string getText(const Coordinate& c) = 0;
    virtual std::shared_ptr<host::Image> getImage(const Coordinate& c) = 0;
    virtual void deleteRow(int row) = 0;
    virtual void undeleteRow(int row) = 0;
    /// An empty row before `row`.
    virtual void insertRow(int row) = 0;
    /// Returns the row count afterwards, the 1-based number of the new row.
    virtual int appendRow() = 0;
    virtual bool supports(const Coordinate& c, int type) = 0;
    virtual void handleCellEvent(event::CellEvent& e) = 0;
    virtual void handleTableEvent(event::TableEvent& e) = 0;
    virtual void handleException(int row, int col, const std::exception& failure) = 0;
    /// What the user must hear of where no caller can be told (a go-to past the end or refused,
    /// a fetch the user stopped): a database source passes it to the listeners of its rows, so a
    /// navigator over them shows it in its status bar. Others keep nothing to pass it to.
    virtual void reportFailure(const std::exception& failure) { (void)failure; }
    virtual void refresh() = 0;
    virtual void clear() = 0;
    virtual void save() = 0;
    virtual void undoRow(int row) = 0;
    virtual bool isDataEditable(int row, int col) = 0;
    virtual void setCurrentRow(int row) = 0;
    /// One of the row-state constants.
    virtual int rowState(int row) = 0;
    /// The last existing row in top..bottom; DataNotAvailable when `top` does not exist.
    virtual int validDataRowRange(int top, int bottom) = 0;
    virtual int rows() = 0;
    virtual int fetchAllRows() = 0;
    virtual int type(int row, int col) = 0;
    virtual void commit(int row, int col) = 0;
    virtual bool supportsChoice(int row, int col) = 0;
    virtual std::vector<std::shared_ptr<Data>> getChoices(int row, int col) = 0;
    virtual void setText(int row, int col, std::string_view text) = 0;
    virtual void insertChar(int row, int col, int position, char32_t c) = 0;
    virtual void setText(int row, int col, char32_t c) = 0;
    virtual void appendChar(int row, int col, char32_t c) = 0;
    virtual void clearText(int row, int col) = 0;
    virtual void deleteChar(int row, int col, int position) = 0;
    virtual std::string subString(int row, int col, int start, int end) = 0;
    virtual void setImage(int row, int col, std::shared_ptr<host::Image> image) = 0;
    virtual std::string toString(int row, int col) = 0;
    virtual std::shared_ptr<host::Image> toImage(int row, int col) = 0;

    /// How sortRows orders a column.
    enum class SortDirection { None, Ascending, Descending };
    /// Orders the rows by `col` (0-based) in `direction`; None brings back the source's own
    /// order. False when the rows stay as they were: the source cannot sort (so by default), or
    /// it refused and told its view why.
    virtual bool sortRows(int /*col*/, SortDirection /*direction*/) { return false; }
    /// Keeps the rows that match one criterion per column (at the 0-based column; empty: any
    /// value); no criteria at all shows every row again. False as for sortRows.
    virtual bool filterRows(const std::vector<std::string>& /*criteria*/) { return false; }
};

} // namespace formwork::db::awt
