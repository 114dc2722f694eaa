// Speed of the sales reports over a year of sales (1,000,000 sold lines, 100,000 products,
// mixed payments, refunds, consignment and matrix products, outstanding invoices), each
// against the bare select it needs, stepped directly; the bare side of product sold (1.1) also
// builds its text the plain C++ way, checked equal to the report's.
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "BareItemReports.h"
#include "BulkInsert.h"
#include "ReportBench.h"
#include "StartedApp.h"
#include "app/ModAppProperties.h"
#include "platform/CheckBox.h"
#include "reports/WindowReport.h"

namespace {

// Both counts go through shopRows and may differ from the figures written, while the number of
// customers stays fixed. kProducts must be at least 1, since it bounds the random product IDs.
const int kProducts = shopRows(100000);
const int kInvoices = shopRows(250000);
constexpr int kLinesPerInvoice = 4;
constexpr int kCustomers = 1000;

// The creation time of an invoice, spread over the 365 days of 2025. Dividing by kInvoices + 1
// keeps the last invoice inside the year: 250000 * 365 / 250001 is 364, or 31 December. The
// seconds stay below 30,000, so times run from 09:00:00 to 17:19:59 and never cross midnight. UTC
// has no clock changes, so no time is shifted or skipped.
QByteArray stamp(int invoice) {
    const int day = static_cast<int>(static_cast<qint64>(invoice) * 365 / (kInvoices + 1));
    return QDateTime(QDate(2025, 1, 1).addDays(day), QTime(9, 0).addSecs(invoice % 30000), Qt::UTC)
        .toString("yyyy-MM-dd HH:mm:ss")
        .toUtf8();
}

// Invoice n: every 40th a refund (its lines refunded), every 50th outstanding, the rest sales
// (types 0 and 6) paid by cash, or every fifth by card and cash.
int invoiceType(int n) {
    // The order of the tests decides where the divisors meet: invoice 200 is a refund (3) and not
    // outstanding, and invoice 150 is outstanding (5) and not type 6.
    return n % 40 == 0 ? 3 : n % 50 == 0 ? 5 : n % 3 == 0 ? 6 : 0;
}

// The shop of the run. Its constructor fills the tables in one transaction and then sets up the
// report window that all benchmarks share. Customers, products and stock come first; each
// invoice's lines come before the invoice itself, because its totals are the sums of those lines.
struct Shop : StartedApp {
    Shop() {
        sqlite3* h = db().handle();
        // A negative cache_size is in KiB, so the fill gets 256 MiB of page cache. The setting is
        // replaced after the commit.
        sqlite3_exec(h, "PRAGMA cache_size = -262144", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        // The fixed seed gives the same shop in each run. The draws follow one sequence, so
        // adding, removing or reordering one changes all the rows after it, and with them the
        // reports' text.
        QRandomGenerator rnd(7);
        // Indexed by id % 5, so the list must keep at least five entries.
        const char* families[] = {"Winter", "Summer", "Shoes", "Bags", "Hats"};
        Insert user(h, "insert into User (ID, FirstName, LastName, Login, AccessLevel, deleted) values "
                       "(?,'Clerk',?,?,1,0)");
        // The IDs 2 to 6 are those that 2 + n % 5 gives to invoices and their lines below; the two
        // ranges must stay the same.
        for (int u = 2; u <= 6; ++u)
            user.i(1, u).t(2, QByteArray::number(u)).t(3, "clerk" + QByteArray::number(u)).run();
        Insert customer(h, "insert into Customers (ID, FirstName, LastName, Phone, Email, MarkDelete) values "
                           "(?,'Cleo',?,'555-0100','cleo@example.com',0)");
        for (int c = 1; c <= kCustomers; ++c)
            customer.i(1, c).t(2, "Buyer" + QByteArray::number(c)).run();
        Insert product(h,
                       "insert into Product (ID, ProductCode, Description, Family, ProductCategory, Color, "
                       "Size, Cost, SellingPrice, MarkDelete, customizeField1, customizeField5, "
                       "sizeColorMatrixEnabled, TaxExempt1, TaxExempt2, isConsignment, consignerShare) "
                       "values (?,?,?,?,'Men','Red','M',?,?,0,'x','y',?,?,0,?,40)");
        Insert layer(h, "insert into Inventory (ID, ProductID, OriginalQty, Balance, SupplierName, Cost, "
                        "CreationDate) values (?,?,100,50,?,?,'2024-12-01 10:00:00')");
        Insert profile(h, "insert into MatrixProfile (id, ProductID, ProfileName) values (?,?,'grid')");
        Insert size(h, "insert into MatrixSize (id, ProfileID, Position, Size) values (?,?,?,?)");
        Insert color(h, "insert into MatrixColor (id, ProfileID, Color) values (?,?,?)");
        Insert cell(h, "insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (?,?,?,?,3)");
        int matrixID = 0;
        for (int id = 1; id <= kProducts; ++id) {
            // Costs run from 1 to 50 and the price is 2.2 times the cost: product 49 costs 50 and
            // sells for 110. The invoice lines work the price out again with the same formula, so
            // a change here must be made there too.
            const double cost = 1 + id % 50;
            // The number given to i, t or d is the parameter's position in the insert. Every 7th
            // product has a description of about 70 characters, more than the 45 that product sold
            // (1.1) puts on one line and fewer than the 90 that fit on two. Every 10th product has
            // a matrix, every 9th is marked in TaxExempt1 and every 25th is consignment stock.
            product.i(1, id)
                .t(2, "P" + QByteArray::number(1000000 + id))
                .t(3, "Product number " + QByteArray::number(id) +
                          (id % 7 == 0 ? " with a long description that runs on to a second line" : ""))
                .t(4, families[id % 5])
                .d(5, cost)
                .d(6, cost * 2.2)
                .i(7, id % 10 == 0 ? 1 : 0)
                .i(8, id % 9 == 0 ? 1 : 0)
                .i(9, id % 25 == 0 ? 1 : 0)
                .run();
            // Consignment products get one stock row whose ID equals the product's, so a movement
            // below can use the product ID as its InventoryID. Product 25 comes from Acme and
            // product 50 from Bolt.
            if (id % 25 == 0)
                layer.i(1, id).i(2, id).t(3, id % 2 ? "Acme" : "Bolt").d(4, cost).run();
            if (id % 10 != 0)
                continue;
            // The IDs of the matrix parts are worked out from the profile number so that they
            // cannot collide: profile 1 has sizes 4 to 7, colours 2 and 3 and cells 8 to 15;
            // profile 2 starts at 8, 4 and 16.
            const int p = ++matrixID;
            profile.i(1, p).i(2, id).run();
            for (int s = 0; s < 4; ++s)
                size.i(1, p * 4 + s).i(2, p).i(3, s).t(4, QByteArray("SMLX").mid(s, 1)).run();
            for (int c = 0; c < 2; ++c)
                color.i(1, p * 2 + c).i(2, p).t(3, c ? "Blue" : "Black").run();
            // Fills all eight cells of the two colours by four sizes, so each position the invoice
            // lines draw has a cell.
            for (int c = 0; c < 2; ++c)
                for (int s = 0; s < 4; ++s)
                    cell.i(1, p * 8 + c * 4 + s).i(2, p).i(3, p * 4 + s).i(4, p * 2 + c).run();
        }
        Insert invoice(h,
                       "insert into Invoice (ID, CreationDate, InvoiceType, InvoiceSubTotal, TaxReceived, "
                       "Tax2Received, InvoiceTotal, Margin, PaymentType, PaymentAmount, CustomerID, UserID, "
                       "CreditCardNumber, ApprovalCode) values (?,?,?,?,?,0,?,?,6,?,?,?,?,?)");
        Insert line(h, "insert into InvoiceItem (ID, InvoiceID, InvoiceItemType, ProductID, ProductCode, "
                       "ProductDescription, qty, LineTotal, Margin, SellingPrice, CreationDate, UserID, "
                       "sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY) "
                       "values (?,?,?,?,?,'Sold',?,?,?,?,?,?,?,?,?)");
        Insert payment(h, "insert into Payment (ID, InvoiceID, PaymentType, PaymentAmount) values (?,?,?,?)");
        Insert movement(h, "insert into InventoryMovement (ID, InventoryID, ProductID, MovementType, "
                           "MovementDate, qty) values (?,?,?,2,?,-1)");
        int lineID = 0, paymentID = 0, movementID = 0;
        for (int n = 1; n <= kInvoices; ++n) {
            const QByteArray when = stamp(n);
            const int type = invoiceType(n);
            double subTotal = 0, margin = 0;
            for (int k = 0; k < kLinesPerInvoice; ++k) {
                // bounded(n) gives 0 to n - 1; the 1 + turns that into a valid product ID, and
                // below it gives a quantity of 1 to 3.
                const int productID = 1 + static_cast<int>(rnd.bounded(kProducts));
                const int qty = 1 + static_cast<int>(rnd.bounded(3));
                const double price = (1 + productID % 50) * 2.2;
                const bool matrix = productID % 10 == 0;
                // Dividing the line total by 2.2 gives the cost, and 1.2 times the cost is the
                // margin: one piece at 110 costs 50 and earns 60. For matrix products, X is 0 or 1
                // and Y is 1 to 4, because colours are counted from 0 and sizes from 1. Other
                // lines draw no random numbers for X and Y.
                line.i(1, ++lineID)
                    .i(2, n)
                    .i(3, type == 3 ? 3 : 0)
                    .i(4, productID)
                    .t(5, "P" + QByteArray::number(1000000 + productID))
                    .i(6, qty)
                    .d(7, qty * price)
                    .d(8, qty * price / 2.2 * 1.2)
                    .d(9, price)
                    .t(10, when)
                    .i(11, 2 + n % 5)
                    .i(12, matrix ? 1 : 0)
                    .i(13, matrix ? static_cast<int>(rnd.bounded(2)) : 0)
                    .i(14, matrix ? 1 + static_cast<int>(rnd.bounded(4)) : 0)
                    .run();
                // Gathers the invoice's own figures from its lines, so the invoice and its lines
                // add up to the same amounts.
                subTotal += qty * price;
                margin += qty * price / 2.2 * 1.2;
                // A line of a consignment product leaves a stock movement of type 2 at the time of
                // the sale, except on refunds. The movement select of the consignment benchmark
                // looks for exactly this type.
                if (productID % 25 == 0 && type != 3)
                    movement.i(1, ++movementID).i(2, productID).i(3, productID).t(4, when).run();
            }
            // Tax is 5 percent: a subtotal of 100 gives a total of 105 and a tax of 5. An
            // outstanding invoice has paid half its total.
            const double total = subTotal * 1.05;
            const double paid = type == 5 ? total / 2 : total;
            const bool card = n % 5 == 0;
            // n % 1001 gives 0 to 1000, and 0 means no customer, so a few invoices have none. The
            // user is worked out as for the lines, so both name the same one.
            invoice.i(1, n)
                .t(2, when)
                .i(3, type)
                .d(4, subTotal)
                .d(5, total - subTotal)
                .d(6, total)
                .d(7, margin)
                .d(8, paid)
                .i(9, n % (kCustomers + 1))
                .i(10, 2 + n % 5)
                .t(11, card ? "4111111111111111" : "")
                .t(12, card ? "A1" : "")
                .run();
            if (card) {
                // The two parts add up to the amount paid: 105 becomes 100 of type 1 and 5 of type
                // 0. Selects that join Payment see such an invoice twice.
                payment.i(1, ++paymentID).i(2, n).i(3, 1).d(4, paid - 5).run();
                payment.i(1, ++paymentID).i(2, n).i(3, 0).d(4, 5).run();
            } else {
                payment.i(1, ++paymentID).i(2, n).i(3, 0).d(4, paid).run();
            }
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        // The reports run with the page cache the application keeps.
        db().sqlExecute(QString("PRAGMA cache_size = -%1").arg(platform::Database::kPageCacheKiB));
        holdPrintDate();
        // The window keeps these settings for the whole run. Later only toDate changes, in
        // setPeriod, so the start stays at 1 January for both the month and the year.
        WindowReport& w = *WindowReport::instance();
        w.sign = "$";
        w.fromDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
        w.toDate = QDateTime(QDate(2025, 12, 31), QTime(0, 0));
        for (const char* box :
             {"CheckBoxOptionFamily", "CheckBoxOptionCategory", "CheckBoxOptionCustomizeField",
              "CheckBoxOptionCustomizeField5", "CheckBoxOptionSupplier"})
            w.control<platform::CheckBox>(box)->setValue(true);
    }
    // A destructor's body runs before its base is destroyed, so the window goes while the
    // application and database in StartedApp still exist.
    ~Shop() { WindowReport::destroyInstance(); }
};

std::unique_ptr<Shop> g_shop;
// The bounds are inclusive and compared as text, which works because stamp writes the same
// fixed-width form. They must cover the same days as the window's fromDate and toDate, or the two
// sides of a pair would read different rows.
const char* kFrom = "2025-01-01 00:00:00";
const char* kTo = "2025-12-31 23:59:59";
// The reports of one or more text lines per sold line run over January (about 80,000 sold
// lines), so that one run of the program stays within a couple of minutes; with
// SALES_REPORTS_YEAR set they run over the whole year too. The year's figures are in
// bench/README.md.
const char* kMonthTo = "2025-01-31 23:59:59";
// Read once at program start. Only the presence of the variable counts, so an empty value also
// selects the whole year.
const bool kWholeYear = qEnvironmentVariableIsSet("SALES_REPORTS_YEAR");
// The period of the benchmark now running. The value is left over from the benchmark before, so
// each one sets it first, ahead of any call to bare or setPeriod.
bool g_month = false;

// The period's bounds are bound to the select's parameters in turn.
void bare(const char* sql) {
    // The pair of bounds is listed twice for a select that names the period twice. One with two
    // parameters, such as the refund select, needs just the first pair.
    stepSelect(g_shop->db().handle(), sql,
               {kFrom, g_month ? kMonthTo : kTo, kFrom, g_month ? kMonthTo : kTo});
}

// The report window's period: January or the year, as g_month says.
void setPeriod() {
    WindowReport::instance()->toDate =
        g_month ? QDateTime(QDate(2025, 1, 31), QTime(0, 0)) : QDateTime(QDate(2025, 12, 31), QTime(0, 0));
}

// The period is set before the report starts, so that work stays outside the report being
// measured.
void runInPeriod(benchmark::State& state, void (WindowReport::*report)()) {
    setPeriod();
    runReport(state, report);
}

// A report and the bare selects it needs, in turn.
#define PAIR(name, method, month, ...)                                                                       \
    void BM_##name(benchmark::State& s) {                                                                    \
        g_month = month && !kWholeYear;                                                                      \
        runInPeriod(s, &WindowReport::method);                                                               \
    }                                                                                                        \
    void BM_##name##BareSql(benchmark::State& s) {                                                           \
        g_month = month && !kWholeYear;                                                                      \
        for (auto _ : s)                                                                                     \
            for (const char* sql : {__VA_ARGS__})                                                            \
                bare(sql);                                                                                   \
    }

// The invoices with the payments of those paid by several methods, one row per payment.
PAIR(Sales, viewSalesReport, false, ReportSql::kSales)
// Each user's invoice summary, and each user's ranking of products.
PAIR(Employees, viewEmployeeReport, false, ReportSql::kEmployeeSummary, ReportSql::kEmployeeRanking)
PAIR(Tax, viewTax, false, ReportSql::kTax)
PAIR(Refund, viewRefundReport, false,
     "SELECT min(InvoiceID), ProductCode, ProductDescription, sum(qty), sum(LineTotal), InvoiceItemType from "
     "InvoiceItem where creationDate >= ? and creationDate <= ? and (InvoiceItemType = 3 or InvoiceItemType "
     "= 5) "
     "group by productid, invoiceitemtype")
// The outstanding invoices with their customers and payments.
PAIR(Outstanding, viewOutstandingInvoiceReport, false,
     "Select a.ID, a.CreationDate, a.PaymentType, a.CreditCardNumber, a.ApprovalCode, a.InvoiceTotal, "
     "a.PaymentAmount, a.userID, c.id, c.firstName, c.LastName, c.Phone, c.email, p.ID, p.PaymentType, "
     "p.PaymentAmount from Invoice a left join Customers c on c.id = a.customerID left join Payment p on "
     "a.PaymentType = 6 and p.InvoiceID = a.ID where a.creationDate >= ? and a.creationDate <= ? and "
     "a.InvoiceType = 5 order by a.id, p.id")
PAIR(ProductSold1, viewProductSold, false,
     "Select a.creationDate, b.Family, b.ProductCategory, b.description, sum(a.qty), sum(a.lineTotal), "
     "sum(a.margin) from InvoiceItem a, Product b, Invoice c where a.creationDate >= ? and a.creationDate <= "
     "? "
     "and a.ProductID = b.id and a.InvoiceID = c.id and c.invoicetype in (0,6) and a.InvoiceItemType = 0 and "
     "a.SellingPrice > 0 group by b.id order by b.family, b.productcategory asc")
// The report's own select: removed products keep the line's code and description, listed by
// code.
PAIR(
    ProductSold2, viewVarnholtReport, true,
    "SELECT ii.invoiceid, ii.sellingprice, ii.qty, ii.linetotal, coalesce(p.productcode, ii.ProductCode) as "
    "pc, coalesce(p.description, ii.ProductDescription) FROM invoiceitem ii join Invoice c on ii.InvoiceID = "
    "c.id left join product p on ii.productid = p.id WHERE ii.creationdate BETWEEN ? and ? and c.invoicetype "
    "in (0,6) and ii.InvoiceItemType = 0 and ii.SellingPrice > 0 order by pc, ii.id")
// The sold lines with their invoice's customer.
PAIR(
    ProductSold3, viewProductSold3, true,
    "Select a.invoiceID, a.creationDate, b.ProductCode, b.description, a.qty, a.lineTotal, a.margin, "
    "d.id, d.lastName, d.firstName from InvoiceItem a join Invoice c on a.invoiceID = c.id join Product b on "
    "a.ProductID = b.id left join Customers d on c.customerid > 0 and d.id = c.customerid where "
    "a.creationDate >= ? and a.creationDate <= ? and c.invoiceType in (0,6) and a.InvoiceItemType = 0 and "
    "a.SellingPrice > 0 order by a.invoiceID asc")
// The report's select of the sold lines, then the matrices of the products sold from one: their
// profiles, and the sizes, colours and cells of those profiles, by bound IDs, 500 to a select.
void BM_ProductSold11(benchmark::State& s) {
    // The same choice of period that PAIR makes when its month argument is true. This one is
    // written by hand because the text is compared afterwards, under the name that the bare side
    // also uses.
    g_month = !kWholeYear;
    runInPeriod(s, &WindowReport::viewProductSold4);
    checkViewText(s, "ProductSold11");
}
// Steps a select with the IDs bound, 500 to a statement, giving each row to f.
template <class F> void stepByIds(const char* head, const char* tail, const std::vector<qint64>& ids, F&& f) {
    // The head must end with an opening bracket and the tail begin with the closing one. 1,100 IDs
    // make three statements of 500, 500 and 100; an empty list makes none and f is never called.
    // An "order by" in the tail sorts within one statement only, so callers must not rely on an
    // order across all the IDs.
    sqlite3* h = g_shop->db().handle();
    for (size_t from = 0; from < ids.size(); from += 500) {
        const size_t n = std::min<size_t>(500, ids.size() - from);
        std::string sql = head;
        for (size_t i = 0; i < n; ++i)
            sql += i ? ",?" : "?";
        sql += tail;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
        // SQLite counts parameters from 1 and the vector from 0, hence the i + 1.
        for (size_t i = 0; i < n; ++i)
            sqlite3_bind_int64(st, static_cast<int>(i + 1), ids[from + i]);
        while (sqlite3_step(st) == SQLITE_ROW)
            f(st);
        sqlite3_finalize(st);
    }
}

// The size/colour matrices of the products sold from one, the plain way: a product's matrix is
// its first profile; colours are numbered from 0 in the order of their IDs, sizes from 1 in the
// order of their positions, and a cell must exist.
class BareMatrices {
  public:
    // Adds the matrices of these products to those already read. Names are appended, so reading a
    // product again would list its sizes and colours twice; the caller passes each product once.
    // An empty list changes nothing.
    void read(const std::vector<qint64>& products) {
        std::unordered_map<qint64, std::pair<qint64, qint64>> first; // product: row, profile
        stepByIds("select ProductID, id, rowid from MatrixProfile where ProductID in (", ")", products,
                  [&](sqlite3_stmt* st) {
                      const qint64 product = sqlite3_column_int64(st, 0), row = sqlite3_column_int64(st, 2);
                      // Keeps the profile with the lowest rowid, whatever order the rows arrive
                      // in: rows 9 and then 4 leave row 4.
                      const auto found = first.find(product);
                      if (found == first.end() || row < found->second.first)
                          first[product] = {row, sqlite3_column_int64(st, 1)};
                  });
        std::vector<qint64> profiles;
        for (const auto& [product, rowAndProfile] : first) {
            profileOf_[product] = rowAndProfile.second;
            profiles.push_back(rowAndProfile.second);
        }
        // unique removes only neighbouring duplicates, so the sort must come first. A profile left
        // in twice could have its names appended twice.
        std::sort(profiles.begin(), profiles.end());
        profiles.erase(std::unique(profiles.begin(), profiles.end()), profiles.end());
        // Makes the row handler for sizes and colours, which differ only in the map they fill. The
        // inner function refers to the map itself and not to the parameter, so it stays valid
        // after named returns.
        auto named = [](std::unordered_map<qint64, std::vector<Named>>& into) {
            return [&into](sqlite3_stmt* st) {
                // The pointer is null for a null column, and a std::string must not be built from
                // null.
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                into[sqlite3_column_int64(st, 0)].push_back({sqlite3_column_int64(st, 1), name ? name : ""});
            };
        };
        // The order of the rows becomes the index in the vector, and find turns X and Y into such
        // indexes. Changing either "order by" would give cells the wrong names. Each profile is in
        // one statement only, so its rows arrive in full order.
        stepByIds("select ProfileID, id, Size from MatrixSize where ProfileID in (",
                  ") order by ProfileID, Position, id", profiles, named(sizes_));
        stepByIds("select ProfileID, id, Color from MatrixColor where ProfileID in (",
                  ") order by ProfileID, id", profiles, named(colors_));
        stepByIds("select ProfileID, ColorID, SizeID from MatrixData where ProfileID in (", ")", profiles,
                  [&](sqlite3_stmt* st) {
                      // Stored as profile, colour, size; find has to build its key in the same
                      // order.
                      cells_.insert({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1),
                                     sqlite3_column_int64(st, 2)});
                  });
    }
    // The colour and size names of cell (x, y) of a product's matrix; false when there is none.
    bool find(qint64 product, long long x, long long y, std::string_view& color,
              std::string_view& size) const {
        // The views returned point into this object's strings, so they are for use before it
        // changes or goes. When the result is false, color and size are left as they were.
        const auto profile = profileOf_.find(product);
        if (profile == profileOf_.end())
            return false;
        const auto colors = colors_.find(profile->second);
        const auto sizes = sizes_.find(profile->second);
        // X counts from 0 and Y from 1, so the upper test is >= for X and > for Y. With colours
        // Black and Blue and sizes S, M, L and X, cell (1, 1) is Blue, S, while Y = 0 or Y = 5 is
        // no cell.
        if (colors == colors_.end() || sizes == sizes_.end() || x < 0 ||
            x >= static_cast<long long>(colors->second.size()) || y < 1 ||
            y > static_cast<long long>(sizes->second.size()))
            return false;
        const Named& c = colors->second[size_t(x)];
        const Named& sz = sizes->second[size_t(y - 1)];
        // A colour and a size can both exist without a cell that joins them; such a pair counts as
        // not found.
        if (!cells_.count({profile->second, c.id, sz.id}))
            return false;
        color = c.name;
        size = sz.name;
        return true;
    }

  private:
    struct Named {
        qint64 id;
        std::string name;
    };
    std::unordered_map<qint64, qint64> profileOf_;
    // By profile: the names in the order in which X and Y count them.
    std::unordered_map<qint64, std::vector<Named>> sizes_, colors_;
    std::set<std::tuple<qint64, qint64, qint64>> cells_;
};

// The report's text the plain way: its select stepped a group of 1,024 rows at a time (each
// group's row values kept in reused strings), the matrices of the group's new matrix products
// read by their IDs, then the group's lines written; numbers read as numbers, each day's date
// text made once, the text kept once in blocks.
void BM_ProductSold11BareSql(benchmark::State& s) {
    g_month = !kWholeYear;
    setPeriod();
    sqlite3* h = g_shop->db().handle();
    const WindowReport& w = *WindowReport::instance();
    namespace Prefs = ModAppProperties;
    // Declared outside the loop so that the last iteration's text is still there for the check at
    // the end. Each iteration starts from an empty one.
    BareText text;
    for (auto _ : s) {
        text = BareText();
        std::string out;
        // Ends the current line. The code goes on appending to out right after it, and a call with
        // nothing appended, as below, gives an empty line.
        auto line = [&] { text.takeLine(out); };
        bareHeader(text, "Product Sold Report (1.1)");
        out = "Period : " + w.fromDate.date().toString("yyyy-MM-dd").toStdString() + " to " +
              w.toDate.date().toString("yyyy-MM-dd").toStdString();
        line();
        out = bareAllProductsLine();
        line();
        line();
        line();
        // The widths add up to 148 (three of 20, then 50, 10, 14 and 14), the length of the rule
        // below. Text columns use alignment 0 and number columns 1.
        for (auto [title, width, align] : {std::tuple<std::string, int, int>{"Date", 20, 0},
                                           {"Family", 20, 0},
                                           {"Category", 20, 0},
                                           {Prefs::Pref_NewDescriptionName.toStdString(), 50, 0},
                                           {"Qty", 10, 1},
                                           {"Received", 14, 1},
                                           {"Profits", 14, 1}})
            BareCell::pad(out, title, width, align);
        line();
        // A sold item takes several lines, so the headings do too: this one for colour and size,
        // the next for custom fields 5, 1 and 2. writeGroup must write the values in that order
        // and with these widths.
        BareCell::pad(out, Prefs::Pref_NewColorName.toStdString(), 25, 0);
        BareCell::pad(out, Prefs::Pref_NewSizeName.toStdString(), 25, 0);
        line();
        BareCell::pad(out, Prefs::Pref_ProductCustomizeField5.toStdString(), 25, 0);
        BareCell::pad(out, Prefs::Pref_ProductCustomizeField1.toStdString(), 25, 0);
        BareCell::pad(out, Prefs::Pref_ProductCustomizeField2.toStdString(), 50, 0);
        line();
        const std::string rule(148, '-');
        out = rule;
        line();

        // One sold line, with its own copies of the text. SQLite's column pointers end with the
        // next step, while a row waits here until its group is written.
        struct Row {
            qint64 product;
            bool matrix;
            long long x, y, qty;
            double received, profit;
            std::string created, family, category, description, size, color, field1, field2, field5;
        };
        std::vector<Row> rows(1024);
        size_t count = 0;
        BareMatrices matrices;
        // The products whose matrices have been read, over the whole report and not just one
        // group.
        std::unordered_set<qint64> matrixRead;
        std::vector<qint64> matrixProducts;
        BareItems::Days days(w);
        long long qtyTotal = 0;
        double receivedTotal = 0, profitTotal = 0;
        // Writes the waiting rows, adds them to the totals and empties the group. The matrices are
        // read first, since the lines need their names. It runs while the main select is still
        // open, which SQLite allows for separate statements on one connection.
        auto writeGroup = [&] {
            matrixProducts.clear();
            for (size_t r = 0; r < count; ++r)
                if (rows[r].matrix && matrixRead.insert(rows[r].product).second)
                    matrixProducts.push_back(rows[r].product);
            std::sort(matrixProducts.begin(), matrixProducts.end());
            matrices.read(matrixProducts);
            for (size_t r = 0; r < count; ++r) {
                const Row& row = rows[r];
                qtyTotal += row.qty;
                receivedTotal += row.received;
                profitTotal += row.profit;
                BareCell::pad(out, days(row.created), 20, 0);
                BareCell::pad(out, row.family, 20, 0);
                BareCell::pad(out, row.category, 20, 0);
                BareCell::pad(out, BareCell::chars(row.description, 1, 45), 50, 0);
                BareCell::integerCell(out, row.qty, 10);
                BareCell::moneyCell(out, "", row.received, 14);
                BareCell::moneyCell(out, "", row.profit, 14);
                line();
                if (row.description.size() > 45) {
                    // The rest of a long description goes under its own column: 60 spaces pass the
                    // three columns of 20, and 38 fill the width of the three number columns.
                    out.append(60, ' ');
                    BareCell::pad(out, BareCell::chars(row.description, 46, 45), 50, 0);
                    out.append(38, ' ');
                    line();
                }
                // Starts with the product's own colour and size. A matrix product takes the names
                // of its cell instead, and when there is no such cell both are left blank.
                std::string_view color = row.color, size = row.size;
                if (row.matrix && !matrices.find(row.product, row.x, row.y, color, size))
                    color = size = {};
                BareCell::pad(out, BareCell::chars(color, 1, 20), 25, 0);
                BareCell::pad(out, BareCell::chars(size, 1, 20), 25, 0);
                line();
                BareCell::pad(out, BareCell::chars(row.field5, 1, 20), 25, 0);
                BareCell::pad(out, BareCell::chars(row.field1, 1, 20), 25, 0);
                BareCell::pad(out, BareCell::chars(row.field2, 1, 45), 50, 0);
                line();
            }
            // Only the count goes back to 0; the strings stay, and their memory is used again by
            // the next group.
            count = 0;
        };
        sqlite3_stmt* st = nullptr;
        // The left join keeps lines whose product is gone, and coalesce then takes the description
        // stored on the line. The column order must match the numbers 0 to 15 read below.
        sqlite3_prepare_v2(
            h,
            "Select a.ProductID, a.sizeColorMatrixEnabled, a.sizeColorMatrixX, a.sizeColorMatrixY, "
            "a.creationDate, b.Family, b.customizeField1, b.ProductCategory, coalesce(b.description, "
            "a.ProductDescription), a.qty, a.lineTotal, a.margin, b.size, b.color, b.customizeField2, "
            "b.customizeField5 from InvoiceItem a join Invoice c on a.InvoiceID = c.id left join Product b on "
            "a.ProductID = b.id where a.creationDate >= ? and a.creationDate <= ? and c.invoicetype in (0,6) and "
            "a.InvoiceItemType = 0 and a.SellingPrice > 0 order by a.InvoiceID, a.id",
            -1, &st, nullptr);
        // SQLITE_STATIC tells SQLite not to copy the text. That holds here because the bounds are
        // string literals, which last as long as the program.
        sqlite3_bind_text(st, 1, kFrom, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, g_month ? kMonthTo : kTo, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The index stays within the vector, because a full group is written, and count set to
            // 0, before the next row is read.
            Row& row = rows[count++];
            auto textOf = [st](int c, std::string& into) { into.assign(BareItems::columnText(st, c)); };
            row.product = sqlite3_column_int64(st, 0);
            row.matrix = sqlite3_column_int64(st, 1) != 0;
            row.x = sqlite3_column_int64(st, 2);
            row.y = sqlite3_column_int64(st, 3);
            textOf(4, row.created);
            textOf(5, row.family);
            textOf(6, row.field1);
            textOf(7, row.category);
            textOf(8, row.description);
            row.qty = sqlite3_column_int64(st, 9);
            row.received = sqlite3_column_double(st, 10);
            row.profit = sqlite3_column_double(st, 11);
            textOf(12, row.size);
            textOf(13, row.color);
            textOf(14, row.field2);
            textOf(15, row.field5);
            if (count == rows.size())
                writeGroup();
        }
        sqlite3_finalize(st);
        // Writes the last, partly filled group. It must come before the totals line, as the totals
        // are summed while groups are written.
        writeGroup();
        out = rule;
        line();
        // 60 spaces and the 50 wide title fill the text columns, so the sums stand under Qty,
        // Received and Profits.
        out.append(60, ' ');
        BareCell::pad(out, "Grand Total", 50, 1);
        BareCell::integerCell(out, qtyTotal, 10);
        BareCell::moneyCell(out, "", receivedTotal, 14);
        BareCell::moneyCell(out, "", profitTotal, 14);
        line();
    }
    // Placed after the loop, so the comparison is not part of the measured time.
    checkBareText(s, "ProductSold11", text);
}
// The period's sold quantity, and each product's.
PAIR(PercentOfSales, viewPercentOfSales, false,
     "select sum(a.qty) from invoiceitem a, Invoice b where a.creationdate BETWEEN ? and ? and a.invoiceID = "
     "b.id and b.invoicetype in (0,6) and a.invoiceItemType = 0 and a.SellingPrice > 0",
     "select b.description, sum(a.qty) from invoiceitem a, product b, Invoice c where a.creationdate BETWEEN "
     "? and "
     "? and a.productid = b.id and a.invoiceid = c.id and c.invoicetype in (0,6) and a.invoiceItemType = 0 "
     "and "
     "a.SellingPrice > 0 group by b.id order by b.description asc")
// The report's own two selects: the consignment products' sold lines one by one (each finds the
// supplier its stock came from), and the sale movements of consignment stock in the period (from
// two seconds before its first moment to a minute after its last), each with its supplier.
void BM_Consignment(benchmark::State& s) {
    // The period is always the year here, even when other benchmarks run over January, because the
    // bounds of the bare side are fixed to it.
    g_month = false;
    runInPeriod(s, &WindowReport::viewConsignmentSalesReport);
}
void BM_ConsignmentBareSql(benchmark::State& s) {
    g_month = false;
    for (auto _ : s) {
        stepSelect(
            g_shop->db().handle(),
            "Select a.CreationDate, a.SellingPrice, a.qty, a.LineTotal, b.id, b.ProductCode, b.description, "
            "b.consignerShare from InvoiceItem a, Product b, Invoice c where a.creationDate >= ? and "
            "a.creationDate <= ? and a.ProductID = b.id and a.invoiceid = c.id and b.isConsignment = 1 "
            "and c.InvoiceType in (0,6) and a.InvoiceItemType = 0 "
            "order by b.family, b.productcategory, b.id, a.creationDate, a.id",
            {kFrom, kTo});
        // These bounds are 2 seconds before 2025-01-01 00:00:00 and 60 seconds after 2025-12-31
        // 23:59:59. They are written out and do not follow kFrom and kTo, so a change of period
        // must be made here as well.
        stepSelect(
            g_shop->db().handle(),
            "select b.ProductID, b.MovementDate, a.supplierName from Inventory a, InventoryMovement b, "
            "Product p where b.MovementType = 2 and b.MovementDate >= ? and b.MovementDate <= ? and "
            "a.id = b.inventoryid and p.id = b.ProductID and p.isConsignment = 1 "
            "order by b.ProductID, b.MovementDate, b.ID",
            {"2024-12-31 23:59:58", "2026-01-01 00:00:59"});
    }
}

} // namespace

// Each name stands for two functions, the report and its BareSql twin. PAIR defines most of them;
// Consignment and ProductSold11 are written by hand and keep to the same naming.
REPORT_PAIR(Sales);
REPORT_PAIR(Employees);
REPORT_PAIR(Tax);
REPORT_PAIR(Refund);
REPORT_PAIR(Outstanding);
REPORT_PAIR(ProductSold1);
REPORT_PAIR(PercentOfSales);
REPORT_PAIR(Consignment);
REPORT_PAIR(ProductSold2);
REPORT_PAIR(ProductSold3);
REPORT_PAIR(ProductSold11);

int main(int argc, char** argv) {
    // No clean-up function is passed, because the shop's destructor drops the report window.
    return runWithShop(argc, argv, g_shop);
}
