// Image well: picture drawing and drops.
#include "platform/ImageWell.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPainter>

namespace platform {

ImageWell::ImageWell(QWidget* parent) : QWidget(parent) {}

void ImageWell::setImage(const QImage& image) {
    image_ = image;
    update();
}

bool ImageWell::event(QEvent* e) {
    if (dispatchEvent(this, this, e))
        return true;
    return QWidget::event(e);
}

void ImageWell::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize s = image_.size();
    if (s.width() > width() || s.height() > height())
        s.scale(size(), Qt::KeepAspectRatio);
    const QRect target((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    p.drawImage(target, image_);
}

void ImageWell::dragEnterEvent(QDragEnterEvent* e) {
    if (DropObject)
        e->acceptProposedAction();
}

void ImageWell::dragMoveEvent(QDragMoveEvent* e) {
    if (DropObject)
        e->acceptProposedAction();
}

void ImageWell::dropEvent(QDropEvent* e) {
    if (!DropObject)
        return;
    DragItem item;
    item.mime = e->mimeData();
    item.x = e->position().toPoint().x();
    item.y = e->position().toPoint().y();
    DropObject(item, static_cast<int>(e->proposedAction()));
    e->acceptProposedAction();
}

} // namespace platform
