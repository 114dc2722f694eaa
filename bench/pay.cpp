// The whole Pay of a 20-line cash sale on a busy shop's file (500,000 invoices), its lines
// entered through the register's line entry so their stock is held: the question answered Yes,
// the sale stored, printing answered No, the register cleared through its start over (holds
// released, tiles, the held-invoice count). Paired with the bare save: the same rows with every
// column, the holds released and the held invoices counted, through statements prepared once, in
// one transaction, on the same holds.
#include <QHash>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>

#include "BareSale.h"
#include "RegisterBench.h"
#include "LargeShop.h"
#include "StartedApp.h"
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "model/RegisterLine.h"
#include "platform/ListBox.h"
#include "platform/Modal.h"
#include "platform/StaticText.h"
#include "register/WindowConfirmation.h"

namespace Prefs = ModAppProperties;

namespace {

constexpr int kLines = 20;
// A day at the till: 200 sales of 5 lines, each on products of its own.
constexpr int kDaySales = 200;
constexpr int kDayLines = 5;

struct Shop : LargeShop::Started {
    Shop() {
        platform::Database& db = *app->posDB;
        // The sold products never run out, whatever the number of rounds.
        db.sqlExecute(
            QString("update Inventory set Balance = 1000000 where ProductID <= %1").arg(kDaySales * kDayLines));
        db.commit();
        PosWindow::instance()->Event_Open();
        Prefs::UserID = 1;
        Prefs::Pref_AutoClearScreen = true;
        Prefs::Pref_AutoPrintReceipt = false;
        // A product found by the search is sold one unit at a time, without the line dialog.
        Prefs::Pref_DontShowProductWindowForSearch = true;
        // "Confirm Transaction?" is answered Yes, "Print Invoice?" No.
        platform::ModalSeam::activate([](QWidget* w) {
            if (auto* d = qobject_cast<WindowConfirmation*>(w)) {
                const bool print = d->control<platform::StaticText>("stNote")->text().startsWith("Print");
                print ? d->pbNo_Action() : d->pbYes_Action();
            }
        });
    }
    ~Shop() {
        close();
        platform::ModalSeam::deactivate();
        WindowConfirmation::destroyInstance();
        PosWindow::destroyInstance();
        MenuBarMac::destroyInstance();
    }
};
std::unique_ptr<Shop> g_shop;

// The units of the sale's products held by the register.
int heldUnits(platform::Database& db) {
    return static_cast<int>(
        db.sqlSelect("select ifnull(sum(itemOnHold), 0) as n from Inventory")->field("n").integerValue());
}

// The sale put on the register as at the till: each product found and sold twice, one unit at a
// time (merged into one line of 2), each unit held on the product's oldest layer.
void enterSale(PosWindow& w, int firstProduct = 1, int lines = kLines) {
    for (int id = firstProduct; id < firstProduct + lines; ++id)
        for (int unit = 0; unit < 2; ++unit) {
            w.isSearchedProduct = true;
            w.sellProduct(id);
        }
}

void BM_PayRegister(benchmark::State& state) {
    PosWindow& w = *PosWindow::instance();
    platform::Database& db = *g_shop->app->posDB;
    for (auto _ : state) {
        state.PauseTiming();
        enterSale(w);
        const int before = static_cast<int>(db.sqlSelect("select max(ID) as n from Invoice")->field("n").integerValue());
        if (w.control<platform::ListBox>("ListBoxLine")->rowCount() != kLines || heldUnits(db) != 2 * kLines)
            state.SkipWithError("the sale's lines were not entered and held");
        state.ResumeTiming();
        w.checkOut();
        state.PauseTiming();
        const int after = static_cast<int>(db.sqlSelect("select max(ID) as n from Invoice")->field("n").integerValue());
        if (after != before + 1 || w.control<platform::ListBox>("ListBoxLine")->rowCount() != 0 || heldUnits(db) != 0)
            state.SkipWithError("the sale was not stored and cleared");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PayRegister)->Unit(benchmark::kMillisecond)->UseRealTime();

// A day's 200 sales entered and paid one after the other, for the peak memory of a process that
// sells for a day (run it alone in its own process).
void BM_DayOf200Sales(benchmark::State& state) {
    PosWindow& w = *PosWindow::instance();
    platform::Database& db = *g_shop->app->posDB;
    for (auto _ : state) {
        const int before = static_cast<int>(db.sqlSelect("select max(ID) as n from Invoice")->field("n").integerValue());
        for (int sale = 0; sale < kDaySales; ++sale) {
            enterSale(w, 1 + sale * kDayLines, kDayLines);
            w.checkOut();
        }
        const int after = static_cast<int>(db.sqlSelect("select max(ID) as n from Invoice")->field("n").integerValue());
        if (after != before + kDaySales)
            state.SkipWithError("a sale of the day was not stored");
    }
}
BENCHMARK(BM_DayOf200Sales)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Statements prepared once, bound and stepped; a refused statement stops the benchmark.
class Statements {
  public:
    explicit Statements(sqlite3* h) : h_(h) {}
    ~Statements() {
        for (sqlite3_stmt* st : std::as_const(kept_))
            sqlite3_finalize(st);
    }
    using Value = BareValue;
    void run(benchmark::State& state, const char* sql, std::initializer_list<Value> values) {
        sqlite3_stmt*& st = kept_[sql];
        if (!st)
            sqlite3_prepare_v2(h_, sql, -1, &st, nullptr);
        int i = 1;
        for (const Value& v : values)
            v.text ? sqlite3_bind_text(st, i++, v.text, -1, SQLITE_STATIC) : sqlite3_bind_double(st, i++, v.number);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        if (rc != SQLITE_DONE)
            state.SkipWithError(sqlite3_errmsg(h_));
        sqlite3_reset(st);
    }

  private:
    sqlite3* h_;
    QHash<const char*, sqlite3_stmt*> kept_;
};

// The oldest layer of product i, the one its units are held on and drawn from.
int layerOf(int i) {
    return (i - 1) * LargeShop::kLayersPerProduct + 1;
}

void BM_SaveBareSql(benchmark::State& state) {
    sqlite3* h = g_shop->app->posDB->handle();
    Statements s(h);
    const auto run = [&](const char* sql, std::initializer_list<Statements::Value> v) { s.run(state, sql, v); };
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i <= kLines; ++i)
            run("update Inventory set itemOnHold = itemOnHold + 2 where ID = ?", {layerOf(i)});
        state.ResumeTiming();
        run("BEGIN", {});
        writeBareCashSale(
            run, [h] { return static_cast<long long>(sqlite3_last_insert_rowid(h)); }, kLines,
            "select ID, Balance, Cost from Inventory where ProductID = ? and sizeColorMatrixEnabled = 0 "
            "and Balance > 0 order by ID limit 32",
            layerOf);
        run("update Inventory set itemOnHold = 0 where itemOnHold is not 0", {});
        run("COMMIT", {});
        run("select count(*) from Invoice where InvoiceType = 4", {});
    }
}
BENCHMARK(BM_SaveBareSql)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop);
}
