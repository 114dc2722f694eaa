// The navigation bar (page labels, hover fill, Close), the purchase-order pages' timers and the
// entry page's input switch and clearing, which the opening and the bar use.
#include "app/App.h"
#include "common/ModUtil.h"
#include "platform/ComboBox.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "products/ProductSql.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"

namespace {

// The resting fill that the exit handlers put back and the hover fill that the enter handlers set.
// Leaving a box sets the resting colour outright, whatever fill the box had before the pointer
// came in.
const QColor kBoxFill(0x45, 0x45, 0x45);
const QColor kBoxHover(0x53, 0xBC, 0x1D);

void fillBox(ProductWindow& w, const char* name, const QColor& fill) {
    if (auto* box = w.control<platform::RoundRectangle>(name))
        box->setFillColor(fill);
}

// Pages by index: 0 product setup, 1 suppliers, 2 order entry, 3 order management.
// matrixTabShownAgain compares the panel's value with 0, so a change in page order must be made
// there too.
void showPage(ProductWindow& w, int page, const QString& title) {
    if (auto* pages = w.control<platform::PagePanel>("PagePanelFunction"))
        pages->setValue(page);
    w.setWindowTitle(title);
}

} // namespace

// The argument serves twice: pasted into the handler's name and, as a string, as the name the
// control is looked up by. RoundRectangle1 gives RoundRectangle1_MouseEnter, which fills the
// control "RoundRectangle1", so the two must stay spelled alike.
#define PRODUCT_NAV_BOX(Box)                                                                                 \
    void ProductWindow::Box##_MouseEnter() {                                                                 \
        fillBox(*this, #Box, kBoxHover);                                                                     \
    }                                                                                                        \
    void ProductWindow::Box##_MouseExit() {                                                                  \
        fillBox(*this, #Box, kBoxFill);                                                                      \
    }
PRODUCT_NAV_BOX(RoundRectangle1)
PRODUCT_NAV_BOX(RoundRectangle2)
PRODUCT_NAV_BOX(RoundRectangle3)
PRODUCT_NAV_BOX(RoundRectangle4)
PRODUCT_NAV_BOX(RoundRectangle5)
#undef PRODUCT_NAV_BOX

bool ProductWindow::cmdProduct_MouseDown(int, int) {
    showPage(*this, 0, "Product Setup");
    // Has to follow showPage: it reads the page now in front and refreshes the matrix only on page
    // 0 with tab 3 chosen.
    matrixTabShownAgain();
    if (auto* f = editField("searchText"))
        f->setFocus();
    return false;
}

bool ProductWindow::cmdSupplier_MouseDown(int, int) {
    showPage(*this, 1, "Supplier Setup");
    fillSupplierList("ALL");
    if (auto* f = editField("EditFieldSupplierSearch"))
        f->setFocus();
    return false;
}

bool ProductWindow::cmdPurchaseOrder_MouseDown(int, int) {
    showPage(*this, 2, "Produce P.O.");
    // The box's change handlers look up a supplier and fill the contact labels unless this flag is
    // false, so it stays off while the rows are replaced.
    isPOSupplierSearchable = false;
    fillPOSupplierBox();
    isPOSupplierSearchable = true;
    setControlEnabled("pbPOAddProduct", false);
    clearPOField();
    return false;
}

bool ProductWindow::cmdPurchaseOrderManage_MouseDown(int, int) {
    showPage(*this, 3, "Manage P.O.");
    clearPOSearch();
    return false;
}

bool ProductWindow::cmdClose_MouseDown(int, int) {
    PosWindow::instance()->isProductWindowOpening = false;
    close();
    return false;
}

void ProductWindow::TimerStartSearch1_Action() {
    setControlVisible("ProgressWheelBusy", true);
    searchProduct();
    if (auto* t = control<platform::Timer>("TimerStartSearch1"))
        t->setMode(platform::Timer::ModeOff);
    setControlVisible("ProgressWheelBusy", false);
}

void ProductWindow::TimerStartSearchPO_Action() {
    // Stopped before the search starts, so one start of the timer leads to one search.
    if (auto* t = control<platform::Timer>("TimerStartSearchPO"))
        t->setMode(platform::Timer::ModeOff);
    searchPO();
}

void ProductWindow::enablePOField(bool enable) {
    for (const char* name :
         {"cbPOInfoSupplier", "EditFieldSearchTerm", "ListBoxSearch", "efPOProductPrice", "efPOProductQty",
          "efPOPaymentTerms", "efPOShippingTerms", "efPOCondition", "efPODeliveryDate"})
        setControlEnabled(name, enable);
}

// Leaves currentPOID alone: after a stored order the page is emptied, yet Print PO can still print
// that order. New PO and Cancel reset the number themselves.
void ProductWindow::clearPOField() {
    // Goes before the labels, because a change of this text can run the supplier look-up, and
    // whatever that writes is then wiped below.
    if (auto* supplier = comboBox("cbPOInfoSupplier"))
        supplier->setText(QString());
    for (const char* name : {"stPOInfoContactPerson", "stPOInfoPhone", "stPOInfoEmail", "stPOInfoAddress",
                             "stPOInfoEmail1", "stPOInfoPONum"})
        if (auto* label = staticText(name))
            label->setText(QString());
    for (const char* name : {"efPOPaymentTerms", "efPOShippingTerms", "efPOCondition", "efPODeliveryDate",
                             "EditFieldSearchTerm", "efPOProductPrice", "efPOProductQty"})
        if (auto* field = editField(name))
            field->setText(QString());
    // savePO reads the order lines from this list, so a save must be finished before the page is
    // cleared.
    if (auto* items = listBox("lbPOItemList"))
        items->deleteAllRows();
}

// The word ALL, in any letter case, lists every supplier instead of being searched for as part of
// a name. Without an open database the list keeps its rows.
void ProductWindow::fillSupplierList(const QString& filter) {
    App* app = App::instance();
    if (!app || !app->posDB)
        return;
    // The typed name is bound, and matches as itself ("%" and "_" included) in any letter case.
    auto rs = platform::sameFolded(filter, QStringLiteral("ALL"))
                  ? app->posDB->sqlSelect("select id, suppliername from supplierinfo")
                  : app->posDB->sqlSelect("select id, suppliername from supplierinfo where "
                                          "casefold(Suppliername) like ?" +
                                              productsql::kEscape,
                                          {productsql::foldedContains(filter)});
    ModUtil::PopulateListBox(listBox("ListboxSupplierList"), staticText("StaticText6"), rs.get());
    // The supplier in the form stays highlighted while it is listed, so list and form agree.
    selectShownSupplier();
}
