// The stock and purchasing writes' shared pieces: error notes and movement rows.
#include "products/StockStore.h"

#include "app/App.h"
#include "app/ModAppProperties.h"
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

bool insertMovement(int inventoryID, int productID, int movementType, const QString& when, int qty, double cost,
                    bool sizeColorEnabled, int matrixX, int matrixY) {
    platform::DatabaseRecord rec;
    rec.integerColumn("ID", ModDatabase::getMaxTableID("InventoryMovement") + 1);
    rec.integerColumn("InventoryID", inventoryID);
    rec.integerColumn("ProductID", productID);
    rec.integerColumn("UserID", ModAppProperties::UserID);
    rec.integerColumn("MovementType", movementType);
    rec.column("MovementDate", when);
    rec.integerColumn("qty", qty);
    rec.integerColumn("balance", availableStock(productID));
    rec.doubleColumn("cost", cost);
    rec.doubleColumn("sellingprice", 0.0);
    rec.booleanColumn("sizeColorMatrixEnabled", sizeColorEnabled);
    rec.integerColumn("sizeColorMatrixX", matrixX);
    rec.integerColumn("sizeColorMatrixY", matrixY);
    return App::instance()->posDB->insertRecord("InventoryMovement", rec);
}

} // namespace stockstore
