// The product window's life: its one instance, its opening (field names, captions, lookup
// lists, idle state), activation, Escape and closing, which destroys it.
#include "products/ProductWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <algorithm>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/Product.h"
#include "model/SizeColorMatrix.h"
#include "model/Supplier.h"
#include "platform/ComboBox.h"
#include "platform/ControlEvents.h"
#include "platform/EditField.h"
#include "platform/KeyCodes.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "platform/WindowFrame.h"
#include "register/PosWindow.h"

namespace Prefs = ModAppProperties;

namespace {
QPointer<ProductWindow> g_productWindow;
} // namespace

ProductWindow::ProductWindow(QWidget* parent) : platform::Window(parent) {
    setObjectName("ProductWindow");
    setWindowTitle("Product Setup");
    // A fixed, minimisable window; closing it ends this instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // Escape closes this window; the register behind it must not also act on that press. The
    // function keys stay the register's.
    keepOwnKey(platform::KeyCodes::Escape);
    CreateControls();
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
    Window::destroy(g_productWindow.data());
}

void ProductWindow::loadFieldNames() {
    auto rs = App::instance()->posDB->sqlSelect("select * from CompanyPreference");
    if (rs && !rs->eof()) {
        Prefs::setProductFieldNames(*rs);
        return;
    }
    Prefs::Pref_ProductCustomizeField1 = "Custom Field";
    Prefs::Pref_ProductCustomizeField2 = "Custom Field";
    Prefs::Pref_NewColorName = ModLang::L_Color();
    Prefs::Pref_NewSizeName = ModLang::L_Size();
    Prefs::Pref_ProductCustomizeField5 = "Custom Field";
    Prefs::Pref_NewProductCodeName = ModLang::L_ProductCode();
    Prefs::Pref_NewDescriptionName = ModLang::L_Description();
}

void ProductWindow::applyFieldCaptions() {
    const auto set = [this](const char* name, const QString& text) {
        if (auto* t = staticText(name))
            t->setText(text);
    };
    set("StaticTextProductInfoCustomize1", Prefs::Pref_ProductCustomizeField1);
    set("StaticTextProductInfoCustomize2", Prefs::Pref_ProductCustomizeField2);
    set("StaticTextProductInfoCustomize5", Prefs::Pref_ProductCustomizeField5);
    set("StaticTextCustomizeField", Prefs::Pref_ProductCustomizeField1);
    set("StaticTextCustomizeField2", Prefs::Pref_ProductCustomizeField2);
    set("StaticTextCustomizeField5", Prefs::Pref_ProductCustomizeField5);
    // A standard field whose stored name is the English word shows the localised word.
    const auto standard = [](const QString& stored, const char* english, const QString& word) {
        return stored == english ? word : stored;
    };
    const QString color = standard(Prefs::Pref_NewColorName, "Color", ModLang::L_Color());
    set("StaticTextProductInfoColor", color);
    set("StaticTextOthersColor", color);
    const QString size = standard(Prefs::Pref_NewSizeName, "Size", ModLang::L_Size());
    set("StaticTextProductInfoSize", size);
    set("StaticTextOthersSize", size);
    set("StaticTextProductInfoProductCode",
        standard(Prefs::Pref_NewProductCodeName, "Product Code", ModLang::L_ProductCode()));
    set("StaticTextProductInfoDescription",
        standard(Prefs::Pref_NewDescriptionName, "Description", ModLang::L_Description()));
}

void ProductWindow::applyTaxSetting() {
    StaticTextTaxedPrice->setVisible(!Prefs::Pref_TaxOption1);
    StaticTextProductInfoTaxedPrice->setVisible(!Prefs::Pref_TaxOption1);
}

void ProductWindow::Event_Open() {
    const QScopedValueRollback<bool> filling(fillingForm_, true);
    MenuBarMac::showUnlessFullScreen(this);
    // The window is made anew after each close: each one follows the settings, not only the
    // first.
    applyTaxSetting();
    loadFieldNames();
    applyFieldCaptions();
    setWindowTitle(ModLang::L_ProductSetup());

    const auto caption = [this](const char* name, const QString& text) {
        if (QWidget* w = controlWidget(name)) {
            if (auto* st = qobject_cast<platform::StaticText*>(w))
                st->setText(text);
            else
                w->setProperty("text", text);
        }
    };
    caption("cmdNewProduct", ModLang::L_NewProduct());
    caption("cmdCopyAsNewProduct", ModLang::L_CopyAsNewProduct());
    caption("StaticTextProductInfoBarcode", ModLang::L_Barcode());
    caption("StaticTextProductInfoCost", ModLang::L_Cost());
    caption("StaticTextProductInfoSellingPrice", ModLang::L_SellingPrice());
    caption("StaticTextProductInfoFamily", ModLang::L_Family());
    caption("StaticTextProductInfoCategory", ModLang::L_Category());
    caption("cmdConfirm", ModLang::L_Save());
    caption("cmdCancel", ModLang::L_Cancel());

    setChecked("cbPOReceiveWarning", Prefs::Pref_ShowPOManagementWarning);

    ModUtil::fillComboBoxItem(comboBox("ComboBoxColor"), "Color", "item");
    ModUtil::fillComboBoxItem(comboBox("ComboBoxSize"), "Size", "item");
    ModUtil::fillComboBoxItem(comboBox("ComboBoxCategory"), "ProductCategory", "item");
    ModUtil::fillComboBoxItem(comboBox("ComboBoxFamily"), "Family", "item");
    ModUtil::fillComboBoxItem(comboBox("ComboBoxCustomize1"), "CustomizeField1", "item");
    ModUtil::fillComboBoxItem(comboBox("ComboBoxCustomize2"), "CustomizeField2", "item");
    ModUtil::fillComboBoxItem(comboBox("ComboBoxCustomize5"), "CustomizeField5", "item");
    fillMatrixTemplate();

    setChecked("cbSearchShowFilter", Prefs::Pref_ShowSearchFilter);
    setControlEnabled("pbPOAddProduct", false);
    if (auto* t = control<platform::Timer>("TimerStartSearch"))
        t->setMode(platform::Timer::ModeOff);
    if (auto* t = control<platform::Timer>("TimerStartSearchPO"))
        t->setMode(platform::Timer::ModeOff);
    enablePOField(false);
    // No supplier is chosen yet and Save has none to write to: the supplier fields stay greyed
    // until a listed supplier is clicked or New Supplier makes one, so nothing typed is dropped.
    enableSupplierField(false);
    // The product form is greyed while it holds no product, yet its labels still rename their
    // fields, the "+" labels add values to their lists and the margin label switches its kind:
    // none of them edits a product (their handlers see to that on a greyed form).
    for (const char* name :
         {"StaticTextProductInfoProductCode", "StaticTextProductInfoDescription",
          "StaticTextProductInfoColor", "StaticTextProductInfoSize", "StaticTextProductInfoCustomize1",
          "StaticTextProductInfoCustomize2", "StaticTextProductInfoCustomize5",
          "StaticTextProductInfoProfitMargin", "StaticTextProfit"})
        if (auto* label = staticText(name))
            label->takesGreyedPress = true;
    for (QWidget* plus : controlArray("cmdAddProductValue"))
        if (auto* events = platform::ControlEvents::of(plus))
            events->takesGreyedPress = true;
    setTabsEnabled(false);
    if (auto* search = editField("searchText")) {
        search->setFocus();
        search->selectAll();
    }

    if (auto* list = listBox("ListBoxProductList")) {
        list->setHeading(0, "ID");
        list->setHeading(1, staticText("StaticTextProductInfoProductCode")->text());
        list->setHeading(2, staticText("StaticTextProductInfoDescription")->text());
        list->setHeading(3, staticText("StaticTextProductInfoCustomize2")->text());
        list->setHeading(4, staticText("StaticTextProductInfoColor")->text());
        list->setHeading(5, staticText("StaticTextProductInfoSize")->text());
        list->setHeading(6, ModLang::L_SellingPrice());
        list->setHeading(7, ModLang::L_Inventory());
    }
    if (auto* filter = popupMenu("PopupMenuFilter")) {
        filter->addRow(staticText("StaticTextProductInfoCustomize1")->text(), QStringLiteral("customizeField1"));
        filter->addRow(staticText("StaticTextProductInfoCustomize2")->text(), QStringLiteral("customizeField2"));
        filter->addRow(staticText("StaticTextProductInfoCustomize5")->text(), QStringLiteral("customizeField5"));
    }
    scMatrix = std::make_shared<SizeColorMatrix>();
    selectedPOProduct = std::make_shared<Product>();
}

void ProductWindow::Event_Activate() {
    MenuBarMac::showUnlessFullScreen(this);
    PosWindow::instance()->isProductWindowOpening = true;
    matrixTabShownAgain();
}

bool ProductWindow::Event_KeyDown(const QString& key) {
    if (!key.isEmpty() && key.at(0).unicode() == 27) {
        PosWindow::instance()->isProductWindowOpening = false;
        close();
    }
    return false;
}

void ProductWindow::changeEvent(QEvent* e) {
    platform::Window::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void ProductWindow::keyPressEvent(QKeyEvent* e) {
    if (!Event_KeyDown(platform::keyText(e)))
        platform::Window::keyPressEvent(e);
}

void ProductWindow::showEvent(QShowEvent* e) {
    // Centred over the register, from which it is always shown.
    if (!e->spontaneous())
        platform::placeOnScreen(this, PosWindow::instance(), true);
    platform::Window::showEvent(e);
}

void ProductWindow::closeEvent(QCloseEvent* e) {
    // However it closes (Escape, the bar's Close, the close box), the register stops counting
    // it as open, and the next use builds a fresh window.
    PosWindow::instance()->isProductWindowOpening = false;
    if (g_productWindow == this)
        g_productWindow.clear();
    platform::Window::closeEvent(e);
}

void ProductWindow::enableFields(bool) {}
