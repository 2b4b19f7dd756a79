// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DefaultDataSource
/// DefaultDataSource: the in-memory data source, a sparse matrix of shared cell values with an
/// optional default value and automatic row numbering. Grids also use it for their
/// column headings and row labels. Rows and columns are 0-based, as for every data source.
#pragma once

#include "db/ModelExport.h"
#include "db/awt/Coordinate.h"
#include "db/awt/Data.h"
#include "db/awt/DataSource.h"
#include "db/awt/genutil/Matrix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace formwork::db::awt {

class FORMWORK_DB_MODEL_EXPORT DefaultDataSource : public DataSource {
public:
    explicit DefaultDataSource(TableViewHost* view, bool useDefaults = false,
                               std::unique_ptr<Data> defaultValue = nullptr);
    ~DefaultDataSource() override;

    void setTableView(TableViewHost* view) override { m_view = view; }
    TableViewHost* getView() override { return m_view; }
    void fetchMode(bool) override {}
    void setDefaultData(std::unique_ptr<Data> value) override;
    void setDefaultData() override;
    bool supportsMeta() override { return false; }
    void setupTableView(TableViewHost& view) override;
    void rollbackCurrentData() override;
    std::shared_ptr<Data> readData(int row, int col) override { return getData(row, col); }
    std::shared_ptr<Data> getData(const Coordinate& c) override { return getData(c.row, c.col); }
    /// A cell without a value of its own answers the default value, shaped for that cell (its
    /// number, or a proxy pointing at it); while someone still holds the one handed out before,
    /// a new one is made for the answer, so that holder's value stays as it was.
    std::shared_ptr<Data> getData(int row, int col) override;
    /// Commits the value of the grid's current cell and the one last edited through this source.
    void commitData() override;
    void setData(int row, int col, std::unique_ptr<Data> value) override;
    void setData(const Coordinate& c, std::unique_ptr<Data> value) override;
    std::string getText(const Coordinate& c) override;
    std::shared_ptr<host::Image> getImage(const Coordinate& c) override;
    void deleteRow(int row) override;
    void undeleteRow(int row) override;
    void insertRow(int row) override;
    int appendRow() override;
    bool supports(const Coordinate& c, int type) override;
    void handleCellEvent(event::CellEvent& e) override;
    void handleTableEvent(event::TableEvent&) override {}
    void handleException(int row, int col, const std::exception& failure) override;
    void refresh() override {}
    void clear() override;
    void save() override {}
    void undoRow(int row) override;
    bool isDataEditable(int, int) override { return true; }
    void setCurrentRow(int) override {}
    int rowState(int) override { return NEW_ROW; }
    int validDataRowRange(int top, int bottom) override;
    int rows() override { return m_data.rows(); }
    int fetchAllRows() override { return rows(); }
    int type(int, int) override { return Data::STRING; }
    void commit(int row, int col) override;
    bool supportsChoice(int, int) override { return false; }
    std::vector<std::shared_ptr<Data>> getChoices(int row, int col) override;
    void setText(int row, int col, std::string_view text) override;
    void insertChar(int row, int col, int position, char32_t c) override;
    void setText(int row, int col, char32_t c) override;
    void appendChar(int row, int col, char32_t c) override;
    void clearText(int row, int col) override;
    void deleteChar(int row, int col, int position) override;
    std::string subString(int row, int col, int start, int end) override;
    void setImage(int row, int col, std::shared_ptr<host::Image> image) override;
    std::string toString(int row, int col) override;
    std::shared_ptr<host::Image> toImage(int row, int col) override;
    /// Orders the rows stably by the texts of `col`: two numbers by value, a number before any
    /// other text, other texts in the default locale's collation (rt::Collator), empty cells
    /// first ascending and last descending. None puts the rows back in the order they had (rows
    /// added meanwhile where they were added, edits kept).
    bool sortRows(int col, SortDirection direction) override;
    /// Keeps the rows whose texts match every criterion: a text with % (any run) or _ (one
    /// character) is a pattern for the whole text; one starting with <, >, <=, >=, <> or =
    /// compares (with a number only numbers match, by value; else collated, empty cells never
    /// matching); any other text matches where
    /// it is part of the cell's text, ASCII case ignored. The other rows are set aside, edits
    /// kept, and come back when the criteria are cleared.
    bool filterRows(const std::vector<std::string>& criteria) override;

    virtual void doAutoNumbering(bool on) { doAutoNumbering(on, m_first); }
    virtual void doAutoNumbering(bool on, int first);
    /// Writes 1, 2, 3 ... into column 0 of every row (from 1 whatever `first` is).
    virtual void redoAutoNumbering();
    /// NullPointerException "Default data value not set" when there is none.
    virtual std::shared_ptr<Data> getDefaultData();

    bool getUseDefault() const { return m_useDefault; }
    bool getAutoNumber() const { return m_autoNumber; }
    int getFirst() const { return m_first; }

protected:
    /// The stored value, made (empty) and stored first when the cell has none.
    virtual Data& fetchData(int row, int col);
    /// The stored value, or null.
    Data* storedData(int row, int col) const;

private:
    /// Remembers the cell an edit went to, so that commitData and rollbackCurrentData find it.
    void noteEdit(int row, int col) { m_editCell = {row, col}; }
    template <class F> void forCurrentValues(F&& f);

    /// The default value, made anew when the one handed out last is still held.
    Data& unheldDefault();

    /// Puts the rows (shown and set aside) in the order and filter asked for now.
    void arrange();
    /// The cell's text, "" for a cell without a value.
    std::string cellText(const genutil::Matrix<std::shared_ptr<Data>>& m, int row, int col) const;

    genutil::Matrix<std::shared_ptr<Data>> m_data;
    TableViewHost* m_view = nullptr;
    bool m_useDefault = false;
    bool m_autoNumber = false;
    int m_first = 0;
    std::shared_ptr<Data> m_defaultValue;
    Coordinate m_editCell{-1, -1};

    /// While sorted or filtered: each shown row's place in the own order, the rows set aside by
    /// the filter and theirs.
    std::vector<std::int64_t> m_rowSeq;
    std::int64_t m_nextSeq = 0;
    int m_sortCol = -1;
    SortDirection m_sortDirection = SortDirection::None;
    std::vector<std::string> m_criteria;
    genutil::Matrix<std::shared_ptr<Data>> m_hidden;
    std::vector<std::int64_t> m_hiddenSeq;
};

} // namespace formwork::db::awt
