// Starting a drag from a control with a text and, optionally, a picture; with a test seam that
// records the drags instead of running them.
#pragma once

#include <QImage>
#include <Qt>
#include <QString>
#include <QStringList>

class QDrag;
class QMimeData;
class QWidget;

namespace platform {

// Starts a drag of `text` (and the picture, when there is one) from the source while the mouse
// button is held; returns the drag (null when none was started). Blocks until it is dropped.
QDrag* startDrag(QWidget* source, const QString& text, const QImage& picture = QImage());
// The same with the data made by the caller (taken over, also when no drag starts).
QDrag* startDrag(QWidget* source, QMimeData* data, Qt::DropAction action = Qt::CopyAction,
                 const QImage& picture = QImage());

// Test seam: while active, no drag runs; the texts of the drags asked for are recorded, and the
// data of the last one is kept for a test to drop.
namespace DragSeam {
void activate();
void deactivate();
QStringList started();
const QMimeData* lastData();
} // namespace DragSeam

} // namespace platform
