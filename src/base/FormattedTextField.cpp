// SPDX-License-Identifier: MIT
// FormattedTextField: key handling and text fitting over the mask engine.
#include "base/FormattedTextField.h"

#include "host/AWTEvent.h"
#include "host/KeyEvent.h"
#include "host/TextEvent.h"
#include "rt/Character.h"

#include <algorithm>

namespace formwork::base {

// Puts an edit mask over a host text field, which goes on holding the shown text; the mask and the
// placeholder are what is kept here, guarded by m_maskLock. With a mask set, a change follows one
// path: Mask::fit() turns the shown text into slot content, the content is edited, and
// applyContent() writes it back with a caret. Keys enter through processKeyEvent(), other edits
// through processTextEvent(). With an empty mask the calls go straight to the host field.
FormattedTextField::FormattedTextField() : FormattedTextField(std::string(), 0) {}

FormattedTextField::FormattedTextField(int columns) : FormattedTextField(std::string(), columns) {}

FormattedTextField::FormattedTextField(std::string text) : FormattedTextField(std::move(text), 0) {}

FormattedTextField::FormattedTextField(std::string text, int columns)
    : host::TextField(std::move(text), columns) {
    // Keys must reach processKeyEvent even when nobody listens.
    enableEvents(host::AWTEvent::KEY_EVENT_MASK);
}

FormattedTextField::~FormattedTextField() = default;

// Returns a copy, so callers can work on one consistent mask and call into the host field without
// holding the lock.
Mask FormattedTextField::maskCopy() const {
    std::lock_guard lock(m_maskLock);
    return m_mask;
}

void FormattedTextField::setMask(const std::string& mask) {
    Mask next(mask); // a malformed mask fails before anything changes
    std::string typed;
    char32_t placeholder;
    {
        std::lock_guard lock(m_maskLock);
        // Must come before the assignment: typedText() needs the old mask to tell typed characters
        // from that mask's literals.
        typed = typedText();
        m_mask = next;
        placeholder = m_placeholder;
    }
    if (next.isEmpty()) {
        host::TextField::setText(typed);
        return;
    }
    applyContent(next, next.fit(typed, placeholder), -1);
}

std::string FormattedTextField::getMask() const {
    std::lock_guard lock(m_maskLock);
    return m_mask.getPattern();
}

void FormattedTextField::setPlaceholder(char32_t placeholder) {
    Mask mask;
    std::u32string content;
    {
        std::lock_guard lock(m_maskLock);
        mask = m_mask;
        if (!mask.isEmpty()) {
            // Fitted with the old placeholder, which is what the empty slots still show. After the
            // change those characters would no longer be recognised as empty slots.
            content = mask.fit(host::TextField::getText(), m_placeholder);
        }
        m_placeholder = placeholder;
    }
    if (!mask.isEmpty()) {
        applyContent(mask, content, getCaretPosition());
    }
}

char32_t FormattedTextField::getPlaceholder() const {
    std::lock_guard lock(m_maskLock);
    return m_placeholder;
}

void FormattedTextField::setText(const std::string& text) {
    const Mask mask = maskCopy();
    if (mask.isEmpty()) {
        host::TextField::setText(text);
        return;
    }
    applyContent(mask, mask.fit(text, getPlaceholder()), -1);
}

std::string FormattedTextField::getText() const {
    const Mask mask = maskCopy();
    const std::string raw = host::TextField::getText();
    if (mask.isEmpty()) {
        return raw;
    }
    // A field with no slot filled reads as an empty string, though literals and placeholders are
    // on screen; shownText() gives what is on screen.
    const std::u32string content = mask.fit(raw, getPlaceholder());
    if (mask.isBlank(content)) {
        return {};
    }
    return mask.display(content, getPlaceholder());
}

std::string FormattedTextField::shownText() const {
    return host::TextField::getText();
}

std::string FormattedTextField::typedText() const {
    const Mask mask = maskCopy();
    const std::string raw = host::TextField::getText();
    if (mask.isEmpty()) {
        return raw;
    }
    return mask.unmasked(mask.fit(raw, getPlaceholder()));
}

int FormattedTextField::getDigitsAfterDecimal() const {
    return maskCopy().getDigitsAfterDecimal();
}

bool FormattedTextField::isComplete() const {
    const Mask mask = maskCopy();
    // Without a mask there is nothing to fill in, so the field counts as complete.
    return mask.isEmpty() ||
           mask.isComplete(mask.fit(host::TextField::getText(), getPlaceholder()));
}

// A negative caret asks for the mask's own entry position; other values are clamped to 0 and
// mask.size(). The text is set first because the caret refers to a position in the new text.
void FormattedTextField::applyContent(const Mask& mask, const std::u32string& content, int caret) {
    host::TextField::setText(mask.display(content, getPlaceholder()));
    setCaretPosition(caret < 0 ? mask.entryCaret(content) : std::clamp(caret, 0, mask.size()));
}

void FormattedTextField::processKeyEvent(host::KeyEvent& e) {
    host::TextField::processKeyEvent(e); // listeners first: they may take the key
    if (e.isConsumed()) {
        return;
    }
    const Mask mask = maskCopy();
    if (mask.isEmpty()) {
        return;
    }
    // AltGr can be reported as Ctrl plus Alt, so without the exception characters typed with it
    // would be taken for shortcuts.
    const bool shortcut =
        (e.isControlDown() || e.isAltDown() || e.isMetaDown()) && !e.isAltGraphDown();
    const int start = getSelectionStart();
    const int end = getSelectionEnd();
    const int caret = getCaretPosition();
    if (e.getID() == host::KeyEvent::KEY_TYPED) {
        const char32_t c = e.getKeyChar();
        // Control characters (Enter, Tab, Backspace, shortcuts) keep their usual meaning.
        if (c == host::KeyEvent::CHAR_UNDEFINED || rt::Character::isISOControl(c) || shortcut) {
            return;
        }
        // Consumed before the checks below, so that the host editor does not insert a character
        // that is refused here. A typed placeholder is dropped because it would look the same as
        // an empty slot.
        e.consume();
        if (!isEditable() || c == getPlaceholder()) {
            return;
        }
        std::u32string content = mask.fit(host::TextField::getText(), getPlaceholder());
        int at = caret;
        // The selection is cleared in the local content. If type() then refuses the character,
        // nothing is applied and the field keeps its text and selection.
        if (start < end) {
            at = mask.backspace(content, caret, start, end);
        }
        const auto next = mask.type(content, at, c);
        if (next) {
            applyContent(mask, content, *next);
        }
        return;
    }
    // Backspace and Delete are handled on the press. Other keys, such as the arrows, and
    // combinations with Ctrl, Alt or Meta return unconsumed to the host.
    if (e.getID() != host::KeyEvent::KEY_PRESSED || shortcut) {
        return;
    }
    const int key = e.getKeyCode();
    if (key != host::KeyEvent::VK_BACK_SPACE && key != host::KeyEvent::VK_DELETE) {
        return;
    }
    // Left to the host editor, the deletion would shorten the text and shift the mask's literals
    // out of place.
    e.consume();
    if (!isEditable()) {
        return;
    }
    std::u32string content = mask.fit(host::TextField::getText(), getPlaceholder());
    const int next = key == host::KeyEvent::VK_BACK_SPACE
                         ? mask.backspace(content, caret, start, end)
                         : mask.erase(content, caret, start, end);
    applyContent(mask, content, next);
}

void FormattedTextField::processTextEvent(host::TextEvent& e) {
    const Mask mask = maskCopy();
    if (!mask.isEmpty()) {
        // A paste or an input method changed the editor behind the keys' back: fit it, and let
        // the listeners hear the fitted text instead (setText fires its own event).
        const std::string raw = host::TextField::getText();
        const std::u32string content = mask.fit(raw, getPlaceholder());
        // This comparison ends the cycle: the event fired by applyContent() comes back here, finds
        // the text already fitted and goes on to the listeners.
        if (mask.display(content, getPlaceholder()) != raw) {
            // The text may have been longer than the mask after a paste, so the caret is limited
            // to the mask's end.
            applyContent(mask, content, std::min(getCaretPosition(), mask.size()));
            return;
        }
    }
    host::TextField::processTextEvent(e);
}

} // namespace formwork::base
