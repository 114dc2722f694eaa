#include "platform/CaseFold.h"

#include <sqlcipher/sqlite3.h>

namespace platform {

QString foldCase(const QString& text) {
    return text.toCaseFolded();
}

bool sameFolded(const QString& a, const QString& b) {
    return foldCase(a) == foldCase(b);
}

namespace {

// Folds text of ASCII and Latin-1 letters straight from its UTF-8 bytes, as foldCase would:
// A-Z and the capitals U+00C0-U+00DE but the sign U+00D7 (two bytes, C3 80-9E) move to their
// small letters, which keeps the length. Returns null when a character outside that range may
// fold (the micro sign U+00B5 folds to the Greek mu), and foldCase must do it.
char* foldLatin1(const unsigned char* text, int size) {
    auto* out = static_cast<char*>(sqlite3_malloc(size + 1));
    if (!out)
        return nullptr;
    for (int i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            out[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            continue;
        }
        const unsigned char next = i + 1 < size ? text[i + 1] : 0;
        if (c == 0xC3 && next >= 0x80 && next <= 0xBF) {
            out[i] = static_cast<char>(c);
            out[++i] = static_cast<char>(next <= 0x9E && next != 0x97 ? next + 0x20 : next);
        } else if (c == 0xC2 && next >= 0x80 && next <= 0xBF && next != 0xB5) {
            out[i] = static_cast<char>(c);
            out[++i] = static_cast<char>(next);
        } else {
            sqlite3_free(out);
            return nullptr;
        }
    }
    out[size] = '\0';
    return out;
}

// Searches call this for every product or customer they look at, so text in ASCII and Latin-1
// letters (most of a Swedish, French or German shop's) is folded without leaving the engine's
// memory; only text with other letters goes through QString.
void caseFoldFunction(sqlite3_context* context, int, sqlite3_value** args) {
    sqlite3_value* value = args[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = sqlite3_value_text(value);
    const int size = sqlite3_value_bytes(value);
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (char* folded = foldLatin1(text, size)) {
        sqlite3_result_text(context, folded, size, sqlite3_free);
        return;
    }
    const QByteArray folded =
        foldCase(QString::fromUtf8(reinterpret_cast<const char*>(text), size)).toUtf8();
    sqlite3_result_text(context, folded.constData(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

bool registerCaseFold(sqlite3* db) {
    return sqlite3_create_function_v2(db, "casefold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      caseFoldFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace platform
