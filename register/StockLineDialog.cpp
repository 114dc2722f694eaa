// The line dialogs: their form, opening and product fields, key filters, checks, line total and
// the hand-back to the product.
#include "register/StockLineDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <cmath>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/InventoryManager.h"
#include "model/Product.h"
#include "model/RegisterLine.h"
#include "platform/EditField.h"
#include "platform/ImageWell.h"
#include "platform/MessageBox.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "register/PosWindow.h"
#include "register/PosWindow_Sale.h"

namespace Prefs = ModAppProperties;
using platform::Currency;

namespace {

// For amounts that are only shown. Text that is read back as a number or handed to the sale is
// made by RegisterLine instead, so this pattern's grouping commas never get into it.
const QString kAmountPattern = QStringLiteral("-###,###,##0.00");

// The key handlers compare character codes. An empty key gives 0, which matches none of the codes
// they look for.
ushort codeOf(const QString& key) {
    return key.isEmpty() ? 0 : key.at(0).unicode();
}
// Character 13 is the carriage return, and 3 is handled just like it wherever the dialog tests for
// Return.
bool isReturn(ushort c) {
    return c == 13 || c == 3;
}

// The shop's label while it differs from the column default, else the localisable text.
QString fieldLabel(const QString& setting, const QString& columnDefault, const QString& localised) {
    // With the default "Color", a setting of "Color" gives the localised word, while a setting of
    // "Shade" is shown as it stands.
    return setting == columnDefault ? localised : setting;
}

} // namespace

// Only the empty form is built here. The product comes from the derived class, which a base
// constructor cannot reach yet, so the fields are filled by Event_Open when the dialog is shown.
// editsLine tells a line already in the sale from a new one: it decides whether quantity, discount
// and adjusted price are loaded from the product.
StockLineDialog::StockLineDialog(const QString& objectName, bool editsLine) : editsLine_(editsLine) {
    setObjectName(objectName);
    setWindowModality(Qt::ApplicationModal);
    // CustomizeWindowHint drops the default title bar buttons, so close is the one that is given
    // back. It ends in closeEvent, which counts as a cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    buildForm();
}

// Every control is registered under a text name, and the other methods find it by that name and
// its type. A name changed here must change in each lookup too, as the compiler cannot notice a
// mismatch. The "na" captions are placeholders that an opening replaces.
void StockLineDialog::buildForm() {
    auto* surface = new QWidget(this);
    setCentralWidget(surface);
    setFixedSize(601, 586);

    // Returns the new label so that the caller can go on to style or hide it.
    const auto text = [&](const char* name, int left, int top, int width, int height, const QString& caption,
                          Qt::Alignment align = Qt::AlignLeft, int size = 11) {
        auto* st = new platform::StaticText(surface);
        st->setGeometry(left, top, width, height);
        st->setText(caption);
        st->setTextAlign(align);
        st->setTextSize(size);
        registerControl(name, st);
        return st;
    };
    // The key handlers treat Tab as a step of their own, as character 9: they check the line
    // before the focus moves. The field therefore has to accept tabs.
    const auto edit = [&](const char* name, int top) {
        auto* ef = new platform::EditField(surface);
        ef->setGeometry(384, top, 115, 22);
        ef->setText("0");
        ef->setAcceptTabs(true);
        registerControl(name, ef);
        return ef;
    };
    const auto line = [&](const char* name, int top) {
        auto* sep = new QFrame(surface);
        sep->setFrameShape(QFrame::HLine);
        sep->setGeometry(238, top, 343, 1);
        registerControl(name, sep);
    };

    auto* picture = new platform::ImageWell(surface);
    picture->setGeometry(20, 37, 187, 162);
    registerControl("ImageWellProduct", picture);
    const Qt::Alignment right = Qt::AlignRight;
    text("StaticTextCategory", 238, 28, 109, 24, "Category", right);
    text("textCategory", 384, 28, 197, 24, "na");
    text("StaticTextProductCode", 238, 57, 109, 24, "Product Code", right);
    text("textProductCode", 384, 57, 197, 24, "na");
    text("StaticTextDescription", 238, 87, 109, 24, "Description", right);
    text("textDescription", 384, 87, 197, 24, "na");
    text("StaticTextColor", 238, 116, 109, 24, "Color", right);
    text("textColor", 384, 116, 189, 24, "na");
    text("StaticTextSize", 238, 146, 109, 24, "Size", right);
    text("textSize", 384, 146, 189, 24, "na");
    text("StaticTextCustomField2", 238, 175, 109, 24, "Custom Field", right);
    text("textCustomField2", 384, 175, 189, 24, "na");
    text("StaticTextCustomField5", 238, 205, 109, 24, "Custom Field", right);
    text("textCustomField5", 384, 205, 189, 24, "na");
    text("StaticTextSellingPriceLabel", 225, 234, 122, 24, "Selling Price", right);
    text("StaticTextSellingPrice", 384, 234, 189, 24, "na", Qt::AlignLeft, 13)->setBold(true);
    text("StaticTextSellingPriceTaxedPrice", 225, 264, 122, 24, "Taxed Price", right);
    text("StaticTextTaxedPrice", 384, 264, 189, 24, "na", Qt::AlignLeft, 13);
    line("Separator1", 306);
    text("StaticTextAdjustedSellingPrice", 207, 333, 140, 24, "Selling Price", right);
    edit("textAdjustedSellingPrice", 335);
    auto* priceNote = text("StaticTextSellingPriceNote", 505, 337, 88, 24, "na", Qt::AlignLeft, 10);
    text("StaticTextQuantity", 238, 366, 109, 24, "Quantity", right);
    edit("textQty", 368);
    text("StaticTextBalance", 505, 367, 88, 24, "na")->setItalic(true);
    text("StaticTextDiscount", 238, 400, 109, 24, "Discount", right);
    edit("textDiscount", 402);
    auto* perItem = new QCheckBox("Per Item", surface);
    perItem->setGeometry(505, 403, 80, 20);
    perItem->setChecked(true);
    registerControl("CheckBoxDiscountPerItem", perItem);
    // Starts hidden. The discount field's focus and mouse handlers show and hide it.
    auto* tip = text("StaticTextPercentageTip", 382, 430, 117, 16, "Type % for percentage", right, 9);
    tip->hide();
    auto* discountNote = text("StaticTextDiscountlNote", 505, 430, 68, 16, "na", Qt::AlignLeft, 10);
    for (platform::StaticText* note : {priceNote, discountNote}) {
        note->setBold(true);
        note->setItalic(true);
        note->setTextColor(QColor("#EC5751"));
    }
    // Why a field takes no input, said when it is clicked.
    auto* fieldNote = text("StaticTextFieldNote", 20, 545, 340, 20, QString(), Qt::AlignLeft, 10);
    fieldNote->setBold(true);
    fieldNote->setTextColor(QColor("#EC5751"));
    line("Separator2", 454);
    text("StaticTextTotalOfSell", 238, 467, 109, 24, "Sell Total", right);
    text("StaticTextSellTotal", 384, 460, editsLine_ ? 189 : 197, 38, "na", Qt::AlignLeft, 14)->setBold(true);
    auto* quit = new QPushButton("Cancel", surface);
    quit->setGeometry(editsLine_ ? 366 : 371, 545, editsLine_ ? 98 : 95, 20);
    quit->setAutoDefault(false);
    registerControl("PushButtonQuit", quit);
    auto* done = new QPushButton("Done", surface);
    done->setGeometry(483, 544, 98, 22);
    // Done becomes the default button only through setDoneDefault, after the values have passed a
    // check. keyThenDefault reads that state to decide whether Return may push it.
    done->setAutoDefault(false);
    registerControl("PushButtonDone", done);
    auto* timer = new platform::Timer(surface);
    // The wait between a passed check and Done becoming the default button.
    timer->setPeriod(100);
    registerControl("Timer1", timer);

    // Focus order: price, quantity, discount, Done, Per Item, Cancel.
    QWidget::setTabOrder(field("textAdjustedSellingPrice"), field("textQty"));
    QWidget::setTabOrder(field("textQty"), field("textDiscount"));
    QWidget::setTabOrder(field("textDiscount"), done);
    QWidget::setTabOrder(done, perItem);
    QWidget::setTabOrder(perItem, quit);

    // Wiring.
    platform::EditField* price = field("textAdjustedSellingPrice");
    platform::EditField* qty = field("textQty");
    platform::EditField* discount = field("textDiscount");
    // The field's own handler runs first, and keyThenDefault then sees its verdict. A key that the
    // handler consumes can therefore never push Done.
    price->KeyDown = [this](const QString& k) {
        return keyThenDefault(textAdjustedSellingPrice_KeyDown(k), k);
    };
    qty->KeyDown = [this](const QString& k) { return keyThenDefault(textQty_KeyDown(k), k); };
    discount->KeyDown = [this](const QString& k) { return keyThenDefault(textDiscount_KeyDown(k), k); };
    // A field that gets the focus does take input, so a reason left from an earlier click on a
    // disabled field is removed.
    price->GotFocus = [this] {
        sayWhyDisabled(QString());
        textAdjustedSellingPrice_GotFocus();
    };
    qty->GotFocus = [this] {
        sayWhyDisabled(QString());
        textQty_GotFocus();
    };
    discount->GotFocus = [this] {
        sayWhyDisabled(QString());
        textDiscount_GotFocus();
    };
    // Price and discount are the two fields that an opening can disable, depending on the product.
    // Quantity stays enabled and needs no such reason.
    price->DisabledPress = [this] { sayWhyDisabled(QStringLiteral("This product's price cannot be changed.")); };
    discount->DisabledPress = [this] { sayWhyDisabled(QStringLiteral("This product is not discountable.")); };
    discount->LostFocus = [this] { textDiscount_LostFocus(); };
    discount->MouseEnter = [this] { textDiscount_MouseEnter(); };
    discount->MouseExit = [this] { textDiscount_MouseExit(); };
    price->MouseDown = [this](int x, int y) { return textAdjustedSellingPrice_MouseDown(x, y); };
    qty->MouseDown = [this](int x, int y) { return textQty_MouseDown(x, y); };
    discount->MouseDown = [this](int x, int y) { return textDiscount_MouseDown(x, y); };
    // clicked is sent for the cashier's clicks but not for setChecked, so an opening can set the
    // box without starting a check on half-filled fields.
    connect(perItem, &QCheckBox::clicked, this, [this] { CheckBoxDiscountPerItem_Action(); });
    connect(done, &QPushButton::clicked, this, [this] { PushButtonDone_Action(); });
    connect(quit, &QPushButton::clicked, this, [this] { PushButtonQuit_Action(); });
    timer->Action = [this] { Timer1_Action(); };
}

// ---- controls ----

platform::EditField* StockLineDialog::field(const char* name) const {
    // The result is used without a null test, so the name must be one that buildForm registered as
    // an EditField.
    return control<platform::EditField>(name);
}
platform::StaticText* StockLineDialog::label(const char* name) const {
    return control<platform::StaticText>(name);
}
QPushButton* StockLineDialog::doneButton() const {
    return control<QPushButton>("PushButtonDone");
}
QCheckBox* StockLineDialog::perItemBox() const {
    return control<QCheckBox>("CheckBoxDiscountPerItem");
}
platform::Timer* StockLineDialog::defaultTimer() const {
    return control<platform::Timer>("Timer1");
}

// While this is on, a Return that the field's handler leaves unconsumed completes the line. Typing
// a new value or clicking into a field therefore turns it off.
void StockLineDialog::setDoneDefault(bool on) {
    doneButton()->setDefault(on);
}

// The mode is a repeating one, but Timer1_Action switches the timer off at its first tick, so each
// arming makes Done the default once.
void StockLineDialog::setTimer(bool armed) {
    defaultTimer()->setMode(armed ? platform::Timer::ModeMultiple : platform::Timer::ModeOff);
}

// Moves the focus to a field and selects its text, so that the next typed character replaces the
// old value. The focus goes to the inner editor where there is one, since that is the widget that
// takes the keys.
void StockLineDialog::selectAllOf(const char* name) {
    platform::EditField* f = field(name);
    f->setFocus();
    if (QWidget* editor = f->editor())
        editor->setFocus();
    f->selectAll();
}

// An empty reason just clears the note, without a beep and without touching the focus. That is how
// the fields call it when they get the focus.
void StockLineDialog::sayWhyDisabled(const QString& why) {
    label("StaticTextFieldNote")->setText(why);
    if (why.isEmpty())
        return;
    platform::beep();
    // The keys the cashier meant for the clicked field must not go on into the field that
    // still has the focus: the dialog itself takes them, and refuses them audibly.
    setFocus(Qt::OtherFocusReason);
}

void StockLineDialog::keyPressEvent(QKeyEvent* e) {
    // A character that reaches the dialog was typed into no field (after a click on a field
    // that takes no input, or while a button has the focus).
    if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
        platform::beep();
        e->accept();
        return;
    }
    // Keys without printable text, such as Tab and Escape, keep the window's usual handling.
    platform::Window::keyPressEvent(e);
}

bool StockLineDialog::keyThenDefault(bool consumed, const QString& key) {
    // A window is no dialog to the toolkit, so the default button is pushed here.
    if (!consumed && isReturn(codeOf(key)) && doneButton()->isDefault())
        PushButtonDone_Action();
    // Example with the discount disabled: the first Return in the quantity passes the check and
    // arms the timer, but Done is not yet the default, so nothing is pushed. After the tick a
    // second Return is again left unconsumed, finds Done as the default and completes the line.
    return consumed;
}

// ---- opening ----

void StockLineDialog::showEvent(QShowEvent* e) {
    platform::Window::showEvent(e);
    if (!opened_) {
        // Set before Event_Open, whose check can put up a message box: a show event that arrives
        // meanwhile must not start the opening again.
        opened_ = true;
        Event_Open();
    }
    Event_Activate();
}

void StockLineDialog::hideEvent(QHideEvent* e) {
    // The next showing is a new opening; a minimised dialog is still open, and its restore keeps
    // what was typed in it.
    if (!e->spontaneous())
        opened_ = false;
    platform::Window::hideEvent(e);
}

void StockLineDialog::changeEvent(QEvent* e) {
    // ActivationChange is sent on losing activation as well as on gaining it. Only the gain
    // matters here.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    platform::Window::changeEvent(e);
}

// One opening can run this several times, from showEvent, changeEvent and Event_Open, so it must
// stay harmless to repeat.
void StockLineDialog::Event_Activate() {
    MenuBarMac::showUnlessFullScreen(this);
}

// Consumes no key. The filtering is done by the handlers of the three fields and by keyPressEvent.
bool StockLineDialog::Event_KeyDown(const QString&) {
    return false;
}

void StockLineDialog::Event_Open() {
    // Every opening starts from the form's values, whatever the last one left.
    answered_ = false;
    // The default for a new line. For an edited line fillProductFields puts the stored choice in
    // its place.
    perItemBox()->setChecked(true);
    label("StaticTextSellTotal")->setText("na");
    label("StaticTextPercentageTip")->hide();
    label("StaticTextFieldNote")->setText(QString());
    Event_Activate();
    label("StaticTextProductCode")->setText(ModLang::L_ProductCode());
    label("StaticTextDescription")->setText(ModLang::L_Description());
    label("StaticTextColor")->setText(ModLang::L_Color());
    label("StaticTextSize")->setText(ModLang::L_Size());
    label("StaticTextSellingPriceLabel")->setText(ModLang::L_SellingPrice());
    label("StaticTextAdjustedSellingPrice")->setText(ModLang::L_SellingPrice());
    label("StaticTextDiscount")->setText(ModLang::L_Discount());
    label("StaticTextQuantity")->setText(ModLang::L_Quantity());
    label("StaticTextTotalOfSell")->setText(ModLang::L_Total());
    if (!editsLine_)
        label("StaticTextCategory")->setText(ModLang::L_Category());
    // A second pass over four labels that were localised above: here the shop's own name wins if
    // it has set one.
    label("StaticTextColor")->setText(fieldLabel(Prefs::Pref_NewColorName, "Color", ModLang::L_Color()));
    label("StaticTextSize")->setText(fieldLabel(Prefs::Pref_NewSizeName, "Size", ModLang::L_Size()));
    label("StaticTextProductCode")
        ->setText(fieldLabel(Prefs::Pref_NewProductCodeName, "Product Code", ModLang::L_ProductCode()));
    label("StaticTextDescription")
        ->setText(fieldLabel(Prefs::Pref_NewDescriptionName, "Description", ModLang::L_Description()));
    label("StaticTextCustomField2")->setText(Prefs::Pref_ProductCustomizeField2);
    label("StaticTextCustomField5")->setText(Prefs::Pref_ProductCustomizeField5);
    // These two starting values must be set before fillProductFields, which overwrites them when a
    // line is being edited.
    field("textDiscount")->setText("0");
    field("textQty")->setText("1");
    // Return must not complete the line before a check has passed, even if Done was left as the
    // default by the last opening.
    setDoneDefault(false);
    setTimer(false);
    fillProductFields();
    const std::shared_ptr<Product> p = product();
    // A product that allows neither mark-up nor mark-down has a fixed price. The field is then
    // disabled and the cashier starts in the quantity.
    const bool priceEditable = p && (p->allowMarkUp || p->allowMarkDown);
    field("textAdjustedSellingPrice")->setEnabled(priceEditable);
    selectAllOf(priceEditable ? "textAdjustedSellingPrice" : "textQty");
    // Cleared before the check below, which may write "Error" into either note.
    label("StaticTextSellingPriceNote")->setText(QString());
    label("StaticTextDiscountlNote")->setText(QString());
    // Comes last because it reads the fields, the Per Item box and the labels, which it uses to
    // name a field in its messages.
    updateTotal();
}

// Copies the product into the form. Without a product the form keeps the values Event_Open has
// just given it, and updateTotal will refuse the line.
void StockLineDialog::fillProductFields() {
    const std::shared_ptr<Product> p = product();
    if (!p)
        return;
    label("textProductCode")->setText(p->code);
    label("textDescription")->setText(p->description);
    label("textColor")->setText(p->colour);
    label("textSize")->setText(p->size);
    label("StaticTextSellingPrice")->setText(ModUtil::cFormat(p->sellingPrice, kAmountPattern));
    label("StaticTextTaxedPrice")
        ->setText(ModUtil::cFormat(ModUtil::calculateTaxedPrice(p->sellingPrice, p->id), kAmountPattern));
    label("StaticTextSellingPriceTaxedPrice")->setVisible(!Prefs::Pref_TaxOption1);
    label("StaticTextTaxedPrice")->setVisible(!Prefs::Pref_TaxOption1);
    // The price field is read back as money: it always holds the C-locale amount text.
    field("textAdjustedSellingPrice")
        ->setText(RegisterLine::amountText(editsLine_ ? p->sellingPriceAdjusted : p->sellingPrice));
    control<platform::ImageWell>("ImageWellProduct")->setImage(ModUtil::GetThumbnailForProduct(p->image, 3));
    discountEditable(p->discountable);
    // Kept as a member because the quantity's key handler compares the typed quantity with it. It
    // is 0 when there is no inventory manager to ask.
    balance =
        App::instance() && App::instance()->im ? App::instance()->im->getProductInventoryBalance(p->id) : 0;
    // The per-unit discount is loaded, not the line's total discount, because updateTotal
    // multiplies it by the quantity again. A discountType of 1 adds the sign that makes
    // updateTotal read it as a rate: 10 becomes "10%".
    if (editsLine_) {
        field("textQty")->setText(RegisterLine::numberText(p->qty));
        field("textDiscount")
            ->setText(RegisterLine::numberText(p->discountPerUnit) + (p->discountType == 1 ? "%" : ""));
        perItemBox()->setChecked(p->discountPerItem == 1);
    }
    label("textCustomField2")->setText(p->customizeField2);
    label("textCustomField5")->setText(p->customizeField5);
    label("textCategory")->setText(p->category);
    setWindowTitle(label("textDescription")->text());
    platform::StaticText* stock = label("StaticTextBalance");
    // Products that are not inventoried show no stock figure. For the others the figure is black
    // while any stock is left, and red at zero or below.
    if (p->Inventoried) {
        stock->setText(" (" + RegisterLine::numberText(balance) + " in stock)");
        stock->setTextColor(balance > 0 ? QColor(0, 0, 0) : QColor("#D7514C"));
    } else {
        stock->setText(QString());
    }
}

// This also changes the path of the keys: with the discount disabled, Return in the quantity arms
// Done directly instead of moving on to the discount.
void StockLineDialog::discountEditable(bool editable) {
    field("textDiscount")->setEnabled(editable);
}

// ---- checks and line total ----

bool StockLineDialog::updateTotal() {
    // Checks run in the order price, quantity, price limits, discount, and the first failure ends
    // the method. lineTotal, subQty and subDiscount are set only after the last check, so they
    // describe the current fields only when the result is true. Without a product the result is
    // false, with no beep or message.
    const std::shared_ptr<Product> p = product();
    if (!p)
        return false;
    // Each field is read in either decimal convention and named by its label when it holds no
    // number the line can take; a price below zero is refused below as a price out of bounds.
    const auto refuse = [](const QString& message) {
        platform::beep();
        platform::msgBox(message);
        return false;
    };
    const auto read = [&](const char* name, const char* labelName, ModUtil::NumberKind kind, bool negative) {
        QString message;
        const std::optional<double> value = ModUtil::readNumber(
            field(name)->text(),
            {.name = label(labelName)->text(),
             .kind = kind,
             .negativeAllowed = negative,
             .emptyIsZero = true,
             .cents = kind == ModUtil::NumberKind::Money},
            &message);
        // The message is shown here, so a caller that gets no value only has to return false.
        if (!value)
            refuse(message);
        return value;
    };
    const std::optional<double> priceRead =
        read("textAdjustedSellingPrice", "StaticTextAdjustedSellingPrice", ModUtil::NumberKind::Money, true);
    if (!priceRead)
        return false;
    const std::optional<double> qtyRead = read("textQty", "StaticTextQuantity", ModUtil::NumberKind::Quantity, false);
    if (!qtyRead)
        return false;
    const double qty = *qtyRead;
    const Currency price(*priceRead);
    // Read together with the fields, so that finalize stores the same choice that the total was
    // worked out with.
    discountPerItem = perItemBox()->isChecked();

    // Marks the price but leaves its text alone, so the cashier can see and correct what was
    // typed.
    const auto failPrice = [this] {
        platform::beep();
        label("StaticTextSellingPriceNote")->setText("Error");
        return false;
    };
    // For a discount above the product's own maximum. The typed text stays in the field.
    const auto failRate = [this] {
        label("StaticTextDiscountlNote")->setText("Error");
        platform::beep();
        return false;
    };
    // For a discount larger than the price itself. Unlike failRate, this puts the field back to 0
    // and selects it.
    const auto failBound = [this] {
        label("StaticTextDiscountlNote")->setText("Error");
        platform::beep();
        field("textDiscount")->setText("0");
        field("textDiscount")->selectAll();
        return false;
    };

    if (price < Currency(0))
        return failPrice();
    // Written as a negation so that a value that is not a number is refused along with zero.
    if (!(qty > 0)) {
        platform::beep();
        return false;
    }
    // The limits are prices, not differences. With a selling price of 20, mark-down allowed to 15
    // and no mark-up, prices from 15 to 20 pass, 14.99 fails here and 20.01 fails at the next
    // test. With neither allowed, only 20 passes.
    if (price < Currency(p->allowMarkDown ? p->maxMarkDownValue : p->sellingPrice))
        return failPrice();
    if (price > Currency(p->allowMarkUp ? p->maxMarkUpValue : p->sellingPrice))
        return failPrice();
    label("StaticTextSellingPriceNote")->setText(QString());

    const QString discountText = field("textDiscount")->text();
    // A percent sign makes the discount a rate, and the text to the left of the first sign is its
    // number. Without a sign the text is an amount of money.
    const qsizetype percentAt = discountText.indexOf('%');
    Currency total;
    Currency amount;
    const ModUtil::NumberField discountField{
        .name = label("StaticTextDiscount")->text(), .emptyIsZero = true, .cents = true};
    if (percentAt >= 0) {
        // The same label and empty-is-zero rule as for an amount, but read as a percentage and
        // without the limit to cents.
        ModUtil::NumberField percentField = discountField;
        percentField.kind = ModUtil::NumberKind::Percent;
        percentField.cents = false;
        QString message;
        const QString percentText = discountText.left(percentAt);
        const std::optional<double> percent = ModUtil::readNumber(percentText, percentField, &message);
        if (!percent) {
            // A finite rate above 100 % is the bound the dialog refuses on its own.
            if (ModUtil::MoneyToDouble(percentText) > 100 &&
                ModUtil::readNumber(percentText, {.kind = ModUtil::NumberKind::Rate}))
                return failBound();
            return refuse(message);
        }
        const Currency percentage(*percent);
        discountUnit = percentage.toDouble();
        // The maximum itself is allowed: with a maxDiscountRate of 20, 20% passes and 25% fails.
        if (p->discountable && Currency(p->maxDiscountRate) < percentage)
            return failRate();
        if (percentage > Currency(100))
            return failBound();
        // A rate takes the same share of every unit, so the Per Item choice plays no part in this
        // total.
        total = possale::percentOffTotal(price.toDouble(), qty, percentage.toDouble());
    } else {
        QString message;
        const std::optional<double> discount = ModUtil::readNumber(discountText, discountField, &message);
        if (!discount)
            return refuse(message);
        if (discountText.trimmed().isEmpty()) {
            field("textDiscount")->setText("0");
        } else {
            amount = Currency(*discount);
            discountUnit = amount.toDouble();
            if (p->discountable && amount > Currency(0)) {
                // The discount as a percentage of the unit price: 10 off a price of 40 is 25,
                // which fails if the maximum is 20. A price of zero would mean dividing by zero,
                // so the share is set to infinity and any positive discount exceeds a finite
                // maximum.
                const double share = price == Currency(0)
                                         ? INFINITY
                                         : (price - (price - amount)).toDouble() / price.toDouble() * 100;
                if (share > p->maxDiscountRate)
                    return failRate();
                // Reached only if the product's maximum is above 100, since an amount above the
                // price is a share above 100 and otherwise fails the test before.
                if (amount > price)
                    return failBound();
            }
        }
        // For 3 units at 10 with a discount of 2, Per Item gives (10 - 2) * 3 = 24, and a discount
        // on the whole line gives 10 * 3 - 2 = 28.
        total = discountPerItem ? Currency((price - amount).toDouble() * qty)
                                : Currency(price.toDouble() * qty - amount.toDouble());
    }

    label("StaticTextDiscountlNote")->setText(QString());
    label("StaticTextSellTotal")->setText(Prefs::Pref_CurrencySign + ModUtil::cFormat(total, kAmountPattern));
    // The results are stored from here on. In the example of 2 off each of 3 units, subDiscount
    // becomes the amount text for 6; with Per Item off it is that for 2; a rate of 10 is stored as
    // the number followed by a percent sign.
    lineTotal = total;
    subQty = qty;
    // The discount text goes into the sale line, so it is C-locale amount text, never the
    // shown format.
    if (percentAt >= 0)
        subDiscount = RegisterLine::numberText(discountUnit) + '%';
    else if (discountPerItem)
        subDiscount = RegisterLine::amountText(amount.toDouble() * qty);
    else
        subDiscount = RegisterLine::amountText(amount.toDouble());
    return true;
}

void StockLineDialog::finalize() {
    // A failed check leaves the dialog open with the product unchanged. A passed one also means
    // that product() is not null, so it needs no test below.
    if (!updateTotal())
        return;
    const std::shared_ptr<Product> p = product();
    p->confirmSell = true;
    p->qty = ModUtil::MoneyToDouble(field("textQty")->text());
    p->discount = subDiscount;
    p->sellingPriceAdjusted = ModUtil::MoneyToDouble(field("textAdjustedSellingPrice")->text());
    p->lineTotal = lineTotal;
    p->discountPerItem = discountPerItem ? 1 : 0;
    // The discount as typed for one unit, or the bare rate. This is the value that
    // fillProductFields loads when the line is edited later.
    p->discountPerUnit = discountUnit;
    // Must be set before close(), or closeEvent would take the closing for a cancel and wipe the
    // values just written.
    answered_ = true;
    setTimer(false);
    close();
}

// Withdraws the line by clearing confirmSell and zeroing the quantity, discount and adjusted
// price. lineTotal, discountPerItem and discountPerUnit keep their values, so confirmSell has to
// be read before them.
void StockLineDialog::answerCancelled() {
    answered_ = true;
    if (const std::shared_ptr<Product> p = product()) {
        p->confirmSell = false;
        p->qty = 0;
        p->discount = "0";
        p->sellingPriceAdjusted = 0;
    }
}

void StockLineDialog::cancelSell() {
    // Answers before closing, so closeEvent finds answered_ set and does not do it again.
    answerCancelled();
    setDoneDefault(false);
    setTimer(false);
    close();
}

void StockLineDialog::closeEvent(QCloseEvent* e) {
    // Any close but Done cancels the line.
    if (!answered_)
        answerCancelled();
    // Covers closing from the title bar, where no earlier step has stopped the timer. A late tick
    // would otherwise make Done the default on a closed dialog.
    setTimer(false);
    platform::Window::closeEvent(e);
}

// ---- keys and controls ----

bool StockLineDialog::textAdjustedSellingPrice_KeyDown(const QString& key) {
    const ushort c = codeOf(key);
    // Return and Tab do the same here: they check the whole line and move to the quantity, or come
    // back to the price if the check fails. Both are consumed, so Return in the price never pushes
    // Done.
    if (isReturn(c) || c == 9) {
        if (updateTotal()) {
            selectAllOf("textQty");
        } else {
            setTimer(false);
            selectAllOf("textAdjustedSellingPrice");
        }
        return true;
    }
    // Escape is passed on before the lines below, as it changes no value and need not withdraw
    // Done.
    if (c == 27)
        return false;
    // The key may change the price, so an earlier passed check no longer counts: the pending tick
    // and the default state both go.
    setTimer(false);
    setDoneDefault(false);
    return ModUtil::refuseNonCurrencyKey(key);
}

bool StockLineDialog::textQty_KeyDown(const QString& key) {
    const ushort c = codeOf(key);
    // One decimal point is allowed: "1" can become "1.", but a second point beeps and is dropped.
    if (key == ".") {
        if (field("textQty")->text().contains('.')) {
            platform::beep();
            return true;
        }
        return false;
    }
    const bool digit = c >= '0' && c <= '9';
    // Besides digits, only backspace (8), Tab (9), Escape (27) and Return get through. A minus
    // sign is refused here, before any number is read.
    if (!digit && c != 8 && c != 27 && c != 9 && !isReturn(c)) {
        platform::beep();
        return true;
    }
    if (isReturn(c) || c == 9) {
        platform::EditField* discount = field("textDiscount");
        // Without an editable discount the quantity is the last step, so a passed check here arms
        // Done. Otherwise the discount's own Return or Tab does that.
        const bool armsDone = !discount->isEnabled();
        if (!armsDone) {
            const std::shared_ptr<Product> p = product();
            const QString qtyText = field("textQty")->text();
            // Selling more than the stock only causes a warning beep; the line can still be
            // completed. The text is tested first so that only a real number is compared.
            if (p && p->Inventoried && ModUtil::isMoneyText(qtyText) && ModUtil::MoneyToDouble(qtyText) > balance)
                platform::beep();
            selectAllOf("textDiscount");
        }
        // The timer is armed only once the values pass: armed before the check, it would fire
        // while the check's message waits and make Done the default, so that this very Return
        // would then push Done and show the message a second time.
        if (!updateTotal()) {
            // The focus may already have moved to the discount, so a failed check brings it back
            // to the quantity.
            setTimer(false);
            selectAllOf("textQty");
        } else if (armsDone) {
            setTimer(true);
        }
        // Tab is consumed because the focus has been dealt with here. Return is left unconsumed so
        // that keyThenDefault can push Done if an earlier check has already made it the default.
        return c == 9;
    }
    if (c == 27)
        return false;
    setTimer(false);
    setDoneDefault(false);
    return false;
}

bool StockLineDialog::textDiscount_KeyDown(const QString& key) {
    const ushort c = codeOf(key);
    if (isReturn(c) || c == 9) {
        // The check finishes, along with any message it shows, before the timer is touched. A pass
        // arms Done and a failure disarms it.
        setTimer(updateTotal());
        return c == 9;
    }
    if (c == 27)
        return false;
    setTimer(false);
    setDoneDefault(false);
    return ModUtil::refuseNonCurrencyKey(key);
}

void StockLineDialog::textAdjustedSellingPrice_GotFocus() {
    field("textAdjustedSellingPrice")->selectAll();
}

void StockLineDialog::textQty_GotFocus() {
    field("textQty")->selectAll();
}

void StockLineDialog::textDiscount_GotFocus() {
    label("StaticTextPercentageTip")->show();
    field("textDiscount")->selectAll();
}

void StockLineDialog::textDiscount_LostFocus() {
    label("StaticTextPercentageTip")->hide();
}

void StockLineDialog::textDiscount_MouseEnter() {
    label("StaticTextPercentageTip")->show();
}

void StockLineDialog::textDiscount_MouseExit() {
    label("StaticTextPercentageTip")->hide();
}

bool StockLineDialog::textAdjustedSellingPrice_MouseDown(int, int) {
    // A click in a field usually comes before a change, so Return must not complete the line until
    // the values have been checked again. Returning false leaves the click to the field as well.
    setDoneDefault(false);
    field("textAdjustedSellingPrice")->selectAll();
    return false;
}

bool StockLineDialog::textQty_MouseDown(int, int) {
    setDoneDefault(false);
    field("textQty")->selectAll();
    return false;
}

bool StockLineDialog::textDiscount_MouseDown(int, int) {
    setDoneDefault(false);
    field("textDiscount")->selectAll();
    return false;
}

void StockLineDialog::CheckBoxDiscountPerItem_Action() {
    // Per Item changes the total, so it is worked out again at once. If the line no longer passes,
    // a pending tick must not make Done the default.
    if (!updateTotal())
        setTimer(false);
}

// Reached by a click on Done and, through keyThenDefault, by Return while Done is the default.
void StockLineDialog::PushButtonDone_Action() {
    finalize();
}

void StockLineDialog::PushButtonQuit_Action() {
    cancelSell();
}

void StockLineDialog::Timer1_Action() {
    // Runs one tick after the check passed. By then the Return that armed the timer has been dealt
    // with, so it takes another one to push Done.
    setDoneDefault(true);
    setTimer(false);
}

// ---- the two dialogs ----

WindowStockLinePreparation::WindowStockLinePreparation()
    : StockLineDialog("WindowStockLinePreparation", false) {}

// Asked anew at each use, so the dialog follows whatever PosWindow currently holds. The pointer is
// shared, so what finalize and answerCancelled write is seen by PosWindow too. PosWindow must
// exist while the dialog is in use.
std::shared_ptr<Product> WindowStockLinePreparation::product() const {
    return PosWindow::instance()->sellingProduct;
}

// Passing true makes the opening load the line's stored quantity, discount and adjusted price
// instead of the values for a new line.
WindowStockLineUpdate::WindowStockLineUpdate() : StockLineDialog("WindowStockLineUpdate", true) {}

// The dialog works on this product directly, not on a copy, yet its fields are written only by
// Done or a cancel. Typing alone changes nothing in it.
std::shared_ptr<Product> WindowStockLineUpdate::product() const {
    return PosWindow::instance()->selectedProduct;
}
