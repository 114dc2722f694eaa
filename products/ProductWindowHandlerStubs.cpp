// Product window handlers and methods whose bodies come with later work (stock dialogs,
// suppliers and purchase orders, lookup values and labels, the size/colour matrix tab): each
// does nothing (or answers false). Whoever builds a body deletes its line here.
#include <QMenu>
#include <QPainter>

#include "platform/ControlEvents.h"
#include "products/ProductWindow.h"

// clang-format off
void ProductWindow::newSupplier() {}
void ProductWindow::gatherSupplierField() {}
void ProductWindow::fillSupplierField() {}
void ProductWindow::clearSupplierField() {}
void ProductWindow::enableSupplierField(bool) {}
void ProductWindow::searchProduct() {}
bool ProductWindow::savePO() { return false; }
void ProductWindow::printPO(int) {}
void ProductWindow::fillPOList(const QString&) {}
void ProductWindow::searchPO() {}
void ProductWindow::fillPOItemList(const QString&) {}
void ProductWindow::addPOItemToList() {}
void ProductWindow::pbAdjustment_Action() {}
void ProductWindow::PushButtonNewStock1_Action() {}
void ProductWindow::PushButtonNewStock_Action() {}
void ProductWindow::EditFieldSupplierSearch_TextChange() {}
bool ProductWindow::ListboxSupplierList_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::ListboxSupplierList_CellClick(int, int, int, int) { return false; }
void ProductWindow::PushButtonNewSupplier_Action() {}
void ProductWindow::PushButton1_Action() {}
void ProductWindow::PushButtonSave_Action() {}
void ProductWindow::pbPONewPO1_Action() {}
void ProductWindow::pbPONewPO_Action() {}
void ProductWindow::pbPOCancel_Action() {}
void ProductWindow::pbPOSave_Action() {}
void ProductWindow::EditFieldSearchTerm_GotFocus() {}
void ProductWindow::EditFieldSearchTerm_TextChange() {}
bool ProductWindow::EditFieldSearchTerm_KeyDown(const QString&) { return false; }
bool ProductWindow::ListBoxSearch_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::ListBoxSearch_CellTextPaint(QPainter&, int, int, int, int) { return false; }
bool ProductWindow::ListBoxSearch_KeyDown(const QString&) { return false; }
void ProductWindow::ListBoxSearch_DoubleClick() {}
bool ProductWindow::ListBoxSearch_CellClick(int, int, int, int) { return false; }
void ProductWindow::ListBoxSearch_Change() {}
bool ProductWindow::ListboxMatrixPO_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::ListboxMatrixPO_CellClick(int, int, int, int) { return false; }
bool ProductWindow::ListboxMatrixPO_CellTextPaint(QPainter&, int, int, int, int) { return false; }
bool ProductWindow::ListboxMatrixPO_KeyDown(const QString&) { return false; }
void ProductWindow::ListboxMatrixPO_DoubleClick() {}
bool ProductWindow::ListboxMatrixPO_SortColumn(int) { return false; }
bool ProductWindow::efPOProductQty_KeyDown(const QString&) { return false; }
void ProductWindow::pbPOAddProduct_Action() {}
bool ProductWindow::lbPOItemList_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::lbPOItemList_KeyDown(const QString&) { return false; }
void ProductWindow::pbRemove_Action() {}
void ProductWindow::cbPOInfoSupplier_Change() {}
void ProductWindow::cbPOInfoSupplier_TextChanged() {}
void ProductWindow::cbPOInfoSupplier_LostFocus() {}
bool ProductWindow::cbPOInfoSupplier_KeyDown(const QString&) { return false; }
void ProductWindow::efSearchPO_TextChange() {}
bool ProductWindow::lbPOList_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::lbPOList_CellClick(int, int, int, int) { return false; }
bool ProductWindow::lbPOList_CellTextPaint(QPainter&, int, int, int, int) { return false; }
void ProductWindow::cbOPSearchOptionPending_Action() {}
void ProductWindow::cbOPSearchOptionCancelled_Action() {}
void ProductWindow::cbOPSearchOptionCompleted_Action() {}
bool ProductWindow::lbPOItemList1_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::lbPOItemList1_CellTextPaint(QPainter&, int, int, int, int) { return false; }
void ProductWindow::PushButton2_Action() {}
void ProductWindow::pbPOVoid_Action() {}
void ProductWindow::pbPOVoid1_Action() {}
void ProductWindow::pbPOEditItem_Action() {}
void ProductWindow::pbPOVoidItem_Action() {}
void ProductWindow::pbPOSetDelivered_Action() {}
void ProductWindow::pbPOBuildInventory_Action() {}
void ProductWindow::cbPOReceiveWarning_Action() {}
// clang-format on
