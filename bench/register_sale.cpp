// Speed of the register's selling side against the bare SQL it needs: the weighted search over
// 100,000 products (two words, every rule on, in English and in Swedish with letters outside
// A-Z), and adding a line that draws on 2,000 layers.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>

#include "SearchBench.h"
#include "StartedApp.h"
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "model/Product.h"
#include "platform/CaseFold.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/Modal.h"
#include "register/StockLineDialog.h"

namespace Prefs = ModAppProperties;

namespace {

const int kProducts = shopRows(100000);
const int kLayers = shopRows(2000, 20);
const int kLayeredProduct = kProducts + 1;
const char* const kWords = "wool scarf";
// Typed in capitals, stored as "Fårull" and "Mössa": found only when every letter's case folds.
const char* const kSwedishWords = "FÅRULL MÖSSA";

// The shop's catalogue, made once for the run.
struct Shop : StartedApp {
    Shop() {
        platform::Database& d = db();
        const char* colours[] = {"Red", "Dark red", "Blue", "Grön", "Black", "White", "Grå"};
        const char* sizes[] = {"S", "M", "L", "XL"};
        for (int id = 1; id <= kProducts + 1; ++id) {
            // 50 materials and 200 items: "Wool" and "Fårull" each name 2 % of the catalogue,
            // "scarf" and "Mössa" 0.5 %, as a real shop's words do. Half the other materials
            // and two of the seven colours hold letters outside A-Z, as a Swedish shop's do.
            const int material = id % 50;
            const QString materialName = material == 0    ? QStringLiteral("Wool")
                                         : material == 25 ? QStringLiteral("Fårull")
                                         : material % 2   ? "Väv" + QString::number(material)
                                                          : "Fabric" + QString::number(material);
            const QString kind = materialName + " " +
                                 (id % 200 == 7     ? QStringLiteral("scarf")
                                  : id % 200 == 107 ? QStringLiteral("Mössa")
                                                    : "item" + QString::number(id % 200));
            d.sqlExecute(
                "insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Color, "
                "Size, Family, ProductCategory, Discontinued, MarkDelete, customizeField1, "
                "customizeField2, customizeField5) values (?, ?, ?, ?, 2.5, 9.99, ?, ?, ?, ?, 0, 0, ?, ?, ?)",
                {id, QString::number(4000000000000LL + id), "P" + QString::number(id), kind,
                 QString::fromUtf8(colours[id % 7]),
                 sizes[id % 4], id % 3 ? "Winter" : "Summer", "Clothes", "Batch " + QString::number(id % 97),
                 "Shelf " + QString::number(id % 31), "Note " + QString::number(id % 13)});
            d.sqlExecute("insert into SearchTable (id, weight) values (?, 0)", {id});
        }
        for (int layer = 1; layer <= kLayers; ++layer)
            d.sqlExecute("insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) "
                         "values (?, ?, 1, 1, 2.5, 0)",
                         {layer, kLayeredProduct});
        d.commit();
        Prefs::Pref_TextSearchDescriptionEnabled = Prefs::Pref_TextSearchFamilyEnabled = true;
        Prefs::Pref_TextSearchCategoryEnabled = Prefs::Pref_TextSearchCodeEnabled = true;
        Prefs::Pref_TextSearchColorEnabled = Prefs::Pref_TextSearchSizeEnabled = true;
        Prefs::Pref_TextSearchCustomizedField1Enabled = Prefs::Pref_TextSearchCustomizedField2Enabled = true;
        Prefs::Pref_TextSearchCustomizedField5Enabled = true;
        PosWindow::instance()->Event_Open();
        logInAtRegister();
    }
};
std::unique_ptr<Shop> g_shop;

sqlite3_stmt* prepare(sqlite3* h, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr);
    return st;
}

// The columns and points of the word rules.
struct Rule {
    const char* column;
    int extra; // -1: one point for a field that begins with the word
};
const Rule kRules[] = {{"Description", 0},     {"Family", 5},          {"ProductCategory", 2},
                       {"customizeField2", 2}, {"customizeField1", 2}, {"customizeField5", 2},
                       {"ProductCode", 1},     {"Color", -1},          {"Size", -1}};
const QStringList kUpperWords = QString(kWords).toUpper().split(' ');

void BM_SearchRegister(benchmark::State& state) {
    searchRegister(state, kWords);
}
void BM_SearchRegisterSwedish(benchmark::State& state) {
    searchRegister(state, QString::fromUtf8(kSwedishWords));
}
// The register's own statement for the same words, stepped bare.
void BM_SearchStatementBare(benchmark::State& state) {
    searchStatementBare(state, g_shop->db().handle(), kWords);
}
void BM_SearchStatementBareSwedish(benchmark::State& state) {
    searchStatementBare(state, g_shop->db().handle(), QString::fromUtf8(kSwedishWords));
}

// How a bare scan compares a field with a word.
enum class Fold {
    None,  // LIKE as it is: the case of A-Z only
    Upper, // upper() on the field first, as the statements were first written (A-Z only)
    Every, // casefold() on the field and the word: every letter's case, the register's rule
};

// One read-only scan that computes the same scores: every rule of every word and the bonus as
// one sum per product, the rows with a score read back.
void bareScan(benchmark::State& state, Fold fold, const QString& typed = kWords) {
    sqlite3* h = g_shop->db().handle();
    const auto field = [fold](const QString& column) {
        return fold == Fold::Upper   ? "upper(a." + column + ")"
               : fold == Fold::Every ? "casefold(a." + column + ")"
                                     : "a." + column;
    };
    const QString text = fold == Fold::Every ? platform::foldCase(typed) : typed.toUpper();
    const QStringList words = text.split(' ');
    QStringList terms;
    for (const QString& word : words)
        for (const Rule& r : kRules)
            terms << QString("(CASE WHEN %1 LIKE '%2' THEN %3 ELSE 0 END)")
                         .arg(field(r.column))
                         .arg(r.extra < 0 ? word + "%" : "%" + word + "%")
                         .arg(r.extra < 0 ? 1 : word.size() + r.extra);
    for (const QString& word : words)
        terms << "(CASE WHEN " + (fold == Fold::Every ? field("Barcode") : "upper(a.Barcode)") + " = '" + word +
                     "' THEN 100 ELSE 0 END)";
    terms << "(CASE WHEN " + field("Description") + " LIKE '%" + text + "%' THEN 50 ELSE 0 END)";
    const QString sql =
        "select * from (select a.ID, a.ProductCode, a.Description, a.Color, a.Size, a.SellingPrice, " +
        terms.join(" + ") +
        " as w from product a, searchtable b where a.id = b.id and Discontinued = 0 and "
        "MarkDelete = 0) where w > 0 order by w desc";
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = prepare(h, sql);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 6; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
        sqlite3_finalize(st);
    }
    state.counters["listed"] = rows;
}

// The scan with each field and word case-folded for every letter, the register's rule.
void BM_SearchBareScanFolded(benchmark::State& state) {
    bareScan(state, Fold::Every);
}
void BM_SearchBareScanFoldedSwedish(benchmark::State& state) {
    bareScan(state, Fold::Every, QString::fromUtf8(kSwedishWords));
}
// The scan with each field upper-cased before its LIKE, as the statements were first written.
void BM_SearchBareScan(benchmark::State& state) {
    bareScan(state, Fold::Upper);
}
// The same scan relying on LIKE ignoring the case of ASCII letters, as the register did before
// it folded every letter (it finds no "Fårull" for "FÅRULL").
void BM_SearchBareScanNoUpper(benchmark::State& state) {
    bareScan(state, Fold::None);
}
void BM_SearchBareScanNoUpperSwedish(benchmark::State& state) {
    bareScan(state, Fold::None, QString::fromUtf8(kSwedishWords));
}

// The statements of the search as first written: reset every weight, one select and one update
// per rule and word, the bonus, the top-two grouping and the result.
void BM_SearchAsWritten(benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    const auto addWeight = [h](const QString& select, int points) {
        sqlite3_stmt* st = prepare(h, select);
        QStringList ids;
        while (sqlite3_step(st) == SQLITE_ROW)
            ids << QString::number(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        sqlite3_exec(h,
                     ("update searchtable set weight = weight + " + QString::number(points) +
                      " where id in (" + ids.join(',') + ")")
                         .toUtf8()
                         .constData(),
                     nullptr, nullptr, nullptr);
    };
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "update searchtable set weight = 0", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (const QString& word : kUpperWords) {
            addWeight("select id from product where upper(Barcode) = '" + word + "'", 100);
            for (const Rule& r : kRules)
                addWeight(QString("select id from product where upper(%1) like '%2'")
                              .arg(r.column)
                              .arg(r.extra < 0 ? word + "%" : "%" + word + "%"),
                          r.extra < 0 ? 1 : word.size() + r.extra);
        }
        addWeight(
            "select id from product where upper(Description) like '%" + QString(kWords).toUpper() + "%'", 50);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_stmt* st =
            prepare(h, "select distinct(weight) as num, count(*) as num1 FROM searchtable  group by "
                       "weight order by weight desc limit 2");
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
        st = prepare(
            h, "Select a.ID, a.ProductCode, a.Description, a.Color, a.Size, a.SellingPrice  from product "
               "a, searchtable b where a.id = b.id and b.weight > 0 and b.weight and Discontinued = 0 "
               "and MarkDelete = 0 order by b.weight desc");
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 6; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        sqlite3_finalize(st);
    }
}

// Adding a line of 2,000 units through the register: the line dialog answered, a hold on each
// of the product's 2,000 one-unit layers, the line written and the totals recomputed. A round
// whose line was not added ends the benchmark with an error.
void BM_AddLineRegister(benchmark::State& state) {
    PosWindow* w = PosWindow::instance();
    Prefs::Pref_DontShowProductWindowForSearch = false;
    platform::ModalSeam::activate([](QWidget* dialog) {
        if (auto* d = qobject_cast<StockLineDialog*>(dialog)) {
            d->field("textQty")->setText(QString::number(kLayers));
            d->PushButtonDone_Action();
        }
    });
    auto* lines = w->control<platform::ListBox>("ListBoxLine");
    for (auto _ : state) {
        w->isSearchedProduct = true;
        w->sellProduct(kLayeredProduct);
        state.PauseTiming();
        if (lines->rowCount() != 1) {
            state.SkipWithError("the line was not added");
            break;
        }
        idleBetweenActions();
        lines->deleteAllRows();
        g_shop->db().sqlExecute("update Inventory set itemOnHold = 0");
        g_shop->db().commit();
        state.ResumeTiming();
    }
    platform::ModalSeam::deactivate();
}

// The statements such a line needs: the product, the free stock and tax flags the line dialog
// shows, its layers with stock (each read), the reservation of the layers it empties and of the
// last one, the commit, and the tax flag the totals ask.
void BM_AddLineBareSql(benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    const auto one = [h](const char* sql) {
        sqlite3_stmt* st = prepare(h, sql);
        sqlite3_bind_int(st, 1, kLayeredProduct);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_blob(st, c));
        sqlite3_finalize(st);
    };
    for (auto _ : state) {
        one("select * from Product where ID = ?");
        one("select TaxExempt1 from Product where ID = ?");
        one("Select sum(balance-itemOnHold) as num from Inventory where productid = ?");
        sqlite3_stmt* st = nullptr;
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        st = prepare(
            h, "select id, balance, itemOnHold, Cost from Inventory where productID = ? and balance > 0 "
               "order by id");
        sqlite3_bind_int(st, 1, kLayeredProduct);
        int last = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            last = sqlite3_column_int(st, 0);
            benchmark::DoNotOptimize(sqlite3_column_int(st, 1) - sqlite3_column_int(st, 2));
            benchmark::DoNotOptimize(sqlite3_column_double(st, 3));
        }
        sqlite3_finalize(st);
        st = prepare(h, "update Inventory set itemOnHold = balance where productID = ? and balance > 0 and "
                        "balance > itemOnHold and id < ?");
        sqlite3_bind_int(st, 1, kLayeredProduct);
        sqlite3_bind_int(st, 2, last);
        sqlite3_step(st);
        sqlite3_finalize(st);
        st = prepare(h, "update Inventory set itemOnHold = max(itemOnHold + 1, 0) where id = ?");
        sqlite3_bind_int(st, 1, last);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        one("select TaxExempt1 from Product where ID = ?");
        state.PauseTiming();
        sqlite3_exec(h, "update Inventory set itemOnHold = 0", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SearchRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchStatementBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchStatementBareSwedish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchBareScanFolded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchBareScanNoUpper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchBareScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchRegisterSwedish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchBareScanFoldedSwedish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchBareScanNoUpperSwedish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAsWritten)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddLineRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddLineBareSql)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop, [] {
        PosWindow::destroyInstance();
        MenuBarMac::destroyInstance();
    });
}
