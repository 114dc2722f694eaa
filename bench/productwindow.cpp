// Speed of the product window on a busy shop's file (bench/LargeShop.h: 100,000 products with
// 400,000 stock layers): opening it, Show All, a one- and a two-word search and a filter search,
// each paired with the bare SQL that gives the same rows stepped directly through the SQLite C API.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>

#include "LargeShop.h"
#include "StartedApp.h"
#include "common/MenuBarMac.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "products/ProductWindow.h"

namespace {

// The row counts checked below are fractions of this: with 100,000 products, 20,000 for "jeans",
// 36,000 for "black jeans" and 4,000 for the filter.
const int kProducts = LargeShop::kProducts;

// The application started on a copy of the kept busy shop.
struct Shop : LargeShop::Started {
    // A derived destructor's body runs before the base's, so the windows go while what
    // LargeShop::Started holds is still there. The product window goes first, before close().
    ~Shop() {
        ProductWindow::destroyInstance();
        close();
        PosWindow::destroyInstance();
        MenuBarMac::destroyInstance();
    }
    platform::Database& db() { return *app->posDB; }
    ProductWindow& win() { return *ProductWindow::instance(); }
};

// Empty until main hands it to runWithShop. The benchmarks share this one shop, so changes one of
// them makes to the window or the weights are still there for the next.
std::unique_ptr<Shop> g_shop;

// Dereferences without a check, so it may be called only once g_shop is filled.
Shop& shop() {
    return *g_shop;
}

// Steps a select and reads every column of every row as the list would show it; the row count.
int stepAll(sqlite3* h, const char* sql, const char* bind = nullptr) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    // Without a value nothing is bound, which suits statements that have no parameter. A value
    // always goes to ?1.
    if (bind)
        sqlite3_bind_text(st, 1, bind, -1, SQLITE_TRANSIENT);
    int rows = 0;
    const int n = sqlite3_column_count(st);
    // Anything but SQLITE_ROW ends the loop, an error as well as the normal end, so the result
    // counts the rows read up to then.
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        // Asking for text makes SQLite convert numeric columns too, and DoNotOptimize keeps the
        // compiler from dropping reads whose result is unused.
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(st, i));
    }
    sqlite3_finalize(st);
    return rows;
}

void exec(sqlite3* h, const char* sql) {
    sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
}

void BM_OpenWindow(benchmark::State& state) {
    for (auto _ : state) {
        // The old window has to go first, or instance() would have nothing to build. Its teardown
        // is therefore part of the measured time, and the last window built stays for the
        // benchmarks that follow.
        ProductWindow::destroyInstance();
        benchmark::DoNotOptimize(ProductWindow::instance());
    }
}

void BM_ShowAll(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        s.win().showAllProduct();
        // A list of the wrong length marks the benchmark as failed, so a fast but incomplete fill
        // can't pass for a good time.
        if (s.win().listBox("ListBoxProductList")->rowCount() != kProducts)
            state.SkipWithError("wrong row count");
    }
    // Gives a products-per-second figure beside the time: three rounds over 100,000 products count
    // as 300,000 items.
    state.SetItemsProcessed(state.iterations() * kProducts);
}

// The rows of Show All and the available stock of every product.
void BM_ShowAllBareSql(benchmark::State& state) {
    sqlite3* h = shop().db().handle();
    for (auto _ : state) {
        stepAll(h,
                "SELECT ID,ProductCode, Description, customizeField2, Color, Size, SellingPrice FROM Product "
                "where markdelete = 0 order by ProductCode, Description asc");
        // One grouped pass over all layers instead of a query per product. A layer with balance 5
        // and 2 on hold adds 3; a product without layers gives no row.
        stepAll(h, "select productid, sum(balance-itemOnHold) as num from Inventory group by productid");
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}

// Sets the text and refreshes the list in each round, so both are timed. The caller works out the
// expected count from how the shop's words are spread.
void wordSearch(benchmark::State& state, const QString& text, int expected) {
    Shop& s = shop();
    for (auto _ : state) {
        s.win().editField("searchText")->setText(text);
        s.win().updateProductList();
        if (s.win().listBox("ListBoxProductList")->rowCount() != expected)
            state.SkipWithError("wrong row count");
    }
}

// The word search's statements stepped directly: the reset, one scoring update per word (the
// weights of the ten steps summed per product), the result and the stock of the products.
void wordSearchBare(benchmark::State& state, const std::vector<std::string>& words) {
    sqlite3* h = shop().db().handle();
    for (auto _ : state) {
        // One transaction around the reset and the scoring, so there is a single commit instead of
        // one for each update.
        exec(h, "BEGIN");
        // The condition leaves rows already at 0 alone, so only products scored by the previous
        // search are written.
        exec(h, "update searchtable set weight = 0 where weight <> 0");
        for (const std::string& w : words) {
            // A word's length is its basic weight, so longer words count for more. It is pasted
            // into the SQL, which is why the statement is built anew for each word.
            const std::string n = std::to_string(w.size());
            // ?1 is the whole word, ?2 the word anywhere in the field, ?3 the word at its start.
            // "jeans" in both Description and ProductCategory scores 5 + (5 + 2) = 12. The outer
            // condition repeats the ten tests so that products matching none are not written; a
            // test changed in one half must be changed in the other. casefold is not built into
            // SQLite, so this needs the application's own connection.
            const std::string sql =
                "update searchtable set weight = weight + (select "
                "(case when casefold(Barcode) = ?1 then 20 else 0 end)"
                " + (case when casefold(Description) like ?2 escape '\\' then " +
                n +
                " else 0 end)"
                " + (case when casefold(Family) like ?2 escape '\\' then " +
                n +
                " + 5 else 0 end)"
                " + (case when casefold(ProductCategory) like ?2 escape '\\' then " +
                n +
                " + 2 else 0 end)"
                " + (case when casefold(ProductCode) like ?2 escape '\\' then " +
                n +
                " + 1 else 0 end)"
                " + (case when casefold(Color) like ?3 escape '\\' then 1 else 0 end)"
                " + (case when casefold(Size) like ?3 escape '\\' then 1 else 0 end)"
                " + (case when casefold(customizeField1) like ?3 escape '\\' then 1 else 0 end)"
                " + (case when casefold(customizeField2) like ?3 escape '\\' then 1 else 0 end)"
                " + (case when casefold(customizeField5) like ?3 escape '\\' then 1 else 0 end)"
                " from product where product.id = searchtable.id) where id in (select id from product where "
                "id > 0 "
                "and (casefold(Barcode) = ?1 or casefold(Description) like ?2 escape '\\' or casefold(Family) like ?2 "
                "escape "
                "'\\' or casefold(ProductCategory) like ?2 escape '\\' or casefold(ProductCode) like ?2 escape "
                "'\\' or "
                "casefold(Color) like ?3 escape '\\' or casefold(Size) like ?3 escape '\\' or "
                "casefold(customizeField1) like "
                "?3 escape '\\' or casefold(customizeField2) like ?3 escape '\\' or casefold(customizeField5) like "
                "?3 "
                "escape '\\'))";
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
            // For "black" these are "%black%" and "black%": a colour "Black" scores a point, "Dark
            // black" does not.
            const std::string like = "%" + w + "%", prefix = w + "%";
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
            sqlite3_bind_text(st, 1, w.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, like.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, prefix.c_str(), -1, SQLITE_TRANSIENT);
            // An UPDATE returns no rows, so a single step runs it to the end.
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        exec(h, "COMMIT");
        // Discontinued and deleted products are scored above as well and are dropped only here.
        // Products of equal weight come in no fixed order.
        stepAll(
            h,
            "Select a.ID, a.ProductCode, a.Description, a.customizeField2, a.Color, a.Size, a.SellingPrice "
            " from product a, searchtable b where a.id = b.id and b.weight > 0 and a.Discontinued = 0 "
            "and a.MarkDelete = 0 order by b.weight desc");
        // Sums the stock of the whole shop, however few products the search found.
        stepAll(h, "select productid, sum(balance-itemOnHold) as num from Inventory group by productid");
    }
}

void BM_WordSearchOneWord(benchmark::State& state) {
    wordSearch(state, "jeans", kProducts / 5);
}
void BM_WordSearchOneWordBareSql(benchmark::State& state) {
    wordSearchBare(state, {"jeans"});
}
void BM_WordSearchTwoWords(benchmark::State& state) {
    // A product with either word is listed, and one with both only once: 20,000 + 20,000 - 4,000 =
    // 36,000.
    wordSearch(state, "black jeans", kProducts / 5 + kProducts / 5 - kProducts / 25);
}
void BM_WordSearchTwoWordsBareSql(benchmark::State& state) {
    wordSearchBare(state, {"black", "jeans"});
}

// Filter: description contains "red sock", every 25th product.
void BM_FilterSearch(benchmark::State& state) {
    Shop& s = shop();
    // Set up once before the timed loop, so only the list's refresh is measured.
    s.win().setChecked("cbSearchShowFilter", true);
    s.win().editField("searchText")->setText("red sock");
    for (auto _ : state) {
        s.win().updateProductList1();
        if (s.win().listBox("ListBoxProductList")->rowCount() != kProducts / 25)
            state.SkipWithError("wrong row count");
    }
    // The window outlives this benchmark, so the filter is switched off again for whatever runs
    // next.
    s.win().setChecked("cbSearchShowFilter", false);
}
void BM_FilterSearchBareSql(benchmark::State& state) {
    sqlite3* h = shop().db().handle();
    for (auto _ : state) {
        // The wildcards are part of the bound value, so ?1 matches "red sock" anywhere in the
        // description.
        stepAll(
            h,
            "SELECT ID,ProductCode, Description, customizeField2, Color, Size, SellingPrice FROM Product "
            "WHERE "
            "casefold(Description) LIKE ?1 escape '\\' and MarkDelete = 0 order by ProductCode, Description asc",
            "%red sock%");
        stepAll(h, "select productid, sum(balance-itemOnHold) as num from Inventory group by productid");
    }
}

} // namespace

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowAllBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordSearchOneWord)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WordSearchOneWordBareSql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WordSearchTwoWords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WordSearchTwoWordsBareSql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterSearch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterSearchBareSql)->Unit(benchmark::kMillisecond);

// g_shop is still empty here and must be filled before the first benchmark runs, since they use it
// unchecked.
int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop, [] { ProductWindow::destroyInstance(); });
}
