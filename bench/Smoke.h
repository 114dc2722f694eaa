// A smoke run (TILLVIK_BENCH_SMOKE set, as the tests' script runs every benchmark once): the
// shops are made small, so that every benchmark shows it still runs; its times mean nothing.
#pragma once

#include <QtGlobal>
#include <algorithm>

inline bool smokeRun() {
    static const bool on = qEnvironmentVariableIsSet("TILLVIK_BENCH_SMOKE");
    return on;
}

// A shop's number of rows: as given, or in a smoke run a hundredth of it, at least `least`.
inline int shopRows(int rows, int least = 1) {
    return smokeRun() ? std::max(least, rows / 100) : rows;
}
