// The one key by which a name that stands for a row (a barcode, a supplier, a family, a category,
// a colour, a size, a custom field's value, a login) is stored, checked and found: its text
// without blanks at the ends, every space inside it (no-break, thin, ideographic, a tab) as one
// plain blank however many come together, the invisible characters (zero-width space, soft
// hyphen, byte order mark, a joiner outside an emoji) left out, in one Unicode form (composed,
// NFC, as most keyboards type it; text pasted from PDFs and some systems' files arrives
// decomposed), with every letter case-folded (Swedish å ä ö, French é, Greek with its final
// sigma, Cyrillic), not only A-Z. The Turkish I, ı, İ and i are one letter in every language, so
// "IŞIK", "Işık" and "ışık" are one name whatever the locale. The same key is computed in C++
// (nameKey) and inside SQL as casefold(x), so a bound key compared with casefold(column) gives
// one answer on both sides. foldCase is the key without the trimming, for patterns whose blank
// at an end is part of what is sought; LIKE's own wildcards and escape character are left as
// they are.
#pragma once

#include <QString>

struct sqlite3;

namespace platform {

// The text with plain blanks, composed (NFC) and with every letter in its case-folded form.
QString foldCase(const QString& text);
// The text as a name is stored: without blanks at the ends, each run of inner spaces one plain
// blank, no invisible characters, composed (NFC). Its letter case is kept, as typed or as a list
// spells it.
QString normalName(const QString& text);
// The key a name is compared by: normalName, folded. What casefold(x) returns in SQL.
QString nameKey(const QString& text);
// Whether two texts are one name: the same key.
bool sameFolded(const QString& a, const QString& b);

// Makes casefold(x) known on the connection: NULL stays NULL, any other value is read as text
// and returned as its key (nameKey), as text. False when the engine refused it.
bool registerCaseFold(sqlite3* db);

} // namespace platform
