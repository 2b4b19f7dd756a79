// SPDX-License-Identifier: MIT
/// \class formwork::base::FormattedTextField
/// FormattedTextField: a one-line text field that edits through a mask (see Mask.h). Keys are
/// taken over: a character the next placeholder refuses is dropped, literals are skipped, and
/// Backspace/Delete empty a slot instead of shifting the text. Texts that reach the editor some
/// other way (setText, paste, an input method) are fitted into the mask as if typed. Without a
/// mask the field is a plain text field.
///
/// The mask lives in the field, not in its peer: a mask set before addNotify shows on the peer.
#pragma once

#include "base/Export.h"
#include "base/Mask.h"
#include "host/TextField.h"

#include <mutex>
#include <string>

namespace formwork::base {

class FORMWORK_BASE_EXPORT FormattedTextField : public host::TextField {
public:
    FormattedTextField();
    explicit FormattedTextField(int columns);
    explicit FormattedTextField(std::string text);
    FormattedTextField(std::string text, int columns);
    ~FormattedTextField() override;

    /// The characters typed so far are fitted into the new mask. A malformed mask throws
    /// IllegalArgumentException (see Mask) and changes nothing.
    virtual void setMask(const std::string& mask);
    virtual std::string getMask() const;

    /// What an empty placeholder shows ("_" unless set); it cannot be typed into a slot.
    void setPlaceholder(char32_t placeholder);
    char32_t getPlaceholder() const;

    /// Fits the text into the mask; the caret goes where typing would go on.
    void setText(const std::string& text) override;
    /// The text shown, literals included; the empty string while no placeholder is filled.
    std::string getText() const override;

    /// Placeholders right of the decimal point of a decimal mask, else 0.
    virtual int getDigitsAfterDecimal() const;
    /// Whether every placeholder is filled (true without a mask).
    bool isComplete() const;

protected:
    Mask maskCopy() const;
    /// The text shown, placeholders included, even when nothing was typed.
    std::string shownText() const;
    /// What was typed, without literals (the raw text without a mask).
    std::string typedText() const;

    void processKeyEvent(host::KeyEvent& e) override;
    void processTextEvent(host::TextEvent& e) override;

private:
    void applyContent(const Mask& mask, const std::u32string& content, int caret);

    mutable std::recursive_mutex m_maskLock;
    Mask m_mask;
    char32_t m_placeholder = Mask::DEFAULT_PLACEHOLDER;
};

} // namespace formwork::base
