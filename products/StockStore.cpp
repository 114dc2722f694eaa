// The stock and purchasing writes' shared pieces: error notes and movement rows.
#include "products/StockStore.h"

#include "app/App.h"
#include "common/ModUtil.h"
#include "model/InventoryManager.h"
#include "model/ModDatabase.h"
#include "platform/CaseFold.h"
#include "platform/ComboBox.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"

namespace stockstore {

int shownSupplierRow(const platform::ComboBox* box) {
    const QString text = box->currentText();
    const int picked = box->listIndex();
    // The picked row is trusted only while its text still matches, since the user may have typed
    // over it. Checking it first also matters for rows whose texts match: if rows 2 and 5 share a
    // name key, picking 5 gives 5, while typing the name gives 2.
    if (picked >= 0 && box->list(picked) == text)
        return picked;
    const QString key = platform::nameKey(text);
    // Without this, an empty text would match a row whose key is also empty.
    if (key.isEmpty())
        return -1;
    for (int row = 0; row < box->listCount(); ++row)
        if (platform::nameKey(box->list(row)) == key)
            return row;
    return -1;
}

bool StoreError::ok() {
    platform::Database& d = *App::instance()->posDB;
    // Only the first error is copied, so a later one caused by it cannot replace the cause. Once
    // set, this object keeps answering false even if the connection's error is cleared.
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
        // Picks up an error that arose after the last check, for example while the save scope was
        // finishing; one already noted stays.
        ok();
        show();
    }
    return stored;
}

std::optional<int> orderQuantity(const QString& text) {
    QString message;
    const std::optional<int> qty =
        ModUtil::readUnits(text, {.name = "Quantity", .notANumber = "Please enter a whole quantity of 1 or more."},
                           &message);
    if (!qty)
        platform::msgBox(message);
    return qty;
}

std::optional<double> orderPrice(const QString& text) {
    QString message;
    const std::optional<double> price = ModUtil::readNumber(text, {.name = "Price", .cents = true}, &message);
    if (price)
        return price;
    // An empty field and a price below 0 ask for a price; any other text is told why it is no
    // price ("1e3" is no number, "1,255" has more than cents), naming the field.
    const std::optional<double> below =
        ModUtil::readNumber(text, {.name = "Price", .negativeAllowed = true, .cents = true});
    if (text.trimmed().isEmpty() || (below && *below < 0))
        message = "Please enter a price of 0 or more.";
    platform::msgBox(message);
    return std::nullopt;
}

bool storeWrite(const QString& sql, const QVariantList& params) {
    platform::Database& d = *App::instance()->posDB;
    // Declared outside the block, because the scope must end, and roll back a failed write, before
    // report() opens a message box. Otherwise the transaction would stay open while the user
    // reads.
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
    // The balance is read at this moment, so a caller that wants the movement to record the stock
    // after a change must write the layer first.
    return InventoryManager::insertMovement(inventoryID, productID, movementType, when, qty, availableStock(productID),
                                            cost, 0.0, sizeColorEnabled, matrixX, matrixY);
}

} // namespace stockstore
