// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::DefaultData
/// DefaultData: a proxy value that holds nothing and forwards every operation to its data source
/// for one cell; a source hands it out for cells that hold no value of their own.
#pragma once

#include "db/ModelExport.h"
#include "db/awt/Data.h"

namespace formwork::db::awt {

class DataSource;

class FORMWORK_DB_MODEL_EXPORT DefaultData : public Data {
public:
    /// The source is referenced, not owned.
    explicit DefaultData(DataSource* dataSource) : m_dataSource(dataSource) {}

    /// The cell it stands for, 0-based as its data source counts.
    virtual void setRowAndCol(int row, int col);

    int type() const override;
    bool isEditable(int row, int col) const override;
    /// A proxy has no edit state of its own.
    bool changed() const override { return false; }
    void rollback() override {}
    void commit() override {}
    bool supportsChoice() const override;
    std::vector<std::shared_ptr<Data>> getChoices() override;
    void setText(std::string_view text) override;
    void insertChar(int position, char32_t c) override;
    void setText(char32_t c) override;
    void appendChar(char32_t c) override;
    void clearText() override;
    void deleteChar(int position) override;
    std::string subString(int start, int end) const override;
    void setImage(std::shared_ptr<host::Image> image) override;
    std::string toString() const override;
    std::shared_ptr<host::Image> toImage() const override;

    int row() const { return m_row; }
    int col() const { return m_col; }
    DataSource* getDataSource() const { return m_dataSource; }

private:
    int m_row = 0;
    int m_col = 0;
    DataSource* m_dataSource;
};

} // namespace formwork::db::awt
