// SPDX-License-Identifier: MIT
/// \class formwork::host::Window
/// Window: a top-level window without decorations; the base of Frame and Dialog. Windows start
/// hidden; show() makes their peers, lays them out and shows them. A window may have an owner
/// window: it stays above it and goes away with it. getParent() of a window is null.
#pragma once

#include "host/Container.h"
#include "host/Export.h"

#include <vector>

namespace formwork::host {

class WindowEvent;
class WindowListener;

class FORMWORK_HOST_EXPORT Window : public Container {
public:
    explicit Window(Window* owner = nullptr);
    ~Window() override;

    Window* getOwner() const;
    std::vector<Window*> getOwnedWindows() const;

    /// Makes the peer if needed, sizes the window to its preferred size and lays it out.
    virtual void pack();
    void show() override;
    void hide() override;
    using Component::show;
    virtual void toFront();
    virtual void toBack();
    /// Hides the window and releases its peer and those of its owned windows; the window can be
    /// shown again. WINDOW_CLOSED follows.
    virtual void dispose();
    /// Whether the window has the keyboard focus among the application's windows.
    bool isActive() const;
    /// The component of this window that has the keyboard focus, or null.
    Component* getFocusOwner() const;
    std::string getWarningString() const { return {}; }

    void addWindowListener(WindowListener* l);
    void removeWindowListener(WindowListener* l);
    std::vector<WindowListener*> getWindowListeners() const;

protected:
    QWidget* createPeer(QWidget* parent) override;
    void processEvent(AWTEvent& e) override;
    virtual void processWindowEvent(WindowEvent& e);
    bool eventEnabled(const AWTEvent& e) const override;
    /// Waits (modal dialogs) after showing; windows return at once.
    virtual void afterShow() {}

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace formwork::host
