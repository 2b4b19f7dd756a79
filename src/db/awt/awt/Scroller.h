// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::awt::Scroller
/// Scroller: the grid's self-drawn scrollbar: two arrow buttons, a track and a proportional
/// slider on a plain canvas, auto-repeat on the shared timer while an arrow or the track is held,
/// and the host's adjustable contract with adjustment events.
///
/// Value rule (every path keeps to it: setValue, setValues, the range and visible-amount setters,
/// arrows, paging and dragging the slider): the visible amount lies in 1 ... maximum - minimum
/// (1 for a zero range) and the value in minimum ... maximum - visible amount (the minimum when
/// that is below it), so with maximum 100 and 10 visible the last page starts at 90. The slider
/// shows the same rule: it rests at the start of the track for the minimum and ends exactly at the
/// end of the track for maximum - visible amount, also when it is drawn longer than its share so it
/// stays grabbable. A range of zero (maximum equal to minimum) or a track too short for a slider
/// shows no slider.
///
/// Threads. Setters and getters may be called from any thread; the scroller's lock guards its
/// values. Mouse handling runs on the event thread. Timer ticks arrive on the timer thread and
/// are handed to the event thread, where the step, its adjustment event and the redraw happen;
/// so listeners always hear this scroller on the event thread. Drawing (redraw) is likewise done
/// on the event thread: called elsewhere, it is posted there.
#pragma once

#include "db/ViewExport.h"
#include "db/awt/genutil/Notifiable.h"
#include "host/Adjustable.h"
#include "host/AdjustmentListener.h"
#include "host/Canvas.h"
#include "rt/ListenerList.h"
#include "rt/Observer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace formwork::host {
class AdjustmentEvent;
class Graphics;
class Image;
class MouseEvent;
} // namespace formwork::host

namespace formwork::db::awt::genutil {
class Timer;
}

namespace formwork::db::awt::awt {

class FORMWORK_DB_VIEW_EXPORT Scroller : public host::Canvas,
                                         public rt::Observer,
                                         public genutil::Notifiable,
                                         public host::Adjustable {
public:
    /// The pushed part.
    static constexpr int NONE = -1;
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;
    static constexpr int UP = 2;
    static constexpr int DOWN = 3;
    static constexpr int SLIDER = 4;
    /// Paging direction; SUSPENDED is added while paging has caught up with the pointer.
    static constexpr int PAGING_UP = 0;
    static constexpr int PAGING_DOWN = 1;
    static constexpr int SUSPENDED = 2;
    /// Adjustment types of this component's own, beside the host's unit, block and track types.
    static constexpr int BASE = 555555;
    static constexpr int BEGIN_SCROLL = 555556;
    static constexpr int END_SCROLL = 555557;
    /// Arrow button size in pixels that new scrollers start with.
    static inline std::atomic<int> DEFAULT_SCROLL_HT{17};

    /// Vertical.
    Scroller();
    /// HORIZONTAL (0) or VERTICAL (1); anything else throws IllegalArgumentException
    /// "illegal Scroller orientation".
    explicit Scroller(int orientation);
    Scroller(int orientation, int value, int visible, int minimum, int maximum);
    ~Scroller() override;

    // ---- Values ----
    int getOrientation() const override;
    int getValue() const override;
    int getMinimum() const override;
    int getMaximum() const override;
    int getVisible() const;
    int getVisibleAmount() const override;
    int getLineIncrement() const;
    int getUnitIncrement() const override;
    int getPageIncrement() const;
    int getBlockIncrement() const override;
    int getButtonHeight() const;
    void setButtonHeight(int pixels);

    /// Clamped by the value rule; sends no adjustment event; redraws asynchronously.
    void setValue(int v) override;
    virtual void setLineIncrement(int v);
    void setUnitIncrement(int v) override;
    virtual void setPageIncrement(int v);
    void setBlockIncrement(int v) override;
    void setVisibleAmount(int v) override;
    /// A minimum above the maximum (a maximum below the minimum) exchanges the two. The visible
    /// amount and the value are brought back within the rule afterwards.
    void setMinimum(int m) override;
    void setMaximum(int m) override;
    /// All four at once. Equal bounds make the range minimum ... minimum + 1 with one visible
    /// and the value at the minimum; exchanged bounds are put in order.
    virtual void setValues(int value, int visible, int minimum, int maximum);

    /// "varkin.brio.db.awt.Scroller: value=.. min=.. max=.. currPos=.. thumbSize=.. orientation=.."
    std::string toString() const override;
    /// toString() on the standard output.
    void printString() const;

    // ---- Component ----
    /// (0, 0) while invisible, else five arrow buttons long and one thick.
    host::Dimension preferredSize() override;
    host::Dimension minimumSize() override;
    void reshape(int x, int y, int width, int height) override;
    void paint(host::Graphics& g) override;
    void update(host::Graphics& g) override;
    void print(host::Graphics& g) override;

    void addAdjustmentListener(host::AdjustmentListener* l) override;
    void removeAdjustmentListener(host::AdjustmentListener* l) override;
    std::vector<host::AdjustmentListener*> getAdjustmentListeners() const;

    // ---- Drawing ----
    /// Redraws the off-screen image and copies it to the screen (posted to the event thread when
    /// called on another one). Nothing happens while the component has no peer or no size.
    virtual void redraw();
    /// Asks the asynchronous notifier for a redraw later.
    virtual void redrawAsync();
    void asyncNotify(std::vector<rt::Value>& args) override;

    // ---- Timer ----
    /// The shared timer's tick (timer thread): switches to the repeat interval and hands the
    /// step to the event thread.
    void update(rt::Observable* observable, rt::Object* arg) override;

protected:
    void processEvent(host::AWTEvent& e) override;
    virtual void processAdjustmentEvent(host::AdjustmentEvent& e);
    bool eventEnabled(const host::AWTEvent& e) const override;
    void processMouseEvent(host::MouseEvent& e) override;
    void processMouseMotionEvent(host::MouseEvent& e) override;

    /// Mouse handling, event thread; positions in the component's coordinates.
    virtual void handlePress(int x, int y);
    virtual void handleDrag(int x, int y);
    virtual void handleRelease(int x, int y);
    /// One repeat step of a held arrow or track, event thread.
    virtual void timerTick();

    /// Recomputes zeroPt, sliderRect and effThumbSize when marked (updateSliderRect) or never
    /// computed, once the component has a size.
    void computeSliderRect();
    /// The value for a slider start `p` pixels from the start of the track.
    int computeValue(int p) const;
    /// The whole scroller onto g (component coordinates).
    virtual void drawScroller(host::Graphics& g);
    virtual void drawButton(host::Graphics& g, int x, int y, int w, int h, const host::Color& face,
                            bool pressed);
    /// An arrow button; `direction` is LEFT, RIGHT, UP or DOWN.
    virtual void drawScrollButton(host::Graphics& g, int x, int y, int w, int h, int direction);
    /// Sends an adjustment event of `type` with the current value to the listeners.
    void fireAdjustment(int type);

    /// Rule helpers (call with LOCK held).
    int clampVisible(long long v) const;
    int clampValue(long long v) const;
    int length() const;    // along the scroll direction
    int thickness() const; // across it
    int sliderStart() const;
    int sliderEnd() const;

    host::Color bg{220, 220, 220};
    host::Color fg = host::Color::lightGray;
    host::Color upHl = host::Color::white;
    host::Color downHl = host::Color::gray;
    host::Color borderColor = host::Color::gray;
    host::Color shapeColor = host::Color::black;
    bool buttonDown = false;
    int buttonPushed = NONE;
    int min = 0;
    int max = 0;
    int thumbSize = 0;
    int currentPos = 0;
    int orientation = VERTICAL;
    int pageIncrement = 10;
    int lineIncrement = 1;
    std::shared_ptr<host::Image> image;
    std::unique_ptr<host::Graphics> imageG;
    int scroll_ht = DEFAULT_SCROLL_HT.load();
    genutil::Timer* timer = nullptr;
    rt::ListenerList<host::AdjustmentListener> adjustmentListener;
    mutable std::recursive_mutex LOCK;
    bool down = false;
    host::Dimension lastSize;
    host::Rectangle sliderRect;
    int zeroPt = 0;
    float effThumbSize = 0;
    bool updateSliderRect = true;
    int startDragX = 0;
    int startDragY = 0;
    int pageDirection = PAGING_DOWN;
    host::Point startPagingPt;

private:
    struct Life;
    /// Runs fn on the event thread later, unless this scroller is gone by then; posts nothing
    /// while it has no peer.
    bool onEventThread(void (Scroller::*fn)());
    void postedRedraw();
    void postedTick();
    int stepLine(int part);
    int stepPage(int direction);
    bool insideArrow(int part, int x, int y) const;

    std::shared_ptr<Life> m_life;
    std::atomic<bool> m_redrawPosted{false};
    std::atomic<bool> m_tickPosted{false};
};

} // namespace formwork::db::awt::awt
