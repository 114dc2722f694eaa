// Speed of storing a sale: a 20-line cash sale with stock draws saved by the register, against
// the bare inserts and updates of its rows in one transaction (with few columns, and with every
// column the register writes).
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>

#include "BareSale.h"
#include "RegisterBench.h"
#include "StartedApp.h"
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "model/RegisterLine.h"
#include "platform/ListBox.h"

namespace {

constexpr int kLines = 20;
constexpr int kLayersPerProduct = 3;

struct Shop : StartedApp {
    Shop() {
        platform::Database& d = db();
        for (int id = 1; id <= kLines; ++id) {
            d.sqlExecute("insert into Product (ID, ProductCode, Description, Cost, SellingPrice, Inventoried, "
                         "Discontinued, MarkDelete) values (?, ?, ?, 2.5, 9.99, 1, 0, 0)",
                         {id, "P" + QString::number(id), "Item " + QString::number(id)});
            for (int l = 0; l < kLayersPerProduct; ++l)
                d.sqlExecute("insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) "
                             "values (?, ?, 1000000, 1000000, 2.5, 0)",
                             {id * 10 + l, id});
        }
        d.commit();
        PosWindow::instance()->Event_Open();
        logInAtRegister();
    }
};
std::unique_ptr<Shop> g_shop;

void BM_SaveSaleRegister(benchmark::State& state) {
    PosWindow& w = *PosWindow::instance();
    fillCashSale(w, kLines);
    for (auto _ : state)
        if (!w.saveInvoice())
            state.SkipWithError("the save failed");
}

void exec(sqlite3* h, const char* sql) {
    sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
}

using Bound = BareValue;

// Prepares, binds and steps one statement once, as a hand-written save would; a statement the
// engine refuses stops the benchmark (a bare save that fails is cheap and measures nothing).
void step(benchmark::State& state, sqlite3* h, const char* sql, std::initializer_list<Bound> values) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    int i = 1;
    for (const Bound& v : values) {
        if (v.text)
            sqlite3_bind_text(st, i++, v.text, -1, SQLITE_STATIC);
        else
            sqlite3_bind_double(st, i++, v.number);
    }
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        state.SkipWithError(sqlite3_errmsg(h));
    sqlite3_finalize(st);
}

// The same rows written directly: invoice, relation, payment, and per line the line row, a
// movement and the balance of the layer drawn on, in one transaction. Every row takes the next
// free ID of its table from the engine, so each sale is valid in any order with the register's.
void BM_SaveSaleBareSql(benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    for (auto _ : state) {
        exec(h, "BEGIN");
        const auto run = [&](const char* sql, std::initializer_list<Bound> v) { step(state, h, sql, v); };
        run("insert into Invoice (InvoiceType, InvoiceTotal, PaymentAmount, PaymentType) values (0, ?, ?, 6)",
            {399.6, 399.6});
        const double invoice = double(sqlite3_last_insert_rowid(h));
        run("insert into InvoiceRelation (OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) values (?, ?, ?)",
            {invoice, invoice, invoice});
        run("insert into Payment (InvoiceID, PaymentType, PaymentAmount) values (?, 0, ?)", {invoice, 399.6});
        for (int i = 1; i <= kLines; ++i) {
            run("insert into InvoiceItem (InvoiceID, ProductID, qty, SellingPrice, LineTotal) "
                "values (?, ?, 2, 9.99, 19.98)",
                {invoice, double(i)});
            run("select ID, Balance, Cost from Inventory where ProductID = ? and Balance > 0 order by ID limit 1",
                {double(i)});
            run("update Inventory set Balance = Balance - 2 where ID = ?", {double(i * 10)});
            run("insert into InventoryMovement (InventoryID, ProductID, MovementType, qty) values (?, ?, 2, 2)",
                {double(i * 10), double(i)});
        }
        exec(h, "COMMIT");
    }
}

// As BM_SaveSaleBareSql, but every row holds what the register's rows hold (all columns, the
// date texts, descriptions and codes), so both write the same pages.
void BM_SaveSaleBareSqlFullRows(benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    for (auto _ : state) {
        exec(h, "BEGIN");
        writeBareCashSale([&](const char* sql, std::initializer_list<Bound> v) { step(state, h, sql, v); },
                          [h] { return static_cast<long long>(sqlite3_last_insert_rowid(h)); }, kLines,
                          "select * from Inventory where ProductID = ? and sizeColorMatrixEnabled = 0 and Balance > 0 "
                          "and ID > 0 order by ID limit 32",
                          [](int i) { return i * 10; });
        exec(h, "COMMIT");
    }
}

} // namespace

BENCHMARK(BM_SaveSaleRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSaleBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSaleBareSqlFullRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop, [] {
        PosWindow::destroyInstance();
        MenuBarMac::destroyInstance();
    });
}
