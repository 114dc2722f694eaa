// Register handlers and methods whose bodies are not built yet: each does nothing (or answers
// false). Whoever builds a body deletes its line here and defines it in their own file.
#include <QPainter>

#include "platform/ControlEvents.h"
#include "register/PosWindow.h"

// clang-format off
// ---- control event handlers ----
void PosWindow::EditFieldSearchCustomer_GotFocus() {}
void PosWindow::EditFieldSearchCustomer_TextChange() {}
bool PosWindow::EditFieldSearchCustomer_KeyDown(const QString&) { return false; }
bool PosWindow::ListBoxCustomer_CellBackgroundPaint(QPainter&, int, int) { return false; }
void PosWindow::ListBoxCustomer_DoubleClick() {}
bool PosWindow::ListBoxCustomer_KeyDown(const QString&) { return false; }
void PosWindow::ListBoxCustomer_Change() {}
void PosWindow::oInvoicePanelClose1_MouseExit() {}
void PosWindow::oInvoicePanelClose1_MouseEnter() {}
bool PosWindow::ssQuitInvoicePanel1_MouseDown(int, int) { return false; }
void PosWindow::ssQuitInvoicePanel1_MouseUp(int, int) {}
bool PosWindow::cmdCustomerEdit_MouseDown(int, int) { return false; }
void PosWindow::cmdCustomerEdit_MouseUp(int, int) {}
bool PosWindow::cmdCustomerNewCustomer_MouseDown(int, int) { return false; }
void PosWindow::cmdCustomerNewCustomer_MouseUp(int, int) {}
bool PosWindow::cmdCustomerAttachToInvoice_MouseDown(int, int) { return false; }
void PosWindow::cmdCustomerAttachToInvoice_MouseUp(int, int) {}
bool PosWindow::EditFieldCustomerAddress_KeyDown(const QString&) { return false; }
void PosWindow::EditFieldCustomerAddress_GotFocus() {}
bool PosWindow::EditFieldCustomerEmail_KeyDown(const QString&) { return false; }
void PosWindow::EditFieldCustomerEmail_GotFocus() {}
bool PosWindow::EditFieldCustomerPhone_KeyDown(const QString&) { return false; }
void PosWindow::EditFieldCustomerPhone_GotFocus() {}
bool PosWindow::EditFieldCustomerLastName_KeyDown(const QString&) { return false; }
void PosWindow::EditFieldCustomerLastName_GotFocus() {}
void PosWindow::EditFieldCustomerLastName_LostFocus() {}
bool PosWindow::EditFieldCustomerFirstName_KeyDown(const QString&) { return false; }
void PosWindow::EditFieldCustomerFirstName_GotFocus() {}
void PosWindow::EditFieldCustomerFirstName_LostFocus() {}
bool PosWindow::EditFieldCustomerIDNumber_KeyDown(const QString&) { return false; }
void PosWindow::EditFieldCustomerIDNumber_GotFocus() {}
bool PosWindow::EditFieldCustomerIssuedRenewed_KeyDown(const QString&) { return false; }
void PosWindow::EditFieldCustomerIssuedRenewed_GotFocus() {}
bool PosWindow::EditFieldCustomerIssuedExpires_KeyDown(const QString&) { return false; }
void PosWindow::EditFieldCustomerIssuedExpires_GotFocus() {}
void PosWindow::EditFieldCustomerCompany_GotFocus() {}
bool PosWindow::EditFieldCustomerCompany_KeyDown(const QString&) { return false; }
bool PosWindow::cmdCustomerAdd_MouseDown(int, int) { return false; }
void PosWindow::cmdCustomerAdd_MouseUp(int, int) {}
bool PosWindow::cmdCustomerDelete_MouseDown(int, int) { return false; }
void PosWindow::cmdCustomerDelete_MouseUp(int, int) {}
bool PosWindow::cmdCustomerCancel_MouseDown(int, int) { return false; }
void PosWindow::cmdCustomerCancel_MouseUp(int, int) {}
bool PosWindow::EditFieldCustomerNote_KeyDown(const QString&) { return false; }
void PosWindow::EditFieldCustomerNote_GotFocus() {}
bool PosWindow::EditFieldCustomerCredit_KeyDown(const QString&) { return false; }
void PosWindow::EditFieldCustomerCredit_GotFocus() {}
bool PosWindow::cmdCustomerShowRelatedInvoices_MouseDown(int, int) { return false; }
void PosWindow::cmdCustomerShowRelatedInvoices_MouseUp(int, int) {}
void PosWindow::EditFieldSearchInvoice_GotFocus() {}
void PosWindow::EditFieldSearchInvoice_TextChange() {}
bool PosWindow::EditFieldSearchInvoice_KeyDown(const QString&) { return false; }
bool PosWindow::ListBoxInvoice_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool PosWindow::ListBoxInvoice_CellTextPaint(QPainter&, int, int, int, int) { return false; }
void PosWindow::ListBoxInvoice_Change() {}
bool PosWindow::cmdMarkRefundItem_MouseDown(int, int) { return false; }
void PosWindow::cmdMarkRefundItem_MouseUp(int, int) {}
bool PosWindow::cmdResumeInvoice_MouseDown(int, int) { return false; }
void PosWindow::cmdResumeInvoice_MouseUp(int, int) {}
bool PosWindow::cmdShowRecentInvoice_MouseDown(int, int) { return false; }
void PosWindow::cmdShowRecentInvoice_MouseUp(int, int) {}
bool PosWindow::cmdShowTodayInvoice_MouseDown(int, int) { return false; }
void PosWindow::cmdShowTodayInvoice_MouseUp(int, int) {}
bool PosWindow::cmdShowSavedInvoice_MouseDown(int, int) { return false; }
void PosWindow::cmdShowSavedInvoice_MouseUp(int, int) {}
void PosWindow::oInvoicePanelClose_MouseExit() {}
void PosWindow::oInvoicePanelClose_MouseEnter() {}
bool PosWindow::ssQuitInvoicePanel_MouseDown(int, int) { return false; }
void PosWindow::ssQuitInvoicePanel_MouseUp(int, int) {}
bool PosWindow::cmdPrintInvoice_MouseDown(int, int) { return false; }
void PosWindow::cmdPrintInvoice_MouseUp(int, int) {}
bool PosWindow::cmdVoidInvoice_MouseDown(int, int) { return false; }
void PosWindow::cmdVoidInvoice_MouseUp(int, int) {}
bool PosWindow::cmdBackDate_MouseDown(int, int) { return false; }
void PosWindow::cmdBackDate_MouseUp(int, int) {}
bool PosWindow::cmdFindInvoice_MouseDown(int, int) { return false; }
void PosWindow::cmdFindInvoice_MouseUp(int, int) {}
bool PosWindow::cmdCustomer_MouseDown(int, int) { return false; }
void PosWindow::cmdCustomer_MouseUp(int, int) {}
bool PosWindow::cmdRefund_MouseDown(int, int) { return false; }
void PosWindow::cmdRefund_MouseUp(int, int) {}
void PosWindow::rrOnHoldItems_MouseEnter() {}
void PosWindow::rrOnHoldItems_MouseExit() {}
bool PosWindow::rrOnHoldItems_MouseDown(int, int) { return false; }
bool PosWindow::stOnHoldItems_MouseDown(int, int) { return false; }

// ---- window events, menu commands and methods ----
void PosWindow::findInvoice(int, bool) {}
void PosWindow::addInvoiceLine(const QString&, const QString&) {}
void PosWindow::markForRefund() {}
bool PosWindow::isRefundItem(int) { return false; }
bool PosWindow::saveCustomer() { return false; }
void PosWindow::loadCustomerPanel() {}
void PosWindow::unloadCustomerPanel() {}
void PosWindow::unloadRefundPanel() {}
void PosWindow::loadRefundPanel() {}
void PosWindow::searchCustomer() {}
void PosWindow::clearCustomerInformation() {}
void PosWindow::fillCustomerInfo(int) {}
void PosWindow::selectCustomer() {}
void PosWindow::loadFindInvoicePanel() {}
void PosWindow::unloadFindInvoicePanel() {}
void PosWindow::linkCustomerToInvoice() {}
bool PosWindow::updateInvoice() { return false; }
void PosWindow::findSavedInvoice() {}
void PosWindow::findInvoiceByDate(bool, int) {}
void PosWindow::findInvoiceByCustomerID(int) {}
bool PosWindow::isCustomerNameExist(const QString&, const QString&, int) { return false; }
void PosWindow::findInvoiceByCustomer(const QString&, bool) {}
// clang-format on
