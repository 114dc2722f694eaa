// The register's search on the busy shop's file (bench/LargeShop.h: 100,000 products, every
// one coloured "Red"), with the shop's own search settings: a narrow text and a broad one that
// lists most of the catalogue, each against its own statement stepped bare on the same connection.
#include <benchmark/benchmark.h>
#include <memory>

#include "LargeShop.h"
#include "SearchBench.h"
#include "StartedApp.h"
#include "common/MenuBarMac.h"

namespace {

// A number typed from a label: in the descriptions and codes of a handful of products.
const char* const kNarrow = "4242";
// "red" starts every product's colour and "shirt" is in a fifth of the descriptions.
const char* const kBroad = "red shirt";

struct Shop : LargeShop::Started {
    Shop() {
        PosWindow::instance()->Event_Open();
        logInAtRegister();
    }
    ~Shop() {
        close();
        PosWindow::destroyInstance();
        MenuBarMac::destroyInstance();
    }
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;
};
std::unique_ptr<Shop> g_shop;

void BM_SearchNarrow(benchmark::State& state) {
    searchRegister(state, kNarrow);
}
void BM_SearchNarrowStatementBare(benchmark::State& state) {
    searchStatementBare(state, g_shop->app->posDB->handle(), kNarrow);
}
void BM_SearchBroad(benchmark::State& state) {
    searchRegister(state, kBroad);
}
void BM_SearchBroadStatementBare(benchmark::State& state) {
    searchStatementBare(state, g_shop->app->posDB->handle(), kBroad);
}

} // namespace

BENCHMARK(BM_SearchNarrow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchNarrowStatementBare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchBroad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchBroadStatementBare)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop);
}
