// SPDX-License-Identifier: MIT
// JToolBar: its own line layout (tools at preferred size, centred across the bar; separators
// span it) and the separators it owns.
#include "host/light/JToolBar.h"

#include "host/LayoutManager.h"
#include "host/light/BorderFactory.h"
#include "rt/Exception.h"

#include <algorithm>

namespace formwork::host::light {

namespace {

// Lays out a toolbar's visible children in one line along its orientation and works out the bar's
// own size from the same children. Layout measures through size and places through
// layoutContainer; both go through JToolBar::getInsets, so border and margin count alike in each.
// The bar's flags, margin and orientation are guarded by m_jlock, and setters let go of it before
// they call revalidate or repaint. A separator keeps no orientation of its own but derives it from
// its parent.
constexpr int kDefaultSeparator = 10;

// Passes a legal value through unchanged, so it can sit inside an initializer or a comparison and
// throw before anything is stored.
int checkedOrientation(int orientation) {
    if (orientation != SwingConstants::HORIZONTAL && orientation != SwingConstants::VERTICAL) {
        throw rt::IllegalArgumentException("orientation must be one of: VERTICAL, HORIZONTAL");
    }
    return orientation;
}

} // namespace

// Keeps no state: orientation and insets are read from the bar on each call. The static_casts
// require that it is installed on nothing but a JToolBar.
class JToolBar::Layout : public host::LayoutManager {
public:
    void addLayoutComponent(const std::string&, host::Component*) override {}
    void removeLayoutComponent(host::Component*) override {}

    host::Dimension preferredLayoutSize(host::Container* parent) override {
        return size(parent, true);
    }
    host::Dimension minimumLayoutSize(host::Container* parent) override {
        return size(parent, false);
    }

    // Walks the children in order, moving along by each one's preferred length. In a horizontal
    // bar 40 high with insets of 2, across is 36; a 50 by 20 button gets thickness 20 and offset
    // 8, so it lands at y 10, and the next child starts 50 further on. Nothing is shrunk when the
    // bar is too short, so later children run past its end.
    void layoutContainer(host::Container* parent) override {
        auto* bar = static_cast<JToolBar*>(parent);
        const bool horizontal = bar->getOrientation() == HORIZONTAL;
        const host::Insets in = bar->getInsets();
        const int across = horizontal ? bar->getHeight() - in.top - in.bottom
                                      : bar->getWidth() - in.left - in.right;
        int along = horizontal ? in.left : in.top;
        for (host::Component* c : bar->getComponents()) {
            // A hidden child takes no room; size skips it too, so measured and laid out lengths
            // agree.
            if (!c->isVisible()) {
                continue;
            }
            const host::Dimension d = c->getPreferredSize();
            const bool separator = dynamic_cast<Separator*>(c) != nullptr;
            const int length = horizontal ? d.width : d.height;
            const int thickness =
                separator ? across : std::min(across, horizontal ? d.height : d.width);
            // Integer division puts an odd spare pixel below or to the right: across 35 and
            // thickness 20 give an offset of 7, leaving 8 on the other side.
            const int offset = (across - thickness) / 2;
            if (horizontal) {
                c->setBounds(along, in.top + offset, length, thickness);
            } else {
                c->setBounds(in.left + offset, along, thickness, length);
            }
            along += length;
        }
    }

    std::string toString() const override { return "JToolBar.Layout"; }

private:
    // Lengths add up along the bar while the largest thickness counts across it. Horizontal
    // children of 50 by 20, 10 by 10 and 30 by 24 give 90 by 24 before the insets are added. With
    // no visible child only the insets remain.
    static host::Dimension size(host::Container* parent, bool preferred) {
        auto* bar = static_cast<JToolBar*>(parent);
        const bool horizontal = bar->getOrientation() == HORIZONTAL;
        int along = 0;
        int across = 0;
        for (host::Component* c : bar->getComponents()) {
            if (!c->isVisible()) {
                continue;
            }
            const host::Dimension d = preferred ? c->getPreferredSize() : c->getMinimumSize();
            along += horizontal ? d.width : d.height;
            across = std::max(across, horizontal ? d.height : d.width);
        }
        const host::Insets in = bar->getInsets();
        return horizontal
                   ? host::Dimension(along + in.left + in.right, across + in.top + in.bottom)
                   : host::Dimension(across + in.left + in.right, along + in.top + in.bottom);
    }
};

// ---- Separator ----

JToolBar::Separator::Separator(std::optional<host::Dimension> size) : m_size(size) {}

// An explicitly set preferred size still wins over this one, see preferredSize.
void JToolBar::Separator::setSeparatorSize(const host::Dimension& size) {
    m_size = size;
    invalidate();
}

int JToolBar::Separator::getOrientation() const {
    // With no parent, or one that is not a JToolBar, the cast gives null and the answer is
    // VERTICAL, as in a horizontal bar.
    auto* bar = dynamic_cast<JToolBar*>(getParent());
    // A separator in a horizontal bar is a vertical line of space.
    return bar != nullptr && bar->getOrientation() == VERTICAL ? HORIZONTAL : VERTICAL;
}

// Looks first for an explicitly set preferred size, then m_size, then a 10 by 10 default. The
// layout uses only the extent along the bar for the gap; the other one counts just towards the
// bar's measured thickness.
host::Dimension JToolBar::Separator::preferredSize() {
    if (isPreferredSizeSet()) {
        return JComponent::preferredSize();
    }
    return m_size ? *m_size : host::Dimension(kDefaultSeparator, kDefaultSeparator);
}

// ---- JToolBar ----

JToolBar::JToolBar(int orientation) : JToolBar(std::string(), orientation) {}

// The orientation is checked in the initializer list, so a bad one throws before the name, border
// or layout is set.
JToolBar::JToolBar(const std::string& name, int orientation)
    : m_orientation(checkedOrientation(orientation)) {
    if (!name.empty()) {
        setName(name);
    }
    setOpaque(true);
    setBorder(BorderFactory::createEtchedBorder());
    setLayout(std::make_unique<Layout>());
}

JToolBar::~JToolBar() = default;

int JToolBar::getOrientation() const {
    std::lock_guard lock(m_jlock);
    return m_orientation;
}

// An illegal value throws with the old orientation kept, and an unchanged one returns without a
// new layout. The inner block ends the lock before revalidate, because layout code reads the
// orientation through getOrientation, which locks again.
void JToolBar::setOrientation(int orientation) {
    {
        std::lock_guard lock(m_jlock);
        if (checkedOrientation(orientation) == m_orientation) {
            return;
        }
        m_orientation = orientation;
    }
    revalidate();
}

bool JToolBar::isFloatable() const {
    std::lock_guard lock(m_jlock);
    return m_floatable;
}

void JToolBar::setFloatable(bool floatable) {
    std::lock_guard lock(m_jlock);
    m_floatable = floatable;
}

bool JToolBar::isRollover() const {
    std::lock_guard lock(m_jlock);
    return m_rollover;
}

void JToolBar::setRollover(bool rollover) {
    std::lock_guard lock(m_jlock);
    m_rollover = rollover;
}

bool JToolBar::isBorderPainted() const {
    std::lock_guard lock(m_jlock);
    return m_borderPainted;
}

void JToolBar::setBorderPainted(bool painted) {
    {
        std::lock_guard lock(m_jlock);
        m_borderPainted = painted;
    }
    // A repaint is enough: getInsets does not look at this flag, so the tools stay where they are.
    repaint();
}

host::Insets JToolBar::getMargin() const {
    std::lock_guard lock(m_jlock);
    return m_margin;
}

void JToolBar::setMargin(const host::Insets& margin) {
    {
        std::lock_guard lock(m_jlock);
        m_margin = margin;
    }
    revalidate();
}

// Adds the margin to the base insets side by side: 2 and 3 give 5. Since Layout asks for these
// insets, the margin needs no handling there.
host::Insets JToolBar::getInsets() {
    host::Insets in = JComponent::getInsets();
    const host::Insets m = getMargin();
    return {in.top + m.top, in.left + m.left, in.bottom + m.bottom, in.right + m.right};
}

// The toolbar takes ownership through the unique_ptr; the returned pointer is for access and must
// not be deleted by the caller.
JToolBar::Separator* JToolBar::addSeparator() {
    return add(std::make_unique<Separator>());
}

JToolBar::Separator* JToolBar::addSeparator(const host::Dimension& size) {
    return add(std::make_unique<Separator>(size));
}

// Counts separators and hidden children as well, and gives -1 for a component that is not a direct
// child. The local vector keeps begin and end in one and the same list.
int JToolBar::getComponentIndex(const host::Component* c) const {
    const std::vector<host::Component*> children = getComponents();
    auto it = std::find(children.begin(), children.end(), c);
    return it == children.end() ? -1 : int(it - children.begin());
}

host::Component* JToolBar::getComponentAtIndex(int i) const {
    const std::vector<host::Component*> children = getComponents();
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    return i >= 0 && i < int(children.size()) ? children[std::size_t(i)] : nullptr;
}

void JToolBar::paintBorder(host::Graphics& g) {
    if (isBorderPainted()) {
        JComponent::paintBorder(g);
    }
}

// Reads the fields directly, since the lock that the getters take is already held here.
std::string JToolBar::paramString() const {
    std::lock_guard lock(m_jlock);
    return JComponent::paramString() +
           (m_orientation == HORIZONTAL ? ",orientation=HORIZONTAL" : ",orientation=VERTICAL") +
           (m_floatable ? ",floatable" : "");
}

} // namespace formwork::host::light
