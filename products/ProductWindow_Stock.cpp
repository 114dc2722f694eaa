// The inventory tab's stock buttons: they open New Stock for the product in the form, and Void
// Stock or Stock Adjustment for the layer selected in the layer list.
#include "common/ModUtil.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "products/ProductWindow.h"
#include "products/StockDialogs.h"

namespace {

// The selected layer's ID, product, balance and cost as the list shows them; false when the
// list is empty (nothing happens) or no row is selected (beep).
struct ListedLayer {
    int id = 0;
    int productID = 0;
    int balance = 0;
    double cost = 0.0;
};

bool selectedLayer(ProductWindow& w, ListedLayer& layer) {
    auto* list = w.listBox("ListBoxInventoryList");
    if (!list || list->rowCount() == 0)
        return false;
    const int row = list->listIndex();
    if (row < 0 || !list->selected(row)) {
        platform::beep();
        return false;
    }
    layer.balance = static_cast<int>(list->cell(row, 6).toDouble());
    layer.id = static_cast<int>(list->cell(row, 0).toDouble());
    layer.productID = static_cast<int>(list->cell(row, 1).toDouble());
    layer.cost = ModUtil::MoneyToDouble(list->cell(row, 4));
    return true;
}

} // namespace

void ProductWindow::PushButtonNewStock_Action() {
    if (addingNewProduct || !tabsEnabled()) {
        platform::msgBox("Please save the product before you build inventory for it.");
        return;
    }
    auto* dialog = WindowStock::instance();
    dialog->setProductID(CurrentProductID);
    dialog->show();
    dialog->fillProductFields();
    updateProductList();
}

void ProductWindow::PushButtonNewStock1_Action() {
    ListedLayer layer;
    if (!selectedLayer(*this, layer))
        return;
    if (layer.balance <= 0) {
        platform::beep();
        return;
    }
    auto* dialog = WindowStockVoid::instance();
    dialog->show();
    dialog->setStockInfo(layer.id, layer.productID, layer.balance, layer.cost);
    dialog->fillProductFields();
}

void ProductWindow::pbAdjustment_Action() {
    ListedLayer layer;
    if (!selectedLayer(*this, layer))
        return;
    auto* dialog = WindowStockAdjust::instance();
    dialog->show();
    dialog->setStockInfo(layer.id, layer.productID, layer.balance, layer.cost);
    dialog->fillProductFields();
}
