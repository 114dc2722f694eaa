// Letter case folded for comparing typed text with stored text, for every letter (Swedish å ä ö,
// French é, Greek, Cyrillic), not only A-Z. The same folding runs in C++ (foldCase) and inside
// SQL as casefold(x), so a folded, bound pattern compared with casefold(column) ignores case the
// same way on both sides. LIKE's own wildcards and escape character are left as they are.
#pragma once

#include <QString>

struct sqlite3;

namespace platform {

// The text with every letter in its case-folded form (QString::toCaseFolded).
QString foldCase(const QString& text);
// Whether two texts are the same once case-folded: what a typed name is matched by.
bool sameFolded(const QString& a, const QString& b);

// Makes casefold(x) known on the connection: NULL stays NULL, any other value is read as text
// and returned folded, as text. False when the engine refused it.
bool registerCaseFold(sqlite3* db);

} // namespace platform
