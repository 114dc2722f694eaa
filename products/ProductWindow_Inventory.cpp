// The inventory tab: the product's stock layers and movements, their counters and totals, the
// supplier the next receipt preselects, and the drawing of type names, money and numbers.
#include <QPainter>

#include "app/App.h"
#include "common/ModUtil.h"
#include "model/Product.h"
#include "platform/ListBox.h"
#include "platform/StaticText.h"
#include "products/ProductPaint.h"
#include "products/ProductWindow.h"

namespace {

constexpr char kMoney[] = "-###,###,##0.00";

// Precondition: the App instance and its posDB must exist before anything here runs, since both
// pointers are dereferenced unconditionally.
platform::Database& db() {
    return *App::instance()->posDB;
}

// The cell's size/colour text: the product's own size and colour for a plain row, the
// cell's names for a size/colour row (empty when the cell is no longer in the matrix).
QString sizeColorText(Product& product, const platform::RecordSet& rs) {
    if (!rs.field("sizeColorMatrixEnabled").booleanValue())
        return product.size + "/" + product.colour;
    // The caller's Product doubles as scratch space. The row loops pass the same object for each
    // row, so these coordinates overwrite those of the row before, and nothing after the loops may
    // count on its matrix position.
    product.matrixX = rs.field("sizeColorMatrixX").integerValue();
    product.matrixY = rs.field("sizeColorMatrixY").integerValue();
    if (!product.loadMatrixData())
        return QString();
    return product.matrixSize + "/" + product.matrixColor;
}

// Types count from 1 and the array from 0, so type 3 reads names[2], "Returned". 0 and 7 fall
// outside the range and give "NA", as does a cell whose text is no number, because toInt() turns
// it into 0.
QString movementTypeName(int type) {
    static const char* const names[] = {"Stock", "Sold", "Returned", "Damaged", "Void", "Adjustment"};
    return type >= 1 && type <= 6 ? QString(names[type - 1]) : QStringLiteral("NA");
}

} // namespace

// Refills both stock tabs from CurrentProductID, so a caller sets that first; emptyProductForm
// sets it to -1 for the length of the call to show no product's stock. Each list is replaced only
// when its own query gives a result, so a failed query leaves the old rows standing.
void ProductWindow::updateInventoryList() {
    setControlVisible("ProgressWheelBusy", true);
    Product product;
    // A product with no row (a new one) loads nothing and still shows its empty history.
    if (auto check = db().sqlSelect("select ID from Product where ID = ?", {CurrentProductID}); !check) {
        // This early exit has to hide the wheel itself, as the call at the end of the method is
        // not reached.
        setControlVisible("ProgressWheelBusy", false);
        return;
    }
    // The product is loaded before the row loops because sizeColorText takes the size and colour
    // of plain rows from it.
    product.loadProduct(CurrentProductID);
    product.loadMatrix();
    const QVariantList id{CurrentProductID};

    auto* layers = listBox("ListBoxInventoryList");
    if (auto rs = db().sqlSelect(
            "SELECT ID, ProductID,    CreationDate,    SupplierName,    Cost,    OriginalQty,    "
            "Balance, sizeColorMatrixEnabled,sizeColorMatrixX,sizeColorMatrixY FROM Inventory "
            "where ProductID = ? order by id desc limit 100",
            id)) {
        layers->deleteAllRows();
        for (; !rs->eof(); rs->moveNext()) {
            QStringList cells;
            // Fields count from 1 and cells from 0: field 5, Cost, lands in cell 4, which the
            // list's painter draws as money. Changing the order of the SELECT means changing the
            // column numbers there too.
            for (int f = 1; f <= 7; ++f)
                cells << rs->idxField(f).stringValue();
            cells << sizeColorText(product, *rs);
            layers->addRow(cells);
        }
        staticText("StaticTextInventoryCounter")->setText(QString::number(layers->rowCount()) + " Items");
    }

    // Reset first, so a product without any layer gets "Default" and not the supplier of the
    // product shown before.
    defaultSupplier = "Default";
    if (auto rs = db().sqlSelect(
            "Select SupplierName from Inventory where ProductID = ? order by id desc limit 1", id);
        rs && !rs->eof())
        defaultSupplier = rs->field("SupplierName").stringValue();

    // Balance and stock value of every layer of the product, not only of the listed ones.
    qint64 balance = 0;
    double value = 0.0;
    if (auto rs = db().sqlSelect("select sum(Balance) as units, sum(Balance * Cost) as worth from Inventory "
                                 "where ProductID = ?",
                                 id);
        rs && !rs->eof()) {
        // Two layers, 2 units at 3.00 and 5 at 4.00, give a balance of 7 and a value of 26.00.
        balance = rs->field("units").int64Value();
        value = rs->field("worth").doubleValue();
    }
    staticText("StaticTextInventoryBalance")->setText(QString::number(balance));
    staticText("StaticTextInventoryCost")->setText(ModUtil::cFormat(value, kMoney));

    QString sql =
        "select ID, InventoryID, ProductID, MovementType, MovementDate, Qty, Balance, Cost,  SellingPrice,   "
        "sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY from InventoryMovement where ProductID = "
        "? "
        "order by id desc";
    // With neither of these two buttons ticked no limit is added, and the whole history is listed.
    if (checked("rbInventoryMovementLast100"))
        sql += " limit 100";
    else if (checked("rbInventoryMovementLast300"))
        sql += " limit 300";
    auto* movements = listBox("ListBoxInventoryMovement");
    if (auto rs = db().sqlSelect(sql, id)) {
        movements->deleteAllRows();
        for (; !rs->eof(); rs->moveNext()) {
            QStringList cells;
            // The nine selected fields fill cells 0 to 8, and the size/colour text becomes cell 9.
            // The painter relies on this: type in cell 3, Qty and Balance in 5 and 6, SellingPrice
            // in 8.
            for (int f = 1; f <= 9; ++f)
                cells << rs->idxField(f).stringValue();
            cells << sizeColorText(product, *rs);
            movements->addRow(cells);
        }
        staticText("StaticTextInventoryMovementCounter1")
            ->setText(QString::number(movements->rowCount()) + " Items");
    }

    // The numbers are the movement types that movementTypeName calls Sold, Returned and Damaged.
    // These sums ignore the row limit chosen above, so they do not change with the radio buttons.
    const std::pair<int, const char*> totals[] = {{2, "StaticTextInventoryTotalSells"},
                                                  {3, "StaticTextInventoryTotalReturn"},
                                                  {4, "StaticTextInventoryTotalDamage"}};
    for (const auto& [type, label] : totals) {
        double total = 0.0;
        if (auto rs = db().sqlSelect(
                "select sum(SellingPrice) as num from inventoryMovement where ProductID = ? and "
                "movementType = ?",
                {CurrentProductID, type});
            rs && !rs->eof())
            total = rs->field("num").doubleValue();
        staticText(label)->setText(ModUtil::cFormat(total, kMoney));
    }
    updateMatrixTab(balance);
    setControlVisible("ProgressWheelBusy", false);
}

// The limit is not passed on: updateInventoryList reads the radio buttons itself, so the three
// handlers are alike and each one also refreshes the layers and totals.
void ProductWindow::rbInventoryMovementLast100_Action() {
    updateInventoryList();
}
void ProductWindow::rbInventoryMovementLast300_Action() {
    updateInventoryList();
}
void ProductWindow::rbInventoryMovementLastAll_Action() {
    updateInventoryList();
}

// The cells keep the plain database text, and formatting happens only while drawing. True means
// the text has been drawn here; false leaves the column to the list.
bool ProductWindow::ListBoxInventoryList_CellTextPaint(QPainter& g, int row, int column, int, int y) {
    auto* list = listBox("ListBoxInventoryList");
    if (column == 4) {
        productpaint::drawRight(list, column, g, ModUtil::cFormat(list->cell(row, column).toDouble(), kMoney),
                                y);
        return true;
    }
    if (column == 5 || column == 6) {
        productpaint::drawRight(list, column, g, list->cell(row, column), y);
        return true;
    }
    return false;
}

// Cell 3 keeps the type's number and only its drawing shows a name, so code reading the cell still
// gets a number.
bool ProductWindow::ListBoxInventoryMovement_CellTextPaint(QPainter& g, int row, int column, int x, int y) {
    auto* list = listBox("ListBoxInventoryMovement");
    switch (column) {
    case 3:
        g.drawText(x, y, movementTypeName(list->cell(row, column).toInt()));
        return true;
    case 5:
    case 6:
        productpaint::drawRight(list, column, g, list->cell(row, column), y);
        return true;
    case 8:
        productpaint::drawRight(list, column, g, ModUtil::cFormat(list->cell(row, column).toDouble(), kMoney),
                                y);
        return true;
    default:
        return false;
    }
}
