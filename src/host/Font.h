// SPDX-License-Identifier: MIT
/// \class formwork::host::Font
/// Font: a logical or installed font name, a style and a size in points (a cheap-to-copy value;
/// copies share one immutable description).
///
/// Sizes: one point is one pixel, as the host draws on screen (it lays text out at 72 units per
/// inch whatever the screen), so a 12 pt font is 12 px from em top to em bottom everywhere,
/// independent of the display's dots per inch.
///
/// Logical names map to installed families: "Dialog", "SansSerif", "Helvetica" -> DejaVu Sans;
/// "Serif", "TimesRoman" -> DejaVu Serif; "Monospaced", "DialogInput", "Courier" -> DejaVu Sans
/// Mono (case-insensitive). Any other name is looked up as an installed family, falling back to
/// DejaVu Sans. Characters the family lacks (Japanese, ...) fall back to IPA Gothic.
#pragma once

#include "host/Export.h"

#include <memory>
#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT Font {
public:
    static constexpr int PLAIN = 0;
    static constexpr int BOLD = 1;
    static constexpr int ITALIC = 2;

    /// "Dialog", PLAIN, 12.
    Font();
    /// Style bits other than BOLD|ITALIC are dropped; a negative size is taken as 0.
    Font(const std::string& name, int style, int size);
    Font(const std::string& name, int style, float size);

    /// The name given at construction ("Dialog").
    const std::string& getName() const;
    const std::string& getFontName() const { return getName(); }
    /// The installed family that draws it ("DejaVu Sans").
    const std::string& getFamily() const;
    int getStyle() const;
    /// Point size, rounded; getSize2D keeps a fractional size.
    int getSize() const;
    float getSize2D() const;
    bool isPlain() const { return getStyle() == PLAIN; }
    bool isBold() const { return (getStyle() & BOLD) != 0; }
    bool isItalic() const { return (getStyle() & ITALIC) != 0; }

    /// The same font in another style or size. Mind the overloads: an int argument is a style,
    /// a float argument is a size (as the host has them).
    Font deriveFont(int style) const;
    Font deriveFont(float size) const;
    Font deriveFont(int style, float size) const;

    /// Name (case-insensitive), style and size.
    bool equals(const Font& o) const;
    friend bool operator==(const Font& a, const Font& b) { return a.equals(b); }
    std::size_t hashCode() const;

    /// "Font[family=DejaVu Sans,name=Dialog,style=bold,size=12]"
    std::string toString() const;

    struct Impl;
    /// The shared description; only fw_host's own sources look inside (see detail/QtBridge.h).
    const Impl& impl() const { return *m_impl; }

private:
    std::shared_ptr<const Impl> m_impl;
};

} // namespace formwork::host
