// Speed of new IDs: the highest ID of a table alone against the highest ID that any other table
// still refers to, on a shop-sized file (50,000 products, 200,000 sold lines).
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "app/App.h"
#include "model/ModDatabase.h"
#include "StartedApp.h"

namespace {

constexpr int kProducts = 50000;
constexpr int kInvoices = 50000;
constexpr int kLinesPerInvoice = 4;

// The shop's data, made once and shared by all benchmarks of the run.
struct Shop : StartedApp {
    Shop() {
        platform::Database& db = *app->posDB;
        for (int id = 1; id <= kProducts; ++id) {
            db.sqlExecute("insert into Product (ID, ProductCode, Description) values (?, ?, 'A product')",
                          {id, QString("P%1").arg(id)});
            db.sqlExecute("insert into Inventory (ID, ProductID, Balance) values (?, ?, 5)", {id, id});
            db.sqlExecute(
                "insert into InventoryMovement (ID, InventoryID, ProductID, qty) values (?, ?, ?, 5)",
                {id, id, id});
            db.sqlExecute("insert into SearchTable values (?, 0)", {id});
        }
        int line = 0;
        for (int inv = 1; inv <= kInvoices; ++inv) {
            db.sqlExecute("insert into Invoice (ID, InvoiceTotal) values (?, 10)", {inv});
            db.sqlExecute("insert into Payment values (?, ?, 0, 10)", {inv, inv});
            db.sqlExecute("insert into InvoiceRelation values (?, ?, ?, ?)", {inv, inv, inv, inv});
            for (int i = 0; i < kLinesPerInvoice; ++i) {
                ++line;
                db.sqlExecute(
                    "insert into InvoiceItem (ID, InvoiceID, ProductID, ProductCode, ProductDescription, "
                    "qty, LineTotal) values (?, ?, ?, 'P', 'A product', 1, 2.5)",
                    {line, inv, 1 + line % kProducts});
            }
        }
        db.commit();
    }
    static Shop& get() {
        static Shop shop;
        return shop;
    }
};

void BM_PlainMaxProductID(benchmark::State& state) {
    platform::Database& db = *Shop::get().app->posDB;
    for (auto _ : state) {
        auto rs = db.sqlSelect("select max(ID) as num from Product");
        benchmark::DoNotOptimize(rs->field("num").integerValue());
    }
}
BENCHMARK(BM_PlainMaxProductID)->Unit(benchmark::kMillisecond);

// The product's own IDs and the product IDs of layers, movements, matrices, search rows,
// sold lines, purchase-order items and shortcuts.
void BM_NewProductID(benchmark::State& state) {
    Shop::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(ModDatabase::getMaxTableID("Product"));
}
BENCHMARK(BM_NewProductID)->Unit(benchmark::kMillisecond);

// Once per saved sale: the invoice's own IDs and those of its lines, payments and relations.
void BM_NewInvoiceID(benchmark::State& state) {
    Shop::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(ModDatabase::getMaxTableID("Invoice"));
}
BENCHMARK(BM_NewInvoiceID)->Unit(benchmark::kMillisecond);

// Once per saved sale line: a table that nothing refers to.
void BM_NewInvoiceItemID(benchmark::State& state) {
    Shop::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(ModDatabase::getMaxTableID("InvoiceItem"));
}
BENCHMARK(BM_NewInvoiceItemID)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
