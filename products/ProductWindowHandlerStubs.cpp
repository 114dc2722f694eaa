// Product window handlers and methods whose bodies come with later work (stock dialogs,
// suppliers and purchase orders, lookup values and labels, the size/colour matrix tab): each
// does nothing (or answers false). Whoever builds a body deletes its line here.
#include <QMenu>
#include <QPainter>

#include "platform/ControlEvents.h"
#include "products/ProductWindow.h"

// clang-format off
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
// clang-format on
