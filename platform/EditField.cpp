// Edit field: one inner editor (line or text edit) styled from the form's properties, whose
// input events are raised as the field's own.
#include "platform/EditField.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

#include "platform/LineView.h"
#include "platform/MessageBox.h"
#include "platform/SymbolGlyphs.h"
#include "platform/TypedEdit.h"

namespace platform {

EditField::EditField(QWidget* parent) : QWidget(parent) {
    // Set before the editor exists, the font is the editor's from its start: set after, the
    // editor would lay its text out again.
    textStyleChanged(styleFont());
    line_ = new QLineEdit(this);
    line_->installEventFilter(this);
    connect(line_, &QLineEdit::textChanged, this, [this] {
        if (TextChange)
            TextChange();
    });
    // What the field's mask, character filter or length refuses, typed or pasted, is refused
    // aloud: dropped without a sound, "2,5" would read as 25.
    connect(line_, &QLineEdit::inputRejected, this, [] { beep(); });
    setFocusProxy(line_);
    restyle();
    typedit::install();
}

QWidget* EditField::editor() const {
    if (lines_)
        return lines_;
    return multiline_ ? static_cast<QWidget*>(multi_) : static_cast<QWidget*>(line_);
}

QString EditField::text() const {
    // A paste's keys are heard before the editor takes them: each is judged as typed after the
    // ones before it.
    if (std::optional<QString> judged = typedit::judgedText(editor()))
        return *judged;
    if (lines_)
        return lines_->text();
    return multiline_ ? multi_->toPlainText() : line_->text();
}

void EditField::setText(const QString& text) {
    // Emptying a page that is empty, with nothing to undo or redo, changes nothing (as a line
    // field set to its own text does); a new document each time costs a sale's start over more
    // than all its other fields together.
    if (multiline_ && !lines_ && text.isEmpty() && multi_->document()->isEmpty() &&
        !multi_->document()->isUndoAvailable() && !multi_->document()->isRedoAvailable())
        return;
    if (multiline_) {
        QString t = text;
        t.replace(QChar('\r'), QChar('\n'));
        if (lines_)
            lines_->setText(t);
        else
            multi_->setPlainText(t);
    } else {
        line_->setText(text);
    }
}

int EditField::selStart() const {
    if (multiline_)
        return multi_->textCursor().selectionStart();
    return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

int EditField::selLength() const {
    if (multiline_) {
        const QTextCursor c = multi_->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    return line_->hasSelectedText() ? line_->selectionLength() : 0;
}

QString EditField::selText() const {
    if (lines_)
        return lines_->selectedText();
    return multiline_ ? multi_->textCursor().selectedText() : line_->selectedText();
}

void EditField::setSelection(int start, int length) {
    if (multiline_) {
        QTextCursor c = multi_->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        multi_->setTextCursor(c);
    } else {
        line_->setSelection(start, length);
    }
    clickSelected_ = clickSelected_ || inClick_;
}

void EditField::selectAll() {
    if (multiline_) {
        lines_ ? lines_->selectAll() : multi_->selectAll();
    } else {
        // Selecting lays the text out again even when nothing changes: the register selects its
        // search field's text at every start over, usually selected already.
        const int length = static_cast<int>(line_->text().size());
        const bool selected = length == 0 || (line_->selectionStart() == 0 && line_->selectionLength() == length &&
                                              line_->cursorPosition() == length);
        if (!selected)
            line_->selectAll();
    }
    clickSelected_ = clickSelected_ || inClick_;
}

void EditField::setMultiline(bool on, bool verticalScrollBar) {
    if (on && !multi_) {
        multi_ = new QPlainTextEdit(this);
        multi_->installEventFilter(this);
        multi_->viewport()->installEventFilter(this);
        multi_->setTabChangesFocus(!acceptTabs_);
        multi_->setGeometry(rect());
        connect(multi_, &QPlainTextEdit::textChanged, this, [this] { limitLines(); });
    }
    const QString current = text();
    multiline_ = on;
    if (multi_) {
        multi_->setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
        multi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        multi_->setVisible(on);
    }
    line_->setVisible(!on);
    setFocusProxy(editor());
    setText(current);
    restyle();
    textStyleChanged(styleFont());
}

void EditField::limitLines() {
    // The document counts its characters as it changes (one more than its text: the end of its
    // last line), so a key costs the same in a long note as in a short one.
    QTextDocument* doc = multi_->document();
    if (limit_ > 0 && doc->characterCount() - 1 > limit_) {
        // What goes past the limit is cut, and the edits before are forgotten: an undo would
        // bring the cut text back past the limit, to be cut again at once.
        QTextCursor cut(doc);
        cut.setPosition(limit_);
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        doc->clearUndoRedoStacks();
        multi_->moveCursor(QTextCursor::End);
        return; // the cut is a change of its own, heard when it is made
    }
    if (TextChange)
        TextChange();
}

void EditField::setPassword(bool on) {
    password_ = on;
    line_->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void EditField::setReadOnly(bool on) {
    readOnly_ = on;
    line_->setReadOnly(on);
    if (multi_)
        multi_->setReadOnly(on);
}

void EditField::setMask(const QString& mask) {
    mask_ = mask;
    // A "#" place of the forms admits a digit only; Qt's "#" also takes a sign, its "0" does not.
    line_->setInputMask(QString(mask).replace('#', '0'));
}

void EditField::setLimitText(int limit) {
    limit_ = limit;
    line_->setMaxLength(limit > 0 ? limit : 32767);
}

void EditField::setAcceptTabs(bool on) {
    acceptTabs_ = on;
    if (multi_)
        multi_->setTabChangesFocus(!on);
}

void EditField::setLineView() {
    if (lines_ || !multiline_)
        return;
    const QString current = text();
    lines_ = new LineView(this);
    lines_->installEventFilter(this);
    lines_->viewport()->installEventFilter(this);
    lines_->setGeometry(rect());
    lines_->setToolTip(toolTip());
    multi_->hide();
    lines_->show();
    setFocusProxy(lines_);
    restyle();
    textStyleChanged(styleFont());
    lines_->setText(current);
}

void EditField::appendText(const QString& text) {
    if (lines_) {
        lines_->appendText(text);
    } else if (multiline_) {
        QTextCursor c(multi_->document());
        c.movePosition(QTextCursor::End);
        c.insertText(text);
    } else {
        line_->setText(line_->text() + text);
    }
}

void EditField::appendLine(QStringView line) {
    if (lines_)
        lines_->appendLine(line);
    else
        appendText(line.toString() + QLatin1Char('\n'));
}

void EditField::setTextAlign(Qt::Alignment a) {
    align_ = a;
    line_->setAlignment(a | Qt::AlignVCenter);
    if (multi_)
        for (QTextBlock b = multi_->document()->begin(); b.isValid(); b = b.next()) {
            QTextCursor c(b);
            QTextBlockFormat f = b.blockFormat();
            f.setAlignment(a);
            c.setBlockFormat(f);
        }
}

void EditField::setTextColor(const QColor& c) {
    textColor_ = c;
    restyle();
}

void EditField::setBackColor(const QColor& c) {
    backColor_ = c;
    restyle();
}

void EditField::setBorder(bool on) {
    border_ = on;
    restyle();
}

void EditField::setUseFocusRing(bool on) {
    focusRing_ = on;
    restyle();
}

void EditField::setHelpTag(const QString& tag) {
    setToolTip(tag);
    line_->setToolTip(tag);
    if (multi_)
        multi_->setToolTip(tag);
    if (lines_)
        lines_->setToolTip(tag);
}

void EditField::textStyleChanged(const QFont& font) {
    // The editors inherit the field's font; set on each as well, every change would lay their
    // text out twice.
    setFont(font);
}

// A style sheet costs a style object and a polish per editor, and a form sets a field's colours,
// border and kind one after another while it is built: the sheet is made once, when the field is
// first shown (or its editor first drawn, as into an image of a window never shown), and at once
// on every change after that. A field of a window or page that stays hidden never makes one.
void EditField::restyle() {
    if (styled_)
        applyStyleSheet();
}

void EditField::styleOnce() {
    if (styled_)
        return;
    styled_ = true;
    applyStyleSheet();
}

bool EditField::event(QEvent* e) {
    // The field is drawn before its editors: a field drawn without being shown gets its sheet
    // before they paint their background.
    if (e->type() == QEvent::Show || e->type() == QEvent::Paint)
        styleOnce();
    return QWidget::event(e);
}

void EditField::applyStyleSheet() {
    const QString border = border_ ? QStringLiteral("1px solid #8A8A8A") : QStringLiteral("none");
    const QString focus = focusRing_ ? QStringLiteral("2px solid #5B9BD5") : border;
    // The colours are those of a field that takes input; a disabled field has the platform's
    // disabled colours, greyed text on the window's ground, so that it does not look ready for typing.
    const QPalette platformColours = QApplication::palette();
    const QString sheet =
        QStringLiteral("QLineEdit, QPlainTextEdit, QAbstractScrollArea { color: %1; background: %2; border: %3; }"
                       " QLineEdit:focus, QPlainTextEdit:focus, QAbstractScrollArea:focus { border: %4; }"
                       " QLineEdit:disabled, QPlainTextEdit:disabled, QAbstractScrollArea:disabled"
                       " { color: %5; background: %6; }")
            .arg(textColor_.name(), backColor_.name(), border, focus,
                 platformColours.color(QPalette::Disabled, QPalette::Text).name(),
                 platformColours.color(QPalette::Disabled, QPalette::Window).name());
    line_->setStyleSheet(sheet);
    if (multi_)
        multi_->setStyleSheet(sheet);
    if (lines_) {
        lines_->setStyleSheet(sheet);
        lines_->setColors(textColor_, backColor_);
    }
}

void EditField::resizeEvent(QResizeEvent*) {
    line_->setGeometry(rect());
    if (multi_)
        multi_->setGeometry(rect());
    if (lines_)
        lines_->setGeometry(rect());
}

bool EditField::eventFilter(QObject* watched, QEvent* e) {
    if (watched == line_ || watched == multi_ || (multi_ && watched == multi_->viewport()) ||
        (lines_ && (watched == lines_ || watched == lines_->viewport()))) {
        if (filterInput(watched, e))
            return true;
    }
    return QWidget::eventFilter(watched, e);
}

void EditField::changeEvent(QEvent* e) {
    // A disabled field shows no highlighted text: it would look like text about to be replaced.
    if (e->type() == QEvent::EnabledChange && !isEnabled()) {
        line_->deselect();
        if (multi_) {
            QTextCursor c = multi_->textCursor();
            c.clearSelection();
            multi_->setTextCursor(c);
        }
    }
    QWidget::changeEvent(e);
}

// A double-click on a number selects all of it: the editor's word ends at a thousands mark or a
// decimal point, and typing over a part of a number makes another number.
bool EditField::selectNumber() {
    const QString t = text();
    const auto letter = [](QChar c) { return c.isLetter(); };
    const auto digit = [](QChar c) { return c.isDigit(); };
    if (multiline_ || std::any_of(t.begin(), t.end(), letter) || std::none_of(t.begin(), t.end(), digit))
        return false;
    line_->selectAll();
    return true;
}

bool EditField::filterInput(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    // Nor does a disabled editor refuse a drop of its own accord.
    if (!isEnabled() && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        e->ignore();
        return true;
    }
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseMove;
    if (mouse && !isEnabled()) {
        // Qt hands a disabled editor's mouse events to its filters all the same. The press is
        // refused aloud; a window that can say why does so. A double click is one gesture: its
        // first press has been refused already, so its second is refused without a sound.
        if (type == QEvent::MouseButtonPress) {
            if (DisabledPress)
                DisabledPress();
            else
                beep();
        }
        return true;
    }
    // The line editor drops its selection when the menu bar takes the keys (as it keeps it for a
    // menu or another window): the keys come back to the selection the user left.
    if (watched == line_ && (type == QEvent::FocusOut || type == QEvent::FocusIn) &&
        static_cast<QFocusEvent*>(e)->reason() == Qt::MenuBarFocusReason) {
        if (type == QEvent::FocusOut) {
            menuBarSelection_ = {line_->selectionStart(), line_->selectionLength(), line_->cursorPosition()};
        } else if (menuBarSelection_.start >= 0 || menuBarSelection_.caret >= 0) {
            const auto [start, length, caret] = std::exchange(menuBarSelection_, {-1, 0, -1});
            if (length > 0)
                line_->setSelection(caret == start ? start + length : start,
                                    caret == start ? -length : length);
            else
                line_->setCursorPosition(caret);
        }
    }
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        switch (editingKey(key)) {
        case EditingKey::Silent:
            return false;
        case EditingKey::Heard:
            if (KeyDown)
                KeyDown(keyText(key));
            return false;
        case EditingKey::Filtered:
            break;
        }
    }
    if (type == QEvent::MouseMove && holdingClick_ && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton))
        return true;
    if (type == QEvent::MouseButtonRelease)
        holdingClick_ = clickSelected_ = false;

    // A click's handlers run with the press and with the focus the press gives (before it);
    // a selection either makes is kept by keeping the press itself from the editor, which would
    // otherwise put the caret where the click landed and lose the selection.
    const bool press = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
                       static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    const bool clickFocus =
        type == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
    if (clickFocus || type == QEvent::KeyPress || type == QEvent::FocusOut)
        clickSelected_ = false;
    if (!press && !clickFocus)
        return dispatchEvent(this, watched, e);
    // The handlers' own calls raise further events here (the editor's input method queries).
    inClick_ = true;
    const bool consumed = dispatchEvent(this, watched, e);
    if (press && !consumed && hints_.contains(text()))
        selectAll();
    inClick_ = false;
    if (!press)
        return consumed;
    // A double click on a number selects it whole even where the field's handler takes its
    // presses (to keep the selection gaining the focus made): what is typed next replaces it.
    const bool keep = (!consumed && clickSelected_) || (type == QEvent::MouseButtonDblClick && selectNumber());
    clickSelected_ = false;
    if (!keep)
        return consumed;
    if (QWidget* ed = editor(); !ed->hasFocus())
        ed->setFocus(Qt::MouseFocusReason);
    holdingClick_ = true;
    return true;
}

} // namespace platform
