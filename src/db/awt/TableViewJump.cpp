// SPDX-License-Identifier: MIT
// TableView: jumps to rows the source has not fetched yet (go to, Ctrl+End, the scrollbar's end),
// fetched in steps with progress and a stop, and the messages the grid has for the user.
//
// A jump fetches for at most a moment where it was asked; what is left goes on in steps of about
// 30 ms, each posted to the event queue after the last, so the window keeps painting and
// answering between them. Meanwhile the grid draws a strip with the rows read so far, ignores
// its input but Escape (which stops the fetch), and a new jump takes the place of the waiting one.
#include "db/awt/DataNotAvailable.h"
#include "db/awt/DataSource.h"
#include "db/awt/TableCell.h"
#include "db/awt/TableView.h"
#include "db/awt/TvEventHandler.h"
#include "db/awt/TypeNotSupported.h"
#include "db/awt/awt/Scroller.h"
#include "host/AWTEvent.h"
#include "host/Cursor.h"
#include "host/EventQueue.h"
#include "host/FontMetrics.h"
#include "host/Graphics.h"
#include "host/Panel.h"
#include "rt/Exception.h"
#include "rt/ResourceBundle.h"
#include "rt/StringUtil.h"

#include <algorithm>
#include <climits>

namespace formwork::db::awt {

namespace {

using Clock = std::chrono::steady_clock;

// What the first part of a jump may take before it goes on from the event queue, and what each
// later step aims at.
constexpr std::chrono::milliseconds kMoment{150};
constexpr std::chrono::milliseconds kStep{30};
// No probe goes so far that the sources' look-ahead past it would overflow.
constexpr int kFarthest = INT_MAX / 2;

} // namespace

// ---------------------------------------------------------------------------------------------
// Messages

std::string TableView::bundleText(const char* key, std::initializer_list<std::string> args) {
    std::string text = resBundle().getString(key);
    int i = 0;
    for (const std::string& arg : args)
        text = rt::replace(text, "{" + std::to_string(i++) + "}", arg);
    return text;
}

void TableView::reportMessage(const std::exception& message) {
    if (m_eventHandler)
        m_eventHandler->handleException(nullptr, message);
    else
        rt::printException(message);
    if (dataSource)
        dataSource->reportFailure(message);
}

// ---------------------------------------------------------------------------------------------
// Starting and running a jump

int TableView::lastRowThrough(int row) {
    row = std::clamp(row, 0, kFarthest);
    // The rows the source has exist: the walk starts at the last of them.
    const int from = std::clamp(dataSource->rows() - 1, 0, row);
    return dataSource->validDataRowRange(from, row);
}

void TableView::gotoRow(int row) {
    if (row < 1) {
        reportMessage(
            rt::IllegalArgumentException(bundleText("Grid_GotoNotARow", {std::to_string(row)})));
        return;
    }
    startJump(Jump::ROW, row);
}

void TableView::gotoLastRow() {
    startJump(Jump::LAST_ROW, 0);
}

void TableView::scrollToLastPage() {
    startJump(Jump::LAST_PAGE, 0);
}

void TableView::startJump(Jump::Kind kind, int row) {
    DrawSection section(*this);
    if (!dataSource)
        return;
    Jump jump;
    jump.kind = kind;
    jump.row = row;
    jump.source = dataSource;
    if (m_jump) {
        // Asked again while fetching: the new jump goes on from where the old one is.
        jump.slice = m_jump->slice;
        jump.background = m_jump->background;
    }
    m_jump = jump;
    runJump(kMoment);
}

void TableView::runJump(std::chrono::milliseconds budget) {
    DrawSection section(*this);
    const Clock::time_point until = Clock::now() + budget;
    while (m_jump) {
        if (m_jump->source != dataSource) {
            dropJump();
            return;
        }
        bool done = true;
        try {
            done = fetchStep();
        } catch (const std::exception& e) {
            // The source failed on its way: the jump lands on the rows it has, and says why.
            reportMessage(e);
        }
        if (done) {
            landJump();
            return;
        }
        if (Clock::now() >= until)
            break;
    }
    if (!m_jump)
        return;
    if (!m_jump->background) {
        m_jump->background = true;
        // The focus comes to the grid, so Escape reaches it wherever the jump was asked from.
        requestFocus();
        setCursor(host::Cursor(host::Cursor::WAIT_CURSOR));
    }
    redrawAsync(); // the progress strip with the rows read so far
    if (!m_fetchPosted) {
        m_fetchPosted = true;
        // Dropped with the grid if it goes first.
        host::EventQueue::postEvent(std::make_unique<host::AWTEvent>(this, FETCH_EVENT));
    }
}

void TableView::continueJump() {
    DrawSection section(*this);
    m_fetchPosted = false;
    if (m_jump)
        runJump(kStep);
}

bool TableView::fetchStep() {
    Jump& jump = *m_jump;
    const int have = dataSource->rows();
    const int wanted = jump.kind == Jump::ROW ? jump.row : kFarthest;
    if (have >= wanted)
        return true;
    const int from = std::max(have - 1, 0);
    const int to = int(std::min<long long>(static_cast<long long>(from) + jump.slice,
                                           static_cast<long long>(wanted) - 1));
    const Clock::time_point began = Clock::now();
    int last = -1;
    try {
        last = dataSource->validDataRowRange(from, to);
    } catch (const DataNotAvailable&) {
        return true; // no rows at all
    }
    // The next step's size follows the time this one took, so each keeps close to kStep.
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
    if (took < kStep / 2)
        jump.slice = std::min(jump.slice * 2, 1 << 20);
    else if (took > kStep * 2)
        jump.slice = std::max(jump.slice / 2, 1);
    return last < to || dataSource->rows() >= wanted;
}

// ---------------------------------------------------------------------------------------------
// Ending a jump

void TableView::endBackground(bool wasBackground) {
    if (!wasBackground)
        return;
    setCursor(host::Cursor(host::Cursor::DEFAULT_CURSOR));
    redrawAsync(); // the progress strip goes
}

void TableView::dropJump() {
    DrawSection section(*this);
    if (!m_jump)
        return;
    const bool background = m_jump->background;
    m_jump.reset();
    endBackground(background);
}

void TableView::stopFetching() {
    DrawSection section(*this);
    if (!m_jump)
        return;
    dropJump();
    reportMessage(DataNotAvailable(bundleText("Grid_FetchStopped", {std::to_string(rows())})));
}

void TableView::landOnRow(int index) {
    try {
        dataSource->setCurrentRow(index);
    } catch (const TypeNotSupported&) {
    }
    if (index != m_topRow)
        scrollUpDownAbsolute(index);
    // The current cell goes along, so the row toolbar's next action is on the row gone to.
    if (m_currSelectedCell && m_currSelectedCell->row() != index)
        moveCurrentToRow(index + 1);
}

void TableView::landJump() {
    DrawSection section(*this);
    const Jump jump = *m_jump;
    m_jump.reset();
    const int count = rows();
    switch (jump.kind) {
    case Jump::LAST_ROW:
        if (count > 0 && cols() > 0)
            setCurrentCell(count, cols());
        break;
    case Jump::LAST_PAGE:
        scrollDownTo(std::max(count - std::max(getPageSize().height, 1), 0));
        break;
    case Jump::ROW:
        if (count > 0)
            landOnRow(std::min(jump.row, count) - 1);
        if (jump.row > count)
            reportMessage(DataNotAvailable(
                bundleText("Grid_GotoPastEnd", {std::to_string(jump.row), std::to_string(count)})));
        break;
    }
    endBackground(jump.background);
}

// ---------------------------------------------------------------------------------------------
// Progress

void TableView::drawFetchProgress() {
    if (!m_jump || !m_jump->background || !m_gg)
        return;
    const host::Dimension size = getSize();
    const int vsbWidth = m_vsb && m_vsb->isVisible() ? m_vsb->getWidth() : 0;
    const int bottom = m_bottomPanel ? m_bottomPanel->getHeight() : 0;
    const host::Rectangle area(0, 0, size.width - vsbWidth, size.height - bottom);
    const host::FontMetrics metrics(getFont());
    const int height = metrics.getHeight() + 6;
    if (area.width <= 0 || area.height < height)
        return;
    const int y = area.y + area.height - height;
    m_gg->setColor(host::Color(255, 255, 225));
    m_gg->fillRect(area.x, y, area.width, height);
    m_gg->setColor(host::Color::gray);
    m_gg->drawRect(area.x, y, area.width - 1, height - 1);
    m_gg->setColor(host::Color::black);
    m_gg->setFont(getFont());
    m_gg->drawString(bundleText("Grid_Fetching", {std::to_string(rows())}), area.x + 6,
                     y + 3 + metrics.getAscent());
}

} // namespace formwork::db::awt
