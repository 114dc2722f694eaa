// The key of an existing encrypted file, stretched here rather than in the library.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The passphrase of an existing encrypted file stretched as the library would, in the library's
// form of a raw key (x'<64 hexadecimal digits>'); empty where the library must do it itself: no
// passphrase, a raw key already, a missing or short file, a plain database, another series.
QByteArray derivedFileKey(const QString& path, const QByteArray& passphrase);

} // namespace platform
