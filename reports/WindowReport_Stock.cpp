// The stock reports of the report window: stock count and value (per product and cost, or per
// product), the count sheet, the inventory watch list, the product collection list, and the
// stock and count sheet of the size/colour cells.
#include <algorithm>
#include <charconv>
#include <span>
#include <vector>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/CheckBox.h"
#include "platform/Database.h"
#include "reports/ReportFrame.h"
#include "reports/ReportRows.h"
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

using ModUtil::appendSpaced;
using ReportFrame::appendCharsCell;
using ReportFrame::appendNumberCell;

// The cells of every product's size/colour matrix, read in one select for the whole run
// instead of four selects per product, and held compactly: every cell in one array (by product,
// then colour, then size position) with the colour and size names in one text, so the tens of
// thousands of cells of a large shop cost no allocation each. A product with several profiles
// keeps the first, as loading its matrix does.
class MatrixCells {
  public:
    struct Cell {
        quint32 color, colorLength, size, sizeLength; // the names, in the text
        int data;
    };

    bool read(WindowReport& w, bool positiveOnly);
    // The index of the product's cells, or -1 when it has none.
    int find(int productID) const {
        const auto at = std::lower_bound(products_.begin(), products_.end(), productID,
                                         [](const Product& p, int id) { return p.id < id; });
        return at != products_.end() && at->id == productID ? int(at - products_.begin()) : -1;
    }
    int productCount() const { return int(products_.size()); }
    std::span<const Cell> cellsOf(int index) const {
        const Product& p = products_[size_t(index)];
        return std::span<const Cell>(cells_).subspan(p.first, p.count);
    }
    QStringView color(const Cell& c) const { return QStringView(texts_).mid(c.color, c.colorLength); }
    QStringView size(const Cell& c) const { return QStringView(texts_).mid(c.size, c.sizeLength); }

  private:
    struct Product {
        int id;
        size_t first, count;
    };
    quint32 keep(QStringView name) {
        const auto at = quint32(texts_.size());
        texts_ += name;
        return at;
    }
    QString texts_;
    std::vector<Cell> cells_;
    std::vector<Product> products_; // by product ID
};

bool MatrixCells::read(WindowReport& w, bool positiveOnly) {
    // A cell's colour and size are found by their own IDs; matched through the profile's lists
    // instead (the "+" keeps the engine from that), every cell searched its profile's colours and
    // sizes one by one, seven times the page reads and twice the time.
    ReportRows rs;
    if (!w.openRows(rs, QStringLiteral("select p.ProductID, p.rowid as profileRow, a.Data, b.Color, c.Size "
                                       "from MatrixProfile p, MatrixData a, MatrixColor b, MatrixSize c "
                                       "where p.ProductID > 0 and a.ProfileID = p.id and +b.profileid = p.id "
                                       "and +c.profileid = p.id and a.colorid = b.id and a.sizeid = c.id") +
                            (positiveOnly ? QStringLiteral(" and a.data > 0") : QString()) +
                            QStringLiteral(" order by p.ProductID, p.rowid, b.id, c.position asc")))
        return false;
    const int productColumn = rs.column("ProductID"), rowColumn = rs.column("profileRow"),
              dataColumn = rs.column("Data"), colorColumn = rs.column("Color"), sizeColumn = rs.column("Size");
    qint64 profileRow = -1;
    if (!w.readRows(rs, [&](int r) {
            const int id = rs.integer32(r, productColumn);
            const qint64 row = rs.integer(r, rowColumn);
            if (products_.empty() || products_.back().id != id) {
                products_.push_back({id, cells_.size(), 0});
                profileRow = row;
            } else if (row != profileRow) {
                return;
            }
            const QStringView color = rs.view(r, colorColumn), size = rs.view(r, sizeColumn);
            cells_.push_back({keep(color), quint32(color.size()), keep(size), quint32(size.size()),
                              rs.integer32(r, dataColumn)});
            ++products_.back().count;
        }))
        return false;
    // The select orders them by ID already; sorted again so that a look-up never depends on it.
    std::stable_sort(products_.begin(), products_.end(),
                     [](const Product& a, const Product& b) { return a.id < b.id; });
    return true;
}

// The second line of a description cut after `width` characters in a cell `cell` wide: its next
// `width` characters under the cell, after `lead` blanks and followed by `tail`. False, with `out`
// left empty, when the description fits on its first line.
bool descriptionContinuation(QString& out, QStringView description, int width, int cell, int lead, int tail) {
    out.resize(0);
    if (charCount(description) <= width)
        return false;
    appendSpaced(out, u"", lead, 0);
    appendCharsCell(out, description, width + 1, width, cell);
    appendSpaced(out, u"", tail, 0);
    return true;
}

// A whole number as a number cell of width (right aligned), appended to out without a text of
// its own.
void appendIntegerCell(QString& out, int value, int width) {
    char digits[12];
    char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    char16_t text[sizeof digits];
    std::copy(digits, end, text);
    appendNumberCell(out, QStringView(text, end - digits), width, 1);
}

QString colorSizeHeading() {
    return Prefs::Pref_NewColorName + "/" + Prefs::Pref_NewSizeName;
}

// "<colour> - <size>" in a cell of width.
void appendColorSize(QString& out, QString& scratch, QStringView color, QStringView size, int width) {
    scratch.resize(0);
    (scratch += color) += QLatin1String(" - ");
    scratch += size;
    appendSpaced(out, scratch, width, 0);
}

// The product columns the count sheets, the collection and the stock reports read, found once.
struct ProductColumns {
    explicit ProductColumns(const ReportRows& r)
        : id(r.column("id")), family(r.column("Family")), category(r.column("ProductCategory")),
          code(r.column("ProductCode")), description(r.column("Description")), color(r.column("Color")),
          size(r.column("Size")), price(r.column("sellingPrice")) {}
    int id, family, category, code, description, color, size, price;
};

// One product of the count sheet or the collection: family, category, code, the description's
// first 40 characters in descriptionWidth, colour, size and a figure, the next 40 characters on a
// continuation line, and an empty line after it.
void writeProductBlock(WindowReport& w, QString& out, const ReportRows& rs, const ProductColumns& c, int r,
                       int descriptionWidth, QStringView figure, int figureWidth) {
    const QStringView description = rs.view(r, c.description);
    out.resize(0);
    appendSpaced(out, rs.view(r, c.family), 25, 0);
    appendSpaced(out, rs.view(r, c.category), 25, 0);
    appendSpaced(out, rs.view(r, c.code), 20, 0);
    appendCharsCell(out, description, 1, 40, descriptionWidth);
    appendSpaced(out, rs.view(r, c.color), 17, 0);
    appendSpaced(out, rs.view(r, c.size), 7, 0);
    appendNumberCell(out, figure, figureWidth, 1);
    w.line(out);
    if (descriptionContinuation(out, description, 40, descriptionWidth, 70, 24 + figureWidth))
        w.line(out);
    w.line();
}

// The heading of the two count sheets: family and category familyWidth wide, size sizeWidth.
QString countSheetHeading(int familyWidth, int sizeWidth) {
    return space("Family", familyWidth, 0) + space("Category", familyWidth, 0) +
           space(Prefs::Pref_NewProductCodeName, 20, 0) + space(Prefs::Pref_NewDescriptionName, 42, 0) +
           space(Prefs::Pref_NewColorName, 17, 0) + space(Prefs::Pref_NewSizeName, sizeWidth, 0) +
           space("Stock", 6, 1);
}

// Opens the select of the products the count sheets list: live, not discontinued, with stock
// layers (their stock summed), filtered and sorted as the window says; only the columns the
// sheets show are read.
bool selectCountedProducts(WindowReport& w, const ReportFrame::ProductFilters& filters, ReportRows& rows) {
    QString sql = "SELECT a.id, a.Family, a.ProductCategory, a.ProductCode, a.Description, a.Color, a.Size, "
                  "b.stock FROM Product a, (select productid, sum(balance) as stock from Inventory group by "
                  "productid ) b  where a.id = b.productid and a.discontinued = 0 and a.markdelete = 0";
    QVariantList params;
    filters.appendClauses(sql, params, "a");
    return w.openRows(rows, sql + ReportFrame::sortClause(w, "a"), params);
}

// The heading of the two stock reports; the colour and size column is colorWidth wide.
QString stockHeading(const StockOptions& options, int colorWidth) {
    return space(Prefs::Pref_NewProductCodeName, 20, 0) + space(Prefs::Pref_NewDescriptionName, 47, 0) +
           space(colorSizeHeading(), colorWidth, 0) + space("Stock", 7, 1) +
           (options.combine ? QString() : space("Value", 12, 1)) + space("Stock*Value", 15, 1) +
           space(options.priceHeading(), 17, 1);
}

// Opens the select of the two stock reports: one row per product and layer cost, or per product
// with its stock valued layer by layer, with the stock clause, the filters and the sort order.
// matrixOnly keeps to the products whose size/colour matrix is on, with their ID and cost, and
// sums only those products' layers: summing every layer of the shop to keep a tenth of the sums
// read the whole stock table, more pages than the connection's cache holds, on every run.
bool selectStock(WindowReport& w, ReportRows& rows, const StockOptions& options,
                 const ReportFrame::ProductFilters& filters, bool matrixOnly) {
    const QString layers = matrixOnly
                               ? QStringLiteral("inventory where productid in (select id from product where "
                                                "sizeColorMatrixEnabled = 1)")
                               : QStringLiteral("inventory");
    const QString columns = matrixOnly ? QStringLiteral(", a.id, a.cost") : QString();
    QString sql =
        options.combine
            ? "select a.ProductCode, a.Description, b.netBalance as stock, b.stockvalue, a.sellingPrice, "
              "a.color, a.size, a.taxExempt1, a.taxExempt2" +
                  columns +
                  " from product a, (select productid, sum(balance) as netBalance, sum(balance * cost) as "
                  "stockvalue from " +
                  layers + " group by productid) b where a.id = b.productid and a.markdelete = 0"
            : "select a.ProductCode, a.Description, b.netBalance as stock, b.cost as value, "
              "b.netBalance * b.cost as stockvalue, a.sellingPrice, a.color, a.size, a.taxExempt1, "
              "a.taxExempt2" +
                  columns + " from product a, (select sum(balance) as netBalance, productid, cost from " +
                  layers + " group by productid, cost) b where a.id = b.productid and a.markdelete = 0";
    if (matrixOnly)
        sql += QStringLiteral(" and a.sizeColorMatrixEnabled = 1");
    QVariantList params;
    options.appendStockClause(sql, params, layers);
    filters.appendClauses(sql, params, "a");
    return w.openRows(rows, sql + ReportFrame::sortClause(w, "a"), params);
}

// The columns of the stock select, found once.
struct StockColumns : ProductColumns {
    explicit StockColumns(const ReportRows& r)
        : ProductColumns(r), stock(r.column("stock")), value(r.column("value")),
          stockValue(r.column("stockvalue")), exempt1(r.column("taxExempt1")), exempt2(r.column("taxExempt2")),
          cost(r.column("cost")) {}
    int stock, value, stockValue, exempt1, exempt2, cost;
};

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

    ReportRows rs;
    if (!selectStock(*this, rs, options, filters, false))
        return reportFailed();
    const StockColumns c(rs);

    StockTotals totals;
    QString out, scratch;
    if (!writeRows(rs, [&](int r) {
            const QStringView description = rs.view(r, c.description);
            const StockOptions::Price price =
                options.price(rs.real(r, c.price), rs.boolean(r, c.exempt1), rs.boolean(r, c.exempt2));
            const double value = perCost ? rs.real(r, c.value) : 0.0;
            const double stockValue = rs.real(r, c.stockValue);
            out.resize(0);
            appendSpaced(out, rs.view(r, c.code), 20, 0);
            appendCharsCell(out, description, 1, 45, 47);
            appendColorSize(out, scratch, rs.view(r, c.color), rs.view(r, c.size), 25);
            appendNumberCell(out, rs.text(r, c.stock), 7, 1);
            if (perCost)
                appendNumberCell(out, money(value), 12, 1);
            appendNumberCell(out, money(stockValue), 15, 1);
            appendNumberCell(out, money(price.shown()), 17, 1);
            line(out);
            totals.add(rs.real(r, c.stock), value, stockValue, price);
            if (descriptionContinuation(out, description, 45, 47, 20, 73))
                line(out);
        }))
        return;

    line(ReportFrame::rule(143));
    line(totals.line(*this, 92, perCost));
}

void WindowReport::viewCountSheet_1() {
    const ReportFrame::ProductFilters filters(*this, kProductFilters);
    beginProductReport("Count Sheet", filters.line());
    line(countSheetHeading(25, 7));
    line(ReportFrame::rule(143));
    ReportRows rs;
    if (!selectCountedProducts(*this, filters, rs))
        return reportFailed();
    const ProductColumns c(rs);
    const int stockColumn = rs.column("stock");
    QString out;
    if (!writeRows(rs,
                   [&](int r) { writeProductBlock(*this, out, rs, c, r, 42, rs.text(r, stockColumn), 6); }))
        return;
    line(ReportFrame::rule(143));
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
    ReportRows rs;
    if (!openRows(rs, sql, params))
        return reportFailed();
    const StockColumns c(rs);
    double totalStock = 0, totalStockValue = 0, totalPrice = 0;
    QString out, scratch;
    if (!writeRows(rs, [&](int r) {
            const QStringView description = rs.view(r, c.description);
            const double stockValue = rs.real(r, c.stockValue), price = rs.real(r, c.price);
            out.resize(0);
            appendSpaced(out, rs.view(r, c.code), 20, 0);
            appendCharsCell(out, description, 1, 45, 47);
            appendColorSize(out, scratch, rs.view(r, c.color), rs.view(r, c.size), 25);
            appendNumberCell(out, rs.text(r, c.stock), 7, 0);
            appendNumberCell(out, money(stockValue), 17, 1);
            appendNumberCell(out, money(price), 14, 1);
            line(out);
            totalStock += rs.real(r, c.stock);
            totalStockValue += stockValue;
            totalPrice += price;
            if (descriptionContinuation(out, description, 45, 47, 20, 63))
                line(out);
        }))
        return;
    line(ReportFrame::rule(143));
    line(space("", 92, 0) + numberCell(ReportFrame::numberText(totalStock), 7, 0) +
         numberCell(money(totalStockValue), 17, 1) + numberCell(money(totalPrice), 14, 1));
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
    ReportRows rs;
    if (!openRows(rs, sql, params))
        return reportFailed();
    const ProductColumns c(rs);
    QString out;
    if (!writeRows(rs, [&](int r) {
            writeProductBlock(*this, out, rs, c, r, 48,
                              ModUtil::cFormat(rs.real(r, c.price), "###,###,##0.00"), 10);
        }))
        return;
    line(ReportFrame::rule(153));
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

    ReportRows rs;
    MatrixCells cells;
    if (!selectStock(*this, rs, options, filters, true) || !cells.read(*this, options.hideZero))
        return reportFailed();
    const StockColumns c(rs);

    StockTotals totals;
    // Per cost a product comes once for each cost it was received at; its cells hold no cost,
    // so they are listed once, at its first row, and counted once.
    std::vector<bool> listed(size_t(cells.productCount()));
    // The value (per cost) and price cells are the product's, the same on each of its lines.
    QString out, scratch, code, continuation, valueCell, priceCell;
    if (!writeRows(rs, [&](int r) {
            const int found = cells.find(rs.integer32(r, c.id));
            if (found >= 0 && !listed[size_t(found)]) {
                listed[size_t(found)] = true;
                const QStringView description = rs.view(r, c.description);
                code.resize(0);
                appendSpaced(code, rs.view(r, c.code), 20, 0);
                appendCharsCell(code, description, 1, 45, 47);
                descriptionContinuation(continuation, description, 45, 47, 20, 75);
                const double value = perCost ? rs.real(r, c.value) : 0.0;
                const double cost = rs.real(r, c.cost);
                const StockOptions::Price price =
                    options.price(rs.real(r, c.price), rs.boolean(r, c.exempt1), rs.boolean(r, c.exempt2));
                valueCell.resize(0);
                if (perCost)
                    appendMoneyCell(valueCell, scratch, value, 12);
                priceCell.resize(0);
                appendMoneyCell(priceCell, scratch, price.shown(), 17);
                for (const MatrixCells::Cell& cell : cells.cellsOf(found)) {
                    out.resize(0);
                    out += code;
                    appendColorSize(out, scratch, cells.color(cell), cells.size(cell), 24);
                    appendIntegerCell(out, cell.data, 7);
                    out += valueCell;
                    appendMoneyCell(out, scratch, cost * cell.data, 15);
                    out += priceCell;
                    line(out);
                    totals.add(cell.data, value, cost * cell.data, price);
                    if (!continuation.isEmpty())
                        line(continuation);
                }
            }
        }))
        return;

    line(ReportFrame::rule(143));
    line(totals.line(*this, 91, perCost));
}

void WindowReport::viewCountSheet_2() {
    const ReportFrame::ProductFilters filters(*this, kProductFilters);
    // Of the stock options only "Exclude zero count" applies to counting cells.
    const auto* hideZero = control<platform::CheckBox>("CheckBoxOptionStockHideZero");
    beginProductReport("Count Sheet - Size/Color Matrix Enabled Product", filters.line());
    line(countSheetHeading(23, 11));
    line(ReportFrame::rule(143));
    ReportRows rs;
    MatrixCells cells;
    if (!selectCountedProducts(*this, filters, rs) || !cells.read(*this, hideZero && hideZero->value()))
        return reportFailed();
    const ProductColumns c(rs);
    QString out, product, continuation;
    if (!writeRows(rs, [&](int r) {
            const int found = cells.find(rs.integer32(r, c.id));
            if (found >= 0) {
                const QStringView description = rs.view(r, c.description);
                product.resize(0);
                appendSpaced(product, rs.view(r, c.family), 23, 0);
                appendSpaced(product, rs.view(r, c.category), 23, 0);
                appendSpaced(product, rs.view(r, c.code), 20, 0);
                appendCharsCell(product, description, 1, 40, 42);
                descriptionContinuation(continuation, description, 40, 42, 66, 34);
                for (const MatrixCells::Cell& cell : cells.cellsOf(found)) {
                    out.resize(0);
                    out += product;
                    appendSpaced(out, cells.color(cell), 17, 0);
                    appendSpaced(out, cells.size(cell), 11, 0);
                    appendIntegerCell(out, cell.data, 6);
                    line(out);
                    if (!continuation.isEmpty())
                        line(continuation);
                }
            }
        }))
        return;
    line(ReportFrame::rule(143));
}

void WindowReport::beginProductReport(const QString& title, const QString& filterLine) {
    const QDateTime printDate = now();
    beginReport(10, 10, 8);
    for (const QString& l : ReportFrame::header(title, printDate))
        line(l);
    line(filterLine);
    line();
}
