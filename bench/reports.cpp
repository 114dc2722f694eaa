// Speed of the day-end report and the comma-separated exports over one year of sales (1,000,000
// sale lines on 250,000 invoices, 100,000 products, 10,000 customers), each against the bare SQL
// it needs, stepped directly through the SQLite C API.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>

#include "StartedApp.h"
#include "app/ModAppProperties.h"
#include "platform/FileDialog.h"
#include "platform/ListBox.h"
#include "reports/WindowReport.h"

namespace {

// The counts pass through shopRows, so they need not be the figures written here. kProducts and
// kCustomers serve as moduli when invoices are filled, so both must be at least 1. IDs run from 1
// to each count without gaps, which lets the fill compute a valid product or customer ID instead
// of looking one up.
const int kProducts = shopRows(100000);
const int kCustomers = shopRows(10000);
const int kInvoices = shopRows(250000);
constexpr int kLinesPerInvoice = 4; // 1,000,000 sale lines

// Compiles one statement. The -1 makes SQLite read the text up to its terminating zero, and an SQL
// error leaves the result null. The caller owns the statement and must finalize it.
sqlite3_stmt* prepare(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    return st;
}

// The shop's year, made once and shared by all benchmarks of the run.
struct Shop : StartedApp {
    // Holds the exported file. QTemporaryDir deletes its folder when destroyed, so the file lasts
    // as long as the shop does.
    QTemporaryDir out;
    // The StartedApp base is complete before this body runs, which is why db() can be used at
    // once. Every value is computed from the row's ID, with no random numbers, so each run
    // measures the same shop.
    Shop() {
        sqlite3* h = db().handle();
        // SQLite refuses a BEGIN inside an open transaction, so the application's own is ended
        // first.
        db().commit();
        // One transaction around the whole fill; otherwise each insert would be a transaction of
        // its own, with its own write to disk.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* p = prepare(h, "insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, "
                                     "Color, Size, Family, ProductCategory, MarkDelete, isConsignment, "
                                     "customizeField1, customizeField2, customizeField5) values "
                                     "(?, ?, ?, ?, 2.5, 9.99, 'Red', 'XL', 'Winter', 'Scarves', 0, 0, 'a', 'b', 'c')");
        for (int id = 1; id <= kProducts; ++id) {
            const QByteArray code = "P" + QByteArray::number(id);
            const QByteArray description = "Wool scarf, size " + QByteArray::number(id % 7);
            sqlite3_bind_int(p, 1, id);
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. That is needed here,
            // because the temporary QByteArray is gone at the end of this line, before the step.
            sqlite3_bind_text(p, 2, QByteArray::number(1000000 + id).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(p, 3, code.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(p, 4, description.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(p);
            // A reset makes the statement ready to step again but keeps its old bindings, so each
            // turn binds every parameter anew.
            sqlite3_reset(p);
        }
        sqlite3_finalize(p);
        // The address holds a real line break, so the customer export has to deal with one inside
        // a field.
        sqlite3_stmt* c = prepare(h, "insert into Customers (ID, FirstName, LastName, Email, Phone, Address, "
                                     "CreationDate, Company, MarkDelete) values (?, 'Ann', ?, 'ann@example.com', "
                                     "'555', '1 Main St\nTown', '2008-01-01 10:00:00', 'Acme', 0)");
        for (int id = 1; id <= kCustomers; ++id) {
            sqlite3_bind_int(c, 1, id);
            sqlite3_bind_text(c, 2, ("Lee" + QByteArray::number(id)).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(c);
            sqlite3_reset(c);
        }
        sqlite3_finalize(c);
        // The fixed amounts agree with the four lines below: 4 x 10 gives the subtotal 40, plus
        // tax 2 gives 42, and 4 x 4 gives the margin 16. Change is 50 - 42 = 8. Change one figure
        // and the others must follow.
        sqlite3_stmt* inv = prepare(h, "insert into Invoice (ID, CreationDate, InvoiceType, InvoiceSubTotal, "
                                       "TaxReceived, Tax2Received, InvoiceTotal, Margin, PaymentType, PaymentAmount, "
                                       "ChangeAmount, CustomerID, UserID, CreditCardNumber, DiscountValue) values "
                                       "(?, ?, ?, 40, 2, 0, 42, 16, 6, 50, 8, ?, 1, '', 0)");
        // Each line sells one piece for 10 at a cost of 6, which leaves the margin of 4.
        sqlite3_stmt* line = prepare(h, "insert into InvoiceItem (ID, InvoiceID, InvoiceItemType, ProductID, "
                                        "ProductCode, ProductDescription, qty, LineTotal, Margin, SellingPrice, "
                                        "discountValue, SupplierCostSum, CreationDate) values "
                                        "(?, ?, 0, ?, ?, 'Wool scarf', 1, 10, 4, 10, 0, 6, ?)");
        sqlite3_stmt* pay = prepare(h, "insert into Payment (ID, InvoiceID, PaymentType, PaymentAmount) "
                                       "values (?, ?, ?, ?)");
        const QDateTime start(QDate(2008, 1, 1), QTime(8, 0));
        int lineID = 0, payID = 0;
        for (int id = 1; id <= kInvoices; ++id) {
            // Spread over the year's 366 days, business hours.
            const QDateTime when = start.addDays((id - 1) * 366LL / kInvoices).addSecs((id * 37) % 36000);
            const QByteArray created = when.toString("yyyy-MM-dd HH:mm:ss").toUtf8();
            sqlite3_bind_int(inv, 1, id);
            sqlite3_bind_text(inv, 2, created.constData(), -1, SQLITE_TRANSIENT);
            // The test for 50 comes first, so invoice 100 gets type 3 although 20 divides it too.
            // Of each 100 invoices, 2 are type 3, 4 are type 6 and 94 are type 0. No type 5 is
            // made here, so the day end's sums over that type run on no rows.
            sqlite3_bind_int(inv, 3, id % 50 == 0 ? 3 : (id % 20 == 0 ? 6 : 0));
            // Every third invoice gets a customer from 1 to kCustomers (invoice 3 gets customer
            // 4); the others store 0, which matches no customer made here.
            sqlite3_bind_int(inv, 4, id % 3 == 0 ? 1 + id % kCustomers : 0);
            sqlite3_step(inv);
            sqlite3_reset(inv);
            for (int n = 0; n < kLinesPerInvoice; ++n) {
                // Spreads the lines over the products: invoice 1 sells products 8, 21, 34 and 47.
                // The 1 + keeps the result within the IDs 1 to kProducts.
                const int product = 1 + (id * 7 + n * 13) % kProducts;
                // Runs on across invoices and is never set back, which keeps the line IDs unique.
                sqlite3_bind_int(line, 1, ++lineID);
                sqlite3_bind_int(line, 2, id);
                sqlite3_bind_int(line, 3, product);
                sqlite3_bind_text(line, 4, ("P" + QByteArray::number(product)).constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 5, created.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(line);
                sqlite3_reset(line);
            }
            // Adds one payment to the current invoice. It captures by reference, so payID keeps
            // counting from one invoice to the next.
            auto addPayment = [&](int type, double amount) {
                sqlite3_bind_int(pay, 1, ++payID);
                sqlite3_bind_int(pay, 2, id);
                sqlite3_bind_int(pay, 3, type);
                sqlite3_bind_double(pay, 4, amount);
                sqlite3_step(pay);
                sqlite3_reset(pay);
            };
            // Every fourth invoice is paid in two parts, 20 and 22, together the total of 42. The
            // rest have a single payment of 50. A join with Payment therefore gives the lines of
            // every fourth invoice twice.
            addPayment(0, id % 4 == 0 ? 20 : 50);
            if (id % 4 == 0)
                addPayment(1, 22);
        }
        sqlite3_finalize(inv);
        sqlite3_finalize(line);
        sqlite3_finalize(pay);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        // Gathers the statistics SQLite's planner uses to choose indexes and join order. It has to
        // come after the rows are in; both sides of each pair then run on the same statistics.
        sqlite3_exec(h, "ANALYZE", nullptr, nullptr, nullptr);
        // runExport queues its file name with this seam, so it is switched on before any benchmark
        // can ask for a file.
        platform::FileDialogSeam::activate();
        ModAppProperties::Pref_CurrencySign = "$";
    }
    // All benchmarks share this one window, and what one sets on it stays for the next. Each must
    // therefore set the dates and the list row it depends on.
    WindowReport& window() { return *WindowReport::instance(); }
};

// Empty until runWithShop, given it by main, has made the shop. The benchmarks use it without a
// test for null.
std::unique_ptr<Shop> g_shop;

// Steps a statement to its end, reading every column as text, as an export must.
qint64 stepAll(sqlite3* h, const QString& sql) {
    // The converted text lives only to the end of this line, which is enough because SQLite keeps
    // its own copy of the SQL.
    sqlite3_stmt* st = prepare(h, sql.toUtf8().constData());
    qint64 bytes = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) {
            // The text is fetched before its size: sqlite3_column_text turns a number into text
            // first, and the byte count then refers to that text. A null column adds 0.
            // DoNotOptimize stops the compiler from dropping the read.
            benchmark::DoNotOptimize(sqlite3_column_text(st, i));
            bytes += sqlite3_column_bytes(st, i);
        }
    sqlite3_finalize(st);
    return bytes;
}

// With 250,000 invoices spread over 366 days, about 683 fall on this day, which is some 2,700 sale
// lines.
const QString kDay = QStringLiteral("2008-06-15");

void BM_DayEnd(benchmark::State& state) {
    WindowReport& w = g_shop->window();
    w.fromDate = QDateTime(QDate::fromString(kDay, Qt::ISODate), QTime(9, 0));
    for (auto _ : state)
        w.viewDayEnd();
}

// The day end's own aggregates, stepped directly.
void BM_DayEndBareSql(benchmark::State& state) {
    // The ranges and statements are put together before the timed loop, so only compiling and
    // stepping are measured. Dates compare correctly as plain text because the year comes first
    // and every part has a fixed width.
    sqlite3* h = g_shop->db().handle();
    const QString from = kDay + " 00:00:00", to = kDay + " 23:59:59";
    const QString range = "creationDate >= '" + from + "' and creationDate <= '" + to + "'";
    // In the statements below, alias a is sometimes the invoice and sometimes its line. Both carry
    // the same creation time in this shop, so the range picks the same sales either way.
    const QString arange = "a.creationDate >= '" + from + "' and a.creationDate <= '" + to + "'";
    const QString crange = "c.creationDate >= '" + from + "' and c.creationDate <= '" + to + "'";
    const QStringList statements{
        "Select id from Invoice where " + range + " order by id asc limit 1",
        "Select id from Invoice where " + range + " order by id desc limit 1",
        "Select count(*), sum(invoiceTotal), PaymentType from Invoice where " + range +
            " and InvoiceType in (0,6) group by paymentType",
        "select count(*), sum(b.paymentamount), b.paymenttype from invoice a, payment b where " + arange +
            " and a.id = b.invoiceid and a.InvoiceType in (0,6) group by b.paymentType",
        "select count(*), sum(b.paymentamount), (select sum(c.ChangeAmount) from invoice c where " + crange +
            " and c.InvoiceType in (0,6) and exists (select 1 from payment d where d.invoiceid = c.id)) "
            "from invoice a, payment b where " + arange +
            " and a.id = b.invoiceid and a.InvoiceType in (0,6) and b.paymenttype = 0",
        "SELECT sum(InvoiceTotal), sum(InvoiceTotal - ifnull(TaxReceived, 0) - ifnull(Tax2Received, 0)), Sum(Margin), "
        "sum(ifnull(TaxReceived, 0) + ifnull(Tax2Received, 0)), sum(TaxReceived), sum(Tax2Received) FROM Invoice "
        "where " + range + " and InvoiceType in (0,6)",
        "SELECT sum(InvoiceTotal), sum(PaymentAmount), sum(InvoiceTotal - PaymentAmount) FROM Invoice where " +
            range + " and InvoiceType = 5",
        "SELECT sum(qty) from Invoice a, InvoiceItem b where " + arange +
            " and a.id = b.invoiceid and InvoiceType in (0,6)",
        "SELECT count(*) from Invoice where " + range + " and InvoiceType = 5",
        "SELECT sum(InvoiceTotal), sum(InvoiceTotal - ifnull(TaxReceived, 0) - ifnull(Tax2Received, 0)), Sum(Margin), "
        "sum(ifnull(TaxReceived, 0) + ifnull(Tax2Received, 0)), sum(TaxReceived), sum(Tax2Received) FROM Invoice "
        "where " + range + " and InvoiceType = 3",
        "SELECT sum(a.qty) from InvoiceItem a, Invoice b where " + arange +
            " and a.InvoiceItemType = 3 and a.invoiceid = b.id and b.InvoiceType <> 1",
        "SELECT a.productID, sum(a.qty) as counter, sum(a.LineTotal), sum(a.Margin), a.ProductCode, "
        "a.ProductDescription from InvoiceItem a, Invoice b where " + arange +
            " and a.invoiceID = b.id and b.invoicetype in (0,6) and InvoiceItemType = 0 group by a.productid "
            "order by counter desc limit 5",
        "SELECT a.InvoiceID, a.ProductCode, a.ProductDescription, sum(a.qty), sum(a.LineTotal), "
        "a.InvoiceItemType from InvoiceItem a, Invoice b where " + arange +
            " and (a.InvoiceItemType = 3 or a.InvoiceItemType = 5) and a.invoiceid = b.id and b.InvoiceType <> 1 "
            "group by a.productid, a.invoiceitemtype",
    };
    // One iteration steps the whole list, to stand against one call of viewDayEnd.
    for (auto _ : state)
        for (const QString& s : statements)
            benchmark::DoNotOptimize(stepAll(h, s));
}

// One export of the selected row into a new file.
void runExport(const QString& row, benchmark::State& state) {
    // The row text must equal an entry of reportNames() exactly, since indexOf gives -1 for an
    // unknown name.
    WindowReport& w = g_shop->window();
    w.fromDate = QDateTime(QDate(2008, 1, 1), QTime(9, 0));
    w.toDate = QDateTime(QDate(2008, 12, 31), QTime(9, 0));
    auto* list = w.control<platform::ListBox>("ListBoxReportName");
    list->setListIndex(WindowReport::reportNames().indexOf(row));
    // All exports use this one file name, so the size has to be read before another benchmark
    // writes there.
    const QString path = QDir(g_shop->out.path()).filePath("export.csv");
    for (auto _ : state) {
        // The answer must be waiting before the action asks for a file, and one is queued for each
        // export.
        platform::FileDialogSeam::queueAnswer(path);
        w.PushButtonExport_Action();
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}

// Keeps the byte count of the last pass rather than a sum, so MB does not grow with the
// iterations. It counts column text alone, without commas, quotes or line ends.
void bareExport(const QString& sql, benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = stepAll(h, sql);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The spaces at both ends matter: the text is joined between "where" and "and". The select it goes
// into must give alias a to a table with a creationDate.
const QString kYear = " a.creationDate >= '2008-01-01 00:00:00' and a.creationDate <= '2008-12-31 23:59:59' ";

void BM_ExportProductCollection(benchmark::State& s) { runExport("Export Product Collection", s); }
void BM_ExportProductCollectionBareSql(benchmark::State& s) {
    bareExport("select Family,ProductCategory,Barcode,ProductCode,Description,Color,Size,isConsignment,a.Cost,"
               "SellingPrice from Product a where MarkDelete = 0 group by a.id",
               s);
}
void BM_ExportCustomerInfo(benchmark::State& s) { runExport("Export Customer Information", s); }
void BM_ExportCustomerInfoBareSql(benchmark::State& s) {
    bareExport("SELECT id, firstName, lastName, email, phone, address, creationDate,Company, idNumber, issuedDate, "
               "expiresDate FROM Customers where MarkDelete = 0",
               s);
}
void BM_ExportSalesRecord1(benchmark::State& s) { runExport("Export Sales Record (1)", s); }
void BM_ExportSalesRecord1_1(benchmark::State& s) { runExport("Export Sales Record (1.1)", s); }
// Serves as the bare side of both (1) and (1.1). With 250,000 invoices, types 0 and 6 make up
// 245,000 rows.
void BM_ExportSalesRecord1BareSql(benchmark::State& s) {
    bareExport("Select * from Invoice a where" + kYear + "and InvoiceType in (0,6) order by id asc", s);
}
void BM_ExportSalesRecord2(benchmark::State& s) { runExport("Export Sales Record (2)", s); }
void BM_ExportSalesRecord2_1(benchmark::State& s) { runExport("Export Sales Record (2.1)", s); }
void BM_ExportSalesRecord2BareSql(benchmark::State& s) {
    bareExport("Select InvoiceID,a.CreationDate,b.InvoiceSubTotal,b.InvoiceTotal,ProductCode,ProductDescription,qty,"
               "sellingprice,a.discountvalue,linetotal from InvoiceItem a, invoice b where" +
                   kYear + "and a.invoiceid = b.id and b.InvoiceType in (0,6) order by a.invoiceid asc",
               s);
}
void BM_ExportProductSold(benchmark::State& s) { runExport("Export Product Sold", s); }
// The join with payment repeats a line for each payment of its invoice: invoice 4 has four lines
// and two payments, so it gives eight rows.
void BM_ExportProductSoldBareSql(benchmark::State& s) {
    bareExport("Select a.InvoiceID,a.CreationDate,a.ProductCode,a.ProductDescription,c.color,c.size,"
               "c.customizefield1,c.customizefield2,c.customizefield5,a.suppliercostsum,a.sellingprice,a.qty,"
               "a.discountvalue,a.linetotal,a.margin,d.paymenttype from InvoiceItem a, invoice b, product c, "
               "payment d where" +
                   kYear + "and a.invoiceid = b.id and a.productid = c.id and b.id = d.invoiceid and "
                           "b.InvoiceType in (0,6) order by a.invoiceid asc",
               s);
}

} // namespace

BENCHMARK(BM_DayEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayEndBareSql)->Unit(benchmark::kMillisecond);
// Iterations(1) fixes an export at a single pass, where the library would otherwise choose the
// number of passes itself, as it does for the day end.
BENCHMARK(BM_ExportProductCollection)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportProductCollectionBareSql)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportCustomerInfo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportCustomerInfoBareSql)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportSalesRecord1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportSalesRecord1_1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportSalesRecord1BareSql)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportSalesRecord2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportSalesRecord2_1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportSalesRecord2BareSql)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportProductSold)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportProductSoldBareSql)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    // WindowReport::instance() is held outside the shop, so the shop's end does not drop it; the
    // function passed here does.
    return runWithShop(argc, argv, g_shop, [] { WindowReport::destroyInstance(); });
}
