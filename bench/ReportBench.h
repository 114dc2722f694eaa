// What the report benchmarks share: a bare select stepped through the SQLite C API, a report
// run in the report window, and the program's main around a shop made once per run.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <sqlcipher/sqlite3.h>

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

// Runs a report of the window once per iteration.
inline void runReport(benchmark::State& state, void (WindowReport::*report)()) {
    WindowReport& w = *WindowReport::instance();
    for (auto _ : state) {
        (w.*report)();
        benchmark::DoNotOptimize(w.viewFontSize);
    }
}

// Makes the shop (timed on stderr), runs the registered benchmarks and drops the shop.
template <class Shop> int runReportBenchmarks(int argc, char** argv, std::unique_ptr<Shop>& shop) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    QElapsedTimer made;
    made.start();
    shop = std::make_unique<Shop>();
    fprintf(stderr, "shop made in %lld ms\n", static_cast<long long>(made.elapsed()));
    benchmark::RunSpecifiedBenchmarks();
    shop.reset();
    benchmark::Shutdown();
    return 0;
}
