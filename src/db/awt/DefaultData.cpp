// SPDX-License-Identifier: MIT
// DefaultData: every operation goes to the data source with this proxy's cell in front.
#include "db/awt/DefaultData.h"

#include "db/awt/DataSource.h"
#include "rt/Utf8.h"

namespace formwork::db::awt {

// Aims the proxy at one cell. DefaultDataSource::getData calls this just before it hands out its
// single shared proxy, so a reference kept from an earlier call follows the proxy to the new cell.
void DefaultData::setRowAndCol(int row, int col) {
    m_row = row;
    m_col = col;
}

int DefaultData::type() const {
    return m_dataSource->type(m_row, m_col);
}

// Asks about the cell given as arguments; the other forwarding methods use the cell held in m_row
// and m_col.
bool DefaultData::isEditable(int row, int col) const {
    return m_dataSource->isDataEditable(row, col);
}

bool DefaultData::supportsChoice() const {
    return m_dataSource->supportsChoice(m_row, m_col);
}

std::vector<std::shared_ptr<Data>> DefaultData::getChoices() {
    return m_dataSource->getChoices(m_row, m_col);
}

void DefaultData::setText(std::string_view text) {
    m_dataSource->setText(m_row, m_col, text);
}

void DefaultData::insertChar(int position, char32_t c) {
    m_dataSource->insertChar(m_row, m_col, position, c);
}

void DefaultData::setText(char32_t c) {
    // The character travels as UTF-8 text: the explicit string_view selects the source's text
    // overload, not its char32_t one. The view covers the encoder's result only for the length of
    // this call.
    m_dataSource->setText(m_row, m_col, std::string_view(rt::Utf8::encode(c)));
}

void DefaultData::appendChar(char32_t c) {
    m_dataSource->appendChar(m_row, m_col, c);
}

void DefaultData::clearText() {
    m_dataSource->clearText(m_row, m_col);
}

void DefaultData::deleteChar(int position) {
    m_dataSource->deleteChar(m_row, m_col, position);
}

std::string DefaultData::subString(int start, int end) const {
    return m_dataSource->subString(m_row, m_col, start, end);
}

void DefaultData::setImage(std::shared_ptr<host::Image> image) {
    m_dataSource->setImage(m_row, m_col, std::move(image));
}

std::string DefaultData::toString() const {
    return m_dataSource->toString(m_row, m_col);
}

std::shared_ptr<host::Image> DefaultData::toImage() const {
    return m_dataSource->toImage(m_row, m_col);
}

} // namespace formwork::db::awt
