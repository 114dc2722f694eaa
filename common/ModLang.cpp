// The localisable texts, each asked of the platform's look-up with its key and English default.
#include "common/ModLang.h"

#include "platform/Localization.h"

namespace ModLang {

#define MODLANG_DEFINE(name, text)                                                                           \
    QString name() {                                                                                         \
        return platform::localizedText(QStringLiteral("ModLang." #name), QStringLiteral(text));              \
    }
MODLANG_TEXTS(MODLANG_DEFINE)
#undef MODLANG_DEFINE

std::vector<std::pair<QString, QString>> allTexts() {
    return {
#define MODLANG_ENTRY(name, text) {QStringLiteral("ModLang." #name), name()},
        MODLANG_TEXTS(MODLANG_ENTRY)
#undef MODLANG_ENTRY
    };
}

} // namespace ModLang
