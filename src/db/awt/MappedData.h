// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::MappedData
/// MappedData: a stored value whose display text comes from an application object (referenced,
/// not owned), for one column of it.
#pragma once

#include "db/ModelExport.h"
#include "db/awt/ImageStringData.h"

namespace formwork::db::awt {

class Mappable;

class FORMWORK_DB_MODEL_EXPORT MappedData : public ImageStringData {
public:
    MappedData(DataSource* dataSource, Mappable& obj, int col);
    MappedData(DataSource* dataSource, std::string_view text, Mappable& obj, int col);

    virtual std::string displayValue();
    virtual void displayValue(std::string_view text);

    Mappable& getMappable() const { return *m_obj; }
    int getCol() const { return m_col; }

private:
    Mappable* m_obj;
    int m_col;
};

} // namespace formwork::db::awt
