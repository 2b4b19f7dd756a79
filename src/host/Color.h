// SPDX-License-Identifier: MIT
/// \class formwork::host::Color
/// Color: an sRGB colour with alpha, stored as one 0xAARRGGBB word (a plain value type).
/// The named colours are constant-initialised, so they are safe to use from any static initialiser.
#pragma once

#include "host/Export.h"

#include <cstdint>
#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT Color {
public:
    /// Opaque black.
    constexpr Color() = default;
    /// Components 0..255; anything else throws IllegalArgumentException
    /// "Color parameter outside of expected range:" followed by the offending component names.
    constexpr Color(int r, int g, int b) : Color(r, g, b, 255) {}
    constexpr Color(int r, int g, int b, int a) : m_value(pack(r, g, b, a)) {}
    /// 0xRRGGBB, opaque; the top byte is ignored.
    constexpr explicit Color(int rgb) : m_value(0xFF000000u | (std::uint32_t(rgb) & 0xFFFFFFu)) {}
    /// 0xAARRGGBB when hasAlpha, else as Color(int).
    constexpr Color(int argb, bool hasAlpha)
        : m_value(hasAlpha ? std::uint32_t(argb)
                           : (0xFF000000u | (std::uint32_t(argb) & 0xFFFFFFu))) {}
    /// Components 0.0..1.0, rounded to the nearest step.
    Color(float r, float g, float b, float a = 1.0f);

    constexpr int getRed() const { return int((m_value >> 16) & 0xFF); }
    constexpr int getGreen() const { return int((m_value >> 8) & 0xFF); }
    constexpr int getBlue() const { return int(m_value & 0xFF); }
    constexpr int getAlpha() const { return int(m_value >> 24); }
    /// 0xAARRGGBB as a signed word, as the host returns it (opaque colours are negative).
    constexpr int getRGB() const { return int(m_value); }
    constexpr std::uint32_t getARGB() const { return m_value; }

    /// Each component divided by 0.7 (capped at 255); pure black becomes (3,3,3) so it can
    /// brighten, and components between 1 and 2 are lifted to 3 first. Alpha is kept.
    Color brighter() const;
    /// Each component times 0.7, truncated. Alpha is kept.
    Color darker() const;

    constexpr bool equals(const Color& o) const { return m_value == o.m_value; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
    constexpr int hashCode() const { return int(m_value); }

    /// "Color[r=255,g=0,b=0]"
    std::string toString() const;

    static const Color white, WHITE, lightGray, LIGHT_GRAY, gray, GRAY, darkGray, DARK_GRAY;
    static const Color black, BLACK, red, RED, pink, PINK, orange, ORANGE, yellow, YELLOW;
    static const Color green, GREEN, magenta, MAGENTA, cyan, CYAN, blue, BLUE;

private:
    /// Throws IllegalArgumentException "Color parameter outside of expected range: Red Green ..."
    /// (out of line, so the constexpr constructors stay small; exported with the class).
    [[noreturn]] static void throwColorRange(int r, int g, int b, int a);
    static constexpr std::uint32_t pack(int r, int g, int b, int a) {
        if ((r | g | b | a) < 0 || r > 255 || g > 255 || b > 255 || a > 255) {
            throwColorRange(r, g, b, a);
        }
        return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) |
               std::uint32_t(b);
    }

    std::uint32_t m_value = 0xFF000000u;
};

inline constexpr Color Color::white{255, 255, 255};
inline constexpr Color Color::WHITE{255, 255, 255};
inline constexpr Color Color::lightGray{192, 192, 192};
inline constexpr Color Color::LIGHT_GRAY{192, 192, 192};
inline constexpr Color Color::gray{128, 128, 128};
inline constexpr Color Color::GRAY{128, 128, 128};
inline constexpr Color Color::darkGray{64, 64, 64};
inline constexpr Color Color::DARK_GRAY{64, 64, 64};
inline constexpr Color Color::black{0, 0, 0};
inline constexpr Color Color::BLACK{0, 0, 0};
inline constexpr Color Color::red{255, 0, 0};
inline constexpr Color Color::RED{255, 0, 0};
inline constexpr Color Color::pink{255, 175, 175};
inline constexpr Color Color::PINK{255, 175, 175};
inline constexpr Color Color::orange{255, 200, 0};
inline constexpr Color Color::ORANGE{255, 200, 0};
inline constexpr Color Color::yellow{255, 255, 0};
inline constexpr Color Color::YELLOW{255, 255, 0};
inline constexpr Color Color::green{0, 255, 0};
inline constexpr Color Color::GREEN{0, 255, 0};
inline constexpr Color Color::magenta{255, 0, 255};
inline constexpr Color Color::MAGENTA{255, 0, 255};
inline constexpr Color Color::cyan{0, 255, 255};
inline constexpr Color Color::CYAN{0, 255, 255};
inline constexpr Color Color::blue{0, 0, 255};
inline constexpr Color Color::BLUE{0, 0, 255};

} // namespace formwork::host
