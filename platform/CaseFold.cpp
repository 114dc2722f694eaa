#include "platform/CaseFold.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>

namespace platform {

QString foldCase(const QString& text) {
    QString composed = text.normalized(QString::NormalizationForm_C);
    // Folded on its own İ would keep its dot (i and a combining dot above), a key that no
    // small i typed on any keyboard matches.
    composed.replace(QChar(0x0130), QLatin1Char('i'));
    // Folding can leave a letter that composes with the mark after it (J with a caron folds to
    // j and a caron, which is one letter, ǰ), so the folded text is composed again.
    return composed.toCaseFolded().normalized(QString::NormalizationForm_C);
}

QString normalName(const QString& text) {
    return text.trimmed().normalized(QString::NormalizationForm_C);
}

QString nameKey(const QString& text) {
    return foldCase(text.trimmed());
}

bool sameFolded(const QString& a, const QString& b) {
    return nameKey(a) == nameKey(b);
}

namespace {

// Whether the bytes end (or begin) with a blank that QString::trimmed removes: ASCII's tab to
// carriage return and space, or U+0085 and the no-break space U+00A0 (C2 85, C2 A0). The
// length of that blank in bytes, 0 when there is none.
int blankAt(const char* text, int from, int to, bool atEnd) {
    const auto byte = [text](int i) { return static_cast<unsigned char>(text[i]); };
    const int one = atEnd ? to - 1 : from;
    if (to - from >= 1 && (byte(one) == ' ' || (byte(one) >= 0x09 && byte(one) <= 0x0D)))
        return 1;
    const int lead = atEnd ? to - 2 : from;
    // C2 is a lead byte, never the second byte of a letter, so C2 85 at the end is that blank.
    if (to - from >= 2 && byte(lead) == 0xC2 && (byte(lead + 1) == 0x85 || byte(lead + 1) == 0xA0))
        return 2;
    return 0;
}

// Folds text of ASCII and Latin-1 letters straight from its UTF-8 bytes, as nameKey would:
// A-Z and the capitals U+00C0-U+00DE but the sign U+00D7 (two bytes, C3 80-9E) move to their
// small letters, which keeps the length, and the blanks at the ends go. Such text is composed
// already (no letter of it decomposes, no mark can follow). Returns null when a character
// outside that range may fold or compose (the micro sign U+00B5 folds to the Greek mu), and
// nameKey must do it; *length is the folded text's length in bytes.
char* foldLatin1(const unsigned char* text, int size, int* length) {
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
    int from = 0;
    int to = size;
    while (int n = blankAt(out, from, to, false))
        from += n;
    while (int n = blankAt(out, from, to, true))
        to -= n;
    if (from > 0)
        std::memmove(out, out + from, static_cast<size_t>(to - from));
    *length = to - from;
    out[*length] = '\0';
    return out;
}

// Searches call this for every product or customer they look at, so text in ASCII and Latin-1
// letters (most of a Swedish, French or German shop's) is folded without leaving the engine's
// memory; only text with other letters goes through QString. A name compared whole with a key
// matches with blanks at its ends; a pattern sought in it finds it as before, since only the
// ends are trimmed.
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
    int length = 0;
    if (char* folded = foldLatin1(text, size, &length)) {
        sqlite3_result_text(context, folded, length, sqlite3_free);
        return;
    }
    const QByteArray folded =
        nameKey(QString::fromUtf8(reinterpret_cast<const char*>(text), size)).toUtf8();
    sqlite3_result_text(context, folded.constData(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

bool registerCaseFold(sqlite3* db) {
    return sqlite3_create_function_v2(db, "casefold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      caseFoldFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace platform
