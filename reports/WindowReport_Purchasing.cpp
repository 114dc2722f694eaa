// The purchasing reports of the report window: the items of the purchase orders of a period in
// one state, and the stock layers created in a period.

#include <QHash>
#include <limits>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/Database.h"
#include "platform/RadioButton.h"
#include "reports/ReportFrame.h"
#include "reports/ReportRows.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;
using ModUtil::space;
using ReportFrame::chars;
using ReportFrame::numberCell;

namespace {
using ModUtil::appendSpaced;
using ReportFrame::appendCharsCell;
using ReportFrame::amountText;
using ReportFrame::appendNumberCell;

// The short date text of each stored day, made once per day of a run. Only the date is wanted,
// so a stored "yyyy-MM-dd ..." is read without going through the time zone, which costs a file
// look-up per row; other forms go through the record set's own reading.
class DayTexts {
  public:
    // Holds the window by reference, so it must not outlive it; each report makes its own on the
    // stack, and the cached texts go when the run ends.
    explicit DayTexts(const WindowReport& w) : w_(w) {}
    // Gives a reference into the cache that is good until the next call, since a later insert may
    // move the hash's entries. Both callers append it to the line at once.
    const QString& operator()(const ReportRows& rs, int r, int c) {
        const QStringView stored = rs.view(r, c);
        // Rows of one order or one receiving day come together: the last day's text is kept.
        if (last_ && stored.left(10) == lastStored_)
            return *last_;
        // Copied out of the view, which owns no text and so can't be kept for comparing with later
        // rows.
        lastStored_ = stored.left(10).toString();
        last_ = &day(rs, r, c, stored);
        return *last_;
    }

  private:
    // Finds or makes the text of a day that differs from the last one. "2024-03-05 14:20:00" is
    // cut to "2024-03-05" and read as an ISO date; text that gives no valid date is read again
    // through the field.
    const QString& day(const ReportRows& rs, int r, int c, QStringView stored) {
        QDate day = QDate::fromString(stored.left(10), Qt::ISODate);
        if (!day.isValid())
            day = rs.field(r, c).dateValue().date();
        // Rows without a valid date share one entry, under a key that no real Julian day has.
        const qint64 key = day.isValid() ? day.toJulianDay() : std::numeric_limits<qint64>::min();
        auto found = texts_.find(key);
        // Midnight is taken in UTC because it exists there on every day, while a local zone can
        // skip it when the clocks change.
        if (found == texts_.end())
            found = texts_.insert(key, w_.dateToString(QDateTime(day, QTime(0, 0), Qt::UTC)));
        return *found;
    }

    const WindowReport& w_;
    QHash<qint64, QString> texts_;
    QString lastStored_;
    // Null until the first row. The null test has to come before the comparison: lastStored_
    // starts empty, so an empty stored date in the first row would match it and a null pointer
    // would be read.
    const QString* last_ = nullptr;
};

// The cells both dated lists of bought items end with: supplier, description, code, quantity,
// unit amount and line amount.
struct ItemColumns {
    // Column positions, looked up once per report. The unit amount isn't among them because one
    // report takes it from price and the other from cost, so the caller passes the value.
    int supplier, description, code, qty;
};

// Appends 30 + 30 + 20 + 12 + 12 + 14 = 118 characters' worth of columns, in the order of both
// headings. A width changed here must be changed in both headings and both total lines too.
void appendItemCells(QString& out, const ReportRows& rs, int r, const ItemColumns& c, double unit) {
    appendCharsCell(out, rs.view(r, c.supplier), 1, 27, 30);
    appendCharsCell(out, rs.view(r, c.description), 1, 27, 30);
    appendSpaced(out, rs.view(r, c.code), 20, 0);
    appendNumberCell(out, rs.text(r, c.qty), 12, 1);
    appendNumberCell(out, amountText(unit), 12, 1);
    // The line amount is worked out here, not read: 3 pieces at 2.50 give 7.50.
    appendNumberCell(out, amountText(rs.real(r, c.qty) * unit), 14, 1);
}
} // namespace

void WindowReport::viewMonthlyPurchase() {
    const auto* completedButton = control<platform::RadioButton>("rbPOCompleted");
    // If the button isn't found, the report lists the pending orders, as it does when the button
    // is off.
    const bool completed = completedButton && completedButton->value();
    const QDateTime printDate = now();
    beginReport(10, 10, 8);
    for (const QString& l : ReportFrame::header("Purchase Order Report", printDate))
        line(l);
    line(ReportFrame::periodLine(fromDate, toDate));
    line(QStringLiteral("PO State: ") + (completed ? "Completed" : "Pending"));
    line();
    line(space("Date", 14, 0) + space("PO", 14, 0) + space("Supplier", 30, 0) +
         space(Prefs::Pref_NewDescriptionName, 30, 0) + space(Prefs::Pref_NewProductCodeName, 20, 0) +
         space("Qty", 12, 1) + space("Price", 12, 1) + space("Amount", 14, 1));
    line(ReportFrame::rule(151));

    // Void orders and void items are never listed.
    QVariantList params = ReportFrame::periodBounds(fromDate, toDate);
    // The state goes after the two period bounds, matching the order of the question marks in the
    // select.
    params << (completed ? 1 : 0);
    ReportRows rs;
    // An order without items in the listed states gives no row. No order is asked for, so the code
    // below may gain from neighbouring rows of one order but doesn't rely on them.
    if (!openRows(rs,
                  "select a.id, a.creationdate, a.supplierName, b.productDescription, b.productcode, "
                  "b.price, b.deliveredQty from PO a, POItem b "
                  "where a.creationDate >= ? and a.creationDate <= ? and a.id = b.poid "
                  "and a.status = ? and b.status in (0,1,2,4)",
                  params))
        return reportFailed();
    const int idColumn = rs.column("id"), createdColumn = rs.column("CreationDate"),
              supplierColumn = rs.column("supplierName"), descriptionColumn = rs.column("productDescription"),
              codeColumn = rs.column("ProductCode"), priceColumn = rs.column("price"),
              qtyColumn = rs.column("deliveredQty");
    const ItemColumns items{supplierColumn, descriptionColumn, codeColumn, qtyColumn};
    DayTexts dayText(*this);
    double totalQty = 0, totalAmount = 0;
    QString out, poNumber;
    int po = 0;
    // Makes the first row format its number even if its id is 0, the value po starts with;
    // otherwise the PO cell would be blank.
    bool first = true;
    // A false result ends the report here, with no closing rule or totals.
    if (!writeRows(rs, [&](int r) {
            const double qty = rs.real(r, qtyColumn);
            const double price = rs.real(r, priceColumn);
            // One string serves all the rows, so it's emptied before the first cell is appended.
            out.resize(0);
            appendCharsCell(out, dayText(rs, r, createdColumn), 1, 10, 14);
            // The number is formatted only when the id changes, yet printed on each row: ids 7, 7,
            // 9 are formatted twice and printed three times.
            if (first || rs.integer32(r, idColumn) != po) {
                first = false;
                po = rs.integer32(r, idColumn);
                poNumber = ModUtil::formatPONumber(po);
            }
            appendSpaced(out, poNumber, 14, 0);
            appendItemCells(out, rs, r, items, price);
            line(out);
            totalQty += rs.integer32(r, qtyColumn);
            // Adds up the products themselves, not the formatted amounts printed on the lines.
            totalAmount += qty * price;
        }))
        return;
    line(ReportFrame::rule(151));
    // The 108 blanks span the columns before Qty: 14 + 14 + 30 + 30 + 20. The 12 after the
    // quantity leave the Price column empty, as unit prices have no total.
    line(space("", 108, 0) + numberCell(ReportFrame::numberText(totalQty), 12, 1) + space("", 12, 1) +
         numberCell(amountText(totalAmount), 14, 1));
}

void WindowReport::viewInventory() {
    const QDateTime printDate = now();
    beginReport(10, 10, 8);
    for (const QString& l : ReportFrame::header("Inventory Creation", printDate))
        line(l);
    line(ReportFrame::periodLine(fromDate, toDate));
    line();
    line();
    line(space("Date", 14, 0) + space("Supplier", 30, 0) + space(Prefs::Pref_NewDescriptionName, 30, 0) +
         space(Prefs::Pref_NewProductCodeName, 20, 0) + space("Qty", 12, 1) + space("Price", 12, 1) +
         space("Amount", 14, 1));
    line(ReportFrame::rule(140));

    // The layers are read a group of rows at a time, never held whole.
    ReportRows rs;
    // The quantity is the layer's originalqty. Description and code come from the product's own
    // row, and a layer whose product has no row is left out by the join.
    if (!openRows(rs,
                  "Select a.supplierName, a.originalqty, a.cost, a.creationdate, b.description, "
                  "b.productcode from Inventory a, Product b "
                  "where a.creationDate >= ? and a.creationDate <= ? and a.productid = b.id",
                  ReportFrame::periodBounds(fromDate, toDate)))
        return reportFailed();
    const int supplierColumn = rs.column("supplierName"), qtyColumn = rs.column("originalqty"),
              costColumn = rs.column("cost"), createdColumn = rs.column("CreationDate"),
              descriptionColumn = rs.column("description"), codeColumn = rs.column("ProductCode");
    const ItemColumns items{supplierColumn, descriptionColumn, codeColumn, qtyColumn};
    DayTexts dayText(*this);
    double totalQty = 0, totalAmount = 0;
    QString out;
    if (!writeRows(rs, [&](int r) {
            const double qty = rs.real(r, qtyColumn);
            const double cost = rs.real(r, costColumn);
            out.resize(0);
            appendCharsCell(out, dayText(rs, r, createdColumn), 1, 10, 14);
            // The layer's cost takes the place of the order's price, so the Price column shows
            // cost and the Amount column quantity times cost.
            appendItemCells(out, rs, r, items, cost);
            line(out);
            totalQty += rs.integer32(r, qtyColumn);
            totalAmount += qty * cost;
        }))
        return;
    line(ReportFrame::rule(140));
    // Without a PO column the blanks are 14 fewer than in the purchase order report: 14 + 30 + 30
    // + 20 = 94.
    line(space("", 94, 0) + numberCell(ReportFrame::numberText(totalQty), 12, 1) + space("", 12, 1) +
         numberCell(amountText(totalAmount), 14, 1));
}
