// Pastes typed key by key through a field's key filter, the other edits heard as a Backspace, and
// the application's filter that sends every road into a field of the program's windows there.
#include "platform/TypedEdit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/ControlEvents.h"
#include "platform/EditField.h"
#include "platform/MessageBox.h"

namespace platform {

namespace {

// Every character that ends a line in some text a user may copy.
bool lineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || c == QChar(0x85);
}

// The text a field of several lines takes for a pasted `text`: every line end is one line break,
// tabs stay, and other control characters go (no one types them: as keys they would reach the
// filters as the named keys they share a code with, and Escape closes a window).
QString severalLinesText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // one line end, written as two characters
        if (lineBreak(c))
            out += u'\n';
        else if (c == u'\t' || c.category() != QChar::Other_Control)
            out += c;
    }
    return out;
}

constexpr QChar kBackspace(8);
constexpr QChar kDelete(127);

} // namespace

QString oneLineText(QStringView text) {
    // A cell copied from a spreadsheet ends in a tab (before the next cell) as well as a line end.
    qsizetype end = text.size();
    while (end > 0 && (lineBreak(text[end - 1]) || text[end - 1] == u'\t'))
        --end;
    QString out;
    out.reserve(end);
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < end && text[i + 1] == u'\n')
            continue; // one line end, written as two characters
        if (lineBreak(c) || c == u'\t')
            out += u' ';
        else if (c.category() != QChar::Other_Control)
            out += c;
    }
    return out;
}

namespace typedit {

namespace {

// Where typed keys go for the editor: an editable combo box takes them and hands them on to its
// line edit, after its own filters (the window's handlers) have heard them.
QWidget* keyTarget(QWidget* editor) {
    if (auto* combo = qobject_cast<QComboBox*>(editor->parentWidget()); combo && combo->lineEdit() == editor)
        return combo;
    return editor;
}

// The field's text and its selection (anchor to cursor), to tell whether a key went in and to
// give the field back as it was.
struct EditorState {
    QString text;
    int anchor = 0;
    int cursor = 0;
    bool operator==(const EditorState&) const = default;
};

EditorState stateOf(const QWidget* editor) {
    if (const auto* line = qobject_cast<const QLineEdit*>(editor)) {
        const int cursor = line->cursorPosition();
        int anchor = cursor;
        if (line->hasSelectedText())
            anchor = line->selectionStart() == cursor ? line->selectionEnd() : line->selectionStart();
        return {line->text(), anchor, cursor};
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(editor)) {
        const QTextCursor c = plain->textCursor();
        return {plain->toPlainText(), c.anchor(), c.position()};
    }
    return {};
}

void setCursorOf(QWidget* editor, int anchor, int cursor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setSelection(anchor, cursor - anchor);
        return;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        QTextCursor c = plain->textCursor();
        c.setPosition(anchor);
        c.setPosition(cursor, QTextCursor::KeepAnchor);
        plain->setTextCursor(c);
    }
}

void restore(QWidget* editor, const EditorState& state) {
    if (stateOf(editor) == state)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(state.text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
        plain->setPlainText(state.text);
    setCursorOf(editor, state.anchor, state.cursor);
}

bool hasSelection(const QWidget* editor) {
    const EditorState s = stateOf(editor);
    return s.anchor != s.cursor;
}

// The key filter of the field the editor belongs to: the edit field's own, or the slots of the
// combo box whose text it is.
ControlEvents* eventsOf(QWidget* editor) {
    QWidget* parent = editor->parentWidget();
    if (auto* own = dynamic_cast<ControlEvents*>(parent))
        return own;
    if (auto* combo = qobject_cast<QComboBox*>(parent); combo && combo->lineEdit() == editor)
        return ControlEvents::of(combo);
    return nullptr;
}

// Tells the field's key filter that its typed text changed, as Backspace (or Delete) does: its
// answer cannot undo a change made already, and what it would beep at is no refusal here.
void hear(QWidget* editor, QChar key) {
    ControlEvents* events = eventsOf(editor);
    if (!events || !events->KeyDown)
        return;
    const BeepHold quiet;
    events->KeyDown(QString(key));
}

// Makes what is typed next one step of its own for undo, as the field's own paste is: a line edit
// joins typed keys into one step until its cursor is moved.
void separateUndo(QWidget* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || line->text().isEmpty())
        return;
    const EditorState state = stateOf(line);
    line->setCursorPosition(state.cursor > 0 ? state.cursor - 1 : state.cursor + 1);
    setCursorOf(line, state.anchor, state.cursor);
}

// Sends one typed key (a press and its release) and answers whether the field took it.
bool typeKey(QWidget* target, QWidget* editor, const QString& key, const bool& rejected) {
    const EditorState before = stateOf(editor);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
    QCoreApplication::sendEvent(target, &release);
    return !rejected && stateOf(editor) != before;
}

// How many pastes are typing their keys now (a field's filter may start another).
int g_pasting = 0;

// The field whose filter is hearing a paste's keys: its text, the part of it the paste replaces,
// and the keys taken so far, which go in there once all are judged.
struct Judging {
    const QWidget* editor = nullptr;
    QString text;
    qsizetype from = 0;
    qsizetype to = 0;
    QString taken;
    // The field's text as it would be with the keys taken so far.
    QString withTaken() const {
        QString whole = text;
        return whole.replace(from, to - from, taken);
    }
};
const Judging* g_judging = nullptr;

// A key's character one-line and several-line fields take as typed, as the toolkit's fields
// judge a key's text: a printable character, a format mark (a joiner), a private one, or a
// character outside the basic plane as its two code units.
bool typable(QStringView key) {
    const QChar c = key[0];
    return c.isPrint() || c.category() == QChar::Other_Format || c.category() == QChar::Other_PrivateUse ||
           (key.size() == 2 && c.isHighSurrogate() && key[1].isLowSurrogate());
}

// Most characters the editor holds: a line edit's length, the limit of the edit field whose
// several lines it is.
qsizetype capacityOf(const QWidget* editor) {
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->maxLength();
    if (const auto* field = qobject_cast<const EditField*>(editor->parentWidget()); field && field->limitText() > 0)
        return field->limitText();
    return std::numeric_limits<qsizetype>::max();
}

// A paste into a field with a mask, typed key by key through the field's whole event chain: the
// mask places each character where typing would and refuses one it has no place for, so its
// length bounds the keys typed.
bool typeEach(QLineEdit* editor, const QString& typed) {
    QPointer<QWidget> field = editor;
    QPointer<QWidget> target = keyTarget(editor);
    const EditorState before = stateOf(editor);
    bool rejected = false;
    const QMetaObject::Connection onRejected =
        QObject::connect(editor, &QLineEdit::inputRejected, [&rejected] { rejected = true; });
    const auto disconnect = qScopeGuard([&onRejected] { QObject::disconnect(onRejected); });
    separateUndo(editor);
    for (qsizetype i = 0; i < typed.size() && !rejected;) {
        // A character outside the basic plane is one key of two code units.
        const qsizetype n = typed[i].isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        if (!field || !target || !typeKey(target, field, typed.mid(i, n), rejected))
            rejected = true;
        i += n;
    }
    if (rejected && field)
        restore(field, before);
    else if (field)
        separateUndo(field);
    return !rejected;
}

// A paste judged key by key, then put in whole. Each key is heard by the field's filter while
// the field's text reads as it would after the keys before it, and is judged against the field's
// length; the whole text is judged by the field's validator. Only then does the field take it,
// in one insertion: one layout, one change for its TextChange, one step for undo. Putting the
// keys in one at a time would lay the whole text out again at each, so a long paste would take
// time growing with the square of its length.
bool judgeThenInsert(QWidget* editor, const QString& typed) {
    QPointer<QWidget> field = editor;
    ControlEvents* events = eventsOf(editor);
    const auto heard = [&](const QString& key) { return events && events->KeyDown && events->KeyDown(key); };
    auto* line = qobject_cast<QLineEdit*>(editor);
    auto* plain = qobject_cast<QPlainTextEdit*>(editor);
    const EditorState before = stateOf(editor);
    Judging judging{editor, before.text, std::min(before.anchor, before.cursor),
                    std::max(before.anchor, before.cursor), QString()};
    judging.taken.reserve(typed.size());
    const qsizetype room = capacityOf(editor) - (judging.text.size() - (judging.to - judging.from));
    const Judging* outer = std::exchange(g_judging, &judging);
    const auto judged = qScopeGuard([outer] { g_judging = outer; });
    for (qsizetype i = 0; i < typed.size();) {
        // A character outside the basic plane is one key of two code units.
        const qsizetype n = typed[i].isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        const QStringView key = QStringView(typed).mid(i, n);
        i += n;
        // A line break or a tab in a text of several lines is the text's own, not the Return or
        // Tab key that a field's filter may take to move on: the filter hears that the text
        // changed, as it hears any edit it cannot refuse.
        const bool ownText = plain && (key == u"\n" || key == u"\t");
        // The field may be gone after a key its filter heard (a window closed).
        if (!field)
            return false;
        const bool refused = !ownText && (heard(key.toString()) || !typable(key));
        if (refused || !field || judging.taken.size() + n > room)
            return false;
        judging.taken += key;
        if (ownText)
            heard(QString(kBackspace));
    }
    if (!field)
        return false;
    if (const QValidator* validator = line ? line->validator() : nullptr) {
        QString whole = judging.withTaken();
        int pos = static_cast<int>(judging.from + judging.taken.size());
        if (validator->validate(whole, pos) == QValidator::Invalid)
            return false;
    }
    if (line) {
        separateUndo(line);
        line->insert(judging.taken);
        separateUndo(line);
    } else if (plain) {
        plain->insertPlainText(judging.taken);
    }
    return true;
}

} // namespace

std::optional<QString> judgedText(const QWidget* editor) {
    if (g_judging && g_judging->editor == editor)
        return g_judging->withTaken();
    return std::nullopt;
}

QWidget* textEditor(QWidget* widget) {
    if (!widget)
        return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return widget;
    // A text edit's mouse, menu and drop events arrive at its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
        area && area->viewport() == widget && qobject_cast<QPlainTextEdit*>(area))
        return area;
    return nullptr;
}

bool readOnly(const QWidget* editor) {
    return !editor || editor->property("readOnly").toBool() || !editor->isEnabled();
}

bool paste(QWidget* editor, const QString& text) {
    if (!editor || readOnly(editor)) {
        beep();
        return false;
    }
    const QString typed = qobject_cast<QLineEdit*>(editor) ? oneLineText(text) : severalLinesText(text);
    if (typed.isEmpty()) {
        // Nothing to type: what was selected goes, as a paste of nothing takes it.
        if (hasSelection(editor))
            erase(editor);
        return true;
    }
    bool taken = false;
    int beeps = 0;
    {
        const BeepHold quiet;
        ++g_pasting;
        const auto typingEnds = qScopeGuard([] { --g_pasting; });
        auto* line = qobject_cast<QLineEdit*>(editor);
        taken = line && !line->inputMask().isEmpty() ? typeEach(line, typed) : judgeThenInsert(editor, typed);
        beeps = quiet.held();
    }
    const bool rejected = !taken;
    // Refused, or taken with a warning that typing would have sounded: one beep either way.
    if (rejected || beeps > 0)
        beep();
    return !rejected;
}

bool pasteClipboard(QWidget* editor, QClipboard::Mode mode) {
    return paste(editor, QGuiApplication::clipboard()->text(mode));
}

bool pasting() {
    return g_pasting > 0;
}

namespace {

// Carries out a change of the text by the field itself and lets its filter hear of it.
template <class Change> void changeText(QWidget* editor, QChar key, Change change) {
    if (!editor || readOnly(editor)) {
        beep();
        return;
    }
    const QString before = stateOf(editor).text;
    change();
    if (stateOf(editor).text != before)
        hear(editor, key);
}

// Calls the editor's own slot of that name (undo, redo, cut): line and text edits all have them.
void invoke(QWidget* editor, const char* slot) {
    QMetaObject::invokeMethod(editor, slot);
}

} // namespace

void cut(QWidget* editor) {
    changeText(editor, kBackspace, [editor] {
        if (hasSelection(editor))
            invoke(editor, "cut");
    });
}

void erase(QWidget* editor) {
    changeText(editor, kDelete, [editor] {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            if (line->hasSelectedText())
                line->del();
            return;
        }
        if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
            QTextCursor c = plain->textCursor();
            c.removeSelectedText();
            plain->setTextCursor(c);
        }
    });
}

void undo(QWidget* editor) {
    changeText(editor, kBackspace, [editor] { invoke(editor, "undo"); });
}

void redo(QWidget* editor) {
    changeText(editor, kBackspace, [editor] { invoke(editor, "redo"); });
}

namespace {

bool undoAvailable(const QWidget* editor, bool redo) {
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return redo ? line->isRedoAvailable() : line->isUndoAvailable();
    const auto* plain = qobject_cast<const QPlainTextEdit*>(editor);
    const QTextDocument* doc = plain ? plain->document() : nullptr;
    return doc && (redo ? doc->isRedoAvailable() : doc->isUndoAvailable());
}

// The field's own menu, as the toolkit's with its items in their order, but with the items that
// change the text sent here.
void showContextMenu(QWidget* editor, const QPoint& globalPos) {
    auto* menu = new QMenu(editor);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QWidget> field = editor;
    const EditorState state = stateOf(editor);
    const bool writable = !readOnly(editor);
    const bool selected = state.anchor != state.cursor;
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    // A password never leaves its field.
    const bool hidden = line && line->echoMode() != QLineEdit::Normal;
    const auto add = [&](const char* name, const QString& text, QKeySequence::StandardKey key, bool enabled,
                         std::function<void(QWidget*)> act) {
        const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
        QAction* a = menu->addAction(
            keys.isEmpty() ? text : text + u'\t' + keys.first().toString(QKeySequence::NativeText));
        a->setObjectName(QLatin1String(name));
        a->setEnabled(enabled);
        QObject::connect(a, &QAction::triggered, menu, [field, act = std::move(act)] {
            if (field)
                act(field);
        });
    };
    add("edit-undo", QMenu::tr("&Undo"), QKeySequence::Undo, writable && undoAvailable(editor, false), undo);
    add("edit-redo", QMenu::tr("&Redo"), QKeySequence::Redo, writable && undoAvailable(editor, true), redo);
    menu->addSeparator();
    add("edit-cut", QMenu::tr("Cu&t"), QKeySequence::Cut, writable && selected && !hidden, cut);
    add("edit-copy", QMenu::tr("&Copy"), QKeySequence::Copy, selected && !hidden,
        [](QWidget* w) { QMetaObject::invokeMethod(w, "copy"); });
    add("edit-paste", QMenu::tr("&Paste"), QKeySequence::Paste,
        writable && !QGuiApplication::clipboard()->text().isEmpty(), [](QWidget* w) { pasteClipboard(w); });
    add("edit-delete", QMenu::tr("Delete"), QKeySequence::UnknownKey, writable && selected, erase);
    menu->addSeparator();
    add("select-all", QMenu::tr("Select All"), QKeySequence::SelectAll,
        !state.text.isEmpty() && !(std::min(state.anchor, state.cursor) == 0 &&
                                   std::max(state.anchor, state.cursor) == state.text.size()),
        [](QWidget* w) { QMetaObject::invokeMethod(w, "selectAll"); });
    menu->popup(globalPos);
}

// Places the cursor where a drop or a middle click lands.
void placeCursorAt(QWidget* editor, QWidget* receiver, const QPoint& pos) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->deselect();
        line->setCursorPosition(line->cursorPositionAt(receiver->mapTo(line, pos)));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        plain->setTextCursor(plain->cursorForPosition(receiver->mapTo(plain->viewport(), pos)));
    }
}

class Router : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ContextMenu && type != QEvent::Drop &&
            type != QEvent::MouseButtonRelease)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto* receiver = static_cast<QWidget*>(watched);
        QWidget* editor = textEditor(receiver);
        // A file dialog's fields keep their own ways (their completion follows each key).
        if (!editor || qobject_cast<QFileDialog*>(editor->window()))
            return false;
        switch (type) {
        case QEvent::KeyPress:
            return routeKey(editor, static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            showContextMenu(editor, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        case QEvent::Drop:
            return routeDrop(editor, receiver, static_cast<QDropEvent*>(event));
        default:
            return routeMiddleClick(editor, receiver, static_cast<QMouseEvent*>(event));
        }
    }

  private:
    static bool routeKey(QWidget* editor, QKeyEvent* key) {
        if (key->matches(QKeySequence::Paste))
            pasteClipboard(editor);
        else if (key->matches(QKeySequence::Cut))
            cut(editor);
        else if (key->matches(QKeySequence::Undo))
            undo(editor);
        else if (key->matches(QKeySequence::Redo))
            redo(editor);
        else
            return false;
        key->accept();
        return true;
    }

    static bool routeDrop(QWidget* editor, QWidget* receiver, QDropEvent* drop) {
        if (readOnly(editor) || !drop->mimeData() || !drop->mimeData()->hasText())
            return false;
        // Text moved inside the field itself is the field's own: its filter hears the change.
        if (drop->source() == editor || drop->source() == receiver) {
            const QPointer<QWidget> field = editor;
            QMetaObject::invokeMethod(
                editor,
                [field] {
                    if (field)
                        hear(field, kBackspace);
                },
                Qt::QueuedConnection);
            return false;
        }
        placeCursorAt(editor, receiver, drop->position().toPoint());
        paste(editor, drop->mimeData()->text());
        // Copied, never moved: the field it came from keeps its text.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }

    static bool routeMiddleClick(QWidget* editor, QWidget* receiver, QMouseEvent* click) {
        if (click->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection() ||
            readOnly(editor))
            return false;
        placeCursorAt(editor, receiver, click->position().toPoint());
        pasteClipboard(editor, QClipboard::Selection);
        return true;
    }
};

} // namespace

void install() {
    static QPointer<Router> router;
    if (router || !qApp)
        return;
    router = new Router(qApp);
    qApp->installEventFilter(router);
}

} // namespace typedit

} // namespace platform
