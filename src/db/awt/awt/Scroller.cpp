// SPDX-License-Identifier: MIT
// Scroller: values under the scroller's lock, slider geometry, mouse handling with auto-repeat,
// and drawing through an off-screen image on the event thread.
#include "db/awt/awt/Scroller.h"

#include "db/awt/genutil/AsyncNotifier.h"
#include "db/awt/genutil/Timer.h"
#include "host/AdjustmentEvent.h"
#include "host/EventQueue.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/MouseEvent.h"
#include "rt/Exception.h"

#include <algorithm>
#include <climits>
#include <iostream>

namespace formwork::db::awt::awt {

namespace {

// Implements a scroll bar with two arrow buttons, a track and a slider. Value setters and mouse
// handlers clamp under LOCK, mark the slider rectangle stale and ask for a redraw;
// computeSliderRect turns values into pixels, drawScroller fills the off-screen image and paint
// copies it to the screen. A press on an arrow or the track steps once and starts the timer, whose
// ticks are moved to the event thread and step again. Calls posted there go through m_life, so
// they find null once the scroller is gone. Adjustment events are fired after LOCK is released.
constexpr int kFirstDelay = 450;   // ms before a held arrow or track repeats
constexpr int kRepeatDelay = 50;   // ms between repeats
constexpr int kIdleInterval = 100; // interval of the registration before any press
constexpr int kMinSlider = 7;      // a slider is at least this long (plus its outline pixel)

} // namespace

// What a call posted to the event thread finds: the scroller, or null once it is destroyed.
struct Scroller::Life {
    explicit Life(Scroller* s) : self(s) {}
    // Held for the whole posted call, so the destructor, which takes it to clear self, waits for a
    // call that is already running.
    std::mutex mutex;
    Scroller* self;
};

Scroller::Scroller() : Scroller(VERTICAL) {}

Scroller::Scroller(int orientation_) : m_life(std::make_shared<Life>(this)) {
    // Checked before anything is registered, so a refused orientation leaves nothing behind with
    // the timer.
    if (orientation_ != HORIZONTAL && orientation_ != VERTICAL)
        throw rt::IllegalArgumentException("illegal Scroller orientation");
    orientation = orientation_;
    enableEvents(host::AWTEvent::MOUSE_EVENT_MASK | host::AWTEvent::MOUSE_MOTION_EVENT_MASK);
    // Made before this scroller, so both services outlive it even at process exit.
    genutil::AsyncNotifier::getNotifier();
    timer = &genutil::Timer::getTimer();
    timer->registerObserver(this, kIdleInterval);
}

Scroller::Scroller(int orientation_, int value, int visible, int minimum, int maximum)
    : Scroller(orientation_) {
    setValues(value, visible, minimum, maximum);
}

Scroller::~Scroller() {
    {
        // Clearing self comes first, so calls still queued for the event thread do nothing. The
        // lock is released before the timer and the notifier are told to forget this scroller.
        std::lock_guard lock(m_life->mutex);
        m_life->self = nullptr;
    }
    timer->unregisterObserver(this);
    genutil::AsyncNotifier::cancel(this);
}

// ---- Value rule ----

int Scroller::clampVisible(long long v) const {
    // Computed in 64 bits because max - min can exceed an int. The result is at least 1, also when
    // the range is empty, and otherwise no more than the range. Callers hold LOCK.
    long long span = static_cast<long long>(max) - min;
    return static_cast<int>(std::clamp<long long>(v, 1, std::max<long long>(1, span)));
}

int Scroller::clampValue(long long v) const {
    // The highest value leaves room for the visible part: 0 ... 100 with a visible amount of 10
    // allows 0 ... 90. thumbSize must therefore be clamped before the value is.
    long long hi = std::max<long long>(min, static_cast<long long>(max) - thumbSize);
    return static_cast<int>(std::clamp<long long>(v, min, hi));
}

// ---- Values ----

int Scroller::getOrientation() const {
    return orientation;
}

int Scroller::getValue() const {
    std::lock_guard lock(LOCK);
    return currentPos;
}

int Scroller::getMinimum() const {
    std::lock_guard lock(LOCK);
    return min;
}

int Scroller::getMaximum() const {
    std::lock_guard lock(LOCK);
    return max;
}

int Scroller::getVisible() const {
    return getVisibleAmount();
}

int Scroller::getVisibleAmount() const {
    std::lock_guard lock(LOCK);
    return thumbSize;
}

int Scroller::getLineIncrement() const {
    std::lock_guard lock(LOCK);
    return lineIncrement;
}

int Scroller::getUnitIncrement() const {
    return getLineIncrement();
}

int Scroller::getPageIncrement() const {
    std::lock_guard lock(LOCK);
    return pageIncrement;
}

int Scroller::getBlockIncrement() const {
    return getPageIncrement();
}

int Scroller::getButtonHeight() const {
    std::lock_guard lock(LOCK);
    return scroll_ht;
}

void Scroller::setButtonHeight(int pixels) {
    {
        std::lock_guard lock(LOCK);
        if (pixels == scroll_ht)
            return;
        scroll_ht = pixels;
        updateSliderRect = true;
    }
    redrawAsync();
}

void Scroller::setValue(int v) {
    {
        std::lock_guard lock(LOCK);
        // Clamped before comparing, so asking for 95 where 90 is the top does nothing when the
        // value is already 90. No adjustment event is fired from here.
        int value = clampValue(v);
        if (value == currentPos)
            return;
        currentPos = value;
        updateSliderRect = true;
    }
    redrawAsync();
}

void Scroller::setLineIncrement(int v) {
    {
        std::lock_guard lock(LOCK);
        if (v == lineIncrement)
            return;
        lineIncrement = v;
        updateSliderRect = true;
    }
    redraw();
}

void Scroller::setUnitIncrement(int v) {
    setLineIncrement(v);
}

void Scroller::setPageIncrement(int v) {
    {
        std::lock_guard lock(LOCK);
        if (v == pageIncrement)
            return;
        pageIncrement = v;
        updateSliderRect = true;
    }
    redraw();
}

void Scroller::setBlockIncrement(int v) {
    setPageIncrement(v);
}

void Scroller::setVisibleAmount(int v) {
    {
        std::lock_guard lock(LOCK);
        int visible = clampVisible(v);
        if (visible == thumbSize)
            return;
        thumbSize = visible;
        currentPos = clampValue(currentPos);
        updateSliderRect = true;
    }
    redraw();
}

void Scroller::setMinimum(int m) {
    {
        std::lock_guard lock(LOCK);
        // A minimum above the maximum turns the range round: with 0 ... 100, a minimum of 150
        // gives 100 ... 150.
        if (m > max) {
            min = max;
            max = m;
        } else if (m != min) {
            min = m;
        } else {
            return;
        }
        // The new range may be too small for the old amount or value. The amount goes first
        // because clampValue reads thumbSize.
        thumbSize = clampVisible(thumbSize);
        currentPos = clampValue(currentPos);
        updateSliderRect = true;
    }
    redraw();
}

void Scroller::setMaximum(int m) {
    {
        std::lock_guard lock(LOCK);
        if (m < min) {
            max = min;
            min = m;
        } else if (m != max) {
            max = m;
        } else {
            return;
        }
        thumbSize = clampVisible(thumbSize);
        currentPos = clampValue(currentPos);
        updateSliderRect = true;
    }
    redraw();
}

void Scroller::setValues(int value, int visible, int minimum, int maximum) {
    {
        std::lock_guard lock(LOCK);
        if (maximum == minimum) {
            // One position: minimum ... minimum + 1 (kept representable at the top of the range).
            int lo = minimum == INT_MAX ? INT_MAX - 1 : minimum;
            min = lo;
            max = lo + 1;
            thumbSize = 1;
            currentPos = min;
            updateSliderRect = true;
        } else {
            // Swapped bounds are accepted: value 95, visible 10, minimum 100 and maximum 0 are
            // stored as 0 ... 100 with the value at 90.
            if (maximum < minimum)
                std::swap(minimum, maximum);
            bool changed = min != minimum || max != maximum;
            min = minimum;
            max = maximum;
            int thumb = clampVisible(visible);
            changed = changed || thumb != thumbSize;
            thumbSize = thumb;
            int pos = clampValue(value);
            changed = changed || pos != currentPos;
            currentPos = pos;
            if (!changed)
                return;
            updateSliderRect = true;
        }
    }
    redraw();
}

std::string Scroller::toString() const {
    std::lock_guard lock(LOCK);
    return "varkin.brio.db.awt.Scroller: value=" + std::to_string(currentPos) +
           " min=" + std::to_string(min) + " max=" + std::to_string(max) +
           " currPos=" + std::to_string(currentPos) + " thumbSize=" + std::to_string(thumbSize) +
           " orientation=" + (orientation == VERTICAL ? "VERTICAL" : "HORIZONTAL");
}

void Scroller::printString() const {
    std::cout << toString() << std::endl;
}

// ---- Component ----

host::Dimension Scroller::preferredSize() {
    // A hidden scroller asks for no room; a shown one is five buttons long, so a button height of
    // 16 gives 80 by 16 when horizontal.
    if (!isVisible())
        return {0, 0};
    int ht = getButtonHeight();
    return orientation == HORIZONTAL ? host::Dimension(5 * ht, ht) : host::Dimension(ht, 5 * ht);
}

host::Dimension Scroller::minimumSize() {
    return preferredSize();
}

void Scroller::reshape(int x, int y, int width, int height) {
    host::Canvas::reshape(x, y, width, height);
    {
        std::lock_guard lock(LOCK);
        updateSliderRect = true;
    }
    redrawAsync();
}

void Scroller::paint(host::Graphics& g) {
    // Printing bypasses the image and draws at once. print() sends a screen graphics back here by
    // the opposite test, so the two do not call each other in a loop.
    if (g.isPrintGraphics()) {
        print(g);
        return;
    }
    std::shared_ptr<host::Image> shown;
    {
        std::lock_guard lock(LOCK);
        // The copied pointer keeps this image alive even if redraw() replaces it before drawImage
        // is done.
        shown = image;
    }
    if (!shown) {
        // Nothing has been drawn yet. The redraw makes the image and then calls paint again
        // itself.
        redrawAsync();
        return;
    }
    g.drawImage(shown.get(), 0, 0);
}

// The image covers the whole component: no clearing first.
void Scroller::update(host::Graphics& g) {
    paint(g);
}

void Scroller::print(host::Graphics& g) {
    if (!g.isPrintGraphics()) {
        paint(g);
        return;
    }
    std::lock_guard lock(LOCK);
    computeSliderRect();
    drawScroller(g);
}

void Scroller::addAdjustmentListener(host::AdjustmentListener* l) {
    adjustmentListener.add(l);
}

void Scroller::removeAdjustmentListener(host::AdjustmentListener* l) {
    adjustmentListener.remove(l);
}

std::vector<host::AdjustmentListener*> Scroller::getAdjustmentListeners() const {
    return adjustmentListener.get();
}

// ---- Events ----

void Scroller::processEvent(host::AWTEvent& e) {
    if (auto* ae = dynamic_cast<host::AdjustmentEvent*>(&e)) {
        processAdjustmentEvent(*ae);
        return;
    }
    host::Canvas::processEvent(e);
}

void Scroller::processAdjustmentEvent(host::AdjustmentEvent& e) {
    // One faulty listener must not leave the scroller half way through a press or a tick.
    adjustmentListener.forEachGuarded(
        [&](host::AdjustmentListener& l) { l.adjustmentValueChanged(e); });
}

bool Scroller::eventEnabled(const host::AWTEvent& e) const {
    if (e.getID() == host::AdjustmentEvent::ADJUSTMENT_VALUE_CHANGED)
        return true;
    return host::Canvas::eventEnabled(e);
}

void Scroller::fireAdjustment(int type) {
    // Reads the value at the time of the call. The mouse and timer handlers call this after
    // leaving LOCK, so other threads can use the scroller while listeners run.
    host::AdjustmentEvent e(this, host::AdjustmentEvent::ADJUSTMENT_VALUE_CHANGED, type,
                            getValue());
    dispatchEvent(e);
}

void Scroller::processMouseEvent(host::MouseEvent& e) {
    switch (e.getID()) {
    case host::MouseEvent::MOUSE_PRESSED:
        handlePress(e.getX(), e.getY());
        break;
    case host::MouseEvent::MOUSE_RELEASED:
        handleRelease(e.getX(), e.getY());
        break;
    case host::MouseEvent::MOUSE_ENTERED:
    case host::MouseEvent::MOUSE_EXITED:
        // Entering and leaving count as a drag, so an arrow that is held stops repeating when the
        // pointer goes off the component.
        handleDrag(e.getX(), e.getY());
        break;
    default:
        break;
    }
    host::Canvas::processMouseEvent(e);
}

void Scroller::processMouseMotionEvent(host::MouseEvent& e) {
    if (e.getID() == host::MouseEvent::MOUSE_DRAGGED)
        handleDrag(e.getX(), e.getY());
    host::Canvas::processMouseMotionEvent(e);
}

// ---- Geometry ----

int Scroller::length() const {
    host::Dimension size = getSize();
    return orientation == HORIZONTAL ? size.width : size.height;
}

int Scroller::thickness() const {
    host::Dimension size = getSize();
    return orientation == HORIZONTAL ? size.height : size.width;
}

int Scroller::sliderStart() const {
    return orientation == HORIZONTAL ? sliderRect.x : sliderRect.y;
}

int Scroller::sliderEnd() const {
    return sliderStart() + static_cast<int>(effThumbSize);
}

void Scroller::computeSliderRect() {
    std::lock_guard lock(LOCK);
    int len = length();
    int thick = thickness();
    // Without a size the flag stays set, so the work is done once there is one. Some callers
    // already hold LOCK when it is taken above, so LOCK must allow re-entry.
    if (len <= 0 || thick <= 0 || !updateSliderRect)
        return;
    updateSliderRect = false;
    int ht = std::max(0, scroll_ht);
    // Buttons that do not both fit share the length and leave no slider: height 16 in a length of
    // 20 gives two buttons of 10.
    bool split = 2LL * ht > len;
    zeroPt = split ? len / 2 : ht;
    long long track = static_cast<long long>(len) - 2LL * zeroPt;
    long long span = static_cast<long long>(max) - min;
    long long start = zeroPt;
    long long extent = 0; // pixels the slider rectangle covers, outline included
    effThumbSize = 0;
    if (!split && track > 0 && span > 0) {
        // For example, take length 232, button height 16, range 0 ... 100 and visible 10. The
        // track is 200 and the slider 10 * 200 / 100 = 20 pixels; the travel is 180 for a value
        // travel of 90, so value 45 gives offset 90 and start 106. In a track shorter than
        // kMinSlider the slider fills the track.
        long long eff = std::max<long long>(kMinSlider, thumbSize * track / span);
        eff = std::min(eff, track);
        // The slider's travel maps onto the value range, so the end of the track is reached
        // exactly at maximum - visible amount even when the slider is longer than its share.
        long long travel = track - eff;
        long long valueTravel = span - thumbSize;
        long long offset = 0;
        if (valueTravel > 0)
            offset = static_cast<long long>(static_cast<double>(currentPos - min) *
                                            static_cast<double>(travel) /
                                            static_cast<double>(valueTravel));
        start = zeroPt + std::clamp<long long>(offset, 0, travel);
        effThumbSize = static_cast<float>(eff);
        // The extra outline pixel may lie on the far button: in the same example value 90 starts
        // at 196 and covers 196 ... 216, and that button begins at 216.
        extent = eff + 1;
    }
    // With no slider the thickness is 0 too, so the rectangle is empty for both the drawing and
    // the hit test.
    if (orientation == HORIZONTAL)
        sliderRect = host::Rectangle(int(start), 0, int(extent), extent ? thick : 0);
    else
        sliderRect = host::Rectangle(0, int(start), extent ? thick : 0, int(extent));
}

int Scroller::computeValue(int p) const {
    std::lock_guard lock(LOCK);
    // Inverts the mapping of computeSliderRect, using the zeroPt and effThumbSize it left. p
    // counts pixels from the start of the track: with a travel of 180 for 90 values from 0, p = 90
    // gives 45 and p = 45 gives 22, the fraction being dropped.
    long long track = static_cast<long long>(length()) - 2LL * zeroPt;
    long long travel = track - static_cast<long long>(effThumbSize);
    long long valueTravel = static_cast<long long>(max) - min - thumbSize;
    if (effThumbSize <= 0 || travel <= 0 || valueTravel <= 0)
        return clampValue(min);
    double v =
        static_cast<double>(p) / static_cast<double>(travel) * static_cast<double>(valueTravel) +
        min;
    return clampValue(static_cast<long long>(v));
}

// ---- Mouse ----

int Scroller::stepLine(int part) {
    bool towardsMin = part == LEFT || part == UP;
    // The 64-bit sum cannot overflow near the ends of int. With 90 as the top, a step of 5 from 88
    // stops at 90 and returns an event type; the next one returns 0, which tells the caller to
    // fire nothing. Callers hold LOCK.
    long long target =
        static_cast<long long>(currentPos) + (towardsMin ? -1LL : 1LL) * lineIncrement;
    int value = clampValue(target);
    if (value == currentPos)
        return 0;
    currentPos = value;
    updateSliderRect = true;
    return towardsMin ? host::AdjustmentEvent::UNIT_DECREMENT
                      : host::AdjustmentEvent::UNIT_INCREMENT;
}

int Scroller::stepPage(int direction) {
    bool towardsMin = direction == PAGING_UP;
    // The direction must not carry SUSPENDED here, since anything but PAGING_UP counts as towards
    // the maximum. As in stepLine, 0 means that the value did not move.
    long long target =
        static_cast<long long>(currentPos) + (towardsMin ? -1LL : 1LL) * pageIncrement;
    int value = clampValue(target);
    if (value == currentPos)
        return 0;
    currentPos = value;
    updateSliderRect = true;
    return towardsMin ? host::AdjustmentEvent::BLOCK_DECREMENT
                      : host::AdjustmentEvent::BLOCK_INCREMENT;
}

bool Scroller::insideArrow(int part, int x, int y) const {
    bool horizontal = orientation == HORIZONTAL;
    int along = horizontal ? x : y;
    int across = horizontal ? y : x;
    if (across < 0 || across >= thickness())
        return false;
    if (part == LEFT || part == UP)
        return along >= 0 && along < zeroPt;
    int len = length();
    return along >= len - zeroPt && along < len;
}

void Scroller::handlePress(int x, int y) {
    {
        std::lock_guard lock(LOCK);
        if (down)
            return; // another button while one is held
        down = true;
    }
    // Fired with LOCK free and before the first step. A listener may change the values here, so
    // the hit test below starts by bringing the rectangle up to date.
    fireAdjustment(BEGIN_SCROLL);
    int type = 0;
    bool repeat = false;
    {
        std::lock_guard lock(LOCK);
        computeSliderRect();
        bool horizontal = orientation == HORIZONTAL;
        int along = horizontal ? x : y;
        int part = NONE;
        if (along < zeroPt)
            part = horizontal ? LEFT : UP;
        else if (along >= length() - zeroPt)
            part = horizontal ? RIGHT : DOWN;
        if (part != NONE) {
            buttonPushed = part;
            buttonDown = true;
            type = stepLine(part);
            repeat = true;
        } else if (!sliderRect.isEmpty() && sliderRect.contains(x, y)) {
            // Keeps where the slider is gripped: a slider at 106 pressed at 110 stores 4, so
            // dragging to 130 puts its start at 126.
            startDragX = x - sliderRect.x;
            startDragY = y - sliderRect.y;
            buttonPushed = SLIDER;
            buttonDown = true;
        } else {
            // buttonPushed stays NONE while down is true; this pair is how handleDrag and
            // timerTick recognise paging.
            startPagingPt = host::Point(x, y);
            pageDirection = along < sliderStart() ? PAGING_UP : PAGING_DOWN;
            type = stepPage(pageDirection);
            repeat = true;
        }
    }
    if (type)
        fireAdjustment(type);
    redraw();
    if (repeat)
        timer->activate(this, kFirstDelay);
}

void Scroller::handleDrag(int x, int y) {
    // Chosen under LOCK and carried out after it, so the timer is not called with the lock held.
    enum class TimerChange { None, Resume, Pause, ResumePaging } change = TimerChange::None;
    int type = 0;
    bool changed = false;
    {
        std::lock_guard lock(LOCK);
        if (!down)
            return;
        bool horizontal = orientation == HORIZONTAL;
        int along = horizontal ? x : y;
        // The range test needs the four arrow values to be consecutive, with SLIDER and NONE
        // outside them.
        if (buttonPushed >= LEFT && buttonPushed <= DOWN) {
            bool inside = insideArrow(buttonPushed, x, y);
            if (inside != buttonDown) {
                buttonDown = inside;
                changed = true;
                change = inside ? TimerChange::Resume : TimerChange::Pause;
            }
        } else if (buttonPushed == SLIDER) {
            // The first and last start that keep the slider inside the track: 16 and 232 - 16 - 20
            // = 196 for the example in computeSliderRect.
            long long lo = zeroPt;
            long long hi = std::max<long long>(lo, static_cast<long long>(length()) - zeroPt -
                                                       static_cast<long long>(effThumbSize));
            long long start = std::clamp<long long>(
                static_cast<long long>(along) - (horizontal ? startDragX : startDragY), lo, hi);
            // Moved directly, without setting updateSliderRect, so the slider follows the pointer
            // pixel by pixel even between two values.
            if (horizontal)
                sliderRect.x = int(start);
            else
                sliderRect.y = int(start);
            int value = computeValue(int(start - zeroPt));
            if (value != currentPos) {
                currentPos = value;
                type = host::AdjustmentEvent::TRACK;
            }
            changed = true;
        } else {
            startPagingPt = host::Point(x, y);
            // timerTick adds SUSPENDED to the direction when paging reaches the pointer. It must
            // be larger than both plain directions for this test and the subtraction to work.
            if (pageDirection >= SUSPENDED) {
                pageDirection -= SUSPENDED;
                change = TimerChange::ResumePaging;
            }
        }
    }
    if (type)
        fireAdjustment(type);
    if (changed)
        redraw();
    switch (change) {
    case TimerChange::Resume:
        timer->activate(this);
        break;
    case TimerChange::Pause:
        timer->inactivate(this);
        break;
    case TimerChange::ResumePaging:
        timer->activate(this, kRepeatDelay);
        break;
    case TimerChange::None:
        break;
    }
}

void Scroller::handleRelease(int x, int y) {
    int pushed;
    {
        std::lock_guard lock(LOCK);
        if (!down)
            return;
        down = false;
        pushed = buttonPushed;
        if (pushed != NONE) {
            buttonPushed = NONE;
            buttonDown = false;
        }
        if (pushed == SLIDER)
            updateSliderRect = true; // back to where the value puts it
    }
    // A slider drag does not start the timer, so only arrows and paging have to stop it.
    if (pushed != SLIDER)
        timer->inactivate(this);
    redraw();
    fireAdjustment(END_SCROLL);
}

// ---- Timer ----

void Scroller::update(rt::Observable* observable, rt::Object* arg) {
    try {
        // The press asked for a first delay of 450 ms; from the first tick on, the repeats are set
        // to 50 ms.
        timer->updateInterval(this, kRepeatDelay);
    } catch (const rt::IllegalArgumentException&) {
        return; // unregistered meanwhile: this scroller is going away
    }
    // At most one tick waits in the event queue; others are dropped meanwhile, so a slow event
    // thread gets no backlog. If the post is refused the flag must be cleared, or no later tick
    // would be posted.
    if (!m_tickPosted.exchange(true) && !onEventThread(&Scroller::postedTick))
        m_tickPosted = false;
}

void Scroller::postedTick() {
    m_tickPosted = false;
    timerTick();
}

void Scroller::timerTick() {
    int type = 0;
    bool pause = false;
    {
        std::lock_guard lock(LOCK);
        // A tick posted just before the release finds nothing held.
        if (!down)
            return;
        if (buttonPushed >= LEFT && buttonPushed <= DOWN) {
            if (!buttonDown)
                return;
            type = stepLine(buttonPushed);
        } else if (buttonPushed == NONE) {
            computeSliderRect();
            int p = orientation == HORIZONTAL ? startPagingPt.x : startPagingPt.y;
            if (pageDirection == PAGING_UP) {
                if (sliderStart() <= p)
                    pause = true;
                else
                    type = stepPage(PAGING_UP);
            } else if (pageDirection == PAGING_DOWN) {
                // With a page increment of 10 in the example of computeSliderRect, a press at 150
                // pages up from value 0. At 50 the slider ends at 136, at 60 it ends at 156, so
                // the next tick pauses there.
                if (sliderEnd() >= p)
                    pause = true;
                else
                    type = stepPage(PAGING_DOWN);
            } else {
                return; // paused until the pointer moves on
            }
            if (pause)
                pageDirection += SUSPENDED;
        } else {
            return; // the slider does not repeat
        }
    }
    if (pause)
        timer->inactivate(this);
    if (type)
        fireAdjustment(type);
    redraw();
}

// ---- Drawing ----

bool Scroller::onEventThread(void (Scroller::*fn)()) {
    if (!isDisplayable())
        return false; // no peer, nothing to show; and no toolkit to start from this thread
    // The lambda holds m_life and not the scroller itself, so it can outlive the scroller. Its
    // lock keeps the destructor waiting while the call runs.
    host::EventQueue::invokeLater([life = m_life, fn] {
        std::lock_guard lock(life->mutex);
        if (life->self)
            (life->self->*fn)();
    });
    return true;
}

void Scroller::postedRedraw() {
    m_redrawPosted = false;
    redraw();
}

void Scroller::redrawAsync() {
    genutil::AsyncNotifier::notify(this);
}

void Scroller::asyncNotify(std::vector<rt::Value>& args) {
    redraw();
}

void Scroller::redraw() {
    if (!host::EventQueue::isDispatchThread()) {
        // Requests from other threads collapse into one posted redraw. postedRedraw clears the
        // flag before it draws, so a request made during the drawing is posted again.
        if (!m_redrawPosted.exchange(true) && !onEventThread(&Scroller::postedRedraw))
            m_redrawPosted = false;
        return;
    }
    {
        std::lock_guard lock(LOCK);
        host::Dimension size = getSize();
        if (size.width <= 0 || size.height <= 0)
            return;
        // The image fits one size only; a new size needs a new image and new slider geometry.
        if (!image || size != lastSize) {
            std::shared_ptr<host::Image> made = createImage(size.width, size.height);
            if (!made)
                return; // no peer yet: the first paint asks again
            image = std::move(made);
            imageG = image->getGraphics();
            lastSize = size;
            updateSliderRect = true;
        }
        computeSliderRect();
        drawScroller(*imageG);
    }
    if (std::unique_ptr<host::Graphics> g = getGraphics())
        paint(*g);
}

void Scroller::drawScroller(host::Graphics& g) {
    // The drawing relies on zeroPt and sliderRect, so computeSliderRect must have run before,
    // under the same hold of LOCK.
    std::lock_guard lock(LOCK);
    host::Dimension size = getSize();
    int w = size.width;
    int h = size.height;
    if (w <= 0 || h <= 0)
        return;
    bool horizontal = orientation == HORIZONTAL;
    int len = horizontal ? w : h;
    if (horizontal) {
        drawScrollButton(g, 0, 0, zeroPt, h, LEFT);
        drawScrollButton(g, w - zeroPt, 0, zeroPt, h, RIGHT);
    } else {
        drawScrollButton(g, 0, 0, w, zeroPt, UP);
        drawScrollButton(g, 0, h - zeroPt, w, zeroPt, DOWN);
    }
    // Track pieces before and after the slider, [from, to) along the scroll direction.
    auto fillTrack = [&](int from, int to) {
        // A slider touching an end leaves no track there: at the far end its outline pixel lies
        // beyond trackEnd, which makes the length negative.
        if (to <= from)
            return;
        g.setColor(bg);
        if (horizontal)
            g.fillRect(from, 0, to - from, h);
        else
            g.fillRect(0, from, w, to - from);
    };
    int trackEnd = len - zeroPt;
    if (sliderRect.isEmpty()) {
        fillTrack(zeroPt, trackEnd);
    } else {
        int start = sliderStart();
        int extent = horizontal ? sliderRect.width : sliderRect.height;
        fillTrack(zeroPt, start);
        fillTrack(start + extent, trackEnd);
        drawButton(g, sliderRect.x, sliderRect.y, sliderRect.width, sliderRect.height, fg,
                   buttonPushed == SLIDER && buttonDown);
    }
    // Drawn last, over the outer edges of the buttons, track and slider.
    g.setColor(borderColor);
    g.drawRect(0, 0, w - 1, h - 1);
}

void Scroller::drawButton(host::Graphics& g, int x, int y, int w, int h, const host::Color& face,
                          bool pressed) {
    if (w <= 0 || h <= 0)
        return;
    // With w = 20 the outline takes columns 0 and 19, the highlights 1 and 18, and the face what
    // lies between. Pressing swaps the two highlight colours. A button of 3 pixels or less either
    // way gets only its outline.
    if (w > 3 && h > 3) {
        g.setColor(face);
        g.fillRect(x + 1, y + 1, w - 3, h - 3);
        g.setColor(pressed ? downHl : upHl);
        g.drawLine(x + 1, y + 1, x + w - 3, y + 1);
        g.drawLine(x + 1, y + 1, x + 1, y + h - 3);
        g.setColor(pressed ? upHl : downHl);
        g.drawLine(x + 1, y + h - 2, x + w - 2, y + h - 2);
        g.drawLine(x + w - 2, y + 1, x + w - 2, y + h - 2);
    }
    g.setColor(shapeColor);
    g.drawRect(x, y, w - 1, h - 1);
}

void Scroller::drawScrollButton(host::Graphics& g, int x, int y, int w, int h, int direction) {
    drawButton(g, x, y, w, h, fg, buttonPushed == direction && buttonDown);
    // The triangle is 11 pixels across: a thinner button is drawn without one.
    int xs[3];
    int ys[3];
    switch (direction) {
    case LEFT:
        if (w < 13 || h < 13)
            return;
        // The coordinates leave out x and y because this button is placed at 0, 0.
        xs[0] = 5, ys[0] = h / 2;
        xs[1] = 10, ys[1] = h / 2 + 5;
        xs[2] = 10, ys[2] = h / 2 - 5;
        break;
    case RIGHT:
        if (w < 12 || h < 13)
            return;
        // Measured from the button's right edge: x = 216 and w = 16 put the tip at 227 and the
        // base at 222.
        xs[0] = x + w - 5, ys[0] = h / 2;
        xs[1] = x + w - 10, ys[1] = h / 2 + 5;
        xs[2] = x + w - 10, ys[2] = h / 2 - 5;
        break;
    case UP:
        if (h < 13 || w < 13)
            return;
        xs[0] = w / 2, ys[0] = 5;
        xs[1] = w / 2 + 5, ys[1] = 10;
        xs[2] = w / 2 - 5, ys[2] = 10;
        break;
    case DOWN:
        if (h < 12 || w < 13)
            return;
        xs[0] = w / 2, ys[0] = y + h - 5;
        xs[1] = w / 2 + 5, ys[1] = y + h - 10;
        xs[2] = w / 2 - 5, ys[2] = y + h - 10;
        break;
    default:
        return;
    }
    g.setColor(shapeColor);
    g.fillPolygon(xs, ys, 3);
}

} // namespace formwork::db::awt::awt
