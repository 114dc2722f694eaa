// The Void Stock and Stock Adjustment dialogs: one stock layer's product and balance, and the
// change of its stored balance with its cell count, movement and user event.
#include <QDateTime>
#include <cmath>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/InventoryManager.h"
#include "model/ModDatabase.h"
#include "model/Product.h"
#include "model/SizeColorMatrix.h"
#include "platform/Database.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/ImageWell.h"
#include "platform/MessageBox.h"
#include "platform/Picture.h"
#include "platform/PushButton.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "products/ProductWindow.h"
#include "products/StockDialogs.h"
#include "products/StockStore.h"
#include "platform/Clock.h"

using namespace platform;
using namespace platform::form;

namespace {

constexpr char kMoney[] = "-###,###,##0.00";
// These numbers are passed to addUserEvent with every stored change, so giving one a new value
// would separate new events from those already recorded.
constexpr int EventInventoryAdjustment = 30;
constexpr int EventVoidInventory = 31;

// Needs App's posDB to be set, because the pointer is dereferenced without a test.
Database& db() {
    return *App::instance()->posDB;
}

// A label that keeps its setting's text unless the setting still holds the default word.
QString fieldLabel(const QString& setting, const char* defaultWord, const QString& localised) {
    // The comparison ignores letter case: with the default word "Color", a setting of "color"
    // gives the localised word, while "Shade" is shown as it is. An empty setting differs from the
    // default and gives an empty label.
    return setting.compare(QLatin1String(defaultWord), Qt::CaseInsensitive) == 0 ? localised : setting;
}

} // namespace

// Also called by the New Stock dialog. The dialog's form must already hold the four text labels
// and the image well under these names, and the record set must stand on the product's row.
void showDialogProduct(Window& dialog, const RecordSet& product) {
    dialog.control<StaticText>("textProductCode")->setText(product.field("ProductCode").stringValue());
    dialog.control<StaticText>("textDescription")->setText(product.field("Description").stringValue());
    dialog.control<StaticText>("textColor")->setText(product.field("Color").stringValue());
    dialog.control<StaticText>("textSize")->setText(product.field("Size").stringValue());
    // A product without a picture leaves the image well as it was.
    const QByteArray image = product.field("Image").blobValue();
    if (!image.isEmpty())
        dialog.control<ImageWell>("ImageWellProduct")
            ->setImage(ModUtil::GetThumbnailForProduct(pictureFromBytes(image), 3));
}

// clang-format off
StockLayerDialog::StockLayerDialog(QWidget* parent) : MenuBarWindow(parent) {
    // Closing deletes the dialog, so each one serves a single layer and a single showing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
}
// clang-format on

StockLayerDialog::~StockLayerDialog() = default;

// Lays out the form both dialogs share. A subclass constructor calls it first, then adds and wires
// what is its own, and then calls finish and Event_Open. The controls get their names here, so
// looking one up before this call cannot work.
void StockLayerDialog::buildForm(const QString& title, int height, const QString& entryName, const QString& prompt,
                                 int entryTop, int buttonTop, const QString& actionName,
                                 const QString& actionCaption) {
    setWindowTitle(title);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    setFixedSize(601, height);
    form_ = new FormBuilder(this, central);
    // Kept so that selectEntry can find the field without knowing which dialog it belongs to.
    entryName_ = entryName;
    const auto label = [this](const QString& name, int left, int top, int width, const QString& text, int align) {
        return form().add<StaticText>({.name = name, .left = left, .top = top, .width = width, .height = 24,
                                       .text = text, .align = align});
    };
    form().add<ImageWell>({.name = "ImageWellProduct", .left = 20, .top = 37, .width = 187, .height = 162});
    // The entry's name decides the layout. With "textAdjustment" the captions get telling names,
    // which the adjustment constructor uses to relabel them; renaming that field would silently
    // switch the dialog to the void layout.
    const bool adjust = entryName == "textAdjustment";
    label(adjust ? "StaticTextProductCode" : "StaticText1", 238, 30, 109, "Product Code", AlignRight);
    label("textProductCode", 384, 30, 197, "na", AlignLeft);
    label(adjust ? "StaticTextDescription" : "StaticText2", 238, 60, 109, "Description", AlignRight);
    label("textDescription", 384, 60, 197, "na", AlignLeft);
    label(adjust ? "StaticTextColor" : "StaticText3", 238, 90, 109, "Color", AlignRight);
    label("textColor", 384, 90, 109, "na", AlignLeft);
    label(adjust ? "StaticTextSize" : "StaticText4", 238, 121, 109, "Size", AlignRight);
    label("textSize", 384, 121, 109, "na", AlignLeft);
    label("StaticText5", 238, 151, 109, "Balance", AlignRight);
    label("textBalance", 384, 151, 109, "na", AlignLeft);
    label("StaticText6", 238, 182, 109, "Cost", AlignRight);
    label("textCost", 384, 182, adjust ? 109 : 197, "na", AlignLeft);
    form().add<Separator>({.name = "Separator1", .left = 238, .top = adjust ? 231 : 225, .width = 343, .height = 1});
    // Left edge and width change together, so the prompt ends at 347 in both dialogs (110 + 237
    // and 178 + 169), in line with the captions above it (238 + 109).
    label("StaticText11", adjust ? 110 : 178, entryTop - 2, adjust ? 237 : 169, prompt, AlignRight);
    // The void quantity has a mask of nine places. The adjustment has none, because a leading
    // minus sign must be possible there.
    form().add<EditField>({.name = entryName, .left = 384, .top = entryTop, .width = 197, .height = 22, .text = "0",
                           .flags = Border, .mask = adjust ? QString() : QStringLiteral("#########")});
    auto* close = form().add<PushButton>({.name = "PushButton1", .left = 373, .top = buttonTop, .width = 98,
                                          .height = 22, .text = "Close"});
    form().on<Event::Action>(close, "PushButton1_Action", this, &StockLayerDialog::PushButton1_Action);
    // Only added here: each subclass connects this button to its own action, while Close is wired
    // above for both.
    form().add<PushButton>({.name = actionName, .left = 483, .top = buttonTop, .width = 98, .height = 22,
                            .text = actionCaption});
}

void StockLayerDialog::PushButton1_Action() {
    close();
}

// Must be called before fillProductFields and before the action button is used, since the queries
// and updates run on these values. The balance is for display only; changes are applied to the
// stored one.
void StockLayerDialog::setStockInfo(int layerID, int product, int layerBalance, double layerCost) {
    id = layerID;
    productID = product;
    balance = layerBalance;
    cost = layerCost;
}

// Shows the stored product together with the balance handed over by setStockInfo. Without a record
// set the labels keep their "na".
void StockLayerDialog::fillProductFields() {
    auto rs = db().sqlSelect("select * from Product where ID = ?", {productID});
    if (!rs)
        return;
    showDialogProduct(*this, *rs);
    control<StaticText>("textCost")->setText(ModUtil::cFormat(rs->field("Cost").doubleValue(), kMoney));
    control<StaticText>("textBalance")->setText(QString::number(balance));
    rs->close();
}

// Units that can still be taken from the layer: a balance of 10 with 3 on hold gives 7. A failed
// query or a missing layer gives -1, which voidInventory treats like an empty layer.
int StockLayerDialog::layerAvailable() const {
    auto rs = db().sqlSelect("select Balance - itemOnHold as num from Inventory where ID = ?", {id});
    if (!rs || rs->eof())
        return -1;
    return rs->field("num").integerValue();
}

// Applies a signed change to one layer, -3 taking three units away, and records it in the layer,
// its matrix cell, the movements and the user events within one save. Both dialogs end here;
// checking the amount is up to them. It returns true only if the save was finished.
bool StockLayerDialog::storeLayerChange(int delta, int movementType, int eventType, const QString& eventText) {
    const QDateTime now = platform::currentDateTime();
    // Created before the first write and asked before each later step, so an error stops the rest.
    stockstore::StoreError error;
    bool stored = false;
    {
        // The block closes the scope before the outcome is reported below.
        Database::SaveScope scope(db());
        // The stored balance moves by the change itself: a sale since the list was filled
        // has already taken its units, and they stay taken.
        db().sqlExecute("update Inventory set balance = balance + ? where id = ?", {delta, id});
        if (error.ok()) {
            // The layer's own row says whether it belongs to a matrix cell and which one, so the
            // change goes to the cell recorded with the layer and not to one picked now.
            auto layer = db().sqlSelect("Select * from Inventory where id = ?", {id});
            if (layer && !layer->eof() && layer->field("sizeColorMatrixEnabled").booleanValue()) {
                SizeColorMatrix matrix;
                matrix.loadSizeColorMatrix(layer->field("productID").integerValue());
                // The cell moves by the same signed change as the layer, which keeps the two
                // counts in step.
                matrix.incrementData(layer->field("sizeColorMatrixX").integerValue(),
                                     layer->field("sizeColorMatrixY").integerValue(), delta);
            }
        }
        // The movement keeps the sign of the change and carries the layer's cost as given to
        // setStockInfo.
        if (error.ok())
            stockstore::insertMovement(id, productID, movementType, now, delta, cost);
        // Loaded for its description, which ends the event text. If the product cannot be loaded,
        // the event is left out, but that alone does not prevent the save.
        Product product;
        if (error.ok() && product.loadProduct(productID))
            ModDatabase::addUserEvent(eventType, eventText + product.description);
        // A step that failed means finish is not called, and stored stays false.
        if (error.ok() && !scope.failed())
            stored = scope.finish();
    }
    return error.report(stored);
}

// ---- Void Stock ----

// clang-format off
WindowStockVoid::WindowStockVoid(QWidget* parent) : StockLayerDialog(parent) {
    setObjectName("WindowStockVoid");
    // Comes first because the lookups by name below need the controls it adds.
    buildForm("Void Stock", 459, "textImportQty", "Number of items to void", 296, 417, "PushButton2", "Void");
    form().on<Event::Action>(controlWidget("PushButton2"), "PushButton2_Action", this,
                             &WindowStockVoid::PushButton2_Action);
    form().on<Event::MouseDown>(controlWidget("textImportQty"), "textImportQty_MouseDown", this,
                                &WindowStockVoid::textImportQty_MouseDown);
    form().on<Event::GotFocus>(controlWidget("textImportQty"), "textImportQty_GotFocus", this,
                               &WindowStockVoid::textImportQty_GotFocus);
    // Wiring is done before finish, and Event_Open follows once the form is complete.
    form().finish();
    Event_Open();
}
// clang-format on

bool StockLayerDialog::selectEntry() {
    // Selects the old number so that typing replaces it. The false lets a mouse press continue as
    // usual; the focus handlers ignore it.
    control<EditField>(entryName_)->selectAll();
    return false;
}

// Common ending of both actions. On failure the dialog stays open for another try; on success the
// product window's list is refreshed, if there is one, before the dialog closes.
void StockLayerDialog::endAction(bool done) {
    if (!done) {
        msgBox("Error saving inventory");
        return;
    }
    msgBox("Inventory updated");
    if (ProductWindow::exists())
        ProductWindow::instance()->updateInventoryList();
    close();
}

bool WindowStockVoid::textImportQty_MouseDown(int, int) {
    return selectEntry();
}

void WindowStockVoid::textImportQty_GotFocus() {
    selectEntry();
}

void WindowStockVoid::PushButton2_Action() {
    endAction(voidInventory());
}

bool WindowStockVoid::voidInventory() {
    // The whole number the text begins with (0 when none), clamped rather than wrapped when huge.
    const qint64 entered = platform::integerOfText(control<EditField>("textImportQty")->text());
    // Negative numbers are refused together with zero, because the sign is added below and a
    // negative entry would otherwise raise the balance.
    if (entered <= 0) {
        msgBox("Zero is not allowed");
        return false;
    }
    // Sold units have already left the layer and open sales hold some of the rest: only what
    // is free now can be voided, and a larger entry is cut to that.
    const int available = layerAvailable();
    // Covers a layer that is used up or wholly on hold as well as the -1 for one that could not be
    // read.
    if (available <= 0) {
        msgBox("This stock has no items left to void.");
        return false;
    }
    // The smaller value is taken in 64 bits before the cast, so the result fits an int, as
    // available is one. An entry of 12 with 7 available voids 7, and both the stored change and
    // the event text use that 7.
    const int qty = static_cast<int>(std::min<qint64>(entered, available));
    return storeLayerChange(-qty, MovementType::Void, EventVoidInventory,
                            "Voiding " + QString::number(qty) + ": ");
}

// ---- Stock Adjustment ----

// clang-format off
WindowStockAdjust::WindowStockAdjust(QWidget* parent) : StockLayerDialog(parent) {
    setObjectName("WindowStockAdjust");
    // This entry name selects the adjustment layout in buildForm, including the caption names used
    // further down.
    buildForm("Stock Adjustment", 465, "textAdjustment", "Number of items to adjust", 302, 423, "pbAdjustStock",
              "Adjust");
    form().add<StaticText>({.name = "StaticText12", .left = 384, .top = 330, .width = 197, .height = 20,
                            .text = "Use \"-\" sign for stock subtraction", .size = 9,
                            .color = QColor(0x5E, 0x5E, 0x5E)});
    form().on<Event::Action>(controlWidget("pbAdjustStock"), "pbAdjustStock_Action", this,
                             &WindowStockAdjust::pbAdjustStock_Action);
    form().on<Event::MouseDown>(controlWidget("textAdjustment"), "textAdjustment_MouseDown", this,
                                &WindowStockAdjust::textAdjustment_MouseDown);
    form().on<Event::GotFocus>(controlWidget("textAdjustment"), "textAdjustment_GotFocus", this,
                               &WindowStockAdjust::textAdjustment_GotFocus);
    form().finish();
    Event_Open();
    namespace Prefs = ModAppProperties;
    // These labels are set after Event_Open, so the user's own field names stand last. A setting
    // that still holds the default word gives the localised one.
    control<StaticText>("StaticTextColor")->setText(fieldLabel(Prefs::Pref_NewColorName, "Color", ModLang::L_Color()));
    control<StaticText>("StaticTextSize")->setText(fieldLabel(Prefs::Pref_NewSizeName, "Size", ModLang::L_Size()));
    control<StaticText>("StaticTextProductCode")
        ->setText(fieldLabel(Prefs::Pref_NewProductCodeName, "Product Code", ModLang::L_ProductCode()));
    control<StaticText>("StaticTextDescription")
        ->setText(fieldLabel(Prefs::Pref_NewDescriptionName, "Description", ModLang::L_Description()));
}
// clang-format on

bool WindowStockAdjust::textAdjustment_MouseDown(int, int) {
    return selectEntry();
}

void WindowStockAdjust::textAdjustment_GotFocus() {
    selectEntry();
}

void WindowStockAdjust::pbAdjustStock_Action() {
    endAction(adjustInventory());
}

bool WindowStockAdjust::adjustInventory() {
    // Not a number, or beyond what a balance can hold: the message says so and nothing is written.
    const std::optional<double> value = ModUtil::readNumberOrSay(
        control<EditField>("textAdjustment")->text(),
        {.name = "Number of items to adjust", .kind = ModUtil::NumberKind::Quantity, .negativeAllowed = true});
    // readNumberOrSay has already told the user what is wrong, so this only stops before any
    // write.
    if (!value)
        return false;
    // The fraction is cut toward zero, so 2.7 would become 2 and -2.7 would become -2. The cast
    // relies on the range check in the read above.
    const int adjustment = static_cast<int>(std::trunc(*value));
    // The sign goes through unchanged: an adjustment of -2 lowers the balance by two and is logged
    // as "Inventory adjustment -2: " followed by the product's description.
    return storeLayerChange(adjustment, MovementType::Adjustment, EventInventoryAdjustment,
                            "Inventory adjustment " + QString::number(adjustment) + ": ");
}
