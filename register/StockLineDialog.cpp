// The line dialogs' instances and their cancel.
#include "register/StockLineDialog.h"

#include "model/Product.h"
#include "register/PosWindow.h"

StockLineDialog::StockLineDialog(const QString& objectName, QWidget* parent) : platform::Window(parent) {
    setObjectName(objectName);
    setCentralWidget(new QWidget(this));
}

void StockLineDialog::cancelSell() {
    if (std::shared_ptr<Product> p = product()) {
        p->confirmSell = false;
        p->qty = 0;
        p->discount = "0";
        p->sellingPriceAdjusted = 0;
    }
    close();
}

WindowStockLinePreparation::WindowStockLinePreparation() : StockLineDialog("WindowStockLinePreparation") {}

std::shared_ptr<Product> WindowStockLinePreparation::product() const {
    return PosWindow::instance()->searchedProduct;
}

WindowStockLineUpdate::WindowStockLineUpdate() : StockLineDialog("WindowStockLineUpdate") {}

std::shared_ptr<Product> WindowStockLineUpdate::product() const {
    return PosWindow::instance()->selectedProduct;
}
