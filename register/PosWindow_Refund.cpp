// Refund mode of the register: the Refund button, entering and leaving the mode, and marking
// the selected line of a loaded invoice through the refund quantity dialog.
//
// States: selling -> refund mode (loadRefundPanel, after a start-over the cashier agreed to) ->
// an invoice loaded and lines marked (markForRefund) -> selling again by unloadRefundPanel
// (a start-over the cashier agreed to), any start-over, or the check-out that stores the refund.
#include <QTableView>

#include "app/ModAppProperties.h"
#include "common/ModLang.h"
#include "model/RegisterLine.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "register/PosWindow_Behaviour.h"
#include "register/WindowRefund.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

bool PosWindow::cmdRefund_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdRefund_MouseUp(int, int) {
    if (!Prefs::isPosLogin || isPaymentBoxOn) {
        platform::beep();
        return;
    }
    if (isCustomerInfoEntering) {
        unloadCustomerPanel();
        // The cashier kept a sale on the customer panel: it stays as it is.
        if (isCustomerInfoEntering)
            return;
    }
    if (isFindingInvoice)
        unloadFindInvoicePanel();
    if (isRefunding)
        unloadRefundPanel();
    else
        loadRefundPanel();
}

void PosWindow::loadRefundPanel() {
    if (!Prefs::isPosLogin) {
        platform::beep();
        return;
    }
    if (isRefunding)
        return;
    // A sale the cashier chose to keep stays as it is, and the register stays selling.
    if (!startOver())
        return;
    setPanelPage(*this, "ppInvoicePanelButton1", 1);
    enableControl(*this, "RoundRectanglePOSService", true);
    showControl(*this, "RoundRectanglePOSService", true);
    setPanelPage(*this, "PagePanelAmount", 1);
    setControlText(*this, "EditFieldSearchInvoice", "Type here to search for invoice");
    setControlText(*this, "StaticTextPOSServiceTitle", ModLang::L_Refund());
    if (auto* invoices = control<platform::ListBox>("ListBoxInvoice"))
        invoices->deleteAllRows();
    setPanelPage(*this, "PagePanelRight", 2);
    setPanelPage(*this, "ppInvoicePanelButtonPage", 0);
    isRefunding = true;
    focusField(*this, "EditFieldSearchInvoice", true);
}

void PosWindow::unloadRefundPanel() {
    if (!Prefs::isPosLogin || !isRefunding)
        return;
    // Declining the start-over keeps the loaded invoice, its marks and refund mode.
    if (!startOver())
        return;
    isRefunding = false;
}

bool PosWindow::cmdMarkRefundItem_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdMarkRefundItem_MouseUp(int, int) {
    markForRefund();
}

void PosWindow::markForRefund() {
    auto* box = control<platform::ListBox>("ListBoxLine");
    // A refund stored and kept on view takes no more marks.
    if (!box || refuseSaleChange(true))
        return;
    // The row count is read at every step: a split adds a row below the marked line.
    for (int i = 0; i <= box->rowCount() - 1; ++i) {
        if (!box->selected(i))
            continue;
        if (rl->getRefundable(i) != 1) {
            platform::beep();
            return;
        }
        const int type = rl->getInvoiceItemType(i);
        if (type == 0 || type == 4) {
            refundingLine = i;
            platform::showModal(WindowRefund::instance(), this);
            box->view()->viewport()->update();
        }
    }
    updateTotal(0, 0);
}

bool PosWindow::isRefundItem(int invoiceItemID) {
    bool found = false;
    const int rows = rl->listBox() ? rl->listBox()->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        if (rl->getInvoiceItemID(row) == invoiceItemID && rl->getMarkRefund(row) == 1)
            found = true;
    return found;
}
