// Storing the product form: insert, update and batch update (each whole or not at all, in one
// save scope), Save with its checks and messages, New, Copy, Delete, Cancel and the tab switch.
#include <QImage>
#include <QScopedValueRollback>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "model/Product.h"
#include "model/SizeColorMatrix.h"
#include "platform/CaseFold.h"
#include "platform/ComboBox.h"
#include "platform/EditField.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Picture.h"
#include "products/ProductWindow.h"

namespace Prefs = ModAppProperties;

namespace {

constexpr char kMoney[] = "-###,###,##0.00";
constexpr int EventAddProduct = 3;
constexpr int EventUpdateProduct = 4;
constexpr int EventDeleteProduct = 5;
constexpr int EventUpdatePrice = 10;

platform::Database& db() {
    return *App::instance()->posDB;
}

// The first database error of a store, kept so that it can be shown after the rollback. A
// helper that failed inside the save scope (a user event) has shown it already, so it is not
// shown twice.
struct StoreError {
    bool set = false;
    bool shown = false;
    int code = 0;
    QString message;

    // Notes the connection's error, if any; true while the store may go on.
    bool ok() {
        platform::Database& d = db();
        if (d.error() && !set) {
            set = true;
            code = d.errorCode();
            message = d.errorMessage();
            shown = !d.claimScopeErrorReport();
        }
        return !set;
    }
    void show() const {
        if (set && !shown)
            platform::msgBox("Database Error: " + QString::number(code) + "\n\n" + message);
    }
};

// The nineteen batch boxes, in the order they are shown and hidden.
const char* const kBatchBoxes[] = {"cbChangeColor",
                                   "cbChangeSize",
                                   "cbChangeCustomize2",
                                   "cbChangeCustomize5",
                                   "cbChangeSellingPrice",
                                   "cbChangeFamily",
                                   "cbChangeCategory",
                                   "cbChangeCustomize1",
                                   "cbChangeInventoried",
                                   "cbChangeDiscontinued",
                                   "cbChangePrimaryTaxExemption",
                                   "cbChangeSecondaryTaxExemption",
                                   "cbChangeDiscountable",
                                   "cbChangeMarkDown",
                                   "cbChangeMarkUp",
                                   "cbChangeConsignment",
                                   "cbChangeWatchList",
                                   "cbChangeCost",
                                   "cbChangePhoto"};

// The lookup lists of the others tab and their tables.
const std::pair<const char*, const char*> kLookupLists[] = {
    {"ListboxColor", "Color"},
    {"ListboxSize", "Size"},
    {"ListboxCategory", "ProductCategory"},
    {"ListboxFamily", "Family"},
    {"ListboxSupplier", "Supplier"},
    {"ListboxCustomizeField", "CustomizeField1"},
    {"ListboxCustomizeField2", "CustomizeField2"},
    {"ListboxCustomizeField5", "CustomizeField5"},
};

// The combos whose values stand for a group, with the list that spells each.
const std::pair<const char*, const char*> kGroupCombos[] = {
    {"ComboBoxColor", "Color"},
    {"ComboBoxSize", "Size"},
    {"ComboBoxCategory", "ProductCategory"},
    {"ComboBoxFamily", "Family"},
    {"ComboBoxCustomize1", "CustomizeField1"},
    {"ComboBoxCustomize2", "CustomizeField2"},
    {"ComboBoxCustomize5", "CustomizeField5"},
};

QString groupListOf(const char* combo) {
    for (const auto& [name, list] : kGroupCombos)
        if (qstrcmp(name, combo) == 0)
            return list;
    return {};
}

using Columns = std::vector<std::pair<QString, QVariant>>;

QString eventText(int id, const QString& code) {
    return "ID:" + QString::number(id) + ", CODE:" + code;
}

} // namespace

// ---- the form as columns ----

bool ProductWindow::formPictureBytes(QByteArray& bytes) const {
    bytes.clear();
    auto* well = control<platform::ImageWell>("ImageWellProductImage");
    if (!well || !well->hasImage())
        return true;
    bytes = platform::pictureToJpeg(well->image());
    return !bytes.isEmpty();
}

QString ProductWindow::storedCode() const {
    return platform::normalName(editField("textProductCode")->text());
}

namespace {

// The product columns that the form holds (all but ID, MarkDelete and Image).
Columns formColumns(const ProductWindow& w) {
    const auto text = [&w](const char* name) { return w.editField(name)->text(); };
    // A value that stands for a group is stored as its list spells it, so "Cups" typed beside a
    // listed "cups" is that group and the reports' filters find every product of it.
    const auto combo = [&w](const char* name) {
        return ModDatabase::listedSpelling(groupListOf(name), w.comboBox(name)->currentText());
    };
    const auto money = [&](const char* name) { return ModUtil::MoneyToDouble(text(name)); };
    const auto tick = [&w](const char* name) { return w.checked(name) ? 1 : 0; };
    return {
        // A barcode is stored as the scan compares it: "MUG1 " is the barcode "MUG1".
        {"Barcode", platform::normalName(text("textBarcode"))},
        // A code is stored as its duplicate sign compares it: "MUG " is the code "MUG".
        {"ProductCode", w.storedCode()},
        {"Description", text("textDescription")},
        {"Cost", money("textCost")},
        {"SellingPrice", money("textSellingPrice")},
        {"Color", combo("ComboBoxColor")},
        {"Size", combo("ComboBoxSize")},
        {"ProductCategory", combo("ComboBoxCategory")},
        {"Family", combo("ComboBoxFamily")},
        {"AllowMarkUp", tick("CheckBoxAllowMarkUp")},
        {"AllowMarkDown", tick("CheckBoxAllowMarkDown")},
        {"Inventoried", tick("CheckBoxInventoried")},
        {"Discontinued", tick("CheckBoxDiscontinued")},
        {"Discountable", tick("CheckBoxDiscountable")},
        {"MaxDiscountRate", money("EditFieldMaxDiscountRate")},
        {"MaxMarkDownValue", money("EditFieldMaxMarkDownValue")},
        {"MaxMarkUpValue", money("EditFieldMaxMarkUpValue")},
        {"version", static_cast<int>(App::instance()->AppVersion)},
        {"TaxExempt1", tick("cbTax1Exempt")},
        {"TaxExempt2", tick("cbTax2Exempt")},
        {"isConsignment", tick("CheckBoxIsConsignment")},
        {"consignerShare", money("EditFieldConsignerShare")},
        {"customizeField1", combo("ComboBoxCustomize1")},
        {"customizeField2", combo("ComboBoxCustomize2")},
        {"customizeField5", combo("ComboBoxCustomize5")},
        {"InventoryWatchList", tick("CheckBoxWatchList")},
        {"InventoryWatchListLevel", qRound(money("EditFieldWatchListLevel"))},
        {"sizeColorMatrixEnabled", tick("cbEnableSizeColorMatrix")},
    };
}

// "update Product set a = ?, b = ? where ID = ?" with the values bound.
void updateProductRow(int id, const Columns& columns) {
    QStringList sets;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        sets << name + " = ?";
        values << value;
    }
    values << id;
    db().sqlExecute("update Product set " + sets.join(", ") + " where ID = ?", values);
}

// Ends a store: the busy wheel goes, and a failed store's database error is shown (after the
// rollback). The store's result.
bool endStore(ProductWindow& w, bool stored, StoreError& error) {
    w.setControlVisible("ProgressWheelBusy", false);
    if (!stored) {
        error.ok();
        error.show();
    }
    return stored;
}

// Writes the columns over product `id` and logs its update (and a price change); false once the
// store has failed.
bool writeProductUpdate(StoreError& error, int id, const Columns& columns, const QString& code,
                        const QString& oldPrice, const QString& newPrice, bool priceEvent) {
    if (!columns.empty())
        updateProductRow(id, columns);
    if (error.ok() && priceEvent && ModUtil::MoneyToDouble(oldPrice) != ModUtil::MoneyToDouble(newPrice))
        ModDatabase::addUserEvent(EventUpdatePrice,
                                  eventText(id, code) + " from: " + oldPrice + " to:" + newPrice);
    if (error.ok())
        ModDatabase::addUserEvent(EventUpdateProduct, eventText(id, code));
    return error.ok();
}

// The columns a batch update writes: those of every ticked batch box, from the form (the
// picture aside, which the writer adds).
Columns batchColumns(const ProductWindow& w) {
    static const std::pair<const char*, std::vector<const char*>> boxes[] = {
        {"cbChangeCost", {"Cost"}},
        {"cbChangeSellingPrice", {"SellingPrice"}},
        {"cbChangeFamily", {"Family"}},
        {"cbChangeCategory", {"ProductCategory"}},
        {"cbChangeSize", {"Size"}},
        {"cbChangeColor", {"Color"}},
        {"cbChangeCustomize1", {"customizeField1"}},
        {"cbChangeCustomize2", {"customizeField2"}},
        {"cbChangeCustomize5", {"customizeField5"}},
        {"cbChangeDiscountable", {"Discountable", "MaxDiscountRate"}},
        {"cbChangeMarkUp", {"AllowMarkUp", "MaxMarkUpValue"}},
        {"cbChangeMarkDown", {"AllowMarkDown", "MaxMarkDownValue"}},
        {"cbChangeWatchList", {"InventoryWatchList", "InventoryWatchListLevel"}},
        {"cbChangeInventoried", {"Inventoried"}},
        {"cbChangePrimaryTaxExemption", {"TaxExempt1"}},
        {"cbChangeSecondaryTaxExemption", {"TaxExempt2"}},
        {"cbChangeConsignment", {"isConsignment", "consignerShare"}},
        {"cbChangeDiscontinued", {"Discontinued"}},
    };
    const Columns all = formColumns(w);
    Columns columns;
    for (const auto& [box, names] : boxes) {
        if (!w.checked(box))
            continue;
        for (const char* name : names)
            for (const auto& column : all)
                if (column.first == QLatin1String(name))
                    columns.push_back(column);
    }
    return columns;
}

// A listed product that a batch would leave priced outside its own limits, with the price it
// would then have.
struct LimitBreaker {
    QString code;
    double price;
};

// Every listed product that the batch columns would leave priced outside its limits: each
// product keeps its stored price and limits where the batch writes none, so the ticked values
// are tested together with the stored ones, one product at a time.
std::vector<LimitBreaker> batchLimitBreakers(const ProductWindow& w, const Columns& batch) {
    const auto written = [&batch](const char* column) -> const QVariant* {
        for (const auto& [name, value] : batch)
            if (name == QLatin1String(column))
                return &value;
        return nullptr;
    };
    std::vector<LimitBreaker> breakers;
    auto* list = w.listBox("ListBoxProductList");
    for (int r = 0; list && r < list->rowCount(); ++r) {
        auto rs = db().sqlSelect("SELECT ProductCode, SellingPrice, AllowMarkDown, MaxMarkDownValue, "
                                 "AllowMarkUp, MaxMarkUpValue FROM Product WHERE ID = ?",
                                 {list->cell(r, 0).toInt()});
        if (!rs || rs->eof())
            continue;
        const auto amount = [&](const char* column) {
            const QVariant* v = written(column);
            return v ? v->toDouble() : rs->field(column).doubleValue();
        };
        const auto flag = [&](const char* column) {
            const QVariant* v = written(column);
            return v ? v->toInt() != 0 : rs->field(column).booleanValue();
        };
        const double price = amount("SellingPrice");
        if (priceLimitError(price, flag("AllowMarkDown"), amount("MaxMarkDownValue"), flag("AllowMarkUp"),
                            amount("MaxMarkUpValue")) != PriceLimit::None)
            breakers.push_back({rs->field("ProductCode").stringValue(), price});
    }
    return breakers;
}

// The refusal of a batch that would leave products priced outside their limits: the first ten
// by code and price, then how many more.
QString batchLimitMessage(const std::vector<LimitBreaker>& breakers) {
    constexpr size_t kNamed = 10;
    QStringList lines{"These products would be priced outside their price limits:"};
    for (size_t i = 0; i < breakers.size() && i < kNamed; ++i)
        lines << breakers[i].code + " (" + ModUtil::moneyText(breakers[i].price) + ")";
    if (breakers.size() > kNamed)
        lines << "and " + QString::number(breakers.size() - kNamed) + " more.";
    lines << "Nothing was saved.";
    return lines.join('\n');
}

} // namespace

// ---- insert and update ----

bool ProductWindow::saveProduct() {
    setControlVisible("ProgressWheelBusy", true);
    QByteArray image;
    formPictureBytes(image);
    platform::Database& d = db();
    StoreError error;
    int newID = 0;
    bool stored = false;
    {
        platform::Database::SaveScope scope(d);
        newID = ModDatabase::getMaxTableID("Product") + 1;
        platform::DatabaseRecord row;
        row.integerColumn("ID", newID);
        for (const auto& [name, value] : formColumns(*this)) {
            if (value.typeId() == QMetaType::QString)
                row.column(name, value.toString());
            else if (value.typeId() == QMetaType::Double)
                row.doubleColumn(name, value.toDouble());
            else
                row.integerColumn(name, value.toLongLong());
        }
        // A new or copied product is never stored deleted.
        row.booleanColumn("MarkDelete", false);
        row.blobColumn("Image", image);
        d.insertRecord("Product", row);
        // The search row belongs to the product: without it the word search never finds it.
        if (error.ok())
            d.sqlExecute("insert into searchtable values (?,0)", {newID});
        if (error.ok() && !scMatrix->hasSizeColorMatrix(newID))
            scMatrix->createSizeColorMatrix(listBox("ListboxMatrix"), newID, QString());
        if (error.ok())
            ModDatabase::addUserEvent(EventAddProduct,
                                      eventText(newID, storedCode()));
        if (error.ok() && !scope.failed())
            stored = scope.finish();
    }
    if (!endStore(*this, stored, error))
        return false;
    CurrentProductID = newID;
    return true;
}

bool ProductWindow::updateProduct() {
    setControlVisible("ProgressWheelBusy", true);
    QByteArray image;
    const bool pictureReady = formPictureBytes(image);
    platform::Database& d = db();
    StoreError error;
    bool stored = false;
    {
        platform::Database::SaveScope scope(d);
        auto rs = d.sqlSelect("SELECT SellingPrice FROM Product WHERE ID = ?", {CurrentProductID});
        // No row (a new product, or one removed meanwhile): nothing is written.
        if (error.ok() && rs && !rs->eof()) {
            const QString oldPrice = ModUtil::cFormat(rs->field("SellingPrice").doubleValue(), kMoney);
            Columns columns = formColumns(*this);
            // What "Deleted" shows is stored.
            columns.emplace_back("MarkDelete", checked("cbDeleted") ? 1 : 0);
            // A picture that cannot be encoded leaves the stored one as it is.
            if (pictureReady)
                columns.emplace_back("Image", image);
            if (writeProductUpdate(error, CurrentProductID, columns, storedCode(),
                                   oldPrice, editField("textSellingPrice")->text(), true) &&
                !scope.failed())
                stored = scope.finish();
        }
    }
    return endStore(*this, stored, error);
}

bool ProductWindow::isCBValueChanged() {
    for (const char* box : kBatchBoxes)
        if (checked(box))
            return true;
    return false;
}

void ProductWindow::setVisibleBatchCheckBox(bool visible) {
    for (const char* box : kBatchBoxes)
        setControlVisible(box, visible);
}

bool ProductWindow::updateProductBatchUpdate() {
    const Columns columns = batchColumns(*this);
    // However the batch is reached, one that would leave a listed product priced outside its
    // limits stores nothing: Save names those products before it asks.
    if (!batchLimitBreakers(*this, columns).empty())
        return false;
    setControlVisible("ProgressWheelBusy", true);
    QByteArray image;
    const bool pictureReady = formPictureBytes(image);
    Columns written = columns;
    if (checked("cbChangePhoto") && pictureReady)
        written.emplace_back("Image", image);
    const bool priceTicked = checked("cbChangeSellingPrice");
    const QString newPrice = editField("textSellingPrice")->text();

    platform::Database& d = db();
    StoreError error;
    bool stored = false;
    {
        platform::Database::SaveScope scope(d);
        auto* list = listBox("ListBoxProductList");
        for (int r = 0; r < list->rowCount() && error.ok(); ++r) {
            const int id = list->cell(r, 0).toInt();
            auto rs = d.sqlSelect("SELECT ProductCode, SellingPrice FROM Product WHERE ID = ?", {id});
            if (!error.ok() || !rs || rs->eof())
                continue;
            const QString code = rs->field("ProductCode").stringValue();
            const QString oldPrice = ModUtil::cFormat(rs->field("SellingPrice").doubleValue(), kMoney);
            writeProductUpdate(error, id, written, code, oldPrice, newPrice, priceTicked);
        }
        if (error.ok() && !scope.failed())
            stored = scope.finish();
    }
    return endStore(*this, stored, error);
}

// ---- Save ----

void ProductWindow::keepStoredNames() {
    // The form shows what was stored: the code and the barcode trimmed and composed, a group's
    // value as its list spells it. A new group value joins its list, custom fields' included, whichever way
    // the product was stored, so it is the list's spelling from then on and a second spelling of
    // it is stored as the first.
    const QScopedValueRollback<bool> filling(fillingForm_, true);
    for (const char* name : {"textProductCode", "textBarcode"}) {
        auto* field = editField(name);
        const QString stored = platform::normalName(field->text());
        if (stored != field->text())
            field->setText(stored);
    }
    for (const auto& [combo, list] : kGroupCombos) {
        auto* box = comboBox(combo);
        const QString listed = ModDatabase::listedSpelling(list, box->currentText());
        if (listed != box->currentText())
            box->setText(listed);
        ModDatabase::addTableItem(list, "item", listed);
    }
}

bool ProductWindow::formNumbersReadable() {
    // Every number of the form must be one its column can hold before anything is compared or
    // stored; the share's own bounds are checked by Save with their own message. The amounts
    // are money: more than cents would be stored but never shown, and the register could not
    // sell the product at the price the form showed.
    using ModUtil::NumberKind;
    const struct {
        const char* field;
        const char* name;
        NumberKind kind;
    } numbers[] = {
        {"textCost", "Cost", NumberKind::Money},
        {"textSellingPrice", "Selling Price", NumberKind::Money},
        {"EditFieldMaxDiscountRate", "Max discount rate", NumberKind::Percent},
        {"EditFieldMaxMarkDownValue", "Lowest price", NumberKind::Money},
        {"EditFieldMaxMarkUpValue", "Highest price", NumberKind::Money},
        {"EditFieldConsignerShare", "Consigner's Share", NumberKind::Rate},
        {"EditFieldWatchListLevel", "Watch list level", NumberKind::Quantity},
    };
    for (const auto& n : numbers) {
        QString message;
        const bool share = QLatin1String(n.field) == QLatin1String("EditFieldConsignerShare");
        if (!ModUtil::readNumber(editField(n.field)->text(),
                                 {.name = n.name,
                                  .kind = n.kind,
                                  .negativeAllowed = share,
                                  .emptyIsZero = true,
                                  .cents = n.kind == NumberKind::Money},
                                 &message)) {
            platform::beep();
            platform::msgBox(message);
            return false;
        }
    }
    return true;
}

bool ProductWindow::keepsOwnLiveBarcode(const QString& barcode) {
    if (addingNewProduct)
        return false;
    auto rs = db().sqlSelect("SELECT Barcode, MarkDelete FROM Product WHERE ID = ?", {CurrentProductID});
    return rs && !rs->eof() && !rs->field("MarkDelete").booleanValue() &&
           platform::normalName(rs->field("Barcode").stringValue()) == barcode;
}

bool ProductWindow::saveChecksPass(bool barcodeStored) {
    const auto refuse = [](const QString& message) {
        platform::beep();
        platform::msgBox(message);
        return false;
    };
    if (!formNumbersReadable())
        return false;
    const auto money = [this](const char* field) { return ModUtil::MoneyToDouble(editField(field)->text()); };
    switch (priceLimitError(money("textSellingPrice"), checked("CheckBoxAllowMarkDown"),
                            money("EditFieldMaxMarkDownValue"), checked("CheckBoxAllowMarkUp"),
                            money("EditFieldMaxMarkUpValue"))) {
    case PriceLimit::Lowest:
        return refuse("Lowest price error!");
    case PriceLimit::Highest:
        return refuse("Highest price error!");
    case PriceLimit::None:
        break;
    }
    // The share is checked as it will be stored.
    const double share = money("EditFieldConsignerShare");
    if (share > 100 || share < 0)
        return refuse("Consigner Share must between 0 to 100");
    // A scan finds a product by its barcode, and finds none while two live products hold it: a
    // barcode another live product holds is refused when it is typed, or when a product stored
    // deleted comes back with it. A product stored deleted is never scanned. A live product that
    // keeps its own barcode is not refused: an older file may hold two that differ only in case
    // or blanks, and each must stay editable until the user changes one of them.
    // Blanks alone are no barcode: they are stored as none.
    const QString barcode = platform::normalName(editField("textBarcode")->text());
    const bool storedLive = addingNewProduct || !checked("cbDeleted");
    // The scan compares by the name key, so "mug1" and "MUG1 " are refused beside "MUG1".
    if (barcodeStored && storedLive && !barcode.isEmpty() && !keepsOwnLiveBarcode(barcode)) {
        const std::optional<bool> held =
            ModDatabase::isBarcodeOfAnotherLiveProduct(barcode, addingNewProduct ? -1 : CurrentProductID);
        if (!held || *held)
            return refuse("Same barcode already exist!");
    }
    return true;
}

void ProductWindow::cmdConfirm_Action() {
    const bool editing = !addingNewProduct && isEditing && tabsEnabled();
    if (!addingNewProduct && !editing)
        return;
    // A batch writes none of the form's own product's barcode; only the ticked columns.
    const bool batch = !addingNewProduct && checked("cbApplyToItemsInList");
    if (!saveChecksPass(!batch))
        return;

    bool saved = false;
    if (addingNewProduct) {
        if (saveProduct()) {
            platform::msgBox("Product Saved");
            addingNewProduct = false;
            saved = true;
        } else {
            platform::msgBox("Error: Product cannot be saved! ");
        }
    } else if (!batch) {
        saved = updateProduct();
        platform::msgBox(saved ? "Product Saved" : "Error: Product cannot be saved!");
    } else {
        if (!isCBValueChanged()) {
            platform::msgBox("Select fields for batch update.");
            return;
        }
        const std::vector<LimitBreaker> breakers = batchLimitBreakers(*this, batchColumns(*this));
        if (!breakers.empty()) {
            platform::beep();
            platform::msgBox(batchLimitMessage(breakers));
            return;
        }
        if (platform::msgBox("This will update all items in the list. Are you sure you want to save?", 36) !=
            platform::MsgYes)
            return;
        saved = updateProductBatchUpdate();
        platform::msgBox(saved ? "Product Saved" : "Error: Product cannot be saved!");
    }
    if (!saved)
        return;
    isEditing = false;
    addingNewProduct = false;
    refreshProductList();
    keepStoredNames();
}

// ---- New, Copy, Delete, Cancel ----

void ProductWindow::cmdNewProduct_Action() {
    const QScopedValueRollback<bool> filling(fillingForm_, true);
    clearFields();
    CurrentProductID = -1;
    updateInventoryList();
    // A new product starts from the default options, not from the product shown before: the
    // emptied form has every box unticked; its numbers start at 0 and it is inventoried.
    for (const char* field :
         {"EditFieldMaxDiscountRate", "EditFieldMaxMarkDownValue", "EditFieldMaxMarkUpValue",
          "EditFieldConsignerShare", "EditFieldWatchListLevel"})
        editField(field)->setText("0");
    setChecked("CheckBoxInventoried", true);
    followOptionBoxes();
    setTabsEnabled(true);
    setTabValue(0);
    ModUtil::RevealPopupMenuItem(comboBox("ComboBoxColor"), "NA");
    ModUtil::RevealPopupMenuItem(comboBox("ComboBoxSize"), "NA");
    ModUtil::RevealPopupMenuItem(comboBox("ComboBoxFamily"), "Default");
    ModUtil::RevealPopupMenuItem(comboBox("ComboBoxCategory"), "Default");
    editField("textProductCode")->setFocus();
    isEditing = false;
    addingNewProduct = true;
}

void ProductWindow::cmdCopyAsNewProduct_Action() {
    // An emptied form holds no product to copy.
    if (!formOpen()) {
        platform::beep();
        return;
    }
    CurrentProductID = -1;
    updateInventoryList();
    setTabsEnabled(true);
    setTabValue(0);
    editField("textBarcode")->setText(QString());
    // A copy is stored live, so the form does not show it deleted.
    setChecked("cbDeleted", false);
    setControlEnabled("cbDeleted", false);
    if (auto* grid = listBox("ListboxMatrix")) {
        grid->deleteAllRows();
        grid->setColumnCount(0);
    }
    editField("textProductCode")->setFocus();
    addingNewProduct = true;
}

void ProductWindow::cmdDelete_Action() {
    if (addingNewProduct || !tabsEnabled())
        return;
    const bool batch = checked("cbApplyToItemsInList");
    const QString question = batch ? "Are you sure you want to delete all item in the list?"
                                   : "Are you sure you want to delete the selected item?";
    if (platform::msgBox(question, 36) != platform::MsgYes)
        return;
    const bool markOnly = Prefs::Pref_dbBehavior_ProductDelete_MarkDelete;
    bool deleted = false;
    {
        platform::Database::SaveScope scope(db());
        bool ok = true;
        if (batch) {
            auto* list = listBox("ListBoxProductList");
            for (int r = 0; r < list->rowCount() && ok; ++r) {
                ok = ModDatabase::processDeleteProduct(list->cell(r, 0).toInt(), markOnly);
                if (ok)
                    ModDatabase::addUserEvent(EventDeleteProduct,
                                              "ID:" + list->cell(r, 0) + ", CODE:" + list->cell(r, 1));
            }
        } else {
            ok = ModDatabase::processDeleteProduct(CurrentProductID, markOnly);
            if (ok)
                ModDatabase::addUserEvent(EventDeleteProduct,
                                          eventText(CurrentProductID, editField("textProductCode")->text()));
        }
        if (ok && !scope.failed())
            deleted = scope.finish();
    }
    if (!deleted) {
        platform::msgBox("Error: Product cannot be deleted!");
        return;
    }
    emptyProductForm();
    refreshProductList();
}

void ProductWindow::cmdCancel_Action() {
    emptyProductForm();
}

// ---- tabs, code check, templates ----

void ProductWindow::TabPanelProductInfo_Change() {
    const int tab = tabValue();
    if (tab == 4) {
        for (const auto& [list, table] : kLookupLists)
            ModUtil::fillListBoxItem(listBox(list), table, "item");
    } else if (tab == 3) {
        // A product without its ID yet gets its matrix once it is stored.
        if (CurrentProductID > 0 && !scMatrix->hasSizeColorMatrix(CurrentProductID))
            scMatrix->createSizeColorMatrix(listBox("ListboxMatrix"), CurrentProductID, QString());
        updateMatrixTab();
    }
}

// Codes are compared by their name key, so "mug" and "MUG " typed beside a listed MUG show the
// sign: a code that differs only so is one a cashier cannot tell apart.
bool ProductWindow::isProductCodeExist(const QString& code) {
    auto rs = db().sqlSelect(
        "Select count(*) as num from Product where casefold(productCode) = ? and id <> ? and MarkDelete = 0",
        {platform::nameKey(code), CurrentProductID});
    return rs && !rs->eof() && rs->field("num").integerValue() != 0;
}

void ProductWindow::fillMatrixTemplate() {
    auto* box = comboBox("cbMatrixTemplate");
    if (!box)
        return;
    box->deleteAllRows();
    auto rs = db().sqlSelect("Select * from MatrixProfile where productid = 0");
    // Each row keeps its template's ID: an older file may hold two templates of one name.
    for (; rs && !rs->eof(); rs->moveNext())
        box->addRow(rs->field("ProfileName").stringValue(), rs->field("id").integerValue());
}
