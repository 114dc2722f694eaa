// The whole start of the program as a person waits for it, on a busy shop's file: a process
// from its start to a usable login page and out again by Ctrl+Q, against a process that only
// shows an empty Qt window; then the pieces of the start inside one process, to say where the
// time goes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <random>
#include <vector>
#include <sqlcipher/sqlite3.h>

#include "RegisterBench.h"
#include "LargeShop.h"
#include "StartedApp.h"
#include "app/Schema.h"
#include "app/Secrets.h"
#include "common/MenuBarMac.h"
#include "products/ProductWindow.h"

namespace {

std::unique_ptr<LargeShop::Copy> g_shop;

// The platform both sides of the start pair run on: the one this benchmark runs on
// (QT_QPA_PLATFORM: "offscreen" unless set, "xcb" under xvfb-run), without its options.
QString platformName() {
    return QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")).section(':', 0, 0);
}

// Starts a process on the benchmark's platform and waits for its end; its time from the start to
// the end, in milliseconds, or a negative value when it failed (the benchmark then stops).
double runProcess(benchmark::State& state, const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto began = std::chrono::steady_clock::now();
    p.start(program, args);
    const bool ended = p.waitForFinished(60000);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
    if (!ended || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        state.SkipWithError("the process did not end by itself");
        return -1;
    }
    return took.count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The whole start as a person waits for it, as a pair: in each iteration the program (start,
// login page drawn, Ctrl+Q, process ended) and an empty Qt window process (start, window drawn,
// closed, process ended), both on the same platform, in an order drawn at random. The time is
// the program's; the counters give the medians of both sides and of the pairs' ratios, with the
// lowest and highest ratio as the spread. The label names the platform.
void BM_ProcessStartPair(benchmark::State& state) {
    std::mt19937 order(std::random_device{}());
    std::vector<double> program, empty, ratios;
    for (auto _ : state) {
        double times[2] = {};
        const bool programFirst = order() % 2 == 0;
        for (int side : programFirst ? std::array{0, 1} : std::array{1, 0})
            times[side] = side == 0 ? runProcess(state, HELPER_PROGRAM, {g_shop->path()})
                                    : runProcess(state, HELPER_EMPTY_WINDOW, {});
        if (times[0] < 0 || times[1] < 0)
            break;
        state.SetIterationTime(times[0] / 1000);
        program.push_back(times[0]);
        empty.push_back(times[1]);
        ratios.push_back(times[0] / times[1]);
    }
    if (ratios.empty())
        return;
    state.SetLabel(platformName().toStdString());
    state.counters["program_ms"] = median(program);
    state.counters["empty_ms"] = median(empty);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_ProcessStartPair)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(smokeRun() ? 2 : 20);

// The program alone, quitting only once the start's work after the login page (the product
// window) is done: everything a start does.
void BM_ProcessStartToSettledAndQuit(benchmark::State& state) {
    for (auto _ : state)
        if (runProcess(state, HELPER_PROGRAM, {g_shop->path(), "--settled"}) < 0)
            break;
    state.SetLabel(platformName().toStdString());
}
BENCHMARK(BM_ProcessStartToSettledAndQuit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pieces, in this process.
// The program's keyed open (the key stretched from the file's salt by the program), against the
// same open through the library's own C interface with the passphrase (its own stretching).
void BM_KeyedOpen(benchmark::State& state) {
    keyedOpens(state, g_shop->path());
}
BENCHMARK(BM_KeyedOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The keyed open as a pair within each iteration: a first open, then a second of the same file
// while the first connection stays open (as a second window's or a tool's beside the
// program's). The time is the second's; the counters give both sides' medians.
void BM_KeyedOpenSecond(benchmark::State& state) {
    const QString path = QDir(g_shop->path()).filePath(Schema::DatabaseFile);
    std::vector<double> first, second;
    for (auto _ : state) {
        double took[2] = {};
        platform::Database db[2];
        for (int i = 0; i < 2; ++i) {
            const auto began = std::chrono::steady_clock::now();
            db[i].setDatabaseFile(path);
            db[i].setEncryptionKey(Secrets::dbKey());
            if (!db[i].connect() || !db[i].sqlSelect("select * from CompanyInfo"))
                state.SkipWithError("the file does not open");
            took[i] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        }
        state.SetIterationTime(took[1] / 1000);
        first.push_back(took[0]);
        second.push_back(took[1]);
    }
    state.counters["first_ms"] = median(first);
    state.counters["second_ms"] = median(second);
}
BENCHMARK(BM_KeyedOpenSecond)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_LibraryKeyedOpen(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(QDir(g_shop->path()).filePath(Schema::DatabaseFile));
    const QByteArray key = Secrets::dbKey();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_key(db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "select * from CompanyInfo", -1, &st, nullptr) != SQLITE_OK ||
            sqlite3_step(st) != SQLITE_ROW)
            state.SkipWithError("the file does not open");
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_LibraryKeyedOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The application's Open event (folders, open, upgrade, settings, hold release, start event).
void BM_AppOpen(benchmark::State& state) {
    PosWindow::instance();
    for (auto _ : state) {
        App app(g_shop->path());
        app.Event_Open();
        if (app.quitRequested()) {
            state.SkipWithError("the start failed");
            break;
        }
        state.PauseTiming();
        app.Event_Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The register's opening on a started application (login page, tiles, held count).
void BM_RegisterOpen(benchmark::State& state) {
    App app(g_shop->path());
    app.Event_Open();
    for (auto _ : state)
        PosWindow::instance()->Event_Open();
    app.Event_Close();
}
BENCHMARK(BM_RegisterOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The held-invoice count alone, as the register runs it, and the bare count.
void BM_HeldCount(benchmark::State& state) {
    App app(g_shop->path());
    app.Event_Open();
    for (auto _ : state)
        PosWindow::instance()->updateInvoiceOnHoldLabel();
    app.Event_Close();
}
BENCHMARK(BM_HeldCount)->Unit(benchmark::kMillisecond)->UseRealTime();

// The count stepped directly: with the type in the text (read from the index of held invoices),
// and with the type bound, which no partial index serves (a scan of every invoice, as before).
void heldCountBare(benchmark::State& state, const char* sql) {
    App app(g_shop->path());
    app.Event_Open();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(app.posDB->handle(), sql, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, 4);
        sqlite3_step(st);
        benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
    }
    app.Event_Close();
}
BENCHMARK_CAPTURE(heldCountBare, Indexed, "select count(*) from Invoice where InvoiceType = 4")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(heldCountBare, Scan, "select count(*) from Invoice where InvoiceType = ?")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop, [] {
        ProductWindow::destroyInstance();
        PosWindow::destroyInstance();
        MenuBarMac::destroyInstance();
    });
}
