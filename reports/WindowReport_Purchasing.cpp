// The purchasing reports of the report window: the items of the purchase orders of a period in
// one state, and the stock layers created in a period.

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/Database.h"
#include "platform/RadioButton.h"
#include "reports/ReportFrame.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;
using ModUtil::space;
using ReportFrame::chars;
using ReportFrame::numberCell;

namespace {
QString amountText(double amount) {
    return ModUtil::cFormat(amount, QStringLiteral("-###,###,##0.00"));
}

// The day of a stored date-time, for the short date text. Only the date is wanted, so a stored
// "yyyy-MM-dd ..." is read without going through the time zone, which costs a file look-up per
// row; other forms go through the record set's own reading.
QDateTime dayOf(const platform::DatabaseField& field) {
    const QString text = field.stringValue();
    QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    if (!day.isValid())
        day = field.dateValue().date();
    return QDateTime(day, QTime(0, 0), Qt::UTC);
}
} // namespace

void WindowReport::viewMonthlyPurchase() {
    const auto* completedButton = control<platform::RadioButton>("rbPOCompleted");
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
    params << (completed ? 1 : 0);
    auto rs =
        reportSelect("select a.id, a.creationdate, a.supplierName, b.productDescription, b.productcode, "
                     "b.productColor, b.productsize, b.price, b.deliveredQty from PO a, POItem b "
                     "where a.creationDate >= ? and a.creationDate <= ? and a.id = b.poid "
                     "and a.status = ? and b.status in (0,1,2,4)",
                     params);
    if (!rs)
        return reportFailed();
    double totalQty = 0, totalAmount = 0;
    setProgress(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        const double qty = rs->field("deliveredQty").doubleValue();
        const double price = rs->field("price").doubleValue();
        line(space(chars(dateToString(dayOf(rs->field("CreationDate"))), 1, 10), 14, 0) +
             space(ModUtil::formatPONumber(rs->field("id").integerValue()), 14, 0) +
             space(chars(rs->field("supplierName").stringValue(), 1, 27), 30, 0) +
             space(chars(rs->field("productDescription").stringValue(), 1, 27), 30, 0) +
             space(rs->field("ProductCode").stringValue(), 20, 0) +
             numberCell(rs->field("deliveredQty").stringValue(), 12, 1) +
             numberCell(amountText(price), 12, 1) + numberCell(amountText(qty * price), 14, 1));
        totalQty += rs->field("deliveredQty").integerValue();
        totalAmount += qty * price;
        advanceProgress();
        if (!yieldToEvents())
            return;
    }
    line(ReportFrame::rule(151));
    line(space("", 108, 0) + numberCell(ReportFrame::numberText(totalQty), 12, 1) + space("", 12, 1) +
         numberCell(amountText(totalAmount), 14, 1));
    flushView();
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

    auto rs = reportSelect("Select a.supplierName, a.originalqty, a.cost, a.creationdate, b.description, "
                           "b.productcode, b.color, b.size from Inventory a, Product b "
                           "where a.creationDate >= ? and a.creationDate <= ? and a.productid = b.id",
                           ReportFrame::periodBounds(fromDate, toDate));
    if (!rs)
        return reportFailed();
    double totalQty = 0, totalAmount = 0;
    setProgress(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        const double qty = rs->field("originalqty").doubleValue();
        const double cost = rs->field("cost").doubleValue();
        line(space(chars(dateToString(dayOf(rs->field("CreationDate"))), 1, 10), 14, 0) +
             space(chars(rs->field("supplierName").stringValue(), 1, 27), 30, 0) +
             space(chars(rs->field("description").stringValue(), 1, 27), 30, 0) +
             space(rs->field("ProductCode").stringValue(), 20, 0) +
             numberCell(rs->field("originalqty").stringValue(), 12, 1) + numberCell(amountText(cost), 12, 1) +
             numberCell(amountText(qty * cost), 14, 1));
        totalQty += rs->field("originalqty").integerValue();
        totalAmount += qty * cost;
        advanceProgress();
        if (!yieldToEvents())
            return;
    }
    line(ReportFrame::rule(140));
    line(space("", 94, 0) + numberCell(ReportFrame::numberText(totalQty), 12, 1) + space("", 12, 1) +
         numberCell(amountText(totalAmount), 14, 1));
    flushView();
}
