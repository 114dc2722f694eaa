// The product window: its one instance and the controls built so far.
#include "products/ProductWindow.h"

#include <QPointer>

#include "app/App.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/StaticText.h"

namespace {
QPointer<ProductWindow> g_productWindow;
} // namespace

ProductWindow::ProductWindow(QWidget* parent) : platform::Window(parent) {
    setObjectName("ProductWindow");
    setWindowTitle("Product");
    auto* central = new QWidget(this);
    setCentralWidget(central);

    StaticTextProductInfoTaxedPrice = new platform::StaticText(central);
    StaticTextProductInfoTaxedPrice->setText("Taxed Price");
    registerControl("StaticTextProductInfoTaxedPrice", StaticTextProductInfoTaxedPrice);
    StaticTextTaxedPrice = new platform::StaticText(central);
    registerControl("StaticTextTaxedPrice", StaticTextTaxedPrice);

    // The four pages (product, supplier, purchase-order entry and management), the supplier
    // list and the purchase-order search field the register prepares before showing the window.
    auto* pages = new platform::PagePanel(central);
    pages->setPageCount(4);
    registerControl("PagePanelFunction", pages);
    auto* suppliers = new platform::ListBox(pages->page(1));
    suppliers->setColumnCount(2);
    registerControl("ListboxSupplierList", suppliers);
    registerControl("efSearchPO", new platform::EditField(pages->page(3)));
}

void ProductWindow::fillSupplierList(const QString& filter) {
    auto* list = control<platform::ListBox>("ListboxSupplierList");
    if (!list || !App::instance() || !App::instance()->posDB)
        return;
    list->deleteAllRows();
    auto rs =
        filter == "ALL"
            ? App::instance()->posDB->sqlSelect("select id, suppliername from supplierinfo")
            : App::instance()->posDB->sqlSelect(
                  "select id, suppliername from supplierinfo where instr(suppliername, ?) > 0", {filter});
    for (; rs && !rs->eof(); rs->moveNext())
        list->addRow(QStringList{rs->field("id").stringValue(), rs->field("suppliername").stringValue()});
}

ProductWindow::~ProductWindow() = default;

ProductWindow* ProductWindow::instance() {
    if (!g_productWindow) {
        g_productWindow = new ProductWindow();
        g_productWindow->Event_Open();
    }
    return g_productWindow;
}

bool ProductWindow::exists() {
    return !g_productWindow.isNull();
}

void ProductWindow::destroyInstance() {
    delete g_productWindow.data();
}

void ProductWindow::Event_Open() {}
