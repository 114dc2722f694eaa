// The refund quantity dialog: its form, the filling from the sale line, the quantity keys and
// the arming of Done, and the whole or split mark written into the register's sale lines.
#include "register/WindowRefund.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <cmath>

#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "model/Product.h"
#include "model/RegisterLine.h"
#include "platform/Currency.h"
#include "platform/EditField.h"
#include "platform/ImageWell.h"
#include "platform/KeyCodes.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/RadioButton.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "register/PosWindow.h"

namespace Prefs = ModAppProperties;
using platform::Currency;

namespace {

ushort codeOf(const QString& key) {
    return key.isEmpty() ? 0 : key.at(0).unicode();
}

// Quantities are compared in the currency type's steps, so 0.1 + 0.2 equals 0.3.
qint64 qtySteps(double qty) {
    return std::llround(qty * 10000.0);
}

// An amount in whole cents, as the sale lines show it.
double cents(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

} // namespace

WindowRefund::WindowRefund() {
    setObjectName("WindowRefund");
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle("Refund");
    // Escape cancels the box here, from any of its controls; refund mode behind it stays.
    keepOwnKey(platform::KeyCodes::Escape);
    buildForm();
}

WindowRefund::~WindowRefund() = default;

void WindowRefund::buildForm() {
    auto* surface = new QWidget(this);
    setCentralWidget(surface);
    setFixedSize(601, 500);

    const auto text = [&](const char* name, int left, int top, const QString& caption,
                          Qt::Alignment align = Qt::AlignLeft) {
        auto* st = new platform::StaticText(surface);
        st->setGeometry(left, top, 109, 24);
        st->setText(caption);
        st->setTextAlign(align);
        st->setTextSize(11);
        registerControl(name, st);
        return st;
    };
    const auto line = [&](const char* name, int top) {
        auto* sep = new QFrame(surface);
        sep->setFrameShape(QFrame::HLine);
        sep->setGeometry(238, top, 343, 1);
        registerControl(name, sep);
    };
    const auto option = [&](const char* name, int top, const char* caption) {
        auto* rb = new platform::RadioButton(surface);
        rb->setGeometry(274, top, 180, 23);
        rb->setCaption(caption);
        registerControl(name, rb);
        return rb;
    };

    auto* picture = new platform::ImageWell(surface);
    picture->setGeometry(20, 38, 187, 162);
    registerControl("ImageWellProduct", picture);
    const Qt::Alignment right = Qt::AlignRight;
    text("StaticTextProductCode", 238, 45, "Product Code", right);
    text("textProductCode", 384, 45, "na");
    text("StaticTextDescription", 238, 77, "Description", right);
    text("textDescription", 384, 77, "na");
    text("StaticTextColor", 238, 110, "Color", right);
    text("textColor", 384, 110, "na");
    text("StaticTextSize", 238, 143, "Size", right);
    text("textSize", 384, 143, "na");
    line("Separator1", 204);
    text("StaticText2", 238, 246, "Qty to refund", right);
    auto* qty = new platform::EditField(surface);
    qty->setGeometry(384, 248, 46, 22);
    qty->setText("0");
    qty->setTextSize(11);
    registerControl("textQty", qty);
    text("textQtyOf", 449, 246, "of");
    auto* toStock = option("optionReturnToStock", 323, "Return to stock");
    option("optionDamage", 358, "Send to damage container");
    line("Separator2", 404);
    auto* done = new QPushButton("Done", surface);
    done->setGeometry(485, 459, 96, 21);
    done->setAutoDefault(false);
    registerControl("PushButtonDoneRefund", done);
    auto* timer = new platform::Timer(surface);
    timer->setPeriod(100);
    registerControl("Timer1", timer);

    // The quantity comes first in the focus order.
    QWidget::setTabOrder(qty, toStock);
    qty->KeyDown = [this](const QString& key) {
        const bool consumed = textQty_KeyDown(key);
        // A window is no dialog to the toolkit, so the default button is pushed here; Escape may
        // already have hidden the dialog.
        const ushort c = codeOf(key);
        if (!consumed && isVisible() && (c == 13 || c == 3) && doneButton()->isDefault())
            PushButtonDoneRefund_Action();
        return consumed;
    };
    qty->GotFocus = [this] { textQty_GotFocus(); };
    qty->MouseDown = [this](int x, int y) { return textQty_MouseDown(x, y); };
    connect(done, &QPushButton::clicked, this, [this] { PushButtonDoneRefund_Action(); });
    timer->Action = [this] { Timer1_Action(); };
}

// ---- controls ----

platform::EditField* WindowRefund::qtyField() const {
    return control<platform::EditField>("textQty");
}
platform::StaticText* WindowRefund::label(const char* name) const {
    return control<platform::StaticText>(name);
}
platform::RadioButton* WindowRefund::radio(const char* name) const {
    return control<platform::RadioButton>(name);
}
QPushButton* WindowRefund::doneButton() const {
    return control<QPushButton>("PushButtonDoneRefund");
}
platform::Timer* WindowRefund::armTimer() const {
    return control<platform::Timer>("Timer1");
}

void WindowRefund::disarm() {
    doneButton()->setDefault(false);
    armTimer()->setMode(platform::Timer::ModeOff);
}

// ---- opening ----

void WindowRefund::keyPressEvent(QKeyEvent* e) {
    // The quantity's own Escape has hidden the dialog before the key comes up to the window.
    if (e->key() == Qt::Key_Escape && isVisible()) {
        cancelSell();
        return;
    }
    platform::Window::keyPressEvent(e);
}

void WindowRefund::showEvent(QShowEvent* e) {
    platform::Window::showEvent(e);
    // Each showing is for the line markForRefund names: it is filled from that line, so nothing
    // typed for one line carries over to the next. Restored after a minimise it is the same
    // showing, and keeps what was typed and chosen.
    if (e->spontaneous())
        return;
    if (!opened_) {
        opened_ = true;
        Event_Open();
    } else {
        fillProductFields();
        armTimer()->setMode(platform::Timer::ModeOff);
    }
}

void WindowRefund::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isVisible() && isActiveWindow())
        Event_Activate();
    platform::Window::changeEvent(e);
}

void WindowRefund::Event_Open() {
    MenuBarMac::showUnlessFullScreen(this);
    setWindowTitle(ModLang::L_Refund());
    label("StaticTextProductCode")->setText(ModLang::L_ProductCode());
    label("StaticTextDescription")->setText(ModLang::L_Description());
    label("StaticTextColor")->setText(ModLang::L_Color());
    label("StaticTextSize")->setText(ModLang::L_Size());
    if (!tempProduct)
        tempProduct = std::make_unique<Product>();
    fillProductFields();
    armTimer()->setMode(platform::Timer::ModeOff);
}

void WindowRefund::Event_Activate() {
    // Coming back from another window is no new line: the quantity typed and the place chosen
    // stay. Only an arming still pending is dropped.
    if (!tempProduct)
        tempProduct = std::make_unique<Product>();
    armTimer()->setMode(platform::Timer::ModeOff);
}

void WindowRefund::fillProductFields() {
    PosWindow* pos = PosWindow::instance();
    refundingLine = pos->refundingLine;
    RegisterLine& rl = *pos->rl;
    if (!tempProduct)
        tempProduct = std::make_unique<Product>();
    // A fresh record each time: a failed look-up must not show the product of an earlier line.
    *tempProduct = Product();
    const bool found = ModDatabase::getProductObjectByID(*tempProduct, rl.getProductID(refundingLine));
    auto* picture = control<platform::ImageWell>("ImageWellProduct");
    if (found) {
        picture->setImage(ModUtil::GetThumbnailForProduct(tempProduct->image, 3));
        label("textColor")->setText(tempProduct->colour);
        label("textSize")->setText(tempProduct->size);
        label("textProductCode")->setText(tempProduct->code);
        label("textDescription")->setText(tempProduct->description);
    } else {
        picture->setImage(QImage());
        for (const char* name : {"textColor", "textSize", "textProductCode", "textDescription"})
            label(name)->setText("na");
    }
    const QString lineQty = rl.listBox() ? rl.listBox()->cell(refundingLine, RegisterLine::ColQty) : QString();
    label("textQtyOf")->setText("of " + lineQty);
    qtyField()->setText(lineQty);
    // Goods go back to stock or to damage only for a product that keeps stock (and one that
    // could be read); otherwise the mark carries no return location and no stock moves.
    const bool stocked = found && tempProduct->Inventoried;
    for (const char* name : {"optionReturnToStock", "optionDamage"}) {
        radio(name)->setValue(false);
        radio(name)->setEnabled(stocked);
    }
    qtyField()->setFocus();
    if (QWidget* editor = qtyField()->editor())
        editor->setFocus();
    qtyField()->selectAll();
}

// ---- keys and buttons ----

bool WindowRefund::acceptedQuantity(double& qty) const {
    // Either decimal mark; a text past any line's quantity is refused before it is counted in steps.
    const std::optional<double> typed =
        ModUtil::readNumber(qtyField()->text(), {.name = "Quantity", .kind = ModUtil::NumberKind::Quantity});
    qty = typed.value_or(0.0);
    const double lineQty = PosWindow::instance()->rl->getQty(refundingLine);
    return typed && qtySteps(qty) > 0 && qtySteps(qty) <= qtySteps(lineQty);
}

bool WindowRefund::textQty_KeyDown(const QString& key) {
    const ushort c = codeOf(key);
    if (c == 13 || c == 3) {
        double qty = 0;
        if (acceptedQuantity(qty))
            armTimer()->setMode(platform::Timer::ModeMultiple);
        else
            platform::beep();
    } else if (c == 27) {
        cancelSell();
    } else {
        disarm();
    }
    return false;
}

bool WindowRefund::textQty_MouseDown(int, int) {
    doneButton()->setDefault(false);
    qtyField()->selectAll();
    return false;
}

void WindowRefund::textQty_GotFocus() {
    qtyField()->selectAll();
}

void WindowRefund::Timer1_Action() {
    doneButton()->setDefault(true);
    armTimer()->setMode(platform::Timer::ModeOff);
}

void WindowRefund::PushButtonDoneRefund_Action() {
    if (!confirmRefund()) {
        // A quantity that cannot be refunded is said so; the dialog stays for a correction.
        disarm();
        platform::msgBox("Please type a quantity to refund above 0 and at most " +
                         PosWindow::instance()->rl->listBox()->cell(refundingLine, RegisterLine::ColQty) + ".");
        // What was typed and chosen stays for the correction.
        qtyField()->selectAll();
        return;
    }
    disarm();
    hide();
}

void WindowRefund::cancelSell() {
    disarm();
    hide();
}

// ---- the mark ----

bool WindowRefund::confirmRefund() {
    PosWindow* pos = PosWindow::instance();
    RegisterLine& rl = *pos->rl;
    platform::ListBox* box = rl.listBox();
    const int r = refundingLine;
    double q = 0;
    if (!box || r < 0 || r >= box->rowCount() || !acceptedQuantity(q))
        return false;

    const int location = radio("optionReturnToStock")->value() ? 1 : radio("optionDamage")->value() ? 2 : 0;
    const double n = rl.getQty(r);
    if (qtySteps(q) == qtySteps(n)) {
        rl.setMarkRefund(r, 1);
        rl.setRefundable(r, 2);
        rl.setReturnLocation(r, location);
        return true;
    }

    // The split: the refunded part becomes a new row directly below the line. Fractions of a
    // unit are kept on both parts.
    const double k = n - q;
    const Currency p(rl.getSellingPrice(r));
    const double d = rl.getDiscountValue(r);
    const bool percent = rl.getDiscountType(r) == 1;
    const double refunded =
        cents(percent ? q * p.toDouble() - q * p.toDouble() * d / 100 : q * (p.toDouble() - d));
    // The kept part is what the line's total leaves, so the two parts add up to it to the cent.
    const double kept = cents(rl.getLineTotal(r) - refunded);
    // Margin and supplier cost are shared by quantity.
    const double margin = rl.getProfitMargin(r);
    const double cost = rl.getSupplierCost(r);
    const double refundedMargin = cents(margin * q / n);
    const double refundedCost = cents(cost * q / n);

    const int s = r + 1;
    box->insertRow(s);
    for (int c : {RegisterLine::ColProductID, RegisterLine::ColProductCode, RegisterLine::ColDescription,
                  RegisterLine::ColSellingPrice, RegisterLine::ColInvoiceItemType, RegisterLine::ColDiscountType,
                  RegisterLine::ColDiscountValue, RegisterLine::ColDiscountPerItem, RegisterLine::ColSCMatrixX,
                  RegisterLine::ColSCMatrixY, RegisterLine::ColSCMatrixEnable})
        box->setCell(s, c, box->cell(r, c));
    rl.setQty(s, q);
    rl.setLineTotal(s, refunded);
    box->setCell(s, RegisterLine::ColInvoiceItemID, "-1");
    rl.setMarkRefund(s, 1);
    box->setCell(s, RegisterLine::ColParentID, box->cell(r, RegisterLine::ColInvoiceItemID));
    rl.setProfitMargin(s, refundedMargin);
    rl.setSupplierCost(s, refundedCost);

    rl.setQty(r, k);
    if (percent) {
        rl.setDiscountString(s, rl.getDiscountString(r));
    } else {
        rl.setDiscountString(r, RegisterLine::amountText(k * d));
        rl.setDiscountString(s, RegisterLine::amountText(q * d));
    }
    rl.setLineTotal(r, kept);
    rl.setProfitMargin(r, margin - refundedMargin);
    rl.setSupplierCost(r, cost - refundedCost);
    rl.setRefundable(r, 2);
    rl.setRefundable(s, 3);
    rl.setReturnLocation(s, location);
    return true;
}
