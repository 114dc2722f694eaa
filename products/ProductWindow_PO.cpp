// The purchase-order entry page: New PO, the supplier look-up, adding and removing lines, Save
// (the order and its lines in one commit, before the print question), Cancel and Print PO.
//
// The page's states: idle (inputs disabled) -- pbPOSave_Action, pbPOCancel_Action;
// entering (inputs enabled, currentPOID 0) -- pbPONewPO_Action; saved (idle with currentPOID
// set, so Print PO prints it) -- pbPOSave_Action after a stored order.
#include <QDateTime>
#include <QPainter>
#include <climits>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "model/Product.h"
#include "model/Supplier.h"
#include "platform/ComboBox.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/StaticText.h"
#include "products/ListPaint.h"
#include "products/ProductWindow.h"
#include "products/StockStore.h"
#include "platform/Clock.h"

namespace {

constexpr char kMoney[] = "-###,###,##0.00";

platform::Database& db() {
    return *App::instance()->posDB;
}

} // namespace

void ProductWindow::pbPONewPO_Action() {
    clearPOField();
    enablePOField(true);
    currentPOID = 0;
    staticText("stPOInfoPONum")->setText(ModUtil::formatPONumber(ModDatabase::getMaxTableID("PO") + 1));
    auto* search = editField("EditFieldSearchTerm");
    search->setFocus();
    search->selectAll();
}

void ProductWindow::pbPOCancel_Action() {
    clearPOField();
    enablePOField(false);
    currentPOID = 0;
}

void ProductWindow::pbPONewPO1_Action() {
    if (currentPOID != 0)
        printPO(currentPOID);
}

void ProductWindow::pbPOSave_Action() {
    // A refused save keeps the page as it is, so the lines can be mended and saved again.
    if (!savePO()) {
        currentPOID = 0;
        return;
    }
    if (platform::msgBox("Do you want to print this PO?", 36) == platform::MsgYes)
        printPO(currentPOID);
    clearPOField();
    enablePOField(false);
}

// ---- the supplier look-up ----

void ProductWindow::fillPOSupplierBox() {
    auto* box = comboBox("cbPOInfoSupplier");
    box->deleteAllRows();
    for (const Supplier::Listed& s : Supplier::pickList())
        box->addRow(s.text, s.id);
}

namespace {
// Loads the supplier the box stands for, by the ID its row keeps, so two suppliers of one name
// (a file from before names had to differ) stay apart. A name typed that no row shows (a
// supplier stored after the box was filled) is looked up when exactly one supplier has its key.
bool loadPOSupplier(ProductWindow& w, Supplier& into) {
    auto* box = w.comboBox("cbPOInfoSupplier");
    const QString text = box->currentText();
    const int row = stockstore::shownSupplierRow(box);
    if (row >= 0)
        return into.loadSupplierByID(box->rowTag(row).toInt());
    Supplier found;
    if (!found.loadSupplierBySameName(text) || found.nameTakenByAnother(text) != false)
        return false;
    into = found;
    return true;
}

// Fills the contact labels from the supplier the box stands for. A supplier object of the
// page's own is used: the supplier page's chosen supplier stays as it is.
void lookUpPOSupplier(ProductWindow& w) {
    if (!w.isPOSupplierSearchable)
        return;
    Supplier found;
    if (!loadPOSupplier(w, found))
        return;
    w.staticText("stPOInfoContactPerson")->setText(found.ContactPersonFirstName);
    w.staticText("stPOInfoAddress")->setText(found.Address);
    w.staticText("stPOInfoEmail")->setText(found.EmailAddress);
    w.staticText("stPOInfoPhone")->setText(found.ContactNumber1);
}
} // namespace

void ProductWindow::cbPOInfoSupplier_Change() {
    lookUpPOSupplier(*this);
}

void ProductWindow::cbPOInfoSupplier_TextChanged() {
    lookUpPOSupplier(*this);
}

void ProductWindow::cbPOInfoSupplier_LostFocus() {
    lookUpPOSupplier(*this);
}

bool ProductWindow::cbPOInfoSupplier_KeyDown(const QString& key) {
    const int code = listpaint::keyCode(key);
    if (code == 13 || code == 3)
        lookUpPOSupplier(*this);
    return false;
}

// ---- lines ----

void ProductWindow::addPOItemToList() {
    auto* qtyField = editField("efPOProductQty");
    auto* priceField = editField("efPOProductPrice");
    const std::shared_ptr<Product> p = selectedPOProduct;
    if (!p || p->id == 0) {
        platform::msgBox("Please pick a product first.");
        return;
    }
    const std::optional<int> units = stockstore::orderQuantity(qtyField->text());
    if (!units)
        return;
    const std::optional<double> unitPrice = stockstore::orderPrice(priceField->text());
    if (!unitPrice)
        return;
    const double qty = *units;
    const double price = *unitPrice;
    // The line carries a cell only when the user confirmed one.
    const bool cell = p->sizeColorMatrixEnabled && p->sizeColorSelected;
    auto* list = listBox("lbPOItemList");
    list->addRow(QStringList{QString::number(p->id), p->code, p->description, p->colour, p->size,
                             QString::number(*units), priceField->text(), ModUtil::cFormat(price * qty, kMoney),
                             cell ? "1" : "0", QString::number(cell ? p->matrixX : 0),
                             QString::number(cell ? p->matrixY : 0)});
    priceField->setText(QString());
    qtyField->setText(QString());
    setControlEnabled("pbPOAddProduct", false);
    auto* search = editField("EditFieldSearchTerm");
    search->setFocus();
    search->selectAll();
}

bool ProductWindow::efPOProductQty_KeyDown(const QString& key) {
    const int code = listpaint::keyCode(key);
    if (code == 13 || code == 3) {
        addPOItemToList();
        return true;
    }
    return false;
}

void ProductWindow::pbPOAddProduct_Action() {
    addPOItemToList();
}

bool ProductWindow::lbPOItemList_CellBackgroundPaint(QPainter& g, int row, int column) {
    return listpaint::paintRow(g, listBox("lbPOItemList"), row, column);
}

bool ProductWindow::lbPOItemList_KeyDown(const QString& key) {
    auto* list = listBox("lbPOItemList");
    if (listpaint::keyCode(key) == 8 && list->listIndex() >= 0)
        list->removeRow(list->listIndex());
    return false;
}

void ProductWindow::pbRemove_Action() {
    auto* list = listBox("lbPOItemList");
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->selected(r)) {
            list->removeRow(r);
            return;
        }
    }
}

// ---- saving ----

bool ProductWindow::savePO() {
    setControlVisible("ProgressWheelBusy", true);
    Supplier supplier;
    if (!loadPOSupplier(*this, supplier)) {
        setControlVisible("ProgressWheelBusy", false);
        platform::msgBox("Please select a supplier");
        return false;
    }
    auto* list = listBox("lbPOItemList");
    stockstore::StoreError error;
    bool stored = false;
    int poID = 0;
    {
        platform::Database::SaveScope scope(db());
        poID = ModDatabase::getMaxTableID("PO") + 1;
        platform::DatabaseRecord po;
        po.integerColumn("ID", poID);
        po.column("creationDate", platform::sqlDateTime(platform::currentDateTime()));
        po.integerColumn("supplierID", supplier.ID);
        po.column("supplierName", supplier.SupplierName);
        po.integerColumn("userID", ModAppProperties::UserID);
        po.doubleColumn("total", 0);
        po.integerColumn("status", 0);
        po.column("paymentTerms", editField("efPOPaymentTerms")->text());
        po.column("shippingTerms", editField("efPOShippingTerms")->text());
        po.column("condition", editField("efPOCondition")->text());
        po.column("deliveryDate", editField("efPODeliveryDate")->text());
        db().insertRecord("PO", po);
        for (int r = 0; r < list->rowCount() && error.ok(); ++r) {
            platform::DatabaseRecord item;
            item.integerColumn("ID", ModDatabase::getMaxTableID("POItem") + 1);
            item.integerColumn("poID", poID);
            item.integerColumn("productID", list->cell(r, 0).toInt());
            item.column("productCode", list->cell(r, 1));
            item.column("productDescription", list->cell(r, 2));
            item.column("productColor", list->cell(r, 3));
            item.column("productSize", list->cell(r, 4));
            item.integerColumn("quantity", static_cast<qint64>(ModUtil::MoneyToDouble(list->cell(r, 5))));
            item.doubleColumn("price", ModUtil::MoneyToDouble(list->cell(r, 6)));
            item.integerColumn("status", 0);
            // Nothing is delivered yet: a stored 0, never an empty value.
            item.integerColumn("deliveredQty", 0);
            item.integerColumn("sizeColorMatrixEnabled", list->cell(r, 8).toInt());
            item.integerColumn("sizeColorMatrixX", list->cell(r, 9).toInt());
            item.integerColumn("sizeColorMatrixY", list->cell(r, 10).toInt());
            db().insertRecord("POItem", item);
        }
        if (error.ok() && !scope.failed())
            stored = scope.finish();
    }
    setControlVisible("ProgressWheelBusy", false);
    if (!error.report(stored))
        return false;
    currentPOID = poID;
    return true;
}
