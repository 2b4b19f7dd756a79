// SPDX-License-Identifier: MIT
/// \class formwork::host::light::JComponent
/// JComponent: the base of the lightweight widgets. It draws itself in paint(): the content
/// (paintComponent), then the border (paintBorder), then paintChildren. Children keep their own
/// peers, so the window system composes them over this component and paintChildren has nothing
/// to do on screen; printing draws them (Container::print).
///
/// Opaque components fill their area with the background before the content; a non-opaque one
/// lets its parent's background colour show (its peer does not blend with what is behind it).
/// The border's insets are the component's insets, so layouts keep children inside it.
#pragma once

#include "host/Container.h"
#include "host/light/Border.h"
#include "host/light/Export.h"
#include "host/light/SwingConstants.h"

#include <memory>
#include <mutex>
#include <string>

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT JComponent : public host::Container, public SwingConstants {
public:
    JComponent();
    ~JComponent() override;

    void setBorder(std::shared_ptr<Border> border);
    std::shared_ptr<Border> getBorder() const;
    host::Insets getInsets() override;

    bool isOpaque() const;
    void setOpaque(bool opaque);

    /// Shown by the window system while the pointer rests on the component; empty for none.
    void setToolTipText(const std::string& text);
    std::string getToolTipText() const;

    /// Nothing is double buffered by hand: the peer's backing image already is a buffer.
    void setDoubleBuffered(bool) {}
    bool isDoubleBuffered() const { return true; }

    /// Lays out again from the nearest ancestor that can (the window, or the topmost container).
    void revalidate();

    bool isLightweight() const override { return true; }

    /// Content, border, children, in that order.
    void paint(host::Graphics& g) override;
    /// A lightweight component paints all of itself: no clearing first.
    void update(host::Graphics& g) override;
    void print(host::Graphics& g) override;

    /// Enabling and appearance changes show at once.
    void enable() override;
    void disable() override;

protected:
    virtual void paintComponent(host::Graphics& g);
    virtual void paintBorder(host::Graphics& g);
    virtual void paintChildren(host::Graphics& g);

    bool isFocusTraversableByDefault() const override { return false; }
    std::string paramString() const override;
    void peerCreated(QWidget& peer) override;
    void appearanceChanged() override;

    /// The colour behind a non-opaque component.
    host::Color getUnderlyingBackground() const;

    mutable std::recursive_mutex m_jlock;

private:
    std::shared_ptr<Border> m_border;
    bool m_opaque = false;
    std::string m_toolTip;
};

} // namespace formwork::host::light
