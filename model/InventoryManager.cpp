// The stock-layer manager: receiving stock, reading balances, changing one layer, writing the
// movement log, and selling, returning and damaging stock.
#include "model/InventoryManager.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <vector>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/StoredMoney.h"
#include "model/InventoryLayers.h"
#include "model/ModDatabase.h"
#include "platform/Clock.h"
#include "platform/DatabaseStatement.h"

namespace {

platform::Database& database() {
    return *App::instance()->posDB;
}

double firstDouble(const QString& sql, const QString& column, const QVariantList& params) {
    auto rs = database().sqlSelect(sql, params);
    if (!rs || rs->eof())
        return 0.0;
    return rs->field(column).doubleValue();
}

// A write's outcome: a failure is shown and everything pending on the connection rolled back.
bool reported(bool written) {
    if (!written)
        App::instance()->DisplayDatabaseError(true);
    return written;
}

// Inserts a row; a failure as reported().
bool insertOrReport(const QString& table, const platform::DatabaseRecord& rec) {
    return reported(database().insertRecord(table, rec));
}

} // namespace

double InventoryManager::getInventoryBalance(int inventoryID) {
    return firstDouble("Select balance from Inventory where id = ?", "balance", {inventoryID});
}

double InventoryManager::getProductInventoryBalance(int productID) {
    return firstDouble("Select sum(balance-itemOnHold) as num from Inventory where productid = ?", "num",
                       {productID});
}

double InventoryManager::getProductInventoryAbsoluteBalance(int productID) {
    // Read for every line a sale stores, through the statement the connection keeps.
    return database()
        .statement("select sum(balance) from Inventory where productid = ?")
        .bindInteger(1, productID)
        .selectDouble()
        .value_or(0.0);
}

void InventoryManager::getInventoryByID() {}

bool InventoryManager::reduceInventoryBalance(int inventoryID, double qty) {
    platform::Database& db = database();
    // A sale runs it for every layer it draws on, through the statement the connection keeps.
    if (!reported(db.statement("update Inventory set Balance = coalesce(Balance, 0) - ? where ID = ?")
                      .bindDouble(1, qty)
                      .bindInteger(2, inventoryID)
                      .execute()))
        return false;
    // A layer that is not there has nothing to change; callers pass layers they just read.
    return sqlite3_changes(db.handle()) == 1;
}

platform::DatabaseRecord InventoryManager::layerRecord(int layerID, int productID, int qty, int supplierID,
                                                     const QString& supplierName, double cost,
                                                     const QDateTime& when, bool sizeColorEnabled, int matrixX,
                                                     int matrixY) {
    platform::DatabaseRecord layer;
    layer.integerColumn("ID", layerID);
    layer.integerColumn("ProductID", productID);
    layer.integerColumn("OriginalQty", qty);
    layer.integerColumn("Balance", qty);
    layer.integerColumn("SupplierID", supplierID);
    layer.doubleColumn("Cost", StoredMoney::units(cost));
    layer.column("SupplierName", supplierName);
    layer.dateColumn("CreationDate", when);
    layer.integerColumn("UserID", ModAppProperties::UserID);
    layer.booleanColumn("sizeColorMatrixEnabled", sizeColorEnabled);
    layer.integerColumn("sizeColorMatrixX", matrixX);
    layer.integerColumn("sizeColorMatrixY", matrixY);
    return layer;
}

bool InventoryManager::insertMovement(int inventoryID, int productID, int movementType, const QDateTime& when,
                                      double qty, double balance, double cost, double sellingPrice,
                                      bool sizeColorEnabled, int matrixX, int matrixY, int saleInvoiceID,
                                      int saleItemID) {
    // The engine numbers the row (see ModDatabase::addInvoiceItem). A sale stores one for every
    // layer it draws on, through the one statement the connection keeps.
    platform::DatabaseStatement& st = database().statement(
        "insert into InventoryMovement (InventoryID, ProductID, MovementType, MovementDate, qty, balance, Cost, "
        "SellingPrice, UserID, sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY, SaleInvoiceID, "
        "SaleItemID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.bindInteger(1, inventoryID).bindInteger(2, productID).bindInteger(3, movementType);
    if (when.isValid())
        st.bindText(4, platform::sqlDateTime(when));
    else
        st.bindNull(4);
    // A unit cost and a line total's share keep their decimals, not the noise of the arithmetic
    // that split or averaged them.
    st.bindDouble(5, qty).bindDouble(6, balance).bindDouble(7, StoredMoney::units(cost));
    st.bindDouble(8, StoredMoney::units(sellingPrice));
    st.bindInteger(9, ModAppProperties::UserID).bindInteger(10, sizeColorEnabled ? 1 : 0);
    st.bindInteger(11, matrixX).bindInteger(12, matrixY).bindInteger(13, saleInvoiceID).bindInteger(14, saleItemID);
    return st.execute();
}

bool InventoryManager::saveInventoryMovement(int inventoryID, int productID, int movementType, double qty,
                                             double balance, double cost, double sellingPrice,
                                             bool sizeColorEnabled, int matrixX, int matrixY, int saleInvoiceID,
                                             const QDateTime& when, int saleItemID) {
    return reported(insertMovement(inventoryID, productID, movementType,
                                   when.isValid() ? when : platform::currentDateTime(), qty, balance, cost,
                                   sellingPrice, sizeColorEnabled, matrixX, matrixY, saleInvoiceID, saleItemID));
}

bool InventoryManager::saveInventory(int supplierID, const QString& supplierName, double cost, double qty,
                                     int productID, bool sizeColorEnabled, int matrixX, int matrixY) {
    platform::Database& db = database();
    platform::Database::SaveScope scope(db);
    const QDateTime now = platform::currentDateTime();
    // Layers hold whole units; a quantity that double arithmetic left at 2.9999 is 3.
    const int wholeQty = static_cast<int>(std::llround(qty));
    const int layerID = ModDatabase::getMaxTableID("Inventory") + 1;

    if (!insertOrReport("Inventory", layerRecord(layerID, productID, wholeQty, supplierID, supplierName, cost, now,
                                                 sizeColorEnabled, matrixX, matrixY)))
        return false;

    // The receipt's row keeps the cell columns at their default 0, whatever the layer's cell.
    const int available = static_cast<int>(getProductInventoryBalance(productID));
    if (!saveInventoryMovement(layerID, productID, MovementType::Stock, wholeQty, available, cost, 0.0, false, 0, 0,
                               0, now))
        return false;

    if (!scope.finish()) {
        App::instance()->DisplayDatabaseError(false);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- selling, returning, damaging

namespace {

using inventorylayers::Condition;

// A layer as a stock step reads it.
struct LayerRow {
    int id = 0;
    int productID = 0;
    double cost = 0.0;
    double balance = 0.0;
};
using LayerRows = std::vector<LayerRow>;

// Up to limit layers after layer afterID, oldest receipt first; none when the select fails.
// A product can hold thousands of layers while a line needs only the first few, so they are
// read a page at a time, each value straight from the engine's row (a sale reads a page for
// every line it plans).
std::optional<LayerRows> layerPage(const Condition& where, int afterID, int limit) {
    LayerRows rows;
    if (!database().sqlSelectEach("select ID, ProductID, Cost, Balance from Inventory where " + where.sql +
                                      " and id > ? order by id asc limit ?",
                                  where.params + QVariantList{afterID, limit},
                                  [&](const platform::Database::SteppedRow& row) {
                                      rows.push_back({static_cast<int>(row.integer(0)),
                                                      static_cast<int>(row.integer(1)), row.real(2), row.real(3)});
                                  }))
        return std::nullopt;
    return rows;
}

constexpr int kLayerPage = 32;

// The layer an oversold line is charged to when no layer had stock: the newest of the line's
// cell, else the newest plain one, else the product's newest. None when the read fails.
std::unique_ptr<platform::RecordSet> newestLayer(int productID, bool sizeColorEnabled, int matrixX, int matrixY) {
    QString preference = "sizeColorMatrixEnabled = 0";
    QVariantList params{productID};
    if (sizeColorEnabled) {
        const Condition cell = inventorylayers::cellCondition(productID, matrixX, matrixY);
        preference = "(" + cell.sql + ") desc, " + preference;
        params += cell.params;
    }
    return database().sqlSelect("select * from Inventory where productID = ? order by " + preference +
                                    " desc, id desc limit 1",
                                params);
}

// The balance a layer has left for a line once earlier lines of the sale have taken theirs.
double balanceLeft(const LayerRow& layer, const inventorylayers::Taken& taken) {
    const auto earlier = taken.find(layer.id);
    return layer.balance - (earlier == taken.end() ? 0.0 : earlier->second);
}

// Whether any layer the condition names has a balance left after `taken`: one read when nothing
// is taken, else paged past the layers earlier lines emptied. None when a read fails.
std::optional<bool> anyBalanceLeft(const Condition& where, const inventorylayers::Taken& taken) {
    const int limit = taken.empty() ? 1 : kLayerPage;
    int lastID = 0;
    while (true) {
        const std::optional<LayerRows> layers = layerPage(where, lastID, limit);
        if (!layers)
            return std::nullopt;
        const bool morePages = static_cast<int>(layers->size()) == limit;
        for (const LayerRow& layer : *layers) {
            lastID = layer.id;
            if (balanceLeft(layer, taken) > 0)
                return true;
        }
        if (!morePages)
            return false;
    }
}

// Whether the cell has any layer at all; none when the count cannot be read.
std::optional<bool> cellHasLayers(int productID, int matrixX, int matrixY) {
    const Condition cell = inventorylayers::cellCondition(productID, matrixX, matrixY);
    auto rs = database().sqlSelect("select count(*) as num from Inventory where " + cell.sql, cell.params);
    if (!rs)
        return std::nullopt;
    return !rs->eof() && rs->field("num").integerValue() > 0;
}

// The layers a sale line draws on: its cell's with stock left after `taken`, else the plain
// ones with stock. None when the cell cannot be read.
std::optional<Condition> saleCondition(int productID, bool sizeColorEnabled, int matrixX, int matrixY,
                                       const inventorylayers::Taken& taken) {
    if (sizeColorEnabled) {
        Condition own = inventorylayers::cellCondition(productID, matrixX, matrixY);
        own.sql += " and balance > 0";
        const std::optional<bool> left = anyBalanceLeft(own, taken);
        if (!left)
            return std::nullopt;
        if (*left)
            return own;
    }
    return Condition{"productID = ? and sizeColorMatrixEnabled = 0 and balance > 0", {productID}};
}

} // namespace

namespace inventorylayers {

Condition cellCondition(int productID, int matrixX, int matrixY) {
    return {"productID = ? and sizeColorMatrixEnabled = 1 and sizeColorMatrixX = ? and sizeColorMatrixY = ?",
            {productID, matrixX, matrixY}};
}

std::optional<Condition> layerCondition(int productID, bool sizeColorEnabled, int matrixX, int matrixY,
                                        bool forSale) {
    if (forSale)
        return saleCondition(productID, sizeColorEnabled, matrixX, matrixY, {});
    if (!sizeColorEnabled)
        return Condition{"productID = ? and sizeColorMatrixEnabled = 0", {productID}};
    const std::optional<bool> has = cellHasLayers(productID, matrixX, matrixY);
    if (!has)
        return std::nullopt;
    return *has ? cellCondition(productID, matrixX, matrixY) : Condition();
}

std::optional<Takes> saleTakes(int productID, double qty, bool sizeColorEnabled, int matrixX, int matrixY,
                               const Taken& taken) {
    Takes plan;
    if (!(qty > 0))
        return plan;
    const std::optional<Condition> where =
        saleCondition(productID, sizeColorEnabled, matrixX, matrixY, taken);
    if (!where)
        return std::nullopt;
    double remaining = qty;
    int lastID = 0;
    bool morePages = true;
    // A layer with stock holds at least a unit, so the first page need hold no more layers than
    // the line's units and those the sale's earlier lines may have emptied: a till's line of one
    // or two reads two or three layers, not the product's whole stock.
    int limit = static_cast<int>(std::min<double>(std::ceil(qty) + static_cast<double>(taken.size()), kLayerPage));
    while (remaining > 0 && morePages) {
        const std::optional<LayerRows> layers = layerPage(*where, lastID, limit);
        if (!layers)
            return std::nullopt;
        morePages = static_cast<int>(layers->size()) == limit;
        limit = kLayerPage;
        for (auto layer = layers->begin(); layer != layers->end() && remaining > 0; ++layer) {
            Take step;
            step.layerID = layer->id;
            step.productID = layer->productID;
            step.cost = layer->cost;
            lastID = step.layerID;
            const double balance = balanceLeft(*layer, taken);
            step.units = balance >= remaining ? remaining : balance;
            if (step.units <= 0)
                continue;
            remaining = balance >= remaining ? 0.0 : remaining - step.units;
            step.remaining = remaining;
            plan.push_back(step);
        }
    }
    // A sale beyond the stock on hand is still recorded, so the log, the balances and the
    // invoice agree: the rest comes from the last layer drawn on, or, when none had stock,
    // from the newest layer of the line's cell (else the newest plain layer, else the newest
    // of the product), whose balance goes below zero. A product without layers has nothing.
    if (remaining > 0) {
        if (!plan.empty()) {
            plan.back().units += remaining;
        } else {
            auto newest = newestLayer(productID, sizeColorEnabled, matrixX, matrixY);
            if (!newest)
                return std::nullopt;
            if (!newest->eof())
                plan.push_back({newest->field("ID").integerValue(), newest->field("ProductID").integerValue(),
                                newest->field("Cost").doubleValue(), remaining, 0.0});
        }
        if (!plan.empty())
            plan.back().remaining = 0.0;
    }
    return plan;
}

void addTaken(Taken& taken, const Takes& takes) {
    for (const Take& t : takes)
        taken[t.layerID] += t.units;
}

double costOf(const Takes& takes) {
    double cost = 0.0;
    for (const Take& t : takes)
        cost += t.units * t.cost;
    return cost;
}

} // namespace inventorylayers

namespace {

using inventorylayers::layerCondition;

// The oldest layer of a refunded line's own kind: its cell's, or the plain layers for a plain
// line; an empty page when that kind has no layer. None when a read fails.
std::optional<LayerRows> oldestOwnLayer(int productID, bool sizeColorEnabled, int matrixX, int matrixY) {
    const std::optional<Condition> where =
        layerCondition(productID, sizeColorEnabled, matrixX, matrixY, false);
    if (!where)
        return std::nullopt;
    return where->sql.isEmpty() ? LayerRows() : layerPage(*where, 0, 1);
}

// Splits a line total over the quantities taken from several layers, in cents, so that the
// shares add up to the total exactly (to the ten-thousandth the currency type keeps). One take
// gets the whole total unchanged.
std::vector<double> shareLineTotal(double lineTotal, const std::vector<double>& takes) {
    if (takes.size() == 1)
        return {lineTotal};
    const qint64 units = std::llround(std::fabs(lineTotal) * 10000.0);
    const double sign = lineTotal < 0 ? -1.0 : 1.0;
    double taken = 0.0;
    for (double t : takes)
        taken += t;
    std::vector<double> shares;
    double cumulative = 0.0;
    qint64 previous = 0;
    for (size_t i = 0; i < takes.size(); ++i) {
        cumulative += takes[i];
        qint64 boundary = units;
        if (i + 1 < takes.size())
            boundary =
                std::min(units, std::llround(static_cast<double>(units) * cumulative / taken / 100.0) * 100);
        shares.push_back(sign * static_cast<double>(boundary - previous) / 10000.0);
        previous = boundary;
    }
    return shares;
}

// A layer of no received quantity for returned units, stamped now; pending. Its ID, or 0 when
// it could not be written.
int addEmptyLayer(int productID, double cost, bool sizeColorEnabled, int matrixX, int matrixY) {
    const int id = ModDatabase::getMaxTableID("Inventory") + 1;
    platform::DatabaseRecord layer;
    layer.integerColumn("ID", id);
    layer.integerColumn("ProductID", productID);
    layer.integerColumn("OriginalQty", 0);
    layer.integerColumn("Balance", 0);
    layer.integerColumn("SupplierID", 0);
    layer.doubleColumn("Cost", StoredMoney::units(cost));
    layer.column("SupplierName", QString());
    layer.dateColumn("CreationDate", platform::currentDateTime());
    layer.integerColumn("UserID", ModAppProperties::UserID);
    layer.booleanColumn("sizeColorMatrixEnabled", sizeColorEnabled);
    layer.integerColumn("sizeColorMatrixX", sizeColorEnabled ? matrixX : 0);
    layer.integerColumn("sizeColorMatrixY", sizeColorEnabled ? matrixY : 0);
    return insertOrReport("Inventory", layer) ? id : 0;
}

// Ends a stock operation that could not write all it meant to: nothing of it may be committed
// later by someone else's commit.
bool abandon() {
    database().rollback();
    return false;
}

// The condition that picks movement rows (of the table aliased `m`, or unqualified when empty)
// of the line's cell, or of plain units, its values appended to params.
QString movementCell(const QString& m, bool sizeColorEnabled, int matrixX, int matrixY, QVariantList& params) {
    if (!sizeColorEnabled)
        return m + "sizeColorMatrixEnabled = 0";
    params << matrixX << matrixY;
    return m + "sizeColorMatrixEnabled = 1 and " + m + "sizeColorMatrixX = ? and " + m + "sizeColorMatrixY = ?";
}

// The layers a sale took the product's units of the line's cell (or plain units) from, with how
// many of them each has not had back yet (column "units") and the layer's ID, ProductID and
// Cost; the layers taken from last come first. With saleItemID (above 0) only the rows of that
// line of the sale count. None when the read fails.
std::unique_ptr<platform::RecordSet> takenBySale(int saleInvoiceID, int productID, bool sizeColorEnabled,
                                                 int matrixX, int matrixY, int saleItemID) {
    QVariantList params{saleInvoiceID, productID};
    QString cell = movementCell("m.", sizeColorEnabled, matrixX, matrixY, params);
    if (saleItemID > 0) {
        cell += " and m.SaleItemID = ?";
        params << saleItemID;
    }
    // "Sold" rows carry the units taken as negative quantities, "Returned" and "Damaged" rows
    // those given back as positive ones: a unit refunded to damage has come back too, so a later
    // refund to stock gives back the units the customer still has. What a layer still owes is
    // minus their sum. The condition SaleInvoiceID > 0 stands in the text so that the index of
    // sales' rows serves it.
    return database().sqlSelect(
        "select l.ID as ID, l.ProductID as ProductID, l.Cost as Cost, -sum(m.qty) as units, "
        "max(case when m.MovementType = 2 then m.ID end) as lastTaken from InventoryMovement m "
        "join Inventory l on l.ID = m.InventoryID where m.SaleInvoiceID > 0 and m.SaleInvoiceID = ? and "
        "m.ProductID = ? and m.MovementType in (2, 3, 4) and " +
            cell + " group by l.ID having -sum(m.qty) > 0 order by lastTaken desc",
        params);
}

// Writes a refunded line's movement rows of one type: the planned units given back to their
// sale's layers (naming the sale), then the rest on the fallback layer (naming none), the line
// total shared between the rows. A return raises each layer; the stock log's balance is the
// available stock plus what has come back so far, or, for damage, the available stock as it is.
bool giveBack(InventoryManager& im, int movementType, const inventorylayers::Takes& plan,
              const std::optional<inventorylayers::Take>& fallback, double available, double lineTotal,
              bool sizeColorEnabled, int matrixX, int matrixY, int saleInvoiceID, int saleItemID) {
    std::vector<double> units;
    for (const inventorylayers::Take& g : plan)
        units.push_back(g.units);
    if (fallback)
        units.push_back(fallback->units);
    if (units.empty())
        return true;
    const bool toStock = movementType == MovementType::Returned;
    const std::vector<double> shares = shareLineTotal(lineTotal, units);
    double back = 0.0;
    for (size_t i = 0; i < units.size(); ++i) {
        const bool own = i < plan.size();
        const inventorylayers::Take& g = own ? plan[i] : *fallback;
        back += g.units;
        if (toStock && !im.reduceInventoryBalance(g.layerID, -g.units))
            return abandon();
        // Only units given back to the layer the sale took them from name the sale: those are
        // what a later part of a refund must not give back again.
        if (!im.saveInventoryMovement(g.layerID, g.productID, movementType, g.units,
                                      toStock ? available + back : available, g.cost, shares[i],
                                      sizeColorEnabled, matrixX, matrixY, own ? saleInvoiceID : 0, QDateTime(),
                                      own ? saleItemID : 0))
            return abandon();
    }
    return true;
}

} // namespace

namespace inventorylayers {

std::optional<Takes> refundTakes(int saleInvoiceID, int productID, double qty, bool sizeColorEnabled,
                                 int matrixX, int matrixY, const Taken& given, int saleItemID) {
    Takes plan;
    if (saleInvoiceID <= 0 || !(qty > 0))
        return plan;
    auto taken = takenBySale(saleInvoiceID, productID, sizeColorEnabled, matrixX, matrixY, saleItemID);
    if (!taken)
        return std::nullopt;
    double rest = qty;
    for (; !taken->eof() && rest > 0; taken->moveNext()) {
        const int layerID = taken->field("ID").integerValue();
        const auto earlier = given.find(layerID);
        const double owed =
            taken->field("units").doubleValue() - (earlier == given.end() ? 0.0 : earlier->second);
        if (owed <= 0)
            continue;
        const double units = std::min(rest, owed);
        rest -= units;
        plan.push_back({layerID, taken->field("ProductID").integerValue(), taken->field("Cost").doubleValue(),
                        units, rest});
    }
    return plan;
}

std::optional<bool> linesKeptApart(int saleInvoiceID, int productID, bool sizeColorEnabled, int matrixX,
                                   int matrixY) {
    if (saleInvoiceID <= 0)
        return false;
    QVariantList params{saleInvoiceID, productID};
    const QString cell = movementCell("", sizeColorEnabled, matrixX, matrixY, params);
    auto rs = database().sqlSelect(
        "select count(*) as rowsOfSale, sum(case when coalesce(SaleItemID, 0) > 0 then 1 else 0 end) as named "
        "from InventoryMovement where SaleInvoiceID > 0 and SaleInvoiceID = ? and ProductID = ? and "
        "MovementType in (2, 3, 4) and " + cell,
        params);
    if (!rs)
        return std::nullopt;
    const int rowsOfSale = rs->eof() ? 0 : rs->field("rowsOfSale").integerValue();
    return rowsOfSale > 0 && rs->field("named").integerValue() == rowsOfSale;
}

double unitsOf(const Takes& takes) {
    double units = 0.0;
    for (const Take& t : takes)
        units += t.units;
    return units;
}

} // namespace inventorylayers

bool InventoryManager::makeSell(int productID, double qty, double, double lineTotal, bool sizeColorEnabled,
                                int matrixX, int matrixY, int saleInvoiceID, int saleItemID) {
    if (!(qty > 0))
        return true;
    const std::optional<inventorylayers::Takes> plan =
        inventorylayers::saleTakes(productID, qty, sizeColorEnabled, matrixX, matrixY);
    if (!plan)
        return false;
    return sellTakes(*plan, productID, qty, lineTotal, sizeColorEnabled, matrixX, matrixY, saleInvoiceID,
                     QDateTime(), saleItemID);
}

bool InventoryManager::sellTakes(const inventorylayers::Takes& plan, int productID, double qty, double lineTotal,
                                 bool sizeColorEnabled, int matrixX, int matrixY, int saleInvoiceID,
                                 const QDateTime& when, int saleItemID) {
    if (plan.empty())
        return true;
    // Lines entered at the register still hold their reservations here, so the log shows the
    // whole stock left, not the available stock.
    const double absolute = getProductInventoryAbsoluteBalance(productID);
    std::vector<double> takes;
    for (const inventorylayers::Take& step : plan)
        takes.push_back(step.units);
    const std::vector<double> shares = shareLineTotal(lineTotal, takes);
    // One moment for the line's movements: reading the clock is dear beside a row's insert.
    const QDateTime now = when.isValid() ? when : platform::currentDateTime();
    for (size_t i = 0; i < plan.size(); ++i) {
        const inventorylayers::Take& step = plan[i];
        if (!reduceInventoryBalance(step.layerID, step.units))
            return abandon();
        if (!saveInventoryMovement(step.layerID, step.productID, MovementType::Sold, -step.units,
                                   absolute - (qty - step.remaining), step.cost, shares[i], sizeColorEnabled,
                                   matrixX, matrixY, saleInvoiceID, now, saleItemID))
            return abandon();
    }
    return true;
}

bool InventoryManager::returnStock(int productID, double qty, double, double lineTotal, bool sizeColorEnabled,
                                   int matrixX, int matrixY, double lineCost, int saleInvoiceID,
                                   int saleItemID) {
    const std::optional<inventorylayers::Takes> plan = inventorylayers::refundTakes(
        saleInvoiceID, productID, qty, sizeColorEnabled, matrixX, matrixY, {}, saleItemID);
    if (!plan)
        return false;
    return returnTakes(*plan, productID, qty, lineTotal, sizeColorEnabled, matrixX, matrixY, lineCost,
                       saleInvoiceID, saleItemID);
}

bool InventoryManager::returnTakes(const inventorylayers::Takes& plan, int productID, double qty,
                                   double lineTotal, bool sizeColorEnabled, int matrixX, int matrixY,
                                   double lineCost, int saleInvoiceID, int saleItemID) {
    const double available = getProductInventoryBalance(productID);
    // The rest goes back by the older rule: onto the oldest layer of the line's own kind.
    const double rest = qty - inventorylayers::unitsOf(plan);
    std::optional<inventorylayers::Take> fallback;
    if (rest > 0) {
        std::optional<LayerRows> own = oldestOwnLayer(productID, sizeColorEnabled, matrixX, matrixY);
        if (!own)
            return false;
        LayerRows layer = std::move(*own);
        if (layer.empty()) {
            // Returned units go back to their own kind of stock: a cell without a layer, or a
            // plain line of a product that has only cell layers, gets a new empty layer to take
            // them. A product that never had a layer takes nothing.
            const std::optional<LayerRows> oldest = layerPage({"productID = ?", {productID}}, 0, 1);
            if (!oldest)
                return false;
            if (!oldest->empty()) {
                const double cost = lineCost >= 0 ? lineCost : oldest->front().cost;
                const int newID = addEmptyLayer(productID, cost, sizeColorEnabled, matrixX, matrixY);
                if (newID == 0)
                    return abandon();
                std::optional<LayerRows> made = layerPage({"id = ?", {newID}}, 0, 1);
                if (!made || made->empty())
                    return abandon();
                layer = std::move(*made);
            }
        }
        // The whole rest goes onto the one layer, which may then hold more than it received.
        if (!layer.empty())
            fallback = inventorylayers::Take{layer.front().id, layer.front().productID, layer.front().cost, rest, 0.0};
    }
    return giveBack(*this, MovementType::Returned, plan, fallback, available, lineTotal, sizeColorEnabled,
                    matrixX, matrixY, saleInvoiceID, saleItemID);
}

bool InventoryManager::damageStock(int productID, double qty, double, double lineTotal, bool sizeColorEnabled,
                                   int matrixX, int matrixY, int saleInvoiceID) {
    const std::optional<inventorylayers::Takes> plan =
        inventorylayers::refundTakes(saleInvoiceID, productID, qty, sizeColorEnabled, matrixX, matrixY);
    if (!plan)
        return false;
    return damageTakes(*plan, productID, qty, lineTotal, sizeColorEnabled, matrixX, matrixY, saleInvoiceID);
}

bool InventoryManager::damageTakes(const inventorylayers::Takes& plan, int productID, double qty,
                                   double lineTotal, bool sizeColorEnabled, int matrixX, int matrixY,
                                   int saleInvoiceID, int saleItemID) {
    const double available = getProductInventoryBalance(productID);
    // Units the sale's rows do not cover are logged on the oldest layer of the line's own kind
    // (its cell's, or the plain layers), else on the product's oldest layer.
    const double rest = qty - inventorylayers::unitsOf(plan);
    std::optional<inventorylayers::Take> fallback;
    if (rest > 0) {
        std::optional<LayerRows> page = oldestOwnLayer(productID, sizeColorEnabled, matrixX, matrixY);
        if (page && page->empty())
            page = layerPage({"productID = ?", {productID}}, 0, 1);
        if (!page)
            return false;
        if (!page->empty())
            fallback = inventorylayers::Take{page->front().id, page->front().productID, page->front().cost,
                                             rest, 0.0};
    }
    return giveBack(*this, MovementType::Damaged, plan, fallback, available, lineTotal, sizeColorEnabled,
                    matrixX, matrixY, saleInvoiceID, saleItemID);
}
