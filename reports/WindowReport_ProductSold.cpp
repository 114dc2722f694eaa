// The product reports of sales: product sold (1) per product, (2) per line, percent of sales,
// and consignment sales per product and supplier.
#include <QHash>
#include <QSet>
#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/CaseFold.h"
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Database.h"
#include "reports/ReportFrame.h"
#include "reports/ReportRows.h"
#include "reports/SalesReportText.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;
using ModUtil::space;
using ReportFrame::Filter;
using ReportFrame::numberCell;

namespace {
// The four product sold reports share this filter list. Percent of sales drops the fifth custom
// field, and consignment sales takes the supplier in its place.
const std::initializer_list<Filter> kFourFilters{Filter::Family, Filter::Category, Filter::CustomField1,
                                                 Filter::CustomField5};
// The picture for the money totals of reports (1), (1.1) and (3). Single rows, and the grand total
// of report (2), go through amountText instead.
const QString kTotalAmount = QStringLiteral("-###,###,##,##0.00");

// A window without the box counts as ticked, so the column shows or the filter stays off. The
// consignment report leans on this: it touches the supplier combo box only when a box exists and
// is unticked.
bool allTicked(const platform::Window& w, const char* box) {
    const auto* b = w.control<platform::CheckBox>(box);
    return !b || b->value();
}
// The Date column and the Family and Category columns, each shown only while its "All" box is
// ticked, of the product sold reports (1) and (1.1), with their Grand Total line.
struct LeadColumns {
    // The boxes are read once, at construction, so the heading, the rows, the continuation lines
    // and the total line of a run agree on their columns.
    explicit LeadColumns(const platform::Window& w)
        : family(allTicked(w, "CheckBoxOptionFamily")), category(allTicked(w, "CheckBoxOptionCategory")) {}
    // Builds the cells as a new string, for headings and for blank cells. Empty arguments still
    // give full-width blanks, which is how continuation and total lines stay under the right
    // columns.
    QString cells(const QString& date, const QString& familyText, const QString& categoryText) const {
        QString out;
        appendCells(out, date, familyText, categoryText);
        return out;
    }
    // Adds the cells to a row under construction without making a string for each. With both boxes
    // ticked the lead takes 3 * 20 = 60 characters, with neither only the 20 of the date; the
    // columns after it move left by as much.
    void appendCells(QString& out, QStringView date, QStringView familyText, QStringView categoryText) const {
        ModUtil::appendSpaced(out, date, 20, 0);
        if (family)
            ModUtil::appendSpaced(out, familyText, 20, 0);
        if (category)
            ModUtil::appendSpaced(out, categoryText, 20, 0);
    }
    // The label fills the 50 characters of the description column, so the three totals fall under
    // Qty, Received and Profits whichever lead columns are shown.
    QString totals(qint64 qty, double received, double profit) const {
        return cells({}, {}, {}) + space("Grand Total", 50, 1) + numberCell(QString::number(qty), 10, 1) +
               numberCell(ModUtil::cFormat(received, kTotalAmount), 14, 1) +
               numberCell(ModUtil::cFormat(profit, kTotalAmount), 14, 1);
    }
    bool family, category;
};

// Opens a product sold select over the period: the sold-line filters, then the order clause.
bool openSold(WindowReport& w, ReportRows& rows, const ReportFrame::ProductFilters& filters, QString sql,
              const QString& order, const QString& productAlias, const QString& lineAlias) {
    // The two period bounds must come first in the parameters, since they bind the first two "?"
    // of the caller's select. The filters then add clauses and values together, so the select
    // handed in has to end inside its where clause, and the group or order clause can be added
    // only after them. The aliases are the names the caller's select gives to Product and
    // InvoiceItem.
    QVariantList params = ReportFrame::periodBounds(w.fromDate, w.toDate);
    SalesReportText::appendSoldLineFilters(w, filters, sql, params, productAlias, lineAlias);
    return w.openRows(rows, sql + order, params);
}

// The head of a product sold report: title (with the tax-exempt mark), company, print date,
// period, filter line and two empty lines.
void writeSoldHeader(WindowReport& w, const QString& title, const QDateTime& printDate,
                     const ReportFrame::ProductFilters& filters) {
    for (const QString& l : ReportFrame::header(SalesReportText::productTitle(w, title), printDate))
        w.line(l);
    w.line(ReportFrame::periodLine(w.fromDate, w.toDate));
    w.line(filters.line());
    w.line();
    w.line();
}
} // namespace

// Lists one row per product: the database sums the lines and the loop adds up the grand totals.
// The period and filters are applied in openSold, so the totals cover just the rows that are
// listed.
void WindowReport::viewProductSold() {
    const QDateTime printDate = now();
    const ReportFrame::ProductFilters filters(*this, kFourFilters);
    const LeadColumns lead(*this);
    beginReport(10, 10, 8);

    // Lines of a product whose row was removed still count, under the line's own description.
    QString sql = "Select min(a.creationDate) as creationDate, b.Family, b.ProductCategory, "
                  "coalesce(b.Description, a.ProductDescription) as Description, sum(a.qty) as qtySum, "
                  "sum(a.lineTotal) as lineTotalSum, sum(a.margin) as margin from InvoiceItem a "
                  "join Invoice c on a.InvoiceID = c.id left join Product b on a.ProductID = b.id "
                  "where a.creationDate >= ? and a.creationDate <= ? and c.invoicetype in (0,6) "
                  "and a.InvoiceItemType = 0";
    ReportRows rs;
    // Grouping goes by the line's own ProductID. The left join leaves b.id null for a removed
    // product, so grouping by b.id would fold all removed products into a single row. The date
    // shown is the smallest creation date in the group, that is, the product's first sale in the
    // period.
    if (!openSold(*this, rs, filters, sql,
                  " group by a.ProductID order by b.family, b.productcategory, a.ProductID asc", "b", "a"))
        return reportFailed();
    // The positions are looked up once, before the loop. The names are the aliases of the select,
    // so renaming one there means renaming it here.
    const int createdColumn = rs.column("creationDate"), receivedColumn = rs.column("lineTotalSum"),
              profitColumn = rs.column("margin"), qtyColumn = rs.column("qtySum"),
              descriptionColumn = rs.column("Description"), familyColumn = rs.column("Family"),
              categoryColumn = rs.column("ProductCategory");

    writeSoldHeader(*this, "Product Sold Report (1)", printDate, filters);
    line(lead.cells("Date", "Family", "Category") + space(Prefs::Pref_NewDescriptionName, 50, 0) +
         space("Qty", 10, 1) + space("Received", 14, 1) + space("Profits", 14, 1));
    // 148 is the full row width: 60 for the three lead columns, 50 for the description, 10 for the
    // quantity and 14 each for the two amounts. It stays 148 when a lead column is hidden.
    const QString rule = ReportFrame::rule(148);
    line(rule);

    qint64 qtyTotal = 0;
    double receivedTotal = 0, profitTotal = 0;
    SalesReportText::Days days(*this);
    QString out;
    // When writeRows answers false the method leaves at once, without the closing rule and the
    // grand total, so sums over part of the rows are not printed as totals.
    if (!writeRows(rs, [&](int r) {
            const QDateTime created = SalesReportText::storedDateTime(rs.view(r, createdColumn));
            const double received = rs.real(r, receivedColumn);
            const double profit = rs.real(r, profitColumn);
            qtyTotal += rs.integer(r, qtyColumn);
            receivedTotal += received;
            profitTotal += profit;
            // Every character of the description shows, 45 a line.
            const QStringList description = SalesReportText::pieces(rs.text(r, descriptionColumn), 45);
            // One buffer serves all rows. It has to be emptied first, or the text of the row
            // before would be printed again in front of this one.
            out.resize(0);
            lead.appendCells(out, days.dateTime(created), rs.view(r, familyColumn),
                             rs.view(r, categoryColumn));
            // The call to first() needs at least one piece, so pieces() must give an entry for an
            // empty description too. Pieces of 45 in a column of 50 keep a gap before the
            // quantity.
            ModUtil::appendSpaced(out, description.first(), 50, 0);
            ReportFrame::appendNumberCell(out, rs.text(r, qtyColumn), 10, 1);
            ReportFrame::appendNumberCell(out, ReportFrame::amountText(received), 14, 1);
            ReportFrame::appendNumberCell(out, ReportFrame::amountText(profit), 14, 1);
            line(out);
            // The first piece is already on the main row, so this starts at 1. A description of
            // 100 characters gives pieces of 45, 45 and 10, hence two lines here, with the other
            // columns blank.
            for (qsizetype i = 1; i < description.size(); ++i)
                line(lead.cells({}, {}, {}) + space(description[i], 50, 0) + space("", 10, 0) +
                     space("", 14, 0) + space("", 14, 0));
        }))
        return;
    line(rule);
    line(lead.totals(qtyTotal, receivedTotal, profitTotal));
}

// Writes report (2), with one row per sold line instead of one per product. Nothing is summed in
// the select; both totals are added up while the rows are written.
void WindowReport::viewVarnholtReport() {
    const QDateTime printDate = now();
    const ReportFrame::ProductFilters filters(*this, kFourFilters);
    beginReport(13, 13, 8);
    // A line of a removed product keeps the code and description stored with it.
    QString sql =
        "SELECT ii.invoiceid as iid, ii.sellingprice as sp, ii.qty as q, ii.linetotal as lt, "
        "coalesce(p.productcode, ii.ProductCode) as pc, coalesce(p.description, ii.ProductDescription) as d "
        "FROM invoiceitem ii join Invoice c on ii.InvoiceID = c.id left join product p on ii.productid = "
        "p.id "
        "WHERE ii.creationdate BETWEEN ? and ? and c.invoicetype in (0,6) and ii.InvoiceItemType = 0";
    ReportRows rs;
    // Sorting by the alias pc uses the coalesced code, so lines of removed products take their
    // place among the others by the code stored with them. The line ID then keeps lines of one
    // code in a fixed order. The aliases passed, p and ii, must match those in the select.
    if (!openSold(*this, rs, filters, sql, " order by pc, ii.id", "p", "ii"))
        return reportFailed();
    const int invoiceColumn = rs.column("iid"), codeColumn = rs.column("pc"), descriptionColumn = rs.column("d"),
              priceColumn = rs.column("sp"), qtyColumn = rs.column("q"), totalColumn = rs.column("lt");

    writeSoldHeader(*this, "Product Sold Report (2)", printDate, filters);
    line(space("Invoice #", 15, 0) + space(Prefs::Pref_NewProductCodeName, 20, 0) +
         space(Prefs::Pref_NewDescriptionName, 30, 0) + space("Selling Price", 15, 1) + space("Qty", 15, 1) +
         space("Total", 15, 1));
    // 110 is the sum of the columns: 15 + 20 + 30 + 3 * 15.
    const QString rule = ReportFrame::rule(110);
    line(rule);
    qint64 qtyTotal = 0;
    double grandTotal = 0;
    QString out;
    if (!writeRows(rs, [&](int r) {
            const double total = rs.real(r, totalColumn);
            qtyTotal += rs.integer(r, qtyColumn);
            grandTotal += total;
            out.resize(0);
            ModUtil::appendSpaced(
                out, ModUtil::formatInvoiceNumber(static_cast<int>(rs.integer(r, invoiceColumn))), 15, 0);
            ModUtil::appendSpaced(out, rs.view(r, codeColumn), 20, 0);
            // Positions in chars() count from 1, so this takes the first 30 characters. This
            // report writes no continuation line: the rest of a longer description is left out.
            ModUtil::appendSpaced(out, ReportFrame::chars(rs.view(r, descriptionColumn), 1, 30), 30, 0);
            ReportFrame::appendNumberCell(out, ReportFrame::amountText(rs.real(r, priceColumn)), 15, 1);
            ReportFrame::appendNumberCell(out, rs.text(r, qtyColumn), 15, 1);
            ReportFrame::appendNumberCell(out, ReportFrame::amountText(total), 15, 1);
            line(out);
        }))
        return;
    line(rule);
    // The blanks repeat the column widths, 15 + 20 + 30 + 15, so the totals stand under Qty and
    // Total. The selling price column stays empty, because a sum of unit prices would mean
    // nothing.
    line(space("", 15, 0) + space("Grand Total", 20, 1) + space("", 30, 0) + space("", 15, 0) +
         numberCell(QString::number(qtyTotal), 15, 1) +
         numberCell(ReportFrame::amountText(grandTotal), 15, 1));
}

// Prints the same product rows twice: first as shares of the quantity listed, then as shares of
// the quantity sold in the whole period. The second total needs a select of its own, because the
// product filters narrow the rows but must not narrow that total.
void WindowReport::viewPercentOfSales() {
    const QDateTime printDate = now();
    const ReportFrame::ProductFilters filters(*this,
                                              {Filter::Family, Filter::Category, Filter::CustomField1});
    beginReport(13, 13, 8);
    // Both selects start from the same bounds, so the rows and the period total cover the same
    // span of time.
    const QVariantList period = ReportFrame::periodBounds(fromDate, toDate);

    // Here b stands for Invoice, while in the select for the rows further down b stands for
    // Product. Keep this in mind when copying a clause from one to the other.
    QString totalSql =
        "select sum(a.qty) as qtySum from invoiceitem a, Invoice b where a.creationdate BETWEEN ? "
        "and ? and a.invoiceID = b.id and b.invoicetype in (0,6) and a.invoiceItemType = 0";
    QVariantList totalParams = period;
    // An empty filter list keeps the family, category and custom field choices out of the period
    // total. With the real filters, the second section would only repeat shares of the filtered
    // products.
    const ReportFrame::ProductFilters noFilters(*this, {});
    SalesReportText::appendSoldLineFilters(*this, noFilters, totalSql, totalParams, "b", "a", false);
    auto totalRs = reportSelect(totalSql, totalParams);
    if (!totalRs)
        return reportFailed();
    // This is the base of the second section. The invoice types and the item type in its select
    // are the same as in the row select; if they drifted apart, the rows would no longer be a part
    // of this total.
    const qint64 periodTotal = totalRs->eof() ? 0 : totalRs->field("qtySum").int64Value();

    // Lines of a removed product count under the line's own description.
    QString sql =
        "select coalesce(b.description, a.ProductDescription) as descript, sum(a.qty) as qtySum "
        "from invoiceitem a join Invoice c on a.invoiceid = c.id left join product b on a.productid = b.id "
        "where a.creationdate BETWEEN ? and ? and c.invoicetype in (0,6) and a.invoiceItemType = 0";
    QVariantList params = period;
    SalesReportText::appendSoldLineFilters(*this, filters, sql, params, "b", "a", false);
    ReportRows rs;
    // The product ID after the description gives products that share a description a fixed order.
    // The rows are gone through three times below, once for the listed total and once for each
    // section, so rs has to hold the whole result.
    if (!reportRows(rs, sql + " group by a.productid order by descript asc, a.productid", params))
        return reportFailed();
    const int descriptionColumn = rs.column("descript"), qtyColumn = rs.column("qtySum");

    for (const QString& l : ReportFrame::header("Percent of Sales", printDate))
        line(l);
    line(filters.line());
    line(ReportFrame::periodLine(fromDate, toDate));
    line();
    line();
    // Kept in a variable because it is printed above both sections. Its widths, 60 + 25 + 25, make
    // the 110 of the rule.
    const QString heading =
        space(Prefs::Pref_NewDescriptionName, 60, 0) + space("Qty", 25, 1) + space("Percentage", 25, 1);
    const QString rule = ReportFrame::rule(110);
    line(heading);
    line(rule);

    // Only the rows that are listed (a quantity above 0) make up the listed total.
    qint64 listedTotal = 0;
    // Quantities of 6, 2 and -1 give a listed total of 8, not 7. The shares are then 75.00% and
    // 25.00%, so the first section adds up to 100% apart from rounding.
    for (int r = 0; r < rs.count(); ++r)
        if (const qint64 q = rs.integer(r, qtyColumn); q > 0)
            listedTotal += q;
    QString out;
    // Writes the listed rows with their shares of the given total. A quantity of 6 reads 75.00%
    // against a listed total of 8 and 15.00% against a period total of 40. The test for quantities
    // above 0 must match the one in the loop that sums listedTotal, or the first section would not
    // add up. Both numbers become double before the division, since whole-number division would
    // turn shares below 100% into 0.
    const auto section = [&](qint64 total) {
        for (int r = 0; r < rs.count(); ++r) {
            const qint64 q = rs.integer(r, qtyColumn);
            if (q <= 0)
                continue;
            // A share of a total of 0 or less has no sound value: it reads 0.
            const double share = total > 0 ? static_cast<double>(q) / static_cast<double>(total) * 100 : 0.0;
            const QStringView description = rs.view(r, descriptionColumn);
            out.resize(0);
            ModUtil::appendSpaced(out, ReportFrame::chars(description, 1, 55), 60, 0);
            ReportFrame::appendNumberCell(out, rs.text(r, qtyColumn), 25, 1);
            ReportFrame::appendNumberCell(out, ModUtil::cFormat(share, "0.00") + "%", 25, 1);
            line(out);
            // Characters 56 to 110 go on a second line. A description of 70 characters is split
            // into 55 and 15, and the 50 blanks after it stand for the two number columns.
            if (ReportFrame::charCount(description) > 55) {
                out.resize(0);
                ModUtil::appendSpaced(out, ReportFrame::chars(description, 56, 55), 60, 0);
                ModUtil::appendSpaced(out, u"", 50, 0);
                line(out);
            }
        }
    };
    section(listedTotal);
    line(rule);
    line();
    line();
    line();
    line("Relatives to total product sold");
    line();
    line(heading);
    line(rule);
    // The second pass over the same rows. These shares add up to less than 100% when the filters
    // leave out products that sold in the period.
    section(periodTotal);
    line(rule);
}

namespace {

// The supplier of a sold line: the supplier's ID with its name of today, or, for a layer whose
// supplier is not on file (none, or removed since), ID 0 and the name the layer kept.
struct LineSupplier {
    // A default LineSupplier, ID 0 with an empty name, means that no supplier was found for the
    // line. The report prints it as "---".
    int id = 0;
    QString name;
};

// The supplier of each stock sale, read once for the run: per product, its sale movements in
// time order with the supplier of the layer each drew on.
struct SaleMovement {
    // The time stays as text and is compared as text in supplierOfLine. That works only while both
    // sides have the same format and this format sorts in the order of time.
    QString when;
    LineSupplier supplier;
};
using SaleMovements = QHash<int, std::vector<SaleMovement>>;

// A sold line draws on its stock right after it is saved: its movements are the product's
// sale movements from two seconds before the line's time on, within the minute.
LineSupplier supplierOfLine(const SaleMovements& movements, int productID, const QDateTime& lineTime) {
    // An unknown product or an unreadable line time gives the empty supplier, so the sale is still
    // listed when all suppliers are shown. constFind is used so that a lookup adds no entry to the
    // table.
    const auto it = movements.constFind(productID);
    if (it == movements.constEnd() || !lineTime.isValid())
        return {};
    // For a line saved at 10:00:05 the search runs from 10:00:03 to 10:01:05, both ends included.
    const QString from = platform::sqlDateTime(lineTime.addSecs(-2));
    const QString until = platform::sqlDateTime(lineTime.addSecs(60));
    // The binary search needs each product's movements sorted by time. They are, because the
    // select orders them by product and date and they are appended in that order.
    const auto first = std::lower_bound(it->begin(), it->end(), from,
                                        [](const SaleMovement& m, const QString& t) { return m.when < t; });
    // The search looks only at the lower bound, so the upper one is tested here. Without this test
    // a line with no movement of its own would take the supplier of a much later sale.
    if (first == it->end() || first->when > until)
        return {};
    return first->supplier;
}

} // namespace

// Works in three reads: the IDs of the chosen supplier, the sold lines of consignment products,
// and the sale movements that tell which supplier's stock each line drew on. The lines are then
// matched to movements in memory, summed per product and supplier, and split between consigner and
// consignee. The supplier choice is applied last, on the summed entries, because the supplier is
// known only after the matching.
void WindowReport::viewConsignmentSalesReport() {
    const QDateTime printDate = now();
    const ReportFrame::ProductFilters filters(
        *this, {Filter::Family, Filter::Category, Filter::CustomField1, Filter::Supplier});
    // A typed supplier is compared as the list and the supplier page compare names: trimmed and
    // in any letter case ("acme" is "Acme"), as the family filter beside it compares.
    const QString supplierValue =
        allTicked(*this, "CheckBoxOptionSupplier")
            ? QStringLiteral("ALL")
            : control<platform::ComboBox>("ComboBoxSupplier")->currentText().trimmed();
    // A typed "all" in any letter case therefore has the same effect as the ticked box.
    const bool allSuppliers = platform::sameFolded(supplierValue, QStringLiteral("ALL"));
    // The filter offers today's names; a layer keeps its supplier's ID, so a supplier renamed
    // since the stock came in is found by the ID its name stands for today.
    QSet<int> chosenSuppliers;
    // Several suppliers may share the folded name, so all their IDs are collected. The set may
    // also stay empty, when the name is not on file; then only layers without a supplier on file
    // can still match, by the name they kept.
    if (!allSuppliers) {
        ReportRows ids;
        if (!openRows(ids, "select ID from SupplierInfo where casefold(SupplierName) = ?",
                      {platform::nameKey(supplierValue)}) ||
            !readRows(ids, [&](int r) { chosenSuppliers.insert(ids.integer32(r, 0)); }))
            return reportFailed();
    }
    // Says whether an entry belongs to the supplier asked for. If supplier 7 was "Acme" when the
    // stock came in and is "Acme Ltd" today, choosing "Acme Ltd" finds its sales and "Acme" does
    // not. The name is compared only for ID 0, where there is no ID to go by.
    const auto chosen = [&](const LineSupplier& supplier) {
        if (allSuppliers)
            return true;
        return supplier.id != 0 ? chosenSuppliers.contains(supplier.id)
                                : platform::sameFolded(supplier.name, supplierValue);
    };
    beginReport(10, 10, 8);
    const QVariantList period = ReportFrame::periodBounds(fromDate, toDate);

    // Sold lines of sales, line by line, so each finds the supplier its stock came from.
    QString sql =
        "Select a.CreationDate, a.SellingPrice, a.qty, a.LineTotal, b.id, b.ProductCode, b.description, "
        "b.consignerShare from InvoiceItem a, Product b, Invoice c where a.creationDate >= ? and "
        "a.creationDate <= ? and a.ProductID = b.id and a.invoiceid = c.id and b.isConsignment = 1 "
        "and c.InvoiceType in (0,6) and a.InvoiceItemType = 0";
    QVariantList params = period;
    filters.appendClauses(sql, params, "b");
    ReportRows rs;
    // The loop below depends on this order. All lines of a product must be adjacent, as its
    // entries are written when the product ID changes, and the earliest line must come first, as
    // it gives the entry its date and price.
    if (!openRows(rs, sql + " order by b.family, b.productcategory, b.id, a.creationDate, a.id", params))
        return reportFailed();
    const int idColumn = rs.column("id"), createdColumn = rs.column("CreationDate"),
              codeColumn = rs.column("ProductCode"), descriptionColumn = rs.column("description"),
              priceColumn = rs.column("SellingPrice"), shareColumn = rs.column("consignerShare"),
              qtyColumn = rs.column("qty"), amountColumn = rs.column("LineTotal");
    SaleMovements movements;
    {
        // The movements are read from 2 seconds before the period to 60 seconds after it, the same
        // margins supplierOfLine uses. Without them a sale in the last minute of the period could
        // miss its movement and lose its supplier. Change the two places together.
        const QDateTime first = SalesReportText::storedDateTime(period[0].toString()).addSecs(-2);
        const QDateTime last = SalesReportText::storedDateTime(period[1].toString()).addSecs(60);
        ReportRows m;
        // The left join finds no supplier row for a layer whose supplier was removed or never set.
        // The ifnull calls then give ID 0 and the name kept in the layer; otherwise today's name
        // wins. The movement ID at the end of the order settles movements of the same time.
        if (!openRows(m,
                      "select b.ProductID, b.MovementDate, ifnull(s.ID, 0) as sid, "
                      "ifnull(s.SupplierName, a.supplierName) as supplierName from InventoryMovement b "
                      "join Inventory a on a.id = b.inventoryid join Product p on p.id = b.ProductID "
                      "left join SupplierInfo s on s.ID = a.SupplierID where b.MovementType = 2 "
                      "and b.MovementDate >= ? and b.MovementDate <= ? and p.isConsignment = 1 "
                      "order by b.ProductID, b.MovementDate, b.ID",
                      {platform::sqlDateTime(first), platform::sqlDateTime(last)}))
            return reportFailed();
        const int productColumn = m.column("ProductID"), whenColumn = m.column("MovementDate"),
                  supplierColumn = m.column("supplierName"), supplierIDColumn = m.column("sid");
        // Appending in the order of the select leaves each product's list sorted by time, as the
        // binary search in supplierOfLine requires.
        if (!readRows(m, [&](int r) {
                movements[m.integer32(r, productColumn)].push_back(
                    {m.text(r, whenColumn), {m.integer32(r, supplierIDColumn), m.text(r, supplierColumn)}});
            }))
            return reportFailed();
    }

    for (const QString& l : ReportFrame::header("Consignment Sales Report", printDate))
        line(l);
    line(ReportFrame::periodLine(fromDate, toDate));
    line(filters.line());
    line();
    line();
    line(space("Date", 14, 0) + space(Prefs::Pref_NewDescriptionName, 30, 0) +
         space(Prefs::Pref_NewProductCodeName, 20, 0) + space("Qty", 10, 1) + space("Sales Price", 14, 1) +
         space("Amount", 14, 1) + space("Consigner Share", 18, 1) + space("Consigner", 15, 1) +
         space("Consignee", 15, 1));
    // The second heading line puts Supplier below the product code column, where the second line
    // of each entry prints it.
    line(space("", 14, 0) + space("", 30, 0) + space("Supplier", 20, 0));
    const QString rule = ReportFrame::rule(151);
    line(rule);

    // One entry per product and supplier: the lines' quantities and amounts summed, the date and
    // price of its first line.
    struct Entry {
        LineSupplier supplier;
        QString date, code, description;
        qint64 qty = 0;
        // The price is that of the first line, not an average, so price times quantity need not
        // equal the amount when the price changed within the period. The share is a percentage and
        // comes from the product, so it is the same for all suppliers of that product.
        double price = 0, amount = 0, share = 0;
    };
    // Holds the entries of the current product only; writeEntries empties it before the next
    // product starts.
    std::vector<Entry> entries;
    double consignerTotal = 0, consigneeTotal = 0;
    // Writes the collected entries of one product and adds them to the totals. Entries of other
    // suppliers are skipped before the sums, so the totals match what is printed.
    const auto writeEntries = [&] {
        for (const Entry& e : entries) {
            if (!chosen(e.supplier))
                continue;
            // An amount of 200 with a share of 60 gives the consigner 120 and the consignee the
            // remaining 80. Taking the second part by subtraction keeps the two adding up to the
            // amount.
            const double consigner = e.amount * e.share / 100.0;
            const double consignee = e.amount - consigner;
            consignerTotal += consigner;
            consigneeTotal += consignee;
            line(space(ReportFrame::chars(e.date, 1, 10), 14, 0) +
                 space(ReportFrame::chars(e.description, 1, 27), 30, 0) + space(e.code, 20, 0) +
                 numberCell(QString::number(e.qty), 10, 1) +
                 numberCell(ReportFrame::amountText(e.price), 14, 1) +
                 numberCell(ReportFrame::amountText(e.amount), 14, 1) +
                 numberCell(ModUtil::cFormat(e.share, "##0.00") + "%", 18, 1) +
                 numberCell(ReportFrame::amountText(consigner), 15, 1) +
                 numberCell(ReportFrame::amountText(consignee), 15, 1));
            // This line is written even for a short description, because it carries the supplier.
            // The description goes on with characters 28 to 54, and 86 blanks cover the six number
            // columns: 10 + 14 + 14 + 18 + 15 + 15.
            line(space("", 14, 0) + space(ReportFrame::chars(e.description, 28, 27), 30, 0) +
                 space(e.supplier.name.isEmpty() ? QStringLiteral("---") : e.supplier.name, 20, 0) +
                 space("", 86, 0));
        }
        // Without this the entries would be printed and counted again with the next product.
        entries.clear();
    };
    // No product read so far. The first row then counts as a change of product, and writeEntries
    // finds nothing to write.
    int product = -1;
    SalesReportText::Days days(*this);
    if (!writeRows(rs, [&](int r) {
            const int id = rs.integer32(r, idColumn);
            if (id != product) {
                writeEntries();
                product = id;
            }
            const QDateTime when = SalesReportText::storedDateTime(rs.view(r, createdColumn));
            const LineSupplier supplier = supplierOfLine(movements, id, when);
            // Both the ID and the name must agree. The name matters for ID 0, where it is all that
            // tells two suppliers that are not on file apart. A plain search is enough, as the
            // list holds the suppliers of a single product.
            auto e = std::find_if(entries.begin(), entries.end(), [&](const Entry& x) {
                return x.supplier.id == supplier.id && x.supplier.name == supplier.name;
            });
            if (e == entries.end()) {
                // The values are given by position and must follow the order of the fields in
                // Entry. Quantity and amount start at 0, because the statements after this block
                // add the current line for new and existing entries alike.
                entries.push_back({supplier, days.date(when), rs.text(r, codeColumn),
                                   rs.text(r, descriptionColumn), 0, rs.real(r, priceColumn), 0,
                                   rs.real(r, shareColumn)});
                // push_back may move the vector's storage, so the iterator is taken anew.
                e = entries.end() - 1;
            }
            e->qty += rs.integer(r, qtyColumn);
            e->amount += rs.real(r, amountColumn);
        }))
        return;
    // The last product has no following row to trigger its output, so it is written here. This
    // must come before the totals, which writeEntries adds to.
    writeEntries();
    line(rule);
    // The 120 blanks span the columns up to Consigner Share: 14 + 30 + 20 + 10 + 14 + 14 + 18.
    line(space("", 120, 0) + numberCell(ReportFrame::amountText(consignerTotal), 15, 1) +
         numberCell(ReportFrame::amountText(consigneeTotal), 15, 1));
}

// Writes report (3), one row per sold line in the order of the invoices, with the customer and the
// cost. The customer is joined in the one select, so no lookup is needed for each row.
void WindowReport::viewProductSold3() {
    const QDateTime printDate = now();
    const ReportFrame::ProductFilters filters(*this, kFourFilters);
    beginReport(10, 10, 8);
    // The customer comes with the line; a removed product's line keeps its stored code and
    // description.
    QString sql =
        "Select a.invoiceID, a.creationDate, coalesce(b.ProductCode, a.ProductCode) as ProductCode, "
        "coalesce(b.description, a.ProductDescription) as Description, a.qty, a.lineTotal, a.margin, "
        "d.id as customerRow, d.lastName, d.firstName from InvoiceItem a join Invoice c on a.invoiceID = "
        "c.id "
        "left join Product b on a.ProductID = b.id left join Customers d on c.customerid > 0 and "
        "d.id = c.customerid where a.creationDate >= ? and a.creationDate <= ? and c.invoiceType in (0,6) "
        "and a.InvoiceItemType = 0";
    ReportRows rs;
    // The left join on Customers keeps sales without a customer in the report; an inner join would
    // drop them from the rows and the totals.
    if (!openSold(*this, rs, filters, sql, " order by a.invoiceID asc, a.id asc", "b", "a"))
        return reportFailed();
    const int invoiceColumn = rs.column("invoiceid"), createdColumn = rs.column("creationDate"),
              codeColumn = rs.column("ProductCode"), descriptionColumn = rs.column("Description"),
              qtyColumn = rs.column("qty"), receivedColumn = rs.column("lineTotal"), profitColumn = rs.column("margin"),
              customerColumn = rs.column("customerRow"), lastNameColumn = rs.column("lastName"),
              firstNameColumn = rs.column("firstName");

    writeSoldHeader(*this, "Product Sold Report (3)", printDate, filters);
    line(space("Date", 12, 0) + space("Inv #", 10, 0) + space("Customer Name", 26, 0) +
         space(Prefs::Pref_NewProductCodeName, 15, 0) + space(Prefs::Pref_NewDescriptionName, 35, 0) +
         space("Qty", 10, 1) + space("Received", 14, 1) + space("Cost", 14, 1) + space("Profits", 14, 1));
    // 150 is the sum of the columns: 12 + 10 + 26 + 15 + 35 + 10 + 3 * 14.
    const QString rule = ReportFrame::rule(150);
    line(rule);

    qint64 qtyTotal = 0;
    // The cost is derived from the other two: a line that took 50 with a margin of 20 cost 30. The
    // cost and profit totals therefore add up to the received total, apart from rounding.
    double receivedTotal = 0, costTotal = 0, profitTotal = 0;
    SalesReportText::Days days(*this);
    QString out, customer;
    if (!writeRows(rs, [&](int r) {
            const double received = rs.real(r, receivedColumn);
            const double profit = rs.real(r, profitColumn);
            // The cost of the stock the line drew on, as stored with the sale: what it took less
            // what it earned, so a later cost edit leaves old periods alone.
            const double cost = received - profit;
            qtyTotal += rs.integer(r, qtyColumn);
            receivedTotal += received;
            costTotal += cost;
            profitTotal += profit;
            customer.resize(0);
            // The test is on the customer's ID, not on the names, because a customer on file may
            // have empty names. Null here means that the join found no customer row.
            if (rs.isNull(r, customerColumn))
                customer += QStringLiteral("---");
            else
                ((customer += rs.view(r, lastNameColumn)) += QStringLiteral(", ")) +=
                    rs.view(r, firstNameColumn);
            const QStringView description = rs.view(r, descriptionColumn);
            out.resize(0);
            ModUtil::appendSpaced(out, days.date(SalesReportText::storedDateTime(rs.view(r, createdColumn))),
                                  12, 0);
            ModUtil::appendSpaced(out, rs.text(r, invoiceColumn), 10, 0);
            ModUtil::appendSpaced(out, customer, 26, 0);
            ModUtil::appendSpaced(out, rs.view(r, codeColumn), 15, 0);
            ModUtil::appendSpaced(out, ReportFrame::chars(description, 1, 31), 35, 0);
            ReportFrame::appendNumberCell(out, rs.text(r, qtyColumn), 10, 1);
            ReportFrame::appendNumberCell(out, ReportFrame::amountText(received), 14, 1);
            ReportFrame::appendNumberCell(out, ReportFrame::amountText(cost), 14, 1);
            ReportFrame::appendNumberCell(out, ReportFrame::amountText(profit), 14, 1);
            line(out);
            // Characters 32 to 62 go on a second line. The 63 blanks before them cover date,
            // invoice, customer and code (12 + 10 + 26 + 15), and the 52 after them cover the four
            // number columns (10 + 3 * 14).
            if (ReportFrame::charCount(description) > 31) {
                out.resize(0);
                ModUtil::appendSpaced(out, u"", 63, 0);
                ModUtil::appendSpaced(out, ReportFrame::chars(description, 32, 31), 35, 0);
                ModUtil::appendSpaced(out, u"", 52, 0);
                line(out);
            }
        }))
        return;
    line(rule);
    line(space("", 63, 0) + space("Grand Total", 35, 1) + numberCell(QString::number(qtyTotal), 10, 1) +
         numberCell(ModUtil::cFormat(receivedTotal, kTotalAmount), 14, 1) +
         numberCell(ModUtil::cFormat(costTotal, kTotalAmount), 14, 1) +
         numberCell(ModUtil::cFormat(profitTotal, kTotalAmount), 14, 1));
}

namespace {

// Runs f on the IDs in pieces of at most 500, each with its "?,?,..." list and the IDs to bind;
// false as soon as f answers false.
template <class F> bool forEachIdChunk(const std::vector<qint64>& ids, F&& f) {
    // A database limits how many values one statement may bind, hence the pieces: 1200 IDs run as
    // 500, 500 and 200. An empty list never calls f and answers true, so callers need no test for
    // it.
    for (size_t from = 0; from < ids.size(); from += 500) {
        const size_t n = std::min<size_t>(500, ids.size() - from);
        QString marks;
        QVariantList params;
        for (size_t i = 0; i < n; ++i) {
            // One mark is written for each value bound, so three IDs give "?,?,?" and three
            // parameters.
            marks += i ? QStringLiteral(",?") : QStringLiteral("?");
            params << ids[from + i];
        }
        if (!f(marks, params))
            return false;
    }
    return true;
}

// The size/colour matrices of the products sold from a matrix, read by their IDs, each once in a
// run (not by scanning the period's lines again for each table). A cell is found as the register
// numbers it: colours from 0 in the order of their IDs, sizes from 1 in the order of their
// positions. A product's matrix is its first profile.
class SoldMatrices {
  public:
    // Adds the matrices of products, none of which was read before.
    bool read(WindowReport& w, const std::vector<qint64>& products) {
        // Both tables collect over all pieces of the ID list: the lowest row number seen for each
        // product, and the profile that row names.
        QHash<int, qint64> firstRow;
        QHash<int, int> profileOf;
        bool ok = forEachIdChunk(products, [&](const QString& marks, const QVariantList& ids) {
            auto rs = w.reportSelect(
                "select ProductID, id, rowid as profileRow from MatrixProfile where ProductID in (" + marks + ")",
                ids);
            if (!rs)
                return false;
            for (; !rs->eof(); rs->moveNext()) {
                const int product = rs->field("ProductID").integerValue();
                const qint64 row = rs->field("profileRow").int64Value();
                const auto first = firstRow.constFind(product);
                // The select has no order, so the first profile is found by comparing row numbers.
                // With rows 12 and then 9 for a product, the profile of row 9 replaces that of row
                // 12.
                if (first == firstRow.constEnd() || row < *first) {
                    firstRow.insert(product, row);
                    profileOf.insert(product, rs->field("id").integerValue());
                }
            }
            return true;
        });
        // Adds to what earlier calls found. A product without a profile gets no entry, and find()
        // then answers false for it.
        profileOf_.insert(profileOf);
        std::vector<qint64> profiles(profileOf.cbegin(), profileOf.cend());
        // Sorting brings equal IDs together, which unique() needs in order to drop them. An ID
        // left in twice could fall into two pieces, and its sizes and colours would be appended
        // twice, shifting every index after them.
        std::sort(profiles.begin(), profiles.end());
        profiles.erase(std::unique(profiles.begin(), profiles.end()), profiles.end());
        // After a failure the remaining selects are skipped, and false reaches the caller. The
        // order by Position makes the place in the vector the register's size number less one; the
        // ID settles equal positions.
        ok = ok && forEachIdChunk(profiles, [&](const QString& marks, const QVariantList& ids) {
                 auto rs = w.reportSelect("select ProfileID, id, Size from MatrixSize where ProfileID in (" + marks +
                                              ") order by ProfileID, Position, id",
                                          ids);
                 if (!rs)
                     return false;
                 for (; !rs->eof(); rs->moveNext())
                     sizes_[rs->field("ProfileID").integerValue()].push_back(
                         {rs->field("id").integerValue(), rs->field("Size").stringValue()});
                 return true;
             });
        // Ordered by ID, so that the place in the vector is the register's colour number itself.
        ok = ok && forEachIdChunk(profiles, [&](const QString& marks, const QVariantList& ids) {
                 auto rs = w.reportSelect(
                     "select ProfileID, id, Color from MatrixColor where ProfileID in (" + marks + ") order by ProfileID, id",
                     ids);
                 if (!rs)
                     return false;
                 for (; !rs->eof(); rs->moveNext())
                     colors_[rs->field("ProfileID").integerValue()].push_back(
                         {rs->field("id").integerValue(), rs->field("Color").stringValue()});
                 return true;
             });
        // Only the existence of a combination is kept. The set is searched by key, so this select
        // needs no order.
        ok = ok && forEachIdChunk(profiles, [&](const QString& marks, const QVariantList& ids) {
                 auto rs = w.reportSelect(
                     "select ProfileID, ColorID, SizeID from MatrixData where ProfileID in (" + marks + ")", ids);
                 if (!rs)
                     return false;
                 for (; !rs->eof(); rs->moveNext())
                     cells_.insert({rs->field("ProfileID").integerValue(), rs->field("ColorID").integerValue(),
                                    rs->field("SizeID").integerValue()});
                 return true;
             });
        return ok;
    }
    // The colour and size of the cell at colour index x and size index y; false when the
    // product has no such cell now.
    bool find(int productID, int x, int y, QString& color, QString& size) const {
        // Goes from the product to its profile, then to the colours and sizes of that profile. The
        // two output strings are written only when the cell is found.
        const auto profile = profileOf_.constFind(productID);
        if (profile == profileOf_.constEnd())
            return false;
        const auto colorsIt = colors_.constFind(*profile);
        const auto sizesIt = sizes_.constFind(*profile);
        if (colorsIt == colors_.constEnd() || sizesIt == sizes_.constEnd())
            return false;
        const std::vector<Named>& colors = *colorsIt;
        const std::vector<Named>& sizes = *sizesIt;
        // Colours count from 0 and sizes from 1, so the limits differ. With colours Red and Blue
        // and sizes S, M and L, x = 1 and y = 3 give Blue and L, while y = 0 or x = 2 gives no
        // cell. Numbers stored with an old sale may lie outside a matrix that was changed since.
        if (x < 0 || x >= static_cast<int>(colors.size()) || y < 1 || y > static_cast<int>(sizes.size()))
            return false;
        const Named& c = colors[static_cast<size_t>(x)];
        const Named& s = sizes[static_cast<size_t>(y - 1)];
        // A colour and a size can both exist without the matrix having a cell for the two
        // together.
        if (!cells_.count({*profile, c.id, s.id}))
            return false;
        color = c.name;
        size = s.name;
        return true;
    }

  private:
    // The ID is needed to look up the cell, the name to print it. The place in the vector carries
    // the register's number, so the order of the entries must not change after reading.
    struct Named {
        int id;
        QString name;
    };
    // Maps a product to its profile. The other tables are keyed by profile, so they can be reached
    // only through this one.
    QHash<int, int> profileOf_;
    QHash<int, std::vector<Named>> sizes_, colors_;
    std::set<std::tuple<int, int, int>> cells_;
};

} // namespace

// Writes report (1.1), one block per sold line: the row itself, a second description line if
// needed, then the colour and size, then three custom fields. The aliases qtySum and lineTotalSum
// hold the values of a single line here, as the select does not group.
void WindowReport::viewProductSold4() {
    const QDateTime printDate = now();
    const ReportFrame::ProductFilters filters(*this, kFourFilters);
    const LeadColumns lead(*this);
    beginReport(10, 10, 8);
    // A removed product's line keeps its stored description.
    QString sql =
        "Select a.ProductID, a.sizeColorMatrixEnabled, a.sizeColorMatrixX, a.sizeColorMatrixY, "
        "a.creationDate, b.Family, b.customizeField1, b.ProductCategory, "
        "coalesce(b.description, a.ProductDescription) as Description, a.qty as qtySum, "
        "a.lineTotal as lineTotalSum, a.margin as margin, b.size, b.color, b.customizeField2, "
        "b.customizeField5 from InvoiceItem a join Invoice c on a.InvoiceID = c.id "
        "left join Product b on a.ProductID = b.id where a.creationDate >= ? and a.creationDate <= ? "
        "and c.invoicetype in (0,6) and a.InvoiceItemType = 0";
    ReportRows rs;
    if (!openSold(*this, rs, filters, sql, " order by a.InvoiceID, a.id", "b", "a"))
        return reportFailed();
    const int productColumn = rs.column("ProductID"), matrixColumn = rs.column("sizeColorMatrixEnabled"),
              xColumn = rs.column("sizeColorMatrixX"), yColumn = rs.column("sizeColorMatrixY"),
              createdColumn = rs.column("creationDate"), familyColumn = rs.column("Family"),
              categoryColumn = rs.column("ProductCategory"), descriptionColumn = rs.column("Description"),
              qtyColumn = rs.column("qtySum"), receivedColumn = rs.column("LineTotalSum"),
              profitColumn = rs.column("Margin"), colorColumn = rs.column("color"),
              sizeColumn = rs.column("size"), field1Column = rs.column("customizeField1"),
              field2Column = rs.column("customizeField2"), field5Column = rs.column("customizeField5");

    writeSoldHeader(*this, "Product Sold Report (1.1)", printDate, filters);
    line(lead.cells("Date", "Family", "Category") + space(Prefs::Pref_NewDescriptionName, 50, 0) +
         space("Qty", 10, 1) + space("Received", 14, 1) + space("Profits", 14, 1));
    // The second and third heading lines start at the left edge, not below the lead columns, and
    // so do the lines they describe.
    line(space(Prefs::Pref_NewColorName, 25, 0) + space(Prefs::Pref_NewSizeName, 25, 0));
    line(space(Prefs::Pref_ProductCustomizeField5, 25, 0) + space(Prefs::Pref_ProductCustomizeField1, 25, 0) +
         space(Prefs::Pref_ProductCustomizeField2, 50, 0));
    const QString rule = ReportFrame::rule(148);
    line(rule);

    qint64 qtyTotal = 0;
    double receivedTotal = 0, profitTotal = 0;
    SalesReportText::Days days(*this);
    // The matrices of the products sold from one are read with each group of lines, for the
    // products no earlier group had.
    SoldMatrices matrices;
    // Remembers across groups which products had their matrix read. SoldMatrices appends to its
    // lists, so reading a product twice would repeat its colours and sizes.
    std::unordered_set<qint64> matrixRead;
    std::vector<qint64> matrixProducts;
    QString out;
    // The callback gets a whole group of rows instead of one, so the matrices of the group can be
    // read in a few selects before its lines are written. Rows are numbered from 0 within each
    // group, while the totals and the matrices live outside and carry on from group to group.
    if (!writeGroups(rs, -1, [&] {
            matrixProducts.clear();
            // insert().second is true only the first time an ID is seen, so a product sold on
            // several lines is listed once. If no new matrix product turns up, the list is empty
            // and read() runs no select.
            for (int r = 0; r < rs.count(); ++r)
                if (rs.boolean(r, matrixColumn) && matrixRead.insert(rs.integer(r, productColumn)).second)
                    matrixProducts.push_back(rs.integer(r, productColumn));
            std::sort(matrixProducts.begin(), matrixProducts.end());
            // Returning false ends the run before any line of this group is written, and the
            // totals below are skipped.
            if (!matrices.read(*this, matrixProducts))
                return false;
            for (int r = 0; r < rs.count(); ++r) {
                const double received = rs.real(r, receivedColumn);
                const double profit = rs.real(r, profitColumn);
                qtyTotal += rs.integer(r, qtyColumn);
                receivedTotal += received;
                profitTotal += profit;
                const QStringView description = rs.view(r, descriptionColumn);
                out.resize(0);
                lead.appendCells(out, days.date(SalesReportText::storedDateTime(rs.view(r, createdColumn))),
                                 rs.view(r, familyColumn), rs.view(r, categoryColumn));
                ModUtil::appendSpaced(out, ReportFrame::chars(description, 1, 45), 50, 0);
                ReportFrame::appendNumberCell(out, rs.text(r, qtyColumn), 10, 1);
                ReportFrame::appendNumberCell(out, ReportFrame::amountText(received), 14, 1);
                ReportFrame::appendNumberCell(out, ReportFrame::amountText(profit), 14, 1);
                line(out);
                // Characters 46 to 90 go on a second line under the description. The 38 blanks
                // after them stand for quantity, received and profit: 10 + 14 + 14.
                if (ReportFrame::charCount(description) > 45) {
                    out.resize(0);
                    lead.appendCells(out, {}, {}, {});
                    ModUtil::appendSpaced(out, ReportFrame::chars(description, 46, 45), 50, 0);
                    ModUtil::appendSpaced(out, u"", 38, 0);
                    line(out);
                }
                QString color, size;
                // A line sold from a matrix takes its colour and size from the cell it stored. If
                // that cell no longer exists both stay blank, rather than showing the product's
                // own colour and size, which would name something that was not sold. Other lines
                // use the product's own fields.
                if (rs.boolean(r, matrixColumn)) {
                    if (!matrices.find(static_cast<int>(rs.integer(r, productColumn)),
                                       static_cast<int>(rs.integer(r, xColumn)),
                                       static_cast<int>(rs.integer(r, yColumn)), color, size))
                        color = size = QString();
                } else {
                    color = rs.text(r, colorColumn);
                    size = rs.text(r, sizeColumn);
                }
                // This line and the next are written even when their fields are empty, so each
                // block keeps the order the three heading lines announce. Texts are cut to 20 in
                // columns of 25, which leaves a gap between them.
                out.resize(0);
                ModUtil::appendSpaced(out, ReportFrame::chars(color, 1, 20), 25, 0);
                ModUtil::appendSpaced(out, ReportFrame::chars(size, 1, 20), 25, 0);
                line(out);
                out.resize(0);
                ModUtil::appendSpaced(out, ReportFrame::chars(rs.view(r, field5Column), 1, 20), 25, 0);
                ModUtil::appendSpaced(out, ReportFrame::chars(rs.view(r, field1Column), 1, 20), 25, 0);
                ModUtil::appendSpaced(out, ReportFrame::chars(rs.view(r, field2Column), 1, 45), 50, 0);
                line(out);
                // The callback handles many rows in one call, so progress is moved on here, once
                // for each sold line.
                advanceProgress();
            }
            return true;
        }))
        return;
    line(rule);
    // Uses the same lead columns as the rows, so the totals stay below their headings when Family
    // or Category is hidden.
    line(lead.totals(qtyTotal, receivedTotal, profitTotal));
}
