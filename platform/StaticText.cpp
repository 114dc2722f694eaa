// Static text: drawing of the stored text and mouse events.
#include "platform/StaticText.h"

#include <QEvent>
#include <QPainter>

#include "platform/SymbolGlyphs.h"

namespace platform {

// Draws the stored text afresh in each paintEvent() from the colour, alignment and font the
// control holds. The setters only store a value and ask for a repaint. Font changes arrive from
// TextStyle through textStyleChanged(), which hands them to the widget.
StaticText::StaticText(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover, false);
    setMouseTracking(false);
    // Set by hand because TextStyle reports only later changes, not its starting values.
    setFont(styleFont());
}

void StaticText::setText(const QString& text) {
    if (text_ == text)
        return;
    text_ = text;
    update();
}

QString StaticText::displayText() const {
    return SymbolGlyphs::displayText(textFont(), text_);
}

void StaticText::setTextColor(const QColor& c) {
    color_ = c;
    update();
}

void StaticText::setTextAlign(Qt::Alignment a) {
    align_ = a;
    update();
}

void StaticText::setMultiline(bool on) {
    multiline_ = on;
    update();
}

void StaticText::setDimsWhenInactive(bool on) {
    dimsWhenInactive_ = on;
    update();
}

void StaticText::textStyleChanged(const QFont& font) {
    setFont(font);
    update();
}

bool StaticText::event(QEvent* e) {
    if (dispatchEvent(this, this, e))
        return true;
    // The window passes its activation on to its shown children.
    if (dimsWhenInactive_ && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate))
        update();
    return QWidget::event(e);
}

void StaticText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor c = color_;
    // Works on a copy of the colour. Disabled text gets a fixed alpha of 110 out of 255, whatever
    // its own was, and is not halved as well when the window is inactive.
    if (!isEnabled())
        c.setAlpha(110);
    else if (dimsWhenInactive_ && !isActiveWindow())
        c.setAlphaF(c.alphaF() / 2);
    p.setPen(c);
    p.setFont(font());
    int flags = static_cast<int>(align_ & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    QString shown = displayText();
    if (multiline_) {
        flags |= Qt::TextWordWrap;
        // drawText() breaks lines at line feeds, so "A\rB" is drawn on two lines.
        shown.replace(QChar('\r'), QChar('\n'));
    } else {
        flags |= Qt::TextSingleLine;
    }
    p.drawText(rect(), flags, shown);
}

} // namespace platform
