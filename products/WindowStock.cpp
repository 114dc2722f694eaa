// The New Stock dialog: the product and its picture, the supplier (name and ID kept together),
// cost and quantity with the running inventory value, the size/colour cell, and the receipt.
#include <QDateTime>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <optional>

#include "app/App.h"
#include "common/MenuBarMac.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/InventoryManager.h"
#include "model/ModDatabase.h"
#include "model/Product.h"
#include "model/SizeColorMatrix.h"
#include "model/Supplier.h"
#include "platform/ComboBox.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/PagePanel.h"
#include "platform/Picture.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "products/ProductWindow.h"
#include "products/SizeColorPick.h"
#include "products/StockDialogs.h"
#include "products/StockStore.h"
#include "platform/Clock.h"

using namespace platform;
using namespace platform::form;

namespace {

// Formats the running inventory value alone, a label that is never read back. The cost field goes
// through moneyText instead, because Build reads its text again.
constexpr char kMoney[] = "-###,###,##0.00";
constexpr int EventCreateInventory = 32;

// App's posDB must be set before any method here runs, since the pointer is dereferenced without a
// test.
Database& db() {
    return *App::instance()->posDB;
}

// An empty key gives 0, which equals none of the codes the handlers compare with: 13 Return, 3
// Enter, 9 Tab, 8 and 127 for deleting, 27 Escape.
int keyCode(const QString& key) {
    return key.isEmpty() ? 0 : key.at(0).unicode();
}

} // namespace

// Builds both the handler's registered name and the method pointer from the variable's spelling:
// WS_WIRE(Timer1, Action) registers "Timer1_Action" and calls WindowStock::Timer1_Action. The
// local variable must therefore be spelled like the method's prefix, which is why some locals in
// the constructor start with a capital.
#define WS_WIRE(control, Ev)                                                                                 \
    form().on<platform::Event::Ev>(control, QStringLiteral(#control "_" #Ev), this, &WindowStock::control##_##Ev)

// clang-format off
WindowStock::WindowStock(QWidget* parent) : MenuBarWindow(parent) {
    setObjectName("WindowStock");
    // Closing ends the object, so the product, the chosen cell and the typed text last for one
    // showing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("New Stock");
    setWindowModality(Qt::ApplicationModal);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    setFixedSize(676, 541);
    form_ = new FormBuilder(this, central);
    const auto label = [this](const char* name, int left, int top, int width, const char* text, int align,
                              const QString& in = {}, int page = 0) {
        return form().add<StaticText>({.name = name, .parent = in, .page = page, .left = left, .top = top,
                                       .width = width, .height = 24, .text = text, .align = align});
    };
    form().add<ProgressWheel>({.name = "ProgressWheelBusy", .left = 20, .top = 14, .width = 41, .height = 39,
                               .flags = Hidden});
    form().add<ImageWell>({.name = "ImageWellProduct", .left = 20, .top = 58, .width = 187, .height = 162});
    label("StaticTextProductCode", 238, 27, 109, "Product Code", AlignRight);
    label("textProductCode", 384, 27, 256, "na", AlignLeft);
    label("StaticTextDescription", 238, 59, 109, "Description", AlignRight);
    label("textDescription", 384, 59, 256, "na", AlignLeft);
    // Pages are numbered from 1 in the form entries but from 0 in setValue: setValue(0) shows the
    // page 1 labels with the pick button, and setValue(1) shows the matrix list of page 2.
    auto* ppPanel = form().add<PagePanel>({.name = "ppPanel", .left = 219, .top = 88, .width = 445, .height = 183});
    ppPanel->setPageCount(2);
    ppPanel->setValue(0);
    label("StaticTextColor", 238, 102, 109, "Color", AlignRight, "ppPanel", 1);
    label("textColor", 384, 102, 256, "na", AlignLeft, "ppPanel", 1);
    label("StaticTextSize", 238, 135, 109, "Size", AlignRight, "ppPanel", 1);
    label("textSize", 384, 135, 256, "na", AlignLeft, "ppPanel", 1);
    auto* pbSelectSizeColor = form().add<PushButton>({.name = "pbSelectSizeColor", .parent = "ppPanel", .page = 1,
                                                      .left = 355, .top = 192, .width = 179, .height = 20,
                                                      .text = "Select Size/Color"});
    WS_WIRE(pbSelectSizeColor, Action);
    auto* ListboxMatrix = form().add<ListBox>({.name = "ListboxMatrix", .parent = "ppPanel", .page = 2, .left = 225,
                                               .top = 93, .width = 432, .height = 171});
    ListboxMatrix->setColumnCount(1);
    ListboxMatrix->setHasHeading(true);
    ListboxMatrix->setDefaultRowHeight(20);
    WS_WIRE(ListboxMatrix, CellBackgroundPaint);
    WS_WIRE(ListboxMatrix, CellClick);
    WS_WIRE(ListboxMatrix, CellTextPaint);
    WS_WIRE(ListboxMatrix, KeyDown);
    WS_WIRE(ListboxMatrix, DoubleClick);
    WS_WIRE(ListboxMatrix, SortColumn);
    form().add<Separator>({.name = "Line1", .left = 224, .top = 277, .width = 440, .height = 1});
    label("StaticTextSupplier", 238, 304, 109, "Supplier", AlignRight);
    auto* ComboBoxSupplier = form().add<ComboBox>({.name = "ComboBoxSupplier", .left = 384, .top = 306,
                                                   .width = 256, .height = 22, .tabOrder = 0});
    WS_WIRE(ComboBoxSupplier, MouseDown);
    WS_WIRE(ComboBoxSupplier, KeyDown);
    // Never seen: it is hidden and sits at 784, beyond the window's width of 676. It serves as a
    // second column to the supplier box, row n holding the ID of the supplier in row n there.
    form().add<ComboBox>({.name = "ComboBoxSupplierID", .left = 784, .top = 224, .width = 116, .height = 21,
                          .flags = Hidden});
    label("StaticTextCost", 238, 340, 109, "Cost", AlignRight);
    auto* textImportCost = form().add<EditField>({.name = "textImportCost", .left = 384, .top = 342, .width = 256,
                                                  .height = 22, .text = "$0.00", .flags = Border | AcceptTabs,
                                                  .tabOrder = 1});
    WS_WIRE(textImportCost, KeyDown);
    WS_WIRE(textImportCost, MouseDown);
    WS_WIRE(textImportCost, GotFocus);
    label("StaticText11", 238, 376, 109, "Qty", AlignRight);
    auto* textImportQty = form().add<EditField>({.name = "textImportQty", .left = 384, .top = 376, .width = 256,
                                                 .height = 24, .text = "0", .flags = Border | AcceptTabs,
                                                 .tabOrder = 2});
    WS_WIRE(textImportQty, KeyDown);
    WS_WIRE(textImportQty, MouseDown);
    WS_WIRE(textImportQty, GotFocus);
    // The quantity recalculates at every change. The cost has no such wiring and waits for Return,
    // Enter or Tab, because updateInventoryValue rewrites the cost text and would reformat a
    // half-typed amount.
    WS_WIRE(textImportQty, TextChange);
    label("StaticTextCostOfInventory", 238, 412, 109, "Inventory Cost", AlignRight);
    label("StaticTextInventoryCost", 384, 412, 256, "na", AlignLeft);
    auto* PushButtonClose = form().add<PushButton>({.name = "PushButtonClose", .left = 432, .top = 482, .width = 98,
                                                    .height = 21, .text = "Close"});
    WS_WIRE(PushButtonClose, Action);
    auto* PushButtonBuild = form().add<PushButton>({.name = "PushButtonBuild", .left = 542, .top = 482, .width = 98,
                                                    .height = 21, .text = "Build"});
    WS_WIRE(PushButtonBuild, Action);
    // Stays off until Return, Enter or Tab in the quantity field starts it for one run, which
    // makes Build the default button.
    auto* Timer1 = form().add<Timer>({.name = "Timer1"});
    Timer1->setPeriod(100);
    Timer1->setMode(Timer::ModeOff);
    WS_WIRE(Timer1, Action);
    // The form is completed before Event_Open, which looks the controls up by name and so needs
    // them all to exist.
    form().finish();
    Event_Open();
}
// clang-format on

WindowStock::~WindowStock() = default;

// Runs at the end of the constructor, so the captions, the focus and a first product are in place
// before a caller can reach setProductID or fillProductFields.
void WindowStock::Event_Open() {
    MenuBarMac::showUnlessFullScreen(this);
    control<StaticText>("StaticTextProductCode")->setText(ModLang::L_ProductCode());
    control<StaticText>("StaticTextDescription")->setText(ModLang::L_Description());
    control<StaticText>("StaticTextColor")->setText(ModLang::L_Color());
    control<StaticText>("StaticTextSize")->setText(ModLang::L_Size());
    control<StaticText>("StaticTextSupplier")->setText(ModLang::L_Supplier());
    control<StaticText>("StaticTextCost")->setText(ModLang::L_Cost());
    control<StaticText>("StaticTextCostOfInventory")->setText(ModLang::L_Inventory() + " " + ModLang::L_Cost());
    control<PushButton>("PushButtonClose")->setCaption(ModLang::L_Close());
    control<PushButton>("PushButtonBuild")->setCaption(ModLang::L_Build());
    // Build starts without being the default button, so a Return that ends the cost or the first
    // quantity entry does not save the receipt. Timer1_Action changes this later.
    control<PushButton>("PushButtonBuild")->setDefaultButton(false);
    control<Timer>("Timer1")->setMode(Timer::ModeOff);
    control<ComboBox>("ComboBoxSupplier")->setFocus();
    // Must be created here: setProductID and the pick-list handlers use thisProduct without
    // testing it.
    thisProduct = std::make_shared<Product>();
    // The product window's current product is a first guess, and without that window the member
    // keeps its value. A caller's setProductID replaces either.
    productID = ProductWindow::exists() ? ProductWindow::instance()->CurrentProductID : productID;
    if (thisProduct->loadProduct(productID))
        control<PushButton>("pbSelectSizeColor")->setEnabled(thisProduct->sizeColorMatrixEnabled);
}

// Call this before fillProductFields, which queries by productID. The same Product object is
// loaded again rather than replaced; when the load fails, the pick button keeps its earlier state.
void WindowStock::setProductID(int id) {
    productID = id;
    // The product is the one handed over, whatever the product window showed at opening.
    if (thisProduct->loadProduct(id))
        control<PushButton>("pbSelectSizeColor")->setEnabled(thisProduct->sizeColorMatrixEnabled);
}

void WindowStock::setDefaultSupplier(const QString& name) {
    defaultSupplier = name;
}

// Fills the dialog from the stored product row and rebuilds both supplier lists. When the query
// gives no record set it returns before the lists are filled, and Build then refuses for want of a
// supplier.
void WindowStock::fillProductFields() {
    auto rs = db().sqlSelect("select * from Product where ID = ?", {productID});
    if (!rs)
        return;
    // Shared with the Void and Adjustment dialogs; it finds the labels and the image well by name,
    // so these controls must keep the same names in all three forms.
    showDialogProduct(*this, *rs);
    // The product's cost is only a proposal the user may overwrite. The inventory value still
    // reads "na" until updateInventoryValue first runs.
    control<EditField>("textImportCost")->setText(ModUtil::moneyText(rs->field("Cost").doubleValue()));

    // Names and IDs come from one list, so each position holds one supplier's name and ID, by
    // name and then age. A name several suppliers share (a file from before names had to differ)
    // is shown with what tells them apart; the row keeps the stored name the layer takes.
    auto* names = control<ComboBox>("ComboBoxSupplier");
    auto* ids = control<ComboBox>("ComboBoxSupplierID");
    names->deleteAllRows();
    ids->deleteAllRows();
    std::vector<Supplier::Listed> suppliers = Supplier::pickList();
    // The sort is stable, so suppliers with equal names stay in the order pickList gave them.
    // Names compare by character code, which puts "Zeta" before "acme".
    std::stable_sort(suppliers.begin(), suppliers.end(),
                     [](const Supplier::Listed& a, const Supplier::Listed& b) { return a.name < b.name; });
    // Each supplier must add one row to both lists. A row skipped in one of them would shift the
    // rest, and saveInventory would store one supplier's name with another's ID.
    for (const Supplier::Listed& s : suppliers) {
        names->addRow(s.text, s.name);
        // The ID travels as text and is turned back into a number in saveInventory.
        ids->addRow(QString::number(s.id));
    }
    // Selection and text are both cleared before the preselection, so no supplier is taken merely
    // because it is first in the list.
    names->setListIndex(-1);
    names->setText(QString());
    const QString preselect = ProductWindow::exists() ? ProductWindow::instance()->defaultSupplier : QString();
    ModUtil::RevealPopupMenuItem(names, preselect);

    rs->close();
}

// Multiplies cost by quantity for the label: 2.50 and 4 give 10. An empty cost counts as 0, and an
// empty or oversized quantity also counts as 0 without being changed. A cost that can be read is
// written back in money form at the end, while one that cannot stays as typed.
void WindowStock::updateInventoryValue() {
    auto* costField = control<EditField>("textImportCost");
    auto* qtyField = control<EditField>("textImportQty");
    // A cost Build would refuse (no number, an exponent, more than cents) stays as typed, for
    // Build to name; meanwhile it counts as none.
    const std::optional<double> cost =
        ModUtil::readNumber(costField->text(), {.emptyIsZero = true, .cents = true});
    double qty = 0;
    if (ModUtil::isMoneyText(qtyField->text())) {
        // A number past what a receipt takes stays as typed, for Build to refuse with a message.
        qty = ModUtil::readNumber(qtyField->text(), {.kind = ModUtil::NumberKind::Quantity}).value_or(0.0);
    } else if (!qtyField->text().isEmpty()) {
        // Text that is neither empty nor a number is replaced by 1. If this raises TextChange
        // again, the nested call finds a number and does not come back to this branch.
        qtyField->setText("1");
        qty = 1;
    }
    control<StaticText>("StaticTextInventoryCost")->setText(ModUtil::cFormat(cost.value_or(0.0) * qty, kMoney));
    // The cost field is read back as the receipt's cost: with Hide decimal on it keeps its cents.
    if (cost)
        costField->setText(ModUtil::moneyText(*cost));
}

void WindowStock::PushButtonClose_Action() {
    close();
}

bool WindowStock::ComboBoxSupplier_MouseDown(int, int) {
    control<ComboBox>("ComboBoxSupplier")->setFocus();
    return false;
}

bool WindowStock::ComboBoxSupplier_KeyDown(const QString&) {
    return false;
}

// Return, Enter and Tab finish the entry: the value is recalculated and the timer is started to
// make Build the default. True swallows a key and false lets the field have it.
bool WindowStock::textImportQty_KeyDown(const QString& key) {
    const int code = keyCode(key);
    if (code == 13 || code == 3 || code == 9) {
        updateInventoryValue();
        control<Timer>("Timer1")->setMode(Timer::ModeSingle);
        // Tab is swallowed, so the focus stays in the quantity; Return and Enter go on to normal
        // handling.
        return code == 9;
    }
    // Whole units: digits, and the keys that delete; any other key but Escape beeps.
    if (key.size() == 1 && (key[0].isDigit() || code == 8 || code == 127))
        return false;
    // Escape is swallowed like other unwanted keys, but without the beep.
    if (code != 27)
        platform::beep();
    return true;
}

// Selecting the whole text on a click lets the first digit replace the old number: typing 5 over
// "0" gives 5, not 05.
bool WindowStock::textImportQty_MouseDown(int, int) {
    control<EditField>("textImportQty")->selectAll();
    return false;
}

void WindowStock::textImportQty_GotFocus() {
    control<EditField>("textImportQty")->selectAll();
}

void WindowStock::textImportQty_TextChange() {
    updateInventoryValue();
}

// Return, Enter and Tab recalculate, which also puts the cost into money form, and then move on to
// the quantity. Other keys are judged by refuseNonCurrencyKey.
bool WindowStock::textImportCost_KeyDown(const QString& key) {
    const int code = keyCode(key);
    if (code == 13 || code == 3 || code == 9) {
        updateInventoryValue();
        auto* qty = control<EditField>("textImportQty");
        qty->setFocus();
        qty->selectAll();
        // Tab is swallowed because the focus has already been moved by hand; letting it through
        // would move the focus once more, past the quantity.
        return code == 9;
    }
    return ModUtil::refuseNonCurrencyKey(key);
}

bool WindowStock::textImportCost_MouseDown(int, int) {
    control<EditField>("textImportCost")->selectAll();
    return false;
}

void WindowStock::textImportCost_GotFocus() {
    control<EditField>("textImportCost")->selectAll();
}

// From here on Return can press Build. Nothing in the dialog takes the default away again, so
// later edits of cost or quantity leave it set.
void WindowStock::Timer1_Action() {
    control<PushButton>("PushButtonBuild")->setDefaultButton(true);
    control<Timer>("Timer1")->setMode(Timer::ModeOff);
}

// Checks the supplier, the cost and the quantity in that order and stops at the first that fails,
// so the user sees one message at a time. After a failed save the dialog stays open with the
// entries as they were.
void WindowStock::PushButtonBuild_Action() {
    if (control<ComboBox>("ComboBoxSupplier")->currentText().isEmpty() ||
        stockstore::shownSupplierRow(control<ComboBox>("ComboBoxSupplier")) < 0) {
        msgBox("Please select a supplier");
        return;
    }
    // The cost and the quantity are checked before anything is written, each message naming its
    // field.
    QString message;
    // Unlike updateInventoryValue, this read does not ask for an empty cost to count as zero. The
    // field's name is taken from its label, so the message uses the caption the user sees. If the
    // cost is refused, the quantity is not read and the message stays about the cost.
    if (!ModUtil::readNumber(control<EditField>("textImportCost")->text(),
                             {.name = control<StaticText>("StaticTextCost")->text(), .cents = true}, &message) ||
        !ModUtil::readUnits(control<EditField>("textImportQty")->text(),
                            {.name = control<StaticText>("StaticText11")->text()}, &message)) {
        msgBox(message);
        return;
    }
    // The list of the product window is refreshed after the save has been confirmed, so it can
    // show the new layer.
    if (saveInventory()) {
        msgBox("Inventory Saved");
        if (ProductWindow::exists())
            ProductWindow::instance()->updateInventoryList();
        close();
    } else {
        msgBox("Error saving inventory");
    }
}

// Writes one receipt as a unit: the stock layer, the count of the chosen cell if there is one, the
// movement and the user event. It reads the fields again for itself and returns false on bad input
// before the first write. True means the whole save was finished.
bool WindowStock::saveInventory() {
    const QDateTime now = platform::currentDateTime();
    auto* names = control<ComboBox>("ComboBoxSupplier");
    // The ID is the one listed with the name shown; a typed name that no listed supplier has
    // names nobody, and the user is asked to pick one.
    const int position = stockstore::shownSupplierRow(names);
    if (position < 0)
        return false;
    // The name comes from the row's tag, not from the shown text, which may carry additions that
    // tell suppliers of the same name apart.
    const QString supplierName = names->rowTag(position).toString();
    // The same position in the hidden list gives the ID; this holds because fillProductFields
    // fills both lists in one loop.
    const int supplierID = control<ComboBox>("ComboBoxSupplierID")->list(position).toInt();
    const std::optional<double> cost =
        ModUtil::readNumber(control<EditField>("textImportCost")->text(), {.name = "Cost", .cents = true});
    const std::optional<int> qty = ModUtil::readUnits(control<EditField>("textImportQty")->text(), {.name = "Qty"});
    if (!cost || !qty)
        return false;

    // There is no return between here and the line that hides the wheel, so a failed save cannot
    // leave it showing.
    controlWidget("ProgressWheelBusy")->setVisible(true);
    // Created ahead of the first write; each later step asks it first, so after an error the
    // remaining steps are skipped.
    stockstore::StoreError error;
    bool stored = false;
    {
        // The scope ends with this block, before the wheel is hidden and the outcome is reported.
        Database::SaveScope scope(db());
        // One above the highest ID in the table: with 41 as the highest, the new layer is 42. The
        // number is kept because the movement below must name the same layer.
        const int layerID = ModDatabase::getMaxTableID("Inventory") + 1;
        db().insertRecord("Inventory",
                          InventoryManager::layerRecord(layerID, productID, *qty, supplierID, supplierName, *cost, now,
                                                        useSCMatrix, thisProduct->matrixX, thisProduct->matrixY));
        // Only a receipt for a chosen cell touches the matrix. It is loaded first, then the cell
        // at matrixX and matrixY rises by the received quantity, which keeps the cell in step with
        // the layer just inserted.
        if (error.ok() && useSCMatrix) {
            thisProduct->loadMatrix();
            thisProduct->scMatrix->incrementData(thisProduct->matrixX, thisProduct->matrixY, *qty);
        }
        // The movement repeats the layer's quantity, cost, time and cell, so the two records
        // agree; now was read once for this purpose.
        if (error.ok())
            stockstore::insertMovement(layerID, productID, 1, now, *qty, *cost, useSCMatrix, thisProduct->matrixX,
                                       thisProduct->matrixY);
        // For 5 units of a product described as Lamp the event reads "Creating 5 items of Lamp".
        if (error.ok())
            ModDatabase::addUserEvent(EventCreateInventory, "Creating " + QString::number(*qty) + " items of " +
                                                                thisProduct->description);
        // Both tests must pass before finish is called, and stored takes finish's own answer, so a
        // save that fails at the very end also counts as not stored.
        if (error.ok() && !scope.failed())
            stored = scope.finish();
    }
    controlWidget("ProgressWheelBusy")->setVisible(false);
    return error.report(stored);
}

// ---- the size/colour pick list ----

void WindowStock::pbSelectSizeColor_Action() {
    // Clears what an earlier pick left, so the flags tested at the end belong to this one.
    sizecolorpick::reset(*thisProduct);
    auto* panel = control<PagePanel>("ppPanel");
    auto* list = control<ListBox>("ListboxMatrix");
    panel->setValue(0);
    if (thisProduct->sizeColorMatrixEnabled) {
        // The matrix must be loaded before it is drawn, as scMatrix is used directly on the next
        // line.
        thisProduct->loadMatrix();
        thisProduct->scMatrix->drawSizeColorMatrix(list, thisProduct->id);
        panel->setValue(1);
        if (sizecolorpick::waitsForChoice(list, *thisProduct)) {
            list->setFocus();
            // Events keep running during the wait, so the dialog can be closed and deleted
            // meanwhile. The shared pointer keeps the product alive for the wait, and the guarded
            // pointer turns null when the dialog is gone, which the test below relies on before
            // touching any member.
            const std::shared_ptr<Product> holder = thisProduct;
            const QPointer<QWidget> self(this);
            sizecolorpick::waitForChoice(list, holder);
            // Closed during the wait: the choice ended as a cancel and nothing is left to show.
            if (!self || !isVisible())
                return;
        }
        // Back to the labels, whether a cell was chosen or the pick was cancelled.
        panel->setValue(0);
    }
    // A cancelled pick makes the receipt one without a cell, even if a cell had been chosen
    // before. When neither flag is set, useSCMatrix keeps its value.
    if (thisProduct->sizeColorCancelled)
        useSCMatrix = false;
    if (thisProduct->sizeColorSelected) {
        // A chosen cell counts only if its data can be loaded; otherwise the receipt goes on
        // without one instead of using unconfirmed coordinates.
        if (thisProduct->loadMatrixData()) {
            control<StaticText>("textColor")->setText(thisProduct->matrixColor);
            control<StaticText>("textSize")->setText(thisProduct->matrixSize);
            useSCMatrix = true;
        } else {
            useSCMatrix = false;
        }
    }
}

// The painting, click and key handlers hand the list and the product to sizecolorpick, which keeps
// the state of the pick in the Product object.
bool WindowStock::ListboxMatrix_CellBackgroundPaint(QPainter& g, int row, int column) {
    return sizecolorpick::paintBackground(g, control<ListBox>("ListboxMatrix"), *thisProduct, row, column);
}

bool WindowStock::ListboxMatrix_CellClick(int row, int column, int, int) {
    sizecolorpick::click(control<ListBox>("ListboxMatrix"), *thisProduct, row, column);
    return false;
}

bool WindowStock::ListboxMatrix_CellTextPaint(QPainter& g, int, int, int, int) {
    return sizecolorpick::paintText(g);
}

bool WindowStock::ListboxMatrix_KeyDown(const QString& key) {
    return sizecolorpick::key(control<ListBox>("ListboxMatrix"), *thisProduct, key);
}

// Marks the pick as made. This is the flag pbSelectSizeColor_Action tests after the wait, before
// it loads the cell's data.
void WindowStock::ListboxMatrix_DoubleClick() {
    thisProduct->sizeColorSelected = true;
}

// True marks the sort as handled, so the rows keep the order in which the matrix was drawn. Clicks
// are passed on by row number and would otherwise point at the wrong cell.
bool WindowStock::ListboxMatrix_SortColumn(int) {
    return true;
}
