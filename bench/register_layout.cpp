// The register's layout for the window size: the pass that recomputes the amount panel, the
// sale buttons and the shortcut tile rows, which runs at every step of a live resize.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "StartedApp.h"

#include "common/MenuBarMac.h"
#include "platform/MessageBox.h"
#include "register/PosWindow.h"

namespace {

// The offscreen application the window needs is made in main, so it goes before Qt's own
// globals do; message boxes are answered without showing.
// The register window, built on the application's one menu bar; both go after the benchmark.
PosWindow* buildRegister() {
    return PosWindow::instance();
}
void dropRegister() {
    PosWindow::destroyInstance();
    MenuBarMac::destroyInstance();
}

// resizeContent alone on the built window (24 places and widths, 120 tile visibilities).
void BM_ResizeContent(benchmark::State& state) {
    auto* w = buildRegister();
    for (auto _ : state)
        w->resizeContent();
    dropRegister();
}
BENCHMARK(BM_ResizeContent)->Unit(benchmark::kMicrosecond);

// One step of a live resize of the shown window, across the tile-row thresholds: the window's
// layout, the form's locks over every control, then the register's own layout.
void BM_LiveResizeStep(benchmark::State& state) {
    auto* w = buildRegister();
    w->show();
    bool big = false;
    for (auto _ : state) {
        big = !big;
        w->resize(big ? 1400 : 1024, big ? 1150 : 780);
        QApplication::processEvents();
    }
    dropRegister();
}
BENCHMARK(BM_LiveResizeStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
