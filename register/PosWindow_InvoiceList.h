// The invoice list of the find-invoice page: its columns, the select every finder fills it
// with, and the weighted customer search behind the search by name.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Database;
}

namespace posinvoices {

// Columns of ListBoxInvoice (one row per invoice).
enum Column {
    ColID = 0,
    ColType = 1,
    ColDate = 2,
    ColSubTotal = 3,
    ColTaxApplied = 4,
    ColTotal = 5,
    ColPaymentType = 6,
    ColPaymentAmount = 7,
    ColChange = 8,
    ColCardNumber = 9,
    ColUserID = 10,
    ColRefundable = 11, // "1" when the invoice may be refunded now, else "0"
    ColCustomerID = 12,
    ColCustomerName = 13,
};

// "select <the fourteen columns> from Invoice i " (the caller adds the conditions); column 11
// holds the refundable marker worked out per invoice.
QString listSelect();
// The SQL expression of the marker for the invoice row aliased i.
QString refundableExpression();

// A LIKE pattern that finds the word anywhere, its %, _ and \ taken literally (escape '\').
QString likeContains(const QString& word);
// The words of a customer search text: trimmed, case-folded, cut at spaces and commas; empty
// words are dropped.
QStringList customerSearchWords(const QString& text);

} // namespace posinvoices
