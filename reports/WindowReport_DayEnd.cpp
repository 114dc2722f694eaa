// The day-end report of one business day: header, first and last invoice, income summary,
// refunds and net, payment break down, outstanding invoices, top five products and returns.
#include <QHash>
#include <array>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/Database.h"
#include "reports/ReportFrame.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;
using ModUtil::space;

namespace {

// Mask for amounts with two decimals. shown() rounds with it while decimals are displayed and
// switches to a whole-unit mask when they are hidden.
const QString kAmount = QStringLiteral("-###,###,##0.00");
// Characters in a full table line. The column widths of each table below add up to it, for example
// 66 + 22 + 22 in the payment table, so a changed column needs another one changed to match, or
// the rules and the columns no longer end together.
constexpr int kWidth = 110;

QString rule() {
    return ModUtil::repeat("-", kWidth);
}

// An amount as its money text shows it: cut to cents, or to whole units with hidden decimals.
double shown(double amount) {
    return ModUtil::roundTo(amount, Prefs::Pref_HideDecimal ? QStringLiteral("-###,###,##0") : kAmount);
}

// A count read as the database renders it; "0" for a sum over no rows.
QString countText(const platform::RecordSet& rs, const QString& name) {
    const QString t = rs.field(name).stringValue();
    // In SQL, sum() over no rows gives NULL while count(*) gives 0, so the replacement matters for
    // the summed quantities.
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// Cells of one table line: text, width and alignment (0 left, 1 right).
struct Cell {
    QString text;
    // Width in characters. Together the cells of a full line fill kWidth.
    int width;
    int align;
};
QString cells(std::initializer_list<Cell> list) {
    QString out;
    // The cells are joined with nothing between them, so a gap between two columns has to come
    // from the padding inside the widths.
    for (const Cell& c : list)
        out += space(c.text, c.width, c.align);
    return out;
}

// The five or six columns shared by the income, refund and net lines.
QString taxLayoutLine(const std::array<QString, 6>& t, bool withLast = true) {
    // Callers pass six texts whatever the setting. With the second tax on, all but the last column
    // are 18 wide and the last is 20, 5 * 18 + 20 = 110. With it off, t[4] is dropped and the five
    // others take 22 each, again 110. The last column is t[5] in both layouts.
    if (Prefs::Pref_UseTax2) {
        QString out = cells({{t[0], 18, 0}, {t[1], 18, 0}, {t[2], 18, 1}, {t[3], 18, 1}, {t[4], 18, 1}});
        return withLast ? out + space(t[5], 20, 1) : out;
    }
    QString out = cells({{t[0], 22, 0}, {t[1], 22, 0}, {t[2], 22, 1}, {t[3], 22, 1}});
    return withLast ? out + space(t[5], 22, 1) : out;
}

// The sums of the income and the refund tables.
struct Totals {
    // The order matters: readTotals() assigns these from a braced list by position. tax is the sum
    // over the taxes together, tax1 and tax2 are the two taxes apart; which of them is printed
    // depends on Pref_UseTax2.
    double total = 0, subTotal = 0, margin = 0, tax = 0, tax1 = 0, tax2 = 0;
};

} // namespace

// Runs its queries one after another, each limited to the same day, and writes the text with
// line(). The figures down to the outstanding invoices are collected before their sections are
// written, while refunds, top products and returns are queried just before they are printed.
// Payments come from two sources, the payment type on the invoice and the payment rows, which meet
// in breakDown. A query that fails ends the report through reportFailed().
void WindowReport::viewDayEnd() {
    const QDateTime printDate = now();
    beginReport(13, 13, 8);
    // The report covers the one day in fromDate; toDate is not read here.
    const QString D = fromDate.date().toString("yyyy-MM-dd");
    // Both bounds are inclusive. Year, month and day come first and have fixed widths, so
    // comparing them as text orders them by time.
    const QString from = D + " 00:00:00";
    const QString to = D + " 23:59:59";

    line("Day End Report");
    line();
    line("Company : " + Prefs::CompanyName);
    line("Print Date : " + platform::sqlDateTime(printDate));
    line("Date : " + D);
    line();
    line();

    // ---- first and last invoice, sales by the invoice's own payment type ----
    QString firstInvoice, lastInvoice;
    // One pass in ascending and one in descending order of id. There is no condition on
    // InvoiceType, so these numbers can belong to invoices that the sums below leave out.
    for (const bool first : {true, false}) {
        auto rs = reportSelect(QStringLiteral("Select id from Invoice where creationDate >= ? and creationDate <= ? "
                                              "order by id %1 limit 1")
                                   .arg(first ? "asc" : "desc"),
                               {from, to});
        // No record set means that the query failed. A query that found nothing gives a set that
        // is already at its end, which is not an error.
        if (!rs)
            return reportFailed();
        // On a day without invoices both texts stay empty and their labels are printed alone. With
        // a single invoice both show the same number.
        if (!rs->eof())
            (first ? firstInvoice : lastInvoice) = ModUtil::formatInvoiceNumber(rs->field("id").integerValue());
    }
    // Both are keyed by payment type and later read with value(), which gives 0 for a type that
    // has no entry.
    QHash<int, int> invoiceCount;
    QHash<int, double> invoiceTotal;
    {
        // This reads the type stored on the invoice itself; the payment rows are read by the next
        // query. Types 0 and 6 are the ones the report counts as sales throughout.
        auto rs = reportSelect("Select count(*) as num, sum(invoiceTotal) as total, PaymentType from Invoice "
                               "where creationDate >= ? and creationDate <= ? and InvoiceType in (0,6) "
                               "group by paymentType order by paymenttype asc",
                               {from, to});
        if (!rs)
            return reportFailed();
        for (; !rs->eof(); rs->moveNext()) {
            int type = rs->field("PaymentType").integerValue();
            // Invoices with a NULL payment type form a group of their own. It is skipped so that
            // it cannot be counted under a type number, above all not under 0, which is cash.
            if (rs->field("PaymentType").isNull())
                continue;
            if (type == 3) // an old AMEX code; it joins the AMEX figures
                type = 8;
            if (type == 0 || type == 1 || type == 2 || type == 4 || type == 5 || type == 8 || type == 9) {
                // Added rather than assigned, because types 3 and 8 both end up under 8: two
                // invoices of type 3 and five of type 8 give 7.
                invoiceCount[type] += rs->field("num").integerValue();
                invoiceTotal[type] += rs->field("total").doubleValue();
            }
        }
    }

    // ---- payments by method; cash is what the cash payments kept after change ----
    QHash<int, QPair<QString, QString>> breakDown; // payment type -> count text, received text
    {
        // The join yields one row per payment, so num counts payments and not invoices: a sale
        // paid with two Visa payments adds 2.
        auto rs = reportSelect("select count(*) as num, sum(b.paymentamount) as paymentSum, b.paymenttype as pt "
                               "from invoice a, payment b where a.creationDate >= ? and a.creationDate <= ? "
                               "and a.id = b.invoiceid and a.InvoiceType in (0,6) group by b.paymentType",
                               {from, to});
        if (!rs)
            return reportFailed();
        for (; !rs->eof(); rs->moveNext()) {
            const int pt = rs->field("pt").integerValue();
            const int num = rs->field("num").integerValue();
            const double sum = rs->field("paymentSum").doubleValue();
            // Cash, type 0, matches neither branch, as the next query has to take the change off
            // it first. For the others the two sources are added: three Visa payment rows and two
            // invoices of type 1 show a count of 5. Type 7 takes its figures from the payment rows
            // alone.
            if (pt == 1 || pt == 2 || pt == 8 || pt == 9 || pt == 4 || pt == 5)
                breakDown[pt] = {QString::number(num + invoiceCount.value(pt)),
                                 money(sum + invoiceTotal.value(pt))};
            else if (pt == 7)
                breakDown[7] = {QString::number(num), money(sum)};
        }
    }
    {
        // Change always leaves the drawer, whichever methods paid the sale: a card, custom or
        // store-credit amount above the total is paid out in cash. So the change of every sale
        // paid through payment rows is taken off, each invoice's once (a resumed invoice can hold
        // several cash rows). Invoices of older files that carry their method on the invoice
        // alone add their total, in which the change is already set off.
        auto rs = reportSelect("select count(*) as num, sum(b.paymentamount) as paymentSum, "
                               "(select sum(c.ChangeAmount) from invoice c where c.creationDate >= ? "
                               "and c.creationDate <= ? and c.InvoiceType in (0,6) "
                               "and exists (select 1 from payment d where d.invoiceid = c.id)) as change "
                               "from invoice a, payment b where a.creationDate >= ? and a.creationDate <= ? "
                               "and a.id = b.invoiceid and a.InvoiceType in (0,6) and b.paymenttype = 0",
                               {from, to, from, to});
        if (!rs)
            return reportFailed();
        // An aggregate without group by returns one row even when nothing matches; the eof checks
        // only supply zeros should there be none.
        const int num = rs->eof() ? 0 : rs->field("num").integerValue();
        const double change = rs->eof() ? 0.0 : rs->field("change").doubleValue();
        // Change alone is reason enough for a cash entry. A sale of 42 paid with 50 in cash and 8
        // change leaves 50 - 8 = 42. A sale of 50 paid with 60 by card and 10 change has no cash
        // row, yet it takes 10 out of the cash received.
        if (num > 0 || change != 0.0)
            breakDown[0] = {QString::number(num + invoiceCount.value(0)),
                            money(rs->field("paymentSum").doubleValue() - change + invoiceTotal.value(0))};
    }

    // ---- income, outstanding, items sold ----
    // The taxes are those each invoice received, never its total less its subtotal: an invoice
    // stored before its subtotal took the rounding of its total holds the rounding there. What
    // is not tax of what was received is the sales, so that (a+b+c) is what was received.
    const QString totalsSelect =
        "SELECT sum(InvoiceTotal) as TotalSum, " + ReportFrame::kNotTaxSum + " as SubTotalSum, "
        "Sum(Margin) as MarginSum, " + ReportFrame::kTaxesSum + " as TaxReceivedSum, "
        "sum(TaxReceived) as Tax1ReceivedSum, sum(Tax2Received) as Tax2ReceivedSum FROM Invoice "
        "where creationDate >= ? and creationDate <= ? and ";
    // Shared by income and refunds so that both tables, and the net between them, rest on the same
    // sums. typeCondition is pasted into the SQL text and must stay a fixed string of this code;
    // only the dates are bound. It returns false when the query failed and then leaves t as it
    // was.
    auto readTotals = [&](const QString& typeCondition, Totals& t) {
        auto rs = reportSelect(totalsSelect + typeCondition, {from, to});
        if (!rs)
            return false;
        // The values are matched to the members of Totals by position, so this list and that
        // declaration have to change together.
        if (!rs->eof())
            t = {rs->field("TotalSum").doubleValue(),       rs->field("SubTotalSum").doubleValue(),
                 rs->field("MarginSum").doubleValue(),      rs->field("TaxReceivedSum").doubleValue(),
                 rs->field("Tax1ReceivedSum").doubleValue(), rs->field("Tax2ReceivedSum").doubleValue()};
        return true;
    };
    Totals income;
    if (!readTotals("InvoiceType in (0,6)", income))
        return reportFailed();

    QString outTotal, outReceived, outBalance;
    {
        auto rs = reportSelect("SELECT sum(InvoiceTotal) as TotalSum, sum(PaymentAmount) as PaymentAmountSum, "
                               "sum(InvoiceTotal - PaymentAmount) as BalanceSum FROM Invoice "
                               "where creationDate >= ? and creationDate <= ? and InvoiceType = 5",
                               {from, to});
        if (!rs)
            return reportFailed();
        // No eof check is needed: sums without group by always come back as one row, also on a day
        // without outstanding invoices.
        outTotal = money(rs->field("TotalSum").doubleValue());
        outReceived = money(rs->field("PaymentAmountSum").doubleValue());
        outBalance = money(rs->field("BalanceSum").doubleValue());
    }
    QString itemSoldCount, outstandingInvoiceCount;
    {
        // Quantities are added, not lines: one line with a quantity of 3 counts as three items.
        // The day is that of the invoice here.
        auto rs = reportSelect("SELECT sum(qty) as num from Invoice a, InvoiceItem b where a.creationDate >= ? "
                               "and a.creationDate <= ? and a.id = b.invoiceid and InvoiceType in (0,6)",
                               {from, to});
        if (!rs)
            return reportFailed();
        itemSoldCount = countText(*rs, "num");
        rs = reportSelect("SELECT count(*) as num from Invoice where creationDate >= ? and creationDate <= ? "
                          "and InvoiceType = 5",
                          {from, to});
        if (!rs)
            return reportFailed();
        outstandingInvoiceCount = countText(*rs, "num");
    }

    line("First Invoice: " + firstInvoice);
    line("Last Invoice:  " + lastInvoice);
    line();
    line();
    line("Income Summary");
    line();
    const bool tax2 = Prefs::Pref_UseTax2;
    // The letters tell how the columns add up. "(c)" is passed even with one tax, since
    // taxLayoutLine() leaves that column out.
    line(taxLayoutLine({"", tax2 ? "(a+b+c)" : "(a+b)", "(a)", "(b)", "(c)", "(a-cost)"}));
    line(taxLayoutLine({"Item Sold", "Received", "Sales", Prefs::Pref_TaxName, Prefs::Pref_Tax2Name, "Profits"}));
    line(rule());
    // With the second tax hidden, column (b) has to carry the taxes together, or (a+b) would fall
    // short of what was received. Sales of 100 with taxes of 5 and 7 print as 100, 5, 7 with both
    // columns and as 100, 12 with one.
    line(taxLayoutLine({itemSoldCount, money(income.total), money(income.subTotal),
                        money(tax2 ? income.tax1 : income.tax), money(income.tax2), money(income.margin)}));
    line();
    line();

    // ---- refunds and net: a refund voided later no longer counts, lines included ----
    Totals refund;
    if (!readTotals("InvoiceType = 3", refund))
        return reportFailed();
    QString itemRefundedCount;
    {
        // The aliases are the other way round from the query of items sold: a is the line and b
        // the invoice, so the day is that of the line. Lines of type 3 count on any invoice whose
        // type is not 1, while the refund totals above take invoices of type 3 only. Lines of type
        // 5 appear in the returned items but not in this count.
        auto rs = reportSelect("SELECT sum(a.qty) as num from InvoiceItem a, Invoice b where a.creationDate >= ? "
                               "and a.creationDate <= ? and a.InvoiceItemType = 3 and a.invoiceid = b.id "
                               "and b.InvoiceType <> 1",
                               {from, to});
        if (!rs)
            return reportFailed();
        itemRefundedCount = countText(*rs, "num");
    }
    // Without the last column, as no formula stands above "Loss".
    line(taxLayoutLine({"", tax2 ? "(a+b+c)" : "(a+b)", "(a)", "(b)", "(c)", ""}, false));
    line(taxLayoutLine({"Item Refunded", "Returned Total", "Amount", Prefs::Pref_TaxName, Prefs::Pref_Tax2Name,
                        "Loss"}));
    line(rule());
    line(taxLayoutLine({itemRefundedCount, money(refund.total), money(refund.subTotal),
                        money(tax2 ? refund.tax1 : refund.tax), money(refund.tax2), money(refund.margin)}));
    line();
    line();
    line(rule());
    // Each side is rounded as it is printed before they are subtracted, so that the net agrees
    // with the two figures above it. If they show as 101 and 50, the net is 51, even where the
    // stored amounts differ by 50.2.
    auto net = [](double income_, double refund_) {
        return ReportFrame::amountText(shown(income_) - shown(refund_));
    };
    line(taxLayoutLine({"Net", net(income.total, refund.total), "",
                        tax2 ? net(income.tax1, refund.tax1) : net(income.tax, refund.tax),
                        net(income.tax2, refund.tax2), net(income.margin, refund.margin)}));
    line();
    line();
    line();

    // ---- payment break down and outstanding invoices ----
    line("Payment Break Down");
    line();
    line(cells({{"Type", 66, 0}, {"Count", 22, 1}, {"Received", 22, 1}}));
    line(rule());
    // type is the key into breakDown, and printed decides whether the method gets a line.
    struct Method {
        QString label;
        int type;
        bool printed;
    };
    // This is the order on paper. The numbers must be the keys under which breakDown was filled; 3
    // is missing because its invoices were moved to 8. The two custom methods get a line only
    // while they have a name.
    const Method methods[] = {
        {"Cash", 0, true},
        {"Visa", 1, true},
        {"Master", 2, true},
        {"AMEX", 8, true},
        {"Discover", 9, true},
        {Prefs::Pref_CustomPaymentMethod, 4, !Prefs::Pref_CustomPaymentMethod.isEmpty()},
        {Prefs::Pref_CustomPaymentMethod2, 5, !Prefs::Pref_CustomPaymentMethod2.isEmpty()},
        {"Customer's Credit", 7, true},
    };
    for (const Method& m : methods) {
        if (!m.printed)
            continue;
        // A method without an entry shows dashes, which sets it apart from one whose amounts came
        // to zero.
        const auto figures = breakDown.value(m.type, {"-", "-"});
        line(cells({{m.label, 66, 0}, {figures.first, 22, 1}, {figures.second, 22, 1}}));
    }
    line(rule());
    line();
    line();
    line("Outstanding Invoice Summary");
    line();
    line(cells({{"Invoices", 22, 0}, {"Total", 22, 0}, {"Received", 22, 1}, {"Outstanding", 44, 1}}));
    line(rule());
    line(cells({{outstandingInvoiceCount, 22, 0}, {outTotal, 22, 0}, {outReceived, 22, 1}, {outBalance, 44, 1}}));
    line();
    line();

    // ---- top five products ----
    {
        // Ranked by quantity sold, not by money: a product sold ten times at 1 comes before one
        // sold twice at 500. Only lines of type 0 on sale invoices take part.
        auto rs = reportSelect("SELECT a.productID, sum(a.qty) as counter, sum(a.LineTotal) as LineTotalSum, "
                               "sum(a.Margin) as MarginSum, a.ProductCode, a.ProductDescription "
                               "from InvoiceItem a, Invoice b where a.creationDate >= ? and a.creationDate <= ? "
                               "and a.invoiceID = b.id and b.invoicetype in (0,6) and InvoiceItemType = 0 "
                               "group by a.productid order by counter desc limit 5",
                               {from, to});
        if (!rs)
            return reportFailed();
        line("Top Five Products");
        line();
        line(cells({{"#", 10, 0}, {Prefs::Pref_NewProductCodeName, 20, 0}, {Prefs::Pref_NewDescriptionName, 36, 0},
                    {"Sales", 22, 1}, {"Profits", 22, 1}}));
        line(rule());
        // These add up the listed products only, so they are not the sales and profits of the day.
        double sales = 0, profits = 0;
        for (; !rs->eof(); rs->moveNext()) {
            const double lineTotal = rs->field("LineTotalSum").doubleValue();
            const double margin = rs->field("MarginSum").doubleValue();
            sales += lineTotal;
            profits += margin;
            // The first column, headed "#", holds the quantity sold and not a rank.
            line(cells({{rs->field("counter").stringValue(), 10, 0}, {rs->field("ProductCode").stringValue(), 20, 0},
                        {rs->field("ProductDescription").stringValue(), 36, 0}, {money(lineTotal), 22, 1},
                        {money(margin), 22, 1}}));
        }
        line(rule());
        line(cells({{"", 10, 0}, {"", 20, 0}, {"", 36, 0}, {money(sales), 22, 1}, {money(profits), 22, 1}}));
        line();
        line();
    }

    // ---- returned items ----
    {
        // Grouping by product and line type gives a product up to two lines, one for type 3 and
        // one for type 5, which is marked in the "Damaged" column. Returns on invoices of type 1
        // are left out, as they are from the refunded count.
        auto rs = reportSelect("SELECT a.InvoiceID, a.ProductCode, a.ProductDescription, sum(a.qty) as QtySum, "
                               "sum(a.LineTotal) as LineTotalSum, a.InvoiceItemType from InvoiceItem a, Invoice b "
                               "where a.creationDate >= ? and a.creationDate <= ? "
                               "and (a.InvoiceItemType = 3 or a.InvoiceItemType = 5) "
                               "and a.invoiceid = b.id and b.InvoiceType <> 1 "
                               "group by a.productid, a.invoiceitemtype",
                               {from, to});
        if (!rs)
            return reportFailed();
        line("Returned Items");
        line();
        line(cells({{"Invoice #", 20, 0}, {Prefs::Pref_NewProductCodeName, 20, 0},
                    {Prefs::Pref_NewDescriptionName, 35, 0}, {"Damaged", 10, 0}, {"Qty", 10, 1},
                    {"Amount", 15, 1}}));
        line(rule());
        qint64 qty = 0;
        double amount = 0;
        // With no returns the loop writes nothing, and the heading is followed by totals of zero.
        for (; !rs->eof(); rs->moveNext()) {
            const qint64 q = rs->field("QtySum").int64Value();
            const double a = rs->field("LineTotalSum").doubleValue();
            qty += q;
            amount += a;
            line(cells({{ModUtil::formatInvoiceNumber(rs->field("InvoiceID").integerValue()), 20, 0},
                        {rs->field("ProductCode").stringValue(), 20, 0},
                        {rs->field("ProductDescription").stringValue(), 35, 0},
                        {rs->field("InvoiceItemType").integerValue() == 5 ? "   Y" : "", 10, 0},
                        {ModUtil::cFormat(static_cast<double>(q), "-###,###,##0"), 10, 1}, {money(a), 15, 1}}));
        }
        line(rule());
        line(cells({{"", 20, 0}, {"", 20, 0}, {"", 35, 0}, {"", 10, 0}, {QString::number(qty), 10, 1},
                    {money(amount), 15, 1}}));
    }
}
