// The whole Pay of a 20-line cash sale on a busy shop's file (500,000 invoices), its lines
// entered through the register's line entry so their stock is held: the question answered Yes,
// the sale stored, printing answered No, the register cleared through its start over (holds
// released, tiles, the held-invoice count). Paired with the bare save: the same rows with every
// column, the holds released and the held invoices counted, through statements prepared once, in
// one transaction, on the same holds.
#include <QHash>
#include <algorithm>
#include <vector>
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
const int kDaySales = shopRows(200, 2);
constexpr int kDayLines = 5;

// Products whose stock lies over many layers, as a shop that receives stock every week has:
// each of them has its 4 layers of the busy file emptied and kLayeredLayers more received after
// them, all emptied but the last three (1 unit, 1 unit and plenty), so a line of 2 draws on two
// layers after paging past the emptied ones.
constexpr int kLayeredFirst = 2001;
constexpr int kLayeredLayers = 20;
// The rounds sell groups of kLines of these products in turn, as a till sells other goods from
// one sale to the next. Sold again and again, the same 20 products pile their new lines and
// movements into the same index pages: each round then ran on a file unlike the last and cost
// more than it, on both sides (a quarter more after 80 rounds), so the ratio of two interleaved
// sides depended on which ran first.
constexpr int kLayeredGroups = 100;
// The first ID of the layers added for them.
const int kLayeredBase = LargeShop::kProducts * LargeShop::kLayersPerProduct;

// Puts a group's stock back as it was before a sale (all groups' when none is named): what a
// round sells, the group's next round finds again.
void restoreLayeredStock(platform::Database& db, int group = -1) {
    const int perGroup = kLines * kLayeredLayers;
    const int from = kLayeredBase + (group < 0 ? 0 : group * perGroup);
    const int to = kLayeredBase + (group < 0 ? kLayeredGroups : group + 1) * perGroup;
    db.sqlExecute(QString("update Inventory set Balance = case (ID - %1 - 1) % %2 + 1 when %2 then 1000000 "
                          "when %3 then 1 when %4 then 1 else 0 end where ID > %5 and ID <= %6")
                      .arg(kLayeredBase)
                      .arg(kLayeredLayers)
                      .arg(kLayeredLayers - 1)
                      .arg(kLayeredLayers - 2)
                      .arg(from)
                      .arg(to));
    db.commit();
}

// The group a side's next round sells: each side takes the groups in turn.
int nextGroup(int& round) {
    return round++ % kLayeredGroups;
}

struct Shop : LargeShop::Started {
    Shop() {
        platform::Database& db = *app->posDB;
        // The sold products never run out, whatever the number of rounds.
        db.sqlExecute(
            QString("update Inventory set Balance = 1000000 where ProductID <= %1").arg(kDaySales * kDayLines));
        db.sqlExecute(QString("update Inventory set Balance = 0 where ProductID between %1 and %2")
                          .arg(kLayeredFirst)
                          .arg(kLayeredFirst + kLines * kLayeredGroups - 1));
        db.sqlExecute(LargeShop::numbers(kLines * kLayeredGroups * kLayeredLayers) +
                      QString("insert into Inventory (ID, ProductID, CreationDate, SupplierName, SupplierID, Cost, "
                              "OriginalQty, Balance, itemOnHold, UserID, sizeColorMatrixEnabled) select %1 + i, "
                              "%2 + (i - 1) / %3, '2025-01-01 10:00:00', 'Acme', 1, 4 + ((i - 1) % %3) * 0.05, "
                              "10, 0, 0, 1, 0 from n")
                          .arg(kLayeredBase)
                          .arg(kLayeredFirst)
                          .arg(kLayeredLayers));
        db.commit();
        restoreLayeredStock(db);
        PosWindow::instance()->Event_Open();
        logInAtRegister();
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
    // Through the index of held layers: a read of the whole stock table would fill the page
    // cache with it between rounds, and the timed save would then read from the file what a till
    // finds in memory.
    return static_cast<int>(db.sqlSelect("select ifnull(sum(itemOnHold), 0) as n from Inventory "
                                         "where itemOnHold is not 0")
                                ->field("n")
                                .integerValue());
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
        idleBetweenActions();
        enterSale(w);
        const int before = static_cast<int>(db.sqlSelect("select max(ID) as n from Invoice")->field("n").integerValue());
        if (w.control<platform::ListBox>("ListBoxLine")->rowCount() != kLines || heldUnits(db) != 2 * kLines) {
            state.SkipWithError("the sale's lines were not entered and held");
            break;
        }
        state.ResumeTiming();
        w.checkOut();
        state.PauseTiming();
        const int after = static_cast<int>(db.sqlSelect("select max(ID) as n from Invoice")->field("n").integerValue());
        if (after != before + 1 || w.control<platform::ListBox>("ListBoxLine")->rowCount() != 0 || heldUnits(db) != 0) {
            state.SkipWithError("the sale was not stored and cleared");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PayRegister)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same Pay of 20 lines of 2 on products whose stock lies over 24 layers, 21 of them emptied:
// each line draws on two layers.
void BM_PayRegisterLayered(benchmark::State& state) {
    PosWindow& w = *PosWindow::instance();
    platform::Database& db = *g_shop->app->posDB;
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        idleBetweenActions();
        const int group = nextGroup(round);
        restoreLayeredStock(db, group);
        enterSale(w, kLayeredFirst + group * kLines);
        const int before = static_cast<int>(db.sqlSelect("select max(ID) as n from Invoice")->field("n").integerValue());
        if (w.control<platform::ListBox>("ListBoxLine")->rowCount() != kLines || heldUnits(db) != 2 * kLines) {
            state.SkipWithError("the sale's lines were not entered and held");
            break;
        }
        // Paid in full in cash, so the sale takes its stock (a sale paid short moves none).
        w.posPayment = w.posTotal;
        w.posPaymentCash = w.posTotal;
        state.ResumeTiming();
        w.checkOut();
        state.PauseTiming();
        const int after = static_cast<int>(db.sqlSelect("select max(ID) as n from Invoice")->field("n").integerValue());
        const int sold = static_cast<int>(
            db.sqlSelect("select count(*) as n from InventoryMovement where SaleInvoiceID = ?", {after})
                ->field("n")
                .integerValue());
        if (after != before + 1 || sold != 2 * kLines || w.control<platform::ListBox>("ListBoxLine")->rowCount() != 0 ||
            heldUnits(db) != 0) {
            state.SkipWithError("the sale was not stored over two layers a line and cleared");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PayRegisterLayered)->Unit(benchmark::kMillisecond)->UseRealTime();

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
            idleBetweenActions();
        }
        const int after = static_cast<int>(db.sqlSelect("select max(ID) as n from Invoice")->field("n").integerValue());
        if (after != before + kDaySales) {
            state.SkipWithError("a sale of the day was not stored");
            break;
        }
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
        rows(state, sql, values, [](sqlite3_stmt* st) {
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            return true;
        });
    }
    // Steps the statement and hands each row to `row` until it answers false.
    template <class Row>
    void rows(benchmark::State& state, const char* sql, std::initializer_list<Value> values, const Row& row) {
        sqlite3_stmt*& st = kept_[sql];
        if (!st)
            sqlite3_prepare_v2(h_, sql, -1, &st, nullptr);
        int i = 1;
        for (const Value& v : values)
            v.text ? sqlite3_bind_text(st, i++, v.text, -1, SQLITE_STATIC) : sqlite3_bind_double(st, i++, v.number);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (!row(st)) {
                rc = SQLITE_DONE;
                break;
            }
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
        if (state.error_occurred())
            break;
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

// The layered sale's rows written directly, on the same holds (one unit on each of the two
// layers of a product with stock): invoice, relation and payment, then per line the product's
// description and flags, the line, its layers with stock stepped until the 2 units are covered,
// the product's stock, and per layer drawn on its balance and its movement naming the sale; the
// holds released, in one transaction, and the held invoices counted.
void BM_SaveBareSqlLayered(benchmark::State& state) {
    sqlite3* h = g_shop->app->posDB->handle();
    platform::Database& db = *g_shop->app->posDB;
    Statements s(h);
    const auto run = [&](const char* sql, std::initializer_list<Statements::Value> v) { s.run(state, sql, v); };
    const char* now = "2026-12-14 10:00:00";
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int group = nextGroup(round);
        const int first = kLayeredFirst + group * kLines;
        restoreLayeredStock(db, group);
        for (int i = group * kLines; i < (group + 1) * kLines; ++i)
            for (int j : {kLayeredLayers - 2, kLayeredLayers - 1})
                run("update Inventory set itemOnHold = itemOnHold + 1 where ID = ?",
                    {kLayeredBase + i * kLayeredLayers + j});
        if (state.error_occurred())
            break;
        state.ResumeTiming();
        run("BEGIN", {});
        run("insert into Invoice (Version, CreationDate, InvoiceType, InvoiceTotal, TaxApplied, Tax2Applied, "
            "InvoiceSubTotal, PaymentType, CreditCardNumber, ApprovalCode, PaymentAmount, ChangeAmount, UserID, "
            "ReturnTotal, Margin, CustomerID, TaxReceived, Tax2Received, Memo, DiscountValue, DiscountType, "
            "DiscountPresetValue) values (0, ?, 0, ?, 1, 0, ?, 6, '', '', ?, 0, 1, 0, 0, 0, 0, 0, '', 0, 0, 0)",
            {now, 399.6, 399.6, 399.6});
        const long long invoice = sqlite3_last_insert_rowid(h);
        run("insert into InvoiceRelation (OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) values (?, ?, ?)",
            {invoice, invoice, invoice});
        run("insert into Payment (InvoiceID, PaymentType, PaymentAmount) values (?, 0, ?)", {invoice, 399.6});
        for (int product = first; product < first + kLines; ++product) {
            QByteArray description;
            s.rows(state, "select Description, Inventoried, Cost, TaxExempt1, TaxExempt2 from Product where ID = ?",
                   {product}, [&](sqlite3_stmt* st) {
                       description = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                       return false;
                   });
            // The layers drawn on, oldest first, until the line's 2 units are covered.
            struct Take {
                long long layer;
                double units, cost;
            };
            std::vector<Take> takes;
            double left = 2;
            s.rows(state,
                   "select ID, Balance, Cost from Inventory where ProductID = ? and sizeColorMatrixEnabled = 0 "
                   "and Balance > 0 order by ID limit 32",
                   {product}, [&](sqlite3_stmt* st) {
                       const double units = std::min(left, sqlite3_column_double(st, 1));
                       takes.push_back({sqlite3_column_int64(st, 0), units, sqlite3_column_double(st, 2)});
                       left -= units;
                       return left > 0;
                   });
            double cost = 0;
            for (const Take& t : takes)
                cost += t.units * t.cost;
            const QByteArray code = "P" + QByteArray::number(product);
            run("insert into InvoiceItem (Version, InvoiceID, InvoiceItemType, ProductID, SellingPrice, "
                "discountString, discountValue, qty, LineTotal, UserID, ProductCode, ProductDescription, "
                "CreationDate, Margin, SupplierCostSum, sizeColorMatrixEnabled, sizeColorMatrixX, "
                "sizeColorMatrixY) values (1, ?, 0, ?, 9.99, '', 0, 2, 19.98, 1, ?, ?, ?, ?, ?, 0, 0, 0)",
                {invoice, product, code.constData(), description.constData(), now, 19.98 - cost, cost});
            double stock = 0;
            s.rows(state, "select sum(Balance) from Inventory where ProductID = ?", {product},
                   [&](sqlite3_stmt* st) {
                       stock = sqlite3_column_double(st, 0);
                       return false;
                   });
            double taken = 0;
            for (const Take& t : takes) {
                taken += t.units;
                run("update Inventory set Balance = Balance - ? where ID = ?", {t.units, t.layer});
                run("insert into InventoryMovement (InventoryID, ProductID, MovementType, MovementDate, qty, "
                    "balance, Cost, SellingPrice, UserID, sizeColorMatrixEnabled, sizeColorMatrixX, "
                    "sizeColorMatrixY, SaleInvoiceID) values (?, ?, 2, ?, ?, ?, ?, ?, 1, 0, 0, 0, ?)",
                    {t.layer, product, now, -t.units, stock - taken, t.cost, 9.99, invoice});
            }
        }
        run("update Inventory set itemOnHold = 0 where itemOnHold is not 0", {});
        run("COMMIT", {});
        run("select count(*) from Invoice where InvoiceType = 4", {});
    }
}
BENCHMARK(BM_SaveBareSqlLayered)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop);
}
