// The product form: choosing a listed product loads it into every tab (matrix, margin, taxed
// price, stock) while a refill of the list leaves the form as it is, emptying the form, the
// margin and taxed-price display, and the product list's painting and its save question on a
// press or an arrow key.
#include <QScopedValueRollback>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/SizeColorMatrix.h"
#include "platform/ComboBox.h"
#include "platform/EditField.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Picture.h"
#include "platform/StaticText.h"
#include "products/ProductPaint.h"
#include "products/ProductWindow.h"

namespace Prefs = ModAppProperties;

namespace {

constexpr char kMoney[] = "-###,###,##0.00";

const char* const kCombos[] = {"ComboBoxColor",     "ComboBoxSize",       "ComboBoxCategory",
                               "ComboBoxFamily",    "ComboBoxCustomize1", "ComboBoxCustomize2",
                               "ComboBoxCustomize5"};

} // namespace

// ---- selecting a product ----

void ProductWindow::ListBoxProductList_Change() {
    auto* list = listBox("ListBoxProductList");
    // A refill (a search, Show All, the filter, Build Stock) leaves no row selected. The form
    // keeps the product it holds, its input and whether it is being added or edited: Save
    // stores it, and a press in the list asks before another product replaces it.
    if (!list || list->listIndex() < 0)
        return;
    addingNewProduct = false;
    isEditing = false;
    fillProductFields();
    if (!scMatrix->hasSizeColorMatrix(CurrentProductID))
        scMatrix->createSizeColorMatrix(listBox("ListboxMatrix"), CurrentProductID, QString());
    selectedMatrixColumn = -1;
    selectedMatrixRow = -1;
    updateTaxedPriceAndProfits();
    // Both stock tabs: the layers and movements, and the matrix with its two totals.
    updateInventoryList();
    setTabsEnabled(true);
    // Filling the fields in code is no edit, whatever change handlers it ran.
    isEditing = false;
}

void ProductWindow::fillProductFields() {
    const QScopedValueRollback<bool> filling(fillingForm_, true);
    setControlVisible("ProgressWheelBusy", true);
    auto* list = listBox("ListBoxProductList");
    const int id = list ? list->cell(list->listIndex(), 0).toInt() : 0;
    auto rs = App::instance()->posDB->sqlSelect("select * from Product where ID = ?", {id});
    setControlVisible("stProductCodeError", false);
    if (rs && rs->eof()) {
        // The row is gone (removed since the list was filled): nothing of another product
        // stays in the form, and a save finds no row to write.
        clearFields();
        CurrentProductID = id;
    } else if (rs) {
        const auto text = [&rs](const char* c) { return rs->field(c).stringValue(); };
        const auto flag = [&rs](const char* c) { return rs->field(c).booleanValue(); };
        // The cost and price fields are typed into and stored again: they keep their cents
        // whatever the display rounds.
        const auto money = [&rs](const char* c) { return ModUtil::moneyText(rs->field(c).doubleValue()); };
        CurrentProductID = rs->field("ID").integerValue();
        editField("textProductCode")->setText(text("ProductCode"));
        editField("textDescription")->setText(text("Description"));
        editField("textBarcode")->setText(text("Barcode"));
        editField("textCost")->setText(money("Cost"));
        editField("textSellingPrice")->setText(money("SellingPrice"));
        comboBox("ComboBoxColor")->setText(text("Color"));
        comboBox("ComboBoxSize")->setText(text("Size"));
        comboBox("ComboBoxFamily")->setText(text("Family"));
        comboBox("ComboBoxCategory")->setText(text("ProductCategory"));
        comboBox("ComboBoxCustomize1")->setText(text("customizeField1"));
        comboBox("ComboBoxCustomize2")->setText(text("customizeField2"));
        comboBox("ComboBoxCustomize5")->setText(text("customizeField5"));
        setChecked("CheckBoxDiscountable", flag("Discountable"));
        editField("EditFieldMaxDiscountRate")
            ->setText(QString::number(rs->field("MaxDiscountRate").doubleValue()));
        setChecked("CheckBoxAllowMarkDown", flag("AllowMarkDown"));
        editField("EditFieldMaxMarkDownValue")->setText(money("MaxMarkDownValue"));
        setChecked("CheckBoxAllowMarkUp", flag("AllowMarkUp"));
        editField("EditFieldMaxMarkUpValue")->setText(money("MaxMarkUpValue"));
        setChecked("CheckBoxIsConsignment", flag("isConsignment"));
        editField("EditFieldConsignerShare")->setText(money("consignerShare"));
        setChecked("CheckBoxWatchList", flag("InventoryWatchList"));
        editField("EditFieldWatchListLevel")
            ->setText(ModUtil::cFormat(rs->field("InventoryWatchListLevel").doubleValue(), "-###,###,##0"));
        setChecked("CheckBoxInventoried", flag("Inventoried"));
        setChecked("CheckBoxDiscontinued", flag("Discontinued"));
        setChecked("cbTax1Exempt", flag("TaxExempt1"));
        setChecked("cbTax2Exempt", flag("TaxExempt2"));
        setChecked("cbDeleted", flag("MarkDelete"));
        setChecked("cbEnableSizeColorMatrix", flag("sizeColorMatrixEnabled"));
        // A live product cannot be marked deleted here; a deleted one can be taken back.
        setControlEnabled("cbDeleted", flag("MarkDelete"));
        followOptionBoxes();
        auto* well = control<platform::ImageWell>("ImageWellProductImage");
        const QImage picture = platform::pictureFromBytes(rs->field("Image").blobValue());
        if (well)
            well->setImage(ModUtil::GetThumbnailForProduct(picture, 2));
        rs->close();
    }
    setControlVisible("ProgressWheelBusy", false);
}

void ProductWindow::followOptionBoxes() {
    CheckBoxDiscountable_Action();
    CheckBoxAllowMarkDown_Action();
    CheckBoxAllowMarkUp_Action();
    CheckBoxIsConsignment_Action();
    CheckBoxWatchList_Action();
}

void ProductWindow::clearFields() {
    const QScopedValueRollback<bool> filling(fillingForm_, true);
    for (const char* name :
         {"textBarcode", "textProductCode", "textCost", "textSellingPrice", "textDescription"})
        editField(name)->setText(QString());
    for (const char* name : kCombos) {
        comboBox(name)->setListIndex(-1);
        comboBox(name)->setText(QString());
    }
    // Every box and number of the Option tab too: a copy or a new product started from the
    // emptied form must not carry the options of the product shown before.
    for (const char* name : {"CheckBoxAllowMarkDown", "CheckBoxAllowMarkUp", "CheckBoxInventoried",
                             "CheckBoxDiscontinued", "CheckBoxDiscountable", "cbTax1Exempt", "cbTax2Exempt",
                             "cbDeleted", "CheckBoxIsConsignment", "CheckBoxWatchList", "cbEnableSizeColorMatrix"})
        setChecked(name, false);
    setControlEnabled("cbDeleted", false);
    for (const char* name : {"EditFieldMaxDiscountRate", "EditFieldMaxMarkDownValue", "EditFieldMaxMarkUpValue",
                             "EditFieldConsignerShare", "EditFieldWatchListLevel"})
        editField(name)->setText(QString());
    followOptionBoxes();
    staticText("StaticTextProfit")->setText(QString());
    staticText("StaticTextTaxedPrice")->setText(QString());
    if (auto* well = control<platform::ImageWell>("ImageWellProductImage"))
        well->setImage(QImage());
    setControlVisible("stProductCodeError", false);
    if (auto* grid = listBox("ListboxMatrix")) {
        grid->deleteAllRows();
        grid->setColumnCount(0);
    }
}

void ProductWindow::emptyProductForm() {
    setTabsEnabled(false);
    clearFields();
    {
        // The stock tabs show no product's stock; the ID of the product shown stays.
        const QScopedValueRollback<int> none(CurrentProductID, -1);
        updateInventoryList();
    }
    addingNewProduct = false;
    isEditing = false;
    // No row stays highlighted beside the empty form, so a press on any row loads its product.
    if (auto* list = listBox("ListBoxProductList"))
        list->setListIndex(-1);
}

void ProductWindow::updateTaxedPriceAndProfits() {
    auto* costField = editField("textCost");
    auto* priceField = editField("textSellingPrice");
    // A cost or price that Save would refuse (an exponent, more than cents) stays as typed, for
    // Save to name: rewritten at its cents it would be changed without a word. Meanwhile it
    // counts as none.
    const ModUtil::NumberField money{.emptyIsZero = true, .cents = true};
    const std::optional<double> cost = ModUtil::readNumber(costField->text(), money);
    const std::optional<double> price = ModUtil::readNumber(priceField->text(), money);
    staticText("StaticTextProfit")
        ->setText(
            ModUtil::cFormat(ModUtil::getProfitMargin(cost.value_or(0.0), price.value_or(0.0)), "-0.00%"));
    const double taxed = ModUtil::calculateTaxedPrice(price.value_or(0.0), CurrentProductID);
    staticText("StaticTextTaxedPrice")->setText(ModUtil::cFormat(taxed, kMoney));
    if (price && !priceField->text().isEmpty()) {
        priceField->setText(ModUtil::moneyText(*price));
        if (Prefs::Pref_TaxOption1)
            staticText("StaticTextTaxedPrice")->setText(priceField->text());
    }
    if (cost)
        costField->setText(ModUtil::moneyText(*cost));
}

// ---- the list's painting and its save question ----

bool ProductWindow::ListBoxProductList_CellBackgroundPaint(QPainter& g, int row, int column) {
    return productpaint::rowBackground(listBox("ListBoxProductList"), g, row, column);
}

bool ProductWindow::ListBoxProductList_CellTextPaint(QPainter& g, int row, int column, int, int y) {
    auto* list = listBox("ListBoxProductList");
    if (!list || (column != 6 && column != 7))
        return false;
    const QString cell = list->cell(row, column);
    productpaint::drawRight(list, column, g, column == 6 ? ModUtil::cFormat(cell.toDouble(), kMoney) : cell,
                            y);
    return true;
}

bool ProductWindow::askToSaveCurrentProduct() {
    // A greyed form holds nothing to save, whatever its flags say: Yes would write its empty
    // fields over the product it showed before Cancel or Delete.
    if (!formOpen() || (!addingNewProduct && !isEditing))
        return true;
    if (platform::msgBox("Do you want to save your current product?", 36) != platform::MsgYes)
        return true;
    // What Save would refuse is not stored by Yes either: the form keeps its product and input
    // for the user to mend, and the press or key does not go on to another row.
    if (!saveChecksPass(true))
        return false;
    if (addingNewProduct) {
        if (!saveProduct())
            return false;
        addingNewProduct = false;
    } else if (!updateProduct()) {
        return false;
    }
    keepStoredNames();
    return true;
}

bool ProductWindow::ListBoxProductList_MouseDown(int, int) {
    // After a failed store the press is kept from the list, so the input stays in the form.
    return !askToSaveCurrentProduct();
}

bool ProductWindow::ListBoxProductList_KeyDown(const QString& key) {
    // The arrows, Home, End, Page Up and Page Down change the selection as a press does, so
    // they ask the same question.
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    if ((code >= 28 && code <= 31) || code == 1 || code == 4 || code == 11 || code == 12)
        return !askToSaveCurrentProduct();
    return false;
}

bool ProductWindow::ListboxMatrix_SortColumn(int) {
    // The grid keeps its colours and sizes in their order: a heading press never sorts it.
    return true;
}
