// Start-up cost on a large shop file (100,000 products, 400,000 stock layers, 20 of them held
// by an interrupted sale): the application's whole Open event against the bare cost of opening
// the file with its key and reading CompanyInfo.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "RegisterBench.h"
#include "StartedApp.h"

#include "app/App.h"
#include "app/Schema.h"
#include "app/Secrets.h"
#include "common/MenuBarMac.h"
#include "platform/MessageBox.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"

namespace {

const int Products = shopRows(100000);
const int Layers = shopRows(400000);
constexpr int HeldLayers = 20;

// An interrupted sale's holds, put back before each measured start.
void holdStock(platform::Database& db) {
    db.sqlExecute(QString("update Inventory set itemOnHold = 1 where ID % %1 = 0").arg(Layers / HeldLayers));
    db.commit();
}

// One folder with the shop's file, made once for all benchmarks of the run.
const QTemporaryDir& shopFolder() {
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        App maker(dir.path());
        maker.Event_Open();
        platform::Database& db = *maker.posDB;
        db.sqlExecute(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert into Product (ID, version, ProductCode, Description, Barcode, Cost, "
                           "SellingPrice, Inventoried, MarkDelete) select i, 1, 'P' || i, 'Product ' || i, "
                           "'400' || i, 4, 9.5, 1, 0 from n")
                .arg(Products));
        db.sqlExecute(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, CreationDate, "
                           "UserID, itemOnHold) select i, (i % %2) + 1, 10, 5, 4, '2024-01-01 10:00:00', 1, "
                           "0 from n")
                .arg(Layers)
                .arg(Products));
        db.commit();
        maker.Event_Close();
    }
    return dir;
}

void BM_BareOpen(benchmark::State& state) {
    keyedOpens(state, shopFolder().path());
}
BENCHMARK(BM_BareOpen)->Unit(benchmark::kMillisecond);

// The two pieces of the start-up that grow with the file or the number of statements.
std::unique_ptr<App> openedApp(const QString& folder) {
    auto app = std::make_unique<App>(folder);
    app->posDB = std::make_unique<platform::Database>();
    app->posDB->setDatabaseFile(QDir(folder).filePath(Schema::DatabaseFile));
    app->posDB->setEncryptionKey(Secrets::dbKey());
    app->posDB->connect();
    return app;
}

void BM_SchemaUpgrade(benchmark::State& state) {
    auto app = openedApp(shopFolder().path());
    for (auto _ : state)
        app->CreateNewTable();
}
BENCHMARK(BM_SchemaUpgrade)->Unit(benchmark::kMillisecond);

void BM_HoldClearing(benchmark::State& state) {
    auto app = openedApp(shopFolder().path());
    app->CreateNewTable(); // the file's indexes, as at every start
    for (auto _ : state) {
        state.PauseTiming();
        holdStock(*app->posDB);
        state.ResumeTiming();
        app->posDB->sqlExecute("update Inventory set itemOnHold = 0 where itemOnHold is not 0");
        app->posDB->commit();
    }
    state.counters["held"] = HeldLayers;
}
BENCHMARK(BM_HoldClearing)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
    const QString folder = shopFolder().path();
    // The register exists before the Open event in the real program too.
    PosWindow::instance();
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto held = openedApp(folder);
            holdStock(*held->posDB);
            held->posDB->close();
        }
        state.ResumeTiming();
        App app(folder);
        app.Event_Open();
        if (app.quitRequested()) {
            state.SkipWithError("the start failed");
            break;
        }
        state.PauseTiming();
        app.posDB->close();
        state.ResumeTiming();
    }
    ProductWindow::destroyInstance();
    PosWindow::destroyInstance();
    MenuBarMac::destroyInstance();
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
