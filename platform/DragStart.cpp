// Drags started by handlers, and their test seam.
#include "platform/DragStart.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QWidget>

namespace platform {

namespace {
struct Seam {
    bool active = false;
    QStringList started;
};
Seam& seam() {
    static Seam s;
    return s;
}
} // namespace

namespace DragSeam {
void activate() {
    seam() = Seam{};
    seam().active = true;
}
void deactivate() {
    seam() = Seam{};
}
QStringList started() {
    return seam().started;
}
} // namespace DragSeam

QDrag* startDrag(QWidget* source, const QString& text, const QImage& picture) {
    if (seam().active) {
        seam().started << text;
        return nullptr;
    }
    // A drag follows a held button; a press raised by the program itself starts none.
    if (!source || QGuiApplication::mouseButtons() == Qt::NoButton)
        return nullptr;
    auto* drag = new QDrag(source);
    auto* mime = new QMimeData;
    mime->setText(text);
    if (!picture.isNull()) {
        mime->setImageData(picture);
        drag->setPixmap(QPixmap::fromImage(picture).scaled(64, 64, Qt::KeepAspectRatio));
    }
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
    return drag;
}

} // namespace platform
