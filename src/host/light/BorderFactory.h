// SPDX-License-Identifier: MIT
/// \class formwork::host::light::BorderFactory
/// BorderFactory: the usual borders in one place. Borders without parameters are shared.
#pragma once

#include "host/Color.h"
#include "host/Font.h"
#include "host/light/Border.h"
#include "host/light/Export.h"

#include <memory>
#include <string>

namespace formwork::host::light {

// Offers static functions that create or share borders, so that callers need not include each
// border class. TitledBorder is only forward-declared: that suffices for declaring a shared_ptr to
// it, but code that uses its members or converts the pointer to Border must include its full
// definition.
class TitledBorder;

class FORMWORK_LIGHT_EXPORT BorderFactory {
public:
    // Takes no room, with all four insets zero; one object serves every caller.
    static std::shared_ptr<Border> createEmptyBorder();
    static std::shared_ptr<Border> createEmptyBorder(int top, int left, int bottom, int right);
    static std::shared_ptr<Border> createLineBorder(const host::Color& color, int thickness = 1);
    static std::shared_ptr<Border> createRaisedBevelBorder();
    static std::shared_ptr<Border> createLoweredBevelBorder();
    // RAISED and LOWERED give the shared bevel borders; other values throw
    // IllegalArgumentException.
    static std::shared_ptr<Border> createBevelBorder(int type);
    static std::shared_ptr<Border> createBevelBorder(int type, const host::Color& highlight,
                                                     const host::Color& shadow);
    static std::shared_ptr<Border> createEtchedBorder();
    static std::shared_ptr<Border> createEtchedBorder(int type);
    static std::shared_ptr<Border> createEtchedBorder(const host::Color& highlight,
                                                      const host::Color& shadow);
    static std::shared_ptr<Border> createCompoundBorder(std::shared_ptr<Border> outside,
                                                        std::shared_ptr<Border> inside);
    static std::shared_ptr<TitledBorder> createTitledBorder(const std::string& title);
    // The default title lets a caller wrap a border now without naming any text.
    static std::shared_ptr<TitledBorder> createTitledBorder(std::shared_ptr<Border> border,
                                                            const std::string& title = {});
    static std::shared_ptr<TitledBorder> createTitledBorder(std::shared_ptr<Border> border,
                                                            const std::string& title,
                                                            int justification, int position);
    static std::shared_ptr<TitledBorder>
    createTitledBorder(std::shared_ptr<Border> border, const std::string& title, int justification,
                       int position, const host::Font& font, const host::Color& color);
};

} // namespace formwork::host::light
