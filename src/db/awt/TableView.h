// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::TableView
/// TableView: the grid engine, a panel that shows the cells of a DataSource with column headings,
/// row labels, a locked block of leading columns, hidden columns, cascading styles, selection and
/// its own scrollbars, drawn through one off-screen image.
///
/// Numbering. Public operations count rows and columns from 1 (0 stands for "heading" in the
/// selection operations); operations marked 0-based, and everything the data source, cells,
/// coordinates and style records see, count from 0.
///
/// Drawing. All drawing goes into the off-screen image under the grid's draw lock (one per grid),
/// so redraws asked for from several threads run one after the other, each at once on its
/// calling thread, and the data source's fetch-mode bracket never nests. When a drawing operation
/// ends, the finished image is copied to the screen under the same lock, so the screen only ever
/// receives whole frames. The toolkit's own paints (which run holding the screen image's lock)
/// only try the draw lock: when another thread is drawing they leave the screen as it is and the
/// drawer copies when it is done; a rebuild they find necessary (the grid was resized) follows at
/// once on the event thread. So no thread ever waits for the draw lock while holding the screen.
///
/// Input (mouse, keys, wheel, focus, scrolling) lives in TableViewInput.cpp and
/// TableViewScroll.cpp; jumps to rows the source has not fetched yet (Ctrl+End, go to, the
/// scrollbar's end) in TableViewJump.cpp; the row toolbar and the routing of cell and table
/// events in TableViewToolbar.cpp and TableViewEvents.cpp, with DefaultTvEventHandler doing the
/// default work.
///
/// Far rows. rows() counts the rows fetched so far. A jump that needs rows past them has the
/// source fetch up to the row first, in steps: when that takes more than a moment the steps go
/// on from the event queue, the grid shows how many rows it has read, ignores other input and
/// stops at Escape (keeping what it read). Messages for the user (a row past the end, a refused
/// go-to, a stopped fetch) go to the event handler and, through the data source, to the
/// listeners of its rows (a navigator's status bar).
///
/// Threads. Drawing may be asked for from any thread. Configuration and data operations run on
/// one thread at a time (the event thread or the application's); the ones that replace what
/// drawing walks (columns, the data source, the cells) take the draw lock. Debug builds assert
/// the rules they can check: fetch brackets, screen copies, the current cell, the cell store and
/// the column state change only on the thread that holds the draw lock.
///
/// Implementation files: TableView.cpp (construction, columns, headings, cells, style
/// resolution, rows and data, current cell), TableViewPaint.cpp (image, redraws, printing),
/// TableViewGeometry.cpp (positions, bounds, visible rows, scrollbars), TableViewStyle.cpp (style
/// settings), TableViewSelection.cpp (selection), TableViewEvents.cpp (event routing),
/// TableViewToolbar.cpp (the row toolbar).
#pragma once

#include "db/ViewExport.h"
#include "db/awt/Coordinate.h"
#include "db/awt/TableViewHost.h"
#include "db/awt/genutil/Matrix.h"
#include "host/AdjustmentListener.h"
#include "host/Color.h"
#include "host/Dimension.h"
#include "host/FocusListener.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "host/Panel.h"
#include "host/Rectangle.h"
#include "rt/BitSet.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace formwork::host {
class ActionEvent;
class Button;
class Frame;
class Graphics;
class Image;
class MouseWheelEvent;
} // namespace formwork::host

namespace formwork::rt {
class ResourceBundle;
}

namespace formwork::db::awt::awt {
class Scroller;
class Spacer;
} // namespace formwork::db::awt::awt

namespace formwork::db::awt::event {
class CellListener;
class TableListener;
class TableEvent;
class ToolbarAdapter;
} // namespace formwork::db::awt::event

namespace formwork::db::awt {

class CellHints;
class Data;
class DataSource;
class DefaultDataSource;
class TableCell;
class TextField;
class TvEventHandler;

class FORMWORK_DB_VIEW_EXPORT TableView : public host::Panel,
                                          public TableViewHost,
                                          public host::AdjustmentListener,
                                          public host::FocusListener {
public:
    /// Row-heading label styles.
    static constexpr int AUTONUMBER = 0;
    static constexpr int BLANK = 1;
    static constexpr int USER_DEFINED = 2;
    /// Cell-kind tags offered to applications (not the TableCell kinds).
    static constexpr int TABLE_CELL = 1;
    static constexpr int CORNER_CELL = 2;
    static constexpr int COLUMN_HEADING = 3;
    static constexpr int ROW_HEADING = 4;
    /// Component names of the standard toolbar buttons.
    static constexpr const char* gotoName = "GOTO";
    static constexpr const char* deleteName = "DELETE";
    static constexpr const char* insertName = "INSERT";
    static constexpr const char* saveName = "SAVE";
    static constexpr const char* restartName = "RESTART";
    static constexpr const char* undoName = "UNDO";
    static constexpr const char* undeleteName = "UNDELETE";
    static constexpr const char* appendName = "APPEND";
    /// Longest interval between two clicks on the current cell that makes a double click.
    static constexpr std::int64_t CLICKTHRESHOLD = 250;
    /// Vertical alignment; LEFT, CENTER and RIGHT come from TableViewHost.
    static constexpr int TOP = 0;
    static constexpr int BOTTOM = 2;
    /// Line styles.
    static constexpr int NO_LINE = 0;
    static constexpr int THIN_LINE = 1;
    static constexpr int THICK_LINE = 2;
    static constexpr int DASHED_LINE = 3;

    /// The library's resource bundle "varkin.brio.db.resources.ResBundle".
    static const rt::ResourceBundle& resBundle();

    /// The eight class-wide toolbar labels, read from the bundle by every construction.
    struct ToolbarLabels {
        std::string appendRowLabel, deleteRowLabel, insertRowLabel, gotoRowLabel, saveLabel,
            restartLabel, undoRowLabel, undeleteRowLabel;
    };
    static ToolbarLabels toolbarLabels();

    /// The same as TableView(0, white).
    TableView();
    /// The same as TableView(cols, white).
    explicit TableView(int cols);
    /// The same as TableView(rows, 0).
    explicit TableView(std::int64_t rows);
    /// In-memory grid: `rows` empty rows numbered from 1, `cols` columns headed "Column:" + n.
    TableView(std::int64_t rows, int cols);
    /// In-memory grid with `cols` columns of width 0, no headings, background `bg`.
    TableView(int cols, const host::Color& bg);
    /// Grid over `ds` (referenced, not owned); columns and headings come from `ds` when it
    /// supports meta information.
    explicit TableView(DataSource* ds);
    ~TableView() override;

    /// Set to the bound relation view's name by the grid component; the grid itself never reads
    /// it.
    std::string name;

    // ---- Toolkit overrides ----
    void show() override;
    using host::Component::show;
    host::Dimension preferredSize() override;
    host::Dimension minimumSize() override;
    void doLayout() override;
    void paint(host::Graphics& g) override;
    void update(host::Graphics& g) override;
    void print(host::Graphics& g) override;
    void addNotify() override;

    // ---- Construction and data source ----
    virtual void assignDefaults();
    /// Clears the grid, then attaches `ds` (referenced) as the data-source constructor does.
    virtual void setDataSource(DataSource* ds);
    virtual void setDataSource(DataSource* ds, int first);
    virtual DataSource* getDataSource() { return dataSource; }
    void setAutoRedraw(bool on) override { m_autoRedraw = on; }
    bool getAutoRedraw() override { return m_autoRedraw; }
    virtual void disableDrawing() { m_disableDrawing = true; }
    virtual void enableDrawing() { m_disableDrawing = false; }
    virtual bool isDrawingEnabled() { return !m_disableDrawing; }
    /// The nearest enclosing frame, or null when the grid is in none.
    virtual host::Frame* frame();

    // ---- Event handler ----
    virtual void installDefaultEventHandler();
    /// The grid owns the handler from now on.
    virtual void installEventHandler(std::unique_ptr<TvEventHandler> h);
    /// Null for a grid made over a data source until a handler is installed; until then its row
    /// toolbar acts as DefaultTvEventHandler does.
    TvEventHandler* getEventHandler() const { return m_eventHandler.get(); }

    // ---- Columns ----
    /// Discards every style record and makes n columns of width 0 (cells, headings, data and the
    /// selection are kept).
    void createColumns(int n) override;
    int cols() const override { return int(m_splitters.size()) - 1; }
    virtual int getColumnWidth(int col);
    virtual int getColumnSize(int col) { return getColumnWidth(col); }
    virtual void setColumnSize(int col, int width);
    /// Columns 1 ... col never scroll (0: none).
    virtual void setLockedColumn(int col);
    virtual int getLockedColumn() { return m_lockedColumn + 1; }
    virtual bool isColumnLocked(int col);
    virtual void setFillLastColumn(bool on) { m_fillLastColumn = on; }
    virtual bool getFillLastColumn() { return m_fillLastColumn; }
    virtual bool isColumnVisible(int col);
    void showColumn(int col, bool show) override;
    virtual void setPreferredRowCount(int n) { m_preferredRowCount = n; }
    virtual int getPreferredRowCount() { return m_preferredRowCount; }
    virtual void setPreferredWidth(int w) { m_preferredPixelWidth = w; }
    virtual int getPreferredWidth() { return m_preferredPixelWidth; }

    // ---- Headings and row headings ----
    /// The grid keeps `cell` as the heading of column `col`.
    virtual void setHeading(std::shared_ptr<TableCell> cell, const std::string& text, int col,
                            int chars);
    void setHeading(const std::string& text, int col, int chars) override;
    virtual void setHeadingSize(int col, int chars);
    virtual std::string getHeading(int col);
    virtual void setHeadingHeight(int h);
    virtual int getHeadingHeight() { return m_headingHeight; }
    virtual void setCellHeight(int h);
    virtual int getCellHeight() { return m_cellHeight; }
    /// The grid draws a copy of `c`.
    virtual void setCornerCell(TableCell& c);
    virtual void setDefaultRowHeadingCell(TableCell& c);
    virtual void useRowHeadings(bool on) { m_useRowHeadings = on; }
    virtual bool isUsingRowHeadings() { return m_useRowHeadings; }
    virtual void setRowHeadingWidth(int w) { m_rowHeadingWidth = w; }
    virtual int getRowHeadingWidth() { return m_rowHeadingWidth; }
    void setRowLabelHeadingStyle(int s) override;
    virtual int getRowLabelHeadingStyle() { return m_rowHeadingLabelStyle; }
    virtual void setRowHeadingAlignment(int a);
    virtual int getRowHeadingAlignment();
    virtual int getFirstAutoNumber() { return m_firstNumber; }
    virtual void setupAutonumbering(int first);
    virtual void setupAutonumbering(int first, int pixels);
    virtual void setDefaultRowData(const std::string& s);
    virtual void setDefaultRowData(std::unique_ptr<Data> d);

    // ---- Cells and values (row and column 0-based where marked) ----
    /// 0-based: the current cell there, else the unique cell, else the positioned prototype.
    virtual TableCell* getCell(int row, int col);
    virtual TableCell* getCell(const Coordinate& c) { return getCell(c.row, c.col); }
    /// 0-based: the prototype for the position, reset and moved there.
    virtual TableCell* getDefaultCell(int row, int col);
    /// 0-based: the unique cell there, or a fresh copy of the prototype marked as default.
    virtual std::shared_ptr<TableCell> getUniqueCell(int row, int col);
    virtual void addCellFromDefault(TableCell* cell);
    virtual void addCell(TableCell& cell, const std::string& text);
    virtual void addTextCell(int row, int col, const std::string& s);
    virtual void addImageCell(int row, int col, std::shared_ptr<host::Image> i);
    virtual void addCell(int row, int col, const std::string& s, std::shared_ptr<host::Image> i);
    virtual std::string getCellText(int row, int col);
    /// Fails with DataNotAvailable as the data source does.
    virtual std::shared_ptr<Data> getCellData(int row, int col);
    host::FontMetrics getCellFontMetrics(TableCell* c) override;
    void clear() override;
    /// Application objects per cell position (referenced, not owned).
    virtual void setStore(TableCell& cell, rt::Object* o);
    /// NullPointerException "No object store for cell row=" + row + " col=" + col.
    virtual rt::Object* getStore(TableCell& cell);
    virtual bool isStored(TableCell& cell);
    virtual bool validRow(int row);
    virtual bool validCol(int col) { return col >= 0 && col < cols(); }

    // ---- Per-cell style resolution (called by CellHints while drawing) ----
    int getCellAlignment(TableCell* c) override;
    host::Color getCellFG(TableCell* c) override;
    host::Color getCellBG(TableCell* c) override;
    bool getCellEditable(TableCell* c) override;
    bool getCellHighlighted(TableCell* c) override;
    host::Font getCellFont(TableCell* c) override;
    rt::Object* getCellStorage(TableCell* c) override;
    host::Component* getCellControl(TableCell* c) override;
    void putLineStyles(TableCell* c, CellHints& h) override;
    /// Record lookups, 0-based; null where no record exists.
    virtual CellHints* getCellHints(int row, int col);
    virtual CellHints* getRowHints(int row);
    virtual CellHints* getColHints(int col);
    CellHints* getRowHeadingHints(int row) override;
    virtual CellHints* getHeadingHints(int row, int col);
    virtual void addRowHint(int row, std::unique_ptr<CellHints> hints);
    virtual void addCellHint(int row, int col, std::unique_ptr<CellHints> hints);

    // ---- Cell classification ----
    bool cornerCell(const TableCell* c) override;
    bool colHeadingCell(const TableCell* c) override;
    bool rowHeadingCell(const TableCell* c) override;

    // ---- Rows and data ----
    virtual int rows();
    virtual int appendRow();
    virtual void insertRow(int beforeRow);
    virtual void deleteRow(int row);
    virtual void undeleteRow(int row);
    virtual void undoRow(int row);
    int rowState(int row) override;
    virtual void commitCurrentCell();
    virtual void undoCurrentCell();
    virtual void save();
    virtual void restart() { refresh(); }
    virtual void refresh();
    /// 0-based; goes to the event handler when one is installed.
    void handleException(int row, int col, const std::exception& ex) override;
    /// The 1-based row of the next (or previous) cell of column `col` whose text contains
    /// `query`, or -1.
    virtual int findSubstring(const std::string& query, int col, bool forward, bool useCase);

    // ---- Current cell and capture ----
    TableCell* getCurrentCell() override { return m_currSelectedCell.get(); }
    /// Null without a current cell.
    virtual std::shared_ptr<Data> getCurrentCellData();
    /// 1-based, or nullopt without a current cell.
    virtual std::optional<Coordinate> getCurrentCellCoordinates();
    virtual void clearCurrentCell();
    virtual void setCurrentCell(int row, int col);
    /// Moves the focus from `lost` to `get` (either may be null).
    virtual void sendFocusEvents(std::shared_ptr<TableCell> lost, std::shared_ptr<TableCell> get);
    void setCapture() override;
    void setCapture(TableCell* c) override;
    void lostCapture() override;
    virtual bool cellHasCapture() { return m_currCaptureCell != nullptr; }
    virtual bool captureByHeading();
    virtual bool captureByRowHeading();

    // ---- Screen, image and redraws ----
    virtual bool printMode() override { return m_printMode; }
    /// A full redraw into the image and a copy to the screen, at once on the calling thread;
    /// failures are printed and swallowed. Nothing while drawing is disabled.
    void redrawAsync() override;
    virtual void redraw();
    virtual void redraw(bool repaint);
    virtual void forceRedraw(bool repaint);
    virtual bool drawFrame() { return m_drawFrame; }
    virtual bool drawFrame(bool on);
    void redrawCell(TableCell* c) override { redrawCell(c, true); }
    virtual void redrawCell(TableCell* c, bool makeVisible) { redrawCell(c, makeVisible, true); }
    virtual void redrawCell(TableCell* c, bool makeVisible, bool repaint);
    virtual void redrawCell(int row, int col, bool makeVisible) {
        redrawCell(row, col, makeVisible, true);
    }
    virtual void redrawCell(int row, int col, bool makeVisible, bool repaint);
    void redrawRow(int row) override;
    void redrawAroundCell(TableCell* c) override;
    virtual void redrawColHeadingCell(int col);
    virtual void redrawRowHeadingCell(int row);
    virtual void redrawCornerCell(host::Graphics& g);
    virtual void drawHeadings(int n);
    virtual void drawRowHeadings(host::Graphics& g, int n);
    virtual void drawRows(int count, int firstRow);
    virtual void frameCurrentCells();
    virtual void drawTableBoundary();
    virtual void showScrollbars();
    virtual void setupSpacer();

    // ---- Geometry ----
    host::Rectangle getCellBounds(TableCell* c, host::Rectangle* b) override;
    virtual host::Rectangle getCellBounds(TableCell* c) { return getCellBounds(c, nullptr); }
    /// 0-based; IllegalArgumentException "Column # " + col + " is hidden".
    virtual host::Rectangle getCellBounds(const Coordinate& p, host::Rectangle* b);
    virtual host::Rectangle getHeadingCellBounds(const Coordinate& p, host::Rectangle* b);
    virtual host::Rectangle getRowHeadingBounds(TableCell* c, host::Rectangle* b);
    virtual int getRowHeight(int /*row*/) { return m_cellHeight + 1; }
    virtual int getRowStartY(int row);
    virtual std::vector<int> getColStartPositions();
    virtual int getColumnStartX(int col, bool includeRowHeadings);
    virtual bool isRowDisplayed(int row);
    virtual bool isColumnDisplayed(int col);
    virtual int lastVisibleCol();
    virtual host::Rectangle getClientArea();
    virtual host::Rectangle getTableBounds(host::Rectangle& r);
    virtual host::Rectangle getTableBounds();
    virtual host::Rectangle getVisibleCellBoundary();
    virtual host::Dimension getPageSize();

    // ---- Visible rows and scrolling into view ----
    virtual int getTopRow() { return m_topRow; }
    virtual void setTopRow(int row);
    virtual void setTopRow() { setTopRow(-1); }
    virtual int getNumberOfVisibleRows();
    virtual bool isCellVisible(const Coordinate* p);
    virtual bool isCellVisible(int row, int col);
    void makeCellVisible(int row, int col) override;
    /// The auxiliary control follows its owner; there is none until grid interaction adds them.
    virtual void moveAuxControl();
    virtual void hideAuxControl(bool tempHide, bool keepFocus);

    // ---- Input, focus and scrolling ----
    /// Mouse and key intake, in grid coordinates; the toolkit's listeners hear the event after.
    virtual void mousePressed(host::MouseEvent& e, int x, int y);
    virtual void mouseReleased(host::MouseEvent& e, int x, int y);
    virtual void mouseDragged(host::MouseEvent& e, int x, int y);
    virtual void mouseMoved(host::MouseEvent& e, int x, int y);
    /// The pointer shape goes back to the default cursor.
    virtual void mouseExited(int x, int y);
    virtual void keyPressed(host::KeyEvent& e);
    virtual void keyReleased(host::KeyEvent& e);
    /// 0-based row under y; the 0-based column under x (-1 over the row headings).
    virtual int cellRow(int y);
    virtual int columnClicked(int x);
    /// Dragging column edges and row lines: feedback lines, and the new sizes on release.
    virtual void handleColDrag(int x);
    virtual void handleRowDrag(int y);
    /// `col` 1-based, `rightSide` in data-area coordinates.
    virtual void adjustColumnSide(int col, int rightSide);
    /// Whether (x, y) lies within 3 pixels of the bottom line of a row on screen.
    virtual bool resizeClick(int x, int y);
    virtual void handleRowHeadingMove(int x, int y);
    /// 1-based: drops the focus when it is in `row`, else scrolls to the row.
    void setFocusToRow(int row) override;
    void moveCurrentToRow(int row) override;
    void redrawRows(const std::vector<int>& rows) override;
    /// Forgets the current and capture cells and the scroll position, then redraws.
    void refreshView() override;
    /// Goes to a 1-based row, once the source has fetched up to it: it becomes the data source's
    /// current row and the top row, and the current cell (when there is one) moves to it in its
    /// column. A row past the end goes to the last one and tells the user so; a row below 1 is
    /// refused with a message and moves nothing.
    virtual void gotoRow(int row);
    /// Ctrl+End: the current cell goes to the last column of the real last row, once the source
    /// has fetched every row.
    virtual void gotoLastRow();
    /// The last page of the real rows goes on screen (the vertical scrollbar dragged to its end),
    /// once the source has fetched every row; the current cell stays.
    virtual void scrollToLastPage();
    /// Whether a jump is waiting for its rows (the grid then ignores input but Escape).
    bool isFetching() const { return m_jump.has_value(); }
    /// Stops the fetch of a waiting jump: the rows read so far stay, the grid stays where it was,
    /// and the user is told. Nothing without one.
    virtual void stopFetching();
    /// A message for the user where no caller can be told: the event handler hears it as a
    /// failure of no cell (printed without one), and the data source passes it to the listeners
    /// of its rows, so a navigator's status bar shows it.
    virtual void reportMessage(const std::exception& message);
    /// A text of the library's bundle with {0}, {1} ... replaced by `args`.
    static std::string bundleText(const char* key, std::initializer_list<std::string> args);
    /// 0-based tops; both stay within 0 ... rows - page rows.
    virtual void scrollUpTo(int newTop);
    virtual void scrollDownTo(int nextTop);
    virtual void scrollUpDownAbsolute(int row);
    virtual void scrollLineUp();
    virtual void scrollLineDown();
    virtual void scrollPageUp();
    virtual void scrollPageDown();
    /// The auxiliary control: one component at a time, added to the grid as a child (the grid does
    /// not own it) and owned by the cell at its owner's coordinates.
    virtual host::Component* registerAuxControl(host::Component* aux, TableCell* owner);
    virtual host::Component* registerAuxControl(TableCell* owner);
    /// IllegalArgumentException "Only control owner may unregister the aux control".
    virtual host::Component* getAuxControl(TableCell* owner);
    virtual TableCell* getAuxOwner();
    virtual void unregisterAuxControl(TableCell* owner);
    virtual bool isAuxOwner(TableCell* c);
    virtual void showAuxControl();
    virtual void hideAuxControl() { hideAuxControl(false, true); }
    virtual bool isAuxVisible();
    /// NullPointerException "AuxControl not set" without a control.
    virtual host::Rectangle getAuxControlRegion();
    virtual host::Rectangle setAuxArea(int x, int y, int w, int h) { return {x, y, w, h}; }
    /// The placements below, above and on the roomier side of the owner's bounds `b`, for the
    /// control's preferred size `p` in a grid of `size` above a toolbar of height `tb`.
    virtual host::Rectangle bestFitBelow(const host::Rectangle& b, host::Dimension p,
                                         const host::Dimension& size);
    virtual host::Rectangle bestFitAbove(const host::Rectangle& b, host::Dimension p,
                                         const host::Dimension& size);
    virtual host::Rectangle bestFit(const host::Rectangle& b, host::Dimension p,
                                    const host::Dimension& size, int tb);

    // ---- Style settings (1-based) ----
    virtual void setColBgColor(int col, const host::Color& c);
    virtual void setRowBgColor(int row, const host::Color& c);
    virtual void setCellBgColor(int row, int col, const host::Color& c);
    virtual void setColFgColor(int col, const host::Color& c);
    virtual void setRowFgColor(int row, const host::Color& c);
    virtual void setCellFgColor(int row, int col, const host::Color& c);
    virtual void setColFont(int col, const host::Font& f);
    virtual void setRowFont(int row, const host::Font& f);
    virtual void setCellFont(int row, int col, const host::Font& f);
    virtual host::Font getColFont(int col);
    /// The prototypes are shared by the style records that name them.
    virtual void setColDefaultCell(int col, std::shared_ptr<TableCell> cell);
    virtual void setRowDefaultCell(int row, std::shared_ptr<TableCell> cell);
    virtual TableCell* getColDefaultCell(int col);
    void setColEditable(int col, bool on) override;
    virtual void setRowEditable(int row, bool on);
    virtual void setCellEditable(int row, int col, bool on);
    virtual bool getColEditable(int col);
    void setColumnAlignment(int col, int a) override;
    virtual void clearCellHint(int row, int col, int bit);
    virtual void clearRowHint(int row, int bit);
    virtual bool isCellHintSet(int row, int col, int bit);
    virtual bool isRowHintSet(int row, int bit);
    virtual void setHeadingFont(const host::Font& f, int col);
    virtual host::Font getHeadingFont(int col);
    virtual void setHeadingColors(int col, const host::Color& fg, const host::Color& bg);
    virtual host::Color getHeadingFg(int col);
    virtual host::Color getHeadingBg(int col);
    virtual void setHeadingEditable(int col, bool on);
    virtual bool getHeadingEditable(int col);
    virtual void setColumnHorizontalLineStyle(int col, int style);
    virtual int getColumnHorizontalLineStyle(int col);
    virtual void setColumnHorizontalLineColor(int col, const host::Color& c);
    virtual host::Color getColumnHorizontalLineColor(int col);
    virtual void setColumnLeftLineStyle(int col, int style);
    virtual int getColumnLeftLineStyle(int col);
    virtual void setColumnLeftLineColor(int col, const host::Color& c);
    virtual host::Color getColumnLeftLineColor(int col);
    virtual void setColumnRightLineStyle(int col, int style);
    virtual int getRightLineStyle(int col);
    virtual void setColumnRightLineColor(int col, const host::Color& c);
    virtual host::Color getColumnRightLineColor(int col);
    virtual void setHorizontalLineStyle(int style);
    virtual void setSideLineStyle(int style);
    virtual void setRowTopLineStyle(int row, int style);
    virtual void setRowTopLineColor(int row, const host::Color& c);
    virtual void setRowBottomLineStyle(int row, int style);
    virtual void setRowBottomLineColor(int row, const host::Color& c);
    virtual void setRowVerticalLineStyle(int row, int style);
    /// The row's left line style, or -1 without a row record; `style` is only checked.
    virtual int getRowVerticalLineStyle(int row, int style);
    virtual void setRowVerticalLineColor(int row, const host::Color& c);
    /// The row's left line colour, or nullopt without a row record.
    virtual std::optional<host::Color> getRowVerticalLineColor(int row, int unused);
    virtual void setCellLineStyles(int row, int col, int top, int left, int bottom, int right);
    virtual void setCellLineStyles(int row, int col, const host::Color& top,
                                   const host::Color& left, const host::Color& bottom,
                                   const host::Color& right);

    // ---- Selection (1-based, 0 standing for the heading) ----
    virtual bool isRowSelected(int row);
    virtual bool isCellSelected(int row, int col);
    virtual bool isColumnSelected(int col);
    bool isViewSelected() override;
    virtual void toggleCell(int row, int col);
    virtual std::vector<Coordinate> getSelectedCells();
    virtual int getFirstSelectedRow();
    virtual std::vector<int> getSelectedRows();
    virtual std::vector<int> getSelectedCols();
    virtual bool isRowSet(int row) { return isRowSelected(row); }
    virtual void setRow(int row, bool on);
    virtual void toggleRow(int row) { setRow(row, !isRowSelected(row)); }
    virtual void toggleCol(int col);
    virtual void toggleAll();
    virtual void clearAllSelections();
    virtual void setSelectionBase(int row, int col) { m_selectionBase = Coordinate(row, col); }
    virtual bool isSelectionBaseSet() { return m_selectionBase.has_value(); }
    virtual bool isRangeSelected() { return m_selectionLimit.has_value(); }
    virtual void eraseRangeSelection() { setRange(false); }
    virtual void setRange(bool on);
    virtual void clearRangeSelection();
    virtual void selectRange(int limitRow, int limitCol);
    virtual void selectRange(int baseRow, int baseCol, int limitRow, int limitCol);
    virtual void toggleBit(int bit);
    virtual int tx4Sxn(int row) { return row * (cols() + 1); }
    virtual int tx4Sxn(int row, int col) { return row * (cols() + 1) + col; }
    virtual int sxnRows(int cols);
    std::optional<Coordinate> getSelectionBase() const { return m_selectionBase; }
    std::optional<Coordinate> getSelectionLimit() const { return m_selectionLimit; }

    // ---- Event routing ----
    void routeEvent(event::CellEvent& e) override;
    virtual void routeTableEvent(event::TableEvent& e);
    virtual void addCellListener(event::CellListener* l);
    virtual void removeCellListener(event::CellListener* l);
    virtual void addTableListener(event::TableListener* l);
    virtual void removeTableListener(event::TableListener* l);
    rt::Object* eventSource() override { return this; }

    // ---- Toolbar and event routing ----
    /// The standard buttons: add…Button() adds one labelled with the class-wide label (nothing
    /// when one with that label is there); add…Button(label) replaces it and makes `label` the
    /// class-wide label; remove…Button() takes it away.
    virtual void addAppendButton();
    virtual void addAppendButton(const std::string& label);
    virtual void removeAppendButton();
    virtual void addInsertButton();
    virtual void addInsertButton(const std::string& label);
    virtual void removeInsertButton();
    virtual void addDeleteButton();
    virtual void addDeleteButton(const std::string& label);
    virtual void removeDeleteButton();
    virtual void addSaveButton();
    virtual void addSaveButton(const std::string& label);
    virtual void removeSaveButton();
    virtual void addRestartButton();
    virtual void addRestartButton(const std::string& label);
    virtual void removeRestartButton();
    virtual void addUndeleteButton();
    virtual void addUndeleteButton(const std::string& label);
    virtual void removeUndeleteButton();
    virtual void addUndoButton();
    virtual void addUndoButton(const std::string& label);
    virtual void removeUndoButton();
    /// The go-to group: a button and a 4-column text field, both named "GOTO".
    virtual void addGotoButton();
    virtual void removeGotoButton();
    /// A button named `name` (nothing when the toolbar holds one labelled `label` already).
    virtual void addToolbarButton(const std::string& name, const std::string& label);
    /// The first toolbar button named `name` leaves the toolbar (and is destroyed).
    virtual void removeToolbarButton(const std::string& name);
    /// Any component, referenced: the caller keeps it alive.
    virtual void addToToolbar(host::Component* c);
    virtual void removeFromToolbar(host::Component* c);
    virtual bool isToolbarComponent(const rt::Object* o);
    virtual void setToolbarBackground(const host::Color& c);
    virtual host::Color getToolbarBackground();
    virtual bool getHasAppendButton() { return m_HasAppendButton; }
    virtual bool getHasInsertButton() { return m_HasInsertButton; }
    virtual bool getHasGotoButton() { return m_HasGotoButton; }
    virtual bool getHasUndoButton() { return m_HasUndoButton; }
    virtual bool getHasRestartButton() { return m_HasRestartButton; }
    virtual bool getHasDeleteButton() { return m_HasDeleteButton; }
    virtual bool getHasUndeleteButton() { return m_HasUndeleteButton; }
    virtual bool getHasSaveButton() { return m_HasSaveButton; }
    /// A toolbar action as a TOOLBAR_EVENT table event (the go-to button's carries the go-to
    /// text), routed like every table event.
    virtual void toolbarActionPerformed(host::ActionEvent& e);

    /// Focus and scrollbar listeners: the focus one is not registered by the grid itself; the
    /// scrollbars' adjustments are handled with grid interaction.
    void focusGained(host::FocusEvent& e) override;
    void focusLost(host::FocusEvent& e) override;
    void adjustmentValueChanged(host::AdjustmentEvent& e) override;

protected:
    /// After the source's rows changed as a whole (a refresh, a new order or filter): no current
    /// cell, the top row first, the grid redrawn.
    void rowsRearranged();
    /// Cells are shared between their matrix slot and the current-cell reference, so a slot holds
    /// a shared reference.
    using CellSlot = std::unique_ptr<std::shared_ptr<TableCell>>;

    /// The draw lock held for one drawing operation; nested sections on one thread join the
    /// outermost, which publishes the finished image and copies it to the screen when asked.
    class DrawSection {
    public:
        explicit DrawSection(TableView& view);
        ~DrawSection();
        DrawSection(const DrawSection&) = delete;
        DrawSection& operator=(const DrawSection&) = delete;

    private:
        TableView& m_view;
        std::unique_lock<std::recursive_mutex> m_lock;
    };

    /// Puts the data source in fetch mode for the span of a multi-cell pass; nested brackets
    /// (under the draw lock) join the outermost, so the source sees one bracket per pass.
    class FetchBracket {
    public:
        explicit FetchBracket(TableView& view);
        ~FetchBracket();
        FetchBracket(const FetchBracket&) = delete;
        FetchBracket& operator=(const FetchBracket&) = delete;

    private:
        TableView& m_view;
    };

    void processEvent(host::AWTEvent& e) override;
    /// Input intake (TableViewInput.cpp): the grid's own handling, then the toolkit's listeners.
    void processMouseEvent(host::MouseEvent& e) override;
    void processMouseMotionEvent(host::MouseEvent& e) override;
    void processMouseWheelEvent(host::MouseWheelEvent& e) override;
    void processKeyEvent(host::KeyEvent& e) override;
    /// The wheel scrolls the rows by its lines (a page less one for a block scroll), fetching as
    /// scrolling down does; the current cell stays.
    virtual void mouseWheelMoved(host::MouseWheelEvent& e);
    virtual void processCellEvent(event::CellEvent& e);
    virtual void processTableEvent(event::TableEvent& e);

    /// The class-wide set-up every construction and setDataSource starts with.
    static void initDefaults();
    /// The class-wide row-heading and corner prototype.
    static TableCell& defaultHeadingCell();
    /// Reads the eight toolbar labels from the bundle into the class-wide label fields.
    static void readToolbarLabels();
    /// Makes the toolbar adapter that routes toolbar actions.
    void makeToolbarAdapter();

    /// The (ds) constructor's steps, shared by setDataSource.
    void attach(DataSource* ds);
    /// clear() without redrawing; the source is emptied only when asked.
    void clearView(bool clearSource);
    /// Keeps lockedColumn, leftCol and hsbPosition inside the column range.
    void normalizeColumns();
    /// The column's style record, 0-based; IllegalArgumentException for a column the grid does
    /// not have.
    CellHints& colRecord(int col);
    /// The heading record of a 1-based column, made when missing for a column the grid has.
    CellHints& headingRecord(int col);
    /// Row and cell records (0-based), made on first use.
    CellHints& rowRecord(int row);
    CellHints& cellRecord(int row, int col);
    /// Width of row headings where they take room (0 when they are not used).
    int rowHeadingOffset() const { return m_useRowHeadings ? m_rowHeadingWidth : 0; }
    /// Plain width of a 0-based column from its edges.
    int edgeWidth(int col) const {
        assert(col >= 0 && col + 1 < int(m_splitters.size()) &&
               "edgeWidth of a column the grid has");
        return m_splitters[col + 1] - m_splitters[col];
    }
    /// This thread is inside a drawing operation (holds the draw lock through a DrawSection).
    bool holdsDrawLock() const {
        return m_drawOwner.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }
    bool isScrolledOff(int col) const { return m_lockedColumn < col && col < m_leftCol - 1; }
    bool isHidden(int col) const {
        return col >= 0 && col < int(m_colHidden.size()) && m_colHidden[col];
    }
    /// The widest a cell may be drawn.
    int maxCellWidth();
    /// Redraws (when autoRedraw) after a configuration change.
    void autoRedraw();
    /// Asks for the finished image to go to the screen when the outermost drawing operation of
    /// this thread ends (at once when none is running).
    void requestScreenCopy();
    /// Copies the image to the screen (under the draw lock).
    void copyToScreen();
    /// The event a paint posts when the image does not fit the grid any more (an id of the
    /// application range, since it never leaves the grid).
    static constexpr int REBUILD_EVENT = 1999 + 601;
    /// Handles that event on the event thread: a full redraw unless one came first.
    void rebuildImage();
    /// The line-style check of every line setter.
    static void checkLineStyle(int style);
    /// Sets the current cell holder (shared) and the capture cell.
    void setCurrent(std::shared_ptr<TableCell> cell);
    /// The shown column nearest to 0-based `col` (which may lie past the last one) by the focus
    /// rule of setCurrentCell: `col` itself or the next shown one to the right, else the nearest
    /// one to the left; -1 when no column is shown.
    int shownColumnNear(int col) const;
    /// Moves the current cell to 0-based column `target` of its row (-1: no current cell), for a
    /// column that is being hidden or removed. The edit in progress is committed, or dropped when
    /// `dropEdit` (or when it cannot be written); either way the current cell leaves.
    void leaveCurrentColumn(int target, bool dropEdit);
    /// The unique (or heading) cell stored at a position, or null.
    static TableCell* cellAt(const genutil::Matrix<CellSlot>& m, int row, int col);
    static std::shared_ptr<TableCell> sharedAt(const genutil::Matrix<CellSlot>& m, int row,
                                               int col);
    /// Under the draw lock: drawing walks the stores.
    void putCell(genutil::Matrix<CellSlot>& m, int row, int col, std::shared_ptr<TableCell> cell);
    /// The grid's own shared reference to a cell it holds, or null.
    std::shared_ptr<TableCell> findShared(TableCell* c);
    /// Selection bits cleared without a redraw.
    void clearSelectionBits();

    // ---- State (shared by the grid's Parts) ----
    std::atomic<bool> m_autoRedraw{true};
    std::atomic<bool> m_disableDrawing{false};
    host::Panel* m_toolbar = nullptr;
    host::Panel* m_bottomPanel = nullptr;
    std::vector<host::Component*> m_toolbarComponents;
    std::unique_ptr<TvEventHandler> m_eventHandler;
    /// Whether the handler was ever chosen (installEventHandler, even with null); until then a
    /// grid without one lets m_toolbarHandler, a DefaultTvEventHandler, serve its row toolbar.
    bool m_handlerInstalled = false;
    std::unique_ptr<TvEventHandler> m_toolbarHandler;
    genutil::Matrix<CellSlot> m_cells;
    genutil::Matrix<CellSlot> m_colHeadings;
    genutil::Matrix<std::unique_ptr<CellHints>> m_cellAttributes;
    genutil::Matrix<std::unique_ptr<CellHints>> m_headingAttributes;
    int m_preferredRowCount = 10;
    int m_preferredPixelWidth = -1;
    std::vector<int> m_splitters{0};
    std::vector<bool> m_colHidden;
    bool m_fillLastColumn = false;
    awt::Scroller* m_vsb = nullptr;
    awt::Scroller* m_hsb = nullptr;
    awt::Spacer* m_spacer = nullptr;
    std::int64_t m_clickTime = 0;
    int m_topRow = 0;
    int m_lockedColumn = -1;
    int m_leftCol = 1;
    int m_dragColumn = -1;
    int m_xDragLast = -1;
    bool m_isDragging = false;
    int m_headingHeight = 0;
    int m_cellHeight = 0;
    int m_clickMargin = 5;
    std::shared_ptr<host::Image> m_im;
    std::unique_ptr<host::Graphics> m_gg;
    int m_height = 0;
    int m_width = 0;
    int m_hsbPosition = 1;
    bool m_fetchMode = false;
    DataSource* dataSource = nullptr;
    std::unique_ptr<DataSource> m_ownedDataSource;
    std::unique_ptr<DefaultDataSource> m_headingSource;
    std::unique_ptr<DefaultDataSource> m_rowHeadingSource;
    std::unique_ptr<CellHints> m_hints;
    std::shared_ptr<TableCell> m_currSelectedCell;
    TableCell* m_currCaptureCell = nullptr;
    /// Keeps the capture cell alive while it holds the capture (null for a cell the grid does not
    /// hold).
    std::shared_ptr<TableCell> m_captureHolder;
    std::shared_ptr<TableCell> m_defaultCell;
    bool m_useRowHeadings = true;
    int m_rowHeadingWidth = 30;
    std::unique_ptr<CellHints> m_rowHeadingHints;
    int m_rowHeadingLabelStyle = BLANK;
    int m_firstNumber = 1;
    std::shared_ptr<TableCell> m_headingCell;
    std::shared_ptr<TableCell> m_currHeadingCell;
    std::shared_ptr<TableCell> m_cornerCell;
    bool m_guiConstructed = false;
    bool m_printMode = false;
    bool m_drawFrame = true;
    int m_resizeRowHeightFrom = -1;
    bool m_isDraggingRowHeight = false;
    int m_yDragLast = -1;
    std::vector<event::CellListener*> m_cellListeners;
    std::vector<event::TableListener*> m_tableListeners;
    host::Component* m_auxControl = nullptr;
    std::optional<Coordinate> m_auxOwnerPos;
    bool m_auxShowing = false;
    genutil::Matrix<rt::Object*> m_storage;
    rt::BitSet m_selected;
    std::optional<Coordinate> m_selectionBase;
    std::optional<Coordinate> m_selectionLimit;
    bool m_selectionMade = false;
    bool m_HasAppendButton = false;
    bool m_HasInsertButton = false;
    bool m_HasGotoButton = false;
    bool m_HasUndoButton = false;
    bool m_HasRestartButton = false;
    bool m_HasDeleteButton = false;
    bool m_HasUndeleteButton = false;
    bool m_HasSaveButton = false;

    // ---- Toolbar and event routing ----
    /// Sets one class-wide toolbar label.
    static void setToolbarLabel(std::string ToolbarLabels::*field, const std::string& label);
    std::unique_ptr<event::ToolbarAdapter> m_tbAdapter;
    /// The go-to group, owned by the toolbar panel while it exists.
    host::Panel* m_gotoPanel = nullptr;
    host::Button* m_gotoButton = nullptr;
    TextField* m_gotoTextField = nullptr;

private:
    /// What a missing record resolves to (the defaults of a fresh record).
    std::unique_ptr<CellHints> m_noHints;
    /// Drawing: the lock, how deep this thread's sections are, what the outermost must do.
    std::recursive_mutex m_drawLock;
    int m_drawDepth = 0;
    /// The thread whose sections hold the lock (none outside them); only for the asserts.
    std::atomic<std::thread::id> m_drawOwner{};
    bool m_screenCopyPending = false;
    int m_fetchDepth = 0;
    DataSource* m_fetchSource = nullptr;
    /// A toolkit paint found the grid drawing: the drawer copies to the screen when it is done.
    std::atomic<bool> m_screenWanted{false};
    std::atomic<bool> m_rebuildPosted{false};

    /// A jump waiting for its rows (TableViewJump.cpp).
    struct Jump {
        enum Kind { LAST_ROW, LAST_PAGE, ROW };
        Kind kind = ROW;
        int row = 0;                  // ROW: the 1-based row asked for
        DataSource* source = nullptr; // the jump ends unlanded when the grid's source changes
        int slice = 256;              // rows per step, kept to about 30 ms a step
        bool background = false;      // the steps run from the event queue, progress shown
    };
    std::optional<Jump> m_jump;
    bool m_fetchPosted = false;
    /// The event that runs the next steps of a background jump (application range, as
    /// REBUILD_EVENT).
    static constexpr int FETCH_EVENT = REBUILD_EVENT + 1;
    void startJump(Jump::Kind kind, int row);
    /// Fetches until the jump's rows are there (then it lands) or `budget` is spent (then it
    /// goes on from the event queue).
    void runJump(std::chrono::milliseconds budget);
    /// The next steps of a background jump, when its FETCH_EVENT comes.
    void continueJump();
    /// One step: true once the source has the rows the jump needs or has no more.
    bool fetchStep();
    void landJump();
    /// The jump ends without landing (the source changed, the grid was cleared).
    void dropJump();
    /// Leaves the background look (progress, wait cursor) of a jump that had it.
    void endBackground(bool wasBackground);
    /// The progress strip of a background jump, drawn over the bottom of the rows.
    void drawFetchProgress();
    /// Lands on a 0-based row that exists: current row, top row and the current cell's row.
    void landOnRow(int index);
    /// The last existing 0-based row up to `row` (and the source's look-ahead), fetched up to it;
    /// the rows the source already has are not walked again. DataNotAvailable without rows.
    int lastRowThrough(int row);
};

} // namespace formwork::db::awt
