// SQL pieces shared by the product window's searches: LIKE patterns that match typed text as
// itself.
#pragma once

#include <QString>

#include "platform/CaseFold.h"

namespace productsql {

// Text for a LIKE pattern with "\", "%" and "_" escaped by "\"; the statement says kEscape.
inline QString likeLiteral(const QString& text) {
    QString out = text;
    out.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return out;
}

inline const QString kEscape = QStringLiteral(" escape '\\'");

// A pattern for "casefold(column) like ?" + kEscape: the text anywhere, in any letter case,
// compared by its key, so blanks typed at its ends are not sought.
inline QString foldedContains(const QString& text) {
    return "%" + likeLiteral(platform::nameKey(text)) + "%";
}

} // namespace productsql
