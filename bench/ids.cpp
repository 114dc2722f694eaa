// Speed of new IDs on a large shop file (bench/LargeShop.h: 100,000 products with 4 stock layers
// each and 100,000 logged edits, 500,000 invoices with 2,000,000 sold lines): the highest ID that
// the table or any other table still names, the first after a start and warm, against
// `select max(ID)` of the table alone.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "LargeShop.h"
#include "StartedApp.h"
#include <memory>

#include "app/App.h"
#include "app/Schema.h"
#include "common/MenuBarMac.h"
#include "model/InventoryManager.h"
#include "model/ModDatabase.h"
#include "platform/MessageBox.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"

namespace {

// The shop's folder: a copy of the kept large shop, made once for the run.
const LargeShop::Copy& shopFolder() {
    static LargeShop::Copy copy;
    return copy;
}

// The application started on the shop's file for one benchmark.
struct Started {
    std::unique_ptr<App> app;
    Started() { restart(); }
    ~Started() {
        stop();
        ProductWindow::destroyInstance();
        PosWindow::destroyInstance();
        MenuBarMac::destroyInstance();
    }
    void stop() {
        if (app)
            app->Event_Close();
        app.reset();
    }
    void restart() {
        stop();
        app = std::make_unique<App>(shopFolder().path());
        app->Event_Open();
    }
};

void maxOfTable(benchmark::State& state, const char* table) {
    Started s;
    for (auto _ : state) {
        auto rs = s.app->posDB->sqlSelect(QString("select max(ID) as num from %1").arg(table));
        benchmark::DoNotOptimize(rs->field("num").integerValue());
    }
}

// Warm: the application has given out IDs before.
void newIDWarm(benchmark::State& state, const char* table) {
    Started s;
    ModDatabase::getMaxTableID(table);
    for (auto _ : state)
        benchmark::DoNotOptimize(ModDatabase::getMaxTableID(table));
}

// The first new ID after a start, on a freshly opened file (its pages not yet read).
void newIDFirst(benchmark::State& state, const char* table) {
    Started s;
    for (auto _ : state) {
        state.PauseTiming();
        s.restart();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ModDatabase::getMaxTableID(table));
    }
}

BENCHMARK_CAPTURE(maxOfTable, Product, "Product")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(newIDWarm, Product, "Product")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(newIDFirst, Product, "Product")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(maxOfTable, Inventory, "Inventory")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(newIDWarm, Inventory, "Inventory")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(newIDFirst, Inventory, "Inventory")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(maxOfTable, Customers, "Customers")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(newIDWarm, Customers, "Customers")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(newIDFirst, Customers, "Customers")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(maxOfTable, User, "User")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(newIDWarm, User, "User")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(newIDFirst, User, "User")->Unit(benchmark::kMillisecond)->Iterations(5);

// The page cache: the register's stock look-ups (available stock of 2,000 products spread over
// the catalogue) with the engine's default cache of 2 MB against larger ones, in KB.
void stockLookups(benchmark::State& state) {
    Started s;
    platform::Database& db = *s.app->posDB;
    db.sqlExecute(QString("PRAGMA cache_size = -%1").arg(state.range(0)));
    auto lookups = [&] {
        for (int i = 0; i < 2000; ++i) {
            const int product = 1 + (i * 7919) % LargeShop::kProducts;
            benchmark::DoNotOptimize(s.app->im->getProductInventoryBalance(product));
        }
    };
    lookups(); // warm
    for (auto _ : state)
        lookups();
}
BENCHMARK(stockLookups)->Arg(2000)->Arg(32768)->Arg(65536)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
