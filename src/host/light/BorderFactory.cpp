// SPDX-License-Identifier: MIT
// BorderFactory: plain forwarding to the border classes, with the stateless ones shared.
#include "host/light/BorderFactory.h"

#include "host/light/BevelBorder.h"
#include "host/light/CompoundBorder.h"
#include "host/light/EmptyBorder.h"
#include "host/light/EtchedBorder.h"
#include "host/light/LineBorder.h"
#include "host/light/TitledBorder.h"

namespace formwork::host::light {

// Builds borders for callers and hands them out as shared pointers. The parameterless empty, bevel
// and etched borders are function-local statics: made on the first call, with thread-safe
// initialisation, and returned again on every later call, so callers get the same object. Calls
// that carry colours, sizes, titles or nested borders make a new object each time. Argument checks
// are left to the border classes' constructors, whose exceptions pass through to the caller.
std::shared_ptr<Border> BorderFactory::createEmptyBorder() {
    static const std::shared_ptr<Border> border = std::make_shared<EmptyBorder>(0, 0, 0, 0);
    return border;
}

std::shared_ptr<Border> BorderFactory::createEmptyBorder(int top, int left, int bottom, int right) {
    return std::make_shared<EmptyBorder>(top, left, bottom, right);
}

std::shared_ptr<Border> BorderFactory::createLineBorder(const host::Color& color, int thickness) {
    return std::make_shared<LineBorder>(color, thickness);
}

std::shared_ptr<Border> BorderFactory::createRaisedBevelBorder() {
    // Sharing works because the border holds no colours of its own: its shades are computed from
    // whichever component is being painted.
    static const std::shared_ptr<Border> border =
        std::make_shared<BevelBorder>(BevelBorder::RAISED);
    return border;
}

std::shared_ptr<Border> BorderFactory::createLoweredBevelBorder() {
    static const std::shared_ptr<Border> border =
        std::make_shared<BevelBorder>(BevelBorder::LOWERED);
    return border;
}

// The two valid types reuse the shared borders. Any other value goes to the BevelBorder
// constructor on purpose, which throws IllegalArgumentException, so the rule about valid types
// stays in one place.
std::shared_ptr<Border> BorderFactory::createBevelBorder(int type) {
    return type == BevelBorder::RAISED    ? createRaisedBevelBorder()
           : type == BevelBorder::LOWERED ? createLoweredBevelBorder()
                                          : std::make_shared<BevelBorder>(type);
}

std::shared_ptr<Border> BorderFactory::createBevelBorder(int type, const host::Color& highlight,
                                                         const host::Color& shadow) {
    return std::make_shared<BevelBorder>(type, highlight, shadow);
}

std::shared_ptr<Border> BorderFactory::createEtchedBorder() {
    static const std::shared_ptr<Border> border = std::make_shared<EtchedBorder>();
    return border;
}

// Gives a new object even when the type matches that of the shared etched border, so don't rely on
// pointer equality here.
std::shared_ptr<Border> BorderFactory::createEtchedBorder(int type) {
    return std::make_shared<EtchedBorder>(type);
}

std::shared_ptr<Border> BorderFactory::createEtchedBorder(const host::Color& highlight,
                                                          const host::Color& shadow) {
    return std::make_shared<EtchedBorder>(highlight, shadow);
}

// Either pointer may be null, as CompoundBorder skips an absent side. Both are moved, so the
// compound border takes over the references passed in by value.
std::shared_ptr<Border> BorderFactory::createCompoundBorder(std::shared_ptr<Border> outside,
                                                            std::shared_ptr<Border> inside) {
    return std::make_shared<CompoundBorder>(std::move(outside), std::move(inside));
}

// Returned as TitledBorder rather than Border so that callers can reach the class's own members
// without a cast. A titled border is never shared between calls.
std::shared_ptr<TitledBorder> BorderFactory::createTitledBorder(const std::string& title) {
    return std::make_shared<TitledBorder>(title);
}

std::shared_ptr<TitledBorder> BorderFactory::createTitledBorder(std::shared_ptr<Border> border,
                                                                const std::string& title) {
    return std::make_shared<TitledBorder>(std::move(border), title);
}

std::shared_ptr<TitledBorder> BorderFactory::createTitledBorder(std::shared_ptr<Border> border,
                                                                const std::string& title,
                                                                int justification, int position) {
    return std::make_shared<TitledBorder>(std::move(border), title, justification, position);
}

// The border pointer is moved, while title, font and color are forwarded by reference to the
// constructor.
std::shared_ptr<TitledBorder> BorderFactory::createTitledBorder(std::shared_ptr<Border> border,
                                                                const std::string& title,
                                                                int justification, int position,
                                                                const host::Font& font,
                                                                const host::Color& color) {
    return std::make_shared<TitledBorder>(std::move(border), title, justification, position, font,
                                          color);
}

} // namespace formwork::host::light
