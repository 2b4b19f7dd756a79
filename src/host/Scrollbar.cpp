// SPDX-License-Identifier: MIT
// Scrollbar over QScrollBar: the widget's range is minimum .. maximum - visible and its page
// step the visible amount (the thumb size); block steps use the block increment, which the
// widget does not know, by correcting the position while the step is carried out.
#include "host/Scrollbar.h"

#include "host/AdjustmentEvent.h"
#include "host/AdjustmentListener.h"
#include "host/detail/Application.h"
#include "host/detail/WidgetSupport.h"
#include "rt/Exception.h"

#include <QtWidgets/QScrollBar>
#include <algorithm>
#include <cassert>
#include <climits>

namespace formwork::host {

namespace {

// Returns its argument so that the constructor can check the value while initialising the member.
int checkedOrientation(int orientation) {
    if (orientation != Scrollbar::HORIZONTAL && orientation != Scrollbar::VERTICAL) {
        throw rt::IllegalArgumentException("illegal scrollbar orientation");
    }
    return orientation;
}

} // namespace

Scrollbar::Scrollbar() : Scrollbar(VERTICAL, 0, 10, 0, 100) {}

Scrollbar::Scrollbar(int orientation) : Scrollbar(orientation, 0, 10, 0, 100) {}

Scrollbar::Scrollbar(int orientation, int value, int visible, int minimum, int maximum)
    : m_orientation(checkedOrientation(orientation)) {
    setValues(value, visible, minimum, maximum);
}

Scrollbar::~Scrollbar() = default;

int Scrollbar::getOrientation() const {
    std::lock_guard lock(m_lock);
    return m_orientation;
}

void Scrollbar::setOrientation(int orientation) {
    {
        std::lock_guard lock(m_lock);
        // The check throws before anything is stored, so a bad value leaves the scrollbar as it
        // was.
        if (checkedOrientation(orientation) == m_orientation) {
            return;
        }
        m_orientation = orientation;
    }
    pushToPeer();
    // The preferred size depends on the orientation (16 x 50 or 50 x 16), so the layout has to be
    // worked out again.
    invalidate();
}

// The single place where the four values are stored; the other setters pass through it. Each
// correction relies on the ones before it: first the minimum, then the maximum, the range, the
// visible amount and last the value.
void Scrollbar::setValues(int value, int visible, int minimum, int maximum) {
    {
        std::lock_guard lock(m_lock);
        // Leaves room for a maximum above the minimum; minimum + 1 below would otherwise overflow.
        if (minimum == INT_MAX) {
            minimum = INT_MAX - 1;
        }
        if (maximum <= minimum) {
            maximum = minimum + 1;
        }
        // The range must fit an int.
        long long range = (long long)maximum - minimum;
        // From -2000000000 to 2000000000 the range would be 4000000000, so the maximum drops to
        // 147483647, which is the minimum plus INT_MAX.
        if (range > INT_MAX) {
            range = INT_MAX;
            maximum = int(minimum + range);
        }
        visible = int(std::clamp<long long>(visible, 1, range));
        // The visible amount is at most the range, so the upper bound is not below the minimum, as
        // clamp requires. With 0..100 and 20 visible, a value of 95 becomes 80.
        value = std::clamp(value, minimum, maximum - visible);
        m_value = value;
        m_visible = visible;
        m_minimum = minimum;
        m_maximum = maximum;
    }
    pushToPeer();
}

void Scrollbar::setValue(int v) {
    // Held across reading the other three values and storing all four, so a change from another
    // thread cannot slip in between and be lost. setValues locks again, which is why the mutex is
    // recursive.
    std::lock_guard lock(m_lock);
    setValues(v, m_visible, m_minimum, m_maximum);
}

int Scrollbar::getValue() const {
    std::lock_guard lock(m_lock);
    return m_value;
}

void Scrollbar::setMinimum(int min) {
    std::lock_guard lock(m_lock);
    // A minimum at or above the maximum pushes the maximum up. With 0..100 and 10 visible,
    // setMinimum(150) gives 150..151, a visible amount of 1 and the value 150.
    setValues(m_value, m_visible, min, m_maximum);
}

int Scrollbar::getMinimum() const {
    std::lock_guard lock(m_lock);
    return m_minimum;
}

void Scrollbar::setMaximum(int max) {
    std::lock_guard lock(m_lock);
    // The minimum moves down when the new maximum would not stay above it.
    const int min = max == INT_MIN ? INT_MIN : std::min(m_minimum, max - 1);
    setValues(m_value, m_visible, min, max == INT_MIN ? INT_MIN + 1 : max);
}

int Scrollbar::getMaximum() const {
    std::lock_guard lock(m_lock);
    return m_maximum;
}

void Scrollbar::setVisibleAmount(int v) {
    std::lock_guard lock(m_lock);
    setValues(m_value, v, m_minimum, m_maximum);
}

int Scrollbar::getVisibleAmount() const {
    std::lock_guard lock(m_lock);
    return m_visible;
}

void Scrollbar::setUnitIncrement(int u) {
    {
        std::lock_guard lock(m_lock);
        m_unit = std::max(1, u);
    }
    // The widget carries out unit steps by itself, so it has to be told the new amount.
    pushToPeer();
}

int Scrollbar::getUnitIncrement() const {
    std::lock_guard lock(m_lock);
    return m_unit;
}

void Scrollbar::setBlockIncrement(int b) {
    std::lock_guard lock(m_lock);
    // Not pushed to the widget, whose page step is the visible amount; userAction reads this value
    // when a block step happens.
    m_block = std::max(1, b);
}

int Scrollbar::getBlockIncrement() const {
    std::lock_guard lock(m_lock);
    return m_block;
}

bool Scrollbar::getValueIsAdjusting() const {
    std::lock_guard lock(m_lock);
    return m_adjusting;
}

void Scrollbar::setValueIsAdjusting(bool b) {
    std::lock_guard lock(m_lock);
    m_adjusting = b;
}

void Scrollbar::addAdjustmentListener(AdjustmentListener* l) {
    m_adjustmentListeners.add(l);
}
void Scrollbar::removeAdjustmentListener(AdjustmentListener* l) {
    m_adjustmentListeners.remove(l);
}
std::vector<AdjustmentListener*> Scrollbar::getAdjustmentListeners() const {
    return m_adjustmentListeners.get();
}

Dimension Scrollbar::preferredSize() {
    // A size set by the program wins over the built-in one.
    if (isPreferredSizeSet()) {
        return Component::preferredSize();
    }
    return getOrientation() == VERTICAL ? Dimension(16, 50) : Dimension(50, 16);
}

Dimension Scrollbar::minimumSize() {
    if (isMinimumSizeSet()) {
        return Component::minimumSize();
    }
    return preferredSize();
}

void Scrollbar::processEvent(AWTEvent& e) {
    if (auto* ae = dynamic_cast<AdjustmentEvent*>(&e)) {
        processAdjustmentEvent(*ae);
        return;
    }
    Component::processEvent(e);
}

void Scrollbar::processAdjustmentEvent(AdjustmentEvent& e) {
    m_adjustmentListeners.forEach([&](AdjustmentListener& l) { l.adjustmentValueChanged(e); });
}

bool Scrollbar::eventEnabled(const AWTEvent& e) const {
    // Adjustment events count as enabled whether or not a listener is registered.
    if (e.getID() == AdjustmentEvent::ADJUSTMENT_VALUE_CHANGED) {
        return true;
    }
    return Component::eventEnabled(e);
}

std::string Scrollbar::paramString() const {
    std::lock_guard lock(m_lock);
    return Component::paramString() + ",val=" + std::to_string(m_value) +
           ",vis=" + std::to_string(m_visible) + ",min=" + std::to_string(m_minimum) +
           ",max=" + std::to_string(m_maximum) + (m_orientation == VERTICAL ? ",vert" : ",horz") +
           ",isAdjusting=" + (m_adjusting ? "true" : "false");
}

// ---- Peer ----

QWidget* Scrollbar::createPeer(QWidget* parent) {
    return new QScrollBar(parent);
}

void Scrollbar::pushToPeer() {
    // No values are passed along: syncPeer reads the fields when it runs, so it hands the widget
    // the state of that moment.
    withPeer([this](QWidget& w) { syncPeer(w); });
}

void Scrollbar::syncPeer(QWidget& peer) {
    assert(detail::isGuiThread() && "the scroll bar widget is synchronised on the event thread");
    auto& bar = static_cast<QScrollBar&>(peer);
    std::lock_guard lock(m_lock);
    ++m_pushing;
    bar.setOrientation(m_orientation == VERTICAL ? Qt::Vertical : Qt::Horizontal);
    bar.setRange(m_minimum, m_maximum - m_visible);
    bar.setPageStep(m_visible);
    bar.setSingleStep(m_unit);
    bar.setValue(m_value);
    --m_pushing;
}

void Scrollbar::peerCreated(QWidget& peer) {
    // Filled in before the signals are connected, so the initial values do not look like moves by
    // the user.
    syncPeer(peer);
    auto& bar = static_cast<QScrollBar&>(peer);
    QWidget* p = &peer;
    // With the bar as context object, Qt drops the connections when the widget is destroyed.
    QObject::connect(&bar, &QAbstractSlider::actionTriggered, &bar,
                     [this, p](int action) { userAction(*p, action); });
    QObject::connect(&bar, &QAbstractSlider::valueChanged, &bar,
                     [this](int value) { userValueChanged(value); });
    QObject::connect(&bar, &QAbstractSlider::sliderPressed, &bar,
                     [this] { setValueIsAdjusting(true); });
    QObject::connect(&bar, &QAbstractSlider::sliderReleased, &bar,
                     [this] { setValueIsAdjusting(false); });
}

void Scrollbar::userAction(QWidget& peer, int action) {
    assert(detail::isGuiThread() && "Qt signals of the peer arrive on the event thread");
    if (m_pushing > 0) {
        return;
    }
    auto& bar = static_cast<QScrollBar&>(peer);
    int type = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        type = AdjustmentEvent::UNIT_INCREMENT;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        type = AdjustmentEvent::UNIT_DECREMENT;
        break;
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderPageStepSub: {
        const bool add = action == QAbstractSlider::SliderPageStepAdd;
        type = add ? AdjustmentEvent::BLOCK_INCREMENT : AdjustmentEvent::BLOCK_DECREMENT;
        const int base = getValue();
        const int step = getBlockIncrement();
        const long long target = add ? (long long)base + step : (long long)base - step;
        bar.setSliderPosition(int(std::clamp<long long>(target, bar.minimum(), bar.maximum())));
        break;
    }
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
    case QAbstractSlider::SliderMove:
        type = AdjustmentEvent::TRACK;
        break;
    default:
        return;
    }
    m_pendingType = type;
}

void Scrollbar::userValueChanged(int value) {
    assert(detail::isGuiThread() && "Qt signals of the peer arrive on the event thread");
    if (m_pushing > 0) {
        return;
    }
    const int type = m_pendingType != 0 ? m_pendingType : AdjustmentEvent::TRACK;
    m_pendingType = 0;
    {
        std::lock_guard lock(m_lock);
        if (value == m_value) {
            return;
        }
        m_value = value;
    }
    detail::deliverEvent(*this, std::make_unique<AdjustmentEvent>(
                                    this, AdjustmentEvent::ADJUSTMENT_VALUE_CHANGED, type, value));
}

} // namespace formwork::host
