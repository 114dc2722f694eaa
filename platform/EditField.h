// The edit field of the forms: single-line or multiline text entry with password masking,
// read-only mode, input mask, length limit, alignment, colours, border and focus ring, raising
// GotFocus, LostFocus, KeyDown, MouseDown/Up and TextChange to its window. The editing keys are
// always the field's, a selection that a click's handlers make stays after the click, a double
// click selects a whole number, and what the mask or a character filter refuses beeps.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/ControlEvents.h"
#include "platform/SymbolGlyphs.h"

class QLineEdit;
class QPlainTextEdit;

namespace platform {

class LineView;

class EditField : public QWidget, public ControlEvents, public TextStyle {
    Q_OBJECT
  public:
    explicit EditField(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // The selection: start (from 0), length and text; selectAll selects the whole text.
    int selStart() const;
    int selLength() const;
    QString selText() const;
    void setSelection(int start, int length);
    Q_INVOKABLE void selectAll();

    bool multiline() const { return multiline_; }
    void setMultiline(bool on, bool verticalScrollBar = false);
    bool password() const { return password_; }
    void setPassword(bool on);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    // Qt input mask ("" for none); only for single-line fields.
    QString mask() const { return mask_; }
    void setMask(const QString& mask);
    // Most characters the field takes (0: no limit).
    int limitText() const { return limit_; }
    void setLimitText(int limit);
    // A multiline read-only field can show its text in a line view instead of a text edit: far
    // cheaper for long texts, with whole-line selection. appendText adds to the end either way.
    bool lineView() const { return lines_ != nullptr; }
    void setLineView();
    // The line view that shows the text (null when the field has none): its lines are read one
    // at a time, without the whole text made as one string.
    const LineView* shownLines() const { return lines_; }
    void appendText(const QString& text);
    // appendText(line + '\n') for a line without '\n': on the line view the line is stored
    // straight away and the view is brought up to date once control returns to the event loop.
    void appendLine(QStringView line);
    bool acceptTabs() const { return acceptTabs_; }
    void setAcceptTabs(bool on);

    Qt::Alignment textAlign() const { return align_; }
    void setTextAlign(Qt::Alignment a);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& c);
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& c);
    bool border() const { return border_; }
    void setBorder(bool on);
    bool useFocusRing() const { return focusRing_; }
    void setUseFocusRing(bool on);
    QString helpTag() const { return toolTip(); }
    void setHelpTag(const QString& tag);

    // The inner editor that takes the keys (a line edit, or a text edit when multiline).
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* textEdit() const { return multi_; }

    // A press on the field while it is disabled: it neither selects nor raises MouseDown, and
    // this slot (when set) lets the window say why the field takes no input; without it the
    // press beeps.
    std::function<void()> DisabledPress;

    // Texts the field holds as its hint in place of a typed text ("Type here to search"). A
    // click into the field while it shows one selects it whole, also when the field has the
    // focus already, so what is typed next replaces the hint and never joins it.
    void setHintTexts(const QStringList& hints) { hints_ = hints; }

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void textStyleChanged(const QFont& font) override;

  private:
    void restyle();
    void styleOnce();
    void applyStyleSheet();
    bool filterInput(QObject* watched, QEvent* e);
    void limitLines();
    bool selectNumber();

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    LineView* lines_ = nullptr;
    bool multiline_ = false;
    bool password_ = false;
    bool readOnly_ = false;
    bool acceptTabs_ = false;
    QString mask_;
    int limit_ = 0;
    Qt::Alignment align_ = Qt::AlignLeft;
    QColor textColor_{0, 0, 0};
    QColor backColor_{255, 255, 255};
    bool border_ = true;
    bool focusRing_ = true;
    bool styled_ = false; // the editors have their style sheet
    // A click's own handling: whether a handler is running for a click (a press, or the focus
    // the press gives), whether one selected text meanwhile, and whether the press was kept
    // from the editor so that its selection stays (a drag of that press is kept from it too).
    bool inClick_ = false;
    bool clickSelected_ = false;
    bool holdingClick_ = false;
    QStringList hints_;
    // The line editor's selection while the menu bar has the keys (start -1: none kept).
    struct KeptSelection {
        int start = -1;
        int length = 0;
        int caret = -1;
    } menuBarSelection_;
};

} // namespace platform
