// SPDX-License-Identifier: MIT
/// \class formwork::host::SystemColor
/// SystemColor: the desktop's symbolic colours. They are fixed classic values (grey 192 controls)
/// rather than read from the running desktop, so drawing is the same on every machine and in tests.
#pragma once

#include "host/Color.h"
#include "host/Export.h"

namespace formwork::host {

class FORMWORK_HOST_EXPORT SystemColor : public Color {
public:
    // Must stay constexpr for the definitions below to compile; explicit keeps a plain int from
    // turning into a system colour unnoticed.
    constexpr explicit SystemColor(int argb) : Color(argb, true) {}

    static const SystemColor desktop;
    static const SystemColor activeCaption, activeCaptionText, activeCaptionBorder;
    static const SystemColor inactiveCaption, inactiveCaptionText, inactiveCaptionBorder;
    static const SystemColor window, windowBorder, windowText;
    static const SystemColor menu, menuText;
    static const SystemColor text, textText, textHighlight, textHighlightText, textInactiveText;
    static const SystemColor control, controlText, controlHighlight, controlLtHighlight;
    static const SystemColor controlShadow, controlDkShadow;
    static const SystemColor scrollbar;
    static const SystemColor info, infoText;
};

// The cast is needed because a literal such as 0xFF005C5C is too big for int and so is unsigned,
// and braces reject the narrowing. The bits are kept: the int here is -16753572.
inline constexpr SystemColor SystemColor::desktop{int(0xFF005C5C)};
inline constexpr SystemColor SystemColor::activeCaption{int(0xFF000080)};
inline constexpr SystemColor SystemColor::activeCaptionText{int(0xFFFFFFFF)};
inline constexpr SystemColor SystemColor::activeCaptionBorder{int(0xFFC0C0C0)};
inline constexpr SystemColor SystemColor::inactiveCaption{int(0xFF808080)};
inline constexpr SystemColor SystemColor::inactiveCaptionText{int(0xFFC0C0C0)};
inline constexpr SystemColor SystemColor::inactiveCaptionBorder{int(0xFFC0C0C0)};
inline constexpr SystemColor SystemColor::window{int(0xFFFFFFFF)};
inline constexpr SystemColor SystemColor::windowBorder{int(0xFF000000)};
inline constexpr SystemColor SystemColor::windowText{int(0xFF000000)};
inline constexpr SystemColor SystemColor::menu{int(0xFFC0C0C0)};
inline constexpr SystemColor SystemColor::menuText{int(0xFF000000)};
inline constexpr SystemColor SystemColor::text{int(0xFFC0C0C0)};
inline constexpr SystemColor SystemColor::textText{int(0xFF000000)};
inline constexpr SystemColor SystemColor::textHighlight{int(0xFF000080)};
inline constexpr SystemColor SystemColor::textHighlightText{int(0xFFFFFFFF)};
inline constexpr SystemColor SystemColor::textInactiveText{int(0xFF808080)};
inline constexpr SystemColor SystemColor::control{int(0xFFC0C0C0)};
inline constexpr SystemColor SystemColor::controlText{int(0xFF000000)};
// The control shades step from light to dark: 255 here, 224 for controlLtHighlight, 192 for
// control, 128 for controlShadow and 0 for controlDkShadow.
inline constexpr SystemColor SystemColor::controlHighlight{int(0xFFFFFFFF)};
inline constexpr SystemColor SystemColor::controlLtHighlight{int(0xFFE0E0E0)};
inline constexpr SystemColor SystemColor::controlShadow{int(0xFF808080)};
inline constexpr SystemColor SystemColor::controlDkShadow{int(0xFF000000)};
inline constexpr SystemColor SystemColor::scrollbar{int(0xFFE0E0E0)};
inline constexpr SystemColor SystemColor::info{int(0xFFE0E000)};
inline constexpr SystemColor SystemColor::infoText{int(0xFF000000)};

} // namespace formwork::host
