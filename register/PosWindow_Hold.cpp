// Putting the sale on screen on hold: the checks, the question, the save as a held invoice,
// the printed copies and the cleared register.
#include "app/ModAppProperties.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "printing/ModPrinting.h"
#include "register/PosWindow.h"

namespace Prefs = ModAppProperties;

bool PosWindow::cmdSave_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdSave_MouseUp(int, int) {
    executeSaveInvoice();
    updateInvoiceOnHoldLabel();
}

void PosWindow::executeSaveInvoice() {
    auto* lines = control<platform::ListBox>("ListBoxLine");
    // A finished sale (paid and kept on view, or a stored invoice shown) is never held: it would
    // be stored, and could be paid, a second time.
    if (refuseSaleChange(true))
        return;
    if (!Prefs::isPosLogin || isRefunding || !lines || lines->rowCount() < 1) {
        platform::beep();
        return;
    }
    saveCurrentInvoice();
}

void PosWindow::saveCurrentInvoice() {
    if (platform::msgBox("Put this invoice on hold?", 36) != platform::MsgYes)
        return;
    isSaving = true;
    const bool stored = saveInvoice();
    isSaving = false;
    // A hold that was not stored leaves the sale on screen, so nothing of it is lost.
    if (!stored)
        return;
    if (platform::msgBox("Print Invoice?", 36) == platform::MsgYes) {
        const auto printCopy = [this] { ModPrinting::printStoredInvoice(4, currentInvoiceID, currentCustomerID); };
        printCopy();
        while (platform::msgBox("Print another copy?", 36) == platform::MsgYes)
            printCopy();
    }
    startOverAfterStoring();
    if (Prefs::Pref_LoginEverySale)
        logout();
}
