// The database key, the root password setting and the password hash.
#include "app/Secrets.h"

#include <QCryptographicHash>

#include "app/App.h"

namespace Secrets {

namespace {
QByteArray setting(const char* name, const char* fallback) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QByteArray(fallback) : value;
}
} // namespace

QByteArray dbKey() {
    return setting("TILLVIK_DB_KEY", "@7E3C52B846DF");
}

QString rootPassword() {
    return QString::fromUtf8(setting("TILLVIK_ROOT_PASSWORD", "907182"));
}

QString passwordHash(const QString& password) {
    const QByteArray digest = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5);
    return App::StringToHex(digest, QString()).left(8);
}

} // namespace Secrets
