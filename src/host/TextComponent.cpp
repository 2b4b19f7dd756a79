// SPDX-License-Identifier: MIT
// TextComponent: keeps text, caret and selection in step with the native editor (QLineEdit for
// fields, QPlainTextEdit for areas) in both directions.
#include "host/TextComponent.h"

#include "host/TextEvent.h"
#include "host/TextListener.h"
#include "host/detail/QtBridge.h"
#include "host/detail/Utf16Positions.h"
#include "host/detail/WidgetSupport.h"
#include "rt/Exception.h"

#include <QtGui/QTextCursor>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <algorithm>
#include <cassert>

namespace formwork::host {

namespace {

// Keeps the component's own copy of text, caret and selection under m_lock, counted in code
// points, and mirrors it to a Qt editor that counts in UTF-16 units. A setter changes the fields,
// releases the lock, has pushState write them to the editor if there is one, and then reports a
// changed text. Edits by the user come back through the editor's signals to pullFromEditor, which
// ignores the signals that pushState itself causes. Positions are converted where they cross
// between the two sides.
int codePointLength(const std::string& utf8) {
    const QString s = detail::toQString(utf8);
    return detail::codePointsFromUtf16(s, int(s.size()));
}

// The code points [start, end) of a UTF-8 text.
std::string codePointSlice(const std::string& utf8, int start, int end) {
    // Goes through UTF-16 because both ends are positions in characters, not bytes. For "a", an
    // emoji and "b", the slice [1, 2) becomes units 1 to 3, so the surrogate pair stays whole.
    const QString s = detail::toQString(utf8);
    const int a = detail::utf16FromCodePoints(s, start);
    const int b = detail::utf16FromCodePoints(s, end);
    return detail::fromQString(s.mid(a, b - a));
}

// What a TextComponent needs of either editor, in the editor's UTF-16 units.
struct EditorState {
    QString text;
    // The end of the selection that stays put while the cursor moves; equal to position when
    // nothing is selected.
    int anchor = 0;
    int position = 0;
};

// A widget that is neither kind of editor yields an empty text and zero positions.
EditorState readEditor(QWidget& w) {
    EditorState st;
    if (auto* line = qobject_cast<QLineEdit*>(&w)) {
        st.text = line->text();
        st.position = line->cursorPosition();
        st.anchor = st.position;
        if (line->hasSelectedText()) {
            const int a = line->selectionStart();
            const int b = a + line->selectionLength();
            // QLineEdit reports a selection as start and length without saying which end is the
            // anchor, so it is taken as the end the cursor is not at. For a selection of 2 to 5, a
            // cursor at 2 gives anchor 5 and a cursor at 5 gives anchor 2.
            st.anchor = st.position == a ? b : a;
        }
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(&w)) {
        st.text = area->toPlainText();
        const QTextCursor c = area->textCursor();
        st.position = c.position();
        st.anchor = c.anchor();
    }
    return st;
}

void writeEditorText(QWidget& w, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(&w)) {
        // Setting the text, even to the same value, would clear the editor's undo history and move
        // its cursor, so a push that only moves the caret must not do it.
        if (line->text() != text) {
            line->setText(text);
        }
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(&w)) {
        if (area->toPlainText() != text) {
            area->setPlainText(text);
        }
    }
}

// Both positions are UTF-16 units of the text already in the editor. Anchor 5 with position 2
// selects backwards, which for a QLineEdit becomes setSelection(5, -3).
void writeEditorSelection(QWidget& w, int anchor, int position) {
    if (auto* line = qobject_cast<QLineEdit*>(&w)) {
        if (anchor == position) {
            line->deselect();
            line->setCursorPosition(position);
        } else {
            // setSelection leaves the cursor at start + length: a negative length puts it first.
            line->setSelection(anchor, position - anchor);
        }
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(&w)) {
        QTextCursor c = area->textCursor();
        // The first call moves both ends of the cursor, the second only the free end. The cursor
        // is a copy, so nothing shows until setTextCursor hands it back.
        c.setPosition(anchor);
        c.setPosition(position, QTextCursor::KeepAnchor);
        area->setTextCursor(c);
    }
}

void writeEditorReadOnly(QWidget& w, bool readOnly) {
    if (auto* line = qobject_cast<QLineEdit*>(&w)) {
        line->setReadOnly(readOnly);
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(&w)) {
        area->setReadOnly(readOnly);
    }
}

} // namespace

TextComponent::TextComponent(std::string text) : m_text(std::move(text)) {
    m_caret = m_selectionStart = m_selectionEnd = 0;
}

TextComponent::~TextComponent() = default;

void TextComponent::setText(const std::string& text) {
    {
        // The block ends before the editor is touched or the event sent, so the lock is not held
        // during either; pushState takes it again for itself.
        std::lock_guard lock(m_lock);
        // The early return also leaves caret and selection where they are.
        if (text == m_text) {
            return;
        }
        m_text = text;
        m_caret = m_selectionStart = m_selectionEnd = codePointLength(m_text);
    }
    // The lambda carries no text: pushState reads the fields when it runs, so a push that runs
    // late shows the latest state, not an outdated one.
    withPeer([this](QWidget& w) { pushState(w); });
    fireTextValueChanged();
}

std::string TextComponent::getText() const {
    std::lock_guard lock(m_lock);
    return m_text;
}

int TextComponent::getTextLength() const {
    std::lock_guard lock(m_lock);
    // Converts the whole text on each call, so the cost grows with its length.
    return codePointLength(m_text);
}

std::string TextComponent::getSelectedText() const {
    std::lock_guard lock(m_lock);
    return codePointSlice(m_text, m_selectionStart, m_selectionEnd);
}

bool TextComponent::isEditable() const {
    std::lock_guard lock(m_lock);
    return m_editable;
}

void TextComponent::setEditable(bool editable) {
    {
        std::lock_guard lock(m_lock);
        if (editable == m_editable) {
            return;
        }
        m_editable = editable;
    }
    // Reads the flag again when it runs instead of capturing the argument, so a later change is
    // not overwritten by an older one.
    withPeer([this](QWidget& w) { writeEditorReadOnly(w, !isEditable()); });
}

int TextComponent::getSelectionStart() const {
    std::lock_guard lock(m_lock);
    return m_selectionStart;
}

void TextComponent::setSelectionStart(int selectionStart) {
    // The old end is passed on and gives way if needed: with 2 to 5 selected in a text of 10, a
    // start of 7 leaves an empty selection at 7.
    select(selectionStart, getSelectionEnd());
}

int TextComponent::getSelectionEnd() const {
    std::lock_guard lock(m_lock);
    return m_selectionEnd;
}

void TextComponent::setSelectionEnd(int selectionEnd) {
    // Here the start wins: with the start at 3, an end of 1 is raised to 3.
    select(getSelectionStart(), selectionEnd);
}

void TextComponent::select(int selectionStart, int selectionEnd) {
    {
        std::lock_guard lock(m_lock);
        const int length = codePointLength(m_text);
        // The start has to be clamped first, since it is the lower bound for the end. In a text of
        // length 5, select(8, 3) gives 5 and 5.
        selectionStart = std::clamp(selectionStart, 0, length);
        selectionEnd = std::clamp(selectionEnd, selectionStart, length);
        m_selectionStart = selectionStart;
        m_selectionEnd = selectionEnd;
        m_caret = selectionEnd;
    }
    withPeer([this](QWidget& w) { pushState(w); });
}

void TextComponent::selectAll() {
    select(0, getTextLength());
}

void TextComponent::setCaretPosition(int position) {
    if (position < 0) {
        throw rt::IllegalArgumentException("position less than zero.");
    }
    {
        std::lock_guard lock(m_lock);
        position = std::min(position, codePointLength(m_text));
        m_caret = m_selectionStart = m_selectionEnd = position;
    }
    withPeer([this](QWidget& w) { pushState(w); });
}

int TextComponent::getCaretPosition() const {
    std::lock_guard lock(m_lock);
    return m_caret;
}

void TextComponent::replaceText(const std::string& text, int start, int end) {
    {
        std::lock_guard lock(m_lock);
        const int length = codePointLength(m_text);
        // As in select, the clamped start bounds the end, so a reversed range becomes an insertion
        // at start.
        start = std::clamp(start, 0, length);
        end = std::clamp(end, start, length);
        const int inserted = codePointLength(text);
        std::string next =
            codePointSlice(m_text, 0, start) + text + codePointSlice(m_text, end, length);
        // A replacement that yields the same text is no change: caret and selection stay and no
        // event is sent.
        if (next == m_text) {
            return;
        }
        m_text = std::move(next);
        // Replacing [1, 3) of "hello" by "XYZ" gives "hXYZlo": a caret at 4 moves by 3 - 2 to 5,
        // one at 2 lands at 1 + 3 = 4, and one at 1 stays. In a pure insertion at the caret this
        // first test applies, so the caret ends up behind the new text.
        if (m_caret >= end) {
            m_caret += inserted - (end - start);
        } else if (m_caret > start) {
            m_caret = start + inserted;
        }
        m_selectionStart = m_selectionEnd = m_caret;
    }
    withPeer([this](QWidget& w) { pushState(w); });
    fireTextValueChanged();
}

void TextComponent::addTextListener(TextListener* l) {
    m_textListeners.add(l);
}
void TextComponent::removeTextListener(TextListener* l) {
    m_textListeners.remove(l);
}
std::vector<TextListener*> TextComponent::getTextListeners() const {
    return m_textListeners.get();
}

void TextComponent::processEvent(AWTEvent& e) {
    // Text events end here and are not passed on to Component.
    if (auto* te = dynamic_cast<TextEvent*>(&e)) {
        processTextEvent(*te);
        return;
    }
    Component::processEvent(e);
}

void TextComponent::processTextEvent(TextEvent& e) {
    m_textListeners.forEach([&](TextListener& l) { l.textValueChanged(e); });
}

bool TextComponent::eventEnabled(const AWTEvent& e) const {
    // Does not ask whether a listener is registered, so text events count as enabled even with
    // none.
    if (e.getID() == TextEvent::TEXT_VALUE_CHANGED) {
        return true;
    }
    return Component::eventEnabled(e);
}

std::string TextComponent::paramString() const {
    std::lock_guard lock(m_lock);
    return Component::paramString() + ",text=" + m_text + (m_editable ? ",editable" : "") +
           ",selection=" + std::to_string(m_selectionStart) + "-" + std::to_string(m_selectionEnd);
}

void TextComponent::fireTextValueChanged() {
    // The event carries no text. A listener that calls getText sees the text of that moment, which
    // may already be newer than the change reported.
    detail::deliverEvent(*this, std::make_unique<TextEvent>(this, TextEvent::TEXT_VALUE_CHANGED));
}

// ---- Editor synchronisation (event thread) ----

void TextComponent::pushState(QWidget& editor) {
    assert(detail::isGuiThread() && "the editor is synchronised on the event thread");
    ++m_pushing;
    QString text;
    int caret = 0;
    int anchor = 0;
    bool editable = true;
    {
        std::lock_guard lock(m_lock);
        text = detail::toQString(m_text);
        editable = m_editable;
        // The anchor is the end of the selection the caret is not at.
        caret = m_caret;
        anchor = caret == m_selectionStart ? m_selectionEnd : m_selectionStart;
    }
    writeEditorText(editor, text);
    writeEditorSelection(editor, detail::utf16FromCodePoints(text, anchor),
                         detail::utf16FromCodePoints(text, caret));
    writeEditorReadOnly(editor, !editable);
    --m_pushing;
}

void TextComponent::pullFromEditor(QWidget& editor, bool textChanged) {
    assert(detail::isGuiThread() && "the editor is read on the event thread");
    if (m_pushing > 0) {
        return;
    }
    const EditorState st = readEditor(editor);
    const int position = detail::codePointsFromUtf16(st.text, st.position);
    const int anchor = detail::codePointsFromUtf16(st.text, st.anchor);
    bool changed = false;
    {
        std::lock_guard lock(m_lock);
        if (textChanged) {
            std::string next = detail::fromQString(st.text);
            changed = next != m_text;
            m_text = std::move(next);
        }
        m_caret = position;
        m_selectionStart = std::min(anchor, position);
        m_selectionEnd = std::max(anchor, position);
    }
    if (changed) {
        fireTextValueChanged();
    }
}

void TextComponent::peerCreated(QWidget& peer) {
    // Filling the editor before connecting means state set earlier shows at once and is not
    // reported back as an edit.
    pushState(peer);
    QWidget* w = &peer;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // The editor is also the context object of each connection, so Qt drops the connection
        // when the editor is destroyed and w is never used after that.
        QObject::connect(line, &QLineEdit::textChanged, line,
                         [this, w] { pullFromEditor(*w, true); });
        QObject::connect(line, &QLineEdit::cursorPositionChanged, line,
                         [this, w] { pullFromEditor(*w, false); });
        QObject::connect(line, &QLineEdit::selectionChanged, line,
                         [this, w] { pullFromEditor(*w, false); });
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(area, &QPlainTextEdit::textChanged, area,
                         [this, w] { pullFromEditor(*w, true); });
        QObject::connect(area, &QPlainTextEdit::cursorPositionChanged, area,
                         [this, w] { pullFromEditor(*w, false); });
        QObject::connect(area, &QPlainTextEdit::selectionChanged, area,
                         [this, w] { pullFromEditor(*w, false); });
    }
}

} // namespace formwork::host
