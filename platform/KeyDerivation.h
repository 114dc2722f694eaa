// PBKDF2 with HMAC over SHA-1 or SHA-256: the key stretching of the database file's key and of
// stored passwords, with exactly the crypto library's results.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <stop_token>

namespace platform {

enum class KdfHash { Sha1, Sha256 };

// The length bytes of PBKDF2 (RFC 8018) of the password and salt at the given rounds; empty when
// the rounds or the length are not positive. The crypto library's own PBKDF2 copies a whole HMAC
// context through its provider layer at every round and takes two to three times as long; here a
// round is the two compressions of the hash on copied states.
QByteArray pbkdf2(KdfHash hash, const QByteArray& password, const QByteArray& salt, int iterations, int length);
// The same on plain bytes, for worker threads: writes length bytes to out and answers true; false
// (out cleared) when the rounds or the length are not positive, or when stop is requested before
// the rounds are done, so that a slow derivation nobody waits for any more ends at once.
bool pbkdf2(KdfHash hash, const void* password, std::size_t passwordSize, const void* salt, std::size_t saltSize,
            int iterations, unsigned char* out, std::size_t length, std::stop_token stop = {});

} // namespace platform
