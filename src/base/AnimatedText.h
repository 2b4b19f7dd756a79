// SPDX-License-Identifier: MIT
/// \class formwork::base::AnimatedText
/// AnimatedText: a text whose letters jitter about their places, one step every delay, driven
/// by a thread of its own while the component has a peer. Pausing freezes the letters where they
/// are; a text set while paused shows at once, still frozen. Offsets come from a seeded
/// generator, so a run can be replayed.
#pragma once

#include "base/Export.h"
#include "host/Canvas.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace formwork::base {

class FORMWORK_BASE_EXPORT AnimatedText : public host::Canvas {
public:
    static constexpr int DEFAULT_DELAY = 100; // ms between steps
    static constexpr int DEFAULT_JITTER = 3;  // pixels a letter moves at most each way

    AnimatedText();
    explicit AnimatedText(std::string text);
    ~AnimatedText() override;

    virtual void setText(const std::string& text);
    std::string getText() const;
    virtual void setPaused(bool paused);
    bool isPaused() const;
    /// Not above 0 throws IllegalArgumentException "Delay must be positive: <n>".
    void setDelay(int millis);
    int getDelay() const;
    /// Negative throws IllegalArgumentException "Negative jitter: <n>".
    void setJitter(int pixels);
    int getJitter() const;
    void setSeed(std::uint32_t seed);

    /// Steps taken since construction; waits on it tell the animation runs.
    std::uint64_t getStepCount() const;
    /// Whether the animation thread is running (from addNotify to removeNotify).
    bool isAnimating() const;
    /// Moves the letters once, as the thread does each delay.
    void step();
    /// The offset of each letter (x, y), in code-point order.
    std::vector<std::pair<int, int>> getOffsets() const;

    void addNotify() override;
    void removeNotify() override;
    host::Dimension preferredSize() override;
    void paint(host::Graphics& g) override;

private:
    void run(std::stop_token stop);
    void stopAnimation();

    mutable std::mutex m_textLock;
    std::condition_variable_any m_wake;
    std::string m_text;
    std::u32string m_letters;
    std::vector<std::pair<int, int>> m_offsets;
    bool m_paused = false;
    int m_delay = DEFAULT_DELAY;
    int m_jitter = DEFAULT_JITTER;
    std::uint64_t m_steps = 0;
    std::minstd_rand m_random{1};
    std::jthread m_thread; // last: it stops before the members it uses go
};

} // namespace formwork::base
