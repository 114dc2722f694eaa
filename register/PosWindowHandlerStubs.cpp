// Register handlers and methods whose bodies are not built yet: each does nothing (or answers
// false). Whoever builds a body deletes its line here and defines it in their own file.
#include <QPainter>

#include "platform/ControlEvents.h"
#include "register/PosWindow.h"

// clang-format off
// ---- control event handlers ----
bool PosWindow::cmdMarkRefundItem_MouseDown(int, int) { return false; }
void PosWindow::cmdMarkRefundItem_MouseUp(int, int) {}
bool PosWindow::cmdPrintInvoice_MouseDown(int, int) { return false; }
void PosWindow::cmdPrintInvoice_MouseUp(int, int) {}
bool PosWindow::cmdVoidInvoice_MouseDown(int, int) { return false; }
void PosWindow::cmdVoidInvoice_MouseUp(int, int) {}
bool PosWindow::cmdBackDate_MouseDown(int, int) { return false; }
void PosWindow::cmdBackDate_MouseUp(int, int) {}
bool PosWindow::stFunctionF2_MouseDown(int, int) { return false; }
bool PosWindow::stFunctionF10_MouseDown(int, int) { return false; }
bool PosWindow::cmdRefund_MouseDown(int, int) { return false; }
void PosWindow::cmdRefund_MouseUp(int, int) {}

// ---- window events, menu commands and methods ----
void PosWindow::markForRefund() {}
bool PosWindow::isRefundItem(int) { return false; }
void PosWindow::unloadRefundPanel() {}
void PosWindow::loadRefundPanel() {}
bool PosWindow::updateInvoice() { return false; }
// clang-format on
