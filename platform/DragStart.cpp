// Drags started by handlers, and their test seam.
#include "platform/DragStart.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QWidget>
#include <memory>

namespace platform {

namespace {
// Starts a drag from a widget while a mouse button is held, or, with the seam active, records the
// text and keeps the data instead. The text overload builds its data and passes it to the other,
// which takes ownership on every path: the seam keeps it, the drag takes it, or it is deleted.
struct Seam {
    bool active = false;
    QStringList started;
    std::shared_ptr<QMimeData> last;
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
// The pointer stays good only until the next recorded drag, activate() or deactivate().
const QMimeData* lastData() {
    return seam().last.get();
}
} // namespace DragSeam

QDrag* startDrag(QWidget* source, const QString& text, const QImage& picture) {
    auto* mime = new QMimeData;
    mime->setText(text);
    if (!picture.isNull())
        mime->setImageData(picture);
    return startDrag(source, mime, Qt::CopyAction, picture);
}

QDrag* startDrag(QWidget* source, QMimeData* data, Qt::DropAction action, const QImage& picture) {
    // A drag follows a held button; a press raised by the program itself starts none.
    if (seam().active || !source || QGuiApplication::mouseButtons() == Qt::NoButton) {
        if (seam().active) {
            seam().started << data->text();
            seam().last.reset(data);
        } else {
            delete data;
        }
        return nullptr;
    }
    auto* drag = new QDrag(source);
    // The picture is fitted into 64 by 64 and smaller ones grow: 200x100 and 32x16 both become
    // 64x32.
    if (!picture.isNull())
        drag->setPixmap(QPixmap::fromImage(picture).scaled(64, 64, Qt::KeepAspectRatio));
    drag->setMimeData(data);
    drag->exec(action);
    return drag;
}

} // namespace platform
