// SPDX-License-Identifier: MIT
/// \class formwork::host::Dialog
/// Dialog: a decorated window owned by another window, modal or modeless. show() of a modal
/// dialog returns when the dialog is hidden: on the event thread it runs a nested event loop
/// meanwhile, on any other thread it blocks.
#pragma once

#include "host/Export.h"
#include "host/Window.h"

#include <memory>
#include <string>

namespace formwork::host {

class Frame;

class FORMWORK_HOST_EXPORT Dialog : public Window {
public:
    explicit Dialog(Window* owner, const std::string& title = {}, bool modal = false);
    Dialog(Window* owner, bool modal) : Dialog(owner, std::string(), modal) {}
    ~Dialog() override;

    bool isModal() const;
    /// Takes effect at the next show.
    virtual void setModal(bool modal);
    std::string getTitle() const;
    virtual void setTitle(const std::string& title);
    bool isResizable() const;
    virtual void setResizable(bool resizable);

    void hide() override;
    void dispose() override;

protected:
    QWidget* createPeer(QWidget* parent) override;
    void peerCreated(QWidget& peer) override;
    void afterShow() override;
    std::string paramString() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace formwork::host
