// Progress wheel: twelve spokes, the current one brightest.
#include "platform/ProgressWheel.h"

#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace platform {

// Paints a ring of fading spokes, turned by a timer that runs only while the widget is shown. Each
// tick moves the step and requests a repaint; twelve steps of 80 ms make a turn in about a second.
ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    timer_->setInterval(80);
    connect(timer_, &QTimer::timeout, this, &ProgressWheel::advance);
}

void ProgressWheel::advance() {
    step_ = (step_ + 1) % 12;
    update();
}

void ProgressWheel::showEvent(QShowEvent*) {
    timer_->start();
}

void ProgressWheel::hideEvent(QHideEvent*) {
    timer_->stop();
}

void ProgressWheel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = qMin(width(), height()) / 2.0;
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 12; ++i) {
        // Steps since spoke i was brightest; adding 12 keeps the remainder from going negative.
        // Step 2 and spoke 5 give age 9, alpha 93; the oldest, age 11, still has 57.
        const int age = (step_ - i + 12) % 12;
        QColor c(220, 220, 220);
        c.setAlpha(255 - age * 18);
        p.setPen(QPen(c, qMax(1.5, r / 5), Qt::SolidLine, Qt::RoundCap));
        const qreal a = qDegreesToRadians(i * 30.0);
        // Angle 0 points up and grows clockwise, hence the negated cosine with y running down.
        p.drawLine(QPointF(qSin(a) * r * 0.45, -qCos(a) * r * 0.45),
                   QPointF(qSin(a) * r * 0.9, -qCos(a) * r * 0.9));
    }
}

} // namespace platform
