// The product and customer imports: each runs in one save scope, so the lookup values,
// suppliers, products, search rows, stock layers and customers of one import are stored
// together, and a failure at any row leaves the database as it was.
#include "setup/ImportData.h"

#include <QDateTime>
#include <QHash>
#include <cmath>
#include <iterator>
#include <optional>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/InventoryManager.h"
#include "model/ModDatabase.h"
#include "model/Supplier.h"
#include "platform/Database.h"
#include "setup/ImportCsv.h"
#include "platform/Clock.h"

namespace ImportData {

namespace {

// Product preview columns.
enum Col {
    Family = 0,
    Category = 1,
    Barcode = 2,
    ProductCode = 3,
    Description = 4,
    Color = 5,
    Size = 6,
    Custom1 = 7,
    Custom2 = 8,
    Custom5 = 9,
    Cost = 10,
    SellingPrice = 11,
    SupplierName = 12,
    Discountable = 14,
    DiscountRate = 15,
    AllowMarkDown = 16,
    LowestPrice = 17,
    AllowMarkUp = 18,
    HighestPrice = 19,
    IsConsignment = 20,
    ConsignmentShare = 21,
    Inventorized = 22,
    Discontinue = 23,
    TaxExempt1 = 24,
    TaxExempt2 = 25,
};

constexpr int ProgressEvery = 250;

using Scope = platform::Database::SaveScope;

platform::Database& database() {
    return *App::instance()->posDB;
}

bool flag(const QString& cell) {
    return cell == QLatin1String("Y");
}

// The field of a product column that holds a number; none for the other columns.
std::optional<ModUtil::NumberField> numberField(int column) {
    using ModUtil::NumberKind;
    const auto field = [](const char* name, NumberKind kind, bool negative = false) {
        return ModUtil::NumberField{.name = name, .kind = kind, .negativeAllowed = negative, .emptyIsZero = true};
    };
    switch (column) {
    case Cost:
        return field("Cost", NumberKind::Money);
    case SellingPrice:
        return field("Selling Price", NumberKind::Money);
    case LowestPrice:
        return field("Lowest price", NumberKind::Money);
    case HighestPrice:
        return field("Highest price", NumberKind::Money);
    case DiscountRate:
        return field("Discount Rate", NumberKind::Percent);
    case ConsignmentShare:
        return field("Consignment Share", NumberKind::Percent);
    case CountColumn:
        // A count below one gives no stock.
        return field("Inventory Count", NumberKind::Quantity, true);
    default:
        return std::nullopt;
    }
}

// The number of a cell of a row; 0 for one that productProblems lists.
double number(const QStringList& cells, int column) {
    return ModUtil::readNumber(cells[column], *numberField(column)).value_or(0.0);
}

// The stock count as a whole number of units (half a unit rounds up, as stock receipts do).
int wholeCount(const QStringList& cells) {
    return static_cast<int>(std::llround(number(cells, CountColumn)));
}

// The lookup lists a product row feeds, with the column each takes.
struct Lookup {
    const char* table;
    int column;
};
constexpr Lookup kLookups[] = {{"Family", Family},          {"ProductCategory", Category},
                               {"Color", Color},            {"Size", Size},
                               {"CustomizeField1", Custom1}, {"CustomizeField2", Custom2},
                               {"CustomizeField5", Custom5}};

// Ends an import that failed: its save scope is left unfinished and so rolled back.
Outcome failed(const platform::Database& db, Outcome out) {
    out.ok = false;
    out.errorCode = db.errorCode();
    out.errorMessage = db.errorMessage();
    // A helper that commits after its statement leaves no message behind.
    if (out.errorCode == 0)
        out.errorMessage = "The import could not be stored.";
    return out;
}

void report(const Progress& progress, int done, int total) {
    if (progress && (done % ProgressEvery == 0 || done == total))
        progress(done, total);
}

platform::DatabaseRecord productRecord(int id, const QStringList& c) {
    platform::DatabaseRecord rec;
    rec.integerColumn("ID", id);
    rec.column("Family", c[Family]);
    rec.column("ProductCategory", c[Category]);
    rec.column("Barcode", c[Barcode] == QLatin1String("0") ? QString() : c[Barcode]);
    rec.column("ProductCode", c[ProductCode]);
    rec.column("Description", c[Description]);
    rec.column("Color", c[Color]);
    rec.column("Size", c[Size]);
    rec.column("customizeField1", c[Custom1]);
    rec.column("customizeField2", c[Custom2]);
    rec.column("customizeField5", c[Custom5]);
    rec.doubleColumn("Cost", number(c, Cost));
    rec.doubleColumn("SellingPrice", number(c, SellingPrice));
    rec.booleanColumn("Discountable", flag(c[Discountable]));
    rec.doubleColumn("MaxDiscountRate", number(c, DiscountRate));
    rec.booleanColumn("AllowMarkDown", flag(c[AllowMarkDown]));
    rec.doubleColumn("MaxMarkDownValue", number(c, LowestPrice));
    rec.booleanColumn("AllowMarkUp", flag(c[AllowMarkUp]));
    rec.doubleColumn("MaxMarkUpValue", number(c, HighestPrice));
    rec.booleanColumn("isConsignment", flag(c[IsConsignment]));
    rec.doubleColumn("consignerShare", number(c, ConsignmentShare));
    rec.booleanColumn("Inventoried", flag(c[Inventorized]));
    rec.booleanColumn("Discontinued", flag(c[Discontinue]));
    rec.booleanColumn("TaxExempt1", flag(c[TaxExempt1]));
    rec.booleanColumn("TaxExempt2", flag(c[TaxExempt2]));
    rec.booleanColumn("MarkDelete", false);
    rec.integerColumn("version", static_cast<int>(App::instance()->AppVersion));
    rec.blobColumn("Image", QByteArray(""));
    return rec;
}

// The starting stock of a new product: one layer and its "Stock" movement, as a receipt stores
// them. The layer's ID is counted here rather than looked up: the receipt's own look-up reads
// every movement row, which made a large import slow down with the square of its rows.
bool receiveStock(int layerID, const Supplier& supplier, double cost, int qty, int productID, const QDateTime& now) {
    platform::DatabaseRecord layer;
    layer.integerColumn("ID", layerID);
    layer.integerColumn("ProductID", productID);
    layer.integerColumn("OriginalQty", qty);
    layer.integerColumn("Balance", qty);
    layer.integerColumn("SupplierID", supplier.ID);
    layer.doubleColumn("Cost", cost);
    layer.column("SupplierName", supplier.SupplierName);
    layer.dateColumn("CreationDate", now);
    layer.integerColumn("UserID", ModAppProperties::UserID);
    layer.booleanColumn("sizeColorMatrixEnabled", false);
    layer.integerColumn("sizeColorMatrixX", 0);
    layer.integerColumn("sizeColorMatrixY", 0);
    if (!database().insertRecord("Inventory", layer))
        return false;
    // The product is new, so this layer is all its stock: the movement's balance is the layer's.
    return App::instance()->im->saveInventoryMovement(layerID, productID, MovementType::Stock, qty, qty, cost, 0.0,
                                                      false, 0, 0);
}

} // namespace

std::vector<CellProblem> productProblems(const std::vector<QStringList>& rows) {
    std::vector<CellProblem> problems;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList& cells = rows[r];
        for (int c = 0; c < cells.size(); ++c) {
            const std::optional<ModUtil::NumberField> field = numberField(c);
            QString message;
            if (field && !ModUtil::readNumber(cells[c], *field, &message))
                problems.push_back({r, c, message});
        }
    }
    return problems;
}

namespace {

// Runs storeRow for each row inside one save scope and commits at the end; storeRow counts the
// row as imported or skipped and answers false when a write failed (it asks the scope after
// each helper, so the failure is caught while the database still holds its message). After
// any failure the scope is left unfinished, so everything written is rolled back.
template <class StoreRow> Outcome inOneScope(int total, const Progress& progress, StoreRow storeRow) {
    platform::Database& db = database();
    Outcome out;
    Scope scope(db);
    // The import reports its own failure, once, saying that nothing was imported: a helper
    // that fails inside the scope takes its work back but shows nothing of its own.
    db.claimScopeErrorReport();
    for (int r = 0; r < total; ++r) {
        report(progress, r, total);
        if (!storeRow(r, out, scope) || scope.failed())
            return failed(db, out);
    }
    if (!scope.finish())
        return failed(db, out);
    report(progress, total, total);
    return out;
}

} // namespace

Outcome importProducts(const std::vector<QStringList>& rows, const QSet<int>& leaveOut, const Progress& progress) {
    // Nothing else writes while the import runs, so the IDs after the highest ones are free.
    int nextID = ModDatabase::getMaxTableID("Product") + 1;
    int nextLayerID = ModDatabase::getMaxTableID("Inventory") + 1;
    // The suppliers of the rows so far by exact name, found or made once each.
    QHash<QString, Supplier> suppliers;
    // Values known to stand in each lookup list, so a repeated value is not looked up again.
    QSet<QString> listed[std::size(kLookups)];
    // Every row of one import is stamped with the moment it began (reading the clock in local
    // time costs a look-up of the time zone each time).
    const QDateTime now = platform::currentDateTime();

    return inOneScope(static_cast<int>(rows.size()), progress, [&](int r, Outcome& out, const Scope& scope) {
        QStringList cells = rows[r];
        while (cells.size() < ImportCsv::ProductColumns)
            cells << QString();
        const QString& barcode = cells[Barcode];
        if (leaveOut.contains(r) || (!barcode.isEmpty() && ModDatabase::isProductBarcode(barcode))) {
            ++out.skipped;
            return true;
        }

        for (size_t i = 0; i < std::size(kLookups); ++i) {
            const QString& value = cells[kLookups[i].column];
            if (listed[i].contains(value))
                continue;
            ModDatabase::addTableItem(kLookups[i].table, "item", value);
            if (scope.failed())
                return false;
            listed[i].insert(value);
        }

        const QString& supplierName = cells[SupplierName];
        auto known = suppliers.find(supplierName);
        if (known == suppliers.end()) {
            Supplier supplier;
            if (!supplier.loadSupplierBySupplierName(supplierName) && !supplier.createSupplier(supplierName))
                return false;
            known = suppliers.insert(supplierName, supplier);
        }

        const int id = nextID++;
        if (!database().insertRecord("Product", productRecord(id, cells)))
            return false;
        ModDatabase::insertSearchTable(id);
        if (scope.failed())
            return false;

        const int qty = wholeCount(cells);
        if (qty > 0 && !receiveStock(nextLayerID++, *known, number(cells, Cost), qty, id, now))
            return false;
        ++out.imported;
        return true;
    });
}

Outcome importCustomers(const std::vector<QStringList>& rows, const Progress& progress) {
    int nextID = ModDatabase::getMaxTableID("Customers") + 1;
    const QDateTime now = platform::currentDateTime(); // one moment for the whole import
    return inOneScope(static_cast<int>(rows.size()), progress, [&](int r, Outcome& out, const Scope&) {
        const QStringList& c = rows[r];
        const int id = nextID++;
        platform::DatabaseRecord rec;
        rec.integerColumn("ID", id);
        rec.column("FirstName", c.value(0));
        rec.column("LastName", c.value(1));
        rec.column("Email", c.value(2));
        rec.column("Phone", c.value(3));
        rec.column("idNumber", c.value(4));
        rec.column("issuedDate", c.value(5));
        rec.column("expiresDate", c.value(6));
        // Each part of the address stands on its own line, the comma kept at the line's end.
        rec.column("Address", c.value(7).replace(',', ",\n"));
        rec.dateColumn("CreationDate", now);
        rec.booleanColumn("MarkDelete", false);
        rec.doubleColumn("credit", 0.0);
        if (!database().insertRecord("Customers", rec))
            return false;
        ModDatabase::insertCustomerSearchTable(id);
        ++out.imported;
        return true;
    });
}

} // namespace ImportData
