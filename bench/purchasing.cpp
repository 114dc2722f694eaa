// Speed of the purchase-order entry page over 100,000 products with stock: its product search
// for one word, and the stock badges of one screen of results (25 rows), each paired with the
// bare SQL stepped directly through the SQLite C API.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <string>

#include "ShopData.h"
#include "StartedApp.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "products/ProductWindow.h"

namespace {

constexpr int kScreenRows = 25;

struct Shop : StartedApp {
    // The base is constructed before this body runs, so db() can already be used to fill the shop.
    Shop() { fillShop(db()); }
    ProductWindow& win() { return *ProductWindow::instance(); }
};

std::unique_ptr<Shop> g_shop;

void exec(sqlite3* h, const char* sql) {
    sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
}

// Runs a statement with up to two bound values; the rows stepped, every column read.
int step(sqlite3* h, const std::string& sql, const std::string& a = {}, const std::string& b = {}, int n = 0) {
    // An empty string or a zero means "not given" and binds nothing. The number n goes to the same
    // first parameter as a, so a call passes one or the other.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
    if (!a.empty())
        sqlite3_bind_text(st, 1, a.c_str(), -1, SQLITE_TRANSIENT);
    if (!b.empty())
        sqlite3_bind_text(st, 2, b.c_str(), -1, SQLITE_TRANSIENT);
    if (n)
        sqlite3_bind_int(st, 1, n);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(st, i));
    }
    sqlite3_finalize(st);
    return rows;
}

void BM_POProductSearch(benchmark::State& state) {
    ProductWindow& w = g_shop->win();
    for (auto _ : state) {
        // The term is entered again in each round, so setting the field is timed along with the
        // search.
        w.editField("EditFieldSearchTerm")->setText("jeans");
        w.searchProduct();
        // One product in five has to match "jeans"; any other count marks the benchmark as failed.
        if (w.listBox("ListBoxSearch")->rowCount() != kShopProducts / 5)
            state.SkipWithError("wrong row count");
    }
}

// The same statements: the reset, eight weighing updates for the word, the result.
void BM_POProductSearchBareSql(benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    const std::string w = "jeans";
    const std::string n = std::to_string(w.size());
    // Each pair is a condition and the points it gives, as SQL text. For "jeans", n is 5, so
    // Family gives 5 + 5 = 10, ProductCategory 7 and ProductCode 6. Each condition has the single
    // parameter ?1, whose wildcards are chosen in the loop below.
    const std::pair<const char*, std::string> tests[] = {
        {"casefold(Barcode) = ?1", "20"},
        {"casefold(Description) like ?1 escape '\\'", n},
        {"casefold(Family) like ?1 escape '\\'", n + " + 5"},
        {"casefold(ProductCategory) like ?1 escape '\\'", n + " + 2"},
        {"casefold(ProductCode) like ?1 escape '\\'", n + " + 1"},
        {"casefold(Color) like ?1 escape '\\'", "1"},
        {"casefold(Size) like ?1 escape '\\'", "1"},
        {"casefold(customizeField2) like ?1 escape '\\'", "1"}};
    for (auto _ : state) {
        // The reset and the eight updates share one transaction and so one commit.
        exec(h, "BEGIN");
        exec(h, "update searchtable set weight = 0 where weight <> 0");
        for (const auto& [condition, weight] : tests) {
            // The kind of match is read from the column name inside the condition text, with case
            // respected. A new row in the table whose column is not named here gets the
            // match-anywhere pattern.
            const bool begins = std::string(condition).find("Color") != std::string::npos ||
                                std::string(condition).find("Size") != std::string::npos ||
                                std::string(condition).find("customize") != std::string::npos;
            // Barcode is compared with the plain "jeans", Color, Size and customizeField2 with
            // "jeans%", and the others with "%jeans%".
            const std::string value = std::string(condition).find("Barcode") != std::string::npos ? w
                                      : begins                                                    ? w + "%"
                                                                                                  : "%" + w + "%";
            // The points are added one field at a time, so a product matching in Description and
            // Family is written twice and ends at 5 + 10 = 15. The brackets keep a sum such as "5
            // + 5" together.
            step(h, "update searchtable set weight = weight + (" + weight +
                        ") where id in (select id from product where " + condition + ")",
                 value);
        }
        exec(h, "COMMIT");
        // Runs after the commit and reads the summed weights, best match first; discontinued and
        // deleted products are left out only here.
        step(h, "Select a.ID, a.ProductCode, a.Description, a.customizeField2, a.Color, a.Size, a.SellingPrice "
                " from product a, searchtable b where a.id = b.id and b.weight > 0 and Discontinued = 0 and "
                "MarkDelete = 0 order by b.weight desc");
    }
}

// The badges of the first screen of results, drawn as the list draws them.
void BM_POBadgesOneScreen(benchmark::State& state) {
    ProductWindow& w = g_shop->win();
    // The search runs once, outside the timed loop, to fill the rows whose badges are drawn.
    w.editField("EditFieldSearchTerm")->setText("jeans");
    w.searchProduct();
    QImage cell(60, 20, QImage::Format_ARGB32);
    for (auto _ : state) {
        // A new painter for each round, so starting and ending it is part of the time. It is gone
        // before the image it paints on, as Qt requires.
        QPainter g(&cell);
        for (int row = 0; row < kScreenRows; ++row)
            benchmark::DoNotOptimize(w.ListBoxSearch_CellTextPaint(g, row, 5, 2, 15));
    }
}

void BM_POBadgesOneScreenBareSql(benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    ProductWindow& w = g_shop->win();
    for (auto _ : state) {
        // One query per row, as opposed to one grouped query for all products. The product's id
        // comes from column 0 of the list as the last search left it, and the two empty strings
        // leave the parameter free for that number. The sum is of balance alone, with nothing
        // taken off for items on hold.
        for (int row = 0; row < kScreenRows; ++row)
            step(h, "select sum(balance) as num from inventory where productID = ?", {}, {},
                 w.listBox("ListBoxSearch")->cell(row, 0).toInt());
    }
}

} // namespace

BENCHMARK(BM_POProductSearch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_POProductSearchBareSql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_POBadgesOneScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_POBadgesOneScreenBareSql)->Unit(benchmark::kMicrosecond);

// The callback removes the product window, which ~Shop here, having no body of its own, does not
// do.
int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop, [] { ProductWindow::destroyInstance(); });
}
