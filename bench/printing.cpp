// Speed of printing a 500-line invoice as a page invoice and as a narrow receipt, on the
// recording context and to a PDF file, against the bare selects the print needs, in a file of
// 100,000 products and 1,000,000 invoice lines.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlcipher/sqlite3.h>

#include "StartedApp.h"
#include "app/ModAppProperties.h"
#include "model/SizeColorMatrix.h"
#include "platform/PageGraphics.h"
#include "printing/ModPrinting.h"

namespace {

const int kProducts = shopRows(100000, 200);
const int kInvoices = shopRows(20000); // 50 lines each: 1,000,000 lines
constexpr int kLinesPerInvoice = 50;
// Every tenth printed line i takes product i / 10, so kTargetLines / 10 must not exceed this
// number: 500 / 10 = 50 stays within 100. The other lines take products from 1001 up, which lie
// above it and so are plain.
constexpr int kMatrixProducts = 100; // products 1..100 sell by size and colour
// The invoice right after the bulk ones, so the bulk lines, which spread over invoices 1 to
// kInvoices, never fall on it.
const int kTarget = kInvoices + 1;
constexpr int kTargetLines = 500;

// The shop's data, made once and shared by all benchmarks of the run.
struct Shop : StartedApp {
    // Takes the PDF files of the run; the folder and its content are removed when the shop is
    // destroyed.
    QTemporaryDir pdfFolder;

    // The base class has started the application by the time this body runs, so its database is
    // open for the inserts. All ids are computed from the row counter, which lets one table refer
    // to another without a look-up; a change to one id formula must be repeated in the inserts
    // that point to it.
    Shop() {
        platform::Database& db = *app->posDB;
        // Yields i = 1, 2, ... up to the bound limit. Its placeholder comes first in the text, so
        // the row count has to be the first value in every parameter list below.
        const char* count = "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) ";
        db.sqlExecute(
            QString(count) +
                "insert into Product (ID, ProductCode, Description, SellingPrice, Color, Size, "
                "sizeColorMatrixEnabled) select i, 'P' || i, 'Wool scarf number ' || i, 9.99, 'Red', "
                "'XL', i <= ? from n",
            {kProducts, kMatrixProducts});
        // Each size/colour product: sizes S and M, colours Red and Blue, all four cells.
        db.sqlExecute(QString(count) +
                          "insert into MatrixProfile (id, ProductID, ProfileName) select i, i, '' from n",
                      {kMatrixProducts});
        // Profile i owns size ids 2i - 1 (S) and 2i (M): profile 3 has 5 and 6. The counter is
        // bound once though both halves of the union read it.
        db.sqlExecute(
            QString(count) +
                "insert into MatrixSize (id, ProfileID, Position, Size) select 2 * i - 1, i, 1, 'S' "
                "from n union all select 2 * i, i, 2, 'M' from n",
            {kMatrixProducts});
        db.sqlExecute(QString(count) +
                          "insert into MatrixColor (id, ProfileID, Color) select 2 * i - 1, i, 'Red' from n "
                          "union all select 2 * i, i, 'Blue' from n",
                      {kMatrixProducts});
        // Four cells per profile, ids 4i - 3 to 4i, pointing at the size and colour ids made
        // above. For profile 3: cell 9 is S/Red (5, 5), 10 is M/Red (6, 5), 11 is S/Blue (5, 6)
        // and 12 is M/Blue (6, 6).
        db.sqlExecute(QString(count) + "insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) "
                                       "select 4 * i - 3, i, 2 * i - 1, 2 * i - 1, 5 from n union all "
                                       "select 4 * i - 2, i, 2 * i, 2 * i - 1, 5 from n union all "
                                       "select 4 * i - 1, i, 2 * i - 1, 2 * i, 5 from n union all "
                                       "select 4 * i, i, 2 * i, 2 * i, 5 from n",
                      {kMatrixProducts});
        // One row more than kInvoices, so the printed invoice gets its header here, with the same
        // amounts as the others. Its payment follows in the same way.
        db.sqlExecute(QString(count) +
                          "insert into Invoice (ID, CreationDate, InvoiceType, InvoiceSubTotal, TaxReceived, "
                          "Tax2Received, InvoiceTotal, PaymentType, PaymentAmount, ChangeAmount, CustomerID) "
                          "select i, '2026-03-05 14:30:00', 0, 100, 10, 0, 110, 6, 120, 10, 0 from n",
                      {kInvoices + 1});
        db.sqlExecute(QString(count) + "insert into Payment (ID, InvoiceID, PaymentType, PaymentAmount) "
                                       "select i, i, 0, 120 from n",
                      {kInvoices + 1});
        // 1,000,000 lines of the other invoices, then the 500 lines of the one printed; every
        // tenth line of it is a size/colour product.
        db.sqlExecute(
            QString(count) +
                "insert into InvoiceItem (ID, InvoiceID, InvoiceItemType, ProductID, SellingPrice, "
                "discountString, qty, LineTotal, ProductCode, ProductDescription, sizeColorMatrixX, "
                "sizeColorMatrixY) select i, (i - 1) / ? + 1, 0, (i * 7919) % ? + 1, 9.99, '0', 1, "
                "9.99, 'P' || i, 'Wool scarf number ' || i, 0, 1 from n",
            {kInvoices * kLinesPerInvoice, kLinesPerInvoice, kProducts});
        db.sqlExecute(
            QString(count) +
                "insert into InvoiceItem (ID, InvoiceID, InvoiceItemType, ProductID, SellingPrice, "
                "discountString, qty, LineTotal, ProductCode, ProductDescription, sizeColorMatrixX, "
                "sizeColorMatrixY) select ? + i, ?, 0, case when i % 10 = 0 then i / 10 else 1000 + i "
                "end, 9.99, '0', 2, 19.98, 'P' || i, 'A long description of a wool scarf in a "
                "winter colour, line ' || i, i % 2, 1 + i % 2 from n",
            {kTargetLines, kInvoices * kLinesPerInvoice, kTarget});
        db.commit();
        auto lines = db.sqlSelect("select count(*) from InvoiceItem");
        // The inserts above do not look at their own outcome; a failure among the invoice lines
        // shows here as a wrong count, at full size anything but 1,000,500. Stopping avoids
        // timings taken on the wrong amount of data.
        if (!lines || lines->idxField(1).integerValue() != kInvoices * kLinesPerInvoice + kTargetLines) {
            std::fprintf(stderr, "the benchmark data could not be made: %s\n", qPrintable(db.errorMessage()));
            std::abort();
        }

        using namespace ModAppProperties;
        // Fixed settings, since page size, row height, margin and the chosen columns decide how
        // much is drawn and so what the timings mean.
        Pref_PageSize = "A4";
        Pref_PrintRowHeightLoose = false;
        Pref_PrintMargin = 2;
        Pref_PrintProductCode = Pref_PrintUnitPrice = Pref_PrintQuantity = true;
        Pref_PrintProductColor = Pref_PrintProductSize = true;
        Pref_CurrencySign = "$";
        Pref_fineprintReceipt = "Goods once sold are exchanged within 30 days with this receipt.";
        CompanyName = "Tillvik Test Shop";
    }
};

// The benchmarks use it without a null check, so it has to be filled before the first of them
// runs.
std::unique_ptr<Shop> g_shop;

// Shared loop of the two recorded prints: only the print call is timed, not the reset of the
// recorder before it.
template <typename Print> void printToRecorder(benchmark::State& state, Print print) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::PrintSeam::sendToRecorder(); // drops the earlier recordings
        state.ResumeTiming();
        print(kTarget, 0);
    }
    // Each pass drops the recordings before it, so this is the page count of the last print, read
    // once the loop is over.
    state.counters["pages"] = platform::PrintSeam::lastRecording()->pageCount();
    state.SetItemsProcessed(state.iterations() * kTargetLines);
}

void BM_PageInvoiceRecorded(benchmark::State& state) {
    printToRecorder(state, ModPrinting::printInvoice);
}

void BM_ReceiptRecorded(benchmark::State& state) {
    printToRecorder(state, ModPrinting::printThermalReceipt);
}

// Chooses the PDF destination itself in every pass, as the recorder loop does its own, so the
// result does not hang on which benchmark ran before.
void BM_PageInvoicePdf(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::PrintSeam::sendToPdf(g_shop->pdfFolder.path());
        state.ResumeTiming();
        ModPrinting::printInvoice(kTarget, 0);
    }
    state.SetItemsProcessed(state.iterations() * kTargetLines);
}

// The selects a page invoice runs, stepped directly with every column read: the invoice and its
// payments, the creation date, the lines, and per line its product and, for a size/colour
// product, the profile, sizes, colours and the cell.
void BM_BareSelects(benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    // Prepares afresh on each call, as a one-off select would, and steps through to the last row.
    // If preparing fails, st stays null: stepping it gives no row and finalizing it does nothing.
    auto run = [h](const char* sql, int id) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, id);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            // Reading as text makes SQLite convert numbers too, so the conversion is part of the
            // measured cost.
            for (int i = 0, n = sqlite3_column_count(st); i < n; ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
        }
        sqlite3_finalize(st);
        return rows;
    };
    for (auto _ : state) {
        run("Select * from Invoice where id = ?", kTarget);
        run("Select * from Payment where InvoiceID = ?", kTarget);
        run("select CreationDate from Invoice where id = ?", kTarget);
        sqlite3_stmt* lines = nullptr;
        // This narrow select only drives the loop below and stays open while the inner selects run
        // on the same connection. The full lines are read separately, in one go, before the loop
        // starts.
        sqlite3_prepare_v2(h, "select ProductID from InvoiceItem where InvoiceID = ?", -1, &lines, nullptr);
        sqlite3_bind_int(lines, 1, kTarget);
        run("select * from InvoiceItem where InvoiceID = ?", kTarget);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const int product = sqlite3_column_int(lines, 0);
            run("select id, color, size, sizeColorMatrixEnabled from Product where id = ?", product);
            // Stands in for testing sizeColorMatrixEnabled, which the shop's data sets for exactly
            // these ids. 50 of the 500 lines get here.
            if (product <= kMatrixProducts) {
                run("Select * from MatrixProfile where ProductID = ?", product);
                // The product id serves as the profile id because the data gives both the same
                // number.
                run("Select * from MatrixSize where ProfileID = ? order by Position asc", product);
                run("Select * from MatrixColor where ProfileID = ?", product);
                // Returns four rows, as each cell matches one colour and one size of its profile.
                run("Select * from MatrixData a, MatrixColor b, MatrixSize c where a.ProfileID = ? and "
                    "a.profileid = b.profileid and b.profileid = c.profileid and a.colorid = b.id and "
                    "a.sizeid = c.id",
                    product);
            }
        }
        sqlite3_finalize(lines);
    }
    state.SetItemsProcessed(state.iterations() * kTargetLines);
}

// The same selects through the database object (record sets read by column name), with the
// size/colour cells through the matrix object: the print's reading cost without its drawing.
void BM_SelectsThroughObjects(benchmark::State& state) {
    platform::Database& db = g_shop->db();
    for (auto _ : state) {
        db.sqlSelect("Select * from Invoice where id = ?", {kTarget});
        db.sqlSelect("Select * from Payment where InvoiceID = ?", {kTarget});
        db.sqlSelect("select CreationDate from Invoice where id = ?", {kTarget});
        auto lines = db.sqlSelect("select * from InvoiceItem where InvoiceID = ?", {kTarget});
        SizeColorMatrix matrix;
        // A failed select gives a null record set, and the loop then ends without a pass.
        for (; lines && !lines->eof(); lines->moveNext()) {
            const int product = lines->field("ProductID").integerValue();
            auto row = db.sqlSelect(
                "select id, color, size, sizeColorMatrixEnabled from Product where id = ?", {product});
            // Here the flag is read from the product row, unlike the bare version, which compares
            // the id.
            if (row && !row->eof() && row->field("sizeColorMatrixEnabled").booleanValue()) {
                matrix.loadSizeColorMatrix(product);
                benchmark::DoNotOptimize(
                    matrix.getMatrixData(lines->field("sizeColorMatrixX").integerValue(),
                                         lines->field("sizeColorMatrixY").integerValue()));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kTargetLines);
}

// The printed-word look-ups of the page invoice: ten words on each of its 23 page headers and
// five in the foot.
void BM_PrintedWordLookups(benchmark::State& state) {
    // One pass is one invoice's worth, 235 look-ups. The numbers cycle through 1 to 17, so 1 to 14
    // are asked for 14 times and 15 to 17 13 times.
    for (auto _ : state)
        for (int i = 0; i < 23 * 10 + 5; ++i)
            benchmark::DoNotOptimize(ModPrinting::printedWord(i % 17 + 1, "Word"));
}

} // namespace

// All share one unit, so the prints can be set directly against the two select benchmarks.
BENCHMARK(BM_PrintedWordLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageInvoiceRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageInvoicePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectsThroughObjects)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The print benchmarks leave the seam on the destination they last chose; the callback is what
    // switches it off.
    return runWithShop(argc, argv, g_shop, [] { platform::PrintSeam::deactivate(); });
}
