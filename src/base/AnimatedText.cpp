// SPDX-License-Identifier: MIT
// AnimatedText: the stepping thread and the drawing of jittered letters.
#include "base/AnimatedText.h"

#include "host/Graphics.h"
#include "rt/Exception.h"
#include "rt/Utf8.h"

#include <chrono>

namespace formwork::base {

// Keeps the text, its code points and one offset per letter under m_textLock, which the setters,
// the stepping thread and paint share. addNotify starts a thread in run, which waits out the delay
// on m_wake and calls step; step draws fresh offsets and asks for a repaint, and paint draws from
// a copy of that state. removeNotify and the destructor stop and join the thread.
AnimatedText::AnimatedText() : AnimatedText(std::string()) {}

AnimatedText::AnimatedText(std::string text) {
    setText(text);
}

// A virtual call in a destructor resolves to this class's own removeNotify, whose second
// stopAnimation finds no joinable thread.
AnimatedText::~AnimatedText() {
    stopAnimation();
    removeNotify();
}

void AnimatedText::setText(const std::string& text) {
    {
        std::lock_guard lock(m_textLock);
        m_text = text;
        m_letters = rt::Utf8::toUtf32(text);
        // Must stay as long as m_letters, since paint uses one index for both. New text starts
        // undisplaced.
        m_offsets.assign(m_letters.size(), {0, 0});
    }
    invalidate();
    repaint();
}

std::string AnimatedText::getText() const {
    std::lock_guard lock(m_textLock);
    return m_text;
}

void AnimatedText::setPaused(bool paused) {
    {
        std::lock_guard lock(m_textLock);
        m_paused = paused;
    }
    m_wake.notify_all();
}

bool AnimatedText::isPaused() const {
    std::lock_guard lock(m_textLock);
    return m_paused;
}

void AnimatedText::setDelay(int millis) {
    if (millis <= 0) {
        throw rt::IllegalArgumentException("Delay must be positive: " + std::to_string(millis));
    }
    {
        std::lock_guard lock(m_textLock);
        m_delay = millis;
    }
    m_wake.notify_all();
}

int AnimatedText::getDelay() const {
    std::lock_guard lock(m_textLock);
    return m_delay;
}

void AnimatedText::setJitter(int pixels) {
    if (pixels < 0) {
        throw rt::IllegalArgumentException("Negative jitter: " + std::to_string(pixels));
    }
    std::lock_guard lock(m_textLock);
    m_jitter = pixels;
}

int AnimatedText::getJitter() const {
    std::lock_guard lock(m_textLock);
    return m_jitter;
}

void AnimatedText::setSeed(std::uint32_t seed) {
    std::lock_guard lock(m_textLock);
    m_random.seed(seed);
}

std::uint64_t AnimatedText::getStepCount() const {
    std::lock_guard lock(m_textLock);
    return m_steps;
}

bool AnimatedText::isAnimating() const {
    return m_thread.joinable();
}

std::vector<std::pair<int, int>> AnimatedText::getOffsets() const {
    std::lock_guard lock(m_textLock);
    return m_offsets;
}

void AnimatedText::step() {
    {
        std::lock_guard lock(m_textLock);
        // Both ends are included: a jitter of 3 gives -3 to 3, and 0 keeps letters in place.
        // setJitter's refusal of negatives keeps this range valid.
        std::uniform_int_distribution<int> move(-m_jitter, m_jitter);
        for (auto& offset : m_offsets) {
            // A braced list is evaluated left to right, so x is drawn before y and a seed gives a
            // repeatable sequence.
            offset = {move(m_random), move(m_random)};
        }
        ++m_steps;
    }
    repaint();
}

void AnimatedText::addNotify() {
    host::Canvas::addNotify();
    if (!m_thread.joinable()) {
        m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
    }
}

void AnimatedText::removeNotify() {
    stopAnimation();
    host::Canvas::removeNotify();
}

// The caller must not hold m_textLock: run has to take it again before it can return, and join
// waits for that.
void AnimatedText::stopAnimation() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_wake.notify_all();
        m_thread.join();
        m_thread = std::jthread();
    }
}

void AnimatedText::run(std::stop_token stop) {
    std::unique_lock lock(m_textLock);
    while (!stop.stop_requested()) {
        const auto delay = std::chrono::milliseconds(m_delay);
        // Wakes early for a stop, a new delay or the end of a pause; a paused text waits.
        m_wake.wait_for(lock, stop, delay, [] { return false; });
        if (stop.stop_requested()) {
            return;
        }
        if (m_paused) {
            m_wake.wait(lock, stop, [this] { return !m_paused; });
            // Starting over means a full delay passes after a pause before the letters move.
            continue;
        }
        // step takes m_textLock itself, and a std::mutex is not recursive.
        lock.unlock();
        step();
        lock.lock();
    }
}

host::Dimension AnimatedText::preferredSize() {
    if (isPreferredSizeSet()) {
        return host::Canvas::preferredSize();
    }
    const host::FontMetrics fm = getFontMetrics(getFont());
    const int j = getJitter();
    // Each side gets the jitter plus one pixel: a jitter of 3 adds 8 in both directions, matching
    // paint's start at jitter + 1.
    return host::Dimension(fm.stringWidth(getText()) + 2 * j + 2, fm.getHeight() + 2 * j + 2);
}

void AnimatedText::paint(host::Graphics& g) {
    std::u32string letters;
    std::vector<std::pair<int, int>> offsets;
    int jitter;
    {
        std::lock_guard lock(m_textLock);
        letters = m_letters;
        offsets = m_offsets;
        jitter = m_jitter;
    }
    g.setFont(getFont());
    g.setColor(getForeground());
    const host::FontMetrics fm = g.getFontMetrics();
    int x = jitter + 1;
    const int baseline = (getHeight() - fm.getHeight()) / 2 + fm.getAscent();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::string letter = rt::Utf8::encode(letters[i]);
        g.drawString(letter, x + offsets[i].first, baseline + offsets[i].second);
        // Advances by the plain width, so a letter's offset doesn't push the ones after it.
        x += fm.stringWidth(letter);
    }
}

} // namespace formwork::base
