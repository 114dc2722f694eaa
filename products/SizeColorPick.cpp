// The size/colour cell pick list: painting, clicks, keys and the wait for a choice.
#include "products/SizeColorPick.h"

#include <QAbstractItemView>
#include <QEventLoop>
#include <QTimer>
#include <QPainter>
#include <QPointer>
#include <QTableView>

#include "model/Product.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"

namespace sizecolorpick {

namespace {
// The chosen cell is kept in Product, not in the list, so the list cannot notice a move by itself
// and has to be repainted.
void redraw(platform::ListBox* list) {
    if (list && list->view())
        list->view()->viewport()->update();
}
} // namespace

bool paintBackground(QPainter& g, const platform::ListBox* list, const Product& p, int row, int column) {
    // The stripe colour is picked first and then overridden, so the chosen cell shows on either
    // stripe. matrixX holds a row and matrixY a column.
    QColor colour = row % 2 == 0 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xEE, 0xF4, 0xFE);
    if (row == p.matrixX && column == p.matrixY)
        colour = QColor(0xEC, 0x7A, 0x41);
    g.fillRect(0, 0, list->columnWidth(column), list->defaultRowHeight(), colour);
    return true;
}

bool paintText(QPainter& g) {
    g.setPen(QColor(0x32, 0x32, 0x32));
    return false;
}

void click(platform::ListBox* list, Product& p, int row, int column) {
    // Column 0 holds the colour names, so a click there leaves the earlier choice standing. A
    // click sets no flag; it only moves the choice.
    if (column > 0) {
        p.matrixX = row;
        p.matrixY = column;
    }
    redraw(list);
}

bool key(platform::ListBox* list, Product& p, const QString& key) {
    // Only the first character counts; an empty key becomes 0, which no case handles.
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    switch (code) {
    case 31:
        // With 4 rows the last index is 3, so a further press at row 3 changes nothing.
        if (p.matrixX < list->rowCount() - 1)
            ++p.matrixX;
        break;
    case 30:
        if (p.matrixX > 0)
            --p.matrixX;
        break;
    case 29:
        if (p.matrixY < list->columnCount() - 1)
            ++p.matrixY;
        break;
    case 28:
        // The lower limit is 1, not 0, to keep the choice off the colour names.
        if (p.matrixY > 1)
            --p.matrixY;
        break;
    case 13:
    case 3:
        p.sizeColorSelected = true;
        break;
    case 27:
        p.sizeColorCancelled = true;
        break;
    default:
        break;
    }
    redraw(list);
    return code == 27;
}

void reset(Product& p) {
    p.matrixX = 0;
    p.matrixY = 1;
    p.sizeColorSelected = false;
    p.sizeColorCancelled = false;
}

const char* const kNoCellToPick = "This product's size/color matrix has no cell to pick yet: add at least "
                                  "one size and one color on the product's Size/Color Matrix tab.";

bool waitsForChoice(const platform::ListBox* list, Product& p) {
    // Column 0 holds the colour names: a cell needs a colour row and a size column beside it.
    if (list && list->rowCount() > 0 && list->columnCount() > 1)
        return true;
    // Set before the message, so code that runs while it is up already finds the choice ended.
    p.sizeColorCancelled = true;
    platform::msgBox(kNoCellToPick);
    return false;
}

void waitForChoice(platform::ListBox* list, const std::shared_ptr<Product>& holder) {
    // Becomes null if the list is destroyed while events run, which a plain pointer would not
    // show.
    QPointer<platform::ListBox> guard(list);
    while (true) {
        // Read afresh each turn through the reference, so a product swapped into the holder is
        // followed and an emptied holder ends the wait.
        Product* p = holder.get();
        if (!p)
            return;
        // Tested before visibility, so a choice confirmed in the same turn that hides the list
        // still counts as confirmed.
        if (p->sizeColorSelected || p->sizeColorCancelled)
            return;
        if (!guard || !guard->isVisible()) {
            p->sizeColorCancelled = true;
            return;
        }
        // One turn: events run for up to 100 ms, then the flags are read again.
        QEventLoop turn;
        QTimer::singleShot(100, &turn, &QEventLoop::quit);
        turn.exec();
    }
}

} // namespace sizecolorpick
