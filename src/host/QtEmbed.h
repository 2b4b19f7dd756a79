// SPDX-License-Identifier: MIT
/// \class formwork::host::QtEmbed
/// QtEmbed: a QWidget that hosts a Formwork component (a grid, a panel of bound fields, a toolbar)
/// in an application's Qt widget tree: a QMainWindow's central widget, a QDockWidget's widget, a
/// cell of any layout. This is the one public header that includes Qt (`<QWidget>`): it is the
/// bridge itself.
///
/// The component's peers are real child widgets of the embed: they paint and take keys and the
/// mouse as in a Formwork window. The component fills the embed and follows its size; it shows
/// and hides with it (floating and re-docking a dock included); its colours follow the embed's
/// palette (window and window-text roles) unless it has colours of its own; Tab into the embed
/// focuses the first traversable component (Shift-Tab the last), and Tab past the last goes on to
/// the next widget of Qt's focus chain. The embed's size hint is the component's preferred size,
/// its minimum size hint a minimum set on the component (none otherwise). The application creates
/// its QApplication first (see Toolkit.h); embeds are made and used on the event thread, like every
/// QWidget.
#pragma once

#include "host/Export.h"

#include <QtWidgets/QWidget>
#include <memory>
#include <type_traits>

namespace formwork::host {

class Component;
class Container;

namespace detail {
class EmbedRoot;
}

class FORMWORK_HOST_EXPORT QtEmbed : public QWidget {
public:
    explicit QtEmbed(QWidget* parent = nullptr);
    /// Hosts the component and owns it.
    explicit QtEmbed(std::unique_ptr<Component> component, QWidget* parent = nullptr);
    /// Hosts a component the caller keeps: it must outlive the embed or leave it first
    /// (destroying it takes it out).
    explicit QtEmbed(Component* component, QWidget* parent = nullptr);
    ~QtEmbed() override;
    QtEmbed(const QtEmbed&) = delete;
    QtEmbed& operator=(const QtEmbed&) = delete;

    /// Replaces the hosted component (an owned previous one is destroyed). Returns it.
    template <class T>
    requires std::is_base_of_v<Component, T> T* setComponent(std::unique_ptr<T> component) {
        T* raw = component.get();
        setOwnedComponent(std::unique_ptr<Component>(std::move(component)));
        return raw;
    }
    void setComponent(Component* component);
    /// The hosted component, or null.
    Component* getComponent() const;
    /// The container the component is hosted in (a BorderLayout; the component sits in CENTER):
    /// other components may be added around it.
    Container& getContainer() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    friend class detail::EmbedRoot;
    void setOwnedComponent(std::unique_ptr<Component> component);
    void applyPalette();
    bool focusOutside(bool forward);

    std::unique_ptr<detail::EmbedRoot> m_root;
};

} // namespace formwork::host
