// Localised-string look-up through the application's installed translators.
#include "platform/Localization.h"

#include <QCoreApplication>

namespace platform {

QString localizedText(const QString& key, const QString& defaultText) {
    const QByteArray k = key.toUtf8();
    const QString t = QCoreApplication::translate("Tillvik", k.constData());
    // translate() hands the key back unchanged when nobody translates it.
    return t == key ? defaultText : t;
}

} // namespace platform
