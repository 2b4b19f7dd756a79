// SPDX-License-Identifier: MIT
/// \class formwork::host::Component
/// Component: the base of every toolkit component: a native peer (a QWidget made in addNotify and
/// destroyed in removeNotify), bounds and sizes, visibility, focus, fonts and colours inherited
/// from the parent, the drawing model over a persistent backing image, and the event chain
/// dispatchEvent -> processEvent -> processXxxEvent -> listeners.
///
/// Drawing model. A self-drawn peer (the default one) keeps a backing image of its size.
/// repaint() asks the event thread to run update(g) with g drawing into that image; a size
/// change or first showing runs paint(g) on a fresh image. getGraphics() (from any thread) draws
/// into the same image. The screen shows only whole frames: a frame is taken from the image
/// (under its lock) at the end of an update or paint pass and when a getGraphics() context is
/// disposed or destroyed, and the peer's paint event copies the last frame. A native peer (see
/// createPeer) draws itself; its backing image is unused.
///
/// Threads. Setters may be called from any thread: the component's state changes at once and the
/// peer follows on the event thread (immediately when called there, else posted in order). Peer
/// hooks and process* run on the event thread for events that come from the window system.
///
/// Peer-creation hook (for native widgets). A subclass overrides
///     QWidget* createPeer(QWidget* parent)
/// to return its own widget (e.g. `new QPushButton(parent)`); `parent` is the parent container's
/// peer (null for a top-level window). It runs on the event thread, from addNotify(). Component
/// owns the returned widget. It then
///   1. installs its event router on the widget: Qt mouse, motion, enter/exit, key and focus
///      events become MouseEvent/KeyEvent/FocusEvent and go through dispatchEvent before the
///      widget sees them; a key event that ends up consumed never reaches the widget (mouse
///      events always do); unconsumed Tab/Shift-Tab move the focus in container
///      order unless isManagingFocus() is true;
///   2. applies the common state: bounds, enabled, focus policy (from isFocusTraversable),
///      cursor, font and palette (foreground for text roles, background for window/button
///      roles, and for the base role only when the component has a background of its own),
///      visibility;
///   3. calls peerCreated(widget): push the subclass's own state (text, items ...) and connect
///      Qt signals there, with the widget as the connection's context so they end with it.
/// peerDestroying(widget) runs on the event thread just before the widget goes (pull back state
/// the user changed there); the widget is hidden and deleted later, never while it is handling
/// an event. withPeer(fn) runs fn with the widget on the event thread, now or posted in order,
/// and drops it when there is no peer by then: setters use it. A posted fn runs while the
/// component is leased, so a destructor on another thread waits for it. routeEventsFrom(inner)
/// routes an inner widget's events (a scroll area's viewport, a combo's line edit) as the peer's
/// own. A native peer's size hint, refreshed after peerCreated and after every withPeer call, is
/// the default preferred and minimum size. A subclass whose peer callbacks use its own members
/// calls removeNotify() in its destructor, so the peer goes while those members still exist.
///
/// Ownership. A component is owned by whoever created it, or by the container it was added to
/// with a std::unique_ptr (see Container.h). Destroying a component removes it from its parent
/// first; nothing keeps a pointer to a destroyed component (posted events to it are dropped).
#pragma once

#include "host/Color.h"
#include "host/Cursor.h"
#include "host/Dimension.h"
#include "host/Export.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "host/Point.h"
#include "host/Rectangle.h"
#include "rt/Object.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace formwork::rt {
class Monitor;
}

namespace formwork::host {

class AWTEvent;
class ComponentEvent;
class ComponentListener;
class Container;
class FocusEvent;
class FocusListener;
class Graphics;
class Image;
class KeyEvent;
class KeyListener;
class MouseEvent;
class MouseListener;
class MouseMotionListener;
class MouseWheelEvent;
class MouseWheelListener;
class Toolkit;
class Window;

namespace detail {
struct ComponentPrivate;
struct ComponentAccess;
} // namespace detail

class FORMWORK_HOST_EXPORT Component : public rt::Object {
public:
    static constexpr float TOP_ALIGNMENT = 0.0f;
    static constexpr float CENTER_ALIGNMENT = 0.5f;
    static constexpr float BOTTOM_ALIGNMENT = 1.0f;
    static constexpr float LEFT_ALIGNMENT = 0.0f;
    static constexpr float RIGHT_ALIGNMENT = 1.0f;

    Component();
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // ---- Identity and hierarchy ----
    std::string getName() const;
    virtual void setName(const std::string& name);
    /// The container holding this component (null for windows and unparented components).
    virtual Container* getParent() const;
    /// The window this component is in (itself for a window), or null.
    Window* getWindowAncestor() const;
    /// The single lock of the component tree (additions, removals, layout).
    static rt::Monitor& getTreeLock();
    Toolkit& getToolkit() const;

    // ---- Peer ----
    /// Makes the peer (and, for containers, the children's peers). Overrides call the base first.
    virtual void addNotify();
    /// Destroys the peer (children's first). Overrides call the base last.
    virtual void removeNotify();
    bool isDisplayable() const;
    /// Heavyweight: every component here has its own peer.
    virtual bool isLightweight() const { return false; }

    // ---- Bounds (relative to the parent) ----
    /// Every bounds change funnels into reshape(), as in the host: override reshape (or
    /// setBounds) to see them all.
    virtual void setBounds(int x, int y, int width, int height);
    void setBounds(const Rectangle& r) { setBounds(r.x, r.y, r.width, r.height); }
    virtual void reshape(int x, int y, int width, int height);
    void setLocation(int x, int y);
    void setLocation(const Point& p) { setLocation(p.x, p.y); }
    void move(int x, int y) { setLocation(x, y); }
    void setSize(int width, int height);
    void setSize(const Dimension& d) { setSize(d.width, d.height); }
    void resize(int width, int height) { setSize(width, height); }
    Rectangle getBounds() const;
    Rectangle bounds() const { return getBounds(); }
    int getX() const;
    int getY() const;
    int getWidth() const;
    int getHeight() const;
    Point getLocation() const;
    Point location() const { return getLocation(); }
    Dimension getSize() const;
    Dimension size() const { return getSize(); }
    /// Top-left corner in screen coordinates; throws IllegalStateException "component must be
    /// showing on the screen to determine its location" when it is not showing.
    Point getLocationOnScreen() const;

    // ---- Sizes ----
    /// getPreferredSize() calls preferredSize() (and the minimum pair likewise), so overriding
    /// either one is enough. Without a set size: native peers answer their widget's size hint,
    /// self-drawn components their current size (minimum: the same).
    virtual Dimension getPreferredSize();
    virtual Dimension preferredSize();
    virtual Dimension getMinimumSize();
    virtual Dimension minimumSize();
    virtual Dimension getMaximumSize();
    void setPreferredSize(const Dimension& d);
    void setMinimumSize(const Dimension& d);
    void setMaximumSize(const Dimension& d);
    bool isPreferredSizeSet() const;
    bool isMinimumSizeSet() const;
    bool isMaximumSizeSet() const;
    virtual float getAlignmentX();
    virtual float getAlignmentY();

    // ---- Visibility and enabling ----
    /// setVisible(b) -> show(b) -> show()/hide(); override show()/hide() to see every change.
    virtual void setVisible(bool visible);
    void show(bool visible);
    virtual void show();
    virtual void hide();
    /// Components start visible (windows start hidden).
    bool isVisible() const;
    /// Visible, displayable and inside a showing container (or a showing window itself).
    bool isShowing() const;
    /// setEnabled(b) -> enable(b) -> enable()/disable().
    virtual void setEnabled(bool enabled);
    void enable(bool enabled);
    virtual void enable();
    virtual void disable();
    bool isEnabled() const;

    // ---- Focus ----
    virtual void requestFocus();
    bool hasFocus() const;
    /// Whether Tab traversal stops here: focusable, and either set focusable explicitly or a
    /// kind that takes part by default (see isFocusTraversableByDefault).
    virtual bool isFocusTraversable() const;
    void setFocusable(bool focusable);
    bool isFocusable() const;
    /// Moves the focus to the next (previous) traversable component of the window, in container
    /// order (depth first), wrapping around.
    virtual void transferFocus();
    virtual void transferFocusBackward();

    // ---- Cursor, font and colours (unset ones come from the parent) ----
    virtual void setCursor(const Cursor& cursor);
    Cursor getCursor() const;
    bool isCursorSet() const;
    virtual void setFont(const Font& font);
    /// Own font, else the parent's, else "Dialog" plain 12.
    virtual Font getFont() const;
    bool isFontSet() const;
    void resetFont();
    virtual void setForeground(const Color& c);
    /// Own, else the parent's, else black.
    virtual Color getForeground() const;
    bool isForegroundSet() const;
    void resetForeground();
    virtual void setBackground(const Color& c);
    /// Own, else the parent's, else SystemColor::control.
    virtual Color getBackground() const;
    bool isBackgroundSet() const;
    void resetBackground();
    virtual FontMetrics getFontMetrics(const Font& font) const;

    // ---- Drawing ----
    /// An off-screen image to draw into; null while not displayable or for a non-positive size.
    virtual std::shared_ptr<Image> createImage(int width, int height);
    /// A context drawing into the backing image, from any thread; disposing or destroying it
    /// copies the image to the screen. Null while not displayable. The context holds the backing
    /// image's lock per operation, never across calls; do not keep it beyond your drawing.
    virtual std::unique_ptr<Graphics> getGraphics();
    virtual void repaint();
    virtual void repaint(int x, int y, int width, int height);
    void repaint(std::int64_t tm) { (void)tm, repaint(); }
    /// The host's default: clear to the background, then paint(g).
    virtual void update(Graphics& g);
    virtual void paint(Graphics& g);
    virtual void paintAll(Graphics& g);
    /// Prints this component (paint for self-drawn ones; the widget's look for native ones).
    virtual void print(Graphics& g);
    virtual void printAll(Graphics& g);
    /// Test and automation aid: what the peer shows now, children included, as an image (null
    /// without a peer). Pending repaints are carried out first.
    std::shared_ptr<Image> grabImage();

    // ---- Layout ----
    virtual void invalidate();
    virtual void validate();
    virtual void doLayout();
    bool isValid() const;

    // ---- Geometry queries ----
    virtual bool contains(int x, int y);
    bool contains(const Point& p) { return contains(p.x, p.y); }
    bool inside(int x, int y) { return contains(x, y); }
    virtual Component* getComponentAt(int x, int y);
    Component* getComponentAt(const Point& p) { return getComponentAt(p.x, p.y); }
    Component* locate(int x, int y) { return getComponentAt(x, y); }

    // ---- Diagnostics ----
    /// "Button[button0,10,10,80x25,invalid,hidden,disabled]"
    std::string toString() const override;
    virtual void list(std::ostream& out, int indent = 0) const;

    // ---- Events ----
    /// Runs the event through this component: processEvent when its kind is enabled (by
    /// enableEvents or a listener of that kind), else nothing. A PaintEvent repaints its area.
    /// Exceptions propagate to the caller; events from the window system are guarded (printed,
    /// never crossing the event loop).
    virtual void dispatchEvent(AWTEvent& e);
    void addComponentListener(ComponentListener* l);
    void removeComponentListener(ComponentListener* l);
    std::vector<ComponentListener*> getComponentListeners() const;
    void addFocusListener(FocusListener* l);
    void removeFocusListener(FocusListener* l);
    std::vector<FocusListener*> getFocusListeners() const;
    void addKeyListener(KeyListener* l);
    void removeKeyListener(KeyListener* l);
    std::vector<KeyListener*> getKeyListeners() const;
    void addMouseListener(MouseListener* l);
    void removeMouseListener(MouseListener* l);
    std::vector<MouseListener*> getMouseListeners() const;
    void addMouseMotionListener(MouseMotionListener* l);
    void removeMouseMotionListener(MouseMotionListener* l);
    std::vector<MouseMotionListener*> getMouseMotionListeners() const;
    void addMouseWheelListener(MouseWheelListener* l);
    void removeMouseWheelListener(MouseWheelListener* l);
    std::vector<MouseWheelListener*> getMouseWheelListeners() const;

protected:
    // ---- Event chain (override and call the base to keep the listeners) ----
    /// Sends the event to the processXxxEvent of its kind. Subclasses handle their own ids here.
    virtual void processEvent(AWTEvent& e);
    virtual void processComponentEvent(ComponentEvent& e);
    virtual void processFocusEvent(FocusEvent& e);
    virtual void processKeyEvent(KeyEvent& e);
    virtual void processMouseEvent(MouseEvent& e);
    virtual void processMouseMotionEvent(MouseEvent& e);
    virtual void processMouseWheelEvent(MouseWheelEvent& e);
    /// Whether dispatchEvent hands this event to processEvent. The base knows the toolkit's
    /// kinds; subclasses add theirs (ActionEvent when an action listener is registered ...).
    /// Ids above AWTEvent::RESERVED_ID_MAX and unknown kinds are always delivered.
    virtual bool eventEnabled(const AWTEvent& e) const;
    void enableEvents(std::int64_t eventsToEnable);
    void disableEvents(std::int64_t eventsToDisable);
    std::int64_t getEnabledEvents() const;

    /// Kinds that take part in Tab traversal unless setFocusable says otherwise. Plain
    /// components do; panels, canvases and windows do not (they still take the focus when asked).
    virtual bool isFocusTraversableByDefault() const { return true; }
    /// A component that wants Tab and Shift-Tab as ordinary keys (a text area) returns true;
    /// then the toolkit does not move the focus for them.
    virtual bool isManagingFocus() const { return false; }
    /// The text between the brackets of toString(): "name,x,y,wxh[,invalid][,hidden][,disabled]";
    /// subclasses append theirs.
    virtual std::string paramString() const;

    // ---- Peer hooks (see the file comment) ----
    virtual QWidget* createPeer(QWidget* parent);
    /// Overrides call the base first (windows set their title there).
    virtual void peerCreated(QWidget& peer) { (void)peer; }
    /// Overrides call the base last.
    virtual void peerDestroying(QWidget& peer) { (void)peer; }
    /// The peer widget; event thread only. Null while not displayable (or not yet made).
    QWidget* getPeer() const;
    /// Whether the peer is the default self-drawn one.
    bool isSelfDrawnPeer() const;
    void withPeer(std::function<void(QWidget&)> fn);
    void routeEventsFrom(QWidget* child);
    /// Size the native widget asks for (its size hint), or (0,0) without a native peer.
    Dimension getPeerPreferredSize() const;

    /// Called when the effective font or colours changed (own or inherited), on any thread,
    /// after the peer was told. Containers pass it on to their children.
    virtual void appearanceChanged();

private:
    friend class Container;
    friend struct detail::ComponentAccess;

    void setParentInternal(Container* parent);
    void postComponentEvent(int id);

    std::unique_ptr<detail::ComponentPrivate> d;
};

} // namespace formwork::host
