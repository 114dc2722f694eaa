// The product sold reports: per product with quantity, received and profit (1).
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/CheckBox.h"
#include "platform/Database.h"
#include "reports/ReportFrame.h"
#include "reports/SalesReportText.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;
using ModUtil::space;
using ReportFrame::Filter;
using ReportFrame::numberCell;

namespace {
const std::initializer_list<Filter> kFourFilters{Filter::Family, Filter::Category, Filter::CustomField1,
                                                 Filter::CustomField5};
const QString kAmount = QStringLiteral("-###,###,##0.00");
const QString kTotalAmount = QStringLiteral("-###,###,##,##0.00");

bool allTicked(const platform::Window& w, const char* box) {
    const auto* b = w.control<platform::CheckBox>(box);
    return !b || b->value();
}
} // namespace

void WindowReport::viewProductSold() {
    const QDateTime printDate = now();
    const ReportFrame::ProductFilters filters(*this, kFourFilters);
    const bool familyColumn = allTicked(*this, "CheckBoxOptionFamily");
    const bool categoryColumn = allTicked(*this, "CheckBoxOptionCategory");
    beginReport(10, 10, 8);

    // Lines of a product whose row was removed still count, under the line's own description.
    QString sql = "Select min(a.creationDate) as creationDate, b.Family, b.ProductCategory, "
                  "coalesce(b.Description, a.ProductDescription) as Description, sum(a.qty) as qtySum, "
                  "sum(a.lineTotal) as lineTotalSum, sum(a.margin) as margin from InvoiceItem a "
                  "join Invoice c on a.InvoiceID = c.id left join Product b on a.ProductID = b.id "
                  "where a.creationDate >= ? and a.creationDate <= ? and c.invoicetype in (0,6) "
                  "and a.InvoiceItemType = 0";
    QVariantList params = ReportFrame::periodBounds(fromDate, toDate);
    SalesReportText::appendSoldLineFilters(*this, filters, sql, params, "b", "a");
    sql += " group by a.ProductID order by b.family, b.productcategory, a.ProductID asc";
    auto rs = reportSelect(sql, params);
    if (!rs)
        return reportFailed();

    for (const QString& l : ReportFrame::header(SalesReportText::productTitle(*this, "Product Sold Report (1)"),
                                                printDate))
        line(l);
    line(ReportFrame::periodLine(fromDate, toDate));
    line(filters.line());
    line();
    line();
    const auto blanksBefore = [&] {
        return space("", 20, 0) + (familyColumn ? space("", 20, 0) : QString()) +
               (categoryColumn ? space("", 20, 0) : QString());
    };
    line(space("Date", 20, 0) + (familyColumn ? space("Family", 20, 0) : QString()) +
         (categoryColumn ? space("Category", 20, 0) : QString()) + space(Prefs::Pref_NewDescriptionName, 50, 0) +
         space("Qty", 10, 1) + space("Received", 14, 1) + space("Profits", 14, 1));
    const QString rule = ReportFrame::rule(148);
    line(rule);

    qint64 qtyTotal = 0;
    double receivedTotal = 0, profitTotal = 0;
    setProgress(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        const QDateTime created = SalesReportText::storedDateTime(rs->field("creationDate").stringValue());
        const double received = rs->field("lineTotalSum").doubleValue();
        const double profit = rs->field("margin").doubleValue();
        qtyTotal += rs->field("qtySum").int64Value();
        receivedTotal += received;
        profitTotal += profit;
        // Every character of the description shows, 45 a line.
        const QStringList description = SalesReportText::pieces(rs->field("Description").stringValue(), 45);
        line(space(SalesReportText::dateTimeText(*this, created), 20, 0) +
             (familyColumn ? space(rs->field("Family").stringValue(), 20, 0) : QString()) +
             (categoryColumn ? space(rs->field("ProductCategory").stringValue(), 20, 0) : QString()) +
             space(description.first(), 50, 0) + numberCell(rs->field("qtySum").stringValue(), 10, 1) +
             numberCell(ModUtil::cFormat(received, kAmount), 14, 1) +
             numberCell(ModUtil::cFormat(profit, kAmount), 14, 1));
        for (qsizetype i = 1; i < description.size(); ++i)
            line(blanksBefore() + space(description[i], 50, 0) + space("", 10, 0) + space("", 14, 0) +
                 space("", 14, 0));
        advanceProgress();
        if (!yieldToEvents())
            return;
    }
    line(rule);
    line(blanksBefore() + space("Grand Total", 50, 1) + numberCell(QString::number(qtyTotal), 10, 1) +
         numberCell(ModUtil::cFormat(receivedTotal, kTotalAmount), 14, 1) +
         numberCell(ModUtil::cFormat(profitTotal, kTotalAmount), 14, 1));
    flushView();
}
