// The purchase-order management page: the order and item lists with their filters and badges,
// and the actions on them (print, void, undo void, force complete, void and edit items, set
// delivery, build stock). Each action's write is checked, and a list cell takes its new value
// only after the write was stored.
//
// An order: Pending (0) -> Void (2) by pbPOVoid_Action and back by the same button;
// Pending -> Completed (1) by pbPOVoid1_Action, or by pbPOBuildInventory_Action once nothing
// of it is owed (every item in Stock or Void); Completed -> Pending by pbPOBuildInventory_Action
// when a build splits an undelivered rest off one of its items. An item: Pending (0) -> Void (3)
// by pbPOVoidItem_Action; Pending or Partial-Delivery (4) -> Partial-Delivery or Delivered (1)
// by pbPOSetDelivered_Action; Delivered or Partial-Delivery -> Stock (2) by
// pbPOBuildInventory_Action (the undelivered rest becoming a new Pending item).
#include <QFontInfo>
#include <QPainter>
#include <functional>
#include <optional>

#include "app/App.h"
#include "common/ModUtil.h"
#include "model/InventoryManager.h"
#include "model/ModDatabase.h"
#include "model/SizeColorMatrix.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "products/ProductSql.h"
#include "products/ListPaint.h"
#include "products/ProductWindow.h"
#include "products/StockStore.h"
#include "products/WindowPOItem.h"

namespace {

constexpr int EventCreateInventory = 32;

platform::Database& db() {
    return *App::instance()->posDB;
}

// A status code's word and badge colours.
struct StatusBadge {
    const char* word;
    QColor fill;
    QColor text;
};
const QColor kOrange(0xEC, 0x7A, 0x41), kGreen(0xB1, 0xD5, 0x64), kGreyBadge(0x80, 0x80, 0x80),
    kYellow(0xFF, 0xD7, 0x14), kWhite(0xFF, 0xFF, 0xFF), kDark(0x32, 0x32, 0x32);

const StatusBadge* orderBadge(const QString& code) {
    static const StatusBadge badges[] = {
        {"Pending", kOrange, kWhite}, {"Completed", kGreen, kDark}, {"Void", kGreyBadge, kWhite}};
    bool ok = false;
    const int c = code.toInt(&ok);
    return ok && c >= 0 && c <= 2 ? &badges[c] : nullptr;
}

const StatusBadge* itemBadge(const QString& code) {
    static const StatusBadge badges[] = {{"Pending", kOrange, kWhite},
                                         {"Delivered", kYellow, kDark},
                                         {"Stock", kGreen, kDark},
                                         {"Void", kGreyBadge, kWhite},
                                         {"Partial-Delivery", kYellow, kDark}};
    bool ok = false;
    const int c = code.toInt(&ok);
    return ok && c >= 0 && c <= 4 ? &badges[c] : nullptr;
}

constexpr int kBadgePadding = 3;
constexpr int kSmallestBadgeText = 8;

void paintBadge(QPainter& g, platform::ListBox* list, int column, int x, int y, const StatusBadge* badge) {
    if (!badge)
        return;
    const int width = list->columnWidth(column);
    g.setPen(Qt::NoPen);
    g.setBrush(badge->fill);
    g.drawRoundedRect(QRectF(x, y - 12, width - 9, list->defaultRowHeight() - 13), 8, 8);
    // The word stays whole inside its badge: a longer word gets a smaller bold face.
    const int room = width - 9 - 2 * kBadgePadding;
    QFont bold = g.font();
    bold.setBold(true);
    if (bold.pixelSize() <= 0)
        bold.setPixelSize(QFontInfo(bold).pixelSize());
    const QString word = badge->word;
    while (QFontMetrics(bold).horizontalAdvance(word) > room && bold.pixelSize() > kSmallestBadgeText)
        bold.setPixelSize(bold.pixelSize() - 1);
    g.setFont(bold);
    g.setPen(badge->text);
    const int wordWidth = g.fontMetrics().horizontalAdvance(word);
    g.drawText(x + (width - 9 - wordWidth) / 2, y, word);
}

// The order ID of the list's cell as a strict whole number; 0 when the cell holds none.
int idOf(const QString& cell) {
    bool ok = false;
    const int id = cell.trimmed().toInt(&ok);
    return ok ? id : 0;
}

// The order's status as stored; nothing when its row cannot be read.
std::optional<int> storedOrderStatus(int poID) {
    auto rs = db().sqlSelect("select status from PO where id = ?", {poID});
    if (!rs || rs->eof())
        return std::nullopt;
    return rs->field("status").integerValue();
}

// A question that acts on an order names it: its number and its supplier.
QString namingOrder(const QString& question, int poID, const QString& supplier) {
    return question + "\n\n" + ModUtil::formatPONumber(poID) + " (" + supplier + ")";
}

// What an item button may do on an order of the status: a void order takes nothing; a
// completed one takes no delivery and no change of its items, while the items delivered
// before it was completed may still be built into stock.
enum class ItemWork { Change, Build };
bool orderTakes(int status, ItemWork work) {
    return status == 0 || (status == 1 && work == ItemWork::Build);
}

// The message of an order that refuses a button, as its stored status says.
void refuseClosedOrder(int poID, int status) {
    const QString number = ModUtil::formatPONumber(poID);
    platform::msgBox(status == 2
                         ? number + " is void: nothing can be delivered, built into stock, completed or "
                                    "changed on it. Undo Void opens it again."
                         : number + " is completed: nothing more can be delivered or changed on it.");
}

// Whether the order of the selected items takes the work, read from the database whatever the
// list shows; a refused order has said why. True when no item is selected (nothing happens).
bool itemsOrderTakes(platform::ListBox* items, ItemWork work) {
    for (int r = 0; r < items->rowCount(); ++r) {
        if (!items->selected(r))
            continue;
        const int poID = idOf(items->cell(r, 1));
        const std::optional<int> status = storedOrderStatus(poID);
        if (status && !orderTakes(*status, work)) {
            refuseClosedOrder(poID, *status);
            return false;
        }
        return true;
    }
    return true;
}

} // namespace

// ---- the lists ----

void ProductWindow::fillPOList(const QString& search) {
    setControlVisible("ProgressWheelBusy", true);
    QString sql = "select id, id, supplierName, creationDate, status, supplierID from PO";
    QVariantList params;
    QString condition;
    const bool all = platform::sameFolded(search, QStringLiteral("ALL"));
    if (!all) {
        condition = "casefold(Suppliername) like ?" + productsql::kEscape;
        params << productsql::foldedContains(search);
        // A plain whole number is an order number, and so is the number as printed ("PO-0000012").
        bool numeric = false;
        qint64 number = search.trimmed().toLongLong(&numeric);
        if (!numeric) {
            number = ModUtil::printedNumber(search, ModUtil::kPONumberPrefix);
            numeric = number >= 0;
        }
        if (numeric) {
            condition += " or id = ?";
            params << number;
        }
    }
    QStringList codes;
    if (checked("cbOPSearchOptionPending"))
        codes << "0";
    if (checked("cbOPSearchOptionCompleted"))
        codes << "1";
    if (checked("cbOPSearchOptionCancelled"))
        codes << "2";
    if (codes.size() < 3) {
        const QString status = "status in(" + codes.join(",") + " )";
        sql += all ? " where " + status : " where (" + condition + ") and  " + status;
    } else if (!all) {
        sql += " where " + condition;
    }
    auto rs = db().sqlSelect(sql, params);
    ModUtil::PopulateListBox(listBox("lbPOList"), staticText("StaticText9"), rs.get());
    setControlVisible("ProgressWheelBusy", false);
}

void ProductWindow::searchPO() {
    auto* orders = listBox("lbPOList");
    const QString chosenID = orders->cell(orders->listIndex(), 0);
    listBox("lbPOItemList1")->deleteAllRows();
    const QString text = editField("efSearchPO")->text();
    fillPOList(text.isEmpty() ? QStringLiteral("ALL") : text);
    // The order whose items are shown is the order selected: a single hit is chosen, and so is
    // the order chosen before while it is still listed. Otherwise no order is chosen and the
    // item list stays empty.
    int row = orders->rowCount() == 1 ? 0 : -1;
    for (int r = 0; row < 0 && !chosenID.isEmpty() && r < orders->rowCount(); ++r)
        if (orders->cell(r, 0) == chosenID)
            row = r;
    if (row >= 0)
        orders->setListIndex(row);
}

void ProductWindow::fillPOItemList(const QString& poID) {
    auto rs = db().sqlSelect("select id, poid, productID,productCode,productDescription, productColor, productSize, "
                             "quantity, price, status, deliveredQty from POItem where POID = ?",
                             {idOf(poID)});
    if (!rs)
        return;
    auto* list = listBox("lbPOItemList1");
    list->deleteAllRows();
    for (; !rs->eof(); rs->moveNext()) {
        list->addRow(QStringList{rs->field("id").stringValue(), rs->field("poid").stringValue(),
                                 rs->field("productID").stringValue(), rs->field("productCode").stringValue(),
                                 rs->field("productDescription").stringValue(),
                                 rs->field("productSize").stringValue() + "/" + rs->field("productColor").stringValue(),
                                 rs->field("quantity").stringValue(), rs->field("price").stringValue(),
                                 rs->field("status").stringValue(), rs->field("deliveredQty").stringValue()});
    }
    staticText("StaticText10")->setText(QString::number(list->rowCount()) + " Items");
}

void ProductWindow::efSearchPO_TextChange() {
    control<platform::Timer>("TimerStartSearchPO")->setMode(platform::Timer::ModeMultiple);
}

void ProductWindow::clearPOSearch() {
    auto* field = editField("efSearchPO");
    field->setText(QString());
    field->selectAll();
    field->setFocus();
    // An empty field set empty reports no change, and the search must run all the same.
    efSearchPO_TextChange();
}

void ProductWindow::cbOPSearchOptionPending_Action() {
    searchPO();
}

void ProductWindow::cbOPSearchOptionCancelled_Action() {
    searchPO();
}

void ProductWindow::cbOPSearchOptionCompleted_Action() {
    searchPO();
}

void ProductWindow::cbPOReceiveWarning_Action() {}

bool ProductWindow::lbPOList_CellBackgroundPaint(QPainter& g, int row, int column) {
    return listpaint::paintRow(g, listBox("lbPOList"), row, column);
}

bool ProductWindow::lbPOItemList1_CellBackgroundPaint(QPainter& g, int row, int column) {
    return listpaint::paintRow(g, listBox("lbPOItemList1"), row, column);
}

bool ProductWindow::lbPOList_CellTextPaint(QPainter& g, int row, int column, int x, int y) {
    g.setPen(QColor(0, 0, 0));
    auto* list = listBox("lbPOList");
    if (column == 1) {
        const QString number = ModUtil::formatPONumber(static_cast<int>(list->cell(row, 1).toDouble()));
        const int width = list->columnWidth(1);
        g.drawText(width / 2 - g.fontMetrics().horizontalAdvance(number) / 2 - 3, y, number);
        return true;
    }
    if (column == 4) {
        paintBadge(g, list, column, x, y, orderBadge(list->cell(row, 4)));
        return true;
    }
    return false;
}

bool ProductWindow::lbPOItemList1_CellTextPaint(QPainter& g, int row, int column, int x, int y) {
    g.setPen(QColor(0, 0, 0));
    if (column != 8)
        return false;
    auto* list = listBox("lbPOItemList1");
    paintBadge(g, list, column, x, y, itemBadge(list->cell(row, 8)));
    return true;
}

// The order chosen in the list, by a click, the arrow, Home, End or Page keys or a search, is the
// order whose items are shown, greyed when it is void, and the one the order buttons act on.
void ProductWindow::lbPOList_RowChosen(int row) {
    auto* list = listBox("lbPOList");
    fillPOItemList(list->cell(row, 0));
    // Its status as stored: another window may have changed it since the list was filled.
    if (const std::optional<int> stored = storedOrderStatus(idOf(list->cell(row, 0))))
        list->setCell(row, 4, QString::number(*stored));
    showOrderOpen(list->cell(row, 4) != "2");
}

void ProductWindow::showOrderOpen(bool open) {
    setControlEnabled("lbPOItemList1", open);
    control<platform::PushButton>("pbPOVoid")->setCaption(open ? "Void PO" : "Undo Void");
}

void ProductWindow::PushButton2_Action() {
    auto* list = listBox("lbPOList");
    const int row = list->listIndex();
    // Without a chosen order there is nothing to print.
    if (list->rowCount() == 0 || row < 0 || !list->selected(row))
        return;
    printPO(idOf(list->cell(row, 0)));
}

// ---- order actions ----

void ProductWindow::pbPOVoid_Action() {
    auto* list = listBox("lbPOList");
    const int row = list->listIndex();
    if (list->rowCount() == 0 || row < 0 || !list->selected(row))
        return;
    const int id = idOf(list->cell(row, 0));
    // The stored status decides, whatever the list cell shows.
    const std::optional<int> stored = storedOrderStatus(id);
    const QString status = stored ? QString::number(*stored) : list->cell(row, 4);
    list->setCell(row, 4, status);
    QString question;
    QString newStatus;
    if (status == "0") {
        question = "Are you sure you want to void this PO?";
        newStatus = "2";
    } else if (status == "2") {
        question = "Are you sure you want to undo void this PO?";
        newStatus = "0";
    } else {
        platform::msgBox(ModUtil::formatPONumber(id) + " is completed and cannot be voided.");
        return;
    }
    if (platform::msgBox(namingOrder(question, id, list->cell(row, 2)), 36) != platform::MsgYes)
        return;
    if (!stockstore::storeWrite("update PO set status = ? where id = ?", {newStatus.toInt(), id}))
        return;
    list->setCell(row, 4, newStatus);
    // A void order's items are greyed at once, and open again with it.
    showOrderOpen(newStatus != "2");
}

void ProductWindow::pbPOVoid1_Action() {
    auto* list = listBox("lbPOList");
    const int row = list->listIndex();
    if (list->rowCount() == 0 || row < 0 || !list->selected(row))
        return;
    const QString idText = list->cell(row, 0);
    const std::optional<int> stored = storedOrderStatus(idOf(idText));
    const int status = stored ? *stored : idOf(list->cell(row, 4));
    list->setCell(row, 4, QString::number(status));
    if (status != 0) {
        refuseClosedOrder(idOf(idText), status);
        return;
    }
    if (platform::msgBox(
            namingOrder("Are you sure you want to force complete this PO?", idOf(idText), list->cell(row, 2)),
            36) != platform::MsgYes)
        return;
    if (!stockstore::storeWrite("update PO set status = 1 where id = ?", {idOf(idText)}))
        return;
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->cell(r, 0) == idText) {
            list->setCell(r, 4, "1");
            break;
        }
    }
}

// ---- item actions ----

namespace {
// Walks the selected items from the top: a selected item that is not pending beeps and is
// passed over; `act` gets each pending one and answers false to stop the walk.
void forEachPendingItem(platform::ListBox* list, const std::function<bool(int row)>& act) {
    for (int r = 0; r < list->rowCount(); ++r) {
        if (!list->selected(r))
            continue;
        if (list->cell(r, 8) != "0") {
            platform::beep();
            continue;
        }
        if (!act(r))
            return;
    }
}
} // namespace

void ProductWindow::pbPOVoidItem_Action() {
    auto* list = listBox("lbPOItemList1");
    if (!itemsOrderTakes(list, ItemWork::Change))
        return;
    forEachPendingItem(list, [list](int r) {
        if (platform::msgBox("Are you sure you want to void the selected items?", 36) != platform::MsgYes)
            return true;
        if (!stockstore::storeWrite("update POItem set status = 3 where id = ?", {idOf(list->cell(r, 0))}))
            return false;
        list->setCell(r, 8, "3");
        return true;
    });
}

void ProductWindow::pbPOEditItem_Action() {
    auto* list = listBox("lbPOItemList1");
    if (!itemsOrderTakes(list, ItemWork::Change))
        return;
    forEachPendingItem(list, [this, list](int r) {
        auto* dialog = WindowPOItemEdit::instance();
        dialog->setup(idOf(list->cell(r, 0)), platform::Currency(ModUtil::MoneyToDouble(list->cell(r, 7))),
                      ModUtil::cellInteger(list->cell(r, 6)));
        platform::showModal(dialog, this);
        if (isPoItemChanged) {
            list->setCell(r, 7, QString::number(editedPOItemPrice.toDouble()));
            list->setCell(r, 6, QString::number(editedPOItemQty));
        }
        return true;
    });
}

void ProductWindow::pbPOSetDelivered_Action() {
    auto* list = listBox("lbPOItemList1");
    if (!itemsOrderTakes(list, ItemWork::Change))
        return;
    for (int r = 0; r < list->rowCount(); ++r) {
        if (!list->selected(r))
            continue;
        const QString status = list->cell(r, 8);
        if (status != "0" && status != "4") {
            platform::beep();
            continue;
        }
        const int id = idOf(list->cell(r, 0));
        const int ordered = static_cast<int>(list->cell(r, 6).toDouble());
        // A delivered quantity that was never written counts as 0.
        const int delivered = static_cast<int>(list->cell(r, 9).toDouble());
        auto* dialog = WindowPOItemDelivery::instance();
        dialog->setup(id, ordered, delivered);
        platform::showModal(dialog, this);
        if (!isPoItemChanged || editedPOItemQty == 0)
            continue;
        const int total = delivered + editedPOItemQty;
        if (total > ordered)
            continue;
        const int newStatus = total == ordered ? 1 : 4;
        // Status and quantity are one write: both stored or neither.
        if (!stockstore::storeWrite("update POItem set status = ?, deliveredQty = ? where id = ?", {newStatus, total, id}))
            return;
        list->setCell(r, 8, QString::number(newStatus));
        list->setCell(r, 9, QString::number(total));
    }
    if (list->view())
        list->update();
}

// ---- building stock ----

namespace {

// The order's status after a build turn, written in that turn's save scope: Completed once
// nothing of it is owed (every item in Stock or Void); a Completed order goes back to Pending
// when the turn split an undelivered rest off one of its items, so the units still owed are
// listed and reported as pending again. Any other order keeps its status. Nothing when the
// order cannot be read.
std::optional<int> settleOrder(int poID, bool restAdded) {
    auto po = db().sqlSelect("select status from PO where id = ?", {poID});
    auto owed =
        db().sqlSelect("select count(*) as num from POItem where poid = ? and status not in (2, 3)", {poID});
    if (!po || po->eof() || !owed || owed->eof())
        return std::nullopt;
    const int status = po->field("status").integerValue();
    int settled = status;
    if (status == 2) // a void order stays void
        return settled;
    if (owed->field("num").integerValue() == 0)
        settled = 1;
    else if (status == 1 && restAdded)
        settled = 0;
    if (settled != status)
        db().sqlExecute("update PO set status = ? where id = ?", {settled, poID});
    return settled;
}

// One delivered item built into stock in one save scope: its undelivered rest as a new
// Pending item, the stock layer and movement, the item's new status, the cell count, the user
// event and the order's status. False (nothing of it stored) when a write failed; the error
// was shown. `orderStatus` receives the order's status after the turn.
bool buildItem(const platform::RecordSet& item, int supplierID, const QString& supplierName, double cost,
               int delivered, std::optional<int>& orderStatus) {
    stockstore::StoreError error;
    bool stored = false;
    std::optional<int> settled;
    {
        platform::Database::SaveScope scope(db());
        const int itemID = item.field("ID").integerValue();
        const int poID = item.field("poID").integerValue();
        const int productID = item.field("productID").integerValue();
        const bool cell = item.field("sizeColorMatrixEnabled").booleanValue();
        const int x = item.field("sizeColorMatrixX").integerValue();
        const int y = item.field("sizeColorMatrixY").integerValue();
        const int rest = item.field("quantity").integerValue() - delivered;
        if (rest > 0) {
            platform::DatabaseRecord r;
            r.integerColumn("ID", ModDatabase::getMaxTableID("POItem") + 1);
            r.integerColumn("poID", poID);
            r.integerColumn("productID", productID);
            r.column("productDescription", item.field("productDescription").stringValue());
            r.column("productCode", item.field("productCode").stringValue());
            r.column("productColor", item.field("productColor").stringValue());
            r.column("productSize", item.field("productSize").stringValue());
            r.doubleColumn("price", item.field("price").doubleValue());
            r.integerColumn("quantity", rest);
            r.integerColumn("status", 0);
            r.integerColumn("deliveredQty", 0);
            r.booleanColumn("sizeColorMatrixEnabled", cell);
            r.integerColumn("sizeColorMatrixX", x);
            r.integerColumn("sizeColorMatrixY", y);
            db().insertRecord("POItem", r);
        }
        // The layer writer shows its own failure; it is not shown a second time here.
        if (error.ok() &&
            !App::instance()->im->saveInventory(supplierID, supplierName, cost, delivered, productID, cell, x, y))
            return false;
        if (error.ok())
            db().sqlExecute("update POItem set status = 2, quantity = ? where id = ?", {delivered, itemID});
        if (error.ok() && !scope.failed() && cell) {
            SizeColorMatrix matrix;
            matrix.loadSizeColorMatrix(productID);
            matrix.incrementData(x, y, delivered);
        }
        if (error.ok() && !scope.failed())
            ModDatabase::addUserEvent(EventCreateInventory, "Creating " + QString::number(delivered) + " items of " +
                                                                item.field("productDescription").stringValue());
        if (error.ok() && !scope.failed())
            settled = settleOrder(poID, rest > 0);
        if (error.ok() && !scope.failed())
            stored = scope.finish();
    }
    if (stored && settled)
        orderStatus = settled;
    return error.report(stored);
}

} // namespace

void ProductWindow::pbPOBuildInventory_Action() {
    auto* items = listBox("lbPOItemList1");
    auto* orders = listBox("lbPOList");
    if (!itemsOrderTakes(items, ItemWork::Build))
        return;
    QString poIDText;
    // The order's status after the last item built; nothing while none was built.
    std::optional<int> orderStatus;
    for (int r = 0; r < items->rowCount(); ++r) {
        if (!items->selected(r))
            continue;
        poIDText = items->cell(r, 1);
        const QString status = items->cell(r, 8);
        if (status != "1" && status != "4") {
            platform::beep();
            continue;
        }
        auto item = db().sqlSelect("select * from POItem where id = ?", {idOf(items->cell(r, 0))});
        // The stock comes from the order's own supplier, as its PO row names it.
        auto po = db().sqlSelect("select supplierID, supplierName from PO where id = ?", {idOf(poIDText)});
        if (!item || item->eof() || !po || po->eof()) {
            platform::beep();
            continue;
        }
        const int delivered = ModUtil::cellInteger(items->cell(r, 9));
        if (delivered <= 0) {
            platform::beep();
            continue;
        }
        if (!buildItem(*item, po->field("supplierID").integerValue(), po->field("supplierName").stringValue(),
                       ModUtil::MoneyToDouble(items->cell(r, 7)), delivered, orderStatus))
            continue;
        items->setCell(r, 8, "2");
    }
    if (orderStatus) {
        for (int r = 0; r < orders->rowCount(); ++r) {
            if (orders->cell(r, 0) == poIDText) {
                orders->setCell(r, 4, QString::number(*orderStatus));
                break;
            }
        }
    }
    if (!poIDText.isEmpty())
        fillPOItemList(poIDText);
}
