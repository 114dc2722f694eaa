// Speed of the stock engine and the product record against the bare SQL they run: selling
// 1,000 lines spread over 10,000 products of 4 layers each, and loading 10,000 products by ID.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>

#include "app/App.h"
#include "model/InventoryManager.h"
#include "model/Product.h"
#include "StartedApp.h"

namespace {

// Also the divisor that shares the layers out: layer i goes to product 1 + (i - 1) / 4, so layers
// 1 to 4 belong to product 1 and layer 5 starts product 2.
constexpr int kLayersPerProduct = 4;
constexpr int kLines = 1000;
const int kProducts = shopRows(10000, 1000);

// The product of sold line n: spread over the catalogue.
int soldProduct(int line) {
    return 1 + (line * 7919) % kProducts;
}

// The shop's data, made once and shared by all benchmarks of the run.
struct Shop : StartedApp {
    Shop() {
        platform::Database& db = *app->posDB;
        // Emptied first, so the layers made below are the only stock and movement IDs start from
        // 1.
        db.sqlExecute("delete from Inventory");
        db.sqlExecute("delete from InventoryMovement");
        // Every product has 4 layers of 3 units, and a full row.
        db.sqlExecute(QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold, "
                              "sizeColorMatrixEnabled) select i, 1 + (i - 1) / %2, 3, 3, 2.5, 0, 0 from n")
                          .arg(kProducts * kLayersPerProduct)
                          .arg(kLayersPerProduct));
        for (int id = 1; id <= kProducts; ++id)
            db.sqlExecute(
                "insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Color, "
                "Size, "
                "Family, ProductCategory, Discountable, Inventoried, MaxDiscountRate, customizeField1) "
                "values (?, ?, ?, 'Wool scarf', 2.5, 9.99, 'Red', 'XL', 'Winter', 'Scarves', 1, 1, 10, 'x')",
                {id, QString::number(1000000 + id), "P" + QString::number(id)});
        // The selling benchmarks end each round with a rollback, which would also undo these rows
        // if they were still uncommitted.
        db.commit();
    }
};

// Empty until the run has made the shop; shop() dereferences it unchecked, so only code that runs
// after that may call it.
std::unique_ptr<Shop> g_shop;

Shop& shop() {
    return *g_shop;
}

// Sells one unit per line through the stock engine. The rollback, kept out of the timing, takes
// back the round's uncommitted writes so that stock does not run down from round to round.
void BM_SellLinesObject(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        for (int line = 0; line < kLines; ++line)
            s.app->im->makeSell(soldProduct(line), 1, 9.99, 9.99, false, 0, 0);
        state.PauseTiming();
        s.db().rollback();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The least a sold line must do, with statements prepared once: the product's stock, its oldest
// layer with stock, that layer lowered, and the movement row under the next ID.
void BM_SellLinesMinimal(benchmark::State& state) {
    Shop& s = shop();
    sqlite3* h = s.db().handle();
    auto prepare = [h](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        return st;
    };
    // All five statements are prepared before the timed loop, so a line pays only for binding,
    // stepping and resetting.
    sqlite3_stmt* stock = prepare("select sum(Balance) from Inventory where ProductID = ?");
    sqlite3_stmt* layer = prepare("select ID, Cost from Inventory where ProductID = ? and Balance > 0 and "
                                  "sizeColorMatrixEnabled = 0 order by ID limit 1");
    sqlite3_stmt* lower = prepare("update Inventory set Balance = Balance - 1 where ID = ?");
    sqlite3_stmt* nextID = prepare("select max(ID) from InventoryMovement");
    sqlite3_stmt* movement =
        prepare("insert into InventoryMovement (ID, InventoryID, ProductID, MovementType, MovementDate, qty, "
                "balance, Cost, SellingPrice, UserID) values (?, ?, ?, 2, datetime('now'), -1, ?, ?, 9.99, 0)");
    // One step completes an update or insert, and brings a select to its only row. That row's
    // columns must be read before the statement is reset.
    auto run = [](sqlite3_stmt* st) {
        sqlite3_step(st);
    };
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (int line = 0; line < kLines; ++line) {
            const int product = soldProduct(line);
            sqlite3_bind_int(stock, 1, product);
            run(stock);
            const double absolute = sqlite3_column_double(stock, 0);
            // SQLite refuses new bindings on a stepped statement until it is reset, so each one is
            // reset before the next line uses it.
            sqlite3_reset(stock);
            sqlite3_bind_int(layer, 1, product);
            run(layer);
            const int layerID = sqlite3_column_int(layer, 0);
            const double cost = sqlite3_column_double(layer, 1);
            sqlite3_reset(layer);
            sqlite3_bind_int(lower, 1, layerID);
            run(lower);
            sqlite3_reset(lower);
            run(nextID);
            // On an empty table max(ID) is null, which reads as 0, so the first movement gets ID
            // 1. Each later line sees the row inserted just before it.
            const int id = sqlite3_column_int(nextID, 0) + 1;
            sqlite3_reset(nextID);
            sqlite3_bind_int(movement, 1, id);
            sqlite3_bind_int(movement, 2, layerID);
            sqlite3_bind_int(movement, 3, product);
            // The balance after the sale over all layers: 4 layers of 3 units give 12, so 11 is
            // stored.
            sqlite3_bind_double(movement, 4, absolute - 1);
            sqlite3_bind_double(movement, 5, cost);
            run(movement);
            sqlite3_reset(movement);
        }
        state.PauseTiming();
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    // Statements left open would keep the connection from closing.
    for (sqlite3_stmt* st : {stock, layer, lower, nextID, movement})
        sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_LoadProductsObject(benchmark::State& state) {
    shop();
    Product p;
    for (auto _ : state) {
        for (int id = 1; id <= kProducts; ++id)
            benchmark::DoNotOptimize(p.loadProduct(id));
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}

void BM_LoadProductsBareSql(benchmark::State& state) {
    sqlite3* h = shop().db().handle();
    for (auto _ : state) {
        for (int id = 1; id <= kProducts; ++id) {
            // The ID is part of the text, so every load pays for parsing and preparing its own
            // statement.
            const QByteArray sql = "select * from Product where ID = " + QByteArray::number(id);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
            if (sqlite3_step(st) == SQLITE_ROW) {
                const int n = sqlite3_column_count(st);
                for (int i = 0; i < n; ++i) {
                    // The type is asked before the value is read, because reading may convert the
                    // value and leave its type undefined.
                    if (sqlite3_column_type(st, i) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(st, i));
                }
            }
            sqlite3_finalize(st);
        }
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}

} // namespace

// Each route through the application is followed by its bare SQL, so their times stand together. A
// time covers a whole round, not one line or product.
BENCHMARK(BM_SellLinesObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SellLinesMinimal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProductsObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProductsBareSql)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop);
}
