// The stock reports of the report window: stock count and value (per product and cost, or per
// product), the count sheet, the inventory watch list, the product collection list, and the
// stock and count sheet of the size/colour cells.
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/ClassSizeColorData.h"
#include "platform/CheckBox.h"
#include "platform/Database.h"
#include "reports/ReportFrame.h"
#include "reports/StockOptions.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;
using ModUtil::space;
using ReportFrame::charCount;
using ReportFrame::chars;
using ReportFrame::Filter;
using ReportFrame::numberCell;

namespace {

const std::initializer_list<Filter> kProductFilters{Filter::Family, Filter::Category, Filter::CustomField1,
                                                    Filter::CustomField5};


// The cells of every product's size/colour matrix, read in one select for the whole run
// instead of four selects per product: product ID to its cells, by colour, then size position.
// A product with several profiles keeps the first, as loading its matrix does.
using CellsByProduct = std::unordered_map<int, std::vector<ClassSizeColorData>>;
bool readMatrixCells(WindowReport& w, bool positiveOnly, CellsByProduct& cells) {
    auto rs =
        w.reportSelect(QStringLiteral("select p.ProductID, p.rowid as profileRow, a.Data, b.Color, c.Size "
                                      "from MatrixProfile p, MatrixData a, MatrixColor b, MatrixSize c "
                                      "where p.ProductID > 0 and a.ProfileID = p.id and b.profileid = p.id "
                                      "and c.profileid = p.id and a.colorid = b.id and a.sizeid = c.id") +
                       (positiveOnly ? QStringLiteral(" and a.data > 0") : QString()) +
                       QStringLiteral(" order by p.ProductID, p.rowid, b.id, c.position asc"));
    if (!rs)
        return false;
    int product = 0;
    qint64 profileRow = -1;
    for (; !rs->eof(); rs->moveNext()) {
        const int id = rs->field("ProductID").integerValue();
        const qint64 row = rs->field("profileRow").int64Value();
        if (id != product) {
            product = id;
            profileRow = row;
        } else if (row != profileRow) {
            continue;
        }
        cells[id].push_back(ClassSizeColorData::fromJoinedRow(*rs));
    }
    return true;
}

QString colorSizeHeading() {
    return Prefs::Pref_NewColorName + "/" + Prefs::Pref_NewSizeName;
}

// One product of the count sheet or the collection: family, category, code, the description's
// first 40 characters in descriptionWidth, colour, size and a figure, the next 40 characters on a
// continuation line, and an empty line after it.
void writeProductBlock(WindowReport& w, const platform::RecordSet& rs, int descriptionWidth,
                       const QString& figure, int figureWidth) {
    const QString description = rs.field("Description").stringValue();
    w.line(space(rs.field("Family").stringValue(), 25, 0) +
           space(rs.field("ProductCategory").stringValue(), 25, 0) +
           space(rs.field("ProductCode").stringValue(), 20, 0) +
           space(chars(description, 1, 40), descriptionWidth, 0) +
           space(rs.field("Color").stringValue(), 17, 0) + space(rs.field("Size").stringValue(), 7, 0) +
           numberCell(figure, figureWidth, 1));
    if (charCount(description) > 40)
        w.line(space("", 70, 0) + space(chars(description, 41, 40), descriptionWidth, 0) +
               space("", 24 + figureWidth, 0));
    w.line();
}

// The heading of the two count sheets: family and category familyWidth wide, size sizeWidth.
QString countSheetHeading(int familyWidth, int sizeWidth) {
    return space("Family", familyWidth, 0) + space("Category", familyWidth, 0) +
           space(Prefs::Pref_NewProductCodeName, 20, 0) + space(Prefs::Pref_NewDescriptionName, 42, 0) +
           space(Prefs::Pref_NewColorName, 17, 0) + space(Prefs::Pref_NewSizeName, sizeWidth, 0) +
           space("Stock", 6, 1);
}

// The products the count sheets list: live, not discontinued, with stock layers (their stock
// summed), filtered and sorted as the window says.
std::unique_ptr<platform::RecordSet> selectCountedProducts(WindowReport& w,
                                                           const ReportFrame::ProductFilters& filters) {
    QString sql = "SELECT * FROM Product a, (select productid, sum(balance) as stock from Inventory group by "
                  "productid ) b  where a.id = b.productid and a.discontinued = 0 and a.markdelete = 0";
    QVariantList params;
    filters.appendClauses(sql, params, "a");
    return w.reportSelect(sql + ReportFrame::sortClause(w, "a"), params);
}

// The heading of the two stock reports; the colour and size column is colorWidth wide.
QString stockHeading(const StockOptions& options, int colorWidth) {
    return space(Prefs::Pref_NewProductCodeName, 20, 0) + space(Prefs::Pref_NewDescriptionName, 47, 0) +
           space(colorSizeHeading(), colorWidth, 0) + space("Stock", 7, 1) +
           (options.combine ? QString() : space("Value", 12, 1)) + space("Stock*Value", 15, 1) +
           space(options.priceHeading(), 17, 1);
}

// The select of the two stock reports: one row per product and layer cost, or per product
// with its stock valued layer by layer, with the stock clause, the filters and the sort order;
// columns and condition are the report's additions.
std::unique_ptr<platform::RecordSet> selectStock(WindowReport& w, const StockOptions& options,
                                                 const ReportFrame::ProductFilters& filters,
                                                 const QString& columns, const QString& condition) {
    QString sql =
        options.combine
            ? "select a.ProductCode, a.Description, b.netBalance as stock, b.stockvalue, a.sellingPrice, "
              "a.color, a.size, a.taxExempt1, a.taxExempt2" +
                  columns +
                  " from product a, (select productid, sum(balance) as netBalance, sum(balance * cost) as "
                  "stockvalue from inventory group by productid) b where a.id = b.productid and "
                  "a.markdelete = 0" +
                  condition
            : "select a.ProductCode, a.Description, b.netBalance as stock, b.cost as value, "
              "b.netBalance * b.cost as stockvalue, a.sellingPrice, a.color, a.size, a.taxExempt1, "
              "a.taxExempt2" +
                  columns +
                  " from product a, (select sum(balance) as netBalance, productid, cost from inventory group "
                  "by productid, cost) b where a.id = b.productid and a.markdelete = 0" +
                  condition;
    QVariantList params;
    options.appendStockClause(sql, params);
    filters.appendClauses(sql, params, "a");
    return w.reportSelect(sql + ReportFrame::sortClause(w, "a"), params);
}

// The running totals of the two stock reports and their closing line.
struct StockTotals {
    double stock = 0, value = 0, stockValue = 0, price = 0;

    void add(double addStock, double addValue, double addStockValue, const StockOptions::Price& p) {
        stock += addStock;
        value += addValue;
        stockValue += addStockValue;
        price += p.selling;
        price += p.tax1;
        price += p.tax2;
    }
    QString line(const WindowReport& w, int blankWidth, bool perCost) const {
        return space("", blankWidth, 0) + numberCell(ReportFrame::numberText(stock), 7, 1) +
               (perCost ? numberCell(w.money(value), 12, 1) : QString()) +
               numberCell(w.money(stockValue), 15, 1) + numberCell(w.money(price), 17, 1);
    }
};

} // namespace

void WindowReport::viewStock_1() {
    const ReportFrame::ProductFilters filters(*this, kProductFilters);
    const StockOptions options = StockOptions::read(*this);
    beginProductReport("Stock", filters.line());
    if (!options.valid)
        return reportFailed();
    const bool perCost = !options.combine;

    line(stockHeading(options, 25));
    line(ReportFrame::rule(142));

    auto rs = selectStock(*this, options, filters, QString(), QString());
    if (!rs)
        return reportFailed();

    StockTotals totals;
    setProgress(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        const QString description = rs->field("Description").stringValue();
        const StockOptions::Price price =
            options.price(rs->field("sellingPrice").doubleValue(), rs->field("taxExempt1").booleanValue(),
                          rs->field("taxExempt2").booleanValue());
        QString row =
            space(rs->field("ProductCode").stringValue(), 20, 0) + space(chars(description, 1, 45), 47, 0) +
            space(rs->field("Color").stringValue() + " - " + rs->field("Size").stringValue(), 25, 0) +
            numberCell(rs->field("stock").stringValue(), 7, 1);
        if (perCost)
            row += numberCell(money(rs->field("value").doubleValue()), 12, 1);
        line(row + numberCell(money(rs->field("stockvalue").doubleValue()), 15, 1) +
             numberCell(money(price.shown()), 17, 1));
        totals.add(rs->field("stock").doubleValue(), perCost ? rs->field("value").doubleValue() : 0.0,
                   rs->field("stockValue").doubleValue(), price);
        if (charCount(description) > 45)
            line(space("", 20, 0) + space(chars(description, 46, 45), 47, 0) + space("", 73, 0));
        advanceProgress();
        if (!yieldToEvents())
            return;
    }

    line(ReportFrame::rule(143));
    line(totals.line(*this, 92, perCost));
    flushView();
}

void WindowReport::viewCountSheet_1() {
    const ReportFrame::ProductFilters filters(*this, kProductFilters);
    beginProductReport("Count Sheet", filters.line());
    line(countSheetHeading(25, 7));
    line(ReportFrame::rule(143));
    auto rs = selectCountedProducts(*this, filters);
    if (!rs)
        return reportFailed();
    setProgress(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        writeProductBlock(*this, *rs, 42, rs->field("stock").stringValue(), 6);
        advanceProgress();
        if (!yieldToEvents())
            return;
    }
    line(ReportFrame::rule(143));
    flushView();
}

void WindowReport::viewInventoryWatchList() {
    const ReportFrame::ProductFilters filters(*this, kProductFilters);
    beginProductReport("Inventory Watch List", filters.line());
    line(space(Prefs::Pref_NewProductCodeName, 20, 0) + space(Prefs::Pref_NewDescriptionName, 47, 0) +
         space(colorSizeHeading(), 25, 0) + space("Stock", 7, 0) + space("Stock*Value", 17, 1) +
         space("Price", 14, 1));
    line(ReportFrame::rule(142));

    // A watched product that never received stock holds 0 and runs low like any other.
    QString sql =
        "select a.ProductCode, a.Description, coalesce(b.netBalance, 0) as stock, "
        "coalesce(b.stockvalue, 0) as stockvalue, a.sellingPrice, a.color, a.size, a.customizeField1, "
        "a.customizeField5 from product a left join (select productid, sum(balance) as netBalance, "
        "sum(balance * cost) as stockvalue from inventory group by productid) b on a.id = b.productid "
        "where a.markdelete = 0 and a.InventoryWatchList = 1 "
        "and coalesce(b.netBalance, 0) < a.InventoryWatchListLevel";
    QVariantList params;
    filters.appendClauses(sql, params, "a");
    sql += ReportFrame::sortClause(*this, "a");
    auto rs = reportSelect(sql, params);
    if (!rs)
        return reportFailed();
    double totalStock = 0, totalStockValue = 0, totalPrice = 0;
    setProgress(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        const QString description = rs->field("Description").stringValue();
        line(space(rs->field("ProductCode").stringValue(), 20, 0) + space(chars(description, 1, 45), 47, 0) +
             space(rs->field("Color").stringValue() + " - " + rs->field("Size").stringValue(), 25, 0) +
             numberCell(rs->field("stock").stringValue(), 7, 0) +
             numberCell(money(rs->field("stockvalue").doubleValue()), 17, 1) +
             numberCell(money(rs->field("sellingPrice").doubleValue()), 14, 1));
        totalStock += rs->field("stock").doubleValue();
        totalStockValue += rs->field("stockValue").doubleValue();
        totalPrice += rs->field("sellingPrice").doubleValue();
        if (charCount(description) > 45)
            line(space("", 20, 0) + space(chars(description, 46, 45), 47, 0) + space("", 63, 0));
        advanceProgress();
        if (!yieldToEvents())
            return;
    }
    line(ReportFrame::rule(143));
    line(space("", 92, 0) + numberCell(ReportFrame::numberText(totalStock), 7, 0) +
         numberCell(money(totalStockValue), 17, 1) + numberCell(money(totalPrice), 14, 1));
    flushView();
}

void WindowReport::viewProductionCollection() {
    // Custom field 5 plays no part in this list, although its box shares the page.
    const ReportFrame::ProductFilters filters(*this,
                                              {Filter::Family, Filter::Category, Filter::CustomField1});
    beginProductReport("Product Category", filters.line());
    line(space("Family", 25, 0) + space("Category", 25, 0) + space(Prefs::Pref_NewProductCodeName, 20, 0) +
         space(Prefs::Pref_NewDescriptionName, 48, 0) + space(Prefs::Pref_NewColorName, 17, 0) +
         space(Prefs::Pref_NewSizeName, 7, 0) + space("Price", 10, 1));
    line(ReportFrame::rule(153));

    QString sql = "SELECT b.family, b.ProductCategory, b.ProductCode, b.Description, b.color, b.size, "
                  "b.sellingPrice FROM Product b  where b.markdelete = 0";
    QVariantList params;
    filters.appendClauses(sql, params, "b");
    sql += ReportFrame::sortClause(*this, "b", true);
    auto rs = reportSelect(sql, params);
    if (!rs)
        return reportFailed();
    setProgress(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        writeProductBlock(*this, *rs, 48,
                          ModUtil::cFormat(rs->field("sellingPrice").doubleValue(), "###,###,##0.00"), 10);
        advanceProgress();
        if (!yieldToEvents())
            return;
    }
    line(ReportFrame::rule(153));
    flushView();
}

void WindowReport::viewStock_2() {
    const ReportFrame::ProductFilters filters(*this, kProductFilters);
    const StockOptions options = StockOptions::read(*this);
    beginProductReport("Stock - Size/Color Matrix Enabled Product", filters.line());
    if (!options.valid)
        return reportFailed();
    const bool perCost = !options.combine;

    line(stockHeading(options, 24));
    line(ReportFrame::rule(142));

    auto rs = selectStock(*this, options, filters, ", a.sizeColorMatrixEnabled, a.id, a.cost",
                          " and a.sizeColorMatrixEnabled = 1");
    CellsByProduct cells;
    if (!rs || !readMatrixCells(*this, options.hideZero, cells))
        return reportFailed();

    StockTotals totals;
    // Per cost a product comes once for each cost it was received at; its cells hold no cost,
    // so they are listed once, at its first row, and counted once.
    std::unordered_map<int, bool> listed;
    setProgress(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        const int id = rs->field("id").integerValue();
        const auto found = cells.find(id);
        if (found != cells.end() && !std::exchange(listed[id], true)) {
            const QString description = rs->field("Description").stringValue();
            const QString code = space(rs->field("ProductCode").stringValue(), 20, 0) +
                                 space(chars(description, 1, 45), 47, 0);
            const QString continuation =
                charCount(description) > 45
                    ? space("", 20, 0) + space(chars(description, 46, 45), 47, 0) + space("", 75, 0)
                    : QString();
            const double value = perCost ? rs->field("value").doubleValue() : 0.0;
            const double cost = rs->field("cost").doubleValue();
            const StockOptions::Price price =
                options.price(rs->field("sellingPrice").doubleValue(), rs->field("taxExempt1").booleanValue(),
                              rs->field("taxExempt2").booleanValue());
            for (const ClassSizeColorData& cell : found->second) {
                QString row = code + space(cell.Color_ + " - " + cell.Size, 24, 0) +
                              numberCell(QString::number(cell.Data), 7, 1);
                if (perCost)
                    row += numberCell(money(value), 12, 1);
                line(row + numberCell(money(cost * cell.Data), 15, 1) +
                     numberCell(money(price.shown()), 17, 1));
                totals.add(cell.Data, value, cost * cell.Data, price);
                if (!continuation.isEmpty())
                    line(continuation);
            }
        }
        advanceProgress();
        if (!yieldToEvents())
            return;
    }

    line(ReportFrame::rule(143));
    line(totals.line(*this, 91, perCost));
    flushView();
}

void WindowReport::viewCountSheet_2() {
    const ReportFrame::ProductFilters filters(*this, kProductFilters);
    // Of the stock options only "Exclude zero count" applies to counting cells.
    const auto* hideZero = control<platform::CheckBox>("CheckBoxOptionStockHideZero");
    beginProductReport("Count Sheet - Size/Color Matrix Enabled Product", filters.line());
    line(countSheetHeading(23, 11));
    line(ReportFrame::rule(143));
    auto rs = selectCountedProducts(*this, filters);
    CellsByProduct cells;
    if (!rs || !readMatrixCells(*this, hideZero && hideZero->value(), cells))
        return reportFailed();
    setProgress(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        const auto found = cells.find(rs->field("id").integerValue());
        if (found != cells.end()) {
            const QString description = rs->field("Description").stringValue();
            const QString product = space(rs->field("Family").stringValue(), 23, 0) +
                                    space(rs->field("ProductCategory").stringValue(), 23, 0) +
                                    space(rs->field("ProductCode").stringValue(), 20, 0) +
                                    space(chars(description, 1, 40), 42, 0);
            const QString continuation =
                charCount(description) > 40
                    ? space("", 66, 0) + space(chars(description, 41, 40), 42, 0) + space("", 34, 0)
                    : QString();
            for (const ClassSizeColorData& cell : found->second) {
                line(product + space(cell.Color_, 17, 0) + space(cell.Size, 11, 0) +
                     numberCell(QString::number(cell.Data), 6, 1));
                if (!continuation.isEmpty())
                    line(continuation);
            }
        }
        advanceProgress();
        if (!yieldToEvents())
            return;
    }
    line(ReportFrame::rule(143));
    flushView();
}

void WindowReport::beginProductReport(const QString& title, const QString& filterLine) {
    const QDateTime printDate = now();
    beginReport(10, 10, 8);
    for (const QString& l : ReportFrame::header(title, printDate))
        line(l);
    line(filterLine);
    line();
}
