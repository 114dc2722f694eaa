// The file types the application registers: plain text and the six image formats that image
// wells and the shortcut list accept as dropped files, named by their type names.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace FileTypes {

struct FileType {
    QString name;       // "image/jpeg"
    QString extensions; // ".jfif;.jpe;.jpeg;.jpg"
    QString macType;    // four-character type code
    QString macCreator; // four-character creator code
    QStringList extensionList() const;
};

// Built by _Initialize at start; read-only afterwards.
inline FileType pText;
inline FileType pImageJpeg;
inline FileType pImageGif;
inline FileType pImagePict;
inline FileType pImagePng;
inline FileType pImageTiff;
inline FileType pImageXBmp;

// Builds the seven types (again harmless).
void _Initialize();
// The seven types in their order.
std::vector<const FileType*> all();
// The type of a file by its extension, letter case ignored ("photo.JPG" is image/jpeg); null
// when the extension is in none of the lists.
const FileType* typeOfFile(const QString& fileName);
// True when the file is of one of the image types.
bool isImageFile(const QString& fileName);

} // namespace FileTypes
