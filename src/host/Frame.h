// SPDX-License-Identifier: MIT
/// \class formwork::host::Frame
/// Frame: a decorated top-level window with a title, an icon and a resizable border.
#pragma once

#include "host/Export.h"
#include "host/Window.h"

#include <memory>
#include <string>

namespace formwork::host {

// Declares a top-level window whose title, icon, border and state can be set before or after its
// widget exists, with the stored values held behind a private implementation.
class Image;

class FORMWORK_HOST_EXPORT Frame : public Window {
public:
    static constexpr int NORMAL = 0;
    static constexpr int ICONIFIED = 1;
    static constexpr int MAXIMIZED_HORIZ = 2;
    static constexpr int MAXIMIZED_VERT = 4;
    // The two maximize bits combined, 2 | 4; states are bit sets.
    static constexpr int MAXIMIZED_BOTH = 6;

    explicit Frame(const std::string& title = {});
    ~Frame() override;

    std::string getTitle() const;
    virtual void setTitle(const std::string& title);
    bool isResizable() const;
    virtual void setResizable(bool resizable);
    std::shared_ptr<Image> getIconImage() const;
    virtual void setIconImage(std::shared_ptr<Image> image);
    int getExtendedState() const;
    virtual void setExtendedState(int state);
    // Reduces the state to its ICONIFIED bit: 7 gives 1, 6 gives 0.
    int getState() const { return getExtendedState() & ICONIFIED ? ICONIFIED : NORMAL; }
    // Replaces the whole bit set, so setState(NORMAL) also clears the maximize bits.
    void setState(int state) { setExtendedState(state); }

protected:
    QWidget* createPeer(QWidget* parent) override;
    void peerCreated(QWidget& peer) override;
    std::string paramString() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace formwork::host
