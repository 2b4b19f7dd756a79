// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::Data
/// Data: one cell value (text, image or both) as the grid and its data sources see it, edited
/// character by character. Positions count code points of the UTF-8 text.
#pragma once

#include "db/ModelExport.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace formwork::host {
class Image;
}

namespace formwork::db::awt {

class FORMWORK_DB_MODEL_EXPORT Data {
public:
    static constexpr int STRING = 1;
    static constexpr int IMAGE = 2;
    static constexpr int IMAGE_STRING = 3;
    /// The first type value free for an application's own kinds.
    static constexpr int USER_TYPE = 100;

    virtual ~Data() = default;

    virtual int type() const = 0;
    /// Whether the cell at the 0-based row and column (the data source's numbering) may be edited.
    virtual bool isEditable(int row, int col) const = 0;
    /// Edited since the last commit or rollback.
    virtual bool changed() const = 0;
    virtual void rollback() = 0;
    virtual void commit() = 0;
    virtual bool supportsChoice() const = 0;
    /// The choices are shared with the value or its source. Fails with TypeNotSupported where there
    /// are none.
    virtual std::vector<std::shared_ptr<Data>> getChoices() = 0;
    virtual void setText(std::string_view text) = 0;
    /// Inserts before code point `position`.
    virtual void insertChar(int position, char32_t c) = 0;
    virtual void setText(char32_t c) = 0;
    virtual void appendChar(char32_t c) = 0;
    virtual void clearText() = 0;
    /// Deletes the character left of a caret at `position`.
    virtual void deleteChar(int position) = 0;
    /// Code points [start, end).
    virtual std::string subString(int start, int end) const = 0;
    virtual void setImage(std::shared_ptr<host::Image> image) = 0;
    virtual std::string toString() const = 0;
    /// The image, or null.
    virtual std::shared_ptr<host::Image> toImage() const = 0;
};

} // namespace formwork::db::awt
