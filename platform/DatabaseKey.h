// The key of an existing encrypted file, stretched here rather than in the library.
#pragma once

#include <QByteArray>

struct sqlite3;

namespace platform {

// The passphrase of the existing encrypted file open on the handle (not yet keyed or read)
// stretched as the library would, in the library's form of a raw key (x'<64 hexadecimal
// digits>'); empty where the library must do it itself: no passphrase, a raw key already, a
// missing or short file, a plain database, another series.
QByteArray derivedFileKey(sqlite3* db, const QByteArray& passphrase);

} // namespace platform
