// SQL pieces shared by the product window's searches: LIKE patterns that match typed text as
// itself.
#pragma once

#include <QString>

namespace productsql {

// Text for a LIKE pattern with "\", "%" and "_" escaped by "\"; the statement says kEscape.
inline QString likeLiteral(const QString& text) {
    QString out = text;
    out.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return out;
}

inline const QString kEscape = QStringLiteral(" escape '\\'");

} // namespace productsql
