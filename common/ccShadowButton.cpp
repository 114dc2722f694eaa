// The rounded shadow button: inner controls kept at their design distances to the edges, the
// hover colour rule and the container-level press and release.
#include "common/ccShadowButton.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Design size and the inner controls' distances to the container's edges (left, top, right,
// bottom); each inner control is locked to all four edges.
constexpr int kDesignWidth = 87;
constexpr int kDesignHeight = 45;
constexpr QMargins kFaceInShadow{1, 0, 1, 1};
// The caption reaches one pixel below the face: it ends at the container's bottom edge.
constexpr QMargins kCaptionInFace{6, 1, 6, -1};

void setTextColor(QLabel* label, const QColor& c) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    label->setPalette(p);
}
} // namespace

ccShadowButton::Shape::Shape(const QColor& fill, QWidget* parent) : QWidget(parent), fill_(fill) {}

void ccShadowButton::Shape::setFillColor(const QColor& c) {
    fill_ = c;
    update();
}

void ccShadowButton::Shape::setOvalWidth(int w) {
    ovalWidth_ = w;
    update();
}

void ccShadowButton::Shape::setOvalHeight(int h) {
    ovalHeight_ = h;
    update();
}

void ccShadowButton::Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_);
    if (ovalWidth_ <= 0 || ovalHeight_ <= 0) {
        p.drawRect(rect());
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.drawRoundedRect(QRectF(rect()), ovalWidth_ / 2.0, ovalHeight_ / 2.0);
}

ccShadowButton::ccShadowButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    resize(kDesignWidth, kDesignHeight);

    shadow_ = new Shape(QColor(0x69, 0x69, 0x69), this);
    shadow_->setObjectName("RRShadow");
    face_ = new Shape(QColor(0x45, 0x45, 0x45), shadow_);
    face_->setObjectName("RRButton");
    face_->installEventFilter(this);

    caption_ = new QLabel("Button", face_);
    caption_->setObjectName("cmdButton");
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setWordWrap(false);
    caption_->setFocusPolicy(Qt::NoFocus);
    caption_->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColor(caption_, QColor(0xDD, 0xDD, 0xDD));
    setFontName("System");
    setFontSize(11);

    resizeEvent(nullptr);
}

void ccShadowButton::resizeEvent(QResizeEvent*) {
    shadow_->setGeometry(rect());
    face_->setGeometry(shadow_->rect().marginsRemoved(kFaceInShadow));
    caption_->setGeometry(face_->rect().marginsRemoved(kCaptionInFace));
}

void ccShadowButton::RRButton_MouseExit() {
    face_->setFillColor(buttonColor);
}

void ccShadowButton::RRButton_MouseEnter() {
    face_->setFillColor(highLightColor);
}

bool ccShadowButton::eventFilter(QObject* watched, QEvent* e) {
    if (watched == face_) {
        if (e->type() == QEvent::Enter)
            RRButton_MouseEnter();
        else if (e->type() == QEvent::Leave)
            RRButton_MouseExit();
    }
    return QWidget::eventFilter(watched, e);
}

void ccShadowButton::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    pressed_ = MouseDown ? MouseDown(pos.x(), pos.y()) : true;
    emit mouseDownAt(pos.x(), pos.y());
    if (pressed_)
        e->accept();
    else
        e->ignore();
}

void ccShadowButton::mouseReleaseEvent(QMouseEvent* e) {
    if (!pressed_) {
        e->ignore();
        return;
    }
    pressed_ = false;
    const QPoint pos = e->position().toPoint();
    if (MouseUp)
        MouseUp(pos.x(), pos.y());
    emit mouseUpAt(pos.x(), pos.y());
}

void ccShadowButton::setButtonName(const QString& text) {
    caption_->setText(text);
}

QString ccShadowButton::buttonName() const {
    return caption_->text();
}

void ccShadowButton::setButtonColor(const QColor& c) {
    buttonColor = c;
    face_->setFillColor(c);
}

void ccShadowButton::setHighLightColor(const QColor& c) {
    highLightColor = c;
}

void ccShadowButton::setShadowColor(const QColor& c) {
    shadow_->setFillColor(c);
}

void ccShadowButton::setHelpTag(const QString& text) {
    caption_->setToolTip(text);
}

void ccShadowButton::setFontSize(int size) {
    QFont f = caption_->font();
    // The forms were drawn where a point is a pixel, so sizes are pixels here as in the other
    // controls (points would come out a third larger and cut the captions). 0 means usual size.
    f.setPixelSize(size > 0 ? size : 13);
    caption_->setFont(f);
}

void ccShadowButton::setFontName(const QString& name) {
    QFont f = caption_->font();
    // "System" and an empty name stand for the platform's own user-interface font.
    f.setFamily(name.isEmpty() || name == "System" ? QApplication::font().family() : name);
    caption_->setFont(f);
}

void ccShadowButton::setOvalWeight(int size) {
    face_->setOvalHeight(size);
    face_->setOvalWidth(size);
    shadow_->setOvalHeight(size);
    shadow_->setOvalWidth(size);
}

void ccShadowButton::setFontColor(const QColor& c) {
    setTextColor(caption_, c);
}
