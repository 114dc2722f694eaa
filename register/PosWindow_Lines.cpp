// The sale lines: selling a product (size/colour cell, line dialog, stock holds, merging),
// editing and deleting lines, painting the line list, the size/colour grid and starting over.
#include <QPainter>
#include <QTableView>
#include <cmath>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/ClassSizeColorData.h"
#include "model/InventoryManager.h"
#include "model/ModDatabase.h"
#include "model/Product.h"
#include "model/RegisterLine.h"
#include "model/SizeColorMatrix.h"
#include "platform/DatabaseStatement.h"
#include "platform/EditField.h"
#include "platform/EventLoopPause.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "products/SizeColorPick.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_Sale.h"
#include "register/StockLineDialog.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {

const QString kDiscountTooLarge = QStringLiteral("discount cannot larger than 100%");

// A percent discount text above 100 ("150%"); an amount is never refused here.
bool percentAbove100(const QString& discount) {
    const qsizetype at = discount.indexOf('%');
    return at >= 0 && ModUtil::MoneyToDouble(discount.left(at)) > 100;
}

// Every cell of a row, to tell later whether the row still holds the same line.
QStringList rowCells(const platform::ListBox& box, int row) {
    QStringList cells;
    for (int c = 0; c < RegisterLine::ColumnCount; ++c)
        cells << box.cell(row, c);
    return cells;
}

int heldUnits(const StockHolds& holds) {
    int units = 0;
    for (const StockHold& h : holds)
        units += h.units;
    return units;
}

InventoryManager& stock() {
    return *App::instance()->im;
}

// Costs the product's lines after one of them changed; stock that cannot be read is said.
void costLines(PosWindow& w, int productID) {
    if (!possale::costProductLines(w, productID))
        App::instance()->DisplayDatabaseError(false);
}

} // namespace

// ---- selling a product ----

void PosWindow::sellProduct(int productID) {
    if (refuseLoggedOut())
        return;
    // While a size/colour cell is being chosen or the add-line dialog is open, the product
    // being added stays the one.
    if (isWaitingForSizeColor || isAddLineWindowOpened) {
        platform::beep();
        return;
    }
    // A fresh object: a search that runs during the waits below reloads searchedProduct, never
    // the product being sold.
    auto product = std::make_shared<Product>();
    if (!product->loadProduct(productID))
        return;
    // A product sold beside a finished sale begins the next sale: the finished one leaves the
    // screen first (without a question, it is stored) and takes nothing of the new one.
    if (justCheckedOut && !startOver())
        return;
    sellingProduct = product;
    // What the search field held at the pick: a code typed or scanned during the waits stays
    // there for the cashier, with its own results, even after a scanned product is sold.
    const auto searchText = [this] {
        auto* field = control<platform::EditField>("EditFieldSearchTerm");
        return field ? field->text() : QString();
    };
    const bool scanned = isBarcodeProduct;
    const QString typed = searchText();
    addLine();
    updateTotal(0, 0);
    if (scanned && searchText() == typed) {
        setControlText(*this, "EditFieldSearchTerm", QString());
        if (auto* list = control<platform::ListBox>("ListBoxSearch"))
            list->deleteAllRows();
        if (auto* picture = control<platform::ImageWell>("ImageWellSearchImage"))
            picture->setImage(QImage());
        isBarcodeProduct = false;
    }
}

void PosWindow::addLine() {
    const std::shared_ptr<Product> product = sellingProduct;
    Product& p = *product;
    auto* box = control<platform::ListBox>("ListBoxLine");
    if (!box)
        return;

    // Where the product came from decides the line dialog below; a search run during the
    // grid's wait sets these flags for its own text, not for this product.
    const bool fromSearch = isSearchedProduct;
    const bool fromBarcode = isBarcodeProduct;
    const bool fromShortcut = isShortCutProduct;

    // The size/colour cell.
    sizecolorpick::reset(p);
    searchedSCMatrix = std::make_shared<SizeColorMatrix>();
    const std::shared_ptr<SizeColorMatrix> matrix = searchedSCMatrix;
    setPanelPage(*this, "ppSearchPanel", 0);
    if (p.sizeColorMatrixEnabled) {
        auto* grid = control<platform::ListBox>("ListboxMatrix");
        matrix->drawSizeColorMatrix(grid, p.id);
        setPanelPage(*this, "ppSearchPanel", 1);
        if (sizecolorpick::waitsForChoice(grid, p)) {
            grid->setFocus();
            grid->view()->setFocus();
            QPointer<PosWindow> self(this);
            isWaitingForSizeColor = true;
            while (!p.sizeColorSelected && !p.sizeColorCancelled) {
                platform::pauseForEvents(100);
                if (!self)
                    return;
            }
            isWaitingForSizeColor = false;
        }
        setPanelPage(*this, "ppSearchPanel", 0);
        // The grid had the focus; hidden, it would take the next code typed or scanned.
        focusProductSearch(*this);
        if (p.sizeColorCancelled)
            return;
    }

    // The line dialog, or the defaults where the settings skip it.
    const bool skip = (fromSearch && Prefs::Pref_DontShowProductWindowForSearch) ||
                      (fromBarcode && Prefs::Pref_DontShowProductWindowForBarcode) ||
                      (fromShortcut && Prefs::Pref_DontShowProductWindowForShortcut);
    if (skip) {
        p.qty = 1;
        p.discount = "0.00";
        p.sellingPriceAdjusted = p.sellingPrice;
        p.lineTotal = platform::Currency(p.sellingPrice);
        p.discountPerItem = 1;
        p.discountPerUnit = 0;
        p.confirmSell = true;
        isShortCutProduct = false;
        isSearchedProduct = false;
    } else {
        // Only Done confirms: a dialog closed any other way leaves this answer.
        p.confirmSell = false;
        isAddLineWindowOpened = true;
        platform::showModal(WindowStockLinePreparation::instance(), this);
        isAddLineWindowOpened = false;
    }
    // A searched word once sold, by the line dialog or at once, is done with: the search keeps
    // it selected, so that the next scan or word replaces it rather than joining it. (The line
    // dialog is a step of the sale, not a visit to another window: the search it was left for
    // is entered anew.)
    if (auto* search = control<platform::EditField>("EditFieldSearchTerm");
        search && search->editor() && focusWidget() == search->editor())
        search->selectAll();
    if (!p.confirmSell)
        return;
    if (percentAbove100(p.discount)) {
        platform::msgBox(kDiscountTooLarge);
        return;
    }

    // The stock this line holds, on the layers its sale will take, written whole or not at all.
    StockHolds holds;
    if (!stock().holdStock(p.id, p.qty, p.sizeColorMatrixEnabled, p.matrixX, p.matrixY, holds)) {
        App::instance()->DisplayDatabaseError(false);
        return;
    }
    updateListBoxSearchValue();

    // Merge into an identical line, or append a new one.
    RegisterLine& lines = *rl;
    const int rows = box->rowCount();
    for (int i = 0; i < rows; ++i) {
        if (lines.getProductID(i) != p.id || lines.getSellingPrice(i) != p.sellingPriceAdjusted ||
            lines.getDiscountString(i) != p.discount)
            continue;
        if (p.sizeColorMatrixEnabled &&
            (lines.getSCMatrixX(i) != p.matrixX || lines.getSCMatrixY(i) != p.matrixY))
            continue;
        lines.setQty(i, lines.getQty(i) + p.qty);
        const platform::Currency total(p.lineTotal.toDouble() + lines.getLineTotal(i));
        lines.setLineTotal(i, total.toDouble());
        StockHolds merged = possale::rowHolds(*box, i);
        merged.insert(merged.end(), holds.begin(), holds.end());
        possale::setRowHolds(*box, i, merged);
        costLines(*this, p.id);
        return;
    }
    const int row = box->rowCount();
    lines.setProductID(row, p.id);
    lines.setProductCode(row, p.code);
    lines.setProductDescription(row, p.description);
    const bool inCell = p.sizeColorMatrixEnabled;
    box->setCell(row, RegisterLine::ColSCMatrixX, RegisterLine::integerText(inCell ? p.matrixX : 0));
    box->setCell(row, RegisterLine::ColSCMatrixY, RegisterLine::integerText(inCell ? p.matrixY : 0));
    box->setCell(row, RegisterLine::ColSCMatrixEnable, inCell ? "1" : "0");
    if (inCell)
        if (std::shared_ptr<ClassSizeColorData> cell = matrix->getMatrixData(p.matrixX, p.matrixY))
            lines.setProductDescription(row, p.description + " (" + cell->Color_ + "/" + cell->Size + ")");
    lines.setQty(row, p.qty);
    lines.setSellingPrice(row, p.sellingPriceAdjusted);
    lines.setDiscountString(row, p.discount);
    lines.setLineTotal(row, p.lineTotal.toDouble());
    lines.setDiscountType(row, p.discount.contains('%') ? 1 : 0);
    lines.setDiscountValue(row, p.discountPerUnit);
    lines.setDiscountPerItem(row, p.discountPerItem);
    possale::setRowHolds(*box, row, holds);
    costLines(*this, p.id);
}

// ---- editing a line ----

void PosWindow::updateLine() {
    auto* box = control<platform::ListBox>("ListBoxLine");
    if (!box)
        return;
    RegisterLine& lines = *rl;
    const int r = box->listIndex();
    // Only a selected line that sells a product can be edited.
    const int productID = r >= 0 ? lines.getProductID(r) : 0;
    if (productID <= 0 || !selectedProduct->loadProduct(productID)) {
        platform::beep();
        return;
    }
    const std::shared_ptr<Product> product = selectedProduct;
    Product& p = *product;
    const QStringList before = rowCells(*box, r);
    p.sellingPriceAdjusted = lines.getSellingPrice(r);
    p.discount = lines.getDiscountString(r);
    p.discountPerUnit = lines.getDiscountValue(r);
    p.discountPerItem = RegisterLine::integerValue(lines.getDiscountPerItem(r));
    // The dialog starts from the discount the line shows, so Done keeps its total: a percent, or
    // the amount taken off the whole line. Only a discount per unit needs the value kept beside
    // that text (a stored invoice's line comes back with its share per unit and no such flag).
    const qsizetype percentAt = p.discount.indexOf('%');
    if (percentAt >= 0)
        p.discountPerUnit = ModUtil::MoneyToDouble(p.discount.left(percentAt));
    else if (p.discountPerItem != 1)
        p.discountPerUnit = ModUtil::MoneyToDouble(p.discount);
    p.discountType = percentAt >= 0 ? 1 : 0;
    p.qty = lines.getQty(r);
    p.confirmSell = false;

    isUpdateLineWindowOpened = true;
    platform::showModal(WindowStockLineUpdate::instance(), this);
    isUpdateLineWindowOpened = false;
    if (!p.confirmSell)
        return;
    if (percentAbove100(p.discount)) {
        platform::msgBox(kDiscountTooLarge);
        return;
    }
    // The list may have changed while the dialog was open: write only into the same line.
    if (r >= box->rowCount() || rowCells(*box, r) != before) {
        platform::beep();
        return;
    }

    // The line's holds follow its new quantity, on its own cell's layers.
    StockHolds holds = possale::rowHolds(*box, r);
    const int wanted = static_cast<int>(std::ceil(p.qty));
    const int held = heldUnits(holds);
    const bool holdsOk = wanted > held
                             ? stock().holdStock(productID, wanted - held, lines.getSCMatrixEnable(r),
                                                 static_cast<int>(lines.getSCMatrixX(r)),
                                                 static_cast<int>(lines.getSCMatrixY(r)), holds)
                         : wanted < held ? stock().releaseHeldUnits(holds, held - wanted)
                                         : true;
    if (!holdsOk) {
        App::instance()->DisplayDatabaseError(false);
        return;
    }
    updateListBoxSearchValue();

    lines.setQty(r, p.qty);
    lines.setSellingPrice(r, p.sellingPriceAdjusted);
    lines.setDiscountString(r, p.discount);
    lines.setLineTotal(r, p.lineTotal.toDouble());
    lines.setDiscountType(r, p.discount.contains('%') ? 1 : 0);
    lines.setDiscountValue(r, p.discountPerUnit);
    lines.setDiscountPerItem(r, p.discountPerItem);
    possale::setRowHolds(*box, r, holds);
    // The line's units, and those of the product's lines below it, are taken anew.
    costLines(*this, productID);
}

// ---- the line list ----

bool PosWindow::ListBoxLine_KeyDown(const QString& key) {
    auto* box = control<platform::ListBox>("ListBoxLine");
    if (!box)
        return false;
    if (isKey(key, 8)) {
        const int row = box->listIndex();
        if (row >= 0 && !isRefunding && !saleLinesLocked() && Prefs::isPosLogin) {
            // Only this line's own holds are released; the product's other lines take its units.
            if (stock().releaseHolds(possale::rowHolds(*box, row))) {
                const int productID = rl->getProductID(row);
                box->removeRow(row);
                costLines(*this, productID);
                updateTotal(0, 0);
                updateListBoxSearchValue();
                focusField(*this, "EditFieldSearchTerm", false);
            } else {
                App::instance()->DisplayDatabaseError(false);
            }
        }
        platform::beep();
    } else if (isKey(key, 13) || isKey(key, 3)) {
        ListBoxLine_DoubleClick();
    }
    return false;
}

void PosWindow::ListBoxLine_Change() {}

void PosWindow::ListBoxLine_DoubleClick() {
    if (refuseSaleChange(true))
        return;
    if (isRefunding) {
        markForRefund();
    } else {
        updateLine();
        updateTotal(0, 0);
    }
}

bool PosWindow::ListBoxLine_CellTextPaint(QPainter& g, int row, int column, int x, int y) {
    auto* box = control<platform::ListBox>("ListBoxLine");
    g.setPen(QColor(0, 0, 0));
    if (!box)
        return false;
    const QString text = box->cell(row, column);
    const int cellWidth = box->columnWidth(column);
    const auto rightAligned = [&] {
        g.drawText(cellWidth - g.fontMetrics().horizontalAdvance(text) - 6, y, text);
    };
    if (column == 3 || column == 5) {
        rightAligned();
        return true;
    }
    if (column == 2) {
        QFont font = g.font();
        int size = 15;
        const auto widthAt = [&](int s) {
            font.setPixelSize(s);
            return QFontMetrics(font).horizontalAdvance(text);
        };
        while (box->width() < widthAt(size) + 300 && size >= 11)
            --size;
        font.setPixelSize(size);
        g.setFont(font);
        if (size > 10) {
            g.drawText(x, y, text);
        } else {
            g.drawText(x, y - 8, text.left(35));
            g.drawText(x, y + 7, text.mid(35));
        }
        return true;
    }
    if (column == 4 || column == 6) {
        if (ModUtil::MoneyToDouble(text) > 999999) {
            QFont font = g.font();
            font.setPixelSize(13);
            g.setFont(font);
            g.drawText(x, y, text);
        } else {
            rightAligned();
        }
        return true;
    }
    return false;
}

bool PosWindow::ListBoxLine_CellBackgroundPaint(QPainter& g, int row, int column) {
    auto* box = control<platform::ListBox>("ListBoxLine");
    if (!box)
        return false;
    const int width = box->columnWidth(column);
    const int height = box->defaultRowHeight();
    QColor colour = row % 2 == 0 ? QColor(250, 250, 250) : QColor(247, 247, 247);
    if (box->selected(row))
        colour = QColor("#EC7A41");
    g.fillRect(0, 0, width, height, colour);
    if (row < box->rowCount()) {
        const int type = rl->getInvoiceItemType(row);
        if (rl->getMarkRefund(row) == 1)
            g.fillRect(0, height / 2 - 2, width, 2, QColor(200, 40, 40));
        if (type == 3 || type == 5)
            g.fillRect(0, height / 2 - 4, width, 7, QColor(110, 110, 110));
        if (type == 10 || type == 11)
            g.fillRect(0, height / 2 - 10, width, 17, QColor(70, 70, 70));
    }
    return true;
}

// ---- the size/colour grid ----

bool PosWindow::ListboxMatrix_CellBackgroundPaint(QPainter& g, int row, int column) {
    auto* grid = control<platform::ListBox>("ListboxMatrix");
    if (!grid)
        return false;
    return sizecolorpick::paintBackground(g, grid, *sellingProduct, row, column);
}

bool PosWindow::ListboxMatrix_CellTextPaint(QPainter& g, int, int, int, int) {
    return sizecolorpick::paintText(g);
}

bool PosWindow::ListboxMatrix_CellClick(int row, int column, int, int) {
    sizecolorpick::click(control<platform::ListBox>("ListboxMatrix"), *sellingProduct, row, column);
    return false;
}

bool PosWindow::ListboxMatrix_KeyDown(const QString& key) {
    auto* grid = control<platform::ListBox>("ListboxMatrix");
    return grid && sizecolorpick::key(grid, *sellingProduct, key);
}

void PosWindow::ListboxMatrix_DoubleClick() {
    sellingProduct->sizeColorSelected = true;
}

bool PosWindow::ListboxMatrix_SortColumn(int) {
    return false;
}

// ---- the finished sale on view ----

bool PosWindow::refuseSaleChange(bool lines) const {
    if (refuseLoggedOut())
        return true;
    if (!(lines ? saleLinesLocked() : saleIsClosed()))
        return false;
    platform::beep();
    return true;
}

bool PosWindow::refuseLoggedOut() const {
    if (Prefs::isPosLogin)
        return false;
    platform::beep();
    return true;
}

// ---- starting over ----

bool PosWindow::cmdStartOver_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdStartOver_MouseUp(int, int) {
    startOver();
}

void PosWindow::startOverAfterStoring() {
    // Stored, the sale is no longer one to drop: its lines, totals and the rest go in the one
    // clearing the start over does.
    justCheckedOut = true;
    startOver();
}

bool PosWindow::startOver() {
    auto* box = control<platform::ListBox>("ListBoxLine");
    // A sale in progress is dropped only when the cashier says so.
    if (!justCheckedOut && !isFindingInvoice && box && box->rowCount() >= 1 &&
        platform::msgBox("Are you sure you want to cancel the transaction?", 36, QString()) != platform::MsgYes)
        return false;
    justCheckedOut = false;
    // Every value of the sale ends here, also when its lines are gone already (a checkout that
    // clears the screen, a hold): nothing of one sale, its discount preset among them, may be
    // stored with the next.
    if (box)
        box->deleteAllRows();
    resetPosValues();
    setControlText(*this, "EditFieldDiscount", "0");
    updateTotal(0, 0);
    // A pending size/colour choice ends as cancelled.
    if (isWaitingForSizeColor)
        sellingProduct->sizeColorCancelled = true;
    closeCheckoutWindow();
    setPanelPage(*this, "ppSearchPanel", 0);
    setPanelPage(*this, "PagePanelAmount", 0);
    for (const char* name : {"RoundRectanglePOSProcessing", "ListBoxLine", "cmdCheckOut"})
        enableControl(*this, name, true);
    // Only a login opens the shortcut box and the selling page: logged out, the login page stays.
    const bool loggedIn = Prefs::isPosLogin;
    enableControl(*this, "RoundRectangleProductShortCut", loggedIn);
    for (const char* name : {"stPayment_Customer_Credit", "stPayment_Customer_Credit_Label",
                             "stPayment_Customer_Name", "stPayment_Customer_Name_Label"})
        showControl(*this, name, false);
    isRefundableInvoice = isRefunding = isFindingInvoice = isSaving = isResumingInvoice = false;
    isCustomerInfoEntering = false;
    setPanelPage(*this, "PagePanelRight", loggedIn ? 1 : 0);
    currentCustomerID = 0;
    for (const char* name : {"StaticTextSelectedCustomer", "EditFieldPaymentApprovalCode",
                             "EditFieldPaymentCardNumber", "EditFieldPaymentMemo", "stInvoiceCustomer"})
        setControlText(*this, name, QString());
    if (loggedIn)
        focusProductSearch(*this);
    else
        focusField(*this, "EditFieldLogin", false);
    // The tax exemption was the sale's.
    isTaxExempt = false;
    setControlText(*this, "stTaxExempt", "<");
    if (App::instance() && App::instance()->posDB) {
        platform::Database& db = *App::instance()->posDB;
        // A stored sale has released its holds already; a dropped one still has them. Only
        // layers that hold something are written, and only when there are any: a read of the
        // held layers' index costs less than a write transaction that changes nothing.
        const auto held = db.statement("select exists (select 1 from Inventory where itemOnHold is not 0)")
                              .selectInteger();
        if (held.value_or(1) != 0) {
            platform::Database::SaveScope scope(db);
            db.sqlExecute("update Inventory set itemOnHold = 0 where itemOnHold is not 0");
            scope.finish();
        }
    }
    refreshTileStock();
    updateInvoiceOnHoldLabel();
    return true;
}
