// SPDX-License-Identifier: MIT
// JProgressBar: range model, painting of the bar and its text, and the indeterminate animation.
#include "host/light/JProgressBar.h"

#include "host/Graphics.h"
#include "host/light/LineBorder.h"
#include "rt/Exception.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>

namespace formwork::host::light {

namespace {

// Keeps a value within a range and draws it as a bar, or as a block moving to and fro when the
// amount is unknown. The range setters preserve minimum <= value <= maximum, which clamping and
// the percentage rely on. In indeterminate mode a background thread does nothing but call
// repaint(); the block's position is worked out from the clock at paint time, so the thread and
// the painting share no animation state. That thread uses this object and must be joined before
// the object goes away.
constexpr auto kAnimationStep = std::chrono::milliseconds(50);
// Steps for the block to cross the bar once.
constexpr int kCycleSteps = 40;

int checkedOrientation(int orientation) {
    if (orientation != SwingConstants::HORIZONTAL && orientation != SwingConstants::VERTICAL) {
        throw rt::IllegalArgumentException(std::to_string(orientation) +
                                           " is not a legal orientation");
    }
    return orientation;
}

} // namespace

JProgressBar::JProgressBar() : JProgressBar(HORIZONTAL, 0, 100) {}
JProgressBar::JProgressBar(int orientation) : JProgressBar(orientation, 0, 100) {}
JProgressBar::JProgressBar(int minimum, int maximum) : JProgressBar(HORIZONTAL, minimum, maximum) {}

JProgressBar::JProgressBar(int orientation, int minimum, int maximum)
    : m_orientation(checkedOrientation(orientation)), m_minimum(minimum), m_maximum(maximum),
      m_value(minimum) {
    // Equal bounds are allowed and give an empty range, which getPercentComplete() reports as 0.
    if (minimum > maximum) {
        throw rt::IllegalArgumentException("invalid range properties");
    }
    setOpaque(true);
    setForeground(host::Color(0, 0, 128));
    setBorder(std::make_shared<LineBorder>(host::Color::gray));
}

JProgressBar::~JProgressBar() {
    // Joined before any member or base is destroyed, because the thread calls repaint() on this
    // object.
    stopAnimation();
}

int JProgressBar::getOrientation() const {
    std::lock_guard lock(m_jlock);
    return m_orientation;
}

void JProgressBar::setOrientation(int orientation) {
    {
        std::lock_guard lock(m_jlock);
        // The check throws for an illegal value before anything changes. A real change swaps the
        // preferred width and height, hence the revalidate() below.
        if (checkedOrientation(orientation) == m_orientation) {
            return;
        }
        m_orientation = orientation;
    }
    revalidate();
}

void JProgressBar::setValue(int n) {
    {
        std::lock_guard lock(m_jlock);
        // With a range of 0 to 100, 130 becomes 100. The comparison uses the clamped value, so a
        // bar already at 100 does not repaint.
        n = std::clamp(n, m_minimum, m_maximum);
        if (n == m_value) {
            return;
        }
        m_value = n;
    }
    repaint();
}

int JProgressBar::getValue() const {
    std::lock_guard lock(m_jlock);
    return m_value;
}

void JProgressBar::setMinimum(int n) {
    {
        std::lock_guard lock(m_jlock);
        // Raising the minimum pushes the other two up where needed: 0 to 100 at 20 with a new
        // minimum of 120 ends with all three at 120.
        m_minimum = n;
        m_maximum = std::max(n, m_maximum);
        m_value = std::max(n, m_value);
    }
    repaint();
}

int JProgressBar::getMinimum() const {
    std::lock_guard lock(m_jlock);
    return m_minimum;
}

void JProgressBar::setMaximum(int n) {
    {
        std::lock_guard lock(m_jlock);
        // The mirror of setMinimum(): 50 to 100 at 70 with a new maximum of 30 ends with all three
        // at 30.
        m_maximum = n;
        m_minimum = std::min(n, m_minimum);
        m_value = std::min(n, m_value);
    }
    repaint();
}

int JProgressBar::getMaximum() const {
    std::lock_guard lock(m_jlock);
    return m_maximum;
}

double JProgressBar::getPercentComplete() const {
    std::lock_guard lock(m_jlock);
    // Converted before subtracting, because the difference of two far-apart ints can overflow an
    // int.
    const double span = double(m_maximum) - double(m_minimum);
    return span <= 0 ? 0.0 : (double(m_value) - double(m_minimum)) / span;
}

bool JProgressBar::isIndeterminate() const {
    std::lock_guard lock(m_jlock);
    return m_indeterminate;
}

void JProgressBar::setIndeterminate(bool indeterminate) {
    {
        std::lock_guard lock(m_jlock);
        if (indeterminate == m_indeterminate) {
            return;
        }
        m_indeterminate = indeterminate;
    }
    // Done outside the lock: stopAnimation() waits for the thread, which could never finish if its
    // repaint() needed m_jlock while this call held it.
    if (indeterminate) {
        startAnimation();
    } else {
        stopAnimation();
    }
    repaint();
}

bool JProgressBar::isStringPainted() const {
    std::lock_guard lock(m_jlock);
    return m_stringPainted;
}

void JProgressBar::setStringPainted(bool painted) {
    {
        std::lock_guard lock(m_jlock);
        m_stringPainted = painted;
    }
    // Showing the text can make the bar thicker or longer, so a repaint alone is not enough.
    revalidate();
}

std::string JProgressBar::getString() const {
    std::lock_guard lock(m_jlock);
    if (m_string) {
        return *m_string;
    }
    // The cast truncates, so 2 out of 3 reads "66%" and 999 out of 1000 reads "99%".
    // getPercentComplete() takes m_jlock again, which relies on it being recursive.
    return std::to_string(int(getPercentComplete() * 100.0)) + "%";
}

void JProgressBar::setString(std::optional<std::string> s) {
    {
        std::lock_guard lock(m_jlock);
        // An empty optional brings the percentage text back.
        m_string = std::move(s);
    }
    repaint();
}

bool JProgressBar::isBorderPainted() const {
    std::lock_guard lock(m_jlock);
    return m_borderPainted;
}

void JProgressBar::setBorderPainted(bool painted) {
    {
        std::lock_guard lock(m_jlock);
        m_borderPainted = painted;
    }
    repaint();
}

host::Dimension JProgressBar::preferredSize() {
    if (isPreferredSizeSet()) {
        return JComponent::preferredSize();
    }
    const host::Insets in = getInsets();
    int thickness = 12;
    int length = 146;
    if (isStringPainted()) {
        const host::FontMetrics fm = getFontMetrics(getFont());
        // The text can only enlarge the bar. A font height of 16 gives a thickness of 18, and a
        // text 150 wide gives a length of 154.
        thickness = std::max(thickness, fm.getHeight() + 2);
        length = std::max(length, fm.stringWidth(getString()) + 4);
    }
    const bool horizontal = getOrientation() == HORIZONTAL;
    return horizontal
               ? host::Dimension(length + in.left + in.right, thickness + in.top + in.bottom)
               : host::Dimension(thickness + in.left + in.right, length + in.top + in.bottom);
}

host::Dimension JProgressBar::minimumSize() {
    if (isMinimumSizeSet()) {
        return JComponent::minimumSize();
    }
    const host::Dimension pref = preferredSize();
    // Only the length may shrink, down to 10; the thickness stays at the preferred one so the text
    // still fits across.
    return getOrientation() == HORIZONTAL ? host::Dimension(10, pref.height)
                                          : host::Dimension(pref.width, 10);
}

void JProgressBar::paintComponent(host::Graphics& g) {
    JComponent::paintComponent(g);
    const host::Insets in = getInsets();
    const host::Rectangle r(in.left, in.top, getWidth() - in.left - in.right,
                            getHeight() - in.top - in.bottom);
    // The insets can use up the whole component; then only the background is painted.
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    if (isIndeterminate()) {
        paintIndeterminate(g, r);
    } else {
        paintDeterminate(g, r);
    }
}

void JProgressBar::paintDeterminate(host::Graphics& g, const host::Rectangle& r) {
    const double p = getPercentComplete();
    host::Rectangle filled = r;
    if (getOrientation() == HORIZONTAL) {
        // Rounded to the nearest pixel: 75% of 101 is 75.75 and fills 76.
        filled.width = int(std::lround(r.width * p));
    } else {
        filled.height = int(std::lround(r.height * p));
        // A vertical bar grows upwards. With r.y = 1 and a height of 100, 30% fills 30 pixels
        // starting at y = 71.
        filled.y = r.y + r.height - filled.height;
    }
    const host::Color old = g.getColor();
    g.setColor(getForeground());
    g.fillRect(filled.x, filled.y, filled.width, filled.height);
    g.setColor(old);
    if (isStringPainted()) {
        paintString(g, r, filled);
    }
}

void JProgressBar::paintIndeterminate(host::Graphics& g, const host::Rectangle& r) {
    using namespace std::chrono;
    const bool horizontal = getOrientation() == HORIZONTAL;
    const int length = horizontal ? r.width : r.height;
    // The block is a sixth of the length but at least 8: a length of 144 gives a block of 24 and a
    // travel of 120. At a length of 8 or less the travel is 0 and the block stands still.
    const int box = std::max(8, length / 6);
    const int travel = std::max(0, length - box);
    // The block's place follows the clock, so every repaint shows it where it belongs.
    const auto steps = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() /
                       kAnimationStep.count();
    // One round trip is 80 steps of 50 ms, or 4 seconds. The phase rises to 40 and is then
    // mirrored: with a travel of 120, phases 20 and 60 both place the block at 60, and phase 40
    // puts it at the far end.
    const int phase = int(steps % (2 * kCycleSteps));
    const int at = (phase < kCycleSteps ? phase : 2 * kCycleSteps - phase) * travel / kCycleSteps;
    host::Rectangle filled = horizontal
                                 ? host::Rectangle(r.x + at, r.y, box, r.height)
                                 : host::Rectangle(r.x, r.y + r.height - at - box, r.width, box);
    const host::Color old = g.getColor();
    g.setColor(getForeground());
    g.fillRect(filled.x, filled.y, filled.width, filled.height);
    g.setColor(old);
    if (isStringPainted()) {
        paintString(g, r, filled);
    }
}

void JProgressBar::paintString(host::Graphics& g, const host::Rectangle& r,
                               const host::Rectangle& filled) {
    const std::string text = getString();
    const host::FontMetrics fm = getFontMetrics(getFont());
    const int x = r.x + (r.width - fm.stringWidth(text)) / 2;
    // drawString() takes a baseline, so the ascent is added to the centred top: height 20, font
    // height 16 and ascent 12 give r.y + 14.
    const int y = r.y + (r.height - fm.getHeight()) / 2 + fm.getAscent();
    const host::Color old = g.getColor();
    const host::Font oldFont = g.getFont();
    g.setFont(getFont());
    // Two passes through complementary clips: the text changes colour where the bar ends.
    {
        // The clip is set on a separate Graphics, so it does not restrict later drawing through g.
        auto over = g.create();
        over->clipRect(filled.x, filled.y, filled.width, filled.height);
        over->setColor(getBackground());
        over->drawString(text, x, y);
        over->dispose();
    }
    // The strips left, right, above and below the filled part. The loop uses the first two for a
    // horizontal bar and the last two for a vertical one. A bar filling 30 of 100 from the left
    // leaves an empty left strip, which is skipped, and a right strip of 70; a moving block can
    // leave both.
    const host::Rectangle rest[] = {
        {r.x, r.y, filled.x - r.x, r.height},
        {filled.x + filled.width, r.y, r.x + r.width - filled.x - filled.width, r.height},
        {r.x, r.y, r.width, filled.y - r.y},
        {r.x, filled.y + filled.height, r.width, r.y + r.height - filled.y - filled.height},
    };
    const bool horizontal = getOrientation() == HORIZONTAL;
    for (int i = horizontal ? 0 : 2; i < (horizontal ? 2 : 4); ++i) {
        const host::Rectangle& c = rest[i];
        if (c.isEmpty()) {
            continue;
        }
        auto under = g.create();
        under->clipRect(c.x, c.y, c.width, c.height);
        under->setColor(getForeground());
        under->drawString(text, x, y);
        under->dispose();
    }
    g.setFont(oldFont);
    g.setColor(old);
}

// Hiding the border skips only its drawing. getInsets() still reserves its space, so
// setBorderPainted() needs no new layout.
void JProgressBar::paintBorder(host::Graphics& g) {
    if (isBorderPainted()) {
        JComponent::paintBorder(g);
    }
}

void JProgressBar::startAnimation() {
    // Ends an earlier thread first, so at most one is running.
    stopAnimation();
    m_animator = std::jthread([this](std::stop_token stop) {
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock lock(m);
        // Used as a sleep that a stop request can cut short; the local mutex guards no data. The
        // predicate is constantly false, so wait_for() returns false on a timeout and on a stop
        // alike, and it is the check inside that ends the loop.
        while (!cv.wait_for(lock, stop, kAnimationStep, [] { return false; })) {
            if (stop.stop_requested()) {
                break;
            }
            repaint();
        }
    });
}

void JProgressBar::stopAnimation() {
    // False when no thread was started or it was already joined, so repeated calls do nothing. The
    // animation thread must not call this itself, since a thread cannot join itself.
    if (m_animator.joinable()) {
        m_animator.request_stop();
        m_animator.join();
    }
}

std::string JProgressBar::paramString() const {
    // Held across the whole expression, so the minimum, maximum and value come from the same
    // moment.
    std::lock_guard lock(m_jlock);
    return JComponent::paramString() + ",min=" + std::to_string(m_minimum) +
           ",max=" + std::to_string(m_maximum) + ",value=" + std::to_string(m_value) +
           (m_indeterminate ? ",indeterminate" : "") + (m_stringPainted ? ",stringPainted" : "");
}

} // namespace formwork::host::light
