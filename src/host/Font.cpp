// SPDX-License-Identifier: MIT
// Font: logical-name mapping, value semantics and the QFont each font draws with.
#include "host/Font.h"

#include "host/detail/Application.h"
#include "host/detail/FontImpl.h"
#include "host/detail/QtBridge.h"
#include "rt/StringUtil.h"

#include <QtGui/QFontInfo>
#include <cassert>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace formwork::host {

namespace {

// Turns a requested name, style and size into an immutable description shared by copies of a Font,
// and builds the QFont to draw with from it. Every constructor goes through makeImpl, which
// normalises the input and forms a key. From there qfont() builds one QFont per description on
// first use, while threadQFont keeps a map per thread indexed by the key. Deriving a font starts
// again from the stored name, so the family is mapped afresh.
constexpr const char* kSans = "DejaVu Sans";
constexpr const char* kSerif = "DejaVu Serif";
constexpr const char* kMono = "DejaVu Sans Mono";
// Installed for Japanese; every family falls back to it for glyphs it lacks.
constexpr const char* kCjkFallback = "IPAGothic";

// Only the comparison uses the lower-cased name; an unrecognised name is returned as the caller
// spelled it.
std::string installedFamily(const std::string& name) {
    const std::string n = rt::toLowerAscii(name);
    if (n == "dialog" || n == "sansserif" || n == "helvetica" || n == "default") {
        return kSans;
    }
    if (n == "serif" || n == "timesroman") {
        return kSerif;
    }
    if (n == "monospaced" || n == "dialoginput" || n == "courier") {
        return kMono;
    }
    return name.empty() ? std::string(kSans) : name;
}

std::shared_ptr<const Font::Impl> makeImpl(const std::string& name, int style, float size) {
    auto impl = std::make_shared<Font::Impl>();
    impl->name = name.empty() ? std::string("Default") : name;
    impl->family = installedFamily(name);
    impl->style = style & (Font::BOLD | Font::ITALIC);
    // NaN and infinity become 0 just as negative sizes do, which keeps the later rounding well
    // defined.
    impl->size = std::isfinite(size) && size > 0.0f ? size : 0.0f;
    // The key must cover everything buildQFont depends on, or threadQFont would return the wrong
    // font. Size is rounded as it is there, so 12.0 and 12.4 share an entry; the zero characters
    // keep the parts from running together.
    impl->key = impl->family + '\0' + std::to_string(impl->style) + '\0' +
                std::to_string(std::lround(impl->size));
    return impl;
}

} // namespace

QFont Font::Impl::buildQFont() const {
    detail::ensureApplication(); // Qt resolves fonts through the application's database
    QFont f;
    f.setFamilies({QString::fromStdString(family), QString::fromLatin1(kSans),
                   QString::fromLatin1(kCjkFallback)});
    // One point is one pixel (see Font.h); Qt wants a pixel size of at least 1.
    f.setPixelSize(std::max(1, int(std::lround(size))));
    f.setBold((style & Font::BOLD) != 0);
    f.setItalic((style & Font::ITALIC) != 0);
    f.setKerning(false);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

const QFont& Font::Impl::qfont() const {
    // Threads asking at the same time wait for one build, after which m_qfont is only read.
    std::call_once(m_once, [this] { m_qfont = buildQFont(); });
    return m_qfont;
}

Font::Font() : Font("Dialog", PLAIN, 12) {}

Font::Font(const std::string& name, int style, int size) : Font(name, style, float(size)) {}

Font::Font(const std::string& name, int style, float size) : m_impl(makeImpl(name, style, size)) {}

const std::string& Font::getName() const {
    return m_impl->name;
}
const std::string& Font::getFamily() const {
    return m_impl->family;
}
int Font::getStyle() const {
    return m_impl->style;
}
int Font::getSize() const {
    // Halves round away from zero, so 12.5 reports 13.
    return int(std::lround(m_impl->size));
}
float Font::getSize2D() const {
    return m_impl->size;
}

Font Font::deriveFont(int style) const {
    return Font(m_impl->name, style, m_impl->size);
}
Font Font::deriveFont(float size) const {
    return Font(m_impl->name, m_impl->style, size);
}
Font Font::deriveFont(int style, float size) const {
    return Font(m_impl->name, style, size);
}

bool Font::equals(const Font& o) const {
    if (m_impl == o.m_impl) {
        return true;
    }
    // Compares the requested name, not the family: "Dialog" and "SansSerif" differ though both
    // draw with the same one. The size is unrounded, so 12.0 and 12.4 differ too.
    return m_impl->style == o.m_impl->style && m_impl->size == o.m_impl->size &&
           rt::equalsIgnoreCase(m_impl->name, o.m_impl->name);
}

std::size_t Font::hashCode() const {
    // Lower-casing matches the case-insensitive equals, so equal fonts hash alike.
    std::size_t h = std::hash<std::string>()(rt::toLowerAscii(m_impl->name));
    h = h * 31 + std::size_t(m_impl->style);
    h = h * 31 + std::hash<float>()(m_impl->size);
    return h;
}

std::string Font::toString() const {
    const char* style = "plain";
    if (isBold() && isItalic()) {
        style = "bolditalic";
    } else if (isBold()) {
        style = "bold";
    } else if (isItalic()) {
        style = "italic";
    }
    return "Font[family=" + m_impl->family + ",name=" + m_impl->name + ",style=" + style +
           ",size=" + std::to_string(getSize()) + "]";
}

namespace detail {

const QFont& toQFont(const Font& font) {
    assert(isGuiThread() && "this QFont is shared with the widgets: other threads use threadQFont");
    return font.impl().qfont();
}

const QFont& threadQFont(const Font& font) {
    // Being per thread, the map needs no lock. Entries stay until the thread ends, and references
    // to them survive later insertions.
    thread_local std::unordered_map<std::string, QFont> fonts;
    const std::string& key = font.impl().key;
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        // Builds a new QFont rather than copying qfont(), since QFont copies share internal data
        // that would then be used across threads.
        it = fonts.emplace(key, font.impl().buildQFont()).first;
    }
    return it->second;
}

Font fromQFont(const QFont& font) {
    int style = (font.bold() ? Font::BOLD : 0) | (font.italic() ? Font::ITALIC : 0);
    // Qt reports a pixel size of -1 for a font set in points; its point size is then taken as is,
    // one point being one pixel.
    float size = font.pixelSize() > 0 ? float(font.pixelSize()) : float(font.pointSizeF());
    return Font(font.family().toStdString(), style, size);
}

} // namespace detail

} // namespace formwork::host
