// SPDX-License-Identifier: MIT
// DefaultDataSource: the contract suite, plus what the in-memory source does of its own: defaults,
// auto-numbering with row marks, values made on demand, row shifts, its failures.
#include "db/awt/DefaultDataSource.h"

#include "DataSourceContract.h"
#include "TableViewStub.h"
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DefaultData.h"
#include "db/awt/ImageStringData.h"
#include "db/awt/TypeNotSupported.h"
#include "host/Image.h"
#include "rt/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace formwork;

using db::awt::Data;
using db::awt::DataNotAvailable;
using db::awt::DataSource;
using db::awt::DefaultDataSource;
using db::awt::ImageStringData;
using db::awt::TypeNotSupported;
using db::awt::test::StubCell;
using db::awt::test::StubView;

namespace formwork::db::awt::test {
namespace {

// Lends the contract suite a DefaultDataSource with every cell filled. The source keeps the
// address of the view it is given, so the view must outlive the fixture.
class DefaultDataSourceFixture : public DataSourceFixture {
public:
    // The default is installed before the cells are filled, yet it answers for none of the rows by
    // cols cells, because each of them gets a value of its own holding the text the contract looks
    // for.
    DefaultDataSourceFixture(TableViewHost& view, int rows, int cols) : m_source(&view) {
        m_source.setDefaultData();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                m_source.setData(
                    r, c, std::make_unique<ImageStringData>(&m_source, contractCellText(r, c)));
    }
    DataSource& source() override { return m_source; }

private:
    DefaultDataSource m_source;
};

// This source reports NEW_ROW whatever happened to a row, so a filled, an inserted and an edited
// row all expect the same state. A deleted row is gone at once, which leaves nothing to undelete.
// Undo and undelete are marked unsupported to match the failures checked in
// UnsupportedOperationsFailWithTheirTexts.
DataSourceContractParam defaultDataSourceParam() {
    DataSourceExpectations expect;
    expect.filledRowState = DataSource::NEW_ROW;
    expect.insertedRowState = DataSource::NEW_ROW;
    expect.editedRowState = DataSource::NEW_ROW;
    expect.deleteRemovesRow = true;
    expect.undeleteSupported = false;
    expect.undoRowSupported = false;
    // The suite gets a factory rather than a source, so every call builds a fresh fixture over the
    // caller's view and no edits carry over.
    return {"DefaultDataSource",
            [](TableViewHost& view, int rows, int cols) {
                return std::make_unique<DefaultDataSourceFixture>(view, rows, cols);
            },
            expect};
}

} // namespace

INSTANTIATE_TEST_SUITE_P(InMemory, DataSourceContract, ::testing::Values(defaultDataSourceParam()),
                         contractParamName);

} // namespace formwork::db::awt::test

namespace {

// Runs f and returns the text of the failure of type E. A failure of another type is not caught
// and fails the calling test. The closing marker differs from an empty text, so a check against ""
// still proves that something was thrown.
template <class E> std::string failureText(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "<no failure>";
}

} // namespace

TEST(DefaultDataSource, FreshSourceWithoutDefaults) {
    DefaultDataSource source(nullptr);
    EXPECT_EQ(source.rows(), 0);
    // With no rows even top=0 is out of range, so the call fails instead of returning a last row.
    EXPECT_EQ(failureText<DataNotAvailable>([&] { source.validDataRowRange(0, 5); }),
              "Requested top=0 but only 0 available");
    // This failure carries no text; the expected "" means thrown with an empty message.
    EXPECT_EQ(failureText<DataNotAvailable>([&] { source.getData(0, 0); }), "");
    EXPECT_EQ(failureText<rt::NullPointerException>([&] { source.getDefaultData(); }),
              "Default data value not set");
    EXPECT_FALSE(source.supportsMeta());
    EXPECT_EQ(source.getView(), nullptr);
}

TEST(DefaultDataSource, TypingIntoAnEmptyCellCreatesItsValue) {
    DefaultDataSource source(nullptr);
    source.setText(2, 1, std::string_view("ab"));
    EXPECT_EQ(source.rows(), 3);
    EXPECT_FALSE(source.getView());
    EXPECT_EQ(source.toString(2, 1), "ab");
    EXPECT_EQ(source.toString(0, 0), "");
    EXPECT_THROW(source.getData(0, 0), DataNotAvailable);
    EXPECT_THROW(source.getData(1, 1), DataNotAvailable);
    EXPECT_TRUE(source.getData(2, 1)->changed());

    struct Case {
        const char* name;
        std::function<void()> type;
        int row, col;
        const char* text;
    } cases[] = {
        {"insertChar", [&] { source.insertChar(0, 0, 0, U'é'); }, 0, 0, "é"},
        {"appendChar", [&] { source.appendChar(0, 1, U'日'); }, 0, 1, "日"},
        {"setText char", [&] { source.setText(1, 0, U'x'); }, 1, 0, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.type();
        EXPECT_EQ(source.getData(c.row, c.col)->toString(), c.text);
    }

    auto image = host::Image::create(1, 1);
    source.setImage(4, 0, image);
    EXPECT_EQ(source.toImage(4, 0), image);
    EXPECT_EQ(source.getImage({4, 0}), image);
    EXPECT_EQ(source.toImage(3, 0), nullptr);
    EXPECT_THROW(source.getImage({3, 0}), DataNotAvailable);
}

TEST(DefaultDataSource, ClearDeleteAndSubStringCreateNoValue) {
    DefaultDataSource source(nullptr);
    // The appended row has no values, so the calls below work on a cell that exists but is empty.
    source.appendRow();
    source.clearText(0, 0);
    source.deleteChar(0, 0, 1);
    EXPECT_THROW(source.getData(0, 0), DataNotAvailable);
    // Even the empty range 0 to 0 fails here, since there is no text to take it from; toString on
    // the same cell would answer "".
    EXPECT_THROW(source.subString(0, 0, 0, 0), rt::IndexOutOfBoundsException);
    // Rows outside the source: lookups answer "nothing", writes fail with the index failure.
    for (int row : {-1, 7}) {
        EXPECT_EQ(source.toString(row, 0), "");
        EXPECT_EQ(source.toImage(row, 0), nullptr);
        EXPECT_THROW(source.getData(row, 0), DataNotAvailable);
        source.clearText(row, 0);
    }
    // A negative row can never be grown into, so the write fails. The row count of 1 afterwards
    // also shows that clearing text in row 7 added no rows.
    EXPECT_THROW(source.setText(-1, 0, std::string_view("x")), rt::IndexOutOfBoundsException);
    EXPECT_EQ(source.rows(), 1);
}

TEST(DefaultDataSource, RowOperationsShiftValues) {
    DefaultDataSource source(nullptr);
    for (int r = 0; r < 4; ++r)
        source.setText(r, 0, std::string_view("row" + std::to_string(r)));
    // The result is the last valid row of the range, not a count: with rows 0 to 3, asking for 1
    // to 10 is cut to 3, and 1 to 2 stays 2.
    EXPECT_EQ(source.validDataRowRange(1, 10), 3);
    EXPECT_EQ(source.validDataRowRange(1, 2), 2);
    EXPECT_EQ(failureText<DataNotAvailable>([&] { source.validDataRowRange(-1, 2); }),
              "Requested top=-1 but only 4 available");
    // appendRow returns the new number of rows, 5, and not the index 4 of the row it added.
    EXPECT_EQ(source.appendRow(), 5);

    // The cases build on one another, so their order matters. Column 0 starts as row0 to row3 and
    // one empty row. Inserting at 0 makes six rows, deleting row 2 drops row1 and leaves five.
    // Inserting at 6 makes seven, because index 5 is filled with an empty row as well, and
    // deleting row 0 leaves six.
    struct Case {
        const char* name;
        std::function<void()> op;
        std::vector<std::string> column0;
    } cases[] = {
        {"insert at top", [&] { source.insertRow(0); }, {"", "row0", "row1", "row2", "row3", ""}},
        {"delete second", [&] { source.deleteRow(2); }, {"", "row0", "row2", "row3", ""}},
        {"insert past end grows",
         [&] { source.insertRow(6); },
         {"", "row0", "row2", "row3", "", "", ""}},
        {"delete top", [&] { source.deleteRow(0); }, {"row0", "row2", "row3", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.op();
        ASSERT_EQ(source.rows(), int(c.column0.size()));
        // toString is used because the empty rows have no value and getData would throw for them.
        for (int r = 0; r < source.rows(); ++r)
            EXPECT_EQ(source.toString(r, 0), c.column0[std::size_t(r)]) << r;
        for (int r = 0; r < source.rows(); ++r)
            EXPECT_EQ(source.rowState(r), DataSource::NEW_ROW);
    }
    // Deleting past the end fails, whereas inserting past the end grows the source.
    EXPECT_THROW(source.deleteRow(99), rt::IndexOutOfBoundsException);
    source.clear();
    EXPECT_EQ(source.rows(), 0);
}

TEST(DefaultDataSource, AutoNumberingShowsRowNumbersWithRowMarks) {
    StubView view;
    DefaultDataSource labels(&view);
    labels.doAutoNumbering(true, 1);
    EXPECT_TRUE(labels.getUseDefault());
    view.states[5] = DataSource::DELETED_ROW;  // grid row 5 is source row 4
    view.states[3] = DataSource::MODIFIED_ROW; // source row 2
    struct Case {
        int row;
        const char* text;
    } cases[] = {{0, "1"}, {1, "2"}, {2, "3^"}, {4, "5*"}, {9, "10"}};
    for (const auto& c : cases)
        EXPECT_EQ(labels.getData(c.row, 0)->toString(), c.text) << c.row;

    labels.doAutoNumbering(true);
    EXPECT_EQ(labels.getFirst(), 1);
    labels.doAutoNumbering(true, 100);
    EXPECT_EQ(labels.getData(3, 0)->toString(), "103");
    // A stored label wins over the number.
    labels.setText(3, 0, std::string_view("own"));
    EXPECT_EQ(labels.getData(3, 0)->toString(), "own");
}

// Numbering a source whose default is the forwarding proxy must not write the number into a
// stored cell through that proxy.
TEST(DefaultDataSource, AutoNumberingOverAProxyDefaultLeavesStoredCellsAlone) {
    StubView view;
    DefaultDataSource source(&view, true);
    ASSERT_NE(dynamic_cast<db::awt::DefaultData*>(source.getDefaultData().get()), nullptr);
    source.setText(0, 0, std::string_view("keep"));
    source.getData(1, 1); // points the proxy at (1, 1)
    source.doAutoNumbering(true, 1);
    EXPECT_EQ(source.getData(1, 1)->toString(), "2");
    EXPECT_EQ(source.getData(2, 0)->toString(), "3");
    EXPECT_EQ(source.toString(0, 0), "keep");
    EXPECT_EQ(source.toString(1, 1), ""); // nothing was stored
    EXPECT_EQ(source.toString(2, 0), "");
}

TEST(DefaultDataSource, RedoAutoNumberingWritesNumbersFromOne) {
    DefaultDataSource source(nullptr);
    source.redoAutoNumbering(); // off: nothing
    source.appendRow();
    source.appendRow();
    source.appendRow();
    // The start value 7 does not affect redoAutoNumbering, which stores 1, 2 and 3 in column 0.
    // Since they are stored, toString sees them.
    source.doAutoNumbering(true, 7);
    source.redoAutoNumbering();
    EXPECT_EQ(source.toString(0, 0), "1");
    EXPECT_EQ(source.toString(2, 0), "3");
}

TEST(DefaultDataSource, DefaultsAnswerForEmptyCells) {
    DefaultDataSource source(nullptr);
    source.setDefaultData(); // a proxy over this source: empty cells read as the empty string
    source.appendRow();
    Data& empty = *source.getData(0, 2);
    EXPECT_EQ(empty.toString(), "");
    empty.setText(std::string_view("typed"));
    EXPECT_EQ(source.toString(0, 2), "typed");
    EXPECT_NE(source.getData(0, 2).get(), &empty); // now a value of its own

    auto own = std::make_unique<ImageStringData>(&source, "dflt");
    Data* ownPtr = own.get();
    source.setDefaultData(std::move(own));
    EXPECT_FALSE(source.getAutoNumber());
    EXPECT_EQ(source.getData(5, 5).get(), ownPtr);
    source.setDefaultData(); // keeps an installed default
    EXPECT_EQ(source.getDefaultData().get(), ownPtr);

    DefaultDataSource made(nullptr, true, std::make_unique<ImageStringData>(nullptr, "x"));
    EXPECT_EQ(made.getData(0, 0)->toString(), "x");
}

// The one default value serves every empty cell, shaped for the cell read last. A caller that
// keeps it keeps it as it was: a number stays its row's, a proxy keeps forwarding to its cell.
// Nobody holding it, the next read reuses it rather than making another.
TEST(DefaultDataSource, AHeldDefaultValueKeepsTheCellItWasReadFor) {
    DefaultDataSource numbered(nullptr);
    for (int i = 0; i < 4; ++i)
        numbered.appendRow();
    numbered.doAutoNumbering(true, 1);
    const Data* reused = numbered.getData(0, 0).get();
    EXPECT_EQ(numbered.getData(3, 0).get(), reused) << "released values are reused";
    const std::shared_ptr<Data> two = numbered.getData(1, 0);
    EXPECT_EQ(numbered.getData(2, 0)->toString(), "3");
    EXPECT_EQ(numbered.getData(3, 0)->toString(), "4");
    EXPECT_EQ(two->toString(), "2");

    DefaultDataSource proxied(nullptr);
    proxied.setDefaultData();
    for (int i = 0; i < 3; ++i)
        proxied.appendRow();
    const std::shared_ptr<Data> first = proxied.getData(0, 1);
    const std::shared_ptr<Data> last = proxied.getData(2, 2);
    first->setText(std::string_view("typed"));
    EXPECT_EQ(proxied.toString(0, 1), "typed");
    EXPECT_EQ(proxied.toString(2, 2), "");
    last->setText(std::string_view("end"));
    EXPECT_EQ(proxied.toString(2, 2), "end");
}

// A stored value, once handed out, stays its cell's own: rows moving keep it there, edits through
// it reach the cell, and replacing or removing the cell leaves the holder the value it had.
TEST(DefaultDataSource, AStoredValueHandedOutStaysTheCellsUntilReplaced) {
    DefaultDataSource source(nullptr);
    source.setData(1, 1, std::make_unique<ImageStringData>(&source, "b"));
    source.setData(3, 0, std::make_unique<ImageStringData>(&source, "d"));
    const std::shared_ptr<Data> b = source.getData(1, 1);
    const std::shared_ptr<Data> d = source.readData(3, 0);
    source.insertRow(0);
    EXPECT_EQ(source.getData(2, 1), b);
    EXPECT_EQ(source.readData(4, 0), d);
    b->appendChar(U'!');
    EXPECT_EQ(source.toString(2, 1), "b!");
    source.setData(2, 1, std::make_unique<ImageStringData>(&source, "c"));
    source.deleteRow(4);
    EXPECT_EQ(b->toString(), "b!");
    EXPECT_EQ(d->toString(), "d");
    EXPECT_EQ(source.toString(2, 1), "c");
    EXPECT_EQ(source.rows(), 4);
}

TEST(DefaultDataSource, UnsupportedOperationsFailWithTheirTexts) {
    DefaultDataSource source(nullptr);
    StubView view;
    // The last case expects an empty text, which failureText keeps apart from no failure at all.
    struct Case {
        std::function<void()> op;
        const char* text;
    } cases[] = {
        {[&] { source.setupTableView(view); },
         "DefaultDataSource does not support meta information"},
        {[&] { source.undoRow(0); }, "Undo not supported in DefaultDataSource"},
        {[&] { source.undeleteRow(0); }, "Undelete not supported in DefaultDataSource"},
        {[&] { source.getChoices(0, 0); }, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureText<TypeNotSupported>(c.op), c.text);
    // The source has no rows here, so these answers do not depend on a stored value; an empty cell
    // counts as STRING.
    EXPECT_TRUE(source.supports({0, 0}, Data::IMAGE));
    EXPECT_TRUE(source.supports({0, 0}, Data::IMAGE_STRING));
    EXPECT_FALSE(source.supports({0, 0}, Data::USER_TYPE));
    EXPECT_EQ(source.type(0, 0), Data::STRING);
    EXPECT_FALSE(source.supportsChoice(0, 0));
}

TEST(DefaultDataSource, CommitDataCommitsTheEditMadeThroughTheSourceAfterRowShifts) {
    DefaultDataSource source(nullptr);
    source.setText(1, 0, std::string_view("typed"));
    source.insertRow(0); // the edited cell is now row 2
    source.commitData();
    source.getData(2, 0)->rollback();
    EXPECT_EQ(source.toString(2, 0), "typed");

    source.appendChar(2, 0, U'!');
    source.commit(2, 0);
    source.getData(2, 0)->rollback();
    EXPECT_EQ(source.toString(2, 0), "typed!");
}

TEST(DefaultDataSource, ExceptionsGoToTheGrid) {
    StubView view;
    DefaultDataSource source(&view);
    source.handleException(3, 1, TypeNotSupported("boom"));
    ASSERT_EQ(view.exceptions.size(), 1u);
    EXPECT_EQ(view.exceptions[0], "3,1: boom");

    // Without a view the failure is printed as class name and message. Capturing has to start
    // before the call for the line to be seen.
    DefaultDataSource alone(nullptr);
    testing::internal::CaptureStdout();
    alone.handleException(0, 0, TypeNotSupported("lost"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TypeNotSupported: lost\n");
}

TEST(DefaultDataSource, CellEventsForCellsWithoutValueAreIgnored) {
    StubView view;
    DefaultDataSource source(&view); // no defaults: empty cells have no value
    StubCell cell(&source, 0, 0);
    db::awt::event::CellEvent undo(&view, &cell, nullptr,
                                   db::awt::event::CellEvent::UNDO_CELL_EVENT);
    // The undo event names cell (0, 0), which has neither a value nor a default to undo, and this
    // must not surface as DataNotAvailable.
    EXPECT_NO_THROW(source.handleCellEvent(undo));
}
