// The localised-string look-up: a key and a default text give the translation for the user's
// language, or the default. Translations come from the Qt translators installed on the
// application (a .qm file loaded at start, or a test's own translator), context "Tillvik".
#pragma once

#include <QString>

namespace platform {

// The translation of key, or defaultText when no installed translator knows the key.
QString localizedText(const QString& key, const QString& defaultText);

} // namespace platform
