// The end of a sale: the check-out entry, the payment procedure and the finishing sequence
// (confirmation, drawer, save, printing, clearing and logout).
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "printing/ModPrinting.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_Payment.h"
#include "register/WindowConfirmation.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {

// Event logged when the drawer opens at a checkout.
constexpr int kEventDrawerAuto = 9;

// One printed copy of the invoice just stored, as the mode and the paper setting ask.
void printCopy(const PosWindow& w) {
    // A refund prints as a refund, always without the customer block.
    if (w.isRefunding)
        ModPrinting::printStoredInvoice(3, w.currentInvoiceID, 0);
    else
        ModPrinting::printStoredInvoice(0, w.currentInvoiceID, w.currentCustomerID);
}

} // namespace

bool PosWindow::cmdCheckOut_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdCheckOut_MouseUp(int, int) {
    if (isPaymentBoxOn)
        closeCheckoutWindow();
    else
        checkOutProcedure();
}

bool PosWindow::cmdPay_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdPay_MouseUp(int, int) {
    calcChange();
    payProcedure();
}

void PosWindow::checkOutProcedure() {
    if (refuseLoggedOut())
        return;
    // The lines of a sale or refund just stored stay on screen until the next start; they are
    // never checked out a second time.
    if (justCheckedOut) {
        platform::beep();
        return;
    }
    if (isRefunding) {
        if (isRefundableInvoice && posRefundTotal > platform::Currency())
            checkOut();
        else
            platform::beep();
        return;
    }
    if (isFindingInvoice)
        return;
    if (Prefs::Pref_RemindCustomerAttachment && currentCustomerID <= 0) {
        platform::msgBox("Attach customer please");
        return;
    }
    showCheckOutWindow();
}

void PosWindow::payProcedure() {
    if (refuseLoggedOut())
        return;
    // Each amount must be a payment the money type holds: none negative, none unreadable. A
    // refused one stores nothing, and its message names the field.
    std::optional<double> parts[3];
    const char* const fields[] = {"EditFieldPaymentTotal", "EditFieldPaymentTotalCash", "EditFieldPaymentTotalCredits"};
    for (int i = 0; i < 3; ++i)
        if (!(parts[i] = pospayment::paidAmountOrSay(*this, fields[i])))
            return;
    // Store credit beyond what the customer holds (any credit without a customer) is refused.
    if (!pospayment::creditWithinLimit(*this)) {
        platform::beep();
        // The cashier learns how much credit there is to take, or that there is none.
        if (currentCustomerID > 0)
            platform::msgBox("This customer has " +
                             ModUtil::moneyText(pospayment::availableCredit(*this)) +
                             " of credit available. Lower the Customer's Credits amount to go on.");
        else
            platform::msgBox("No customer is attached, so there is no credit available. Attach a customer or "
                             "lower the Customer's Credits amount to 0.00.");
        return;
    }
    posPaymentOther = platform::Currency(*parts[0]);
    posPaymentCash = platform::Currency(*parts[1]);
    posPaymentCredit = platform::Currency(*parts[2]);
    // The total paid is the sum of the parts stored as payments, to the last digit kept.
    posPayment = posPaymentOther + posPaymentCash + posPaymentCredit;
    if (posChange < platform::Currency())
        platform::beep();
    checkOut();
}

// Named in the window's method list beside the checkout, with no work of its own: the sale
// is stored by saveInvoice and a held one by executeSaveInvoice. It changes nothing and answers
// false, so no caller could take it for a stored invoice.
bool PosWindow::updateInvoice() {
    return false;
}

void PosWindow::checkOut() {
    if (refuseLoggedOut())
        return;
    if (Prefs::Pref_AutoConfirmPayment)
        confirmationWindowsResult = true;
    else
        WindowConfirmation::ask("Confirm Transaction?");
    if (!confirmationWindowsResult)
        return;

    // Only an opening the port took is logged, and its row is stored by itself.
    if (OpenDrawer())
        ModDatabase::addUserEventOnItsOwn(kEventDrawerAuto, QString());

    // A sale that was not stored stays on screen as it is: nothing prints, clears or logs out.
    if (!saveInvoice())
        return;
    // Credit spent or given back shows in the customer list as it is stored now.
    refreshCustomerCredits();

    bool print = Prefs::Pref_AutoPrintReceipt;
    if (!print)
        print = WindowConfirmation::ask("Print Invoice?");
    if (print) {
        printCopy(*this);
        if (Prefs::Pref_DisableReprintMsg)
            confirmationWindowsResult = false;
        else if (WindowConfirmation::ask("Do you want to print another copy?"))
            printCopy(*this);
    }

    if (Prefs::Pref_AutoClearScreen) {
        startOverAfterStoring();
    } else {
        // The stored sale stays on view, closed to changes until the next start over (which
        // opens these again; the clearing above does it at once).
        for (const char* name : {"RoundRectanglePOSProcessing", "ListBoxLine", "cmdCheckOut"})
            enableControl(*this, name, false);
        justCheckedOut = true;
        // An invoice finished after it was left outstanding shows every payment stored for it,
        // the one just taken too, in place of what it owed before.
        if (!isRefunding && showsInvoicePayments())
            showInvoicePayments(currentInvoiceID, posTotal.toDouble(), false);
    }
    isRefunding = false;
    if (Prefs::Pref_LoginEverySale)
        logout();
}
