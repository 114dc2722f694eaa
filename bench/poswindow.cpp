// Building the register window offscreen: the 340 controls of its form with their designer
// values and 390 wired events, with and without the window's opening.
#include <benchmark/benchmark.h>

#include "StartedApp.h"

#include "common/MenuBarMac.h"
#include "platform/FormBuilder.h"
#include "register/PosWindow.h"

namespace {

// The whole construction: attributes, menu bar, controls, wiring, focus order, Open events and
// the window's opening (which finds no database here and sets only captions and layout).
void BM_ConstructPosWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto* w = PosWindow::instance();
        benchmark::DoNotOptimize(w->controlCount());
        PosWindow::destroyInstance();
    }
}
BENCHMARK(BM_ConstructPosWindow)->Unit(benchmark::kMillisecond);

// One pass of the locks over every control of the built (hidden) window, growing or shrinking it.
void BM_ResizePosWindow(benchmark::State& state) {
    auto* w = PosWindow::instance();
    bool big = false;
    for (auto _ : state) {
        big = !big;
        w->form().applyResize(big ? QSize(1024, 750) : QSize(1324, 900),
                              big ? QSize(1324, 900) : QSize(1024, 750));
    }
    PosWindow::destroyInstance();
}
BENCHMARK(BM_ResizePosWindow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv, [] {
        PosWindow::destroyInstance();
        MenuBarMac::destroyInstance();
    });
}
