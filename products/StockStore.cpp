// The stock and purchasing writes' shared pieces: error notes and movement rows.
#include "products/StockStore.h"

#include "app/App.h"
#include "model/InventoryManager.h"
#include "model/ModDatabase.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"

namespace stockstore {

bool StoreError::ok() {
    platform::Database& d = *App::instance()->posDB;
    if (d.error() && !set) {
        set = true;
        code = d.errorCode();
        message = d.errorMessage();
    }
    return !set;
}

void StoreError::show() const {
    if (set)
        platform::msgBox("Database Error: " + QString::number(code) + "\n\n" + message);
}

bool StoreError::report(bool stored) {
    if (!stored) {
        ok();
        show();
    }
    return stored;
}

bool storeWrite(const QString& sql, const QVariantList& params) {
    platform::Database& d = *App::instance()->posDB;
    StoreError error;
    bool stored = false;
    {
        platform::Database::SaveScope scope(d);
        d.sqlExecute(sql, params);
        if (error.ok() && !scope.failed())
            stored = scope.finish();
    }
    return error.report(stored);
}

int availableStock(int productID) {
    return static_cast<int>(App::instance()->im->getProductInventoryBalance(productID));
}

bool insertMovement(int inventoryID, int productID, int movementType, const QDateTime& when, int qty, double cost,
                    bool sizeColorEnabled, int matrixX, int matrixY) {
    return App::instance()->posDB->insertRecord(
        "InventoryMovement", InventoryManager::movementRecord(inventoryID, productID, movementType, when, qty,
                                                              availableStock(productID), cost, 0.0, sizeColorEnabled,
                                                              matrixX, matrixY));
}

} // namespace stockstore
