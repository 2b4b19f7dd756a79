// SPDX-License-Identifier: MIT
/// \class formwork::base::BorderedPanel
/// BorderedPanel: a panel framed by a bevel, with an outer padding between its edge and the
/// bevel and an inner padding between the bevel and its children, and an optional caption set
/// into the top edge. Children are laid out inside all of that (getInsets).
#pragma once

#include "base/Export.h"
#include "host/Insets.h"
#include "host/Panel.h"

#include <mutex>
#include <string>

namespace formwork::base {

class FORMWORK_BASE_EXPORT BorderedPanel : public host::Panel {
public:
    /// A lowered bevel, no paddings, no caption, the panel's flow layout.
    BorderedPanel();
    explicit BorderedPanel(std::unique_ptr<host::LayoutManager> layout);
    ~BorderedPanel() override;

    /// Bevel::LOWERED, RAISED, LINE or NONE; others throw IllegalArgumentException.
    virtual void setBevelStyle(int style);
    int getBevelStyle() const;
    /// Negative sides throw IllegalArgumentException "Negative padding: <insets>".
    virtual void setInnerPaddings(const host::Insets& paddings);
    host::Insets getInnerPaddings() const;
    virtual void setOuterPaddings(const host::Insets& paddings);
    host::Insets getOuterPaddings() const;
    /// The caption in the top edge; empty for none.
    virtual void setLabel(const std::string& label);
    std::string getLabel() const;

    host::Insets getInsets() override;
    void paint(host::Graphics& g) override;

private:
    void changed();
    int captionHeight();

    mutable std::recursive_mutex m_frameLock;
    int m_bevel;
    host::Insets m_inner;
    host::Insets m_outer;
    std::string m_label;
};

} // namespace formwork::base
