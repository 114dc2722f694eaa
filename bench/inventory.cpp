// Speed of the stock engine and the product record against the bare SQL they run: selling
// 1,000 lines of one product across 10,000 layers, and loading 10,000 products by ID.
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

constexpr int kLayers = 10000;
constexpr int kLines = 1000;
constexpr int kProducts = 10000;

// The shop's data, made once and shared by all benchmarks of the run.
struct Shop : StartedApp {
    Shop() {
        platform::Database& db = *app->posDB;
        db.sqlExecute("delete from Inventory");
        db.sqlExecute("delete from InventoryMovement");
        // Product 1 has 10,000 layers of one unit each; products 1..10,000 have full rows.
        for (int id = 1; id <= kLayers; ++id)
            db.sqlExecute("insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold, "
                          "sizeColorMatrixEnabled) values (?, 1, 1, 1, 2.5, 0, 0)",
                          {id});
        for (int id = 1; id <= kProducts; ++id)
            db.sqlExecute(
                "insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Color, "
                "Size, "
                "Family, ProductCategory, Discountable, Inventoried, MaxDiscountRate, customizeField1) "
                "values (?, ?, ?, 'Wool scarf', 2.5, 9.99, 'Red', 'XL', 'Winter', 'Scarves', 1, 1, 10, 'x')",
                {id, QString::number(1000000 + id), "P" + QString::number(id)});
        db.commit();
    }
};

std::unique_ptr<Shop> g_shop;

Shop& shop() {
    return *g_shop;
}

void BM_SellLinesObject(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        for (int line = 0; line < kLines; ++line)
            s.app->im->makeSell(1, 1, 9.99, 9.99, false, 0, 0);
        state.PauseTiming();
        s.db().rollback();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The statements one sold line runs, stepped directly: absolute stock, the layers with stock
// (only the first row is needed for a one-unit line), the layer's balance, its update, a new
// movement ID and the movement row.
void BM_SellLinesBareSql(benchmark::State& state) {
    Shop& s = shop();
    sqlite3* h = s.db().handle();
    auto prepare = [h](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        return st;
    };
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (int line = 0; line < kLines; ++line) {
            sqlite3_stmt* st = prepare("Select sum(balance) as num from Inventory where productid = 1");
            sqlite3_step(st);
            const double absolute = sqlite3_column_double(st, 0);
            sqlite3_finalize(st);
            st = prepare(
                "select * from Inventory where productID = 1 and balance > 0 and sizeColorMatrixEnabled = 0 "
                "order by id asc");
            sqlite3_step(st);
            const int layer = sqlite3_column_int(st, 0);
            const double cost = sqlite3_column_double(st, 6);
            sqlite3_finalize(st);
            st = prepare("Select balance from Inventory where id = ?");
            sqlite3_bind_int(st, 1, layer);
            sqlite3_step(st);
            const double balance = sqlite3_column_double(st, 0);
            sqlite3_finalize(st);
            st = prepare("UPDATE Inventory SET Balance = ? WHERE ID = ?");
            sqlite3_bind_double(st, 1, balance - 1);
            sqlite3_bind_int(st, 2, layer);
            sqlite3_step(st);
            sqlite3_finalize(st);
            st = prepare("select max(ID) from InventoryMovement");
            sqlite3_step(st);
            const int movement = sqlite3_column_int(st, 0) + 1;
            sqlite3_finalize(st);
            st = prepare(
                "INSERT INTO InventoryMovement (ID, InventoryID, ProductID, MovementType, MovementDate, qty, "
                "balance, Cost, SellingPrice, UserID, sizeColorMatrixEnabled, sizeColorMatrixX, "
                "sizeColorMatrixY) VALUES (?, ?, 1, 2, datetime('now'), -1, ?, ?, 9.99, 0, 0, 0, 0)");
            sqlite3_bind_int(st, 1, movement);
            sqlite3_bind_int(st, 2, layer);
            sqlite3_bind_double(st, 3, absolute - 1);
            sqlite3_bind_double(st, 4, cost);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        state.PauseTiming();
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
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
            const QByteArray sql = "select * from Product where ID = " + QByteArray::number(id);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
            if (sqlite3_step(st) == SQLITE_ROW) {
                const int n = sqlite3_column_count(st);
                for (int i = 0; i < n; ++i) {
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

BENCHMARK(BM_SellLinesObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SellLinesBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProductsObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProductsBareSql)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_shop = std::make_unique<Shop>();
    benchmark::RunSpecifiedBenchmarks();
    g_shop.reset();
    benchmark::Shutdown();
    return 0;
}
