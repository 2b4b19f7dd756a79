// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::models::JDBToolBarDefaultModel
/// JDBToolBarDefaultModel: a toolbar model over a list of component structures. It keeps each
/// button's label, icons, tool tip and mnemonic, so labels and icons can be switched off and on,
/// applies a list of visible functions (making separators as needed), and hands colours, font and
/// border on to its buttons. The default texts come from the models bundle, read once.
#pragma once

#include "db/BarsExport.h"
#include "db/swing/models/ComponentStructureList.h"
#include "db/swing/models/JDBToolBarModel.h"
#include "host/Color.h"
#include "host/Font.h"
#include "rt/Object.h"
#include "rt/PropertyChangeSupport.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace formwork::host::light {
class Border;
class JButton;
} // namespace formwork::host::light

namespace formwork::db::swing::models {

class FORMWORK_DB_BARS_EXPORT JDBToolBarDefaultModel : public rt::Object, public JDBToolBarModel {
public:
    static constexpr int MAX_COMPONENTS = 12;
    static constexpr int LABEL_ATTRIBUTE = 0;
    static constexpr int MNEMONIC_ATTRIBUTE = 1;
    static constexpr int TOOLTIP_ATTRIBUTE = 2;

    /// Default texts and tool tips of the models bundle, read on first use.
    static const std::string& DEFAULT_TEXT_FIRST();
    static const std::string& DEFAULT_TIP_FIRST();
    static const std::string& DEFAULT_TEXT_PREV();
    static const std::string& DEFAULT_TIP_PREV();
    static const std::string& DEFAULT_TEXT_NEXT();
    static const std::string& DEFAULT_TIP_NEXT();
    static const std::string& DEFAULT_TEXT_LAST();
    static const std::string& DEFAULT_TIP_LAST();
    static const std::string& DEFAULT_TEXT_CLEAR();
    static const std::string& DEFAULT_TIP_CLEAR();
    static const std::string& DEFAULT_TEXT_NEW();
    static const std::string& DEFAULT_TIP_NEW();
    static const std::string& DEFAULT_TEXT_DEL();
    static const std::string& DEFAULT_TIP_DEL();
    static const std::string& DEFAULT_TEXT_SAVE();
    static const std::string& DEFAULT_TIP_SAVE();
    static const std::string& DEFAULT_TEXT_SAVEALL();
    static const std::string& DEFAULT_TIP_SAVEALL();
    static const std::string& DEFAULT_TEXT_QBE();
    static const std::string& DEFAULT_TIP_QBE();
    static const std::string& DEFAULT_TEXT_RETRIEVE();
    static const std::string& DEFAULT_TIP_RETRIVEVE();
    static const std::string& DOUBLE_TOOLBAR_EXCEPTION();

    JDBToolBarDefaultModel();
    JDBToolBarDefaultModel(const JDBToolBarDefaultModel&) = delete;
    JDBToolBarDefaultModel& operator=(const JDBToolBarDefaultModel&) = delete;
    /// A model still used by toolbars takes its components off them first.
    ~JDBToolBarDefaultModel() override;

    // ---- JDBToolBarModel ----
    std::string getName() const override;
    void setName(const std::string& name) override;
    host::Component* addComponent(host::Component* component, const std::string& function,
                                  int order) override;
    host::Component* removeComponent(host::Component* component,
                                     const std::string& function) override;
    int getOrder(const host::Component* component) const override;
    std::string getFunction(const host::Component* component) const override;
    int getSize() const override;
    bool contains(const host::Component* component) const override;
    std::vector<std::string> getDBFunction() const override;
    std::any getDBVisibleFunction() const override;
    void setDBVisibleFunction(const std::any& value) override;
    std::vector<host::Component*> getComponents() const override;
    std::vector<host::Component*> getVisibleComponents() const override;
    std::vector<host::Component*> getInvisibleComponents() const override;
    JDBToolBar* getJDBToolBar() const override;
    void setJDBToolBar(JDBToolBar* toolbar) override;
    void addPropertyChangeListener(rt::PropertyChangeListener* listener) override;
    void removePropertyChangeListener(rt::PropertyChangeListener* listener) override;
    void setBackground(const host::Color& color) override;
    void setForeground(const host::Color& color) override;
    void setFont(const host::Font& font) override;

    // ---- Beyond the interface ----
    void setOrder(host::Component* component, int order);
    void setDBFunction(const std::vector<std::string>& functions);
    void setRegularMinusVisibleFonction(const std::vector<std::string>& functions);
    /// The functions of the invisible components, always ending with one "<SEPARATOR>".
    std::vector<std::string> getRegularMinusVisibleFonction() const;
    void setComponents(const std::unordered_map<std::string, host::Component*>& components);
    bool getVisibleLabels() const;
    bool getVisibleIcons() const;
    bool getSeparators() const;
    void setVisibleLabels(bool visible);
    void setVisibleIcons(bool visible);
    std::optional<host::Font> getFont() const;
    std::optional<host::Color> getBackground() const;
    std::optional<host::Color> getForeground() const;
    void setBorder(std::shared_ptr<host::light::Border> border);
    std::shared_ptr<host::light::Border> getBorder() const;
    /// The bytes of an icon file under the models' resource path; prints "Couldnt read button's
    /// icon" and returns what was read (nothing) when there is no such file.
    std::vector<std::uint8_t> getImageResource(const std::string& name) const;

    std::string getFirstLabel() const;
    void setFirstLabel(const std::string& label);
    char16_t getFirstMnemonic() const;
    void setFirstMnemonic(char16_t mnemonic);
    std::string getFirstTooltip() const;
    void setFirstTooltip(const std::string& tooltip);
    std::string getLastLabel() const;
    void setLastLabel(const std::string& label);
    char16_t getLastMnemonic() const;
    void setLastMnemonic(char16_t mnemonic);
    std::string getLastTooltip() const;
    void setLastTooltip(const std::string& tooltip);
    std::string getNextLabel() const;
    void setNextLabel(const std::string& label);
    char16_t getNextMnemonic() const;
    void setNextMnemonic(char16_t mnemonic);
    std::string getNextTooltip() const;
    void setNextTooltip(const std::string& tooltip);
    std::string getPreviousLabel() const;
    void setPreviousLabel(const std::string& label);
    char16_t getPreviousMnemonic() const;
    void setPreviousMnemonic(char16_t mnemonic);
    std::string getPreviousTooltip() const;
    void setPreviousTooltip(const std::string& tooltip);
    std::string getSaveLabel() const;
    void setSaveLabel(const std::string& label);
    char16_t getSaveMnemonic() const;
    void setSaveMnemonic(char16_t mnemonic);
    std::string getSaveTooltip() const;
    void setSaveTooltip(const std::string& tooltip);
    std::string getDeleteLabel() const;
    void setDeleteLabel(const std::string& label);
    char16_t getDeleteMnemonic() const;
    void setDeleteMnemonic(char16_t mnemonic);
    std::string getDeleteTooltip() const;
    void setDeleteTooltip(const std::string& tooltip);
    std::string getSaveAllLabel() const;
    void setSaveAllLabel(const std::string& label);
    char16_t getSaveAllMnemonic() const;
    void setSaveAllMnemonic(char16_t mnemonic);
    std::string getSaveAllTooltip() const;
    void setSaveAllTooltip(const std::string& tooltip);
    std::string getClearLabel() const;
    void setClearLabel(const std::string& label);
    char16_t getClearMnemonic() const;
    void setClearMnemonic(char16_t mnemonic);
    std::string getClearTooltip() const;
    void setClearTooltip(const std::string& tooltip);
    std::string getQBELabel() const;
    void setQBELabel(const std::string& label);
    char16_t getQBEMnemonic() const;
    void setQBEMnemonic(char16_t mnemonic);
    std::string getQBETooltip() const;
    void setQBETooltip(const std::string& tooltip);
    std::string getRetrieveLabel() const;
    void setRetrieveLabel(const std::string& label);
    char16_t getRetrieveMnemonic() const;
    void setRetrieveMnemonic(char16_t mnemonic);
    std::string getRetrieveTooltip() const;
    void setRetrieveTooltip(const std::string& tooltip);
    std::string getInsertLabel() const;
    void setInsertLabel(const std::string& label);
    char16_t getInsertMnemonic() const;
    void setInsertMnemonic(char16_t mnemonic);
    std::string getInsertTooltip() const;
    void setInsertTooltip(const std::string& tooltip);

    std::string toString() const override;

    /// Toolbars that laid this model out and may still show or follow its buttons; each is told
    /// when the model goes away.
    void addUser(JDBToolBar* toolbar);
    void removeUser(JDBToolBar* toolbar);

protected:
    /// The ready-made models: eleven buttons with default texts, tool tips, mnemonics and icons
    /// (icon file, and a second icon file or null, per function in FIRST ... RETRIEVE order) and
    /// two separators, in the toolbar's standard order; the second icon is the rollover or the
    /// pressed one.
    enum class SecondIcon { Rollover, Pressed };
    /// One ready-made button's icon file and its second icon file (or null).
    struct IconFiles {
        const char* icon;
        const char* second;
    };
    void addReadyMadeButtons(const IconFiles (&icons)[11], SecondIcon kind);

    /// Components the model made itself (separators, the ready-made buttons) live as long as it.
    template <class T> T* own(std::unique_ptr<T> component) {
        T* raw = component.get();
        m_owned.push_back(std::move(component));
        return raw;
    }

private:
    std::vector<std::pair<host::light::JButton*, ComponentStructure>> buttons() const;
    std::string getAttribute(const std::string& function, int attribute) const;
    char16_t getMnemonicOf(const std::string& function) const;
    void setAttribute(const std::string& function, int attribute, const std::string& text,
                      char16_t mnemonic);
    void applyVisibleFunctions(const std::vector<std::string>& functions);

    mutable std::recursive_mutex m_lock;
    std::string m_Name;
    ComponentStructureList m_Components;
    bool isLabelsVisible = true;
    bool isIconsVisible = true;
    bool isSeparatorsVisible = true;
    std::optional<host::Font> m_Font;
    std::optional<host::Color> m_Background;
    std::optional<host::Color> m_Foreground;
    std::shared_ptr<host::light::Border> m_Border;
    JDBToolBar* m_Toolbar = nullptr;
    int m_Size = 0;
    rt::PropertyChangeSupport changes{this};
    std::vector<JDBToolBar*> m_users;
    std::vector<std::unique_ptr<host::Component>> m_owned;
};

} // namespace formwork::db::swing::models
