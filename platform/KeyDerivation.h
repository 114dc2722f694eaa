// PBKDF2 with HMAC over SHA-1 or SHA-256: the key stretching of the database file's key and of
// stored passwords, with exactly the crypto library's results.
#pragma once

#include <QByteArray>

namespace platform {

enum class KdfHash { Sha1, Sha256 };

// The length bytes of PBKDF2 (RFC 8018) of the password and salt at the given rounds; empty when
// the rounds or the length are not positive. The crypto library's own PBKDF2 copies a whole HMAC
// context through its provider layer at every round and takes two to three times as long; here a
// round is the two compressions of the hash on copied states.
QByteArray pbkdf2(KdfHash hash, const QByteArray& password, const QByteArray& salt, int iterations, int length);

} // namespace platform
