// The file's key: a passphrase stretched here as the linked SQLCipher would stretch it, so the
// key of an existing encrypted file is derived once, faster than the library does it.
#include "platform/DatabaseKey.h"

#include <openssl/crypto.h>
#include <sqlcipher/sqlite3.h>

#include "platform/KeyDerivation.h"

namespace platform {

namespace {
// How the linked SQLCipher stretches a passphrase: its 3.x series takes PBKDF2-HMAC-SHA1 at its
// default rounds over the 16 random bytes that begin the file, into a 32-byte AES-256 key. Zero
// for another series, whose stretching is left to the library.
int libraryKdfRounds() {
    static const int rounds = [] {
        sqlite3* db = nullptr;
        int found = 0;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            auto text = [db](const char* sql) {
                QByteArray value;
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                    value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                sqlite3_finalize(st);
                return value;
            };
            if (text("PRAGMA cipher_version").startsWith("3."))
                found = text("PRAGMA cipher_default_kdf_iter").toInt();
        }
        sqlite3_close(db);
        return found;
    }();
    return rounds;
}

constexpr int kFileSaltBytes = 16;
constexpr int kFileKeyBytes = 32;
} // namespace

QByteArray derivedFileKey(sqlite3* db, const QByteArray& passphrase) {
    if (passphrase.isEmpty() || passphrase.startsWith("x'") || passphrase.startsWith("X'"))
        return {};
    const int rounds = libraryKdfRounds();
    if (rounds < 1)
        return {};
    // The salt is read through the engine's own handle of the file: a file opened and closed
    // beside it would drop every lock this process holds on the file (the system's locks belong
    // to the process and end with any of its handles), and a Qt file object would need Qt's
    // thread data on whatever thread opens the file.
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return {};
    QByteArray salt(kFileSaltBytes, '\0');
    if (file->pMethods->xRead(file, salt.data(), kFileSaltBytes, 0) != SQLITE_OK ||
        salt == QByteArray("SQLite format 3\0", kFileSaltBytes))
        return {};
    QByteArray key = pbkdf2(KdfHash::Sha1, passphrase, salt, rounds, kFileKeyBytes);
    QByteArray raw = "x'" + key.toHex() + "'";
    OPENSSL_cleanse(key.data(), static_cast<std::size_t>(key.size()));
    return raw;
}

} // namespace platform
