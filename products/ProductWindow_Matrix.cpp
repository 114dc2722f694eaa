// The product form's size/colour matrix tab: the grid's painting, picks and typed quantities,
// removing sizes and colours from its menu, new sizes and colours, templates saved and
// applied, and the enable box. Every change is stored at once, outside the product's Save.
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <functional>

#include "app/App.h"
#include "common/ModUtil.h"
#include "model/SizeColorMatrix.h"
#include "platform/CaseFold.h"
#include "platform/ComboBox.h"
#include "platform/Database.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/PagePanel.h"
#include "platform/StaticText.h"
#include "products/ProductWindow.h"
#include "products/WindowInputBox.h"

namespace {

const QColor kPicked(0xEC, 0x7A, 0x41);
const QColor kCellText(0x32, 0x32, 0x32);

// What a grid menu item removes, kept with the item so that a name holding the other item's
// words cannot turn a colour's removal into a size's.
enum MenuKind { RemoveSize = 1, RemoveColor = 2 };

// While the template list is refilled in code, its change handler applies nothing.
bool g_fillingTemplates = false;

platform::Database& db() {
    return *App::instance()->posDB;
}

} // namespace

// The matrix the form edits: the shown product's own, never one left from another product.
static bool matrixOfShownProduct(ProductWindow& w) {
    return w.scMatrix && w.CurrentProductID > 0 && w.scMatrix->ProductID == w.CurrentProductID &&
           w.scMatrix->ProfileID > 0;
}

// The matrix actions the user starts: on a product not saved yet, which has no matrix of its
// own, they say so instead of doing nothing.
static bool matrixOfShownProductOrSay(ProductWindow& w) {
    if (matrixOfShownProduct(w))
        return true;
    if (w.addingNewProduct || w.CurrentProductID <= 0)
        platform::msgBox("Please save the product before you work on its size/color matrix.");
    return false;
}

static void showAssigned(ProductWindow& w) {
    if (auto* assigned = w.staticText("stAssignedInventory"))
        assigned->setText(QString::number(w.scMatrix->getTotalInventoryCount()));
}

static void repaintGrid(ProductWindow& w) {
    if (auto* grid = w.listBox("ListboxMatrix"))
        grid->view()->viewport()->update();
}

void ProductWindow::updateMatrixTab(std::optional<qint64> knownBalance) {
    auto* grid = listBox("ListboxMatrix");
    if (CurrentProductID > 0 && scMatrix) {
        scMatrix->drawSizeColorMatrix(grid, CurrentProductID);
        // A pick that no longer names a column or row of the grid is dropped.
        if (grid && selectedMatrixColumn >= grid->columnCount())
            selectedMatrixColumn = -1;
        if (grid && selectedMatrixRow >= grid->rowCount())
            selectedMatrixRow = -1;
        showAssigned(*this);
    } else {
        // A product not stored yet has no matrix of its own.
        if (grid) {
            grid->deleteAllRows();
            grid->setColumnCount(0);
        }
        if (auto* assigned = staticText("stAssignedInventory"))
            assigned->setText("0");
    }
    if (!knownBalance) {
        knownBalance = 0;
        if (auto rs = db().sqlSelect("select sum(Balance) as units from Inventory where ProductID = ?",
                                     {CurrentProductID});
            rs && !rs->eof())
            knownBalance = rs->field("units").int64Value();
    }
    if (auto* total = staticText("stTotalInventory"))
        total->setText(QString::number(*knownBalance));
}

void ProductWindow::matrixTabShownAgain() {
    auto* pages = control<platform::PagePanel>("PagePanelFunction");
    if (pages && pages->value() == 0 && tabValue() == 3)
        updateMatrixTab();
}

// ---- painting ----

bool ProductWindow::ListboxMatrix_CellBackgroundPaint(QPainter& g, int row, int column) {
    auto* grid = listBox("ListboxMatrix");
    QColor fill = row % 2 == 0 ? QColor(255, 255, 255) : QColor(0xEE, 0xF4, 0xFE);
    if (grid && grid->rowCount() > 0) {
        if (column == selectedMatrixColumn)
            fill = kPicked;
        if (selectedMatrixRow >= 0 && row == selectedMatrixRow)
            fill = kPicked;
    }
    g.fillRect(0, 0, grid ? grid->columnWidth(column) : 0, grid ? grid->defaultRowHeight() : 0, fill);
    return true;
}

bool ProductWindow::ListboxMatrix_CellTextPaint(QPainter& g, int, int, int, int) {
    // The grid draws the text itself, in its own text colour.
    g.setPen(kCellText);
    if (auto* grid = listBox("ListboxMatrix"); grid && grid->textColor() != kCellText)
        grid->setTextColor(kCellText);
    return false;
}

// ---- picks and typing ----

bool ProductWindow::ListboxMatrix_CellClick(int row, int column, int, int) {
    auto* grid = listBox("ListboxMatrix");
    if (column >= 1) {
        if (grid)
            grid->editCell(row, column);
        selectedMatrixRow = -1;
    } else {
        selectedMatrixRow = row;
    }
    selectedMatrixColumn = -1;
    repaintGrid(*this);
    return false;
}

bool ProductWindow::ListboxMatrix_HeaderPressed(int column) {
    selectedMatrixColumn = column;
    selectedMatrixRow = -1;
    repaintGrid(*this);
    return false;
}

void ProductWindow::ListboxMatrix_LostFocus() {
    repaintGrid(*this);
}

void ProductWindow::ListboxMatrix_CellLostFocus(int row, int column) {
    auto* grid = listBox("ListboxMatrix");
    if (!grid || column < 1 || !matrixOfShownProduct(*this))
        return;
    // A stock quantity, below zero where more was sold than received; a fraction is rounded to
    // the nearest whole unit.
    const std::optional<double> value = ModUtil::readNumberOrSay(
        grid->cell(row, column),
        {.name = "Quantity",
         .kind = ModUtil::NumberKind::Quantity,
         .negativeAllowed = true,
         .notANumber = "Please enter a numeric figure"});
    if (!value)
        return;
    {
        // The cell's writer leaves the commit to its caller: the quantity is stored now, so
        // no later rollback can take it back.
        platform::Database::SaveScope scope(db());
        scMatrix->saveData(row, column, qRound(*value));
        scope.finish();
    }
    showAssigned(*this);
}

// ---- the grid's menu ----

bool ProductWindow::ListboxMatrix_ConstructContextualMenu(QMenu& base, int, int) {
    auto* grid = listBox("ListboxMatrix");
    if (!grid)
        return true;
    if (selectedMatrixColumn >= 0 && selectedMatrixColumn < grid->columnCount())
        base.addAction("Delete size: " + grid->heading(selectedMatrixColumn))->setData(RemoveSize);
    else if (selectedMatrixRow >= 0 && selectedMatrixRow < grid->rowCount())
        base.addAction("Delete color: " + grid->cell(selectedMatrixRow, 0))->setData(RemoveColor);
    return true;
}

bool ProductWindow::ListboxMatrix_ContextualMenuAction(QAction* hitItem) {
    if (!hitItem || !matrixOfShownProductOrSay(*this))
        return false;
    const int kind = hitItem->data().toInt();
    bool asked = false;
    bool refused = false;
    if (kind == RemoveSize) {
        asked = true;
        if (platform::msgBox("Are you sure you want to remove this size?", 36) == platform::MsgYes) {
            const bool named = scMatrix->sizeIDAt(selectedMatrixColumn) != 0;
            const int before = scMatrix->getSizeCount();
            scMatrix->removeSize(selectedMatrixColumn);
            refused = named && scMatrix->getSizeCount() == before;
            updateMatrixTab();
        }
    } else if (kind == RemoveColor) {
        asked = true;
        if (platform::msgBox("Are you sure you want to remove this color", 36) == platform::MsgYes) {
            const bool named = scMatrix->colorIDAt(selectedMatrixRow) != 0;
            const int before = scMatrix->getColorCount();
            scMatrix->removeColor(selectedMatrixRow);
            refused = named && scMatrix->getColorCount() == before;
            updateMatrixTab();
        }
    }
    if (refused)
        platform::msgBox("This size or color cannot be removed while stock, sales or purchase orders use "
                         "the matrix.");
    if (asked)
        showAssigned(*this);
    return false;
}

// ---- new sizes, colours and templates ----

// Asks for a new name with the text input box placed beside the button. The name as it is
// stored, trimmed and composed (a column headed " M" would be a second M nobody tells apart).
// Empty when the box was cancelled or left empty or holds only blanks, and when `taken` finds
// the name in use by its key, which beeps and says `refusal`.
static QString askNewName(ProductWindow& w, const QString& title, const char* button,
                          const std::function<bool(const QString&)>& taken, const char* refusal) {
    WindowInputBox* box = WindowInputBox::instance();
    box->setDefault(QString());
    box->setTitle(title);
    box->placeBeside(w.controlWidget(button));
    platform::showModal(box, &w);
    const QString name = platform::normalName(box->inputValue);
    if (name.isEmpty() || !taken(name))
        return name;
    platform::beep();
    platform::msgBox(refusal);
    return QString();
}

void ProductWindow::pbAddColor_Action() {
    if (!matrixOfShownProductOrSay(*this))
        return;
    const QString name = askNewName(
        *this, "Color", "pbAddColor", [this](const QString& n) { return scMatrix->hasMatrixColorName(n); },
        "Same color description found");
    if (name.isEmpty())
        return;
    scMatrix->addColor(name);
    updateMatrixTab();
}

void ProductWindow::pbAddSize_Action() {
    if (!matrixOfShownProductOrSay(*this))
        return;
    const QString name = askNewName(
        *this, "Size", "pbAddSize", [this](const QString& n) { return scMatrix->hasMatrixSizeName(n); },
        "Same size description found");
    if (name.isEmpty())
        return;
    scMatrix->addSize(name);
    updateMatrixTab();
}

void ProductWindow::pbSaveAsTemple_Action() {
    if (!matrixOfShownProductOrSay(*this))
        return;
    const QString name = askNewName(
        *this, "Name of template", "pbSaveAsTemple",
        [this](const QString& n) { return scMatrix->hasMatrixProfileName(n); }, "Same profile name found.");
    if (name.isEmpty())
        return;
    scMatrix->save_as_template(name);
    g_fillingTemplates = true;
    fillMatrixTemplate();
    // No template is chosen after the refill, so choosing any of them applies it.
    if (auto* box = comboBox("cbMatrixTemplate"))
        box->setListIndex(-1);
    g_fillingTemplates = false;
}

void ProductWindow::cbMatrixTemplate_Change() {
    auto* box = comboBox("cbMatrixTemplate");
    if (!box || g_fillingTemplates)
        return;
    if (!scMatrix) {
        // The list filled at opening chooses no template of its own.
        g_fillingTemplates = true;
        box->setListIndex(-1);
        g_fillingTemplates = false;
        return;
    }
    const QString name = box->text();
    // A row picked is the template that row keeps, by its ID; a typed text is the first template
    // of that name by its key ("shoes " is the template Shoes). Only a template (a profile of
    // product 0) is applied; an emptied or unknown text, which could name a product's own
    // profile, applies nothing.
    const int picked = box->listIndex();
    int templateID = picked >= 0 && box->list(picked) == name ? box->rowTag(picked).toInt() : 0;
    const QString key = platform::nameKey(name);
    if (templateID <= 0 && !key.isEmpty()) {
        auto rs = db().sqlSelect(
            "select id from MatrixProfile where ProductID = 0 and casefold(ProfileName) = ? order by id", {key});
        templateID = rs && !rs->eof() ? rs->field("id").integerValue() : 0;
    }
    if (key.isEmpty() || templateID <= 0)
        return;
    if (!matrixOfShownProductOrSay(*this)) {
        // Nothing was applied, so the same template can be chosen again once the product is saved.
        g_fillingTemplates = true;
        box->setListIndex(-1);
        g_fillingTemplates = false;
        return;
    }
    if (scMatrix->getColorCount() != 0 || scMatrix->getSizeCount() != 0) {
        if (platform::msgBox("Are you sure you want to replace your current matrix with this template?",
                             36) != platform::MsgYes)
            return;
    }
    if (!scMatrix->loadTemplate(templateID) && scMatrix->cellsInUse())
        platform::msgBox("This template cannot be applied while stock, sales or purchase orders use the "
                         "matrix.");
    updateMatrixTab();
}

// ---- the enable box ----

void ProductWindow::cbEnableSizeColorMatrix_Action() {
    const bool on = checked("cbEnableSizeColorMatrix");
    for (const char* name :
         {"ListboxMatrix", "cbMatrixTemplate", "pbSaveAsTemple", "pbAddSize", "pbAddColor"})
        setControlEnabled(name, on);
}

bool ProductWindow::cbEnableSizeColorMatrix_MouseDown(int, int) {
    markEdited();
    return false;
}
