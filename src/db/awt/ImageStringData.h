// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::ImageStringData
/// ImageStringData: the ordinary stored cell value, a text with an optional image. Edits change the
/// current text; commit makes it the committed text and rollback returns to the committed text.
#pragma once

#include "db/ModelExport.h"
#include "db/awt/CellText.h"
#include "db/awt/Data.h"

#include <memory>
#include <string>

namespace formwork::db::awt {

class DataSource;

class FORMWORK_DB_MODEL_EXPORT ImageStringData : public Data {
public:
    explicit ImageStringData(DataSource* dataSource);
    ImageStringData(DataSource* dataSource, std::string_view text);
    ImageStringData(DataSource* dataSource, std::shared_ptr<host::Image> image);
    ImageStringData(DataSource* dataSource, std::string_view text,
                    std::shared_ptr<host::Image> image);
    ~ImageStringData() override;

    /// STRING, or IMAGE_STRING while an image is present.
    int type() const override;
    bool isEditable(int row, int col) const override;
    bool changed() const override;
    void rollback() override;
    void commit() override;
    bool supportsChoice() const override { return false; }
    std::vector<std::shared_ptr<Data>> getChoices() override;
    void setText(std::string_view text) override;
    void insertChar(int position, char32_t c) override;
    void setText(char32_t c) override;
    void appendChar(char32_t c) override;
    void clearText() override;
    /// Nothing for position <= 0 or an empty text; past the end it removes the last character.
    void deleteChar(int position) override;
    std::string subString(int start, int end) const override;
    void setImage(std::shared_ptr<host::Image> image) override;
    std::string toString() const override { return m_text.str(); }
    std::shared_ptr<host::Image> toImage() const override;

    /// The committed text.
    std::string committedText() const;
    DataSource* getDataSource() const { return m_dataSource; }

protected:
    /// Every text or image change goes through here first.
    void markChanged();

private:
    /// What most cells never need, kept out of line: the committed text while an edit is pending,
    /// and the image.
    struct Extra {
        std::shared_ptr<host::Image> image;
        detail::CellText origText;
        bool changed = false;
    };
    Extra& extra();
    void dropExtraIfUnused();

    DataSource* m_dataSource;
    detail::CellText m_text;
    std::unique_ptr<Extra> m_extra;
};

} // namespace formwork::db::awt
