// The static text of the forms: a label that keeps its stored text (also for symbol fonts,
// which it draws as Unicode symbols) and raises mouse-down/up and enter/exit to its window.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "platform/ControlEvents.h"
#include "platform/SymbolGlyphs.h"

namespace platform {

class StaticText : public QWidget, public ControlEvents, public TextStyle {
    Q_OBJECT
  public:
    explicit StaticText(QWidget* parent = nullptr);

    // The stored text, as handlers read and compare it.
    QString text() const { return text_; }
    void setText(const QString& text);
    // What is drawn: the text, with symbol-font characters as Unicode symbols.
    QString displayText() const;

    QColor textColor() const { return color_; }
    void setTextColor(const QColor& c);
    // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    Qt::Alignment textAlign() const { return align_; }
    void setTextAlign(Qt::Alignment a);
    bool multiline() const { return multiline_; }
    void setMultiline(bool on);
    QString helpTag() const { return toolTip(); }
    void setHelpTag(const QString& tag) { setToolTip(tag); }
    // Draws the text at half strength while another window is active; the stored colour stays.
    bool dimsWhenInactive() const { return dimsWhenInactive_; }
    void setDimsWhenInactive(bool on);

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void textStyleChanged(const QFont& font) override;

  private:
    QString text_;
    QColor color_{0, 0, 0};
    bool multiline_ = false;
    bool dimsWhenInactive_ = false;
    Qt::Alignment align_ = Qt::AlignLeft;
};

} // namespace platform
