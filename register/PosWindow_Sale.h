// Helpers shared by the register's sale-line files: a line's margin and the stock holds each
// sale line keeps in its row.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "model/InventoryLayers.h"
#include "model/InventoryManager.h"
#include "platform/Currency.h"
#include "model/StoredTerms.h"

class QColor;
class QPainter;
namespace platform {
class ListBox;
}
class PosWindow;

namespace possale {

inline const QString kAmountPattern = QStringLiteral("-###,###,##0.00");

// An amount of the sale as its labels show it: in the pattern, except that with decimals hidden
// an amount with cents keeps them, so the total shown is the total taken and the change shown
// the change given.
QString amountShown(double value, const QString& pattern = kAmountPattern);

// Margin of a line total against the cost of its units: with prices including the taxes the
// sale's taxes are taken out of the total first, both together as the totals take them (a tax
// the product is exempt from is not).
double lineMargin(const PosWindow& w, double total, double cost, bool tax1Exempt, bool tax2Exempt);

// The total of `qty` units at `price` less `percent` of it: the line dialog's percent discount
// and the discount presets take it alike, so a line keeps its total when it is opened again.
platform::Currency percentOffTotal(double price, double qty, double percent);

// What an invoice discount of `percent` takes off lines coming to `lines`, each side in cents
// as the sale takes it, without what the rounding of the total took off or put on.
platform::Currency invoiceDiscountTaken(platform::Currency lines, double percent);

// Costs the sale's lines of one product on the units the checkout will take for them: the
// lines in their order, each after the lines above it, through the rule the sale itself takes
// stock by; a product without layers, or whose stock is not kept, at its catalogue cost. Sets
// each line's supplier cost and margin and gives how much the sale's margin moved. None (lines
// unchanged) when the stock could not be read. A refund or a stored invoice on view is left.
std::optional<double> costProductLines(PosWindow& w, int productID);

// What the save stores of a line's product, read with its cost.
struct LineProduct {
    QString description;
    bool inventoried = false;
    storedterms::Exemptions exempt;
};
// The layers each line of the sale takes, by row (none for a line whose product keeps no
// stock or that is not costed), its product as read for the plan (none for a line not
// costed), and how much the sale's margin moved.
struct SalePlan {
    std::vector<std::optional<inventorylayers::Takes>> takes;
    std::vector<std::optional<LineProduct>> products;
    double marginMoved = 0.0;
    // A refund's rows: the line of the sale each stems from (its InvoiceItem ID), 0 where that is
    // not known (a line stored by an older version).
    std::vector<int> saleItems;
    // A refund's rows: whether a row's units are given back by its own sale line (else product
    // by product, for a sale whose rows do not name their lines).
    std::vector<bool> byOwnLine;
};
// Plans and costs every line of the sale as costProductLines does, once: the checkout carries
// out these takes, so each line stores the cost of what it takes. None (lines unchanged) when
// the stock could not be read.
std::optional<SalePlan> planSaleLines(PosWindow& w);

// Plans the units each line marked for refund gives back to stock or to damage: those its sale
// line (of saleInvoiceID) took, from the layers it took them from, the units taken last first,
// each line after the lines above it, by the rule InventoryManager gives them back by. A sale
// whose rows do not name their lines (stored by an older version) has the units of all its
// lines of the product and cell given back together. A line stores the cost of what it gives
// back (units its sale has no rows for keep their share of the line's cost), and the line a part
// was split from the cost of the units left with it; the margin of each is its total less its
// cost, as a sale line's, so that the parts' margins add up to the line's. The plan holds each
// marked line's units and every row's sale line by row, and how much the refund's margin moved.
// None (lines unchanged) when the stock could not be read.
std::optional<SalePlan> planRefundLines(PosWindow& w, int saleInvoiceID);

// What the sale that began a refund chain (saleInvoiceID) was paid less what the chain's refunds
// gave back of it, by whichever version stored them: what the refund that takes back the last
// goods gives back. None for a chain that did not begin with a sale paid in full, or when the
// rows cannot be read.
std::optional<platform::Currency> paidNotGivenBack(int saleInvoiceID);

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
