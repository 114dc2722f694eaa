// What the stock and purchasing writes share: the first database error of a store, kept so it
// is shown once after the rollback, and the available stock that movement rows record.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>

namespace platform {
class ComboBox;
}

namespace stockstore {

// The row of a supplier box that its text stands for: the picked row while the box still shows
// its text, else the first row showing that text by its name key ("acme " and "ACME" are the
// listed Acme); -1 for a text no row shows. Each row keeps its own supplier, so two of one name
// stay apart: their rows show what tells them apart, and a bare name names neither.
int shownSupplierRow(const platform::ComboBox* box);

// The first database error seen during a store.
struct StoreError {
    bool set = false;
    int code = 0;
    QString message;

    // Notes the connection's error, if any; true while the store may go on.
    bool ok();
    // Shows "Database Error: ..." when an error was noted.
    void show() const;
    // Ends a store: when it was not stored, the error (noted now if not before) is shown,
    // after the rollback. The store's result.
    bool report(bool stored);
};

// Runs one write in its own save scope; false (the error shown after the rollback) when it
// failed.
bool storeWrite(const QString& sql, const QVariantList& params);

// The product's available stock over all its layers (balances less holds), as a whole number.
int availableStock(int productID);

// Inserts one InventoryMovement row stamped `when`, with the logged-in user and the product's
// available stock as its balance. False on a database error, which is left for the store's report.
bool insertMovement(int inventoryID, int productID, int movementType, const QDateTime& when, int qty, double cost,
                    bool sizeColorEnabled = false, int matrixX = 0, int matrixY = 0);

// An order line's quantity (whole, from 1) and unit price (from 0, in cents) as typed; nothing
// after a message that says what the line takes.
std::optional<int> orderQuantity(const QString& text);
std::optional<double> orderPrice(const QString& text);

} // namespace stockstore
