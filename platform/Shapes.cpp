// Drawn shapes: painting of fill and border, mouse events.
#include "platform/Shapes.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

// Paints in two stages: Shape::paintEvent() sets brush, pen and area, then the subclass's
// drawShape() draws its outline there. The setters store a value and call update(), which queues
// the repaint, so several changes in a row can share one. Events go to dispatchEvent() first and
// reach QWidget only when it returns false.
Shape::Shape(QWidget* parent) : QWidget(parent) {}

void Shape::setFillColor(const QColor& c) {
    fill_ = c;
    update();
}

void Shape::setBorderColor(const QColor& c) {
    borderColor_ = c;
    update();
}

void Shape::setBorderWidth(int w) {
    borderWidth_ = w < 0 ? 0 : w;
    update();
}

bool Shape::event(QEvent* e) {
    if (dispatchEvent(this, this, e))
        return true;
    return QWidget::event(e);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal half = borderWidth_ / 2.0;
    // A pen is centred on the outline, so the area shrinks by half its width: a border of 4 moves
    // each edge in by 2 and stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setBrush(fill_);
    if (borderWidth_ > 0)
        p.setPen(QPen(borderColor_, borderWidth_));
    else
        p.setPen(Qt::NoPen);
    drawShape(p, r);
}

RoundRectangle::RoundRectangle(QWidget* parent) : Shape(parent) {}

void RoundRectangle::setOval(int width, int height) {
    ovalWidth_ = width;
    ovalHeight_ = height;
    update();
}

void RoundRectangle::drawShape(QPainter& p, const QRectF& r) const {
    // Qt takes radii here, so the oval's size is halved: 10 by 10 gives a radius of 5.
    p.drawRoundedRect(r, ovalWidth_ / 2.0, ovalHeight_ / 2.0);
}

Oval::Oval(QWidget* parent) : Shape(parent) {}

void Oval::drawShape(QPainter& p, const QRectF& r) const {
    p.drawEllipse(r);
}

RectangleShape::RectangleShape(QWidget* parent) : Shape(parent) {}

void RectangleShape::drawShape(QPainter& p, const QRectF& r) const {
    p.drawRect(r);
}

Separator::Separator(QWidget* parent) : Shape(parent) {
    setBorderColor(QColor(128, 128, 128));
}

void Separator::drawShape(QPainter& p, const QRectF& r) const {
    // Replaces the pen set by paintEvent(), so a border width of 0 still draws a line of 1.
    p.setPen(QPen(borderColor(), qMax(1, borderWidth())));
    if (vertical())
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    else
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

} // namespace platform
