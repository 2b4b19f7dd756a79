// SPDX-License-Identifier: MIT
// ImageStringData: edit state of a stored value; positions are code points.
#include "db/awt/ImageStringData.h"

#include "db/awt/DataSource.h"
#include "db/awt/TypeNotSupported.h"
#include "host/Image.h"
#include "rt/Exception.h"
#include "rt/Utf8.h"

#include <algorithm>

namespace formwork::db::awt {

// Keeps a cell's current text apart from its committed text, allocating the side record Extra only
// for cells that need it. Each edit calls markChanged before touching m_text, so the first edit
// since the last commit or rollback saves the committed text in Extra. commit then discards that
// saved copy, while rollback moves it back into m_text. Both end in dropExtraIfUnused, which frees
// Extra once no edit is pending and no image is held.
ImageStringData::ImageStringData(DataSource* dataSource) : m_dataSource(dataSource) {}

ImageStringData::ImageStringData(DataSource* dataSource, std::string_view text)
    : m_dataSource(dataSource), m_text(text) {}

ImageStringData::ImageStringData(DataSource* dataSource, std::shared_ptr<host::Image> image)
    : ImageStringData(dataSource, std::string_view{}, std::move(image)) {}

ImageStringData::ImageStringData(DataSource* dataSource, std::string_view text,
                                 std::shared_ptr<host::Image> image)
    : m_dataSource(dataSource), m_text(text) {
    // The image goes straight into Extra without markChanged, so a newly built cell has no pending
    // edit.
    if (image)
        extra().image = std::move(image);
}

ImageStringData::~ImageStringData() = default;

int ImageStringData::type() const {
    // Extra also exists during a plain text edit, so its presence alone does not mean there is an
    // image.
    return m_extra && m_extra->image ? IMAGE_STRING : STRING;
}

bool ImageStringData::isEditable(int row, int col) const {
    return !m_dataSource || m_dataSource->isDataEditable(row, col);
}

bool ImageStringData::changed() const {
    return m_extra && m_extra->changed;
}

void ImageStringData::rollback() {
    if (!changed())
        return; // the text is the committed text already
    m_text = std::move(m_extra->origText);
    // The flag must be cleared before dropExtraIfUnused, which keeps Extra for as long as an edit
    // is pending.
    m_extra->changed = false;
    dropExtraIfUnused();
}

void ImageStringData::commit() {
    if (!changed())
        return;
    m_extra->changed = false;
    // Extra outlives the commit when it holds an image, so the old text is emptied here rather
    // than kept with it.
    m_extra->origText.clear();
    dropExtraIfUnused();
}

std::vector<std::shared_ptr<Data>> ImageStringData::getChoices() {
    throw TypeNotSupported("ImageStringData does not support choices");
}

void ImageStringData::setText(std::string_view text) {
    markChanged();
    m_text.assign(text);
}

void ImageStringData::insertChar(int position, char32_t c) {
    auto length = rt::Utf8::length(m_text.view());
    // The check precedes markChanged, so a bad offset leaves no pending edit. An offset equal to
    // the length is allowed and appends.
    if (position < 0 || std::size_t(position) > length)
        throw rt::IndexOutOfBoundsException("offset " + std::to_string(position) + ", length " +
                                            std::to_string(length));
    markChanged();
    m_text.assign(rt::Utf8::insert(m_text.view(), std::size_t(position), rt::Utf8::encode(c)));
}

void ImageStringData::setText(char32_t c) {
    markChanged();
    m_text.assign(rt::Utf8::encode(c));
}

void ImageStringData::appendChar(char32_t c) {
    markChanged();
    std::string text = m_text.str();
    rt::Utf8::append(text, c);
    m_text.assign(text);
}

void ImageStringData::clearText() {
    markChanged();
    m_text.clear();
}

void ImageStringData::deleteChar(int position) {
    if (position <= 0 || m_text.empty())
        return;
    auto length = rt::Utf8::length(m_text.view());
    // The character before the position goes: in "abc", position 2 gives index 1 and removes "b",
    // while position 9 is cut to 3 and removes "c".
    auto index = std::min(std::size_t(position), length) - 1;
    markChanged();
    m_text.assign(rt::Utf8::erase(m_text.view(), index, 1));
}

std::string ImageStringData::subString(int start, int end) const {
    auto length = rt::Utf8::length(m_text.view());
    if (start < 0 || end < start || std::size_t(end) > length)
        throw rt::IndexOutOfBoundsException("begin " + std::to_string(start) + ", end " +
                                            std::to_string(end) + ", length " +
                                            std::to_string(length));
    return rt::Utf8::substr(m_text.view(), std::size_t(start), std::size_t(end));
}

void ImageStringData::setImage(std::shared_ptr<host::Image> image) {
    markChanged();
    extra().image = std::move(image);
    dropExtraIfUnused();
}

std::shared_ptr<host::Image> ImageStringData::toImage() const {
    return m_extra ? m_extra->image : nullptr;
}

std::string ImageStringData::committedText() const {
    return changed() ? m_extra->origText.str() : m_text.str();
}

void ImageStringData::markChanged() {
    Extra& e = extra();
    // Later edits keep the first saved text: after "a" is committed, setting "b" and then "c"
    // still rolls back to "a".
    if (e.changed)
        return;
    e.origText = m_text;
    e.changed = true;
}

ImageStringData::Extra& ImageStringData::extra() {
    if (!m_extra)
        m_extra = std::make_unique<Extra>();
    return *m_extra;
}

void ImageStringData::dropExtraIfUnused() {
    if (m_extra && !m_extra->changed && !m_extra->image)
        m_extra.reset();
}

} // namespace formwork::db::awt
