// Stock reservations of open sale lines: putting units on hold on the layers and releasing a
// line's own holds, each call in one save scope (a release inside a save under way joins it).
#include <cmath>
#include <map>
#include <optional>

#include "app/App.h"
#include "model/InventoryLayers.h"
#include "model/InventoryManager.h"
#include "platform/DatabaseStatement.h"

namespace {

platform::Database& database() {
    return *App::instance()->posDB;
}

// Adds `units` (negative releases) to one layer's hold, never taking it below zero.
void changeHold(platform::Database& db, int layerID, int units) {
    db.sqlExecute("update Inventory set itemOnHold = max(itemOnHold + ?, 0) where id = ?", {units, layerID});
}

} // namespace

bool InventoryManager::holdStock(int productID, double qty, bool sizeColorEnabled, int matrixX, int matrixY,
                                 StockHolds& holds) {
    platform::Database& db = database();
    platform::Database::SaveScope scope(db);
    // A size/colour line holds on the layers its sale will take: its cell's, or the plain ones
    // when the cell has none with stock. A plain line holds on any layer.
    const std::optional<inventorylayers::Condition> where =
        sizeColorEnabled ? inventorylayers::layerCondition(productID, true, matrixX, matrixY, true)
                         : inventorylayers::Condition{"productID = ? and balance > 0", {productID}};
    auto layers = where ? db.sqlSelect("select id, balance, itemOnHold from Inventory where " + where->sql +
                                           " order by id",
                                       where->params)
                        : nullptr;
    if (!layers) {
        db.rollback();
        return false;
    }
    StockHolds added;
    double remaining = qty;
    for (; !layers->eof() && remaining > 0; layers->moveNext()) {
        const int free = layers->field("balance").integerValue() - layers->field("itemOnHold").integerValue();
        if (free <= 0)
            continue;
        const double covered = std::min(remaining, static_cast<double>(free));
        const int units = std::min(free, static_cast<int>(std::ceil(covered)));
        added.push_back({layers->field("id").integerValue(), units});
        remaining -= covered;
    }
    // Every layer before the last one drawn on gives all its free stock, so two statements
    // write the whole reservation: the full layers at once, then the last one's units.
    if (!added.empty()) {
        const StockHold& last = added.back();
        if (added.size() > 1)
            db.sqlExecute("update Inventory set itemOnHold = balance where " + where->sql +
                              " and balance > itemOnHold and id < ?",
                          where->params + QVariantList{last.layerID});
        if (!db.error())
            changeHold(db, last.layerID, last.units);
        if (db.error()) {
            db.rollback();
            return false;
        }
    }
    if (!scope.finish())
        return false;
    holds.insert(holds.end(), added.begin(), added.end());
    return true;
}

bool InventoryManager::releaseHolds(const StockHolds& holds) {
    if (holds.empty())
        return true;
    // Each layer's units together: a layer's hold never goes below zero, as with one release
    // at a time.
    std::map<int, int> byLayer;
    for (const StockHold& h : holds)
        byLayer[h.layerID] += h.units;
    platform::Database& db = database();
    // A save already under way keeps the release whole with the rest of its work. A scope of its
    // own inside it would cost dearly: the engine copies every page changed again within a nested
    // scope, encrypted, in case that scope alone is taken back.
    std::optional<platform::Database::SaveScope> scope;
    if (!db.inSaveScope())
        scope.emplace(db);
    // A sale's checkout releases every line's layers, through the one statement the connection
    // keeps: the layers' pages are in memory (the sale has just written them), so each run costs
    // less than building and binding one statement for them all.
    platform::DatabaseStatement& release =
        db.statement("update Inventory set itemOnHold = max(itemOnHold - ?, 0) where id = ?");
    for (const auto& [layer, units] : byLayer)
        if (!release.bindInteger(1, units).bindInteger(2, layer).execute()) {
            db.rollback();
            return false;
        }
    return scope ? scope->finish() : true;
}

bool InventoryManager::releaseHeldUnits(StockHolds& holds, int units) {
    StockHolds kept = holds;
    StockHolds released;
    while (units > 0 && !kept.empty()) {
        StockHold& last = kept.back();
        const int take = std::min(units, last.units);
        released.push_back({last.layerID, take});
        last.units -= take;
        units -= take;
        if (last.units == 0)
            kept.pop_back();
    }
    if (!releaseHolds(released))
        return false;
    holds = kept;
    return true;
}
