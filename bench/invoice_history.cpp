// Speed of the find-invoice page against the bare SQL it needs, over 200,000 invoices and
// 1,000,000 lines: each finder filling the invoice list, and loading a 200-line invoice into
// the register's sale lines.
#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <map>
#include <memory>
#include <sqlcipher/sqlite3.h>

#include "BareText.h"
#include "StartedApp.h"
#include "common/MenuBarMac.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_InvoiceList.h"

namespace {

// The counts worked out in the comments below are for 200,000 invoices and 20,000 customers; a
// smaller shop lists fewer.
const int kInvoices = shopRows(200000, 2000);
constexpr int kLinesPerInvoice = 5;
// Enough for the customer below in a smoke run's shop.
const int kCustomers = shopRows(20000, 2000);
// At 200,000 invoices this is 100001. It is one past a multiple of 50, so it is neither a refund
// nor a refunded sale and its relation row names only itself.
const int kBigInvoice = kInvoices / 2 + 1; // outstanding, 200 lines and two payments
constexpr int kBigLines = 200;
// 149 has to stay a plain sale and 150 a multiple of 50. By the type rules in Shop, 149 divides by
// none of 50, 97, 89 and 7, so it gets type 0, and 150 gets type 3.
constexpr int kChainSale = 149;   // refunded by 150
constexpr int kChainRefund = 150; // every 50th invoice refunds the one before it
constexpr int kCustomer = 1234;
// Last names repeat every 5,000 customers, so customers 1234, 6234, 11234 and 16234 all carry this
// one.
const char* const kNameWord = "Smith1234";
// Invoices are spread over the 800 days before this moment.
const QDateTime kNow(QDate(2026, 6, 30), QTime(20, 0));

// The base starts the application before the constructor body fills the database, so db() is ready
// there. The insert of invoices spells out the same moment as kNow in its SQL text; the two must
// be changed together, or the date finders look at other days than the invoices lie on.
struct Shop : StartedApp {
    platform::FixedClock clock{kNow};
    // The bare side's statements, prepared once as the register keeps its own.
    std::map<QString, sqlite3_stmt*> prepared;
    // The base class is destroyed after this body, so the statements are finalized while their
    // connection still exists; SQLite does not fully close a connection that has statements left.
    ~Shop() {
        for (auto& [sql, st] : prepared)
            sqlite3_finalize(st);
    }

    Shop() {
        platform::Database& d = db();
        // Puts a recursive table n in front of a statement, with i running from 1 to count, so
        // that one insert makes all the rows. The first row comes before the limit is tested, so a
        // count of 0 would still give one.
        const auto n = [](int count) {
            return "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                   QString::number(count) + ") ";
        };
        const char* firstNames[] = {"Ann", "Bob", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal", "Ida", "Jo"};
        // Builds an SQL case that picks the name by the last digit of the ID: customer 1234 gives
        // 4 and becomes Eve. The arguments are filled into each piece before it is appended, so
        // this percent sign is never taken for a placeholder.
        QString firstCase = "case i % 10";
        for (int k = 0; k < 10; ++k)
            firstCase += QString(" when %1 then '%2'").arg(k).arg(firstNames[k]);
        firstCase += " end";
        d.sqlExecute(
            n(kCustomers) +
            "insert into Customers (ID, FirstName, LastName, Phone, Email, Company, "
            "MarkDelete, credit) select i, " +
            firstCase +
            ", 'Smith' || (i % 5000), '555-' || i, 'c' || i || '@mail.example', 'Firm ' || (i % 300), "
            "0, 0 from n");
        d.sqlExecute(n(kCustomers) + "insert into SearchCustomerTable (id, weight) select i, 0 from n");
        // The invoice lines name products as i % 1000 + 1, so exactly the IDs 1 to 1000 must
        // exist.
        d.sqlExecute(n(1000) +
                     "insert into Product (ID, ProductCode, Description, SellingPrice, Cost, "
                     "Inventoried, MarkDelete, Discontinued) select i, 'P' || i, 'Item ' || i, 9.99, "
                     "4, 1, 0, 0 from n");
        // Types: every 50th a refund of the one before, some held, some outstanding, some with an
        // invoice discount, the rest plain sales; one customer in ten is none.
        d.sqlExecute(
            n(kInvoices) +
            "insert into Invoice (ID, Version, CreationDate, InvoiceType, InvoiceSubTotal, TaxApplied, "
            "Tax2Applied, TaxReceived, Tax2Received, InvoiceTotal, PaymentType, CreditCardNumber, "
            "PaymentAmount, ChangeAmount, UserID, Margin, CustomerID, memo, DiscountValue, "
            "DiscountPresetValue) select i, 1, "
            "strftime('%Y-%m-%d %H:%M:%S', julianday('2026-06-30 20:00:00') - (" +
            QString::number(kInvoices) + " - i) * 800.0 / " + QString::number(kInvoices) +
            "), case when i % 50 = 0 then 3 when i % 97 = 0 then 4 when i % 89 = 0 then 5 "
            "when i % 7 = 0 then 6 else 0 end, 49.95, 1.1, 1, 5, 0, 54.95, 6, '', 54.95, 0, 1, 20, "
            "case when i % 10 = 0 then 0 else i % " +
            QString::number(kCustomers) + " + 1 end, 'memo ' || i, 2.5, 5 from n");
        // By the general rules invoice 100001 would be a plain sale to customer 2. Giving it to
        // kCustomer lets the load below read that customer, and adds one invoice to the search by
        // customer.
        d.sqlExecute("update Invoice set InvoiceType = 5, CustomerID = ? where ID = ?",
                     {kCustomer, kBigInvoice});
        // A refund points back to the sale before it and any other invoice to itself. Invoice 149
        // gets 149, 149, 149 and invoice 150 gets 149, 149, 150, so looking for the original 149
        // finds both.
        d.sqlExecute(n(kInvoices) + "insert into InvoiceRelation (ID, OriginalInvoiceID, PreviousInvoiceID, "
                                    "NewInvoiceID) select i, case when i % 50 = 0 then i - 1 else i end, "
                                    "case when i % 50 = 0 then i - 1 else i end, i from n");
        d.sqlExecute(n(kInvoices) + "insert into Payment (ID, InvoiceID, PaymentType, PaymentAmount) "
                                    "select i, i, i % 3, 54.95 from n");
        // The payments above took the IDs 1 to kInvoices, so the next one is free for the second
        // payment.
        d.sqlExecute("insert into Payment (ID, InvoiceID, PaymentType, PaymentAmount) values (?, ?, 1, 10)",
                     {kInvoices + 1, kBigInvoice});
        d.sqlExecute(
            n(kInvoices * kLinesPerInvoice) +
            "insert into InvoiceItem (ID, Version, InvoiceID, InvoiceItemType, ProductID, SellingPrice, "
            "discountString, discountValue, qty, LineTotal, UserID, ProductCode, ProductDescription, "
            "CreationDate, Margin, SupplierCostSum) select i, 1, (i - 1) / " +
            QString::number(kLinesPerInvoice) +
            " + 1, 0, i % 1000 + 1, 9.99, case when i % 3 = 0 then '10%' else '1.00' end, 1, 1 + i % 3, "
            "9.99 * (1 + i % 3) - 1, 1, 'P' || (i % 1000 + 1), 'Item ' || (i % 1000 + 1), "
            "'2026-01-01 10:00:00', 3, 4 from n");
        // Adds the 195 lines missing from 200. Their IDs go on after the last general line, from
        // 1,000,001, so ordering by ID puts them after the invoice's first five.
        d.sqlExecute(
            n(kBigLines - kLinesPerInvoice) +
            "insert into InvoiceItem (ID, Version, InvoiceID, InvoiceItemType, ProductID, SellingPrice, "
            "discountString, discountValue, qty, LineTotal, UserID, ProductCode, ProductDescription, "
            "CreationDate, Margin, SupplierCostSum) select " +
            QString::number(kInvoices * kLinesPerInvoice) + " + i, 1, " + QString::number(kBigInvoice) +
            ", 0, i % 1000 + 1, 9.99, '1.00', 1, 2, 18.98, 1, 'P' || i, 'Item ' || i, "
            "'2026-01-01 10:00:00', 3, 4 from n");
        d.commit();
        // Gathers the planner's statistics once the tables are full; the bare statements are
        // prepared later and so are planned with them.
        d.sqlExecute("analyze");
        // Opening and login happen here once, outside the timed loops.
        PosWindow::instance()->Event_Open();
        logInAtRegister();
    }
};
// Starts empty and is handed to runWithShop by main. stepAll and the bare benchmarks use it
// without a check, so a shop must be in it before they run.
std::unique_ptr<Shop> g_shop;

PosWindow& pos() {
    return *PosWindow::instance();
}

int listed() {
    return pos().control<platform::ListBox>("ListBoxInvoice")->rowCount();
}

// Steps a statement to its end, each column's text copied into the cells of the rows, as a list
// holds them.
int stepAll(sqlite3* h, const QString& sql, const QVariantList& params = {}) {
    // The map makes a null entry for a new text, and the reference lets the prepare below fill it
    // in place. Only the text is the key, so every call must come with the same connection.
    sqlite3_stmt*& st = g_shop->prepared[sql];
    if (!st)
        sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr);
    // SQLite counts parameters from 1. Whatever is not an int goes in as text, and is copied by
    // SQLite because the UTF-8 bytes are a temporary that is gone after the call.
    for (int p = 0; p < params.size(); ++p) {
        if (params[p].typeId() == QMetaType::Int)
            sqlite3_bind_int(st, p + 1, params[p].toInt());
        else
            sqlite3_bind_text(st, p + 1, params[p].toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    int rows = 0;
    BareText cells;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // Numbers are written from their values (a real as the engine shows it, with a point),
            // texts copied.
            const int type = sqlite3_column_type(st, c);
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
                char* out = cells.room(32);
                char* end = type == SQLITE_INTEGER
                                ? std::to_chars(out, out + 32, sqlite3_column_int64(st, c)).ptr
                                : std::to_chars(out, out + 30, sqlite3_column_double(st, c)).ptr;
                // The shortest form of a whole real has no point: 10.0 comes out as 10 and is made
                // 10.0 here, while 54.95 and 1e+20 stay as they are. The conversion above stops at
                // 30 of the 32 characters to leave room for these two.
                if (type == SQLITE_FLOAT &&
                    std::find_if(out, end, [](char k) { return k == '.' || k == 'e'; }) == end)
                    end = std::copy_n(".0", 2, end);
                cells.commit(size_t(end - out));
            } else if (type == SQLITE_TEXT) {
                // SQLite's text is valid only until the next step, so it has to be copied now.
                cells.append(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                              size_t(sqlite3_column_bytes(st, c))));
            }
            // Ends the cell for a null column too, which adds no text, so each column has its
            // cell.
            cells.endLine();
        }
    }
    // A statement must be reset before it can be bound again; this also ends its read.
    sqlite3_reset(st);
    // Keeps the compiler from dropping the copying as unused work.
    benchmark::DoNotOptimize(cells.bytes());
    return rows;
}

// The list's select as the finders run it: the fourteen columns with the refundable marker.
const QString kColumns = posinvoices::listSelect();

// The dates are stored as text with the year first, so comparing texts compares times. For 14 days
// back this gives 2026-06-16 00:00:00.
QString dayStart(int daysBack) {
    return kNow.date().addDays(-daysBack).toString("yyyy-MM-dd") + " 00:00:00";
}

// A register finder run again and again; the rows it listed.
template <class Find> void timeFinder(benchmark::State& state, Find find) {
    for (auto _ : state)
        find(pos());
    // Read after the timed loop, so it is the last round's list; beside the bare side's count it
    // shows whether both found the same.
    state.counters["rows"] = listed();
}

// The finder's select stepped again and again.
void timeBareList(benchmark::State& state, const QString& where, const QVariantList& params = {}) {
    // The conditions passed in start without a space, so kColumns has to end with one or with a
    // line break.
    int rows = 0;
    for (auto _ : state)
        rows = stepAll(g_shop->db().handle(), kColumns + where, params);
    state.counters["rows"] = rows;
}

// ---- by number, with the refund chain ----

void BM_FindByNumberRegister(benchmark::State& state) {
    timeFinder(state, [](PosWindow& w) { w.findInvoice(kChainRefund, true); });
}

// The second select is bound to kChainSale, not to the first one's answer, since stepAll returns
// only a row count. The two constants must therefore stay a sale and its refund. Two invoices
// match, 149 and 150.
void BM_FindByNumberBareSql(benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    int rows = 0;
    for (auto _ : state) {
        stepAll(h, "select OriginalInvoiceID from InvoiceRelation where NewInvoiceID = ?", {kChainRefund});
        rows = stepAll(h,
                       kColumns + "where i.ID in (select NewInvoiceID from InvoiceRelation where "
                                  "OriginalInvoiceID = ?) order by i.ID",
                       {kChainSale});
    }
    state.counters["rows"] = rows;
}

// ---- by customer name ----

void BM_FindByNameRegister(benchmark::State& state) {
    timeFinder(state, [](PosWindow& w) { w.findInvoiceByCustomer(kNameWord, true); });
}

// The same select (the customers' weighted search inside the invoice select), stepped directly.
void BM_FindByNameBareSql(benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    QVariantList params;
    // Built once before the loop, so putting the search together is not timed. The search holds
    // the only parameters of the whole select, so its list is passed on unchanged.
    const QString customers = posbehaviour::customerSearchSql(kNameWord, params);
    int rows = 0;
    for (auto _ : state)
        rows = stepAll(
            h, kColumns + "where i.CustomerID in (select ID from (" + customers + ")) order by i.ID", params);
    state.counters["rows"] = rows;
}

// ---- today, the last 14 days, one customer, held ----

void BM_FindTodayRegister(benchmark::State& state) {
    timeFinder(state, [](PosWindow& w) { w.findInvoiceByDate(true, 1); });
}

// Invoices lie 250 to a day with the newest at 20:00, so 209 of them fall after midnight.
void BM_FindTodayBareSql(benchmark::State& state) {
    timeBareList(state, "where i.CreationDate >= ? order by i.CreationDate desc, i.ID desc", {dayStart(0)});
}

void BM_FindRecentRegister(benchmark::State& state) {
    timeFinder(state, [](PosWindow& w) { w.findInvoiceByDate(true, 2); });
}

// Fourteen days and 20 hours at 250 a day: 3,709 invoices match.
void BM_FindRecentBareSql(benchmark::State& state) {
    timeBareList(state, "where i.CreationDate >= ? order by i.CreationDate desc, i.ID desc", {dayStart(14)});
}

void BM_FindByCustomerIDRegister(benchmark::State& state) {
    timeFinder(state, [](PosWindow& w) { w.findInvoiceByCustomerID(kCustomer); });
}

// Customer 1234 has invoice 1233 and every 20,000th after it. The first is 795 days old and falls
// outside the 720 days; the other nine and the big invoice make ten.
void BM_FindByCustomerIDBareSql(benchmark::State& state) {
    timeBareList(state,
                 "where i.CreationDate >= ? and i.CustomerID = ? order by i.CreationDate desc, i.ID desc",
                 {dayStart(720), kCustomer});
}

void BM_FindHeldRegister(benchmark::State& state) {
    timeFinder(state, [](PosWindow& w) { w.findSavedInvoice(); });
}

// Thousands of invoices have these types at full size, so the limit decides the count; with 2,000
// invoices only 43 match and all are listed.
void BM_FindHeldBareSql(benchmark::State& state) {
    timeBareList(state, "where i.InvoiceType in (4, 5) order by i.CreationDate desc, i.ID desc limit 500");
}

// ---- loading the 200-line invoice ----

void BM_LoadInvoiceRegister(benchmark::State& state) {
    for (auto _ : state)
        pos().addInvoiceLine(QString::number(kBigInvoice), "0");
    // Counted after the last round, so lines left over from earlier rounds would show here.
    state.counters["rows"] = pos().control<platform::ListBox>("ListBoxLine")->rowCount();
}

// Only the lines and payments are counted, 200 and 2, so rows is 202. The customer is bound as a
// constant, which holds because Shop gave the invoice to kCustomer.
void BM_LoadInvoiceBareSql(benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    int rows = 0;
    for (auto _ : state) {
        stepAll(h, "select * from Invoice where id = ?", {kBigInvoice});
        stepAll(h, "select OriginalInvoiceID from InvoiceRelation where NewInvoiceID = ?", {kBigInvoice});
        rows = stepAll(h, "select * from InvoiceItem where InvoiceID = ? order by ID", {kBigInvoice});
        stepAll(h, "select * from Customers where ID = ?", {kCustomer});
        rows += stepAll(h, "select * from Payment where invoiceID = ? order by ID", {kBigInvoice});
    }
    state.counters["rows"] = rows;
}

} // namespace

// Each register benchmark is followed by its bare twin, so the pairs stand together in the report.
// A benchmark not registered here does not run.
BENCHMARK(BM_FindByNumberRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByNumberBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByNameRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByNameBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTodayRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTodayBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRecentRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRecentBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByCustomerIDRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByCustomerIDBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindHeldRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindHeldBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadInvoiceRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadInvoiceBareSql)->Unit(benchmark::kMillisecond);

// ~Shop only finalizes the statements, so the window and the menu bar are taken down by this
// callback.
int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop, [] {
        PosWindow::destroyInstance();
        MenuBarMac::destroyInstance();
    });
}
