// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::Grid
/// Grid: the grid engine packaged for form builders. It binds to a relation view or a record
/// navigator, by object or by a binding string that a mediator resolves, or stands as a plain grid
/// of empty cells sized by its row and column properties; at design time it only records them.
/// Rows and columns count as in TableView: from 1, except where an operation says 0-based.
#pragma once

#include "binding/Bean.h"
#include "binding/NavigatorRef.h"
#include "db/GridExport.h"
#include "db/awt/DataSource.h"
#include "db/awt/TableView.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace formwork::binding {
class BeanClass;
class Mediator;
class QueryNavigator;
class RelationView;
} // namespace formwork::binding

namespace formwork::rt {
class Object;
}

namespace formwork::host {
class TextField;
}

namespace formwork::db::awt {

class DbDataStore;

class FORMWORK_DB_GRID_EXPORT Grid : public TableView, public binding::Bean {
public:
    Grid();
    explicit Grid(int cols);
    explicit Grid(std::int64_t rows);
    Grid(std::int64_t rows, int cols);
    Grid(int cols, const host::Color& background);
    /// The view is referenced and must outlive the grid; it is bound through its name.
    explicit Grid(binding::RelationView& rv);
    Grid(binding::RelationView& rv, int coltoshow);
    /// `master` is not used.
    Grid(binding::RelationView& rv, binding::RelationView* master, int coltoshow);
    ~Grid() override;

    // ---- Drawing ----
    void update(host::Graphics& g) override;
    /// A placeholder at design time.
    void paint(host::Graphics& g) override;
    host::Dimension getPreferredSize() override;

    // ---- Size ----
    virtual int getNumberOfRows() { return rows(); }
    virtual int getNumberOfCols() { return cols(); }
    virtual void resizeColumn(int col, int rightSide) { setColumnSize(col, rightSide); }
    /// A plain grid of `rows` empty rows and `cols` columns, also at design time.
    virtual void setStaticSize(int rows, int cols);
    virtual void setColumnsNumber(int cols);
    virtual int getColumnsNumber();
    virtual void setRowsNumber(int rows);
    virtual int getRowsNumber();

    // ---- Binding ----
    /// Shows every column of the view (referenced; it must outlive the grid or the next binding).
    virtual void setRelationView(binding::RelationView& rv);
    virtual binding::RelationView* getRelationView() { return relation; }
    virtual binding::QueryNavigator* getjdbcDataSource() { return jdbcDataSource; }
    /// The mediator's setter: a navigator or a relation view becomes the grid's data source;
    /// the object last given is not bound again, anything else is only remembered.
    virtual void setjdbcDataSource(rt::Object* value);
    /// "<data source>@All" or "<data source>@<name or number>,...". At run time the mediator
    /// binds to "<data source>@CurrentDataSource"; its BindingException passes through.
    virtual void setDataBinding(const std::string& binding);
    virtual std::string getDataBinding();
    binding::Mediator* getMediator() const { return m_Mediator.get(); }

    // ---- Toolbar buttons as properties ----
    virtual void setAppendButton(bool on);
    virtual bool getAppendButton() { return getHasAppendButton(); }
    virtual void setInsertButton(bool on);
    virtual bool getInsertButton() { return getHasInsertButton(); }
    virtual void setGotoButton(bool on);
    virtual bool getGotoButton() { return getHasGotoButton(); }
    virtual void setUndoButton(bool on);
    virtual bool getUndoButton() { return getHasUndoButton(); }
    virtual void setRestartButton(bool on);
    virtual bool getRestartButton() { return getHasRestartButton(); }
    virtual void setDeleteButton(bool on);
    virtual bool getDeleteButton() { return getHasDeleteButton(); }
    virtual void setUndeleteButton(bool on);
    virtual bool getUndeleteButton() { return getHasUndeleteButton(); }
    virtual void setSaveButton(bool on);
    virtual bool getSaveButton() { return getHasSaveButton(); }

    /// Server mode (off by default): a grid over a relation view of a table with a key reads
    /// only the rows it shows, by key ranges, so Ctrl+End, Go to and the scrollbar reach any
    /// row of a table of any size at once and memory stays bounded (see
    /// RelationView::setServerMode). Applies to the relation view bound now and to the ones
    /// bound later. Fails (SQLException) while the bound view has unsaved changes.
    virtual void setServerMode(bool on);
    virtual bool isServerMode() const { return m_serverMode; }

    // ---- Sorting and filtering from the headings (GridSortFilter.cpp) ----
    /// On: a left click on a column heading orders the rows by that column, ascending; a
    /// second click on it descending; a third brings back the source's own order. An arrow in
    /// the heading shows the order (pointing up ascending, down descending). A relation view
    /// sorts in the database (RelationView::setSortOrder), the in-memory source in memory. Off
    /// by default: a click then does only what the event handler does with it.
    virtual void setSortOnHeadingClick(bool on);
    virtual bool isSortOnHeadingClick() const { return m_sortOnHeadingClick; }
    /// Orders the rows as the heading clicks do (`col` 1-based; None: the source's own order);
    /// false when the rows stay as they were (a source that cannot sort, or one that refused,
    /// pending edits for instance, and told the user why). The edit in the current cell is
    /// written to its row first.
    virtual bool sortByColumn(int col, DataSource::SortDirection direction);
    /// The 1-based column the rows are ordered by, 0 for the source's own order (for a relation
    /// view, the order the view runs with, however it was set).
    int getSortColumn() const;
    DataSource::SortDirection getSortDirection() const;

    /// On: a row of entry fields under the column headings, one per column, holding a value or
    /// a pattern each; Enter in a field filters the rows by every field's text (applyFilterRow),
    /// an empty field puts no condition on its column. Tab and Shift+Tab move between the
    /// fields; Escape empties the field and filters again without it. A relation view filters
    /// in the database by its query-by-example rules (RelationView::setFilter: % and _ are
    /// LIKE patterns, numbers and dates take <, >, <=, >=, <> or =, values are bound), the
    /// in-memory source in memory (DefaultDataSource::filterRows). Off by default; turning it
    /// off shows every row again.
    virtual void setFilterRow(bool on);
    virtual bool isFilterRow() const { return m_filterRow != nullptr; }
    /// The entry field of a column (1-based); null without the filter row or past the columns.
    host::TextField* getFilterField(int col);
    /// Filters the rows by the fields' texts, as Enter does; false when the rows stay as they
    /// were (as for sortByColumn).
    virtual bool applyFilterRow();

    void routeEvent(event::CellEvent& e) override;
    using TableView::redrawCell;
    void redrawCell(TableCell* c, bool makeVisible, bool repaint) override;
    void redrawColHeadingCell(int col) override;
    void drawHeadings(int n) override;
    void doLayout() override;
    /// The headings take the font's height, and the filter row's below it.
    void setHeadingFont(const host::Font& f, int col) override;

    /// "getjdbcDataSource()" and "setjdbcDataSource(Value)", for the mediator.
    static const binding::BeanClass& beanClass();
    const binding::BeanClass& getBeanClass() const override;

private:
    void setupMediator();
    /// The binding string as the store's column list.
    std::string columnList() const;
    /// appendRow() `rows` times, then the "Column:<i>" headings; a failure is printed and ends it.
    void rowAndHeadingBlock(int rows);
    /// A fresh in-memory source of the grid's own.
    void makePlainSource();
    /// A replaced source and store, let go when the binding operation has let its locks go.
    struct Retired {
        std::unique_ptr<DataSource> source;
        std::unique_ptr<DbDataStore> store;
        ~Retired();
    };
    /// Attaches a database source over `store`; the previous source and store go to `retired`.
    template <class Store> void attachStore(std::unique_ptr<Store> store, Retired& retired);
    void paintPlaceholder(host::Graphics& g);

    /// The relation view behind the grid's database source, null for any other source.
    binding::RelationView* sortedView() const;
    /// The arrow of the sorted column, over its heading as last drawn.
    void drawSortArrow();
    /// Puts the filter fields under their headings (hidden for columns off screen).
    void placeFilterFields();
    int filterRowHeight() const;
    struct FilterRow;
    /// Shared for its deleter: the type is complete only in GridSortFilter.cpp.
    std::shared_ptr<FilterRow> m_filterRow;

    bool m_sortOnHeadingClick = false;
    int m_sortColumn = 0;
    DataSource::SortDirection m_sortDirection = DataSource::SortDirection::None;
    /// The source the order was asked of: another source has its own order.
    const DataSource* m_sortSource = nullptr;

    std::unique_ptr<binding::Mediator> m_Mediator;
    std::string m_GetMethods[1] = {"getjdbcDataSource()"};
    std::string m_SetMethods[1] = {"setjdbcDataSource(Value)"};
    rt::Object* m_DataSource = nullptr;
    binding::NavigatorRef jdbcDataSource;
    binding::RelationView* relation = nullptr;
    int numOfRows = 0;
    int numOfCols = 0;
    std::string m_DataBinding;
    /// Drops the bound store after writing the current cell's edit (an empty binding).
    void unbindSource();
    /// The column list the bound store was made with (see setjdbcDataSource).
    std::string m_boundColumns;

    /// What the grid shows: the source it attached and, for a database one, its store.
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<DbDataStore> m_store;
    /// Binding may come from the mediator's thread while the application configures the grid.
    std::recursive_mutex m_bindLock;
    bool m_serverMode = false;
};

} // namespace formwork::db::awt
