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
#include "model/Product.h"
#include "model/Supplier.h"
#include "platform/CaseFold.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DatabaseStatement.h"
#include "platform/NumberFormat.h"
#include "setup/ImportCsv.h"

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
    // Prices and costs are kept in cents, as the product window stores them: a cell with more
    // ("19.755") is listed, not rounded, and its row left out.
    const auto field = [](const char* name, NumberKind kind, bool negative = false) {
        return ModUtil::NumberField{.name = name,
                                    .kind = kind,
                                    .negativeAllowed = negative,
                                    .emptyIsZero = true,
                                    .cents = kind == NumberKind::Money};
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
    default:
        return std::nullopt;
    }
}

// The Inventory Count: whole units, read in the file's number form; a count below one gives no
// stock.
const ModUtil::NumberField kCountField{
    .name = "Inventory Count", .kind = ModUtil::NumberKind::Quantity, .negativeAllowed = true, .emptyIsZero = true};

// The count of a row as a whole number, or none (with the message, when asked) for a cell that
// is no number, lies outside what a stock layer holds or is not whole: a count is never rounded.
std::optional<int> countOf(const QString& cell, QChar decimalSign, QString* message = nullptr) {
    const std::optional<double> value = ModUtil::readNumber(ImportCsv::plainNumber(cell, decimalSign), kCountField, message);
    if (!value)
        return std::nullopt;
    if (*value != std::floor(*value)) {
        if (message)
            *message = QString("Inventory Count \"%1\" is not a whole number.").arg(cell.trimmed().left(40));
        return std::nullopt;
    }
    return static_cast<int>(*value);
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

// How a cell goes into its product column.
enum class Kind { Text, Number, Flag };
struct ProductColumn {
    const char* name;
    int cell;
    Kind kind;
};
// The product columns filled from the cells, in the order of the insert's first values.
constexpr ProductColumn kProductColumns[] = {
    {"Family", Family, Kind::Text},
    {"ProductCategory", Category, Kind::Text},
    {"Barcode", Barcode, Kind::Text},
    {"ProductCode", ProductCode, Kind::Text},
    {"Description", Description, Kind::Text},
    {"Color", Color, Kind::Text},
    {"Size", Size, Kind::Text},
    {"customizeField1", Custom1, Kind::Text},
    {"customizeField2", Custom2, Kind::Text},
    {"customizeField5", Custom5, Kind::Text},
    {"Cost", Cost, Kind::Number},
    {"SellingPrice", SellingPrice, Kind::Number},
    {"Discountable", Discountable, Kind::Flag},
    {"MaxDiscountRate", DiscountRate, Kind::Number},
    {"AllowMarkDown", AllowMarkDown, Kind::Flag},
    {"MaxMarkDownValue", LowestPrice, Kind::Number},
    {"AllowMarkUp", AllowMarkUp, Kind::Flag},
    {"MaxMarkUpValue", HighestPrice, Kind::Number},
    {"isConsignment", IsConsignment, Kind::Flag},
    {"consignerShare", ConsignmentShare, Kind::Number},
    {"Inventoried", Inventorized, Kind::Flag},
    {"Discontinued", Discontinue, Kind::Flag},
    {"TaxExempt1", TaxExempt1, Kind::Flag},
    {"TaxExempt2", TaxExempt2, Kind::Flag},
};

// The product insert: its ID, the columns above, the version, and a live product without a
// picture (an empty blob).
QByteArray productInsert() {
    QByteArray names = "ID";
    QByteArray values = "?";
    for (const ProductColumn& column : kProductColumns) {
        names += QByteArray(", ") + column.name;
        values += ", ?";
    }
    return "INSERT INTO Product (" + names + ", version, MarkDelete, Image) VALUES (" + values + ", ?, 0, x'')";
}

// A cell of a row that may be shorter than the preview (missing cells are empty).
const QString& cellOf(const QStringList& cells, int column) {
    static const QString empty;
    return column < cells.size() ? cells[column] : empty;
}

// The number in a cell, read in the file's number form as the count is, so a money cell's
// thousands marks ("1,200" in a comma file, "1.200" in a semicolon file) are not taken for its
// decimal sign; 0 for an empty cell or one that productProblems lists.
double numberAt(const QStringList& cells, int column, QChar decimalSign) {
    const QString& text = cellOf(cells, column);
    return text.isEmpty() ? 0.0
                          : ModUtil::readNumber(ImportCsv::plainNumber(text, decimalSign), *numberField(column))
                                .value_or(0.0);
}

// The statements an import runs for every row, prepared once for the whole import, and the
// values that are the same on every row.
struct ProductWriter {
    ProductWriter(platform::Database& db, QChar fileDecimalSign)
        : decimalSign(fileDecimalSign),
          product(db, productInsert().constData()),
          search(db, "INSERT INTO SearchTable VALUES (?, 0)"),
          layer(db, "INSERT INTO Inventory (ID, ProductID, OriginalQty, Balance, SupplierID, Cost, SupplierName, "
                    "CreationDate, UserID, sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
          movement(db, "INSERT INTO InventoryMovement (ID, InventoryID, ProductID, MovementType, MovementDate, qty, "
                       "balance, Cost, SellingPrice, UserID, sizeColorMatrixEnabled, sizeColorMatrixX, "
                       "sizeColorMatrixY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0.0, ?, 0, 0, 0)") {
        constexpr int versionPosition = static_cast<int>(std::size(kProductColumns)) + 2;
        product.bindInteger(versionPosition, static_cast<int>(App::instance()->AppVersion));
        // Every row of one import is stamped with the moment it began (reading the clock in local
        // time costs a look-up of the time zone each time), by the user who runs it.
        const QString now = platform::sqlDateTime(platform::currentDateTime());
        layer.bindText(8, now).bindInteger(9, ModAppProperties::UserID);
        movement.bindInteger(4, MovementType::Stock).bindText(5, now).bindInteger(9, ModAppProperties::UserID);
    }

    bool writeProduct(int id, const QStringList& cells) {
        product.bindInteger(1, id);
        int position = 2;
        for (const ProductColumn& column : kProductColumns) {
            const QString& text = cellOf(cells, column.cell);
            switch (column.kind) {
            case Kind::Text:
                // A barcode of "0" stands for none.
                product.bindText(position, column.cell == Barcode && text == QLatin1String("0") ? QString() : text);
                break;
            case Kind::Number:
                product.bindDouble(position, numberAt(cells, column.cell, decimalSign));
                break;
            case Kind::Flag:
                product.bindInteger(position, flag(text) ? 1 : 0);
                break;
            }
            ++position;
        }
        return product.execute() && search.bindInteger(1, id).execute();
    }

    // The starting stock of a new product: one layer and its "Stock" movement, as a receipt
    // stores them. The layer is all the product's stock, so the movement's balance is its count.
    bool writeStock(int layerID, int movementID, int productID, const Supplier& supplier, double cost, int qty) {
        layer.bindInteger(1, layerID).bindInteger(2, productID).bindInteger(3, qty).bindInteger(4, qty);
        layer.bindInteger(5, supplier.ID).bindDouble(6, cost).bindText(7, supplier.SupplierName);
        if (!layer.execute())
            return false;
        movement.bindInteger(1, movementID).bindInteger(2, layerID).bindInteger(3, productID);
        movement.bindInteger(6, qty).bindInteger(7, qty).bindDouble(8, cost);
        return movement.execute();
    }

    QChar decimalSign;
    platform::DatabaseStatement product, search, layer, movement;
};

// The catalogue's barcodes (deleted products' included), case-folded as the register's scan
// reads them, read once for the whole import: a look-up per row that folds every product's
// barcode would cost the catalogue's size for each row. None when the read failed.
std::optional<QSet<QString>> foldedBarcodes(platform::Database& db) {
    QSet<QString> codes;
    const bool read = db.sqlSelectEach("SELECT Barcode FROM Product WHERE Barcode <> ''", {},
                                       [&codes](const platform::Database::SteppedRow& row) {
                                           codes.insert(platform::nameKey(row.text(0)));
                                       });
    return read ? std::optional<QSet<QString>>(std::move(codes)) : std::nullopt;
}

// A price limit of a row whose Allow flag is on and that leaves out the row's own price, as the
// product window's Save refuses it: the register would refuse every price of such a product. An
// empty limit reads as 0.
std::optional<CellProblem> limitProblem(int row, const QStringList& cells, bool markDown, QChar decimalSign) {
    const int limitColumn = markDown ? LowestPrice : HighestPrice;
    const bool on = flag(cellOf(cells, markDown ? AllowMarkDown : AllowMarkUp));
    const double price = numberAt(cells, SellingPrice, decimalSign);
    const double limit = numberAt(cells, limitColumn, decimalSign);
    const PriceLimit broken = markDown ? priceLimitError(price, on, limit, false, 0.0)
                                       : priceLimitError(price, false, 0.0, on, limit);
    if (broken == PriceLimit::None)
        return std::nullopt;
    const auto money = [](double value) { return platform::formatNumber(value, "-###,###,##0.00"); };
    const QString limitText = cellOf(cells, limitColumn).isEmpty() ? "is empty (" + money(limit) + ") and so"
                                                                   : money(limit) + " is";
    return CellProblem{row, limitColumn,
                       QString("Allow Mark %1 is Y, but the %2 %3 %4 the Selling Price %5.")
                           .arg(markDown ? "Down" : "Up", numberField(limitColumn)->name, limitText,
                                markDown ? "above" : "below", money(price))};
}

} // namespace

std::vector<CellProblem> productProblems(const std::vector<QStringList>& rows, QChar decimalSign) {
    std::vector<CellProblem> problems;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList& cells = rows[r];
        QSet<int> unread;
        for (int c = 0; c < cells.size(); ++c) {
            const std::optional<ModUtil::NumberField> field = numberField(c);
            QString message;
            const bool read = c == CountColumn ? countOf(cells[c], decimalSign, &message).has_value()
                                               : !field || ModUtil::readNumber(ImportCsv::plainNumber(cells[c], decimalSign), *field, &message);
            if (!read) {
                problems.push_back({r, c, message});
                unread.insert(c);
            }
        }
        if (unread.contains(SellingPrice))
            continue;
        // A limit is compared only when it and the price read as numbers.
        for (bool markDown : {true, false}) {
            if (unread.contains(markDown ? LowestPrice : HighestPrice))
                continue;
            if (std::optional<CellProblem> problem = limitProblem(r, cells, markDown, decimalSign))
                problems.push_back(*problem);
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

Outcome importProducts(const std::vector<QStringList>& rows, const QSet<int>& leaveOut, const Progress& progress,
                       QChar decimalSign) {
    // Nothing else writes while the import runs, so the IDs after the highest ones are free.
    int nextID = ModDatabase::getMaxTableID("Product") + 1;
    int nextLayerID = ModDatabase::getMaxTableID("Inventory") + 1;
    int nextMovementID = ModDatabase::getMaxTableID("InventoryMovement") + 1;
    // The suppliers of the rows so far, found or made once each. No two suppliers share a name
    // key, so "ACME" in a row is the stored "Acme" (the oldest, in a file from before names had
    // to differ), and a new name is made once at its first spelling.
    QHash<QString, Supplier> suppliers;
    // Per lookup list, the spelling it keeps for each value seen so far (by its name key), so
    // a repeated value is not looked up again and "CUPS" in a row is stored as the listed "cups".
    QHash<QString, QString> listed[std::size(kLookups)];
    ProductWriter writer(database(), decimalSign);
    // A barcode is one product's by its name key; the rows imported join the catalogue's.
    std::optional<QSet<QString>> barcodes = foldedBarcodes(database());
    if (!barcodes)
        return failed(database(), Outcome{});

    return inOneScope(static_cast<int>(rows.size()), progress, [&](int r, Outcome& out, const Scope& scope) {
        if (leaveOut.contains(r)) {
            ++out.skipped;
            return true;
        }
        // The names of a row are stored as the form stores them, composed: a cell from a file
        // written on a system that decomposes accents names the listed "Café".
        QStringList spelled = rows[r];
        for (int column : {static_cast<int>(Barcode), static_cast<int>(SupplierName)})
            if (column < spelled.size())
                spelled[column] = platform::normalName(spelled[column]);
        const QString barcode = cellOf(spelled, Barcode);
        const QString foldedBarcode = platform::nameKey(barcode);
        if (!barcode.isEmpty() && barcodes->contains(foldedBarcode)) {
            ++out.skipped;
            return true;
        }

        for (size_t i = 0; i < std::size(kLookups); ++i) {
            const QString& value = cellOf(spelled, kLookups[i].column);
            // An empty cell is no value of the list (the list refuses it).
            if (value.isEmpty())
                continue;
            const QString key = platform::nameKey(value);
            auto known = listed[i].constFind(key);
            if (known == listed[i].constEnd()) {
                ModDatabase::addTableItem(kLookups[i].table, "item", value);
                if (scope.failed())
                    return false;
                known = listed[i].insert(key, ModDatabase::listedSpelling(kLookups[i].table, value));
            }
            if (*known != value && kLookups[i].column < spelled.size())
                spelled[kLookups[i].column] = *known;
        }

        const QString& supplierName = cellOf(spelled, SupplierName);
        const QString supplierKey = platform::nameKey(supplierName);
        auto known = suppliers.find(supplierKey);
        if (known == suppliers.end()) {
            Supplier supplier;
            if (!supplier.loadSupplierBySameName(supplierName) && !supplier.createSupplier(supplierName))
                return false;
            known = suppliers.insert(supplierKey, supplier);
        }

        const int id = nextID++;
        if (!writer.writeProduct(id, spelled))
            return false;
        // A barcode of "0" stands for none and is stored empty.
        if (!barcode.isEmpty() && barcode != QLatin1String("0"))
            barcodes->insert(foldedBarcode);
        // A count below one gives no stock, nor does one that productProblems lists.
        const int qty = countOf(cellOf(spelled, CountColumn), decimalSign).value_or(0);
        if (qty > 0 && !writer.writeStock(nextLayerID++, nextMovementID++, id, *known, numberAt(spelled, Cost, decimalSign), qty))
            return false;
        ++out.imported;
        return true;
    });
}

std::vector<CellProblem> customerProblems(const std::vector<QStringList>& rows) {
    std::vector<CellProblem> problems;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        if (cellOf(rows[r], 0).trimmed().isEmpty() && cellOf(rows[r], 1).trimmed().isEmpty())
            problems.push_back({r, 0, "A customer needs a first or last name."});
    return problems;
}

Outcome importCustomers(const std::vector<QStringList>& rows, const QSet<int>& leaveOut, const Progress& progress) {
    int nextID = ModDatabase::getMaxTableID("Customers") + 1;
    platform::Database& db = database();
    platform::DatabaseStatement customer(db, "INSERT INTO Customers (ID, FirstName, LastName, Email, Phone, idNumber, "
                                             "issuedDate, expiresDate, Address, CreationDate, MarkDelete, credit) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0.0)");
    platform::DatabaseStatement search(db, "INSERT INTO SearchCustomerTable VALUES (?, 0)");
    // One moment for the whole import: a new customer starts live, with no store credit.
    customer.bindText(10, platform::sqlDateTime(platform::currentDateTime()));
    return inOneScope(static_cast<int>(rows.size()), progress, [&](int r, Outcome& out, const Scope&) {
        if (leaveOut.contains(r)) {
            ++out.skipped;
            return true;
        }
        const QStringList& c = rows[r];
        const int id = nextID++;
        customer.bindInteger(1, id);
        for (int i = 0; i < 7; ++i)
            customer.bindText(i + 2, cellOf(c, i));
        // Each part of the address stands on its own line, the comma kept at the line's end.
        customer.bindText(9, QString(cellOf(c, 7)).replace(',', ",\n"));
        if (!customer.execute() || !search.bindInteger(1, id).execute())
            return false;
        ++out.imported;
        return true;
    });
}

} // namespace ImportData
