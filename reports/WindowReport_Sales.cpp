// The sales report (invoices of the period with their payments and daily sub totals) and the
// employee performance report (each user's sales and product ranking).
#include <QHash>
#include <vector>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/Database.h"
#include "reports/ReportFrame.h"
#include "reports/SalesReportText.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;
using ModUtil::space;
using ReportFrame::numberCell;

namespace {

struct PaymentRow {
    int type;
    double amount;
};

// The invoice line and the sub total and total lines share the widths of the nine columns.
QString closingLine(const QString& label, const QString& received, const QString& profit) {
    return space("", 5, 0) + space("", 25, 0) + space("", 15, 0) + space(label, 20, 1) + space("", 15, 0) +
           space("", 20, 0) + space("", 10, 0) + numberCell(received, 15, 1) + numberCell(profit, 17, 1);
}

} // namespace

void WindowReport::viewSalesReport() {
    const QDateTime printDate = now();
    beginReport(10, 10, 8);
    const QVariantList period = ReportFrame::periodBounds(fromDate, toDate);

    auto rs = reportSelect("Select ID, CreationDate, PaymentType, CreditCardNumber, ApprovalCode, InvoiceTotal, "
                           "Margin, UserID from Invoice where creationDate >= ? and creationDate <= ? "
                           "and InvoiceType in (0,6) order by id asc",
                           period);
    if (!rs)
        return reportFailed();
    // The payment rows of every listed mixed-payment invoice, read once for the run.
    QHash<int, std::vector<PaymentRow>> payments;
    {
        auto p = reportSelect("select b.InvoiceID, b.PaymentType, b.PaymentAmount from Invoice a, Payment b "
                              "where a.creationDate >= ? and a.creationDate <= ? and a.InvoiceType in (0,6) "
                              "and a.PaymentType = 6 and b.InvoiceID = a.ID order by b.InvoiceID, b.ID",
                              period);
        if (!p)
            return reportFailed();
        for (; !p->eof(); p->moveNext())
            payments[p->field("InvoiceID").integerValue()].push_back(
                {p->field("PaymentType").integerValue(), p->field("PaymentAmount").doubleValue()});
    }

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
    int dayCounter = 1;
    double periodReceived = 0, periodProfit = 0, dayReceived = 0, dayProfit = 0;
    setProgress(rs->recordCount());
    const std::vector<PaymentRow> none;
    while (!rs->eof()) {
        const QDateTime created = SalesReportText::storedDateTime(rs->field("CreationDate").stringValue());
        const int id = rs->field("ID").integerValue();
        const int paymentType = rs->field("PaymentType").integerValue();
        const QString card = space(SalesReportText::maskedCard(rs->field("CreditCardNumber").stringValue()), 20, 0);
        const QString ref = space(rs->field("ApprovalCode").stringValue(), 10, 0);
        QString payBy, cardCell = space("", 20, 0), refCell = space("", 10, 0);
        const std::vector<PaymentRow>* breakdown = nullptr;
        if (paymentType == 6) {
            auto it = payments.constFind(id);
            const std::vector<PaymentRow>& rows = it == payments.constEnd() ? none : *it;
            if (rows.size() == 1) {
                payBy = ModUtil::getPaymentTypeString(rows.front().type);
                cardCell = card;
                refCell = ref;
            } else if (rows.size() > 1) {
                payBy = "Payment By:";
                breakdown = &rows;
            }
        } else {
            payBy = ModUtil::getPaymentTypeString(paymentType);
            cardCell = card;
            refCell = ref;
        }
        const double total = rs->field("InvoiceTotal").doubleValue();
        const double margin = rs->field("Margin").doubleValue();
        periodProfit += margin;
        dayProfit += margin;
        periodReceived += total;
        dayReceived += total;
        line(space(QString::number(dayCounter), 5, 0) + space(SalesReportText::dateTimeText(*this, created), 25, 0) +
             space(ModUtil::formatInvoiceNumber(id), 15, 0) + space(userName(rs->field("UserID").integerValue()), 20, 0) +
             space(payBy, 15, 0) + cardCell + refCell + numberCell(money(total), 15, 1) +
             numberCell(money(margin), 17, 1));
        ++dayCounter;
        if (breakdown) {
            for (const PaymentRow& p : *breakdown) {
                const bool noCard = p.type == 0 || p.type == 7;
                line(space("", 65, 0) + "(" + space(ModUtil::getPaymentTypeString(p.type), 15, 0) +
                     (noCard ? space("", 20, 0) : card) + (noCard ? space("", 10, 0) : ref) +
                     numberCell(money(p.amount), 15, 1) + ")");
            }
        }
        rs->moveNext();
        const bool dayBreak =
            rs->eof() || dateToString(SalesReportText::storedDateTime(rs->field("CreationDate").stringValue())) !=
                             dateToString(created);
        if (dayBreak) {
            line();
            line(closingLine("Sub Total", money(dayReceived), money(dayProfit)));
            line();
            line();
            dayReceived = dayProfit = 0;
            dayCounter = 1;
        }
        advanceProgress();
        if (!yieldToEvents())
            return;
    }
    line(rule);
    line(closingLine("Sales Total", money(periodReceived), money(periodProfit)));
    flushView();
}

void WindowReport::viewEmployeeReport() {
    const QDateTime printDate = now();
    beginReport(13, 13, 8);
    const QVariantList period = ReportFrame::periodBounds(fromDate, toDate);

    auto users = reportSelect("Select ID, FirstName, LastName from User where deleted = 0 order by ID");
    if (!users)
        return reportFailed();
    // The summary of every user in one grouped select instead of one select per user.
    struct Summary {
        QString count = "0";
        double total = 0, subTotal = 0, margin = 0;
    };
    QHash<int, Summary> summaries;
    {
        auto s = reportSelect("Select UserID, count(*) as Counter, sum(InvoiceSubTotal) as SubTotalSum, "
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
    // Every user's ranking in one select, user by user, largest quantity first.
    auto ranking = reportSelect(
        "SELECT a.userid as rankUser, a.productID, sum(a.qty) as counter, sum(a.LineTotal) as LineTotalSum, "
        "sum(a.Margin) as MarginSum, a.ProductCode, a.ProductDescription from InvoiceItem a, Invoice b "
        "where a.invoiceid = b.id and b.invoicetype in (0,6) and a.creationDate >= ? and a.creationDate <= ? "
        "and a.InvoiceItemType = 0 group by a.userid, a.productid order by a.userid, counter desc",
        period);
    if (!ranking)
        return reportFailed();

    for (const QString& l : ReportFrame::header("Employees Performance Report", printDate))
        line(l);
    line(SalesReportText::periodLineWithTimes(fromDate, toDate));
    line();
    const QString rule = ReportFrame::rule(100);
    line(space("Employee", 20, 0) + space("Invoices", 20, 1) + space("Received", 20, 1) + space("Sales", 20, 1) +
         space("Profits", 20, 1));
    line(rule);
    double received = 0, sales = 0, profits = 0;
    for (users->moveFirst(); !users->eof(); users->moveNext()) {
        const Summary s = summaries.value(users->field("ID").integerValue());
        line(space(users->field("FirstName").stringValue() + " " + users->field("LastName").stringValue(), 20, 0) +
             space(s.count, 20, 1) + numberCell(money(s.total), 20, 1) + numberCell(money(s.subTotal), 20, 1) +
             numberCell(money(s.margin), 20, 1));
        received += s.total;
        sales += s.subTotal;
        profits += s.margin;
        if (!yieldToEvents())
            return;
    }
    line(rule);
    line(space("", 20, 0) + space("", 20, 0) + numberCell(money(received), 20, 1) + numberCell(money(sales), 20, 1) +
         numberCell(money(profits), 20, 1));
    line();
    line();

    setProgress(ranking->recordCount());
    for (users->moveFirst(); !users->eof(); users->moveNext()) {
        const int user = users->field("ID").integerValue();
        line();
        line(space(users->field("FirstName").stringValue() + " " + users->field("LastName").stringValue(), 20, 0));
        line(space("#", 10, 0) + space(Prefs::Pref_NewProductCodeName, 20, 0) +
             space(Prefs::Pref_NewDescriptionName, 30, 0) + space("Received", 20, 1) + space("Profits", 20, 1));
        line(rule);
        // Rows of users listed before this one were passed already; rows of unlisted users are skipped.
        while (!ranking->eof() && ranking->field("rankUser").integerValue() < user) {
            ranking->moveNext();
            advanceProgress();
        }
        double userReceived = 0, userProfits = 0;
        for (; !ranking->eof() && ranking->field("rankUser").integerValue() == user; ranking->moveNext()) {
            const double lineTotal = ranking->field("LineTotalSum").doubleValue();
            const double margin = ranking->field("MarginSum").doubleValue();
            line(space(ranking->field("counter").stringValue(), 10, 0) +
                 space(ranking->field("ProductCode").stringValue(), 20, 0) +
                 space(ranking->field("ProductDescription").stringValue(), 30, 0) + numberCell(money(lineTotal), 20, 1) +
                 numberCell(money(margin), 20, 1));
            userReceived += lineTotal;
            userProfits += margin;
            advanceProgress();
            if (!yieldToEvents())
                return;
        }
        line(rule);
        line(space("", 10, 0) + space("", 20, 0) + space("", 30, 0) + numberCell(money(userReceived), 20, 1) +
             numberCell(money(userProfits), 20, 1));
    }
    flushView();
}
