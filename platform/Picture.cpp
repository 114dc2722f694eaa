// Picture decoding, encoding and scaled drawing.
#include "platform/Picture.h"

#include <QFile>

#include <QBuffer>
#include <QPainter>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace platform {

// Decodes, encodes and scales pictures in memory, answering a null image when one cannot be read.
// A chosen file passes through pictureFromFile to pictureFromBytes, where Qt tells the format from
// the content.
QImage pictureFromBytes(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    return QImage::fromData(bytes);
}

QImage choosePictureFile(const QString& title, QWidget* parent) {
    const QString path = getOpenFile(title, QString(), QString(), parent);
    if (path.isEmpty())
        return {};
    const QImage picture = pictureFromFile(path);
    // Cancelling has already returned, so the message appears only for a chosen file that could
    // not be read or decoded.
    if (picture.isNull())
        msgBox("The selected file is not a picture file.");
    return picture;
}

QImage pictureFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return pictureFromBytes(file.readAll());
}

QByteArray pictureToJpeg(const QImage& picture, int quality) {
    if (picture.isNull())
        return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", quality);
    return out;
}

QImage scaledPicture(const QImage& source, int width, int height) {
    if (source.isNull() || width < 1 || height < 1)
        return {};
    QImage out(width, height, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, which would show through transparent parts of the
    // source.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Proportions are not kept: 400 x 200 drawn into 100 x 100 is squeezed sideways.
    p.drawImage(QRect(0, 0, width, height), source);
    return out;
}

} // namespace platform
