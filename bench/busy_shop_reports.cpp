// Speed of the reports on the busy shop's file (bench/LargeShop.h: 100,000 products, 400,000
// stock layers, 500,000 invoices with 2,000,000 sold lines), at the application's own page cache,
// each against the selects it needs, stepped directly without building any text. The period is
// 2024, which holds every invoice and layer of the file.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

#include "LargeShop.h"
#include "ReportBench.h"
#include "StartedApp.h"
#include "platform/CheckBox.h"
#include "platform/RadioButton.h"
#include "reports/WindowReport.h"

namespace {

const char* kFrom = "2024-01-01 00:00:00";
const char* kTo = "2024-12-31 23:59:59";

// The application started on a copy of the kept shop, with the report window set up as a
// person runs these reports: every filter "ALL", no stock limit, sorted by code.
struct Shop {
    LargeShop::Copy copy;
    std::unique_ptr<App> app;
    Shop() {
        app = std::make_unique<App>(copy.path());
        app->Event_Open();
        WindowReport& w = *WindowReport::instance();
        w.sign = "$";
        w.fromDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        w.toDate = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
        for (const char* box : {"CheckBoxOptionFamily", "CheckBoxOptionCategory", "CheckBoxOptionCustomizeField",
                                "CheckBoxOptionCustomizeField5", "CheckBoxOptionSupplier"})
            w.control<platform::CheckBox>(box)->setValue(true);
        w.control<platform::CheckBox>("CheckBoxOptionStockCount")->setValue(false);
        w.control<platform::RadioButton>("rbSortByCode")->setValue(true);
    }
    ~Shop() {
        WindowReport::destroyInstance();
        app->Event_Close();
        PosWindow::destroyInstance();
        app.reset();
    }
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;
};

std::unique_ptr<Shop> g_shop;

void bare(std::initializer_list<const char*> selects) {
    for (const char* sql : selects)
        stepSelect(g_shop->app->posDB->handle(), sql, {kFrom, kTo});
}

void combine(bool on) {
    WindowReport::instance()->control<platform::CheckBox>("CheckBoxOptionStockCombineItem")->setValue(on);
}

void BM_Sales(benchmark::State& s) {
    runReport(s, &WindowReport::viewSalesReport);
}
void BM_SalesBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kSales});
}
void BM_Tax(benchmark::State& s) {
    runReport(s, &WindowReport::viewTax);
}
void BM_TaxBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kTax});
}
void BM_StockPerCost(benchmark::State& s) {
    combine(false);
    runReport(s, &WindowReport::viewStock_1);
}
void BM_StockPerCostBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kStockPerCost});
}
void BM_StockCombined(benchmark::State& s) {
    combine(true);
    runReport(s, &WindowReport::viewStock_1);
}
void BM_StockCombinedBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kStockCombined});
}
void BM_CountSheet(benchmark::State& s) {
    runReport(s, &WindowReport::viewCountSheet_1);
}
void BM_CountSheetBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kCountSheet});
}
void BM_ProductCollection(benchmark::State& s) {
    runReport(s, &WindowReport::viewProductionCollection);
}
void BM_ProductCollectionBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kProductCollection});
}
void BM_InventoryCreation(benchmark::State& s) {
    runReport(s, &WindowReport::viewInventory);
}
void BM_InventoryCreationBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kInventoryCreation});
}

} // namespace

REPORT_PAIR(Sales);
REPORT_PAIR(Tax);
REPORT_PAIR(StockPerCost);
REPORT_PAIR(StockCombined);
REPORT_PAIR(CountSheet);
REPORT_PAIR(ProductCollection);
REPORT_PAIR(InventoryCreation);

int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop);
}
