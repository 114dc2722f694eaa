// The whole start of the program as a person waits for it, on a busy shop's file: a process
// from its start to a usable login page and out again by Ctrl+Q, against a process that only
// shows an empty Qt window; then the pieces of the start inside one process, to say where the
// time goes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <memory>
#include <openssl/evp.h>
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

// Starts a process on the offscreen platform and waits for its end; a failure stops the benchmark.
void runProcess(benchmark::State& state, const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        state.SkipWithError("the process did not end by itself");
}

void BM_ProcessEmptyWindow(benchmark::State& state) {
    for (auto _ : state)
        runProcess(state, HELPER_EMPTY_WINDOW, {});
}
BENCHMARK(BM_ProcessEmptyWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessStartToLoginAndQuit(benchmark::State& state) {
    for (auto _ : state)
        runProcess(state, HELPER_PROGRAM, {g_shop->path()});
}
BENCHMARK(BM_ProcessStartToLoginAndQuit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, quitting only once the start's work after the login page (the product window) is
// done: everything a start does.
void BM_ProcessStartToSettledAndQuit(benchmark::State& state) {
    for (auto _ : state)
        runProcess(state, HELPER_PROGRAM, {g_shop->path(), "--settled"});
}
BENCHMARK(BM_ProcessStartToSettledAndQuit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pieces, in this process.
// The program's keyed open (the key stretched from the file's salt by the program), against the
// same open through the library's own C interface with the passphrase (its own stretching).
void BM_KeyedOpen(benchmark::State& state) {
    keyedOpens(state, g_shop->path());
}
BENCHMARK(BM_KeyedOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// One password check at a login (the stored hash's 100,000 rounds), against the same rounds
// through the crypto library's own PBKDF2.
void BM_PasswordCheck(benchmark::State& state) {
    const QString stored = Secrets::passwordHash("907182");
    for (auto _ : state)
        if (!Secrets::passwordMatches("907182", stored))
            state.SkipWithError("the password does not match");
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryPasswordCheck(benchmark::State& state) {
    const QByteArray password = "907182";
    const QByteArray salt(16, '\x5a');
    unsigned char key[32];
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          Secrets::PasswordIterations, EVP_sha256(), sizeof key, key);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_LibraryPasswordCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// The application's Open event (folders, open, upgrade, settings, hold release, start event).
void BM_AppOpen(benchmark::State& state) {
    PosWindow::instance();
    for (auto _ : state) {
        App app(g_shop->path());
        app.Event_Open();
        if (app.quitRequested())
            state.SkipWithError("the start failed");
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
