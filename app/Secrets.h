// The database key and the root user's default password: settings read from the environment,
// with the shop's fixed values as defaults. Neither is ever logged or shown.
#pragma once

#include <QByteArray>
#include <QString>

namespace Secrets {

// The key every connection to the business database uses (TILLVIK_DB_KEY).
QByteArray dbKey();
// The root user's default password, restored at every start (TILLVIK_ROOT_PASSWORD).
QString rootPassword();
// The stored form of a password: the first 8 upper-case hexadecimal digits of the MD5 digest
// of its UTF-8 bytes (the first four digest bytes).
QString passwordHash(const QString& password);

} // namespace Secrets
