// Pictures: decoded from their stored bytes in memory (never through a temporary file),
// encoded back to JPEG, and drawn scaled into a new 32-bit picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;

namespace platform {

// The picture held in bytes (JPEG, PNG, ...); a null image when the bytes are empty or no
// picture.
QImage pictureFromBytes(const QByteArray& bytes);
// The picture in a file; a null image when the file cannot be read or holds no picture.
QImage pictureFromFile(const QString& path);
// Asks for a picture file with an open-file dialog of that title (any file may be chosen) and
// reads it. A null image when the user cancels, or when the file is no picture, which the message
// "The selected file is not a picture file." says.
QImage choosePictureFile(const QString& title, QWidget* parent = nullptr);
// JPEG bytes of a picture, as pictures are stored in binary columns; empty for a null image.
QByteArray pictureToJpeg(const QImage& picture, int quality = 90);
// A new picture of width x height, colour depth 32, with the whole source drawn into it
// scaled; a null image when the source is null or a side is below 1.
QImage scaledPicture(const QImage& source, int width, int height);

} // namespace platform
