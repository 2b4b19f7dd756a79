// SPDX-License-Identifier: MIT
// TextArea over QPlainTextEdit (plain text, so nothing typed or set is read as markup).
#include "host/TextArea.h"

#include "host/detail/QtBridge.h"
#include "rt/Exception.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <algorithm>

namespace formwork::host {

namespace {

// Supplies the multi-line editor: row and column counts that only serve sizing, edits by range,
// and the QPlainTextEdit behind them. The constructors all end in the four-argument one, which
// checks the counts and the scrollbar choice. Text, caret and selection live in TextComponent, so
// append, insert and replaceRange are thin calls to replaceText. The scrollbar choice is used both
// for the size and in createPeer, and the two must agree.
int checkedCount(int n, const char* message) {
    if (n < 0) {
        throw rt::IllegalArgumentException(message);
    }
    return n;
}

} // namespace

TextArea::TextArea() : TextArea(std::string(), 0, 0, SCROLLBARS_BOTH) {}
TextArea::TextArea(int rows, int columns)
    : TextArea(std::string(), rows, columns, SCROLLBARS_BOTH) {}
TextArea::TextArea(std::string text) : TextArea(std::move(text), 0, 0, SCROLLBARS_BOTH) {}
TextArea::TextArea(std::string text, int rows, int columns)
    : TextArea(std::move(text), rows, columns, SCROLLBARS_BOTH) {}

TextArea::TextArea(std::string text, int rows, int columns, int scrollbars)
    : TextComponent(std::move(text)) {
    m_rows = checkedCount(rows, "rows less than zero.");
    m_columns = checkedCount(columns, "columns less than zero.");
    // The range test relies on the constants running from 0 to 3 without gaps: 4 or -1 becomes 0.
    // It also keeps m_scrollbars a valid index into the names in paramString.
    m_scrollbars = scrollbars >= SCROLLBARS_BOTH && scrollbars <= SCROLLBARS_NONE ? scrollbars
                                                                                  : SCROLLBARS_BOTH;
}

TextArea::~TextArea() = default;

int TextArea::getRows() const {
    return m_rows;
}

void TextArea::setRows(int rows) {
    // exchange hands back the previous count, so setting 5 over 5 leaves the layout alone and only
    // a real change invalidates it.
    if (checkedCount(rows, "rows less than zero.") != m_rows.exchange(rows)) {
        invalidate();
    }
}

int TextArea::getColumns() const {
    return m_columns;
}

void TextArea::setColumns(int columns) {
    if (checkedCount(columns, "columns less than zero.") != m_columns.exchange(columns)) {
        invalidate();
    }
}

void TextArea::append(const std::string& text) {
    // Counted in code points, as replaceText expects. A caret at the very end moves along with the
    // added text: in "abc" with the caret at 3, appending "de" puts it at 5, while a caret at 1
    // stays at 1.
    const int end = getTextLength();
    replaceText(text, end, end);
}

void TextArea::insert(const std::string& text, int pos) {
    replaceText(text, pos, pos);
}

void TextArea::replaceRange(const std::string& text, int start, int end) {
    replaceText(text, start, end);
}

Dimension TextArea::getPreferredSize(int rows, int columns) {
    const FontMetrics fm = getFontMetrics(getFont());
    // Frame and document margins of the editor, plus room for the scrollbars it shows.
    constexpr int frame = 12;
    constexpr int scrollbar = 16;
    const bool vertical =
        m_scrollbars == SCROLLBARS_BOTH || m_scrollbars == SCROLLBARS_VERTICAL_ONLY;
    const bool horizontal =
        m_scrollbars == SCROLLBARS_BOTH || m_scrollbars == SCROLLBARS_HORIZONTAL_ONLY;
    // The vertical bar costs width and the horizontal one height. With digits 8 wide, a line
    // height of 16 and both bars, 5 rows by 20 columns give 20*8+12+16 = 188 by 5*16+12+16 = 108.
    return {fm.charWidth(U'0') * columns + frame + (vertical ? scrollbar : 0),
            fm.getHeight() * rows + frame + (horizontal ? scrollbar : 0)};
}

Dimension TextArea::preferredSize() {
    // A zero in either count means no size was asked for in text units, so rows without columns
    // also fall back to the base class.
    if (isPreferredSizeSet() || m_rows == 0 || m_columns == 0) {
        return TextComponent::preferredSize();
    }
    return getPreferredSize(m_rows, m_columns);
}

Dimension TextArea::minimumSize() {
    if (isMinimumSizeSet() || m_rows == 0 || m_columns == 0) {
        return TextComponent::minimumSize();
    }
    return getPreferredSize(m_rows, m_columns);
}

std::string TextArea::paramString() const {
    static const char* const names[] = {"both", "vertical-only", "horizontal-only", "none"};
    return TextComponent::paramString() + ",rows=" + std::to_string(m_rows) +
           ",columns=" + std::to_string(m_columns) + ",scrollbarVisibility=" + names[m_scrollbars];
}

QWidget* TextArea::createPeer(QWidget* parent) {
    auto* area = new QPlainTextEdit(parent);
    const bool vertical =
        m_scrollbars == SCROLLBARS_BOTH || m_scrollbars == SCROLLBARS_VERTICAL_ONLY;
    const bool horizontal =
        m_scrollbars == SCROLLBARS_BOTH || m_scrollbars == SCROLLBARS_HORIZONTAL_ONLY;
    // The bars are always on or always off, never shown on demand, so the room getPreferredSize
    // adds for them is neither missing nor wasted.
    area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    area->setTabChangesFocus(false);
    return area;
}

void TextArea::peerCreated(QWidget& peer) {
    TextComponent::peerCreated(peer);
    // Holds because createPeer made a QPlainTextEdit; a subclass that makes another widget must
    // override this too.
    auto& area = static_cast<QPlainTextEdit&>(peer);
    // In a Qt scroll area the mouse arrives at the viewport child rather than at the editor
    // itself, so the viewport has to be a source of events as well.
    routeEventsFrom(area.viewport());
}

} // namespace formwork::host
