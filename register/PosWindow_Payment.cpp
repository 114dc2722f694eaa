// The register's payment page: opening and closing it, the method tiles and their reference
// fields, the keys of its fields, the choice of a method with its proposed amount, and the
// change or the amount still due.
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

#include <cmath>
#include <string_view>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/CustomersClass.h"
#include "model/RegisterLine.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "platform/TypedEdit.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_Payment.h"
#include "register/PosWindow_Sale.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {

const QColor kTileNormal(0x53, 0xBC, 0x1D);
const QColor kTileChosen(0xD7, 0x51, 0x4C);
const QString kFormat = QStringLiteral("-###,###,##0.00");
const char* const kSharedTiles[] = {"RoundRectangleVisa",     "RoundRectangleMaster", "RoundRectangleAmex",
                                    "RoundRectangleDiscover", "RoundRectangleCustom", "RoundRectangleCustom2"};

platform::EditField* field(const PosWindow& w, const char* name) {
    return w.control<platform::EditField>(name);
}
platform::StaticText* label(const PosWindow& w, const char* name) {
    return w.control<platform::StaticText>(name);
}
void tile(const PosWindow& w, const char* name, const QColor& colour) {
    if (auto* t = w.control<platform::RoundRectangle>(name))
        t->setFillColor(colour);
}

// What the page wrote into an amount field, kept on the field: the text and the exact amount it
// stands for. The text may round the amount (Hide decimal shows whole units, and its periods
// read back as a decimal point), so while the field still shows that text the page reads the
// exact amount; once the cashier edits it, the text is read as typed.
const char* const kWrittenText = "writtenAmountText";
const char* const kWrittenValue = "writtenAmount";

// The page's own writes recompute the change themselves where they need to; only what the
// cashier types raises the field's text change. What the page writes is money worked out from
// amounts of cents (the total, what is paid, the customer's credit), so it is kept in cents: a
// difference such as 30 - 19.81 is 10.190000000000001 as a double, and 10.19 is what is paid.
void setAmount(const PosWindow& w, const char* name, double value, const QString& text) {
    if (auto* f = field(w, name)) {
        const QSignalBlocker quiet(f->lineEdit());
        f->setText(text);
        f->setProperty(kWrittenText, text);
        f->setProperty(kWrittenValue, ModUtil::roundToCents(value));
    }
}
// A proposed amount as the field shows it: in the program's money form, except that an amount
// with cents while decimals are hidden (a customer's credit, what an invoice still owes) is
// written with the decimal sign of the machine's number form and no thousands marks, which the
// field reads back as written.
QString proposalText(double value) {
    const double cents = ModUtil::roundToCents(value);
    if (!Prefs::Pref_HideDecimal || cents == std::round(cents))
        return ModUtil::moneyText(cents);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(cents, 'f', 2);
}
void setAmount(const PosWindow& w, const char* name, double value) {
    setAmount(w, name, value, proposalText(value));
}
// The cashier changed the field: what it holds now is theirs.
void forgetWritten(const PosWindow& w, const char* name) {
    if (auto* f = field(w, name)) {
        f->setProperty(kWrittenText, QVariant());
        f->setProperty(kWrittenValue, QVariant());
    }
}
// The text an amount field is read from: the exact amount the page wrote while the field still
// shows it, otherwise what the field holds.
QString amountSource(const PosWindow& w, const char* name) {
    auto* f = field(w, name);
    if (!f)
        return QString();
    const QVariant written = f->property(kWrittenText);
    if (written.isValid() && written.toString() == f->text())
        return RegisterLine::numberText(f->property(kWrittenValue).toDouble());
    return f->text();
}
// An amount field as the cashier knows it: by its label, the shared field by the method it is for.
QString fieldTitle(const PosWindow& w, std::string_view fieldName) {
    if (fieldName == "EditFieldPaymentTotalCash")
        return QStringLiteral("Cash");
    if (fieldName == "EditFieldPaymentTotalCredits")
        return QStringLiteral("Credits");
    auto* method = label(w, "StaticTextPaymentType");
    const QString chosen = method ? method->text().trimmed() : QString();
    return chosen.isEmpty() ? QStringLiteral("Card or custom method") : chosen;
}

} // namespace

namespace pospayment {

double availableCredit(const PosWindow& w) {
    // Read from the customer's row, never from a caption another panel may have left behind.
    if (w.currentCustomerID <= 0)
        return 0.0;
    CustomersClass customer;
    return customer.loadCustomer(w.currentCustomerID) ? customer.credit : 0.0;
}

platform::Currency amountDue(const PosWindow& w) {
    return w.posPartialPayment > platform::Currency() ? w.posOutstanding : w.posTotal;
}

double takenAmount(const PosWindow& w, const char* fieldName) {
    return paidAmount(w, fieldName, nullptr).value_or(0.0);
}

bool creditWithinLimit(const PosWindow& w) {
    const double credit = takenAmount(w, "EditFieldPaymentTotalCredits");
    return platform::Currency(credit) <= platform::Currency(availableCredit(w));
}

std::optional<double> paidAmount(const PosWindow& w, const char* fieldName, QString* message) {
    // A payment is never negative: what is given back is the change, worked out from the total.
    return ModUtil::readNumber(amountSource(w, fieldName),
                               {.name = fieldTitle(w, fieldName), .emptyIsZero = true, .cents = true}, message);
}

std::optional<double> paidAmountOrSay(const PosWindow& w, const char* fieldName) {
    QString message;
    const std::optional<double> value = paidAmount(w, fieldName, &message);
    if (!value)
        platform::msgBox(message);
    return value;
}

} // namespace pospayment

using namespace pospayment;

// ---- opening and closing ----

void PosWindow::showCheckOutWindow() {
    auto* lines = control<platform::ListBox>("ListBoxLine");
    if (lines && lines->rowCount() >= 1 && !isPaymentBoxOn) {
        setPanelPage(*this, "PagePanelRight", 4);
        enableCreditCardFields(false);
        for (const char* name : {"ListBoxLine", "RoundRectangleProductSearch", "RoundRectangleProductShortCut",
                                 "RoundRectangleProductList"})
            enableControl(*this, name, false);
        setShortcutEnable(false);
        for (const char* name : {"RoundRectangleCustomerCredit", "RoundRectangleVisa", "RoundRectangleMaster",
                                 "RoundRectangleAmex", "RoundRectangleDiscover", "RoundRectangleCustom",
                                 "RoundRectangleCustom2"})
            tile(*this, name, kTileNormal);
        enablePaymentMethods(true);
        setControlText(*this, "StaticTextPaymentType", QString());
        chosenOtherPaymentType = -1;
        for (const char* name : {"EditFieldPaymentTotalCredits", "EditFieldPaymentTotal", "StaticTextPaymentType_Credit"})
            showControl(*this, name, false);
        isCustomerCreditSelected = false;
        isPaymentBoxOn = true;
    }
    for (const char* name : {"EditFieldPaymentTotalCash", "EditFieldPaymentTotal", "EditFieldPaymentTotalCredits"})
        setAmount(*this, name, 0.0);
    setControlText(*this, "StaticTextPaymentNote", QString());
    calcChange();
    selectPaymentMethod(QString());
}

void PosWindow::closeCheckoutWindow() {
    if (isPaymentBoxOn) {
        enablePaymentMethods(false);
        enableCreditCardFields(false);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        isPaymentBoxOn = false;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    for (const char* name :
         {"RoundRectangleProductList", "RoundRectangleProductSearch", "RoundRectangleProductShortCut"})
        enableControl(*this, name, true);
    // A sale paid and kept on view stays greyed: its lines take no edit until the next sale.
    enableControl(*this, "ListBoxLine", !justCheckedOut);
    setShortcutEnable(true);
    setPanelPage(*this, "PagePanelRight", 1);
    showControl(*this, "RoundRectanglePOSService", false);
    enableControl(*this, "RoundRectanglePOSService", false);
    // The payment page's fields held the focus; hidden, they would take the next scan nowhere.
    focusProductSearch(*this);
}

void PosWindow::enablePaymentMethods(bool show) {
    for (const char* name :
         {"RoundRectangleCash", "RoundRectangleVisa", "RoundRectangleMaster", "RoundRectangleAmex",
          "RoundRectangleDiscover", "RoundRectangleCustom", "RoundRectangleCustom2", "RoundRectangleCustomerCredit",
          "StaticTextPaymentCash", "StaticTextPaymentVISA", "StaticTextPaymentMaster", "StaticTextPaymentAMEX",
          "StaticTextPaymentDiscover", "StaticTextPaymentCustom", "StaticTextPaymentCustom2",
          "StaticTextPaymentCustomerCredit", "StaticTextPaymentType", "StaticTextPaymentChangeLabel",
          "EditFieldPaymentTotal", "StaticTextPaymentChange", "StaticTextPaymentType_Cash",
          "StaticTextPaymentType_Credit", "EditFieldPaymentTotalCash", "EditFieldPaymentTotalCredits"})
        showControl(*this, name, show);
}

namespace {
void referenceFields(PosWindow& w, bool show, const char* caption, bool cardNumber) {
    showControl(w, "StaticTextPaymentApprovalCode", show);
    showControl(w, "EditFieldPaymentApprovalCode", show);
    setControlText(w, "StaticTextPaymentApprovalCode", caption);
    showControl(w, "StaticTextPaymentCardNumber", cardNumber && show);
    showControl(w, "EditFieldPaymentCardNumber", cardNumber && show);
    if (show)
        focusField(w, "EditFieldPaymentApprovalCode", false);
}
} // namespace

void PosWindow::enableCreditCardFields(bool show) {
    referenceFields(*this, show, "Approval Code", true);
}

void PosWindow::enableCustomPaymentFields(bool show) {
    referenceFields(*this, show, "Reference Code", true);
}

void PosWindow::enableCashPaymentField(bool show) {
    referenceFields(*this, show, "Reference", false);
}

// ---- choosing a method ----

void PosWindow::selectPaymentMethod(const QString& method) {
    const auto is = [&method](const char* name) { return method.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    const int type = is("Cash")                 ? 0
                     : is("Customer's Credits") ? 7
                     : is("Visa")               ? 1
                     : is("Master")             ? 2
                     : is("AMEX")               ? 8
                     : is("Discover")           ? 9
                     : method.isEmpty()         ? -1
                     : isCustomPaymentMethod1Selected ? 4
                                                      : 5;
    selectPaymentMethod(method, type);
}

void PosWindow::selectPaymentMethod(const QString& method, int type) {
    // A text that is no payment stays as typed, for Pay to name it, rather than turning into
    // some other amount; it proposes as 0.
    for (const char* name : {"EditFieldPaymentTotalCash", "EditFieldPaymentTotal", "EditFieldPaymentTotalCredits"})
        if (const std::optional<double> paid = paidAmount(*this, name, nullptr))
            setAmount(*this, name, *paid);
    const double cash = takenAmount(*this, "EditFieldPaymentTotalCash");
    const double other = takenAmount(*this, "EditFieldPaymentTotal");
    const double credit = takenAmount(*this, "EditFieldPaymentTotalCredits");
    // Each proposal is written with its exact amount, which the page reads while it stands.
    std::optional<double> otherProposal, cashProposal, creditProposal;
    if (posPartialPayment >= platform::Currency()) {
        const double due = amountDue(*this).toDouble();
        otherProposal = std::max(0.0, due - cash - credit);
        cashProposal = due - other - credit;
        // Never more than the customer holds, never more than is still due, never below 0.
        creditProposal = std::max(0.0, std::min(availableCredit(*this), due - cash - other));
    }
    const auto propose = [this](const char* name, const std::optional<double>& value) {
        if (value)
            setAmount(*this, name, *value);
        else
            setAmount(*this, name, 0.0, QString());
    };
    auto* typeLabel = label(*this, "StaticTextPaymentType");
    if (typeLabel)
        typeLabel->setTextSize(16);
    // A press of the method already chosen switches it off.
    const bool chosen = type == chosenOtherPaymentType;

    const auto switchSharedOff = [&](bool custom) {
        setControlText(*this, "StaticTextPaymentType", QString());
        chosenOtherPaymentType = -1;
        setAmount(*this, "EditFieldPaymentTotal", 0.0);
        calcChange();
        showControl(*this, "EditFieldPaymentTotal", false);
        showControl(*this, "StaticTextPaymentType", false);
        if (custom)
            enableCustomPaymentFields(false);
        else
            enableCreditCardFields(false);
        enableCashPaymentField(true);
    };
    const auto showShared = [&] {
        showControl(*this, "EditFieldPaymentTotal", true);
        showControl(*this, "StaticTextPaymentType", true);
        setControlText(*this, "StaticTextPaymentType", method);
        chosenOtherPaymentType = type;
    };

    if (type == 0) {
        propose("EditFieldPaymentTotalCash", cashProposal);
        enableCashPaymentField(true);
        calcChange();
        focusField(*this, "EditFieldPaymentTotalCash", true);
        tile(*this, "RoundRectangleCash", kTileChosen);
    } else if (type == 7) {
        if (!isCustomerCreditSelected) {
            isCustomerCreditSelected = true;
            propose("EditFieldPaymentTotalCredits", creditProposal);
            calcChange();
            showControl(*this, "StaticTextPaymentType_Credit", true);
            showControl(*this, "EditFieldPaymentTotalCredits", true);
            enableControl(*this, "EditFieldPaymentTotalCredits", true);
            focusField(*this, "EditFieldPaymentTotalCredits", true);
            tile(*this, "RoundRectangleCustomerCredit", kTileChosen);
        } else {
            isCustomerCreditSelected = false;
            setAmount(*this, "EditFieldPaymentTotalCredits", 0.0);
            enableControl(*this, "EditFieldPaymentTotalCredits", false);
            showControl(*this, "StaticTextPaymentType_Credit", false);
            showControl(*this, "EditFieldPaymentTotalCredits", false);
            calcChange();
            tile(*this, "RoundRectangleCustomerCredit", kTileNormal);
        }
        enableCashPaymentField(true);
    } else if (type == 1 || type == 2 || type == 8 || type == 9) {
        for (const char* name : kSharedTiles)
            tile(*this, name, kTileNormal);
        const char* own = type == 1   ? "RoundRectangleVisa"
                          : type == 2 ? "RoundRectangleMaster"
                          : type == 8 ? "RoundRectangleAmex"
                                      : "RoundRectangleDiscover";
        if (chosen) {
            switchSharedOff(false);
            tile(*this, own, kTileNormal);
        } else {
            setControlText(*this, "StaticTextPaymentType", method);
            chosenOtherPaymentType = type;
            propose("EditFieldPaymentTotal", otherProposal);
            calcChange();
            showShared();
            enableCreditCardFields(true);
            focusField(*this, "EditFieldPaymentTotal", false);
            tile(*this, own, kTileChosen);
        }
    } else if (type < 0) {
        tile(*this, "RoundRectangleCash", kTileNormal);
    } else {
        for (const char* name : kSharedTiles)
            tile(*this, name, kTileNormal);
        if (chosen) {
            switchSharedOff(true);
            if (isCustomPaymentMethod1Selected) {
                tile(*this, "RoundRectangleCustom", kTileNormal);
                isCustomPaymentMethod1Selected = false;
            } else {
                tile(*this, "RoundRectangleCustom2", kTileNormal);
            }
        } else {
            propose("EditFieldPaymentTotal", otherProposal);
            calcChange();
            showShared();
            if (typeLabel && method.size() > 10)
                typeLabel->setTextSize(11);
            enableCreditCardFields(false);
            enableCustomPaymentFields(true);
            focusField(*this, "EditFieldPaymentTotal", false);
            tile(*this, isCustomPaymentMethod1Selected ? "RoundRectangleCustom" : "RoundRectangleCustom2", kTileChosen);
        }
    }
}

// ---- change ----

void PosWindow::calcChange() {
    auto* creditField = field(*this, "EditFieldPaymentTotalCredits");
    auto* otherField = field(*this, "EditFieldPaymentTotal");
    if (!creditWithinLimit(*this)) {
        platform::beep();
        if (creditField)
            creditField->setTextColor(kTileChosen);
        return;
    }
    if (creditField)
        creditField->setTextColor(Qt::white);
    const double other = takenAmount(*this, "EditFieldPaymentTotal");
    const bool overTotal = platform::Currency(other) > posTotal;
    if (overTotal)
        platform::beep();
    if (otherField)
        otherField->setTextColor(overTotal ? kTileChosen : QColor(Qt::white));
    // Summed as Pay sums the parts it stores, so the change shown is the change stored; a text
    // Pay refuses (a negative amount, an exponent, more than cents) counts for nothing.
    posPayment = platform::Currency(other) + platform::Currency(takenAmount(*this, "EditFieldPaymentTotalCash")) +
                 platform::Currency(takenAmount(*this, "EditFieldPaymentTotalCredits"));
    platform::Currency change;
    if (posPartialPayment == platform::Currency()) {
        change = posPayment - posTotal;
        posChange = change;
    } else if (posPartialPayment > platform::Currency()) {
        change = posPayment - posOutstanding;
        posChange = change;
    }
    auto* shown = label(*this, "StaticTextPaymentChange");
    if (change < platform::Currency()) {
        showControl(*this, "StaticTextPaymentChangeRemains", true);
        setControlText(*this, "StaticTextPaymentChangeRemains",
                       "(" + possale::amountShown(change.toDouble(), kFormat) + ")");
        if (shown) {
            shown->setText(ModUtil::cFormat(0.0, kFormat));
            shown->setTextColor(kTileChosen);
        }
    } else {
        showControl(*this, "StaticTextPaymentChangeRemains", false);
        if (shown) {
            shown->setText(possale::amountShown(change.toDouble(), kFormat));
            shown->setTextColor(Qt::white);
        }
    }
}

// ---- tiles ----

namespace {
QString caption(const PosWindow& w, const char* name) {
    auto* t = label(w, name);
    return t ? t->text() : QString();
}
} // namespace

bool PosWindow::StaticTextPaymentCash_MouseDown(int, int) {
    isCustomPaymentMethod1Selected = false;
    selectPaymentMethod(caption(*this, "StaticTextPaymentCash"), 0);
    return false;
}
bool PosWindow::StaticTextPaymentVISA_MouseDown(int, int) {
    isCustomPaymentMethod1Selected = false;
    selectPaymentMethod(caption(*this, "StaticTextPaymentVISA"), 1);
    return false;
}
bool PosWindow::StaticTextPaymentMaster_MouseDown(int, int) {
    isCustomPaymentMethod1Selected = false;
    selectPaymentMethod(caption(*this, "StaticTextPaymentMaster"), 2);
    return false;
}
bool PosWindow::StaticTextPaymentAMEX_MouseDown(int, int) {
    isCustomPaymentMethod1Selected = false;
    selectPaymentMethod(caption(*this, "StaticTextPaymentAMEX"), 8);
    return false;
}
bool PosWindow::StaticTextPaymentDiscover_MouseDown(int, int) {
    isCustomPaymentMethod1Selected = false;
    selectPaymentMethod(caption(*this, "StaticTextPaymentDiscover"), 9);
    return false;
}
bool PosWindow::StaticTextPaymentCustomerCredit_MouseDown(int, int) {
    isCustomPaymentMethod1Selected = false;
    selectPaymentMethod(caption(*this, "StaticTextPaymentCustomerCredit"), 7);
    return false;
}
bool PosWindow::StaticTextPaymentCustom_MouseDown(int, int) {
    isCustomPaymentMethod1Selected = true;
    selectPaymentMethod(caption(*this, "StaticTextPaymentCustom"), 4);
    return false;
}
bool PosWindow::StaticTextPaymentCustom2_MouseDown(int, int) {
    isCustomPaymentMethod1Selected = false;
    selectPaymentMethod(caption(*this, "StaticTextPaymentCustom2"), 5);
    return false;
}
// The function-key labels of the cash tile and the Pay button: a press chooses the method their
// caption names, which is none of the fixed ones, so it counts as the second custom method.
bool PosWindow::stFunctionF2_MouseDown(int, int) {
    isCustomPaymentMethod1Selected = false;
    selectPaymentMethod(caption(*this, "stFunctionF2"));
    return false;
}
bool PosWindow::stFunctionF10_MouseDown(int, int) {
    isCustomPaymentMethod1Selected = false;
    selectPaymentMethod(caption(*this, "stFunctionF10"));
    return false;
}

// ---- fields ----

namespace {
ushort keyCode(const QString& key) {
    return key.isEmpty() ? 0 : key.at(0).unicode();
}

// Return/Enter reformats and recomputes, Escape resets to 0; other keys pass the amount filter.
bool amountKey(PosWindow& w, const char* name, const QString& key, bool cursorToEnd) {
    auto* f = field(w, name);
    const ushort code = keyCode(key);
    if (code == 13 || code == 3) {
        // Read as Pay reads it: an amount Pay would refuse is never rewritten as another one.
        const std::optional<double> value = paidAmountOrSay(w, name);
        if (!value) {
            if (f)
                f->selectAll();
            return true;
        }
        if (f) {
            setAmount(w, name, *value);
            if (cursorToEnd)
                f->setSelection(static_cast<int>(f->text().size()), 0);
        }
        w.calcChange();
        return true;
    }
    if (code == 27) {
        setAmount(w, name, 0.0, "0");
        w.calcChange();
        if (f)
            f->selectAll();
        return true;
    }
    return ModUtil::refuseNonCurrencyKey(key);
}

bool referenceKey(PosWindow& w, const char* name, const QString& key) {
    const ushort code = keyCode(key);
    if (code == 13 || code == 3)
        focusField(w, "EditFieldPaymentCardNumber", false);
    else if (code == 27)
        setControlText(w, name, QString());
    return false;
}

// A field that takes the focus has its whole text selected, and a note about a refused press
// on another field has served its turn.
void selectWhole(const PosWindow& w, const char* name) {
    setControlText(w, "StaticTextPaymentNote", QString());
    if (auto* f = field(w, name))
        f->selectAll();
}
} // namespace

bool PosWindow::EditFieldPaymentTotal_KeyDown(const QString& key) {
    return amountKey(*this, "EditFieldPaymentTotal", key, false);
}
bool PosWindow::EditFieldPaymentTotalCash_KeyDown(const QString& key) {
    return amountKey(*this, "EditFieldPaymentTotalCash", key, true);
}
bool PosWindow::EditFieldPaymentTotalCredits_KeyDown(const QString& key) {
    return amountKey(*this, "EditFieldPaymentTotalCredits", key, true);
}

// The change and the amount still due follow every amount as it is typed, and again when the
// cashier leaves the field by Tab or a click, so they are right before Pay is pressed.
void PosWindow::EditFieldPaymentTotal_TextChange() {
    forgetWritten(*this, "EditFieldPaymentTotal");
    calcChange();
}
void PosWindow::EditFieldPaymentTotalCash_TextChange() {
    forgetWritten(*this, "EditFieldPaymentTotalCash");
    calcChange();
}
void PosWindow::EditFieldPaymentTotalCredits_TextChange() {
    forgetWritten(*this, "EditFieldPaymentTotalCredits");
    calcChange();
}
void PosWindow::EditFieldPaymentTotal_LostFocus() {
    calcChange();
}
void PosWindow::EditFieldPaymentTotalCash_LostFocus() {
    calcChange();
}
void PosWindow::EditFieldPaymentTotalCredits_LostFocus() {
    calcChange();
}

bool PosWindow::EditFieldPaymentCardNumber_KeyDown(const QString& key) {
    const ushort code = keyCode(key);
    if (code == 27) {
        setControlText(*this, "EditFieldPaymentCardNumber", QString());
        return false;
    }
    // A "p" pressed settles the sale; a "p" in a pasted text is a letter of it, which a card
    // number refuses (a card number copied with a note must not pay the sale half-typed).
    if (code == 112 && !platform::typedit::pasting()) {
        // Settles the sale against the card or custom amount: the same payment procedure as
        // Pay, so the parts stored are this sale's, measured against what is due now.
        const std::optional<double> paid = paidAmountOrSay(*this, "EditFieldPaymentTotal");
        if (!paid)
            return true;
        if (platform::Currency(*paid) >= amountDue(*this)) {
            calcChange();
            payProcedure();
        } else {
            platform::beep();
        }
        return true;
    }
    return ModUtil::refuseNonCurrencyKey(key);
}

bool PosWindow::EditFieldPaymentApprovalCode_KeyDown(const QString& key) {
    return referenceKey(*this, "EditFieldPaymentApprovalCode", key);
}
bool PosWindow::EditFieldPaymentMemo_KeyDown(const QString& key) {
    return referenceKey(*this, "EditFieldPaymentMemo", key);
}

void PosWindow::EditFieldPaymentTotal_GotFocus() {
    selectWhole(*this, "EditFieldPaymentTotal");
}
void PosWindow::EditFieldPaymentTotalCash_GotFocus() {
    selectWhole(*this, "EditFieldPaymentTotalCash");
}
void PosWindow::EditFieldPaymentTotalCredits_GotFocus() {
    selectWhole(*this, "EditFieldPaymentTotalCredits");
}
void PosWindow::EditFieldPaymentCardNumber_GotFocus() {
    selectWhole(*this, "EditFieldPaymentCardNumber");
}
void PosWindow::EditFieldPaymentApprovalCode_GotFocus() {
    selectWhole(*this, "EditFieldPaymentApprovalCode");
}
void PosWindow::EditFieldPaymentMemo_GotFocus() {
    selectWhole(*this, "EditFieldPaymentMemo");
}

void PosWindow::EditFieldPaymentTotal_DisabledPress() {
    setControlText(*this, "StaticTextPaymentNote",
                   "This amount follows the total: manual adjustment is off in Company Setup.");
    platform::beep();
    // What the cashier types or pastes next was meant for this amount: it must not land in the
    // approval code that still has the focus. The window takes it and refuses it aloud.
    setFocus(Qt::OtherFocusReason);
}

bool PosWindow::EditFieldPaymentTotal_MouseDown(int, int) {
    return true;
}
bool PosWindow::EditFieldPaymentTotalCash_MouseDown(int, int) {
    return true;
}
bool PosWindow::EditFieldPaymentTotalCredits_MouseDown(int, int) {
    return true;
}

// ---- close mark ----

void PosWindow::oInvoicePanelClose11_MouseEnter() {
    lightCloseMark(*this, "oInvoicePanelClose11", true);
}
void PosWindow::oInvoicePanelClose11_MouseExit() {
    lightCloseMark(*this, "oInvoicePanelClose11", false);
}
bool PosWindow::ssQuitInvoicePanel11_MouseDown(int, int) {
    return true;
}
void PosWindow::ssQuitInvoicePanel11_MouseUp(int, int) {
    closeCheckoutWindow();
}
