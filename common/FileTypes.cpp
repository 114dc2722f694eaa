// The registered file types and the look-up of a file's type by its extension.
#include "common/FileTypes.h"

#include <QFileInfo>

namespace FileTypes {

namespace {
// Assigns into an existing object instead of making a new one, so the addresses that all() hands
// out stay good and a second run writes the same values again.
void set(FileType& t, const char* name, const char* extensions, const char* macType, const char* macCreator) {
    t.name = QString::fromLatin1(name);
    t.extensions = QString::fromLatin1(extensions);
    t.macType = QString::fromLatin1(macType);
    t.macCreator = QString::fromLatin1(macCreator);
}
} // namespace

// The entries keep their leading dot. Skipping empty parts matters for pText: its empty string
// gives an empty list, not a list holding one empty extension.
QStringList FileType::extensionList() const {
    return extensions.split(';', Qt::SkipEmptyParts);
}

void _Initialize() {
    set(pText, "text", "", "TEXT", "");
    set(pImageJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw");
    set(pImageGif, "image/gif", ".gif", "GIFf", "prvw");
    set(pImagePict, "image/pict", ".pict;.pic;.pct", "PICT", "ttxt");
    set(pImagePng, "image/png", ".png", "PNGf", "ogle");
    set(pImageTiff, "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????");
    set(pImageXBmp, "image/x-bmp", ".bmp", "BMPf", "ogle");
}

std::vector<const FileType*> all() {
    return {&pText, &pImageJpeg, &pImageGif, &pImagePict, &pImagePng, &pImageTiff, &pImageXBmp};
}

// Only the part after the last dot counts: "scan.old.tif" gives "tif", then ".tif", which is found
// in the image/tiff list. Before _Initialize has run every list is empty, so the answer is null
// for any name.
const FileType* typeOfFile(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return nullptr;
    // The lists hold extensions with their dot and suffix() returns none, so the dot is put back
    // before comparing.
    const QString ext = '.' + suffix;
    for (const FileType* t : all())
        for (const QString& e : t->extensionList())
            if (e.compare(ext, Qt::CaseInsensitive) == 0)
                return t;
    return nullptr;
}

// The null test covers names with no extension or an unlisted one. With its empty list pText is
// never found by extension; the second test keeps text out should it be given one.
bool isImageFile(const QString& fileName) {
    const FileType* t = typeOfFile(fileName);
    return t && t != &pText;
}

} // namespace FileTypes
