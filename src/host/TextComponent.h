// SPDX-License-Identifier: MIT
/// \class formwork::host::TextComponent
/// TextComponent: the common part of the native text editors (TextField, TextArea): the text,
/// editability, caret and selection, and text events.
///
/// Positions (caret, selection, ranges) count code points from 0, never bytes or UTF-16 units. The
/// text is kept here as well as in the peer, so every getter answers on any thread and state set
/// before the peer exists shows once it is made. Every change of the text, by the user or by a
/// setter, fires one TextEvent (on the event thread; a change made elsewhere is reported there
/// shortly after). Key events reach processKeyEvent and the key listeners before the editor: a
/// consumed KEY_PRESSED or KEY_TYPED never reaches it, so a subclass may take keys over and edit
/// the text itself with setText / replaceText and setCaretPosition.
#pragma once

#include "host/Component.h"
#include "host/Export.h"
#include "rt/ListenerList.h"

#include <mutex>
#include <string>
#include <vector>

namespace formwork::host {

class TextEvent;
class TextListener;

class FORMWORK_HOST_EXPORT TextComponent : public Component {
public:
    ~TextComponent() override;

    /// Setting the same text again changes nothing and fires nothing. The caret goes to the end
    /// of the new text and the selection is dropped. (A new component's caret is in front of
    /// the text it was made with.)
    virtual void setText(const std::string& text);
    virtual std::string getText() const;
    /// Length of the text in code points.
    int getTextLength() const;
    virtual std::string getSelectedText() const;

    virtual bool isEditable() const;
    virtual void setEditable(bool editable);

    virtual int getSelectionStart() const;
    virtual void setSelectionStart(int selectionStart);
    virtual int getSelectionEnd() const;
    virtual void setSelectionEnd(int selectionEnd);
    /// Clamped into the text (start to 0..length, end to start..length); the caret goes to the
    /// end of the selection.
    virtual void select(int selectionStart, int selectionEnd);
    virtual void selectAll();

    /// Throws IllegalArgumentException "position less than zero." for a negative position; past
    /// the end it goes to the end. Drops the selection.
    virtual void setCaretPosition(int position);
    virtual int getCaretPosition() const;

    void addTextListener(TextListener* l);
    void removeTextListener(TextListener* l);
    std::vector<TextListener*> getTextListeners() const;

protected:
    explicit TextComponent(std::string text);

    /// Replaces the code points [start, end) by `text` (both clamped into the text, end at
    /// least start). The caret keeps its place in the surrounding text, or lands after the new
    /// text when it was inside the range; the selection is dropped.
    void replaceText(const std::string& text, int start, int end);

    void processEvent(AWTEvent& e) override;
    virtual void processTextEvent(TextEvent& e);
    bool eventEnabled(const AWTEvent& e) const override;
    std::string paramString() const override;

    /// The editor widget (a QLineEdit or QPlainTextEdit) the subclass made in createPeer:
    /// TextComponent fills it with the current state and follows its edits.
    void peerCreated(QWidget& peer) override;

private:
    struct EditorSync;
    void pushState(QWidget& editor);
    void pullFromEditor(QWidget& editor, bool textChanged);
    void fireTextValueChanged();

    mutable std::recursive_mutex m_lock;
    std::string m_text;
    int m_caret = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    bool m_editable = true;
    int m_pushing = 0; // event thread only: the editor is being set from here
    rt::ListenerList<TextListener> m_textListeners;
};

} // namespace formwork::host
