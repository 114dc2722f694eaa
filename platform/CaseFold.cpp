#include "platform/CaseFold.h"

#include <sqlcipher/sqlite3.h>

#include <vector>

namespace platform {

namespace {

// Characters that show nothing and take no room: the soft hyphen, the zero-width space, joiner
// and non-joiner, the direction marks, the word joiner and invisible operators, the byte order
// mark (a zero-width no-break space inside text) and the Mongolian vowel separator.
bool isInvisible(char32_t c) {
    return c == 0x00AD || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) ||
           c == 0xFEFF;
}

// Emoji the joiner makes one picture of: symbols, with their presentation selector or skin tone.
bool isPictureSymbol(char32_t c) {
    return QChar::category(c) == QChar::Symbol_Other;
}
bool isPictureModifier(char32_t c) {
    return c == 0xFE0F || (c >= 0x1F3FB && c <= 0x1F3FF);
}

std::vector<char32_t> codePoints(const QString& text) {
    std::vector<char32_t> out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            out.push_back(c.unicode());
        }
    }
    return out;
}

// Whether plainBlanks would change the text: a space other than one plain blank between two
// other characters (or at an end, when not trimmed), or an invisible character. Most names need
// nothing and are returned shared.
bool needsPlainBlanks(const QString& text, bool trim) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == ' ') {
            if ((trim && (i == 0 || i == n - 1)) || (i + 1 < n && text.at(i + 1).isSpace()))
                return true;
        } else if (c.isSpace() || isInvisible(c.unicode())) {
            return true;
        }
    }
    return false;
}

// Every space a name holds (the no-break and thin spaces, the ideographic space, a tab) as the
// one plain blank it reads as, a run of them as one, the invisible characters left out, and the
// zero-width joiner kept only between two symbols, where it makes one emoji of them. With trim,
// no blank is left at either end.
QString plainBlanks(const QString& text, bool trim) {
    if (!needsPlainBlanks(text, trim))
        return text;
    const std::vector<char32_t> codes = codePoints(text);
    QString out;
    out.reserve(text.size());
    bool blank = false;
    const auto keepsJoiner = [&codes](size_t i) {
        size_t before = i;
        while (before > 0 && isPictureModifier(codes[before - 1]))
            --before;
        return before > 0 && i + 1 < codes.size() && isPictureSymbol(codes[before - 1]) &&
               isPictureSymbol(codes[i + 1]);
    };
    for (size_t i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        if (QChar::isSpace(c)) {
            blank = true;
            continue;
        }
        if ((c == 0x200D && !keepsJoiner(i)) || (c != 0x200D && isInvisible(c)))
            continue;
        if (blank && (!out.isEmpty() || !trim))
            out += QLatin1Char(' ');
        blank = false;
        out += QStringView(QChar::fromUcs4(c));
    }
    if (blank && !trim)
        out += QLatin1Char(' ');
    return out;
}

// The folding once the blanks are plain: composed, the Turkish i's made one letter, folded.
QString foldPlain(const QString& plain) {
    QString composed = plain.normalized(QString::NormalizationForm_C);
    // Turkish writes I and ı, İ and i as two pairs; other languages' folding makes İ a dotted i
    // and leaves ı alone, so "IŞIK", "Işık" and "ışık" would be three names. All four are one
    // letter here, in every language.
    composed.replace(QChar(0x0130), QLatin1Char('i'));
    composed.replace(QChar(0x0131), QLatin1Char('i'));
    QString folded = composed.toCaseFolded();
    // An İ made small by other languages' rules keeps its dot as a mark: the i has one already.
    folded.replace(QStringLiteral("i\u0307"), QStringLiteral("i"));
    // Folding can leave a letter that composes with the mark after it (J with a caron folds to
    // j and a caron, which is one letter, ǰ), so the folded text is composed again.
    return folded.normalized(QString::NormalizationForm_C);
}

} // namespace

QString foldCase(const QString& text) {
    return foldPlain(plainBlanks(text, false));
}

QString normalName(const QString& text) {
    return plainBlanks(text, true).normalized(QString::NormalizationForm_C);
}

QString nameKey(const QString& text) {
    return foldPlain(plainBlanks(text, true));
}

bool sameFolded(const QString& a, const QString& b) {
    return nameKey(a) == nameKey(b);
}

namespace {

// Folds text of ASCII and Latin-1 letters straight from its UTF-8 bytes, as nameKey would:
// A-Z and the capitals U+00C0-U+00DE but the sign U+00D7 (two bytes, C3 80-9E) move to their
// small letters, which keeps the length; a blank (space, tab to carriage return, U+0085 and the
// no-break space, C2 85 and C2 A0) is one plain blank between other characters and nothing at
// the ends, however many come together, and the soft hyphen (C2 AD) is left out. Such text is
// composed already (no letter of it decomposes, no mark can follow). Returns null when a
// character outside that range may fold or compose (the micro sign U+00B5 folds to the Greek
// mu), and nameKey must do it; *length is the folded text's length in bytes.
char* foldLatin1(const unsigned char* text, int size, int* length) {
    auto* out = static_cast<char*>(sqlite3_malloc(size + 1));
    if (!out)
        return nullptr;
    int n = 0;
    bool blank = false;
    const auto put = [&](unsigned char c) {
        if (blank && n > 0)
            out[n++] = ' ';
        blank = false;
        out[n++] = static_cast<char>(c);
    };
    for (int i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            if (c == ' ' || (c >= 0x09 && c <= 0x0D))
                blank = true;
            else
                put(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            continue;
        }
        const unsigned char next = i + 1 < size ? text[i + 1] : 0;
        if (c == 0xC2 && (next == 0x85 || next == 0xA0)) {
            blank = true;
            ++i;
        } else if (c == 0xC2 && next == 0xAD) {
            ++i;
        } else if (c == 0xC3 && next >= 0x80 && next <= 0xBF) {
            put(c);
            out[n++] = static_cast<char>(next <= 0x9E && next != 0x97 ? next + 0x20 : next);
            ++i;
        } else if (c == 0xC2 && next >= 0x80 && next <= 0xBF && next != 0xB5) {
            put(c);
            out[n++] = static_cast<char>(next);
            ++i;
        } else {
            sqlite3_free(out);
            return nullptr;
        }
    }
    *length = n;
    out[n] = '\0';
    return out;
}

// Searches call this for every product or customer they look at, so text in ASCII and Latin-1
// letters (most of a Swedish, French or German shop's) is folded without leaving the engine's
// memory; only text with other letters goes through QString. A name compared whole with a key
// matches with blanks at its ends; a pattern sought in it (folded by foldCase, which makes its
// blanks plain the same way) finds it wherever its inner blanks read alike.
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
