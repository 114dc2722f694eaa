// What the report benchmarks share: a bare select stepped through the SQLite C API, a report
// run in the report window, and the program's main around a shop made once per run.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <string_view>

#include "BareText.h"
#include "StartedApp.h"
#include "app/ModAppProperties.h"
#include "platform/EditField.h"
#include "platform/LineView.h"
#include "reports/WindowReport.h"

// Steps a select to its end, reading every column as text; params are bound in order.
inline void stepSelect(sqlite3* h, const char* sql, std::initializer_list<const char*> params) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    int n = 0;
    for (const char* p : params)
        sqlite3_bind_text(st, ++n, p, -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(st, i));
    sqlite3_finalize(st);
}

// The selects some reports need, as the bare side of their benchmarks steps them (shared by the
// benchmarks of a year of sales, of the stock, and of the busy shop's file). The period's bounds
// are the parameters, in order.
namespace ReportSql {
// The invoices with the payments of those paid by several methods, one row per payment.
inline constexpr const char* kSales =
    "Select a.ID, a.CreationDate, a.PaymentType, a.CreditCardNumber, a.ApprovalCode, a.InvoiceTotal, a.Margin, "
    "a.UserID, p.ID, p.PaymentType, p.PaymentAmount from Invoice a left join Payment p on a.PaymentType = 6 "
    "and p.InvoiceID = a.ID where a.creationDate >= ? and a.creationDate <= ? and a.InvoiceType in (0,6) "
    "order by a.id, p.id";
// Each user's invoice summary, and each user's ranking of products.
inline constexpr const char* kEmployeeSummary =
    "Select UserID, count(*), sum(InvoiceSubTotal), sum(Margin), sum(InvoiceTotal) from Invoice where "
    "creationDate >= ? and creationDate <= ? and InvoiceType in (0,6) group by UserID";
inline constexpr const char* kEmployeeRanking =
    "SELECT a.userid, a.productID, sum(a.qty) as counter, sum(a.LineTotal), sum(a.Margin), a.ProductCode, "
    "a.ProductDescription from InvoiceItem a, Invoice b where a.invoiceid = b.id and b.invoicetype in (0,6) "
    "and a.creationDate >= ? and a.creationDate <= ? and a.InvoiceItemType = 0 group by a.userid, a.productid "
    "order by a.userid, counter desc";
inline constexpr const char* kTax =
    "SELECT sum(InvoiceTotal), sum(InvoiceTotal - ifnull(TaxReceived, 0) - ifnull(Tax2Received, 0)), "
    "sum(ifnull(TaxReceived, 0) + ifnull(Tax2Received, 0)), sum(TaxReceived), sum(Tax2Received) FROM Invoice "
    "where creationDate >= ? and creationDate <= ? and InvoiceType in (0,6)";
// The stock per product and cost, and per product, with the columns the report reads.
inline constexpr const char* kStockPerCost =
    "select a.ProductCode, a.Description, b.netBalance, b.cost, b.netBalance * b.cost, a.sellingPrice, "
    "a.color, a.size, a.taxExempt1, a.taxExempt2 from product a, (select sum(balance) as netBalance, "
    "productid, cost from inventory group by productid, cost) b where a.id = b.productid and a.markdelete = 0 "
    "and b.netBalance > 0 order by a.productcode, a.Description, a.color, a.size asc";
inline constexpr const char* kStockCombined =
    "select a.ProductCode, a.Description, b.netBalance, b.stockvalue, a.sellingPrice, a.color, a.size, "
    "a.taxExempt1, a.taxExempt2 from product a, (select productid, sum(balance) as netBalance, "
    "sum(balance * cost) as stockvalue from inventory group by productid) b where a.id = b.productid and "
    "a.markdelete = 0 and b.netBalance > 0 order by a.productcode, a.Description, a.color, a.size asc";
inline constexpr const char* kCountSheet =
    "SELECT a.id, a.Family, a.ProductCategory, a.ProductCode, a.Description, a.Color, a.Size, b.stock "
    "FROM Product a, (select productid, sum(balance) as stock from Inventory group by productid ) b "
    "where a.id = b.productid and a.discontinued = 0 and a.markdelete = 0 "
    "order by a.productcode, a.Description, a.color, a.size asc";
inline constexpr const char* kProductCollection =
    "SELECT b.family, b.ProductCategory, b.ProductCode, b.Description, b.color, b.size, b.sellingPrice "
    "FROM Product b where b.markdelete = 0 order by b.productcode, b.Description, b.color, b.size asc";
// The layers received in the period with their products.
inline constexpr const char* kInventoryCreation =
    "Select a.supplierName, a.originalqty, a.cost, a.creationdate, b.description, b.productcode "
    "from Inventory a, Product b where a.creationDate >= ? and a.creationDate <= ? and a.productid = b.id";
} // namespace ReportSql

// The process's peak resident memory so far (VmHWM), in KiB; 0 where the system does not tell.
inline long peakResidentKiB() {
    long kib = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                kib = std::atol(line + 6);
        std::fclose(f);
    }
    return kib;
}

// Counters of peak resident memory: the process's peak after the runs (peakMiB) and what the
// runs added to the peak before them (addedMiB). Only the first benchmark of a fresh process
// shows what it adds: run one with --benchmark_filter and one repetition for that figure.
struct PeakMemory {
    benchmark::State& state;
    long before = peakResidentKiB();
    explicit PeakMemory(benchmark::State& s) : state(s) {}
    ~PeakMemory() {
        const long after = peakResidentKiB();
        state.counters["peakMiB"] = double(after) / 1024;
        state.counters["addedMiB"] = double(after - before) / 1024;
    }
};

// The report window's print date held at one moment, so that a report's text and its bare side's
// can be compared whole.
inline void holdPrintDate() {
    WindowReport::clock() = [] { return QDateTime(QDate(2026, 3, 2), QTime(17, 45, 9)); };
}

// Whether a report and its bare side made the same text: each side leaves a digest of its text
// (FNV-1a over the UTF-8 bytes, each line followed by '\n') under the report's name, and the side
// that runs second in the process compares the two, once. With TILLVIK_BENCH_TEXTS set to a
// folder, each side also writes its text there (<report>.program.txt, <report>.bare.txt) for a
// diff.
namespace TextCheck {
struct Digest {
    uint64_t value = 14695981039346656037ull;
    void add(std::string_view bytes) {
        for (const char c : bytes)
            value = (value ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
};
inline std::map<std::string, uint64_t>& left(bool bare) {
    static std::map<std::string, uint64_t> program, bareSide;
    return bare ? bareSide : program;
}
inline std::FILE* textFile(const std::string& report, bool bare) {
    const QByteArray folder = qgetenv("TILLVIK_BENCH_TEXTS");
    if (folder.isEmpty())
        return nullptr;
    return std::fopen((folder.toStdString() + "/" + report + (bare ? ".bare.txt" : ".program.txt")).c_str(),
                      "wb");
}
inline void compare(benchmark::State& s, const std::string& report, bool bare, uint64_t digest) {
    left(bare)[report] = digest;
    const auto other = left(!bare).find(report);
    if (other != left(!bare).end() && other->second != digest)
        s.SkipWithError("the bare side's text differs from the report's");
}
// One side's text, piece by piece: digested (and written out when asked) only the first time
// that side of the report is checked in the process.
class Sink {
public:
    Sink(const std::string& report, bool bare)
        : report_(report), bare_(bare), active_(!left(bare).count(report)),
          file_(active_ ? textFile(report, bare) : nullptr) {}
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    bool active() const { return active_; }
    void add(std::string_view piece) {
        digest_.add(piece);
        if (file_)
            std::fwrite(piece.data(), 1, piece.size(), file_);
    }
    // Closes the text and compares it with the other side's, when that side has been checked.
    void finish(benchmark::State& s) {
        if (file_)
            std::fclose(file_);
        file_ = nullptr;
        if (active_)
            compare(s, report_, bare_, digest_.value);
    }
    ~Sink() {
        if (file_)
            std::fclose(file_);
    }

private:
    std::string report_;
    bool bare_;
    bool active_;
    std::FILE* file_;
    Digest digest_;
};
} // namespace TextCheck

// Counts the lines and UTF-8 bytes of the text a report left in the view and checks it against
// its bare side's, after the runs, so neither time nor memory counts them: the view's lines are
// read one at a time, never the whole text at once.
inline void checkViewText(benchmark::State& s, const std::string& report) {
    const platform::LineView* view =
        WindowReport::instance()->control<platform::EditField>("EditFieldView")->shownLines();
    const int count = view ? view->lineCount() : 0;
    TextCheck::Sink sink(report, false);
    size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        QByteArray line = view->line(i).toUtf8();
        if (i + 1 < count)
            line += '\n';
        bytes += size_t(line.size());
        if (sink.active())
            sink.add(std::string_view(line.constData(), size_t(line.size())));
    }
    sink.finish(s);
    s.counters["lines"] = double(count > 0 ? count - 1 : 0);
    s.counters["textMiB"] = double(bytes) / (1 << 20);
}

// The same for a bare side's text.
inline void checkBareText(benchmark::State& s, const std::string& report, const BareText& text) {
    s.counters["lines"] = double(text.lines());
    s.counters["textMiB"] = double(text.bytes() + text.lines()) / (1 << 20);
    TextCheck::Sink sink(report, true);
    if (!sink.active())
        return;
    text.forEachPiece([&](std::string_view piece) { sink.add(piece); });
    sink.finish(s);
}

// The four lines that open a report, the plain way: the title, an empty line, the company and
// the print date.
inline void bareHeader(BareText& text, std::string_view title) {
    const std::string lines[] = {std::string(title),
                                 {},
                                 "Company : " + ModAppProperties::CompanyName.toStdString(),
                                 "Print Date : " +
                                     WindowReport::now().toString("yyyy-MM-dd HH:mm:ss").toStdString()};
    for (const std::string& l : lines) {
        text.append(l);
        text.endLine();
    }
}

// The filter line of a report over every product, the plain way: each of the four product
// filters (family, category, custom fields 1 and 5) at "ALL".
inline std::string bareAllProductsLine() {
    const std::string all = " : ALL", gap(14, ' ');
    return "Family" + all + gap + "Category" + all + gap +
           ModAppProperties::Pref_ProductCustomizeField1.toStdString() + all + gap +
           ModAppProperties::Pref_ProductCustomizeField5.toStdString() + all;
}

// Runs a report of the window once per iteration.
inline void runReport(benchmark::State& state, void (WindowReport::*report)()) {
    WindowReport& w = *WindowReport::instance();
    const PeakMemory peak(state);
    for (auto _ : state) {
        (w.*report)();
        benchmark::DoNotOptimize(w.viewFontSize);
    }
}

// A report's benchmark and its bare selects, one run each (a report is long; repeat the run,
// with --benchmark_repetitions and --benchmark_enable_random_interleaving, for medians).
#define REPORT_PAIR(name)                                                                                    \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->Iterations(1);                                      \
    BENCHMARK(BM_##name##BareSql)->Unit(benchmark::kMillisecond)->Iterations(1)
