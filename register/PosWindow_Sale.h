// Helpers shared by the register's sale-line files: rounding to cents, a line's margin and the
// stock holds each sale line keeps in its row.
#pragma once

#include <QString>

#include "model/InventoryManager.h"

class QColor;
class QPainter;
namespace platform {
class ListBox;
}
class PosWindow;

namespace possale {

inline const QString kAmountPattern = QStringLiteral("-###,###,##0.00");

// An amount rounded to cents as the totals round it ("-###,###,###.##" read back).
double cents(double value);

// Margin of a line total against the cost of its units: with prices including the taxes the
// sale's rates are worked out of the total first (a tax the product is exempt from is not).
double lineMargin(const PosWindow& w, double total, double cost, bool tax1Exempt, bool tax2Exempt);

// The free-stock badge of a list row whose column 0 holds a product ID, read afresh: a rounded
// box from (x, y - rise), as wide as the column less 9, in `green` with the figure when stock is free,
// orange with "0" when none is, red with "0" when the stock cannot be read; the figure in white
// bold on the baseline y.
void paintStockBadge(QPainter& g, const platform::ListBox& list, int row, int column, int x, int y, int rise,
                     int height, const QColor& green);

// The stock holds of a sale line, kept as the row's tag (none for rows without holds).
StockHolds rowHolds(const platform::ListBox& lines, int row);
void setRowHolds(platform::ListBox& lines, int row, const StockHolds& holds);

} // namespace possale
