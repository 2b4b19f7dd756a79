// SPDX-License-Identifier: MIT
// DataSourceContract: what every DataSource promises the grid, checked against any source the
// way a model tester checks item models. A test binary includes this header in exactly one .cpp
// and instantiates the suite with a factory per source:
//
//   INSTANTIATE_TEST_SUITE_P(Sources, DataSourceContract,
//                            ::testing::Values(myContractParam()), contractParamName);
//
// The factory makes a source over rows x cols cells holding contractCellText(row, col), attached
// to the given grid stand-in (setTableView and setDefaultData, as a grid does when it attaches a
// source). Where sources may differ, DataSourceExpectations says what this one does.
#pragma once

#include "TableViewStub.h"
#include "db/awt/Data.h"
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DataSource.h"
#include "db/awt/TypeNotSupported.h"
#include "db/awt/event/CellEvent.h"
#include "db/awt/event/TableEvent.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace formwork::db::awt::test {

inline std::string contractCellText(int row, int col) {
    return "r" + std::to_string(row) + "c" + std::to_string(col);
}

struct DataSourceExpectations {
    // Row states of rows the source was filled with, of inserted or appended rows, and of a
    // filled row after a committed edit.
    int filledRowState = DataSource::CLEAN_ROW;
    int insertedRowState = DataSource::NEW_ROW;
    int editedRowState = DataSource::MODIFIED_ROW;
    // True: deleteRow removes the row and later rows move up. False: it marks the row
    // DELETED_ROW and keeps it.
    bool deleteRemovesRow = false;
    bool undeleteSupported = true;
    bool undoRowSupported = true;
    // True: rows() counts the rows fetched so far (a source that reads on demand).
    bool rowsCountFetchedOnly = false;
    // How many rows past `bottom` validDataRowRange may answer (a source that probes ahead), and
    // whether a negative `top` fails.
    int validRangeLookAhead = 0;
    bool negativeTopFails = true;
    // False: the source's own text operations (toString, subString, the text setters) are
    // stubs; edits go through the values getData hands out.
    bool cellTextThroughSource = true;
    // True: insertRow puts the new row after the last one, whatever row it is given.
    bool insertAppends = false;
    // What appendRow answers; -1: the row count afterwards.
    int appendRowResult = -1;
};

// Owns a source and whatever it needs (a database, a relation view ...).
class DataSourceFixture {
public:
    virtual ~DataSourceFixture() = default;
    virtual DataSource& source() = 0;
};

struct DataSourceContractParam {
    std::string name;
    std::function<std::unique_ptr<DataSourceFixture>(TableViewHost& view, int rows, int cols)> make;
    DataSourceExpectations expect;
};

inline void PrintTo(const DataSourceContractParam& p, std::ostream* os) {
    *os << p.name;
}

inline std::string contractParamName(const ::testing::TestParamInfo<DataSourceContractParam>& i) {
    return i.param.name;
}

class DataSourceContract : public ::testing::TestWithParam<DataSourceContractParam> {
protected:
    static constexpr int ROWS = 5;
    static constexpr int COLS = 3;

    void SetUp() override { reset(); }
    // A fresh source, for tests that run a table of cases each on its own.
    void reset() {
        view.current = nullptr;
        m_current.reset();
        m_fixture.reset();
        m_fixture = GetParam().make(view, ROWS, COLS);
    }

    DataSource& ds() { return m_fixture->source(); }
    const DataSourceExpectations& expect() const { return GetParam().expect; }

    // A cell's text and an edit of it, through the source where it offers that, else through
    // the value getData hands out.
    std::string text(int row, int col) {
        if (expect().cellTextThroughSource)
            return ds().toString(row, col);
        return ds().getData(row, col)->toString();
    }
    void edit(int row, int col, std::string_view t) {
        if (expect().cellTextThroughSource)
            ds().setText(row, col, t);
        else
            ds().getData(row, col)->setText(t);
    }

    // Makes (row, col) the grid's current cell, as it is while the user edits there.
    StubCell& focus(int row, int col) {
        m_current = std::make_unique<StubCell>(&ds(), row, col);
        view.current = m_current.get();
        return *m_current;
    }
    // What the grid routes when the cell loses the focus or the user presses Escape.
    void sendCellEvent(int id) {
        event::CellEvent e(&view, m_current.get(), nullptr, id);
        ds().handleCellEvent(e);
    }

    StubView view;

private:
    std::unique_ptr<DataSourceFixture> m_fixture;
    std::unique_ptr<StubCell> m_current;
};

TEST_P(DataSourceContract, ReadsEveryFilledCell) {
    if (expect().rowsCountFetchedOnly) {
        EXPECT_LE(ds().rows(), ROWS);
    } else {
        EXPECT_EQ(ds().rows(), ROWS);
    }
    EXPECT_EQ(ds().fetchAllRows(), ROWS);
    EXPECT_EQ(ds().rows(), ROWS);
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLS; ++c) {
            SCOPED_TRACE(contractCellText(r, c));
            EXPECT_EQ(ds().getData(r, c)->toString(), contractCellText(r, c));
            EXPECT_EQ(ds().getData(Coordinate(r, c))->toString(), contractCellText(r, c));
            EXPECT_EQ(ds().readData(r, c)->toString(), contractCellText(r, c));
            EXPECT_EQ(ds().getText(Coordinate(r, c)), contractCellText(r, c));
            EXPECT_EQ(text(r, c), contractCellText(r, c));
            EXPECT_TRUE(ds().supports(Coordinate(r, c), Data::STRING));
        }
        EXPECT_EQ(ds().rowState(r), expect().filledRowState);
    }
}

TEST_P(DataSourceContract, ValidDataRowRangeAnswersTheLastExistingRow) {
    struct Case {
        int top, bottom, last;
    } cases[] = {{0, 2, 2}, {0, 0, 0}, {1, 10, ROWS - 1}, {ROWS - 1, ROWS - 1, ROWS - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + ".." + std::to_string(c.bottom));
        EXPECT_EQ(ds().validDataRowRange(c.top, c.bottom),
                  std::min(c.last + expect().validRangeLookAhead, ROWS - 1));
    }
    for (int top : {ROWS, ROWS + 7, -1}) {
        if (top < 0 && !expect().negativeTopFails)
            continue;
        EXPECT_THROW(ds().validDataRowRange(top, top + 3), DataNotAvailable) << top;
    }
}

namespace contract_detail {

struct Edit {
    const char* name;
    std::function<void(Data&)> apply;
    // The original text is contractCellText(row, col) = "r1c1".
    const char* expected;
};

inline const std::vector<Edit>& edits() {
    static const std::vector<Edit> list = {
        {"insert at start", [](Data& d) { d.insertChar(0, U'X'); }, "Xr1c1"},
        {"insert in middle", [](Data& d) { d.insertChar(2, U'é'); }, "r1éc1"},
        {"append kana", [](Data& d) { d.appendChar(U'の'); }, "r1c1の"},
        {"backspace", [](Data& d) { d.deleteChar(2); }, "rc1"},
        {"replace", [](Data& d) { d.setText(std::string_view("日本語")); }, "日本語"},
        {"clear", [](Data& d) { d.clearText(); }, ""},
    };
    return list;
}

} // namespace contract_detail

// Enter commits: the value keeps the edit through a later rollback of the current cell and a
// later Escape (an undo event for the cell).
TEST_P(DataSourceContract, EditsThroughGetDataSurviveRollbackOnceCommitted) {
    for (const auto& edit : contract_detail::edits()) {
        SCOPED_TRACE(edit.name);
        reset();
        focus(1, 1);
        edit.apply(*ds().getData(1, 1));
        EXPECT_EQ(ds().getData(1, 1)->toString(), edit.expected);
        ds().commitData();
        EXPECT_EQ(ds().getData(1, 1)->toString(), edit.expected);
        ds().rollbackCurrentData();
        EXPECT_EQ(ds().getData(1, 1)->toString(), edit.expected);
        sendCellEvent(event::CellEvent::UNDO_CELL_EVENT);
        EXPECT_EQ(ds().getData(1, 1)->toString(), edit.expected);
        EXPECT_EQ(ds().rowState(1), expect().editedRowState);
        EXPECT_EQ(text(1, 0), contractCellText(1, 0));
    }
}

TEST_P(DataSourceContract, UncommittedEditsRollBack) {
    for (const auto& edit : contract_detail::edits()) {
        SCOPED_TRACE(edit.name);
        reset();
        focus(1, 1);
        edit.apply(*ds().getData(1, 1));
        ds().rollbackCurrentData();
        EXPECT_EQ(ds().getData(1, 1)->toString(), "r1c1");

        edit.apply(*ds().getData(1, 1));
        sendCellEvent(event::CellEvent::UNDO_CELL_EVENT);
        EXPECT_EQ(ds().getData(1, 1)->toString(), "r1c1");
    }
}

TEST_P(DataSourceContract, EnterThenEscapeKeepsTheEnteredText) {
    focus(2, 0);
    ds().getData(2, 0)->setText(std::string_view("entered"));
    ds().commitData();
    ds().getData(2, 0)->appendChar(U'!');
    EXPECT_EQ(ds().getData(2, 0)->toString(), "entered!");
    sendCellEvent(event::CellEvent::UNDO_CELL_EVENT);
    EXPECT_EQ(ds().getData(2, 0)->toString(), "entered");
}

TEST_P(DataSourceContract, LosingTheFocusCommits) {
    focus(0, 2);
    ds().getData(0, 2)->appendChar(U'z');
    sendCellEvent(event::CellEvent::LOST_FOCUS);
    ds().commitData();
    ds().rollbackCurrentData();
    EXPECT_EQ(ds().getData(0, 2)->toString(), "r0c2z");
}

TEST_P(DataSourceContract, CharacterEditsThroughTheSource) {
    struct Case {
        const char* name;
        std::function<void(DataSource&)> apply;
        const char* expected;
    } cases[] = {
        {"insertChar", [](DataSource& s) { s.insertChar(3, 1, 0, U'ü'); }, "ür3c1"},
        {"appendChar", [](DataSource& s) { s.appendChar(3, 1, U'語'); }, "r3c1語"},
        {"deleteChar", [](DataSource& s) { s.deleteChar(3, 1, 4); }, "r3c"},
        {"setText", [](DataSource& s) { s.setText(3, 1, std::string_view("日本")); }, "日本"},
        {"setText char", [](DataSource& s) { s.setText(3, 1, U'x'); }, "x"},
        {"clearText", [](DataSource& s) { s.clearText(3, 1); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        focus(3, 1);
        c.apply(ds());
        if (!expect().cellTextThroughSource) {
            EXPECT_EQ(ds().getData(3, 1)->toString(), "r3c1");
            continue;
        }
        EXPECT_EQ(ds().toString(3, 1), c.expected);
        EXPECT_EQ(ds().getData(3, 1)->toString(), c.expected);
        ds().commitData();
        EXPECT_EQ(ds().toString(3, 1), c.expected);
    }
    reset();
    if (expect().cellTextThroughSource) {
        EXPECT_EQ(ds().subString(3, 1, 1, 3), "3c");
    }
}

TEST_P(DataSourceContract, InsertRowShiftsLaterRowsDown) {
    if (expect().insertAppends) {
        ds().insertRow(1);
        EXPECT_EQ(ds().validDataRowRange(0, 100), ROWS);
        EXPECT_EQ(ds().rows(), ROWS + 1);
        EXPECT_EQ(ds().getData(ROWS, 0)->toString(), "");
        EXPECT_EQ(ds().rowState(ROWS), expect().insertedRowState);
        for (int r = 0; r < ROWS; ++r)
            EXPECT_EQ(text(r, 2), contractCellText(r, 2));
        return;
    }
    ds().insertRow(1);
    EXPECT_EQ(ds().rows(), ROWS + 1);
    EXPECT_EQ(ds().toString(0, 0), "r0c0");
    EXPECT_EQ(ds().toString(1, 0), "");
    EXPECT_EQ(ds().getData(1, 0)->toString(), "");
    EXPECT_EQ(ds().rowState(1), expect().insertedRowState);
    for (int r = 1; r < ROWS; ++r)
        EXPECT_EQ(ds().toString(r + 1, 2), contractCellText(r, 2));
}

TEST_P(DataSourceContract, AppendRowReturnsTheNewRowsNumber) {
    const int appended = expect().appendRowResult < 0 ? ROWS + 1 : expect().appendRowResult;
    EXPECT_EQ(ds().appendRow(), appended);
    EXPECT_EQ(ds().validDataRowRange(0, 100), ROWS);
    EXPECT_EQ(ds().rows(), ROWS + 1);
    EXPECT_EQ(ds().rowState(ROWS), expect().insertedRowState);
    EXPECT_EQ(ds().getData(ROWS, 0)->toString(), "");
    focus(ROWS, 0);
    edit(ROWS, 0, "new");
    ds().commitData();
    EXPECT_EQ(text(ROWS, 0), "new");
}

TEST_P(DataSourceContract, DeleteRow) {
    ds().deleteRow(1);
    if (expect().deleteRemovesRow) {
        EXPECT_EQ(ds().rows(), ROWS - 1);
        EXPECT_EQ(text(1, 0), "r2c0");
        EXPECT_EQ(text(ROWS - 2, 1), contractCellText(ROWS - 1, 1));
    } else {
        EXPECT_EQ(ds().rowState(1), DataSource::DELETED_ROW);
        EXPECT_EQ(text(1, 0), "r1c0");
    }
    if (expect().undeleteSupported) {
        ds().undeleteRow(1);
        EXPECT_EQ(ds().rowState(1), expect().filledRowState);
    } else {
        EXPECT_THROW(ds().undeleteRow(1), TypeNotSupported);
    }
}

TEST_P(DataSourceContract, UndoRow) {
    focus(4, 0);
    edit(4, 0, "changed");
    ds().commitData();
    if (!expect().undoRowSupported) {
        EXPECT_THROW(ds().undoRow(4), TypeNotSupported);
        EXPECT_EQ(text(4, 0), "changed");
        return;
    }
    ds().undoRow(4);
    EXPECT_EQ(text(4, 0), "r4c0");
    EXPECT_EQ(ds().rowState(4), expect().filledRowState);
}

// A value read stays the holder's: it reads as it did when read through any number of later
// reads (painting every cell, in fetch mode and out of it), scrolling (the rows read in other
// windows, the current row moving), edits committed in other cells, a refresh, the deletion of
// its row and clearing the source. The one exception is the value of the cell being edited: it
// is the edit, so its holder sees what is typed.
TEST_P(DataSourceContract, AHeldValueReadsAsItDidWhenRead) {
    using Read = std::function<std::shared_ptr<Data>(DataSource&, int, int)>;
    const struct {
        const char* name;
        Read read;
    } reads[] = {
        {"readData", [](DataSource& s, int r, int c) { return s.readData(r, c); }},
        {"getData", [](DataSource& s, int r, int c) { return s.getData(r, c); }},
        {"getData(Coordinate)",
         [](DataSource& s, int r, int c) { return s.getData(Coordinate(r, c)); }},
    };
    for (const auto& how : reads) {
        SCOPED_TRACE(how.name);
        reset();
        const std::shared_ptr<Data> held = how.read(ds(), 2, 1);
        ASSERT_TRUE(held);
        const std::shared_ptr<Data> heldFirst = how.read(ds(), 0, 0);
        // The edited cell's value, held by the grid's current cell while the user types.
        focus(3, 2);
        const std::shared_ptr<Data> editing = ds().getData(3, 2);
        editing->appendChar(U'!');

        auto expectHeld = [&](const char* after) {
            SCOPED_TRACE(after);
            EXPECT_EQ(held->toString(), "r2c1");
            EXPECT_EQ(heldFirst->toString(), "r0c0");
        };
        // Painting: every cell, several passes, each way of reading, as the grid reads them.
        for (int pass = 0; pass < 3; ++pass) {
            ds().fetchMode(true);
            for (int r = 0; r < ROWS; ++r)
                for (int c = 0; c < COLS; ++c)
                    for (const auto& other : reads)
                        other.read(ds(), r, c)->toString();
            ds().fetchMode(false);
        }
        expectHeld("painting");
        EXPECT_EQ(editing->toString(), "r3c2!") << "the pending edit is the edit itself";
        EXPECT_EQ(ds().getData(3, 2)->toString(), "r3c2!");
        // Scrolling: windows of rows from the bottom up and back, the current row following.
        for (int top : {ROWS - 2, ROWS - 3, 1, 0, ROWS - 1}) {
            ds().validDataRowRange(top, top + 2);
            ds().setCurrentRow(top);
            for (int r = top; r < std::min(top + 2, ROWS); ++r)
                for (int c = 0; c < COLS; ++c)
                    ds().readData(r, c);
        }
        expectHeld("scrolling");
        // The edit committed, then edits in other cells (one of them in the held value's row).
        ds().commitData();
        EXPECT_EQ(editing->toString(), "r3c2!");
        for (const Coordinate& at : {Coordinate(4, 0), Coordinate(2, 2)}) {
            focus(at.row, at.col);
            edit(at.row, at.col, "other");
            ds().commitData();
        }
        view.current = nullptr;
        expectHeld("other edits");
        ds().refresh();
        expectHeld("refresh");
        EXPECT_EQ(text(2, 1), "r2c1");
        ds().deleteRow(2);
        expectHeld("deleting its row");
        ds().clear();
        expectHeld("clear");
    }
}

TEST_P(DataSourceContract, EventsWithoutACellAreIgnored) {
    event::CellEvent lost(&view, nullptr, nullptr, event::CellEvent::LOST_FOCUS);
    EXPECT_NO_THROW(ds().handleCellEvent(lost));
    event::TableEvent toolbar(&view, nullptr, event::TableEvent::TOOLBAR_EVENT);
    EXPECT_NO_THROW(ds().handleTableEvent(toolbar));
    EXPECT_EQ(ds().rows(), expect().rowsCountFetchedOnly ? 0 : ROWS);
}

} // namespace formwork::db::awt::test
