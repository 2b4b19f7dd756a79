// SPDX-License-Identifier: MIT
/// \class formwork::host::Label
/// Label: a native one-line caption, aligned left, centred or right.
#pragma once

#include "host/Component.h"
#include "host/Export.h"

#include <mutex>
#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT Label : public Component {
public:
    static constexpr int LEFT = 0;
    static constexpr int CENTER = 1;
    static constexpr int RIGHT = 2;

    Label();
    /// An alignment other than LEFT, CENTER or RIGHT throws IllegalArgumentException
    /// "improper alignment: <n>".
    explicit Label(std::string text, int alignment = LEFT);
    ~Label() override;

    std::string getText() const;
    virtual void setText(const std::string& text);
    int getAlignment() const;
    virtual void setAlignment(int alignment);

protected:
    std::string paramString() const override;
    bool isFocusTraversableByDefault() const override { return false; }
    QWidget* createPeer(QWidget* parent) override;
    void peerCreated(QWidget& peer) override;

private:
    static int checkedAlignment(int alignment);

    mutable std::recursive_mutex m_lock;
    std::string m_text;
    int m_alignment = LEFT;
};

} // namespace formwork::host
