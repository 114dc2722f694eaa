// The purchase-order item edit and delivery dialogs: their forms, checks and hand-back.
#include "products/WindowPOItem.h"

#include <QRegularExpression>

#include "app/App.h"
#include "common/ModUtil.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBox.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "products/ProductWindow.h"
#include "products/SmallEntryDialog.h"
#include "products/StockStore.h"

using namespace platform;
using namespace platform::form;

namespace {

const QColor kGrey(0x4C, 0x4C, 0x4C);

// The whole number a text begins with (0 when none); digits beyond a 64-bit value saturate.
qint64 leadingNumber(const QString& text) {
    // At most 15 digits are taken, which always fit in 64 bits; of a longer run only the first 15
    // count. "12abc" gives 12, " -3" gives -3, and "abc" or an empty text gives 0.
    const auto m = QRegularExpression("^\\s*(-?\\d{1,15})").match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// Puts the insertion point after the field's text.
void caretToEnd(EditField* f) {
    // A selection of length 0 starting at the text's length marks no characters and only moves the
    // insertion point.
    f->setSelection(static_cast<int>(f->text().size()), 0);
}

// The grey "x" that closes a small dialog, underlined under the pointer.
StaticText* addExit(FormBuilder& b, int left, int top) {
    // Both boxes use this same control name, and their hover handlers look the label up by it
    // within their own window.
    return b.add<StaticText>({.name = "cmdExit", .left = left, .top = top, .width = 20, .height = 20, .text = "x",
                              .size = 14, .color = kGrey, .align = AlignCenter});
}

// The keys of a box's entry fields: Return or Enter confirms, Escape closes without an answer.
// False: the field keeps every other key.
template <class Box> bool entryKey(Box* box, const QString& key) {
    // Box can be any class with savePOItem() and close(). A confirm that savePOItem() refuses
    // leaves the box open, yet the key still counts as handled and true is returned.
    const EntryKey asked = entryKeyOf(key);
    if (asked == EntryKey::Confirm)
        box->savePOItem();
    else if (asked == EntryKey::Cancel)
        box->close();
    return asked != EntryKey::Field;
}

void underline(QWidget* w, bool on) {
    // The font is copied, changed and set back, so size and family stay as they were.
    QFont f = w->font();
    f.setUnderline(on);
    w->setFont(f);
}

} // namespace

// ---- item edit ----

// clang-format off
WindowPOItemEdit::WindowPOItemEdit(QWidget* parent) : MenuBarWindow(parent) {
    setObjectName("WindowPOItemEdit");
    // The box is destroyed once closed, so the opener cannot rely on reading results from it;
    // savePOItem() puts them into ProductWindow before closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape closes the box; the register must not also answer that press.
    keepOwnKey(KeyCodes::Escape);
    // Without a frame there is no title bar to close it from, so the box supplies its own "x"
    // beside Escape and Save.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    setFixedSize(220, 179);
    // Control names given to the builder are the keys that setup(), savePOItem() and the mouse
    // handlers use to find the fields, so they must stay in step.
    form_ = new FormBuilder(this, central);
    auto* efUnitPrice = form_->add<EditField>({.name = "efUnitPrice", .left = 20, .top = 39, .width = 180,
                                               .height = 22, .flags = Border, .tabOrder = 0});
    form_->on<Event::MouseDown>(efUnitPrice, "efUnitPrice_MouseDown", this, &WindowPOItemEdit::efUnitPrice_MouseDown);
    form_->on<Event::KeyDown>(efUnitPrice, "efUnitPrice_KeyDown", this, &WindowPOItemEdit::efUnitPrice_KeyDown);
    form_->add<StaticText>({.name = "StaticText1", .left = 20, .top = 17, .width = 172, .height = 20,
                            .text = "Unit Price", .color = kGrey});
    auto* cmdExit = addExit(*form_, 187, 7);
    form_->on<Event::MouseEnter>(cmdExit, "cmdExit_MouseEnter", this, &WindowPOItemEdit::cmdExit_MouseEnter);
    form_->on<Event::MouseExit>(cmdExit, "cmdExit_MouseExit", this, &WindowPOItemEdit::cmdExit_MouseExit);
    form_->on<Event::MouseDown>(cmdExit, "cmdExit_MouseDown", this, &WindowPOItemEdit::cmdExit_MouseDown);
    auto* efQty = form_->add<EditField>({.name = "efQty", .left = 20, .top = 101, .width = 180, .height = 22,
                                         .flags = Border, .tabOrder = 1});
    form_->on<Event::MouseDown>(efQty, "efQty_MouseDown", this, &WindowPOItemEdit::efQty_MouseDown);
    form_->on<Event::KeyDown>(efQty, "efQty_KeyDown", this, &WindowPOItemEdit::efQty_KeyDown);
    form_->add<StaticText>({.name = "StaticText2", .left = 20, .top = 79, .width = 172, .height = 20,
                            .text = "Quantity", .color = kGrey});
    auto* pbSave = form_->add<PushButton>({.name = "pbSave", .left = 70, .top = 145, .width = 80, .height = 20,
                                           .text = "Save"});
    form_->on<Event::Action>(pbSave, "pbSave_Action", this, &WindowPOItemEdit::pbSave_Action);
    form_->finish();
    Event_Open();
}
// clang-format on

void WindowPOItemEdit::setup(int itemID, Currency price, int quantity) {
    // Cleared at the start, so that leaving by "x" or Escape, which set nothing, reads as no
    // change to the opener.
    ProductWindow::instance()->isPoItemChanged = false;
    // The id selects the row that savePOItem() updates, so setup() has to run before the user can
    // save.
    poItemID = itemID;
    unitPrice = price;
    qty = quantity;
    auto* priceField = control<EditField>("efUnitPrice");
    auto* qtyField = control<EditField>("efQty");
    priceField->setText(ModUtil::moneyText(price.toDouble()));
    qtyField->setText(QString::number(quantity));
    // Setting the text comes first, because the insertion point is computed from the text's
    // length.
    caretToEnd(priceField);
    caretToEnd(qtyField);
    priceField->setFocus();
}

void WindowPOItemEdit::savePOItem() {
    // Quantity is checked before price and each check shows its own message, so the user gets one
    // message at a time. Both must pass before anything is written.
    const std::optional<int> typedQty = stockstore::orderQuantity(control<EditField>("efQty")->text());
    if (!typedQty)
        return;
    const std::optional<double> price = stockstore::orderPrice(control<EditField>("efUnitPrice")->text());
    if (!price)
        return;
    // The values follow the order of the placeholders: price, quantity, id. On failure
    // storeWrite() has already shown the error, and the box stays open with the typed text for
    // another try.
    if (!stockstore::storeWrite("update POItem set price = ?, quantity = ? where id = ?", {*price, *typedQty, poItemID}))
        return;
    // The box's own values and those in ProductWindow change only after the row is stored, so they
    // never run ahead of the database.
    qty = *typedQty;
    unitPrice = Currency(*price);
    auto* w = ProductWindow::instance();
    w->editedPOItemQty = qty;
    w->editedPOItemPrice = unitPrice;
    // Must be set before close(), since the opener may look at it as soon as the box is gone.
    w->isPoItemChanged = true;
    close();
}

bool WindowPOItemEdit::efUnitPrice_MouseDown(int, int) {
    // A press moves the insertion point behind the text, then false leaves the press unclaimed.
    caretToEnd(control<EditField>("efUnitPrice"));
    return false;
}

bool WindowPOItemEdit::efQty_MouseDown(int, int) {
    caretToEnd(control<EditField>("efQty"));
    return false;
}

bool WindowPOItemEdit::efUnitPrice_KeyDown(const QString& key) {
    // Either field goes through the same helper, so Return in one field saves both values.
    return entryKey(this, key);
}

bool WindowPOItemEdit::efQty_KeyDown(const QString& key) {
    return entryKey(this, key);
}

void WindowPOItemEdit::cmdExit_MouseEnter() {
    underline(controlWidget("cmdExit"), true);
}

void WindowPOItemEdit::cmdExit_MouseExit() {
    underline(controlWidget("cmdExit"), false);
}

bool WindowPOItemEdit::cmdExit_MouseDown(int, int) {
    // Closes without savePOItem(), so the typed values are dropped and isPoItemChanged stays as
    // setup() left it.
    close();
    return true;
}

void WindowPOItemEdit::pbSave_Action() {
    savePOItem();
}

// ---- delivery ----

// clang-format off
WindowPOItemDelivery::WindowPOItemDelivery(QWidget* parent) : MenuBarWindow(parent) {
    setObjectName("WindowPOItemDelivery");
    // As with the edit box, the object goes when it closes, so the entered amount has to be in
    // ProductWindow by then.
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape closes the box; the register must not also answer that press.
    keepOwnKey(KeyCodes::Escape);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    setFixedSize(220, 224);
    form_ = new FormBuilder(this, central);
    auto* cmdExit = addExit(*form_, 195, 3);
    form_->on<Event::MouseEnter>(cmdExit, "cmdExit_MouseEnter", this, &WindowPOItemDelivery::cmdExit_MouseEnter);
    form_->on<Event::MouseExit>(cmdExit, "cmdExit_MouseExit", this, &WindowPOItemDelivery::cmdExit_MouseExit);
    form_->on<Event::MouseDown>(cmdExit, "cmdExit_MouseDown", this, &WindowPOItemDelivery::cmdExit_MouseDown);
    // The mask has ten places, and a ten-digit number can pass the int limit of 2147483647, which
    // is why savePOItem() reads the entry into 64 bits first.
    auto* efQty = form_->add<EditField>({.name = "efQty", .left = 20, .top = 139, .width = 180, .height = 22,
                                         .flags = Border, .mask = "##########"});
    form_->on<Event::MouseDown>(efQty, "efQty_MouseDown", this, &WindowPOItemDelivery::efQty_MouseDown);
    form_->on<Event::KeyDown>(efQty, "efQty_KeyDown", this, &WindowPOItemDelivery::efQty_KeyDown);
    form_->add<StaticText>({.name = "StaticText2", .left = 20, .top = 72, .width = 87, .height = 20,
                            .text = "Delivered :", .color = kGrey});
    auto* pbSet = form_->add<PushButton>({.name = "pbSet", .left = 66, .top = 184, .width = 80, .height = 20,
                                          .text = "Set"});
    form_->on<Event::Action>(pbSet, "pbSet_Action", this, &WindowPOItemDelivery::pbSet_Action);
    form_->add<StaticText>({.name = "StaticText3", .left = 20, .top = 115, .width = 172, .height = 20,
                            .text = "Delivery", .color = kGrey});
    form_->add<StaticText>({.name = "StaticText4", .left = 20, .top = 40, .width = 87, .height = 20,
                            .text = "PO Qty :", .color = kGrey});
    form_->add<StaticText>({.name = "stPOQty", .left = 105, .top = 40, .width = 87, .height = 20, .text = "0",
                            .color = kGrey});
    form_->add<StaticText>({.name = "stDelivered", .left = 105, .top = 72, .width = 87, .height = 20, .text = "0",
                            .color = kGrey});
    form_->finish();
    Event_Open();
}
// clang-format on

void WindowPOItemDelivery::setup(int itemID, int ordered, int delivered) {
    // Cleared here so that only a completed savePOItem() reports a change.
    ProductWindow::instance()->isPoItemChanged = false;
    poItemID = itemID;
    // The ordered and already delivered amounts are kept as numbers for the check in savePOItem();
    // the labels only display them.
    qty = ordered;
    deliveredQty = delivered;
    control<StaticText>("stDelivered")->setText(QString::number(delivered));
    control<StaticText>("stPOQty")->setText(QString::number(ordered));
    auto* field = control<EditField>("efQty");
    // The entry is this delivery alone, not the running total, so it starts at 0 whatever was
    // delivered before.
    field->setText("0");
    caretToEnd(field);
    field->setFocus();
}

void WindowPOItemDelivery::savePOItem() {
    // Summed in 64 bits: no entry can wrap around into a total that passes.
    const qint64 entered = leadingNumber(control<EditField>("efQty")->text());
    // With 10 ordered and 4 delivered, an entry of 6 makes 10 and passes, while 7 makes 11 and
    // only beeps, leaving the box open. A negative entry is refused as well. An entry of 0 passes
    // while the delivered amount is not above the ordered one, and is handed back as a change.
    if (entered < 0 || entered + deliveredQty > qty) {
        beep();
        return;
    }
    // The check above bounds the entry by what is left of an int quantity, so with a delivered
    // amount of 0 or more the cast loses nothing.
    deliveryQty = static_cast<int>(entered);
    auto* w = ProductWindow::instance();
    // Unlike the edit box, this one writes nothing to the database. It hands over just this
    // delivery's amount, in the field the edit box uses for the whole quantity, and leaves
    // editedPOItemPrice untouched.
    w->editedPOItemQty = deliveryQty;
    w->isPoItemChanged = true;
    close();
}

bool WindowPOItemDelivery::efQty_MouseDown(int, int) {
    caretToEnd(control<EditField>("efQty"));
    return false;
}

bool WindowPOItemDelivery::efQty_KeyDown(const QString& key) {
    // Return takes the same path as the Set button, so the limit on the amount applies to both.
    return entryKey(this, key);
}

void WindowPOItemDelivery::cmdExit_MouseEnter() {
    underline(controlWidget("cmdExit"), true);
}

void WindowPOItemDelivery::cmdExit_MouseExit() {
    underline(controlWidget("cmdExit"), false);
}

bool WindowPOItemDelivery::cmdExit_MouseDown(int, int) {
    // Nothing is handed back, so the opener still finds the cleared flag from setup().
    close();
    return true;
}

void WindowPOItemDelivery::pbSet_Action() {
    savePOItem();
}
