// The database key and the root user's default password: settings read from the environment,
// with the shop's fixed values as defaults. Neither is ever logged or shown. And the stored
// form of passwords.
#pragma once

#include <QByteArray>
#include <QString>
#include <stop_token>
#include <string>

namespace Secrets {

// The key every connection to the business database uses (TILLVIK_DB_KEY).
QByteArray dbKey();
// The root user's default password, restored at every start (TILLVIK_ROOT_PASSWORD).
QString rootPassword();

// Rounds of PBKDF2-HMAC-SHA256 for a new password (today's guidance for that function): one
// check costs some tens of milliseconds here, every guess at a stolen file as much. Stored with
// each hash; a hash of fewer rounds is rewritten at its next successful use.
inline constexpr int PasswordIterations = 600000;
// The stored form of a new or changed password: "pbkdf2-sha256$<rounds>$<salt>$<key>", the
// 16 random salt bytes and the 32-byte derived key in lower-case hexadecimal.
QString passwordHash(const QString& password);
// The form older files hold: the first 8 upper-case hexadecimal digits of the MD5 digest of
// the password's UTF-8 bytes. Only read, for passwords not yet rewritten.
QString legacyPasswordHash(const QString& password);
// Whether the typed password is the one a stored hash (of either form) was made from.
bool passwordMatches(const QString& password, const QString& stored);
// Whether a stored hash is in the current form at today's rounds (otherwise it is rewritten at
// its next use).
bool isCurrentPasswordHash(const QString& stored);

// The same on plain UTF-8 text, for worker threads. passwordHashOf answers empty when stop is
// requested before the hash is made.
std::string passwordHashOf(const std::string& password, std::stop_token stop = {});
bool storedHashMatches(const std::string& password, const std::string& stored);

} // namespace Secrets
