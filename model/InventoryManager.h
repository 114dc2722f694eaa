// The stock-layer manager: receipts as cost layers, balances, the movement log, and selling,
// returning and damaging stock oldest layer first.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "model/InventoryLayers.h"
#include "platform/Database.h"

// Codes of InventoryMovement.MovementType.
namespace MovementType {
inline constexpr int Stock = 1;
inline constexpr int Sold = 2;
inline constexpr int Returned = 3;
inline constexpr int Damaged = 4;
inline constexpr int Void = 5;
inline constexpr int Adjustment = 6;
} // namespace MovementType

// Units of one stock layer reserved by one open sale line.
struct StockHold {
    int layerID = 0;
    int units = 0;
};
using StockHolds = std::vector<StockHold>;

// Every receipt of goods is one row of Inventory (a layer) whose Balance is what is left of it;
// every change of stock appends a row to InventoryMovement. There is one instance, App::im.
//
// Commits: saveInventory commits its layer and movement row together. makeSell, returnStock,
// damageStock, reduceInventoryBalance and saveInventoryMovement leave their changes pending
// for the caller's next commit. When one of them fails it rolls back the connection's pending
// work (inside a Database::SaveScope that fails the whole scope), so nothing half-done is
// committed later by someone else, and it returns false.
class InventoryManager {
  public:
    virtual ~InventoryManager() = default;

    // The row of a new layer: what is received is also its balance, entered by the logged-in
    // user. Whoever receives stock (a receipt here, the stock window) stores this same row.
    static platform::DatabaseRecord layerRecord(int layerID, int productID, int qty, int supplierID,
                                                const QString& supplierName, double cost, const QDateTime& when,
                                                bool sizeColorEnabled, int matrixX, int matrixY);
    // Stores a movement row under the next free ID, by the logged-in user, with its cell columns
    // and the sale whose stock it takes or gives back (0 for none); false with the connection's
    // error state set, nothing shown.
    // The sale's line (its InvoiceItem ID, 0 for none) is named too.
    static bool insertMovement(int inventoryID, int productID, int movementType, const QDateTime& when, double qty,
                               double balance, double cost, double sellingPrice, bool sizeColorEnabled = false,
                               int matrixX = 0, int matrixY = 0, int saleInvoiceID = 0, int saleItemID = 0);

    // Takes a sold line's quantity from the product's layers, oldest first: a size/colour line
    // from its cell's layers, or from the plain layers when the cell has none with stock. What
    // the layers cannot cover comes from the last layer drawn on (or, when none had stock, the
    // newest layer of the cell, else the newest plain one, else the product's newest), whose
    // balance goes below zero; a product without layers changes nothing. The layers are those
    // inventorylayers::saleTakes names, which also costs the line at the register. One "Sold"
    // row per layer drawn on, naming the sale's invoice (saleInvoiceID) so that a void or a
    // refund can give each unit back to its layer; the rows' SellingPrice shares add up to the
    // line total. False when a write failed.
    virtual bool makeSell(int productID, double qty, double sellingPrice, double lineTotal,
                          bool sizeColorEnabled, int matrixX, int matrixY, int saleInvoiceID = 0,
                          int saleItemID = 0);
    // The same sale carried out on takes planned already (inventorylayers::saleTakes, on the
    // stock as it stands, in the same transaction), so that the line's cost is that of what it takes.
    // `when` dates its movements (now when not given): a sale's lines all share the sale's moment.
    // The rows name the sale's line too (saleItemID, its InvoiceItem ID), so that a refund of
    // that line gives back the units it took and no other line's.
    virtual bool sellTakes(const inventorylayers::Takes& plan, int productID, double qty, double lineTotal,
                           bool sizeColorEnabled, int matrixX, int matrixY, int saleInvoiceID,
                           const QDateTime& when = QDateTime(), int saleItemID = 0);
    // Lowers a layer's Balance by qty (a negative qty raises it). Pending; false on failure.
    virtual bool reduceInventoryBalance(int inventoryID, double qty);
    // The layer's Balance; 0 when there is no such layer or the read fails.
    virtual double getInventoryBalance(int inventoryID);
    // Kept for the method table; nothing calls it and it does nothing.
    virtual void getInventoryByID();
    // Appends one movement row, stamped `when` (now when not given) and with the logged-in user.
    // Pending; false on failure.
    virtual bool saveInventoryMovement(int inventoryID, int productID, int movementType, double qty,
                                       double balance, double cost, double sellingPrice,
                                       bool sizeColorEnabled, int matrixX, int matrixY, int saleInvoiceID = 0,
                                       const QDateTime& when = QDateTime(), int saleItemID = 0);
    // Available stock: sum of Balance minus itemOnHold over all the product's layers.
    virtual double getProductInventoryBalance(int productID);
    // Puts a returned quantity back. Units of the sale saleInvoiceID (its "Sold" rows of the
    // product and the line's cell) go back onto the layers they were taken from, at those
    // layers' costs, the units taken last given back first, never more to a layer than the sale
    // took from it and has not had back (returned or damaged); each "Returned" row names its
    // layer and the sale. The rest (a sale stored without such rows, or none given) goes onto
    // the oldest layer of the line's own kind (its cell's, or the plain layers for a plain
    // line). When that kind has no layer, a new empty one is made for it at lineCost (when
    // given, >= 0) or else the cost of the product's oldest layer. A product without any layer
    // takes nothing. With saleItemID (the sale's line, above 0) only the units that line took
    // count, and the rows that give them back name it. False when a write failed.
    virtual bool returnStock(int productID, double qty, double sellingPrice, double lineTotal,
                             bool sizeColorEnabled, int matrixX, int matrixY, double lineCost = -1.0,
                             int saleInvoiceID = 0, int saleItemID = 0);
    // The same return carried out on the units planned already (inventorylayers::refundTakes, in
    // the same transaction), so that the refunded line's cost is that of what comes back. The
    // rows of the planned units name the sale's line they came from (saleItemID, 0 for none).
    virtual bool returnTakes(const inventorylayers::Takes& plan, int productID, double qty, double lineTotal,
                             bool sizeColorEnabled, int matrixX, int matrixY, double lineCost,
                             int saleInvoiceID, int saleItemID = 0);
    // Logs units refunded to damage; no balance changes. Units of the sale saleInvoiceID are
    // logged as returnStock would give them back, one "Damaged" row per layer naming it and the
    // sale, so that they count as had back; the rest on the oldest layer of the line's own kind
    // (its cell's, or the plain layers), else on the product's oldest layer. A product without
    // any layer logs nothing. False when a write failed.
    virtual bool damageStock(int productID, double qty, double sellingPrice, double lineTotal,
                             bool sizeColorEnabled, int matrixX, int matrixY, int saleInvoiceID = 0);
    // The same on the units planned already (inventorylayers::refundTakes), naming the sale's line.
    virtual bool damageTakes(const inventorylayers::Takes& plan, int productID, double qty, double lineTotal,
                             bool sizeColorEnabled, int matrixX, int matrixY, int saleInvoiceID,
                             int saleItemID = 0);
    // Receives stock as a new layer with its "Stock" movement row, and commits. True on success.
    virtual bool saveInventory(int supplierID, const QString& supplierName, double cost, double qty,
                               int productID, bool sizeColorEnabled, int matrixX, int matrixY);
    // Absolute stock: sum of Balance over all the product's layers, reservations not deducted.
    virtual double getProductInventoryAbsoluteBalance(int productID);

    // Reservations of open sale lines (itemOnHold), each call stored whole or not at all in
    // one save scope. holdStock reserves qty units of the line on the layers its sale will take
    // (a size/colour line's cell layers, or the plain layers when the cell has none with stock,
    // as makeSell chooses; a plain line any layer of the product) that have free stock, oldest
    // first, a fraction of a unit reserving the whole unit; units beyond the free stock stay
    // unreserved. It appends what it reserved to holds. What the line costs is not the holds'
    // business: it is what its sale takes (inventorylayers::saleTakes). False (nothing
    // reserved, holds unchanged) when a statement failed.
    virtual bool holdStock(int productID, double qty, bool sizeColorEnabled, int matrixX, int matrixY,
                           StockHolds& holds);
    // Releases the given reservations (never below zero). False (nothing released) on failure.
    virtual bool releaseHolds(const StockHolds& holds);
    // Releases up to qty units of the given reservations, the latest first, and removes them
    // from holds. False (nothing released, holds unchanged) on failure.
    virtual bool releaseHeldUnits(StockHolds& holds, int units);
};
