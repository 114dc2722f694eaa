// Text that reaches a form's field other than by typing (a paste, a cut, Delete, undo and redo, by
// their keys, the field's own menu or the Edit menu, a drop or the middle button) is heard by the
// field's key filter as typed text is: a paste's keys are heard by the filter one by one, and the
// paste is refused whole, aloud, when the filter, the mask, the length or the validator refuses
// any of it.
#pragma once

#include <QClipboard>
#include <QString>
#include <QStringView>
#include <optional>

class QWidget;

namespace platform {

// The text a one-line field takes for a pasted `text`: what is stored is what is shown. Line ends
// and tabs at its end are dropped, every other line break or tab becomes one blank, and other
// control characters go.
QString oneLineText(QStringView text);

namespace typedit {

// The widget holding the text that `widget` edits: an editable combo box's line edit, a line
// edit or a plain text edit itself (or the one whose viewport `widget` is); null for any other
// widget.
QWidget* textEditor(QWidget* widget);

// Whether the field keeps its text whatever is asked of it.
bool readOnly(const QWidget* editor);

// Types `text` into the editor at its cursor (over its selection) as the keys that make it, each
// through the field's key filter, mask, length and validator. When any of them is refused, the
// field keeps the text and selection it had, one beep sounds, and the answer is false; when all
// are taken, the field takes the text in one insertion (one change, one step for undo). A
// one-line field takes oneLineText(text); a text of several lines keeps its line breaks and
// tabs, and drops the other control characters.
bool paste(QWidget* editor, const QString& text);
bool pasteClipboard(QWidget* editor, QClipboard::Mode mode = QClipboard::Clipboard);

// While a paste's keys are being heard by the editor's filter: the editor's text as it would be
// after the keys before the one being heard (the editor takes them all once every key is
// judged), so a filter that reads the field's text judges the key as typed. Empty otherwise.
std::optional<QString> judgedText(const QWidget* editor);

// Whether the key a field's filter hears now is a character of a paste rather than a key the
// user pressed: a filter that runs a command on a character (rather than taking it as text)
// runs it for a pressed key only.
bool pasting();

// The other edits: carried out by the field itself, then heard by its key filter as the
// Backspace (Delete for erase) that any such change of the typed text is. A read-only field
// refuses them aloud; with nothing selected (nothing to undo or redo) nothing happens.
void cut(QWidget* editor);
void erase(QWidget* editor);
void undo(QWidget* editor);
void redo(QWidget* editor);

// Routes those edits of every field of the program's windows through the functions above; done
// once for the application (the edit fields and combo boxes call it as they are made).
void install();

} // namespace typedit

} // namespace platform
