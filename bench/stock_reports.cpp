// Speed of the stock and purchasing reports on a shop of 100,000 products after a year of trade,
// each against the bare select it needs, stepped directly; the bare sides of the two dated lists
// of bought items (purchase orders, inventory creation) and of the stock of size/colour cells also
// build their text the plain C++ way, checked equal to the report's.
#include <QApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

#include "BareItemReports.h"
#include "BulkInsert.h"
#include "ReportBench.h"
#include "StartedApp.h"
#include "platform/CheckBox.h"
#include "platform/EditField.h"
#include "platform/RadioButton.h"
#include "reports/WindowReport.h"

namespace {

// shopRows sets the real row count, so the loops, ID ranges and date spreads below must use these
// constants and never the literal numbers.
const int kProducts = shopRows(100000);
const int kSaleLines = shopRows(1000000);
const int kOrders = shopRows(5000);
constexpr int kItemsPerOrder = 20;

// The seconds wrap at ten hours, so times run from 08:00:00 to 17:59:59: stamp(0, 36005) gives
// 2025-01-01 08:00:05. dayOfYear counts from 0, so 364 is 31 December. UTC keeps a daylight saving
// change from shifting a time.
QByteArray stamp(int dayOfYear, int second) {
    return QDateTime(QDate(2025, 1, 1).addDays(dayOfYear), QTime(8, 0).addSecs(second % 36000), Qt::UTC)
        .toString("yyyy-MM-dd HH:mm:ss")
        .toUtf8();
}

// The shop: 100,000 products (one in ten with a 2 x 4 size/colour matrix, one in twenty
// watched), three stock layers each at two costs, 1,000,000 sale lines with their movements,
// and 5,000 purchase orders of 20 items, spread over 2025.
struct Shop : StartedApp {
    // Writes the tables parent first, with IDs counted here rather than read back, then sets the
    // report window to the state that the benchmarks start from.
    Shop() {
        sqlite3* h = db().handle();
        // A large page cache while the shop is written.
        sqlite3_exec(h, "PRAGMA cache_size = -262144", nullptr, nullptr, nullptr);
        // One transaction around all the inserts. Without it SQLite would commit after each row,
        // which would make building the shop far slower.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        // The fixed seed gives the same shop on each run. The sequence is shared by all the loops
        // below, so one more or one fewer draw changes the values that follow it.
        QRandomGenerator rnd(42);
        const char* families[] = {"Winter", "Summer", "Shoes", "Bags", "Hats"};
        const char* categories[] = {"Men", "Women", "Kids"};
        Insert product(
            h, "insert into Product (ID, ProductCode, Description, Family, ProductCategory, Color, Size, "
               "Cost, SellingPrice, Discontinued, MarkDelete, customizeField1, customizeField5, "
               "InventoryWatchList, InventoryWatchListLevel, sizeColorMatrixEnabled, TaxExempt1, "
               "TaxExempt2) values (?,?,?,?,?,'Red','M',?,?,0,0,'x','Default',?,10,?,0,0)");
        Insert layer(h, "insert into Inventory (ID, ProductID, OriginalQty, Balance, SupplierName, Cost, "
                        "CreationDate, itemOnHold) values (?,?,?,?,'Northwind Traders',?,?,0)");
        Insert profile(h, "insert into MatrixProfile (id, ProductID, ProfileName) values (?,?,'grid')");
        Insert size(h, "insert into MatrixSize (id, ProfileID, Position, Size) values (?,?,?,?)");
        Insert color(h, "insert into MatrixColor (id, ProfileID, Color) values (?,?,?)");
        Insert cell(h, "insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (?,?,?,?,?)");
        int layerID = 0, profileID = 0, sizeID = 0, colorID = 0, cellID = 0;
        for (int id = 1; id <= kProducts; ++id) {
            // Watched products are the multiples of 20, so each of them also has a matrix.
            const bool matrix = id % 10 == 0;
            // Costs run from 1 to 50: product 49 costs 50 and product 50 costs 1. The sale,
            // movement and order loops work out the same formula again from the product's ID, so a
            // change here has to be made there too.
            const double cost = 1 + id % 50;
            // Adding 1000000 keeps the codes equally long, so sorting them as text gives the same
            // order as sorting by ID.
            product.i(1, id)
                .t(2, "P" + QByteArray::number(1000000 + id))
                .t(3, "Product number " + QByteArray::number(id) +
                          (id % 7 == 0 ? " with a long description to wrap" : ""))
                .t(4, families[id % 5])
                .t(5, categories[id % 3])
                .d(6, cost)
                .d(7, cost * 2.2)
                .i(8, id % 20 == 0 ? 1 : 0)
                .i(9, matrix ? 1 : 0)
                .run();
            // Products are written in ID order with exactly three layers each, so product p owns
            // layers 3p - 2 to 3p. The movements further down rely on this.
            for (int l = 0; l < 3; ++l) {
                const int qty = 5 + static_cast<int>(rnd.bounded(20));
                // The balance runs from the full quantity down to -2: with qty 5 the draw is 0 to
                // 7, which leaves 5 to -2. Some layers are therefore empty or oversold. The third
                // layer costs 0.5 more, which gives each product its two costs.
                layer.i(1, ++layerID)
                    .i(2, id)
                    .i(3, qty)
                    .i(4, qty - static_cast<int>(rnd.bounded(qty + 3)))
                    .d(5, cost + (l == 2 ? 0.5 : 0))
                    .t(6, stamp(static_cast<int>(rnd.bounded(365)), id + l))
                    .run();
            }
            if (!matrix)
                continue;
            profile.i(1, ++profileID).i(2, id).run();
            // The IDs are kept because each cell below refers to its size and colour by ID.
            int sizes[4], colors[2];
            for (int s = 0; s < 4; ++s) {
                sizes[s] = ++sizeID;
                size.i(1, sizeID).i(2, profileID).i(3, s).t(4, QByteArray("SMLX").mid(s, 1)).run();
            }
            for (int c = 0; c < 2; ++c) {
                colors[c] = ++colorID;
                color.i(1, colorID).i(2, profileID).t(3, c ? "Blue" : "Black").run();
            }
            // Eight cells per matrix, each with 0 to 5 pieces. These numbers are drawn separately
            // from the layers' balances, so a product's cells need not add up to its stock.
            for (int c = 0; c < 2; ++c)
                for (int s = 0; s < 4; ++s)
                    cell.i(1, ++cellID)
                        .i(2, profileID)
                        .i(3, sizes[s])
                        .i(4, colors[c])
                        .i(5, rnd.bounded(6))
                        .run();
        }
        Insert line(h, "insert into InvoiceItem (ID, InvoiceID, InvoiceItemType, ProductID, ProductCode, "
                       "ProductDescription, qty, LineTotal, SellingPrice, CreationDate) values "
                       "(?,?,0,?,?,'Sold',1,?,?,?)");
        Insert movement(
            h, "insert into InventoryMovement (ID, InventoryID, ProductID, MovementType, MovementDate, "
               "qty, balance, Cost, SellingPrice, UserID) values (?,?,?,2,?,-1,0,?,?,1)");
        for (int n = 1; n <= kSaleLines; ++n) {
            const int productID = 1 + static_cast<int>(rnd.bounded(kProducts));
            const QByteArray when = stamp(n * 365 / kSaleLines, n);
            const double price = (1 + productID % 50) * 2.2;
            line.i(1, n)
                .i(2, 1 + n / 4)
                .i(3, productID)
                .t(4, "P" + QByteArray::number(1000000 + productID))
                .d(5, price)
                .d(6, price)
                .t(7, when)
                .run();
            // Each sale line has one movement with the same ID, time and price. It is booked on
            // the product's first layer, 3p - 2: product 1 uses layer 1, product 2 uses layer 4.
            // That layer has the plain cost, without the extra 0.5.
            movement.i(1, n)
                .i(2, 3 * productID - 2)
                .i(3, productID)
                .t(4, when)
                .d(5, 1 + productID % 50)
                .d(6, price)
                .run();
        }
        Insert order(
            h, "insert into PO (ID, creationDate, supplierName, status) values (?,?,'Northwind Traders',?)");
        Insert item(h,
                    "insert into POItem (ID, poID, productID, productDescription, productCode, productColor, "
                    "productSize, price, quantity, deliveredQty, status) values (?,?,?,'Ordered "
                    "item',?,'Red','M',?,10,?,?)");
        int itemID = 0;
        for (int po = 1; po <= kOrders; ++po) {
            // The test for 3 comes first, so order 33 gets status 1 although it also divides by
            // 11. Order 11 gets 2 and order 10 gets 0.
            order.i(1, po)
                .t(2, stamp(po * 365 / kOrders, po))
                .i(3, po % 3 == 0    ? 1
                      : po % 11 == 0 ? 2
                                     : 0)
                .run();
            for (int k = 0; k < kItemsPerOrder; ++k) {
                const int productID = 1 + static_cast<int>(rnd.bounded(kProducts));
                // Ten pieces are ordered per item, and every fourth item has none delivered while
                // the others have all ten. The status follows its own pattern: item 4 has 0
                // delivered and status 0, item 5 has 10 and status 1, item 9 has 10 and status 3
                // through the test for 9.
                item.i(1, ++itemID)
                    .i(2, po)
                    .i(3, productID)
                    .t(4, "P" + QByteArray::number(1000000 + productID))
                    .d(5, 1 + productID % 50)
                    .i(6, k % 4 == 0 ? 0 : 10)
                    .i(7, k % 9 == 0 ? 3 : k % 4)
                    .run();
            }
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        // The reports run with the page cache the application keeps.
        db().sqlExecute(QString("PRAGMA cache_size = -%1").arg(platform::Database::kPageCacheKiB));
        holdPrintDate();
        // The window is a single shared instance, so these settings hold for all the benchmarks.
        // Only the option to combine items is changed later, by the benchmarks that depend on it.
        WindowReport& w = *WindowReport::instance();
        w.fromDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
        w.toDate = QDateTime(QDate(2025, 12, 31), QTime(0, 0));
        w.control<platform::CheckBox>("CheckBoxOptionStockCount")->setValue(false);
        // The bare select for the size/colour stock sorts by product code first, so the report has
        // to do the same for the two texts to match.
        w.control<platform::RadioButton>("rbSortByCode")->setValue(true);
    }
    // Runs before the StartedApp base is destroyed, so the window goes while the application it
    // belongs to still exists.
    ~Shop() { WindowReport::destroyInstance(); }
};

// Empty until main hands it to runWithShop. The bare benchmarks dereference it without a test, so
// it must be filled before the first of them runs.
std::unique_ptr<Shop> g_shop;

// The value stays set after the benchmark ends, so a benchmark whose report depends on a box sets
// it itself instead of counting on the order of the runs.
void option(const char* box, bool on) {
    WindowReport::instance()->control<platform::CheckBox>(box)->setValue(on);
}

// Uses the connection that wrote the shop, so the page cache size set at the end of the Shop
// constructor applies here too.
void bare(const char* sql, std::initializer_list<const char*> params = {}) {
    stepSelect(g_shop->db().handle(), sql, params);
}

void BM_StockPerCost(benchmark::State& s) {
    option("CheckBoxOptionStockCombineItem", false);
    runReport(s, &WindowReport::viewStock_1);
}
void BM_StockPerCostBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare(ReportSql::kStockPerCost);
}
void BM_StockCombined(benchmark::State& s) {
    option("CheckBoxOptionStockCombineItem", true);
    runReport(s, &WindowReport::viewStock_1);
}
void BM_StockCombinedBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare(ReportSql::kStockCombined);
}
void BM_CountSheet(benchmark::State& s) {
    runReport(s, &WindowReport::viewCountSheet_1);
}
void BM_CountSheetBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare(ReportSql::kCountSheet);
}
void BM_WatchList(benchmark::State& s) {
    runReport(s, &WindowReport::viewInventoryWatchList);
}
// The left join keeps watched products that have no layers, and coalesce counts their stock as 0.
// The comparison is strict: with the shop's level of 10, a balance of 9 is listed and a balance of
// 10 is not.
void BM_WatchListBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare("select a.ProductCode, a.Description, coalesce(b.netBalance, 0), coalesce(b.stockvalue, 0), "
             "a.sellingPrice, a.color, a.size from product a left join (select productid, sum(balance) as "
             "netBalance, sum(balance * cost) as stockvalue from inventory group by productid) b "
             "on a.id = b.productid where a.markdelete = 0 and a.InventoryWatchList = 1 "
             "and coalesce(b.netBalance, 0) < a.InventoryWatchListLevel "
             "order by a.productcode, a.Description, a.color, a.size asc");
}
void BM_ProductCollection(benchmark::State& s) {
    runReport(s, &WindowReport::viewProductionCollection);
}
void BM_ProductCollectionBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare(ReportSql::kProductCollection);
}
// The cells of every matrix: the select the size/colour reports read them with.
constexpr const char* kMatrixCells =
    "select p.ProductID, p.rowid as profileRow, a.Data, b.Color, c.Size from MatrixProfile p, MatrixData a, "
    "MatrixColor b, MatrixSize c where p.ProductID > 0 and a.ProfileID = p.id and +b.profileid = p.id and "
    "+c.profileid = p.id and a.colorid = b.id and a.sizeid = c.id order by p.ProductID, p.rowid, b.id, "
    "c.position asc";
// The size/colour reports' bare selects: the products and every cell of every matrix.
void matrixCellsBare() {
    bare(kMatrixCells);
}
// The name given to the text check must be the same as in the bare benchmark, since it is what
// pairs the two texts.
void BM_StockByCell(benchmark::State& s) {
    option("CheckBoxOptionStockCombineItem", true);
    runReport(s, &WindowReport::viewStock_2);
    checkViewText(s, "StockByCell");
}

// The stock report of size/colour cells the plain way, in the benchmark's layout (one group per
// product, every cell, prices without tax): every product's cells read first into one array, each
// with its "colour - size" cell made once, then the products' select stepped and one line written
// per cell, the product's price cell made once.
class BareCellStock {
  public:
    // Use a new object for each call: the cell arrays are members that are only appended to, so a
    // second call would add every product again and break the ID order that the search needs.
    void write(sqlite3* h, BareText& text) {
        readCells(h);
        const std::string sign = WindowReport::instance()->sign.toStdString();
        namespace Prefs = ModAppProperties;
        std::string out;
        // The code counts on takeLine leaving out empty: the second of two calls in a row then
        // writes a blank line, and the next pad starts at column 0.
        auto line = [&] { text.takeLine(out); };
        bareHeader(text, "Stock - Size/Color Matrix Enabled Product");
        out = bareAllProductsLine();
        line();
        line();
        // These widths, 20, 47, 24, 7, 15 and 17, must stay equal to those of the cells written in
        // the row loop, or the headings no longer stand above their columns.
        BareCell::pad(out, Prefs::Pref_NewProductCodeName.toStdString(), 20, 0);
        BareCell::pad(out, Prefs::Pref_NewDescriptionName.toStdString(), 47, 0);
        BareCell::pad(out, (Prefs::Pref_NewColorName + "/" + Prefs::Pref_NewSizeName).toStdString(), 24, 0);
        BareCell::pad(out, "Stock", 7, 1);
        BareCell::pad(out, "Stock*Value", 15, 1);
        BareCell::pad(out, "Price", 17, 1);
        line();
        out.assign(142, '-');
        line();

        sqlite3_stmt* st = nullptr;
        // Only products with a positive balance over all their layers are listed, and the inner
        // join drops those without layers. The balance serves as a filter only; the quantities
        // printed come from the matrix cells.
        sqlite3_prepare_v2(
            h,
            "select a.ProductCode, a.Description, a.sellingPrice, a.id, a.cost from product a, (select "
            "productid, sum(balance) as netBalance from inventory where productid in (select id from product "
            "where sizeColorMatrixEnabled = 1) group by productid) b where a.id = b.productid and "
            "a.markdelete = 0 and a.sizeColorMatrixEnabled = 1 and b.netBalance > 0 "
            "order by a.productcode, a.Description, a.color, a.size asc",
            -1, &st, nullptr);
        std::string product, continuation, price;
        long long totalStock = 0;
        double totalValue = 0, totalPrice = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The binary search works because readCells fills products_ in ascending ID order. It
            // returns the first ID that is not smaller, so the test below is needed to skip a
            // product that has no cells.
            const auto found = std::lower_bound(products_.begin(), products_.end(), sqlite3_column_int(st, 3),
                                                [](const Product& p, int id) { return p.id < id; });
            if (found == products_.end() || found->id != sqlite3_column_int(st, 3))
                continue;
            // The view points into SQLite's own memory for this row and is valid only until the
            // next step, so it must be used up within this pass.
            const std::string_view description = BareItems::columnText(st, 1);
            product.clear();
            BareCell::pad(product, BareItems::columnText(st, 0), 20, 0);
            BareCell::pad(product, BareCell::chars(description, 1, 45), 47, 0);
            continuation.clear();
            // A description over 45 long goes on in a second line. Product 70 has 49 characters,
            // so its first line takes 45 and the second holds the last four, "wrap". The second
            // line is 20 + 47 + 75 = 142 wide, like the upper row of dashes.
            if (description.size() > 45) {
                continuation.append(20, ' ');
                BareCell::pad(continuation, BareCell::chars(description, 46, 45), 47, 0);
                continuation.append(75, ' ');
            }
            const double selling = sqlite3_column_double(st, 2), cost = sqlite3_column_double(st, 4);
            price.clear();
            BareCell::moneyCell(price, sign, selling, 17);
            // The product's cells lie next to each other in cells_, so a start and a count are
            // enough to find them.
            for (size_t i = found->first; i < found->first + found->count; ++i) {
                const Cell& cell = cells_[i];
                out = product;
                // Each name fills exactly kColorSizeWidth characters of names_, so its start
                // offset is all that a cell has to keep.
                out.append(names_, cell.name, kColorSizeWidth);
                BareCell::integerCell(out, cell.data, 7);
                BareCell::moneyCell(out, sign, cost * cell.data, 15);
                out += price;
                line();
                totalStock += cell.data;
                totalValue += cost * cell.data;
                // The price is added once per cell, not once per product: product 70 sells at 46.2
                // and has eight cells, so it adds 369.6.
                totalPrice += selling;
                // The rest of a long description is repeated after each cell's line, not just
                // after the product's last one.
                if (!continuation.empty()) {
                    out = continuation;
                    line();
                }
            }
        }
        sqlite3_finalize(st);
        // One dash longer than the row under the headings. The text is compared with the report's,
        // so the two lengths must not be made equal.
        out.assign(143, '-');
        line();
        // 91 is 20 + 47 + 24, the columns before the stock, so the totals stand under their own
        // columns.
        out.assign(91, ' ');
        BareCell::integerCell(out, totalStock, 7);
        BareCell::moneyCell(out, sign, totalValue, 15);
        BareCell::moneyCell(out, sign, totalPrice, 17);
        line();
    }

  private:
    static constexpr size_t kColorSizeWidth = 24;
    struct Cell {
        size_t name; // its "colour - size" cell in names_
        int data;
    };
    // first is an index into cells_ and not a pointer, because the vector moves its contents as it
    // grows.
    struct Product {
        int id;
        size_t first, count;
    };
    // Every product's cells, its first profile's only, by product ID.
    void readCells(sqlite3* h) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, kMatrixCells, -1, &st, nullptr);
        // The profile whose cells are being taken for the current product. The starting value is
        // never compared, since the first row always begins a new product.
        long long profileRow = -1;
        std::string name;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int id = sqlite3_column_int(st, 0);
            const long long row = sqlite3_column_int64(st, 1);
            if (products_.empty() || products_.back().id != id) {
                products_.push_back({id, cells_.size(), 0});
                profileRow = row;
            } else if (row != profileRow) {
                // Rows are sorted by product and then by profile row, so the first profile seen is
                // the one to keep, and a different row number under the same product means a later
                // profile.
                continue;
            }
            name.assign(BareItems::columnText(st, 3)).append(" - ").append(BareItems::columnText(st, 4));
            // The offset is the length of names_ before the name is added, so this line must come
            // before the pad.
            cells_.push_back({names_.size(), sqlite3_column_int(st, 2)});
            BareCell::pad(names_, name, int(kColorSizeWidth), 0);
            ++products_.back().count;
        }
        sqlite3_finalize(st);
    }
    std::string names_;
    std::vector<Cell> cells_;
    std::vector<Product> products_;
};

void BM_StockByCellBareSql(benchmark::State& s) {
    BareText text;
    for (auto _ : s) {
        // Starts each pass with an empty text, so the check after the loop sees one report and not
        // several joined together.
        text = BareText();
        BareCellStock().write(g_shop->db().handle(), text);
    }
    // The check stands after the loop, where the benchmark's clock has stopped, so comparing the
    // texts does not count as report time.
    checkBareText(s, "StockByCell", text);
}
void BM_CountSheetByCell(benchmark::State& s) {
    runReport(s, &WindowReport::viewCountSheet_2);
}
void BM_CountSheetByCellBareSql(benchmark::State& s) {
    // Each pass runs both selects, the products and then all the matrix cells, because the report
    // needs both.
    for (auto _ : s) {
        bare(
            "SELECT a.id, a.Family, a.ProductCategory, a.ProductCode, a.Description FROM Product a, (select "
            "productid, sum(balance) as stock from Inventory group by productid ) b where a.id = b.productid "
            "and a.discontinued = 0 and a.markdelete = 0 order by a.productcode, a.Description, a.color, "
            "a.size asc");
        matrixCellsBare();
    }
}
void BM_PurchaseOrders(benchmark::State& s) {
    runReport(s, &WindowReport::viewMonthlyPurchase);
    checkViewText(s, "PurchaseOrders");
}
// The bare side of a dated list of bought items: its select and its text.
void bareItems(benchmark::State& s, const BareItems::Report& report, const std::string& name) {
    // Both dated lists share this function. They differ only in the report description and in the
    // name, which must match the one used by the list's own report benchmark.
    BareText text;
    for (auto _ : s) {
        text = BareText();
        BareItems::write(g_shop->db().handle(), report, text);
    }
    checkBareText(s, name, text);
}
void BM_PurchaseOrdersBareSql(benchmark::State& s) {
    bareItems(s, BareItems::kPendingOrders, "PurchaseOrders");
}
void BM_InventoryCreation(benchmark::State& s) {
    runReport(s, &WindowReport::viewInventory);
    checkViewText(s, "InventoryCreation");
}
void BM_InventoryCreationBareSql(benchmark::State& s) {
    bareItems(s, BareItems::kInventoryCreation, "InventoryCreation");
}

} // namespace

// One iteration keeps the library from repeating a slow report to fill its minimum time.
// Registration happens before main, while g_shop is still empty, so nothing here may touch the
// shop.
#define REPORT(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)
REPORT(BM_StockPerCost);
REPORT(BM_StockPerCostBareSql);
REPORT(BM_StockCombined);
REPORT(BM_StockCombinedBareSql);
REPORT(BM_CountSheet);
REPORT(BM_CountSheetBareSql);
REPORT(BM_WatchList);
REPORT(BM_WatchListBareSql);
REPORT(BM_ProductCollection);
REPORT(BM_ProductCollectionBareSql);
// The pairs whose texts are compared are registered with the report first and its bare side
// straight after it. Keep that order when adding a pair.
REPORT(BM_StockByCell);
REPORT(BM_StockByCellBareSql);
REPORT(BM_CountSheetByCell);
REPORT(BM_CountSheetByCellBareSql);
REPORT(BM_PurchaseOrders);
REPORT(BM_PurchaseOrdersBareSql);
REPORT(BM_InventoryCreation);
REPORT(BM_InventoryCreationBareSql);

int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop);
}
