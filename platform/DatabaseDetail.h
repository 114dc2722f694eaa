// Helpers the database object's source files share; not for use outside them.
#pragma once

#include <QString>

namespace platform {

// Leading number of a text, as the engine converts text to a number ("12abc" gives 12).
double leadingNumber(const QString& text);
// A text read as a flag: "true" in any case, or a leading number other than 0, spaces around
// either ignored.
bool booleanOfText(const QString& text);
// A table or column name quoted for SQL text, its double quotes doubled.
QString quotedName(const QString& name);

} // namespace platform
