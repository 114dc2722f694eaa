// Speed of new IDs on a large shop file (100,000 products with 4 stock layers each, 500,000
// invoices with 2,000,000 sold lines): the highest ID that the table or any other table still
// names, the first after a start and warm, against `select max(ID)` of the table alone.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

constexpr int kProducts = 100000;
constexpr int kLayersPerProduct = 4;
constexpr int kInvoices = 500000;
constexpr int kLinesPerInvoice = 4;
constexpr int kCustomers = 20000;
constexpr int kUsers = 20;

QString numbers(int count) {
    return QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ").arg(count);
}

// The shop's folder, made once for the run; the application is started on it per benchmark.
const QTemporaryDir& shopFolder() {
    static QTemporaryDir dir;
    static bool made = false;
    if (made)
        return dir;
    made = true;
    App maker(dir.path());
    maker.Event_Open();
    platform::Database& db = *maker.posDB;
    const int layers = kProducts * kLayersPerProduct;
    const int lines = kInvoices * kLinesPerInvoice;
    db.sqlExecute(numbers(kProducts) + "insert into Product (ID, ProductCode, Description, UserID, Inventoried) "
                                       "select i, 'P' || i, 'Product ' || i, 1 + i % 20, 1 from n");
    db.sqlExecute(numbers(layers) + QString("insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, "
                                            "SupplierID, UserID, CreationDate) select i, 1 + (i - 1) / %1, 5, 5, "
                                            "2.5, 1, 1 + i % 20, '2026-01-01 10:00:00' from n")
                                        .arg(kLayersPerProduct));
    db.sqlExecute(numbers(layers) + QString("insert into InventoryMovement (ID, InventoryID, ProductID, "
                                            "MovementType, qty, UserID) select i, i, 1 + (i - 1) / %1, 1, 5, "
                                            "1 + i % 20 from n")
                                        .arg(kLayersPerProduct));
    db.sqlExecute(numbers(kCustomers) + "insert into Customers (ID, FirstName, LastName) "
                                        "select i, 'First' || i, 'Last' || i from n");
    db.sqlExecute(numbers(kUsers) + "insert into User (ID, FirstName, LastName, Login, AccessLevel) "
                                    "select i + 1, 'U', 'Ser', 'user' || i, 0 from n");
    db.sqlExecute(numbers(kInvoices) + QString("insert into Invoice (ID, CustomerID, UserID, InvoiceTotal, "
                                               "CreationDate) select i, 1 + i % %1, 1 + i % 20, 10, "
                                               "'2026-01-01 10:00:00' from n")
                                           .arg(kCustomers));
    db.sqlExecute(numbers(lines) + QString("insert into InvoiceItem (ID, InvoiceID, ProductID, UserID, qty, "
                                           "LineTotal, CreationDate) select i, 1 + (i - 1) / %1, 1 + i % %2, "
                                           "1 + i % 20, 1, 2.5, '2026-01-01 10:00:00' from n")
                                       .arg(kLinesPerInvoice)
                                       .arg(kProducts));
    db.commit();
    maker.Event_Close();
    return dir;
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
            const int product = 1 + (i * 7919) % kProducts;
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
