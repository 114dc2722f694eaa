// The database key, the root password setting and the stored form of passwords.
#include "app/Secrets.h"

#include <QCryptographicHash>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "app/App.h"
#include "platform/KeyDerivation.h"

namespace Secrets {

namespace {
QByteArray setting(const char* name, const char* fallback) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QByteArray(fallback) : value;
}

constexpr const char* Scheme = "pbkdf2-sha256";
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
// A stored count above this is no hash of ours; checking it would hang the login.
constexpr int MostIterations = 10'000'000;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return platform::pbkdf2(platform::KdfHash::Sha256, password.toUtf8(), salt, iterations, KeyBytes);
}

bool sameBytes(const QByteArray& a, const QByteArray& b) {
    return a.size() == b.size() && !a.isEmpty() && CRYPTO_memcmp(a.constData(), b.constData(), a.size()) == 0;
}
} // namespace

QByteArray dbKey() {
    return setting("TILLVIK_DB_KEY", "@7E3C52B846DF");
}

QString rootPassword() {
    return QString::fromUtf8(setting("TILLVIK_ROOT_PASSWORD", "907182"));
}

QString passwordHash(const QString& password) {
    QByteArray salt(SaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1)
        qFatal("No random bytes for a password salt");
    const QByteArray key = derive(password, salt, PasswordIterations);
    if (key.isEmpty())
        qFatal("The password could not be hashed");
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(Scheme))
        .arg(PasswordIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

QString legacyPasswordHash(const QString& password) {
    const QByteArray digest = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5);
    return App::StringToHex(digest, QString()).left(8);
}

bool isCurrentPasswordHash(const QString& stored) {
    return stored.startsWith(QLatin1String(Scheme) + '$');
}

bool passwordMatches(const QString& password, const QString& stored) {
    if (!isCurrentPasswordHash(stored))
        return stored.size() == 8 && sameBytes(legacyPasswordHash(password).toLatin1(), stored.toLatin1());
    const QStringList parts = stored.split('$');
    if (parts.size() != 4)
        return false;
    bool counted = false;
    const int iterations = parts[1].toInt(&counted);
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromHex(parts[3].toLatin1());
    if (!counted || iterations < 1 || iterations > MostIterations || salt.isEmpty() || key.size() != KeyBytes)
        return false;
    return sameBytes(derive(password, salt, iterations), key);
}

} // namespace Secrets
