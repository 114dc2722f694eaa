// Image well: picture drawing and drops.
#include "platform/ImageWell.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace platform {

ImageWell::ImageWell(QWidget* parent) : QWidget(parent) {}

// A null image empties the well: paintEvent then draws nothing.
void ImageWell::setImage(const QImage& image) {
    image_ = image;
    update();
}

// Adds to whatever acceptFileDrop lists; nothing here lifts the restriction again.
void ImageWell::acceptPictureDrop() {
    restricted_ = true;
    acceptPictures_ = true;
}

void ImageWell::acceptFileDrop(const QStringList& extensions) {
    restricted_ = true;
    // Entries need their leading dot, because acceptsDrop compares the suffix with the dot
    // included.
    for (const QString& e : extensions)
        extensions_ << e.toLower();
}

bool ImageWell::acceptsDrop(const QMimeData* mime) const {
    // A greyed well takes no drop.
    if (!DropObject || !mime || refusesInput(this))
        return false;
    if (!restricted_)
        return true;
    // Local files count when every one has a listed extension; anything else may still carry
    // the picture itself (a picture dragged from another program).
    const QList<QUrl> urls = mime->urls();
    // Starts false without URLs, so data that names no files can pass only as a picture.
    bool files = !urls.isEmpty();
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile().toLower();
        // "/a/Photo.JPG" is lowered first, its last dot is at 8, and ".jpg" is looked up.
        const qsizetype dot = path.lastIndexOf('.');
        if (!url.isLocalFile() || dot < 0 || !extensions_.contains(path.mid(dot)))
            files = false;
    }
    if (files)
        return true;
    return acceptPictures_ && mime->hasImage();
}

bool ImageWell::event(QEvent* e) {
    // An event consumed here never reaches QWidget::event, which calls the paint and drag handlers
    // below.
    if (dispatchEvent(this, this, e))
        return true;
    return QWidget::event(e);
}

void ImageWell::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Only shrinks, never enlarges: in a 100x100 well a 400x200 picture becomes 100x50 at (0, 25),
    // while a 40x20 one keeps its size at (30, 40).
    QSize s = image_.size();
    if (s.width() > width() || s.height() > height())
        s.scale(size(), Qt::KeepAspectRatio);
    const QRect target((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    p.drawImage(target, image_);
}

void ImageWell::dragEnterEvent(QDragEnterEvent* e) {
    if (acceptsDrop(e->mimeData()))
        e->acceptProposedAction();
}

void ImageWell::dragMoveEvent(QDragMoveEvent* e) {
    if (acceptsDrop(e->mimeData()))
        e->acceptProposedAction();
}

void ImageWell::dropEvent(QDropEvent* e) {
    // This test also guarantees that DropObject is set before it is called below.
    if (!acceptsDrop(e->mimeData()))
        return;
    DragItem item;
    // The data belongs to the drag, so a handler must copy what it needs later.
    item.mime = e->mimeData();
    item.x = e->position().toPoint().x();
    item.y = e->position().toPoint().y();
    DropObject(item, static_cast<int>(e->proposedAction()));
    e->acceptProposedAction();
}

} // namespace platform
