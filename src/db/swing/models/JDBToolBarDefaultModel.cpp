// SPDX-License-Identifier: MIT
// JDBToolBarDefaultModel: structures in insertion order, the visible-function list, per-function
// attributes and the look handed on to the model's buttons.
#include "db/swing/models/JDBToolBarDefaultModel.h"

#include "db/awt/DBToolbarHelper.h"
#include "db/swing/JDBToolBar.h"
#include "db/swing/models/ModelIcons.h"
#include "db/swing/models/ModelsResourceLoader.h"
#include "host/light/EmptyBorder.h"
#include "host/light/ImageIcon.h"
#include "host/light/JButton.h"
#include "host/light/JToolBar.h"
#include "rt/Exception.h"
#include "rt/ResourceBundle.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace formwork::db::swing::models {

namespace {

using host::light::JButton;
// Function name shared by the separator structures, so unlike a button's function it can occur
// several times in the list. The by-function lookups below stop at the first match and suit
// functions that occur once.
constexpr const char* SEPARATOR = db::awt::DBToolbarHelper::SEPARATOR;

// Looks the key up in the bundle on each call; the accessors below do the caching by keeping the
// result in a static.
std::string bundleText(const char* key) {
    return ModelsResourceLoader::getInstance().getBundle().getString(key);
}

} // namespace

// Pattern of the text accessors from here to DOUBLE_TOOLBAR_EXCEPTION: a function-local static is
// filled on the first call, under the language's thread-safe initialisation, and the same string
// is returned by reference afterwards. A bundle that changes later has no effect on a text already
// read. If the lookup throws, the static stays uninitialised and the next call tries again.
const std::string& JDBToolBarDefaultModel::DEFAULT_TEXT_FIRST() {
    static const std::string text = bundleText("ToolbarDefault_Text_First");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TIP_FIRST() {
    static const std::string text = bundleText("ToolbarDefault_Tip_First");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TEXT_PREV() {
    static const std::string text = bundleText("ToolbarDefault_Text_Prev");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TIP_PREV() {
    static const std::string text = bundleText("ToolbarDefault_Tip_Prev");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TEXT_NEXT() {
    static const std::string text = bundleText("ToolbarDefault_Text_Next");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TIP_NEXT() {
    static const std::string text = bundleText("ToolbarDefault_Tip_Next");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TEXT_LAST() {
    static const std::string text = bundleText("ToolbarDefault_Text_Last");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TIP_LAST() {
    static const std::string text = bundleText("ToolbarDefault_Tip_Last");
    return text;
}
// Text of the button whose function is "UNDO": the accessors and bundle keys say Clear, while the
// structures are looked up by "UNDO".
const std::string& JDBToolBarDefaultModel::DEFAULT_TEXT_CLEAR() {
    static const std::string text = bundleText("ToolbarDefault_Text_Clear");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TIP_CLEAR() {
    static const std::string text = bundleText("ToolbarDefault_Tip_Clear");
    return text;
}
// Text of the button whose function is "INSERT"; only the accessor and the bundle key say New.
const std::string& JDBToolBarDefaultModel::DEFAULT_TEXT_NEW() {
    static const std::string text = bundleText("ToolbarDefault_Text_New");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TIP_NEW() {
    static const std::string text = bundleText("ToolbarDefault_Tip_New");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TEXT_DEL() {
    static const std::string text = bundleText("ToolbarDefault_Text_Del");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TIP_DEL() {
    static const std::string text = bundleText("ToolbarDefault_Tip_Del");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TEXT_SAVE() {
    static const std::string text = bundleText("ToolbarDefault_Text_Save");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TIP_SAVE() {
    static const std::string text = bundleText("ToolbarDefault_Tip_Save");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TEXT_SAVEALL() {
    static const std::string text = bundleText("ToolbarDefault_Text_SaveAll");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TIP_SAVEALL() {
    static const std::string text = bundleText("ToolbarDefault_Tip_SaveAll");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TEXT_QBE() {
    static const std::string text = bundleText("ToolbarDefault_Text_QBE");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TIP_QBE() {
    static const std::string text = bundleText("ToolbarDefault_Tip_QBE");
    return text;
}
const std::string& JDBToolBarDefaultModel::DEFAULT_TEXT_RETRIEVE() {
    static const std::string text = bundleText("ToolbarDefault_Text_Retrieve");
    return text;
}
// The accessor is spelled differently from its bundle key, "ToolbarDefault_Tip_Retrieve"; callers
// have to use the spelling given here.
const std::string& JDBToolBarDefaultModel::DEFAULT_TIP_RETRIVEVE() {
    static const std::string text = bundleText("ToolbarDefault_Tip_Retrieve");
    return text;
}
const std::string& JDBToolBarDefaultModel::DOUBLE_TOOLBAR_EXCEPTION() {
    static const std::string text = bundleText("ToolbarDefault_ExceptionDoubleToolbar");
    return text;
}

JDBToolBarDefaultModel::JDBToolBarDefaultModel() = default;

// Tells the registered toolbars that the model is going away. This runs in the destructor body, so
// the structures and the components in m_owned still exist while the toolbars let go of them;
// members are destroyed only afterwards.
JDBToolBarDefaultModel::~JDBToolBarDefaultModel() {
    std::vector<JDBToolBar*> users;
    {
        std::lock_guard guard(m_lock);
        // Emptying m_users into a local list lets the loop run without the lock, and a toolbar
        // that calls removeUser from its callback cannot disturb the iteration.
        users = std::exchange(m_users, {});
    }
    for (JDBToolBar* bar : users)
        bar->styleDestroyed(this);
}

// Registers a toolbar once, however often it is added, so the destructor notifies it once. The
// pointer is not owned: a toolbar that dies before the model has to be taken out with removeUser
// first.
void JDBToolBarDefaultModel::addUser(JDBToolBar* toolbar) {
    std::lock_guard guard(m_lock);
    if (std::find(m_users.begin(), m_users.end(), toolbar) == m_users.end())
        m_users.push_back(toolbar);
}

// Removing a toolbar that was never added, or was already removed, changes nothing.
void JDBToolBarDefaultModel::removeUser(JDBToolBar* toolbar) {
    std::lock_guard guard(m_lock);
    std::erase(m_users, toolbar);
}

// Takes no lock itself, since getName locks while it copies the name.
std::string JDBToolBarDefaultModel::toString() const {
    return "JDBToolBarDefaultModel[" + getName() + "]";
}

// ---- Names, components, orders -------------------------------------------------------------

std::string JDBToolBarDefaultModel::getName() const {
    std::lock_guard guard(m_lock);
    return m_Name;
}

void JDBToolBarDefaultModel::setName(const std::string& name) {
    std::lock_guard guard(m_lock);
    m_Name = name;
}

// Appends a structure holding the component's function, order and, for a JButton, its current
// look. The pointer is stored without ownership, so the component must outlive its entry;
// components made by the model go through own() first. Nothing checks for duplicates: a component
// added twice gets two structures, and lookups by component find the earlier one.
host::Component* JDBToolBarDefaultModel::addComponent(host::Component* component,
                                                      const std::string& function, int order) {
    // Rejected before anything is stored, so a null component leaves the model unchanged.
    if (!component)
        throw rt::NullPointerException("component");
    ComponentStructure s;
    s.m_Component = component;
    s.m_Function = function;
    s.m_Order = order;
    // Null for separators and other components that are not JButtons; their structures keep an
    // empty label, null icons and mnemonic 0.
    auto* button = dynamic_cast<JButton*>(component);
    // The button is read before the model's lock is taken: components lock themselves.
    std::optional<host::Font> font;
    std::optional<host::Color> background, foreground;
    if (button) {
        // A snapshot of the button at this moment. Text or icons set directly on the button later
        // do not reach the structure, and setVisibleLabels or setVisibleIcons would then put the
        // values saved here back.
        s.m_Label = button->getText();
        s.m_Icon = button->getIcon();
        s.m_IconPressed = button->getPressedIcon();
        s.m_RolloverPressed = button->getRolloverIcon();
        s.m_RolloverSelected = button->getRolloverSelectedIcon();
        s.m_Selected = button->getSelectedIcon();
        s.m_Disabled = button->getDisabledIcon();
        s.m_DisabledSelected = button->getDisabledSelectedIcon();
        s.m_Border = button->getBorder();
        s.m_Tooltip = button->getToolTipText();
        s.m_Mnemonic = static_cast<char16_t>(button->getMnemonic());
        font = button->getFont();
        background = button->getBackground();
        foreground = button->getForeground();
    }
    std::lock_guard guard(m_lock);
    // The latest button added decides the model's font, border and colours: after adding A and
    // then B, getFont returns B's font. Components that are not buttons leave these values alone.
    if (button) {
        m_Font = font;
        m_Border = s.m_Border;
        m_Background = background;
        m_Foreground = foreground;
    }
    // The move comes last because m_Border is copied out of s just above; after the move s no
    // longer holds its values.
    m_Components.listOfComponents.push_back(std::move(s));
    return component;
}

// Component and function must both match, and only the first such structure is erased. The orders
// of the remaining structures are not closed up, and a component owned by the model stays alive in
// m_owned. The argument is returned whether or not it was found.
host::Component* JDBToolBarDefaultModel::removeComponent(host::Component* component,
                                                         const std::string& function) {
    std::lock_guard guard(m_lock);
    auto& list = m_Components.listOfComponents;
    auto it = std::find_if(list.begin(), list.end(), [&](const ComponentStructure& s) {
        return s.m_Component == component && s.m_Function == function;
    });
    if (it != list.end())
        list.erase(it);
    return component;
}

// Gives the order of the first structure for the component, or -1 when the model does not hold it.
int JDBToolBarDefaultModel::getOrder(const host::Component* component) const {
    std::lock_guard guard(m_lock);
    for (const auto& s : m_Components.listOfComponents) {
        if (s.m_Component == component)
            return s.m_Order;
    }
    return -1;
}

// Changes only the stored number of the first matching structure. Other structures are not
// renumbered, the list keeps its insertion order and no toolbar is asked to lay itself out again.
// A component the model does not hold is ignored.
void JDBToolBarDefaultModel::setOrder(host::Component* component, int order) {
    std::lock_guard guard(m_lock);
    for (auto& s : m_Components.listOfComponents) {
        if (s.m_Component == component) {
            s.m_Order = order;
            return;
        }
    }
}

// Falls back to DBToolbarHelper::UNKNOWN instead of an empty string when the component is not in
// the model.
std::string JDBToolBarDefaultModel::getFunction(const host::Component* component) const {
    std::lock_guard guard(m_lock);
    for (const auto& s : m_Components.listOfComponents) {
        if (s.m_Component == component)
            return s.m_Function;
    }
    return db::awt::DBToolbarHelper::UNKNOWN;
}

// Counts visible structures, separators included, not everything the model holds. Thirteen
// ready-made components reduced to the functions FIRST and LAST give 2, while getComponents still
// returns 13 entries.
int JDBToolBarDefaultModel::getSize() const {
    std::lock_guard guard(m_lock);
    return static_cast<int>(std::count_if(m_Components.listOfComponents.begin(),
                                          m_Components.listOfComponents.end(),
                                          [](const ComponentStructure& s) { return s.m_Visible; }));
}

// Hidden components count as contained too; visibility is not looked at.
bool JDBToolBarDefaultModel::contains(const host::Component* component) const {
    std::lock_guard guard(m_lock);
    return std::any_of(m_Components.listOfComponents.begin(), m_Components.listOfComponents.end(),
                       [&](const ComponentStructure& s) { return s.m_Component == component; });
}

// Functions of visible and hidden structures alike in insertion order, with one entry per
// structure, so separators repeat.
std::vector<std::string> JDBToolBarDefaultModel::getDBFunction() const {
    std::lock_guard guard(m_lock);
    std::vector<std::string> out;
    for (const auto& s : m_Components.listOfComponents)
        out.push_back(s.m_Function);
    return out;
}

void JDBToolBarDefaultModel::setDBFunction(const std::vector<std::string>&) {}
void JDBToolBarDefaultModel::setRegularMinusVisibleFonction(const std::vector<std::string>&) {}
void JDBToolBarDefaultModel::setComponents(
    const std::unordered_map<std::string, host::Component*>&) {}

// Rebuilds the visible list by using each structure's order as its index in the result. FIRST with
// order 0 and LAST with order 1 give {"FIRST", "LAST"}, wherever the two stand in the insertion
// order.
std::any JDBToolBarDefaultModel::getDBVisibleFunction() const {
    std::lock_guard guard(m_lock);
    // getSize locks again while the lock is held here, which works because m_lock is a recursive
    // mutex.
    std::vector<std::string> out(static_cast<size_t>(getSize()));
    for (const auto& s : m_Components.listOfComponents) {
        // Orders come from callers through addComponent and setOrder and may be negative or past
        // the end; the range check keeps the write inside the vector.
        if (s.m_Visible && s.m_Order >= 0 && s.m_Order < static_cast<int>(out.size()))
            out[static_cast<size_t>(s.m_Order)] = s.m_Function;
    }
    return out;
}

// Lists the hidden functions and then one separator entry. Hidden separators are skipped, so the
// result holds exactly one however many the model has. With only FIRST and LAST of the ready-made
// buttons visible, it has nine functions plus the separator.
std::vector<std::string> JDBToolBarDefaultModel::getRegularMinusVisibleFonction() const {
    std::lock_guard guard(m_lock);
    std::vector<std::string> out;
    for (const auto& s : m_Components.listOfComponents) {
        if (!s.m_Visible && s.m_Function != SEPARATOR)
            out.push_back(s.m_Function);
    }
    out.push_back(SEPARATOR);
    return out;
}

std::vector<host::Component*> JDBToolBarDefaultModel::getComponents() const {
    std::lock_guard guard(m_lock);
    std::vector<host::Component*> out;
    for (const auto& s : m_Components.listOfComponents)
        out.push_back(s.m_Component);
    return out;
}

// The result follows insertion order, not m_Order. After applying {"LAST", "FIRST"} to a model
// filled FIRST before LAST, FIRST still comes first here; the requested position has to be read
// with getOrder.
std::vector<host::Component*> JDBToolBarDefaultModel::getVisibleComponents() const {
    std::lock_guard guard(m_lock);
    std::vector<host::Component*> out;
    for (const auto& s : m_Components.listOfComponents) {
        if (s.m_Visible)
            out.push_back(s.m_Component);
    }
    return out;
}

std::vector<host::Component*> JDBToolBarDefaultModel::getInvisibleComponents() const {
    std::lock_guard guard(m_lock);
    std::vector<host::Component*> out;
    for (const auto& s : m_Components.listOfComponents) {
        if (!s.m_Visible)
            out.push_back(s.m_Component);
    }
    return out;
}

// ---- Visible functions ---------------------------------------------------------------------

void JDBToolBarDefaultModel::setDBVisibleFunction(const std::any& value) {
    // The pointer form of any_cast gives null instead of throwing, so an empty value or any type
    // other than exactly std::vector<std::string> is ignored.
    const auto* functions = std::any_cast<std::vector<std::string>>(&value);
    if (!functions)
        return;
    // Placeholders of the design-time editor.
    if (!functions->empty() && functions->front() == "null")
        return;
    // These words are looked for at every position, while "null" counts only at the front. The
    // whole list is turned down before any structure changes. An empty list passes both checks and
    // hides every component.
    for (const std::string& f : *functions) {
        if (f == "Custom" || f == "[empty]" || f == "[list]")
            return;
    }
    // A failure derived from std::exception is printed and not passed to the caller. Changes made
    // before the throw stay, since nothing is rolled back.
    try {
        applyVisibleFunctions(*functions);
    } catch (const std::exception& e) {
        std::cout << "Exception in setDbVisibleFunctiuon" << e.what() << std::endl;
    }
}

// Hides every structure, then shows the requested ones, giving each its index in the list as
// order. For {"FIRST", "<SEPARATOR>", "NEXT"} the orders become 0, 1 and 2. A function the model
// does not have is skipped. The structures keep their places in the list; only their flags and
// orders change.
void JDBToolBarDefaultModel::applyVisibleFunctions(const std::vector<std::string>& functions) {
    JDBToolBar* bar;
    {
        std::lock_guard guard(m_lock);
        for (auto& s : m_Components.listOfComponents) {
            s.m_Visible = false;
            // isSetVisible marks structures already used in this pass. It must be cleared first,
            // or marks left by an earlier call would stop their functions from being found.
            s.isSetVisible = false;
        }
        for (size_t i = 0; i < functions.size(); ++i) {
            const std::string& function = functions[i];
            auto& list = m_Components.listOfComponents;
            bool placed = false;
            for (auto& s : list) {
                // A used structure is not matched again: for {"SAVE", "SAVE"} with a single SAVE
                // structure, the first entry gives it order 0 and the second finds nothing and
                // leaves that order alone.
                bool qualifies = s.m_Function == function && !s.isSetVisible;
                if (!qualifies) {
                    if (function == SEPARATOR)
                        break;
                    continue;
                }
                s.m_Visible = true;
                s.isSetVisible = true;
                s.m_Order = static_cast<int>(i);
                placed = true;
                break;
            }
            // Only separators are made on demand; another function without a free structure gets
            // no component.
            if (placed || function != SEPARATOR)
                continue;
            auto* separator = own(std::make_unique<host::light::JToolBar::Separator>());
            // Runs with the lock already held, relying on the recursive mutex. The new structure
            // is visible by default. The push may reallocate the vector, but list refers to the
            // vector itself and stays valid.
            addComponent(separator, SEPARATOR, static_cast<int>(i));
            // The structure just added is the last one; marking it used keeps a later separator
            // entry in this pass from claiming it.
            list.back().isSetVisible = true;
        }
        m_Size = getSize();
        bar = m_Toolbar;
    }
    // The toolbar is called after the lock is released, so its layout code does not run under the
    // model's lock. Without a toolbar the new state is only stored.
    if (bar) {
        bar->setStyle(this);
        bar->repaint();
    }
}

// ---- Attributes ----------------------------------------------------------------------------

std::string JDBToolBarDefaultModel::getAttribute(const std::string& function, int attribute) const {
    std::lock_guard guard(m_lock);
    for (const auto& s : m_Components.listOfComponents) {
        if (s.m_Function != function)
            continue;
        return attribute == LABEL_ATTRIBUTE ? s.m_Label : s.m_Tooltip;
    }
    return {};
}

// The result 0 stands both for a function the model does not have and for a button without a
// mnemonic.
char16_t JDBToolBarDefaultModel::getMnemonicOf(const std::string& function) const {
    std::lock_guard guard(m_lock);
    for (const auto& s : m_Components.listOfComponents) {
        if (s.m_Function == function)
            return s.m_Mnemonic;
    }
    return 0;
}

// Saves the value in the first structure with this function, then passes it to the button. Only
// one of text and mnemonic is used, depending on the attribute. An unknown function is ignored,
// and for a component that is not a JButton the value is only saved.
void JDBToolBarDefaultModel::setAttribute(const std::string& function, int attribute,
                                          const std::string& text, char16_t mnemonic) {
    JButton* button = nullptr;
    bool labelsVisible;
    {
        std::lock_guard guard(m_lock);
        auto& list = m_Components.listOfComponents;
        auto it = std::find_if(list.begin(), list.end(), [&](const ComponentStructure& c) {
            return c.m_Function == function;
        });
        if (it == list.end())
            return;
        if (attribute == LABEL_ATTRIBUTE)
            it->m_Label = text;
        else if (attribute == MNEMONIC_ATTRIBUTE)
            it->m_Mnemonic = mnemonic;
        else
            it->m_Tooltip = text;
        button = dynamic_cast<JButton*>(it->m_Component);
        // Copied under the lock because the button is changed after the lock is released;
        // components take locks of their own.
        labelsVisible = isLabelsVisible;
    }
    if (!button)
        return;
    if (attribute == LABEL_ATTRIBUTE) {
        // While labels are hidden the new text is only saved. If the SAVE label is set to "Store"
        // in that state, the button stays blank until setVisibleLabels(true) puts "Store" on it.
        if (labelsVisible)
            button->setText(text);
    } else if (attribute == MNEMONIC_ATTRIBUTE) {
        button->setMnemonic(mnemonic);
    } else {
        button->setToolTipText(text);
    }
}

// The accessors from here to setInsertTooltip differ only in the function name and attribute they
// pass on. The names must equal the functions given to addComponent, as addReadyMadeButtons does;
// in a model without that function the getters return empty or 0 and the setters do nothing.
std::string JDBToolBarDefaultModel::getFirstLabel() const {
    return getAttribute("FIRST", LABEL_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setFirstLabel(const std::string& label) {
    setAttribute("FIRST", LABEL_ATTRIBUTE, label, 0);
}
char16_t JDBToolBarDefaultModel::getFirstMnemonic() const {
    return getMnemonicOf("FIRST");
}
// The mnemonic setters pass an empty text, which setAttribute does not read for
// MNEMONIC_ATTRIBUTE; label and tool tip setters likewise pass 0 as an unused mnemonic.
void JDBToolBarDefaultModel::setFirstMnemonic(char16_t mnemonic) {
    setAttribute("FIRST", MNEMONIC_ATTRIBUTE, {}, mnemonic);
}
std::string JDBToolBarDefaultModel::getFirstTooltip() const {
    return getAttribute("FIRST", TOOLTIP_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setFirstTooltip(const std::string& tooltip) {
    setAttribute("FIRST", TOOLTIP_ATTRIBUTE, tooltip, 0);
}
std::string JDBToolBarDefaultModel::getLastLabel() const {
    return getAttribute("LAST", LABEL_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setLastLabel(const std::string& label) {
    setAttribute("LAST", LABEL_ATTRIBUTE, label, 0);
}
char16_t JDBToolBarDefaultModel::getLastMnemonic() const {
    return getMnemonicOf("LAST");
}
void JDBToolBarDefaultModel::setLastMnemonic(char16_t mnemonic) {
    setAttribute("LAST", MNEMONIC_ATTRIBUTE, {}, mnemonic);
}
std::string JDBToolBarDefaultModel::getLastTooltip() const {
    return getAttribute("LAST", TOOLTIP_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setLastTooltip(const std::string& tooltip) {
    setAttribute("LAST", TOOLTIP_ATTRIBUTE, tooltip, 0);
}
std::string JDBToolBarDefaultModel::getNextLabel() const {
    return getAttribute("NEXT", LABEL_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setNextLabel(const std::string& label) {
    setAttribute("NEXT", LABEL_ATTRIBUTE, label, 0);
}
char16_t JDBToolBarDefaultModel::getNextMnemonic() const {
    return getMnemonicOf("NEXT");
}
void JDBToolBarDefaultModel::setNextMnemonic(char16_t mnemonic) {
    setAttribute("NEXT", MNEMONIC_ATTRIBUTE, {}, mnemonic);
}
std::string JDBToolBarDefaultModel::getNextTooltip() const {
    return getAttribute("NEXT", TOOLTIP_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setNextTooltip(const std::string& tooltip) {
    setAttribute("NEXT", TOOLTIP_ATTRIBUTE, tooltip, 0);
}
// The function name here is "PREVIOUS" in full, although the default texts use the short form
// PREV.
std::string JDBToolBarDefaultModel::getPreviousLabel() const {
    return getAttribute("PREVIOUS", LABEL_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setPreviousLabel(const std::string& label) {
    setAttribute("PREVIOUS", LABEL_ATTRIBUTE, label, 0);
}
char16_t JDBToolBarDefaultModel::getPreviousMnemonic() const {
    return getMnemonicOf("PREVIOUS");
}
void JDBToolBarDefaultModel::setPreviousMnemonic(char16_t mnemonic) {
    setAttribute("PREVIOUS", MNEMONIC_ATTRIBUTE, {}, mnemonic);
}
std::string JDBToolBarDefaultModel::getPreviousTooltip() const {
    return getAttribute("PREVIOUS", TOOLTIP_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setPreviousTooltip(const std::string& tooltip) {
    setAttribute("PREVIOUS", TOOLTIP_ATTRIBUTE, tooltip, 0);
}
std::string JDBToolBarDefaultModel::getSaveLabel() const {
    return getAttribute("SAVE", LABEL_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setSaveLabel(const std::string& label) {
    setAttribute("SAVE", LABEL_ATTRIBUTE, label, 0);
}
char16_t JDBToolBarDefaultModel::getSaveMnemonic() const {
    return getMnemonicOf("SAVE");
}
void JDBToolBarDefaultModel::setSaveMnemonic(char16_t mnemonic) {
    setAttribute("SAVE", MNEMONIC_ATTRIBUTE, {}, mnemonic);
}
std::string JDBToolBarDefaultModel::getSaveTooltip() const {
    return getAttribute("SAVE", TOOLTIP_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setSaveTooltip(const std::string& tooltip) {
    setAttribute("SAVE", TOOLTIP_ATTRIBUTE, tooltip, 0);
}
std::string JDBToolBarDefaultModel::getDeleteLabel() const {
    return getAttribute("DELETE", LABEL_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setDeleteLabel(const std::string& label) {
    setAttribute("DELETE", LABEL_ATTRIBUTE, label, 0);
}
char16_t JDBToolBarDefaultModel::getDeleteMnemonic() const {
    return getMnemonicOf("DELETE");
}
void JDBToolBarDefaultModel::setDeleteMnemonic(char16_t mnemonic) {
    setAttribute("DELETE", MNEMONIC_ATTRIBUTE, {}, mnemonic);
}
std::string JDBToolBarDefaultModel::getDeleteTooltip() const {
    return getAttribute("DELETE", TOOLTIP_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setDeleteTooltip(const std::string& tooltip) {
    setAttribute("DELETE", TOOLTIP_ATTRIBUTE, tooltip, 0);
}
// Functions are compared as whole strings, so "SAVEALL" and "SAVE" never match each other's
// structures.
std::string JDBToolBarDefaultModel::getSaveAllLabel() const {
    return getAttribute("SAVEALL", LABEL_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setSaveAllLabel(const std::string& label) {
    setAttribute("SAVEALL", LABEL_ATTRIBUTE, label, 0);
}
char16_t JDBToolBarDefaultModel::getSaveAllMnemonic() const {
    return getMnemonicOf("SAVEALL");
}
void JDBToolBarDefaultModel::setSaveAllMnemonic(char16_t mnemonic) {
    setAttribute("SAVEALL", MNEMONIC_ATTRIBUTE, {}, mnemonic);
}
std::string JDBToolBarDefaultModel::getSaveAllTooltip() const {
    return getAttribute("SAVEALL", TOOLTIP_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setSaveAllTooltip(const std::string& tooltip) {
    setAttribute("SAVEALL", TOOLTIP_ATTRIBUTE, tooltip, 0);
}
// The Clear accessors work on the function "UNDO"; passing "CLEAR" would miss the ready-made
// button.
std::string JDBToolBarDefaultModel::getClearLabel() const {
    return getAttribute("UNDO", LABEL_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setClearLabel(const std::string& label) {
    setAttribute("UNDO", LABEL_ATTRIBUTE, label, 0);
}
char16_t JDBToolBarDefaultModel::getClearMnemonic() const {
    return getMnemonicOf("UNDO");
}
void JDBToolBarDefaultModel::setClearMnemonic(char16_t mnemonic) {
    setAttribute("UNDO", MNEMONIC_ATTRIBUTE, {}, mnemonic);
}
std::string JDBToolBarDefaultModel::getClearTooltip() const {
    return getAttribute("UNDO", TOOLTIP_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setClearTooltip(const std::string& tooltip) {
    setAttribute("UNDO", TOOLTIP_ATTRIBUTE, tooltip, 0);
}
std::string JDBToolBarDefaultModel::getQBELabel() const {
    return getAttribute("QBE", LABEL_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setQBELabel(const std::string& label) {
    setAttribute("QBE", LABEL_ATTRIBUTE, label, 0);
}
char16_t JDBToolBarDefaultModel::getQBEMnemonic() const {
    return getMnemonicOf("QBE");
}
void JDBToolBarDefaultModel::setQBEMnemonic(char16_t mnemonic) {
    setAttribute("QBE", MNEMONIC_ATTRIBUTE, {}, mnemonic);
}
std::string JDBToolBarDefaultModel::getQBETooltip() const {
    return getAttribute("QBE", TOOLTIP_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setQBETooltip(const std::string& tooltip) {
    setAttribute("QBE", TOOLTIP_ATTRIBUTE, tooltip, 0);
}
std::string JDBToolBarDefaultModel::getRetrieveLabel() const {
    return getAttribute("RETRIEVE", LABEL_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setRetrieveLabel(const std::string& label) {
    setAttribute("RETRIEVE", LABEL_ATTRIBUTE, label, 0);
}
char16_t JDBToolBarDefaultModel::getRetrieveMnemonic() const {
    return getMnemonicOf("RETRIEVE");
}
void JDBToolBarDefaultModel::setRetrieveMnemonic(char16_t mnemonic) {
    setAttribute("RETRIEVE", MNEMONIC_ATTRIBUTE, {}, mnemonic);
}
std::string JDBToolBarDefaultModel::getRetrieveTooltip() const {
    return getAttribute("RETRIEVE", TOOLTIP_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setRetrieveTooltip(const std::string& tooltip) {
    setAttribute("RETRIEVE", TOOLTIP_ATTRIBUTE, tooltip, 0);
}
// The Insert accessors reach the button whose ready-made texts come from DEFAULT_TEXT_NEW and
// DEFAULT_TIP_NEW.
std::string JDBToolBarDefaultModel::getInsertLabel() const {
    return getAttribute("INSERT", LABEL_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setInsertLabel(const std::string& label) {
    setAttribute("INSERT", LABEL_ATTRIBUTE, label, 0);
}
char16_t JDBToolBarDefaultModel::getInsertMnemonic() const {
    return getMnemonicOf("INSERT");
}
void JDBToolBarDefaultModel::setInsertMnemonic(char16_t mnemonic) {
    setAttribute("INSERT", MNEMONIC_ATTRIBUTE, {}, mnemonic);
}
std::string JDBToolBarDefaultModel::getInsertTooltip() const {
    return getAttribute("INSERT", TOOLTIP_ATTRIBUTE);
}
void JDBToolBarDefaultModel::setInsertTooltip(const std::string& tooltip) {
    setAttribute("INSERT", TOOLTIP_ATTRIBUTE, tooltip, 0);
}

// ---- Look ----------------------------------------------------------------------------------

std::vector<std::pair<JButton*, ComponentStructure>> JDBToolBarDefaultModel::buttons() const {
    // A copy, so the buttons are changed without the model's lock held.
    std::lock_guard guard(m_lock);
    std::vector<std::pair<JButton*, ComponentStructure>> out;
    for (const auto& s : m_Components.listOfComponents) {
        // Separators and other components that are not JButtons drop out here. Each structure is
        // copied, but its icons and border are shared pointers, so the copies refer to the same
        // objects.
        if (auto* button = dynamic_cast<JButton*>(s.m_Component))
            out.emplace_back(button, s);
    }
    return out;
}

bool JDBToolBarDefaultModel::getVisibleLabels() const {
    std::lock_guard guard(m_lock);
    return isLabelsVisible;
}

bool JDBToolBarDefaultModel::getVisibleIcons() const {
    std::lock_guard guard(m_lock);
    return isIconsVisible;
}

bool JDBToolBarDefaultModel::getSeparators() const {
    std::lock_guard guard(m_lock);
    return isSeparatorsVisible;
}

// Only the buttons' text is blanked; the labels stay in the structures, which is what lets a later
// call with true restore them. The flag is stored as well, so that setAttribute knows whether a
// new label may be shown.
void JDBToolBarDefaultModel::setVisibleLabels(bool visible) {
    {
        std::lock_guard guard(m_lock);
        isLabelsVisible = visible;
    }
    for (auto& [button, s] : buttons())
        button->setText(visible ? s.m_Label : std::string());
}

void JDBToolBarDefaultModel::setVisibleIcons(bool visible) {
    {
        std::lock_guard guard(m_lock);
        isIconsVisible = visible;
    }
    // Gives the saved icon when icons are shown and null when they are hidden; the structures keep
    // their icons either way.
    auto pick = [&](const std::shared_ptr<host::light::Icon>& icon) {
        return visible ? icon : nullptr;
    };
    for (auto& [button, s] : buttons()) {
        button->setIcon(pick(s.m_Icon));
        button->setPressedIcon(pick(s.m_IconPressed));
        button->setRolloverIcon(pick(s.m_RolloverPressed));
        button->setRolloverSelectedIcon(pick(s.m_RolloverSelected));
        button->setSelectedIcon(pick(s.m_Selected));
        button->setDisabledIcon(pick(s.m_Disabled));
        button->setDisabledSelectedIcon(pick(s.m_DisabledSelected));
    }
}

// Empty until a button has been added or setFont called. The background and foreground getters
// follow the same rule.
std::optional<host::Font> JDBToolBarDefaultModel::getFont() const {
    std::lock_guard guard(m_lock);
    return m_Font;
}

std::optional<host::Color> JDBToolBarDefaultModel::getBackground() const {
    std::lock_guard guard(m_lock);
    return m_Background;
}

std::optional<host::Color> JDBToolBarDefaultModel::getForeground() const {
    std::lock_guard guard(m_lock);
    return m_Foreground;
}

std::shared_ptr<host::light::Border> JDBToolBarDefaultModel::getBorder() const {
    std::lock_guard guard(m_lock);
    return m_Border;
}

// Stores the font and hands it to the buttons present now. A button added later is not given it;
// instead its own font replaces the stored one in addComponent. The colour and border setters work
// the same way.
void JDBToolBarDefaultModel::setFont(const host::Font& font) {
    {
        std::lock_guard guard(m_lock);
        m_Font = font;
    }
    for (auto& entry : buttons())
        entry.first->setFont(font);
}

void JDBToolBarDefaultModel::setBackground(const host::Color& color) {
    {
        std::lock_guard guard(m_lock);
        m_Background = color;
    }
    for (auto& entry : buttons())
        entry.first->setBackground(color);
}

void JDBToolBarDefaultModel::setForeground(const host::Color& color) {
    {
        std::lock_guard guard(m_lock);
        m_Foreground = color;
    }
    for (auto& entry : buttons())
        entry.first->setForeground(color);
}

void JDBToolBarDefaultModel::setBorder(std::shared_ptr<host::light::Border> border) {
    {
        std::lock_guard guard(m_lock);
        m_Border = border;
    }
    // All buttons share this one border object, as only the pointer is handed on.
    for (auto& entry : buttons())
        entry.first->setBorder(border);
}

// ---- Ready-made models ---------------------------------------------------------------------

void JDBToolBarDefaultModel::addReadyMadeButtons(const IconFiles (&icons)[11], SecondIcon kind) {
    // The references are to the statics inside the DEFAULT_ accessors, which outlive this table,
    // so no text is copied.
    struct Button {
        const char* function;
        const std::string& text;
        const std::string& tip;
        char16_t mnemonic;
    };
    // Row i belongs with icons[i], so the rows must stay in the order in which callers list their
    // icon files.
    const Button buttons[] = {
        {"FIRST", DEFAULT_TEXT_FIRST(), DEFAULT_TIP_FIRST(), u'F'},
        {"PREVIOUS", DEFAULT_TEXT_PREV(), DEFAULT_TIP_PREV(), u'P'},
        {"NEXT", DEFAULT_TEXT_NEXT(), DEFAULT_TIP_NEXT(), u'N'},
        {"LAST", DEFAULT_TEXT_LAST(), DEFAULT_TIP_LAST(), u'L'},
        {"UNDO", DEFAULT_TEXT_CLEAR(), DEFAULT_TIP_CLEAR(), u'C'},
        {"INSERT", DEFAULT_TEXT_NEW(), DEFAULT_TIP_NEW(), u'I'},
        {"DELETE", DEFAULT_TEXT_DEL(), DEFAULT_TIP_DEL(), u'D'},
        {"SAVE", DEFAULT_TEXT_SAVE(), DEFAULT_TIP_SAVE(), u'S'},
        {"SAVEALL", DEFAULT_TEXT_SAVEALL(), DEFAULT_TIP_SAVEALL(), u'L'},
        {"QBE", DEFAULT_TEXT_QBE(), DEFAULT_TIP_QBE(), u'Q'},
        {"RETRIEVE", DEFAULT_TEXT_RETRIEVE(), DEFAULT_TIP_RETRIVEVE(), u'R'},
    };
    auto icon = [&](const char* name) -> std::shared_ptr<host::light::Icon> {
        // The span only views these bytes, so they are held in a named local that lives until the
        // icon has been constructed. A missing file leads to an icon built from an empty span.
        std::vector<std::uint8_t> bytes = getImageResource(name);
        return std::make_shared<host::light::ImageIcon>(std::span<const std::uint8_t>(bytes));
    };
    // One counter numbers buttons and separators together: FIRST to LAST get 0 to 3, the separator
    // 4, UNDO to SAVEALL 5 to 9, the second separator 10, QBE 11 and RETRIEVE 12.
    int order = 0;
    for (int i = 0; i < 11; ++i) {
        if (i == 4 || i == 9) // a separator before UNDO and before QBE
            addComponent(own(std::make_unique<host::light::JToolBar::Separator>()), SEPARATOR,
                         order++);
        auto button = std::make_unique<JButton>();
        button->setIcon(icon(icons[i].icon));
        // A null second file name leaves the button without a rollover or pressed icon set here.
        if (icons[i].second) {
            if (kind == SecondIcon::Rollover)
                button->setRolloverIcon(icon(icons[i].second));
            else
                button->setPressedIcon(icon(icons[i].second));
        }
        button->setText(buttons[i].text);
        button->setToolTipText(buttons[i].tip);
        button->setMnemonic(buttons[i].mnemonic);
        // Added only when fully set up, because addComponent saves the button's look at that
        // moment; an icon or text set afterwards would be missing from the structure. own() takes
        // the button over first, and the model then refers to it by raw pointer.
        addComponent(own(std::move(button)), buttons[i].function, order++);
    }
    // Must follow the loop: each addComponent overwrites m_Border with that button's border, and
    // setBorder reaches only buttons already in the list.
    setBorder(std::make_shared<host::light::EmptyBorder>(0, 0, 0, 0));
}

// ---- Toolbar, listeners, icons -------------------------------------------------------------

JDBToolBar* JDBToolBarDefaultModel::getJDBToolBar() const {
    std::lock_guard guard(m_lock);
    return m_Toolbar;
}

// Sets the one toolbar that applyVisibleFunctions restyles; null turns that off. It is separate
// from m_users, so a toolbar set here is not told of the model's destruction unless addUser was
// called too.
void JDBToolBarDefaultModel::setJDBToolBar(JDBToolBar* toolbar) {
    std::lock_guard guard(m_lock);
    m_Toolbar = toolbar;
}

// Does not take m_lock; the listener list is kept entirely by changes.
void JDBToolBarDefaultModel::addPropertyChangeListener(rt::PropertyChangeListener* listener) {
    changes.addPropertyChangeListener(listener);
}

void JDBToolBarDefaultModel::removePropertyChangeListener(rt::PropertyChangeListener* listener) {
    changes.removePropertyChangeListener(listener);
}

std::vector<std::uint8_t> JDBToolBarDefaultModel::getImageResource(const std::string& name) const {
    const std::vector<std::uint8_t>* bytes = ModelIcons::find(ModelIcons::PACKAGE_PATH + name);
    if (!bytes) {
        std::cout << "Couldnt read button's icon" << std::endl;
        return {};
    }
    // Read in chunks, as from a stream of the library's resources.
    std::vector<std::uint8_t> out;
    // Reserving the full size first means the chunked inserts below never reallocate.
    out.reserve(bytes->size());
    for (size_t at = 0; at < bytes->size(); at += 4096) {
        // The last chunk is cut to what is left: 10000 bytes are copied as 4096, 4096 and 1808. An
        // empty resource skips the loop and returns an empty vector without the message.
        size_t n = std::min<size_t>(4096, bytes->size() - at);
        out.insert(out.end(), bytes->begin() + static_cast<std::ptrdiff_t>(at),
                   bytes->begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    return out;
}

} // namespace formwork::db::swing::models
