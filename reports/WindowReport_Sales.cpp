// The invoice reports: sales (invoices of the period with their payments and daily sub totals),
// employee performance (each user's sales and product ranking), outstanding invoices, refunds
// and tax.
#include <QHash>
#include <vector>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/Database.h"
#include "reports/ReportFrame.h"
#include "reports/ReportRows.h"
#include "reports/SalesReportText.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;
using ModUtil::space;
using ReportFrame::numberCell;

namespace {

// The columns of an invoice select joined with its payments: one row per payment of an invoice
// paid by several methods, one row for any other invoice, an invoice's rows together.
struct InvoiceColumns {
    explicit InvoiceColumns(const ReportRows& r)
        : id(r.column("ID")), created(r.column("CreationDate")), type(r.column("PaymentType")),
          card(r.column("CreditCardNumber")), approval(r.column("ApprovalCode")), user(r.column("UserID")),
          payment(r.column("PaymentID")), paidBy(r.column("PaidBy")), paid(r.column("PaidAmount")) {}
    int id, created, type, card, approval, user, payment, paidBy, paid;
};

// The payments joined to an invoice, read with the invoice instead of in a select of their own.
const char* const kPaymentJoin = " left join Payment p on a.PaymentType = 6 and p.InvoiceID = a.ID ";
const char* const kPaymentColumns = ", p.ID as PaymentID, p.PaymentType as PaidBy, p.PaymentAmount as PaidAmount";
// The reports that break on the day list its invoices together, in number order within it. An
// invoice takes the day it is finished on (an outstanding one paid later, a back-dated one), so
// the numbers alone would cut a day in two. The day is the stored text's date part, the one the
// breaks compare.
const char* const kByDayThenNumber = " order by substr(a.CreationDate, 1, 10), a.id asc, p.id asc";

// How an invoice was paid: the "Pay by", card and reference cells of its line, and the payment
// lines under it when it was paid by several methods. Card numbers show their last four digits.
// The cells are written straight into the line, nothing is kept per invoice.
class PayCells {
  public:
    PayCells(const ReportRows& rows, const InvoiceColumns& c, int first, int end, int cardWidth, int payWidth)
        : rows_(rows), c_(c), invoice_(first), cardWidth_(cardWidth), payWidth_(payWidth) {
        const int type = static_cast<int>(rows.integer(first, c.type));
        if (type != 6) {
            payBy_ = ModUtil::getPaymentTypeString(type);
            withCard_ = true;
            return;
        }
        int payments = 0;
        for (int r = first; r < end; ++r)
            if (!rows.isNull(r, c.payment)) {
                if (payments++ == 0)
                    first_ = r;
                end_ = r + 1;
            }
        if (payments == 1) {
            payBy_ = ModUtil::getPaymentTypeString(static_cast<int>(rows.integer(first_, c.paidBy)));
            withCard_ = true;
        } else if (payments > 1) {
            payBy_ = QStringLiteral("Payment By:");
            breakdown_ = true;
        }
    }
    // Pay by, card number and reference.
    void appendInvoiceCells(QString& out) const {
        ModUtil::appendSpaced(out, payBy_, payWidth_, 0);
        appendCardCells(out, withCard_);
    }
    // One line per payment: lead blanks, "(" and the method (inside the Pay by width, or before
    // it), card and reference (none for cash and customer credit), the amount and ")".
    void writePaymentLines(WindowReport& w, QString& out, int lead, bool parenInCell, int blankAfterCard) const {
        if (!breakdown_)
            return;
        for (int r = first_; r < end_; ++r) {
            if (rows_.isNull(r, c_.payment))
                continue;
            const int type = static_cast<int>(rows_.integer(r, c_.paidBy));
            const bool noCard = type == 0 || type == 7;
            const QString method = ModUtil::getPaymentTypeString(type);
            out.resize(0);
            ModUtil::appendSpaced(out, u"", lead, 0);
            if (parenInCell) {
                ModUtil::appendSpaced(out, QString(QLatin1Char('(') + method), payWidth_, 0);
            } else {
                out += QLatin1Char('(');
                ModUtil::appendSpaced(out, method, payWidth_, 0);
            }
            appendCardCells(out, !noCard);
            ModUtil::appendSpaced(out, u"", blankAfterCard, 0);
            ReportFrame::appendNumberCell(out, w.money(rows_.real(r, c_.paid)), 15, 1);
            out += QLatin1Char(')');
            w.line(out);
        }
    }

  private:
    // The invoice's card number and approval code, or as many blanks.
    void appendCardCells(QString& out, bool withCard) const {
        if (!withCard) {
            ModUtil::appendSpaced(out, u"", cardWidth_, 0);
            ModUtil::appendSpaced(out, u"", 10, 0);
            return;
        }
        const QStringView number = rows_.view(invoice_, c_.card);
        ModUtil::appendSpaced(out, number.isEmpty() ? QString() : SalesReportText::maskedCard(number.toString()),
                              cardWidth_, 0);
        ModUtil::appendSpaced(out, rows_.view(invoice_, c_.approval), 10, 0);
    }
    const ReportRows& rows_;
    const InvoiceColumns& c_;
    int invoice_, cardWidth_, payWidth_;
    QString payBy_;
    bool withCard_ = false;
    bool breakdown_ = false;
    int first_ = 0, end_ = 0;
};

// The invoice line and the sub total and total lines share the widths of the nine columns.
QString closingLine(const QString& label, const QString& received, const QString& profit) {
    return space("", 5, 0) + space("", 25, 0) + space("", 15, 0) + space(label, 20, 1) + space("", 15, 0) +
           space("", 20, 0) + space("", 10, 0) + numberCell(received, 15, 1) + numberCell(profit, 17, 1);
}

// The day of a stored date-time text, as a number that changes with the day (0 for none),
// without making a date of it.
int dayNumber(const QDateTime& t) {
    return t.isValid() ? static_cast<int>(t.date().toJulianDay()) : 0;
}
int storedDay(QStringView text) {
    return dayNumber(SalesReportText::storedDateTime(text));
}

} // namespace

void WindowReport::viewSalesReport() {
    const QDateTime printDate = now();
    beginReport(10, 10, 8);
    const QVariantList period = ReportFrame::periodBounds(fromDate, toDate);

    // The invoices are read one at a time (with their payment rows), never held whole.
    ReportRows rs;
    if (!openRows(rs,
                  QStringLiteral("Select a.ID, a.CreationDate, a.PaymentType, a.CreditCardNumber, a.ApprovalCode, "
                                 "a.InvoiceTotal, a.Margin, a.UserID") +
                      kPaymentColumns + " from Invoice a" + kPaymentJoin +
                      "where a.creationDate >= ? and a.creationDate <= ? and a.InvoiceType in (0,6)" +
                      kByDayThenNumber,
                  period))
        return reportFailed();
    const InvoiceColumns c(rs);
    const int totalColumn = rs.column("InvoiceTotal"), marginColumn = rs.column("Margin");

    for (const QString& l : ReportFrame::header("Sales Report", printDate))
        line(l);
    line(SalesReportText::periodLineWithTimes(fromDate, toDate));
    line();
    line(space("#", 5, 0) + space("Date", 25, 0) + space("Invoice #", 15, 0) + space("Employee", 20, 0) +
         space("Pay by", 15, 0) + space("Card Number", 20, 0) + space("Ref Code", 10, 0) +
         space("Received", 15, 1) + space("Profits", 17, 1));
    const QString rule = ReportFrame::rule(142);
    line(rule);

    SalesReportText::UserNames userName;
    SalesReportText::Days days(*this);
    int dayCounter = 1;
    double periodReceived = 0, periodProfit = 0, dayReceived = 0, dayProfit = 0;
    // A day's sub total closes it when the first invoice of another day comes, and after the last.
    auto closeDay = [&] {
        line();
        line(closingLine("Sub Total", money(dayReceived), money(dayProfit)));
        line();
        line();
        dayReceived = dayProfit = 0;
        dayCounter = 1;
    };
    QString out, scratch;
    int day = 0;
    bool any = false;
    if (!writeGroups(rs, c.id, [&] {
            const QDateTime created = SalesReportText::storedDateTime(rs.view(0, c.created));
            const int invoiceDay = dayNumber(created);
            if (any && invoiceDay != day)
                closeDay();
            day = invoiceDay;
            any = true;
            const PayCells pay(rs, c, 0, rs.count(), 20, 15);
            const double total = rs.real(0, totalColumn);
            const double margin = rs.real(0, marginColumn);
            periodProfit += margin;
            dayProfit += margin;
            periodReceived += total;
            dayReceived += total;
            out.resize(0);
            ModUtil::appendSpaced(out, QString::number(dayCounter), 5, 0);
            ModUtil::appendSpaced(out, days.dateTime(created), 25, 0);
            ModUtil::appendSpaced(out, ModUtil::formatInvoiceNumber(static_cast<int>(rs.integer(0, c.id))),
                                  15, 0);
            ModUtil::appendSpaced(out, userName(static_cast<int>(rs.integer(0, c.user))), 20, 0);
            pay.appendInvoiceCells(out);
            appendMoneyCell(out, scratch, total, 15);
            appendMoneyCell(out, scratch, margin, 17);
            line(out);
            ++dayCounter;
            pay.writePaymentLines(*this, out, 65, false, 0);
            advanceProgress();
            return true;
        }))
        return;
    if (any)
        closeDay();
    line(rule);
    line(closingLine("Sales Total", money(periodReceived), money(periodProfit)));
}

void WindowReport::viewEmployeeReport() {
    const QDateTime printDate = now();
    beginReport(13, 13, 8);
    const QVariantList period = ReportFrame::periodBounds(fromDate, toDate);

    auto users = reportSelect("Select ID from User where deleted = 0 order by ID");
    if (!users)
        return reportFailed();
    // Each user by the label that tells two of one name apart, as the Event Log does.
    SalesReportText::UserNames userName;
    // The summary of every user in one grouped select instead of one select per user.
    struct Summary {
        QString count = "0";
        double total = 0, subTotal = 0, margin = 0;
    };
    QHash<int, Summary> summaries;
    {
        auto s = reportSelect(
            "Select UserID, count(*) as Counter, sum(InvoiceSubTotal) as SubTotalSum, "
            "sum(Margin) as MarginSum, sum(InvoiceTotal) as TotalSum from Invoice "
            "where creationDate >= ? and creationDate <= ? and InvoiceType in (0,6) group by UserID",
            period);
        if (!s)
            return reportFailed();
        for (; !s->eof(); s->moveNext())
            summaries.insert(s->field("UserID").integerValue(),
                             {s->field("Counter").stringValue(), s->field("TotalSum").doubleValue(),
                              s->field("SubTotalSum").doubleValue(), s->field("MarginSum").doubleValue()});
    }
    // Every user's ranking in one select, user by user, largest quantity first, read a group of
    // rows at a time.
    ReportRows ranking;
    if (!openRows(ranking,
                  "SELECT a.userid as rankUser, a.productID, sum(a.qty) as counter, "
                  "sum(a.LineTotal) as LineTotalSum, sum(a.Margin) as MarginSum, a.ProductCode, "
                  "a.ProductDescription from InvoiceItem a, Invoice b where a.invoiceid = b.id "
                  "and b.invoicetype in (0,6) and a.creationDate >= ? and a.creationDate <= ? "
                  "and a.InvoiceItemType = 0 group by a.userid, a.productid order by a.userid, counter desc",
                  period))
        return reportFailed();
    const int userColumn = ranking.column("rankUser"), counterColumn = ranking.column("counter"),
              totalColumn = ranking.column("LineTotalSum"), marginColumn = ranking.column("MarginSum"),
              codeColumn = ranking.column("ProductCode"), descriptionColumn = ranking.column("ProductDescription");

    for (const QString& l : ReportFrame::header("Employees Performance Report", printDate))
        line(l);
    line(SalesReportText::periodLineWithTimes(fromDate, toDate));
    line();
    const QString rule = ReportFrame::rule(100);
    line(space("Employee", 20, 0) + space("Invoices", 20, 1) + space("Received", 20, 1) +
         space("Sales", 20, 1) + space("Profits", 20, 1));
    line(rule);
    double received = 0, sales = 0, profits = 0;
    for (users->moveFirst(); !users->eof(); users->moveNext()) {
        const Summary s = summaries.value(users->field("ID").integerValue());
        line(space(userName(users->field("ID").integerValue()), 20, 0) + space(s.count, 20, 1) +
             numberCell(money(s.total), 20, 1) + numberCell(money(s.subTotal), 20, 1) +
             numberCell(money(s.margin), 20, 1));
        received += s.total;
        sales += s.subTotal;
        profits += s.margin;
        if (!yieldToEvents())
            return;
    }
    line(rule);
    line(space("", 20, 0) + space("", 20, 0) + numberCell(money(received), 20, 1) +
         numberCell(money(sales), 20, 1) + numberCell(money(profits), 20, 1));
    line();
    line();

    setProgress(-1);
    // Row r of the ranking's group held; the next group is read when its last row is passed.
    int r = 0;
    bool more = ranking.nextGroup(-1, rowsPerGroup());
    const auto nextRow = [&] {
        advanceProgress();
        if (++r == ranking.count()) {
            r = 0;
            more = ranking.nextGroup(-1, rowsPerGroup());
        }
    };
    QString out;
    for (users->moveFirst(); !users->eof(); users->moveNext()) {
        const int user = users->field("ID").integerValue();
        line();
        line(space(userName(user), 20, 0));
        line(space("#", 10, 0) + space(Prefs::Pref_NewProductCodeName, 20, 0) +
             space(Prefs::Pref_NewDescriptionName, 30, 0) + space("Received", 20, 1) +
             space("Profits", 20, 1));
        line(rule);
        // Rows of users listed before this one were passed already; rows of unlisted users are skipped.
        while (more && ranking.integer(r, userColumn) < user)
            nextRow();
        double userReceived = 0, userProfits = 0;
        for (; more && ranking.integer(r, userColumn) == user; nextRow()) {
            const double lineTotal = ranking.real(r, totalColumn);
            const double margin = ranking.real(r, marginColumn);
            out.resize(0);
            ModUtil::appendSpaced(out, ranking.text(r, counterColumn), 10, 0);
            ModUtil::appendSpaced(out, ranking.view(r, codeColumn), 20, 0);
            ModUtil::appendSpaced(out, ranking.view(r, descriptionColumn), 30, 0);
            ReportFrame::appendNumberCell(out, money(lineTotal), 20, 1);
            ReportFrame::appendNumberCell(out, money(margin), 20, 1);
            line(out);
            userReceived += lineTotal;
            userProfits += margin;
            if (!yieldToEvents())
                return;
        }
        line(rule);
        line(space("", 10, 0) + space("", 20, 0) + space("", 30, 0) + numberCell(money(userReceived), 20, 1) +
             numberCell(money(userProfits), 20, 1));
    }
    // The rows of users after the last one listed are counted, so the bar ends at every row.
    while (more)
        nextRow();
    if (!rowsEnded(ranking))
        return reportFailed();
    endProgress();
}

void WindowReport::viewOutstandingInvoiceReport() {
    const QDateTime printDate = now();
    beginReport(10, 8, 8);
    const QVariantList period = ReportFrame::periodBounds(fromDate, toDate);
    // The customer comes with the invoice instead of one look-up per invoice.
    ReportRows rs;
    if (!openRows(
            rs,
            QStringLiteral("Select a.ID, a.CreationDate, a.PaymentType, a.CreditCardNumber, a.ApprovalCode, "
                           "a.InvoiceTotal, a.PaymentAmount, a.userID, c.id as customerRow, c.firstName, "
                           "c.LastName, c.Phone, c.email") +
                kPaymentColumns + " from Invoice a left join Customers c on c.id = a.customerID" +
                kPaymentJoin +
                "where a.creationDate >= ? and a.creationDate <= ? and a.InvoiceType = 5" + kByDayThenNumber,
            period))
        return reportFailed();
    const InvoiceColumns c(rs);
    const int totalColumn = rs.column("InvoiceTotal"), paidColumn = rs.column("PaymentAmount"),
              customerColumn = rs.column("customerRow"), firstNameColumn = rs.column("firstName"),
              lastNameColumn = rs.column("LastName"), phoneColumn = rs.column("Phone"),
              emailColumn = rs.column("Email");

    for (const QString& l : ReportFrame::header("Outstanding Invoice Report", printDate))
        line(l);
    line(SalesReportText::periodLineWithTimes(fromDate, toDate));
    line();
    line(space("#", 4, 0) + space("Date", 24, 0) + space("Invoice #", 14, 0) + space("Employee", 19, 0) +
         space("Pay by", 14, 0) + space("Card Number", 20, 0) + space("Ref Code", 10, 0) +
         space("Invoice Total", 15, 1) + space("Received", 15, 1) + space("Outstanding", 15, 1));
    line(space("", 4, 0) + space("Customer's Name", 24, 0) + space("Phone", 14, 0) + space("Email", 30, 0));
    const QString rule = ReportFrame::rule(150);
    line(rule);

    SalesReportText::UserNames userName;
    int rowNumber = 1;
    double invoiced = 0, received = 0, outstanding = 0;
    QString out;
    int day = 0;
    bool any = false;
    // Each invoice is read with its payment rows, one at a time.
    if (!writeGroups(rs, c.id, [&] {
            // The numbers start again at 1 with the first invoice of another day.
            const QStringView created = rs.view(0, c.created);
            const int invoiceDay = storedDay(created);
            if (any && invoiceDay != day)
                rowNumber = 1;
            day = invoiceDay;
            any = true;
            const PayCells pay(rs, c, 0, rs.count(), 20, 14);
            const double total = rs.real(0, totalColumn);
            const double paid = rs.real(0, paidColumn);
            invoiced += total;
            received += paid;
            outstanding += total - paid;
            out.resize(0);
            ModUtil::appendSpaced(out, QString::number(rowNumber), 4, 0);
            ModUtil::appendSpaced(out, created, 24, 0);
            ModUtil::appendSpaced(out, ModUtil::formatInvoiceNumber(static_cast<int>(rs.integer(0, c.id))),
                                  14, 0);
            ModUtil::appendSpaced(out, userName(static_cast<int>(rs.integer(0, c.user))), 19, 0);
            pay.appendInvoiceCells(out);
            ReportFrame::appendNumberCell(out, money(total), 15, 1);
            ReportFrame::appendNumberCell(out, money(paid), 15, 1);
            ReportFrame::appendNumberCell(out, money(total - paid), 15, 1);
            line(out);
            ++rowNumber;
            pay.writePaymentLines(*this, out, 61, true, 15);
            if (rs.isNull(0, customerColumn))
                line(space("", 4, 0) + " - " + " - " + " - ");
            else
                line(space("", 4, 0) +
                     space(rs.text(0, firstNameColumn) + " " + rs.text(0, lastNameColumn), 24, 0) +
                     space(rs.text(0, phoneColumn), 14, 0) + space(rs.text(0, emailColumn), 50, 0));
            line();
            advanceProgress();
            return true;
        }))
        return;
    line(rule);
    line(space("", 4, 0) + space("", 24, 0) + space("", 14, 0) + space("Total", 19, 1) + space("", 14, 0) +
         space("", 20, 0) + space("", 10, 0) + numberCell(money(invoiced), 15, 1) +
         numberCell(money(received), 15, 1) + numberCell(money(outstanding), 15, 1));
}

void WindowReport::viewRefundReport() {
    const QDateTime printDate = now();
    beginReport(13, 13, 8);
    // Grouped by product and kind of refund; a fixed order so the same data reads the same.
    ReportRows rs;
    if (!openRows(
            rs,
            "SELECT min(InvoiceID) as InvoiceID, ProductCode, ProductDescription, sum(qty) as QtySum, "
            "sum(LineTotal) as LineTotalSum, InvoiceItemType from InvoiceItem "
            "where creationDate >= ? and creationDate <= ? and (InvoiceItemType = 3 or "
            "InvoiceItemType = 5) group by productid, invoiceitemtype order by productid, invoiceitemtype",
            ReportFrame::periodBounds(fromDate, toDate)))
        return reportFailed();
    const int invoiceColumn = rs.column("InvoiceID"), codeColumn = rs.column("ProductCode"),
              descriptionColumn = rs.column("ProductDescription"), qtyColumn = rs.column("QtySum"),
              amountColumn = rs.column("LineTotalSum"), typeColumn = rs.column("InvoiceItemType");
    for (const QString& l : ReportFrame::header("Refund Report", printDate))
        line(l);
    line(ReportFrame::periodLine(fromDate, toDate));
    line();
    line();
    line();
    line(space("Invoice #", 20, 0) + space(Prefs::Pref_NewProductCodeName, 20, 0) +
         space(Prefs::Pref_NewDescriptionName, 35, 0) + space("Damaged", 10, 0) + space("Qty", 10, 1) +
         space("Refund", 15, 1));
    const QString rule = ReportFrame::rule(110);
    line(rule);
    double qtyTotal = 0, refundTotal = 0;
    QString out;
    if (!writeRows(rs, [&](int r) {
            const double qty = rs.real(r, qtyColumn);
            const double amount = rs.real(r, amountColumn);
            qtyTotal += qty;
            refundTotal += amount;
            out.resize(0);
            ModUtil::appendSpaced(out, ModUtil::formatInvoiceNumber(rs.integer32(r, invoiceColumn)), 20, 0);
            ModUtil::appendSpaced(out, rs.view(r, codeColumn), 20, 0);
            ModUtil::appendSpaced(out, rs.view(r, descriptionColumn), 35, 0);
            ModUtil::appendSpaced(out, rs.integer32(r, typeColumn) == 5 ? u"   Y" : u"", 10, 0);
            ReportFrame::appendNumberCell(out, ModUtil::cFormat(qty, "-###,###,##0"), 10, 1);
            ReportFrame::appendNumberCell(out, money(amount), 15, 1);
            line(out);
        }))
        return;
    line(rule);
    line(space("", 85, 0) + numberCell(ReportFrame::numberText(qtyTotal), 10, 1) +
         numberCell(money(refundTotal), 15, 1));
}

void WindowReport::viewTax() {
    const QDateTime printDate = now();
    beginReport(13, 13, 8);
    auto rs = reportSelect(
        // The taxes received, and the sales less them, as the day end reads them.
        "SELECT sum(InvoiceTotal) as TotalSum, " + ReportFrame::kNotTaxSum + " as SubTotalSum, " +
            ReportFrame::kTaxesSum + " as TaxReceivedSum, sum(TaxReceived) as Tax1ReceivedSum, "
            "sum(Tax2Received) as Tax2ReceivedSum FROM Invoice where creationDate >= ? and "
            "creationDate <= ? and InvoiceType in (0,6)",
        ReportFrame::periodBounds(fromDate, toDate));
    if (!rs)
        return reportFailed();
    auto figure = [&](const char* name) { return money(rs->eof() ? 0.0 : rs->field(name).doubleValue()); };
    for (const QString& l : ReportFrame::header("Tax Report", printDate))
        line(l);
    line("Date : " + ReportFrame::periodLine(fromDate, toDate).mid(9));
    for (int i = 0; i < 4; ++i)
        line();
    line("Income Summary");
    line();
    const QString rule = ReportFrame::rule(110);
    if (Prefs::Pref_UseTax2) {
        line(space("Total Sales", 22, 0) + space(Prefs::Pref_TaxName, 22, 1) +
             space(Prefs::Pref_Tax2Name, 22, 1) + space("Sales - Tax", 44, 1));
        line(rule);
        line(numberCell(figure("TotalSum"), 22, 0) + numberCell(figure("Tax1ReceivedSum"), 22, 1) +
             numberCell(figure("Tax2ReceivedSum"), 22, 1) + numberCell(figure("SubTotalSum"), 44, 1));
    } else {
        line(space("Total Sales", 22, 0) + space(Prefs::Pref_TaxName, 22, 1) + space("Sales - Tax", 66, 1));
        line(rule);
        line(numberCell(figure("TotalSum"), 22, 0) + numberCell(figure("TaxReceivedSum"), 22, 1) +
             numberCell(figure("SubTotalSum"), 66, 1));
    }
    line(rule);
    line();
    line();
}
