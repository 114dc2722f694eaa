// Register handlers and methods whose bodies are not built yet: each does nothing (or answers
// false). Whoever builds a body deletes its line here and defines it in their own file.
#include <QPainter>

#include "platform/ControlEvents.h"
#include "register/PosWindow.h"

// clang-format off
// ---- control event handlers ----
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
bool PosWindow::stFunctionF2_MouseDown(int, int) { return false; }
bool PosWindow::stFunctionF10_MouseDown(int, int) { return false; }
bool PosWindow::cmdFindInvoice_MouseDown(int, int) { return false; }
void PosWindow::cmdFindInvoice_MouseUp(int, int) {}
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
void PosWindow::unloadRefundPanel() {}
void PosWindow::loadRefundPanel() {}
void PosWindow::loadFindInvoicePanel() {}
void PosWindow::unloadFindInvoicePanel() {}
bool PosWindow::updateInvoice() { return false; }
void PosWindow::findSavedInvoice() {}
void PosWindow::findInvoiceByDate(bool, int) {}
void PosWindow::findInvoiceByCustomerID(int) {}
void PosWindow::findInvoiceByCustomer(const QString&, bool) {}
// clang-format on
