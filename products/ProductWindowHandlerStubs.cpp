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
bool ProductWindow::StaticTextProductInfoProductCode_MouseDown(int, int) { return false; }
void ProductWindow::StaticTextProductInfoProductCode_MouseUp(int, int) {}
void ProductWindow::StaticTextProductInfoProductCode_MouseEnter() {}
void ProductWindow::StaticTextProductInfoProductCode_MouseExit() {}
bool ProductWindow::StaticTextProductInfoDescription_MouseDown(int, int) { return false; }
void ProductWindow::StaticTextProductInfoDescription_MouseUp(int, int) {}
void ProductWindow::StaticTextProductInfoDescription_MouseEnter() {}
void ProductWindow::StaticTextProductInfoDescription_MouseExit() {}
bool ProductWindow::StaticTextProductInfoColor_MouseDown(int, int) { return false; }
void ProductWindow::StaticTextProductInfoColor_MouseUp(int, int) {}
void ProductWindow::StaticTextProductInfoColor_MouseEnter() {}
void ProductWindow::StaticTextProductInfoColor_MouseExit() {}
bool ProductWindow::StaticTextProductInfoSize_MouseDown(int, int) { return false; }
void ProductWindow::StaticTextProductInfoSize_MouseUp(int, int) {}
void ProductWindow::StaticTextProductInfoSize_MouseEnter() {}
void ProductWindow::StaticTextProductInfoSize_MouseExit() {}
bool ProductWindow::StaticTextProductInfoCustomize2_MouseDown(int, int) { return false; }
void ProductWindow::StaticTextProductInfoCustomize2_MouseUp(int, int) {}
void ProductWindow::StaticTextProductInfoCustomize2_MouseEnter() {}
void ProductWindow::StaticTextProductInfoCustomize2_MouseExit() {}
bool ProductWindow::StaticTextProductInfoCustomize5_MouseDown(int, int) { return false; }
void ProductWindow::StaticTextProductInfoCustomize5_MouseUp(int, int) {}
void ProductWindow::StaticTextProductInfoCustomize5_MouseEnter() {}
void ProductWindow::StaticTextProductInfoCustomize5_MouseExit() {}
bool ProductWindow::StaticTextProductInfoCustomize1_MouseDown(int, int) { return false; }
void ProductWindow::StaticTextProductInfoCustomize1_MouseUp(int, int) {}
void ProductWindow::StaticTextProductInfoCustomize1_MouseEnter() {}
void ProductWindow::StaticTextProductInfoCustomize1_MouseExit() {}
void ProductWindow::cmdAddProductValue_MouseEnter(QWidget*) {}
void ProductWindow::cmdAddProductValue_MouseExit(QWidget*) {}
bool ProductWindow::cmdAddProductValue_MouseDown(QWidget*, int, int) { return false; }
bool ProductWindow::StaticTextProductInfoProfitMargin_MouseDown(int, int) { return false; }
bool ProductWindow::StaticTextProfit_MouseDown(int, int) { return false; }
void ProductWindow::ImageWellProductImage_DropObject(platform::DragItem&, int) {}
void ProductWindow::ImageWellProductImage_Open() {}
bool ProductWindow::cmdAddProductImage_MouseDown(int, int) { return false; }
void ProductWindow::cmdAddProductImage_MouseEnter() {}
void ProductWindow::cmdAddProductImage_MouseExit() {}
void ProductWindow::pbAdjustment_Action() {}
void ProductWindow::PushButtonNewStock1_Action() {}
void ProductWindow::PushButtonNewStock_Action() {}
void ProductWindow::cbEnableSizeColorMatrix_Action() {}
bool ProductWindow::cbEnableSizeColorMatrix_MouseDown(int, int) { return false; }
void ProductWindow::cbMatrixTemplate_Change() {}
bool ProductWindow::ListboxMatrix_CellBackgroundPaint(QPainter&, int, int) { return false; }
void ProductWindow::ListboxMatrix_CellLostFocus(int, int) {}
bool ProductWindow::ListboxMatrix_HeaderPressed(int) { return false; }
void ProductWindow::ListboxMatrix_LostFocus() {}
bool ProductWindow::ListboxMatrix_CellClick(int, int, int, int) { return false; }
bool ProductWindow::ListboxMatrix_CellTextPaint(QPainter&, int, int, int, int) { return false; }
bool ProductWindow::ListboxMatrix_ConstructContextualMenu(QMenu&, int, int) { return false; }
bool ProductWindow::ListboxMatrix_ContextualMenuAction(QAction*) { return false; }
void ProductWindow::pbSaveAsTemple_Action() {}
void ProductWindow::pbAddSize_Action() {}
void ProductWindow::pbAddColor_Action() {}
bool ProductWindow::ListboxFamily_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::ListboxFamily_MouseDown(int, int) { return false; }
bool ProductWindow::ListboxCategory_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::ListboxCategory_MouseDown(int, int) { return false; }
bool ProductWindow::ListboxSize_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::ListboxSize_MouseDown(int, int) { return false; }
bool ProductWindow::ListboxColor_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::ListboxColor_MouseDown(int, int) { return false; }
bool ProductWindow::ListboxSupplier_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::ListboxSupplier_MouseDown(int, int) { return false; }
bool ProductWindow::ListboxCustomizeField_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::ListboxCustomizeField_MouseDown(int, int) { return false; }
bool ProductWindow::ListboxCustomizeField2_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::ListboxCustomizeField2_MouseDown(int, int) { return false; }
bool ProductWindow::ListboxCustomizeField5_CellBackgroundPaint(QPainter&, int, int) { return false; }
bool ProductWindow::ListboxCustomizeField5_MouseDown(int, int) { return false; }
void ProductWindow::cmdDeleteFieldValue_Action() {}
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
