#include "platform/CaseFold.h"

#include <sqlcipher/sqlite3.h>

namespace platform {

QString foldCase(const QString& text) {
    return text.toCaseFolded();
}

namespace {

// Searches call this for every searched column of every product, so text of ASCII letters only
// (most of a catalogue) is folded byte by byte without leaving the engine's memory; only text
// with other letters goes through QString.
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
    bool ascii = true;
    bool upper = false;
    for (int i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (c >= 0x80) {
            ascii = false;
            break;
        }
        upper = upper || (c >= 'A' && c <= 'Z');
    }
    if (ascii && !upper) {
        sqlite3_result_text(context, reinterpret_cast<const char*>(text), size, SQLITE_TRANSIENT);
        return;
    }
    if (ascii) {
        auto* out = static_cast<char*>(sqlite3_malloc(size + 1));
        if (!out) {
            sqlite3_result_error_nomem(context);
            return;
        }
        for (int i = 0; i < size; ++i) {
            const unsigned char c = text[i];
            out[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
        out[size] = '\0';
        sqlite3_result_text(context, out, size, sqlite3_free);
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
