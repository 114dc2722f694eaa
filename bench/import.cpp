// Speed of the product import: reading a 100,000-row product file into preview cells, and
// importing the rows (lookup values, suppliers, products, search rows, stock layers) in one
// transaction, against the bare inserts of the same rows through prepared statements.
#include <QFile>
#include <QStringEncoder>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>

#include "StartedApp.h"
#include "setup/ImportCsv.h"
#include "setup/ImportData.h"
#include "setup/WindowImport.h"

namespace {

int rowCount() {
    const QByteArray env = qgetenv("TILLVIK_BENCH_IMPORT_ROWS");
    return env.isEmpty() ? shopRows(100000) : env.toInt();
}

// Binds texts as UTF-8 made in buffers kept from row to row (one per position), the cheapest
// plain way: no allocation per value, and the engine takes the bytes without a copy.
class TextBinder {
  public:
    void bind(sqlite3_stmt* st, int position, QStringView text) {
        if (buffers_.size() <= static_cast<size_t>(position))
            buffers_.resize(static_cast<size_t>(position) + 1);
        QByteArray& utf8 = buffers_[static_cast<size_t>(position)];
        utf8.resize(encoder_.requiredSpace(text.size()));
        utf8.resize(encoder_.appendToBuffer(utf8.data(), text) - utf8.constData());
        sqlite3_bind_text(st, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
    }

  private:
    std::vector<QByteArray> buffers_;
    QStringEncoder encoder_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

// The shop and the product file, made once and shared by all benchmarks of the run.
struct Shop : StartedApp {
    QString file;
    std::vector<QStringList> rows;

    Shop() {
        file = dir.filePath("products.csv");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write("Family,Category,Barcode,Product Code,Description,Color,Size,Custom Field 1,Custom Field 2,"
                  "Custom Field 2,Cost,Selling Price,Supplier Name,Inventory Count,Discountable,Discount Rate,"
                  "Allow Mark Down,Lowest price,Allow Mark Up,Highest price,Is Consignment Product,"
                  "Consignment Share,Inventorized,Discontinue,Primary Tax Exemption,Secondary Tax Exemption\n");
        const int n = rowCount();
        for (int i = 0; i < n; ++i) {
            const QString line =
                QString("Family %1,Category %2,%3,P%4,\"Wool scarf, size %5\",Colour %6,Size %7,a,b,c,"
                        "\"1,234.50\",$19.99,Supplier %8,5,Y,15%,N,0,N,0,N,0,Y,N,N,N\n")
                    .arg(i % 20)
                    .arg(i % 40)
                    .arg(4000000 + i)
                    .arg(i)
                    .arg(i % 7)
                    .arg(i % 12)
                    .arg(i % 9)
                    .arg(i % 50);
            out.write(line.toUtf8());
        }
        out.close();
        rows = readRows();
    }

    std::vector<QStringList> readRows() const {
        std::vector<ImportCsv::Record> records;
        QString error;
        ImportCsv::readFile(file, records, error);
        std::vector<QStringList> cells;
        cells.reserve(records.size());
        for (size_t i = 1; i < records.size(); ++i)
            cells.push_back(ImportCsv::productCells(records[i].fields));
        return cells;
    }

    // Customer rows as the customer tab reads them: name, e-mail, phone, ID number and dates, address.
    std::vector<QStringList> customerRows() const {
        std::vector<QStringList> out;
        const int n = rowCount();
        out.reserve(n);
        for (int i = 0; i < n; ++i)
            out.push_back({"Åsa " + QString::number(i), "Lindström", QString("asa%1@example.se").arg(i),
                           QString("070-%1").arg(1000000 + i), QString("ID%1").arg(i), "2020-01-01", "2030-01-01",
                           QString("Storgatan %1, 111 22 Stockholm").arg(i % 200)});
        return out;
    }

    // Removes what an import wrote, so the next round starts from the same file.
    void clear() {
        for (const char* table : {"Product", "SearchTable", "Inventory", "InventoryMovement", "SupplierInfo",
                                  "Family", "ProductCategory", "Color", "Size", "CustomizeField1",
                                  "CustomizeField2", "CustomizeField5"})
            db().sqlExecute(QString("delete from %1").arg(table));
        db().commit();
    }
    void clearCustomers() {
        for (const char* table : {"Customers", "SearchCustomerTable"})
            db().sqlExecute(QString("delete from %1").arg(table));
        db().commit();
    }
};

std::unique_ptr<Shop> g_shop;

void BM_ReadProductFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_shop->readRows());
    state.SetItemsProcessed(state.iterations() * rowCount());
}

// The whole Open of the product tab after the dialog: reading the file and filling the preview
// list of the (hidden) import window, with its repaints.
void BM_ReadIntoPreview(benchmark::State& state) {
    WindowImport* w = WindowImport::instance();
    for (auto _ : state) {
        w->readProductFile(g_shop->file);
        state.PauseTiming();
        w->Event_Open();
        state.ResumeTiming();
    }
    WindowImport::destroyInstance();
    state.SetItemsProcessed(state.iterations() * rowCount());
}

void BM_ImportProducts(benchmark::State& state) {
    Shop& s = *g_shop;
    for (auto _ : state) {
        const ImportData::Outcome out = ImportData::importProducts(s.rows);
        if (!out.ok || out.imported != rowCount()) {
            state.SkipWithError("import failed");
            break;
        }
        state.PauseTiming();
        s.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
}

// The rows each imported product needs, inserted through prepared statements in one
// transaction: the product, its search row, its stock layer and movement, every column the
// import writes, with the values and types it stores for the file's lines (its amounts, flags
// and count are the same on every line, so they are bound as the numbers they read as). Lookup
// values and suppliers are left out (a few dozen rows), and so is the barcode look-up, which
// inserts nothing; IDs are counted in memory.
void BM_BareInserts(benchmark::State& state) {
    Shop& s = *g_shop;
    sqlite3* h = s.db().handle();
    auto prepare = [h](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        return st;
    };
    // Cost, SellingPrice, Discountable, MaxDiscountRate, AllowMarkDown, MaxMarkDownValue,
    // AllowMarkUp, MaxMarkUpValue, isConsignment, consignerShare, Inventoried, Discontinued,
    // TaxExempt1, TaxExempt2 of every line ("1,234.50", $19.99, Y, 15%, N, 0, N, 0, N, 0, Y, N, N, N).
    const double amounts[] = {1234.5, 19.99};
    const QByteArray now = "2026-12-14 10:00:00";
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* product = prepare(
            "insert into Product (ID, Family, ProductCategory, Barcode, ProductCode, Description, Color, Size, "
            "customizeField1, customizeField2, customizeField5, Cost, SellingPrice, Discountable, "
            "MaxDiscountRate, AllowMarkDown, MaxMarkDownValue, AllowMarkUp, MaxMarkUpValue, isConsignment, "
            "consignerShare, Inventoried, Discontinued, TaxExempt1, TaxExempt2, version, MarkDelete, Image) "
            "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,1,0,x'')");
        sqlite3_stmt* search = prepare("insert into searchtable values (?,0)");
        sqlite3_stmt* layer = prepare(
            "insert into Inventory (ID, ProductID, OriginalQty, Balance, SupplierID, Cost, SupplierName, "
            "CreationDate, UserID, sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY) "
            "values (?,?,?,?,?,?,?,?,0,0,0,0)");
        sqlite3_stmt* movement = prepare(
            "insert into InventoryMovement (ID, InventoryID, ProductID, MovementType, MovementDate, qty, balance, "
            "Cost, SellingPrice, UserID, sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY) "
            "values (?,?,?,1,?,?,?,?,0.0,0,0,0,0)");
        TextBinder productTexts, layerTexts;
        int id = 0;
        for (const QStringList& c : s.rows) {
            ++id;
            sqlite3_bind_int(product, 1, id);
            for (int i = 0; i < 10; ++i)
                productTexts.bind(product, i + 2, c[i]);
            sqlite3_bind_double(product, 12, amounts[0]);
            sqlite3_bind_double(product, 13, amounts[1]);
            sqlite3_bind_int(product, 14, 1);
            sqlite3_bind_double(product, 15, 15.0);
            for (int i = 16; i <= 21; i += 2) {
                sqlite3_bind_int(product, i, 0);
                sqlite3_bind_double(product, i + 1, 0.0);
            }
            for (int i = 22; i <= 25; ++i)
                sqlite3_bind_int(product, i, i == 22 ? 1 : 0); // only Inventoried is Y
            sqlite3_step(product);
            sqlite3_reset(product);
            sqlite3_bind_int(search, 1, id);
            sqlite3_step(search);
            sqlite3_reset(search);
            sqlite3_bind_int(layer, 1, id);
            sqlite3_bind_int(layer, 2, id);
            sqlite3_bind_int(layer, 3, 5);
            sqlite3_bind_int(layer, 4, 5);
            sqlite3_bind_int(layer, 5, 1 + (id - 1) % 50); // the 50 suppliers the import makes
            sqlite3_bind_double(layer, 6, amounts[0]);
            layerTexts.bind(layer, 7, c[12]);
            sqlite3_bind_text(layer, 8, now.constData(), now.size(), SQLITE_STATIC);
            sqlite3_step(layer);
            sqlite3_reset(layer);
            sqlite3_bind_int(movement, 1, id);
            sqlite3_bind_int(movement, 2, id);
            sqlite3_bind_int(movement, 3, id);
            sqlite3_bind_text(movement, 4, now.constData(), now.size(), SQLITE_STATIC);
            sqlite3_bind_int(movement, 5, 5);
            sqlite3_bind_int(movement, 6, 5);
            sqlite3_bind_double(movement, 7, amounts[0]);
            sqlite3_step(movement);
            sqlite3_reset(movement);
        }
        for (sqlite3_stmt* st : {product, search, layer, movement})
            sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        s.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
}

void BM_ImportCustomers(benchmark::State& state) {
    Shop& s = *g_shop;
    const std::vector<QStringList> rows = s.customerRows();
    for (auto _ : state) {
        const ImportData::Outcome out = ImportData::importCustomers(rows);
        if (!out.ok || out.imported != rowCount()) {
            state.SkipWithError("import failed");
            break;
        }
        state.PauseTiming();
        s.clearCustomers();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
}

// The customer row and search row of each imported customer, through two statements prepared
// once, in one transaction, with every column the import writes.
void BM_BareCustomerInserts(benchmark::State& state) {
    Shop& s = *g_shop;
    const std::vector<QStringList> rows = s.customerRows();
    sqlite3* h = s.db().handle();
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* customer = nullptr;
        sqlite3_prepare_v2(h,
                           "insert into Customers (ID, FirstName, LastName, Email, Phone, idNumber, issuedDate, "
                           "expiresDate, Address, CreationDate, MarkDelete, credit) "
                           "values (?,?,?,?,?,?,?,?,?,?,0,0)",
                           -1, &customer, nullptr);
        sqlite3_stmt* search = nullptr;
        sqlite3_prepare_v2(h, "insert into SearchCustomerTable values (?,0)", -1, &search, nullptr);
        const QByteArray now = "2026-12-14 10:00:00";
        TextBinder texts;
        int id = 0;
        for (const QStringList& c : rows) {
            ++id;
            sqlite3_bind_int(customer, 1, id);
            for (int i = 0; i < 7; ++i)
                texts.bind(customer, i + 2, c[i]);
            texts.bind(customer, 9, QString(c[7]).replace(',', ",\n"));
            sqlite3_bind_text(customer, 10, now.constData(), now.size(), SQLITE_STATIC);
            sqlite3_step(customer);
            sqlite3_reset(customer);
            sqlite3_bind_int(search, 1, id);
            sqlite3_step(search);
            sqlite3_reset(search);
        }
        sqlite3_finalize(customer);
        sqlite3_finalize(search);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        s.clearCustomers();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
}

} // namespace

BENCHMARK(BM_ReadProductFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadIntoPreview)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportProducts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareCustomerInserts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportCustomers)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop);
}
