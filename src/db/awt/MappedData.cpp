// SPDX-License-Identifier: MIT
// MappedData: display text through the application's Mappable.
#include "db/awt/MappedData.h"

#include "db/awt/Mappable.h"

namespace formwork::db::awt {

// Passes reads and writes of the display text to a Mappable, with the column fixed at
// construction; only a pointer is kept, so that object must outlive this one.
MappedData::MappedData(DataSource* dataSource, Mappable& obj, int col)
    : ImageStringData(dataSource), m_obj(&obj), m_col(col) {}

MappedData::MappedData(DataSource* dataSource, std::string_view text, Mappable& obj, int col)
    : ImageStringData(dataSource, text), m_obj(&obj), m_col(col) {}

std::string MappedData::displayValue() {
    return m_obj->displayValue(m_col);
}

void MappedData::displayValue(std::string_view text) {
    m_obj->updateThroughDisplay(m_col, text);
}

} // namespace formwork::db::awt
