// SPDX-License-Identifier: MIT
// Private: what a Font shares between its copies. QFonts are made on first use, so fonts can be
// created (e.g. in static initialisers) before the application exists.
//
// Copies of one QFont share a private part in which Qt caches the font engine of the current
// thread, so a QFont must not be used by two threads at once: widgets use qfont() on the GUI
// thread, and other users build their own (buildQFont, see also detail::threadQFont).
#pragma once

#include "host/Font.h"

#include <QtGui/QFont>
#include <mutex>
#include <string>

namespace formwork::host {

struct Font::Impl {
    std::string name;
    std::string family; // installed family that draws it
    int style = Font::PLAIN;
    float size = 12.0f;

    // The instance for the GUI thread (widgets).
    const QFont& qfont() const;
    // A new instance, shared with nobody.
    QFont buildQFont() const;
    // Names what the QFont looks like (set with the fields).
    std::string key;

private:
    mutable std::once_flag m_once;
    mutable QFont m_qfont;
};

namespace detail {
// This thread's own QFont for `font`.
const QFont& threadQFont(const Font& font);
} // namespace detail

} // namespace formwork::host
