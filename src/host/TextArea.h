// SPDX-License-Identifier: MIT
/// \class formwork::host::TextArea
/// TextArea: a native multi-line editor with a choice of scrollbars. Without a horizontal
/// scrollbar, long lines wrap at the width of the area. Tab is typed into the text. Positions
/// count code points from 0, as in TextComponent.
#pragma once

#include "host/Export.h"
#include "host/TextComponent.h"

#include <atomic>
#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT TextArea : public TextComponent {
public:
    static constexpr int SCROLLBARS_BOTH = 0;
    static constexpr int SCROLLBARS_VERTICAL_ONLY = 1;
    static constexpr int SCROLLBARS_HORIZONTAL_ONLY = 2;
    static constexpr int SCROLLBARS_NONE = 3;

    TextArea();
    TextArea(int rows, int columns);
    explicit TextArea(std::string text);
    TextArea(std::string text, int rows, int columns);
    /// Negative rows or columns throw IllegalArgumentException "rows less than zero." /
    /// "columns less than zero."; an unknown scrollbar choice means SCROLLBARS_BOTH.
    TextArea(std::string text, int rows, int columns, int scrollbars);
    ~TextArea() override;

    int getRows() const;
    virtual void setRows(int rows);
    int getColumns() const;
    virtual void setColumns(int columns);
    int getScrollbarVisibility() const { return m_scrollbars; }

    virtual void append(const std::string& text);
    /// pos counts code points and is clamped into the text.
    virtual void insert(const std::string& text, int pos);
    virtual void replaceRange(const std::string& text, int start, int end);

    /// With rows and columns set (and no preferred size set): room for that much text.
    Dimension preferredSize() override;
    Dimension minimumSize() override;
    Dimension getPreferredSize(int rows, int columns);
    using Component::getPreferredSize;

protected:
    bool isManagingFocus() const override { return true; }
    std::string paramString() const override;
    QWidget* createPeer(QWidget* parent) override;
    void peerCreated(QWidget& peer) override;

private:
    std::atomic<int> m_rows{0};
    std::atomic<int> m_columns{0};
    int m_scrollbars = SCROLLBARS_BOTH;
};

} // namespace formwork::host
