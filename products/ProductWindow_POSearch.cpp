// The purchase-order entry page's product search and pick: the delayed word search with its
// colour and size filters, the stock badges, and taking a product (with its size/colour cell
// chosen in the pick list) for the next line. Every typed word reaches SQL bound.
#include <QPainter>
#include <QPointer>

#include "app/App.h"
#include "common/ModUtil.h"
#include "model/ClassSizeColorData.h"
#include "model/Product.h"
#include "model/SizeColorMatrix.h"
#include "platform/CaseFold.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/Timer.h"
#include "products/ProductSql.h"
#include "products/ListPaint.h"
#include "products/ProductWindow.h"
#include "products/SizeColorPick.h"

using productsql::kEscape;
using productsql::likeLiteral;

namespace {

// Turns typed words into a ranked product list and the chosen row into the product for the next
// line. Typing arms a timer, and searchProduct scores products in searchtable, then fills
// ListBoxSearch from the products that gained weight. A selection change takes the row's product
// at once, while Return or a double click can first open the size/colour list and wait for a cell.
// The pick code and the ListboxMatrixPO handlers share selectedPOProduct, so it must be set before
// that wait begins. The weights live in the database, so each search clears them before scoring.
platform::Database& db() {
    return *App::instance()->posDB;
}


// One weighing test of a word: the product column, how the word matches it, and the weight
// (-1: the word's length plus `extra`).
struct POTest {
    // The column text is pasted into the SQL as it stands, so it must come from this fixed table
    // and never from input; only the word is bound.
    const char* column;
    enum Match { Equal, Contains, Begins } match;
    int weight;
    int extra;
};
const POTest kPOTests[] = {
    {"casefold(Barcode)", POTest::Equal, 20, 0},          {"casefold(Description)", POTest::Contains, -1, 0},
    {"casefold(Family)", POTest::Contains, -1, 5},        {"casefold(ProductCategory)", POTest::Contains, -1, 2},
    {"casefold(ProductCode)", POTest::Contains, -1, 1},   {"casefold(Color)", POTest::Begins, 1, 0},
    {"casefold(Size)", POTest::Begins, 1, 0},             {"casefold(customizeField2)", POTest::Begins, 1, 0},
};

} // namespace

// Each word adds weight for every test it passes, so a product found by several words or in
// several columns rises in the list. The colour and size filters add no weight; they only narrow
// what the words found.
void ProductWindow::searchProduct() {
    const QString text = editField("EditFieldSearchTerm")->text();
    if (text.compare("Type here to search", Qt::CaseInsensitive) == 0)
        return;
    QStringList words;
    QString colour;
    QString size;
    // The text is folded here because the SQL compares it with casefold() columns. "Mug c=Red"
    // becomes the word "mug" and the colour "red", as mid(2) drops the two-character prefix. An
    // empty text still splits into one empty word, whose "%%" pattern matches any text.
    for (const QString& token : platform::foldCase(text.trimmed()).split(' ')) {
        if (token.contains("c=") || token.contains("c:"))
            colour = token.mid(2);
        else if (token.contains("s=") || token.contains("s:"))
            size = token.mid(2);
        else
            words << token;
    }
    platform::Database& d = db();
    // Weights left from the last search would add to this one and keep old hits in the list. The
    // where clause spares the rows that are already 0.
    d.sqlExecute("update searchtable set weight = 0 where weight <> 0");
    d.commit();
    for (const QString& w : words) {
        for (const POTest& t : kPOTests) {
            QString condition = t.column;
            QVariant value;
            switch (t.match) {
            case POTest::Equal:
                condition += " = ?";
                value = w;
                break;
            case POTest::Contains:
                // The wildcards are added outside likeLiteral, so only they are meant to act as
                // wildcards. The escape clause must accompany each pattern built this way.
                condition += " like ?" + kEscape;
                value = "%" + likeLiteral(w) + "%";
                break;
            case POTest::Begins:
                condition += " like ?" + kEscape;
                value = likeLiteral(w) + "%";
                break;
            }
            // For "mug", a Family hit adds 3 + 5 = 8, a ProductCode hit 3 + 1 = 4 and a
            // Description hit 3, while an equal Barcode adds a fixed 20. A product with the word
            // in both code and description gets 7 from those two tests.
            const int weight = t.weight >= 0 ? t.weight : static_cast<int>(w.size()) + t.extra;
            d.sqlExecute("update searchtable set weight = weight + ? where id in (select id from product where " +
                             condition + ")",
                         {weight, value});
        }
    }
    d.commit();
    QString sql = "Select a.ID, a.ProductCode, a.Description, a.customizeField2, a.Color, a.Size, a.SellingPrice  "
                  "from product a, searchtable b where a.id = b.id and b.weight > 0";
    // The parameters must be appended in the order their question marks join the SQL: colour
    // first, then size.
    QVariantList params;
    if (!colour.isEmpty()) {
        sql += " and casefold(Color) LIKE ?" + kEscape;
        params << "%" + likeLiteral(colour) + "%";
    }
    if (!size.isEmpty()) {
        sql += " and casefold(Size) LIKE ?" + kEscape;
        params << "%" + likeLiteral(size) + "%";
    }
    sql += " and Discontinued = 0 and MarkDelete = 0 order by b.weight desc";
    auto rs = d.sqlSelect(sql, params);
    // A failed query leaves the list showing its earlier rows.
    if (!rs)
        return;
    ModUtil::PopulateListBox(listBox("ListBoxSearch"), staticText("StaticText32"), rs.get());
    rs->close();
}

void ProductWindow::EditFieldSearchTerm_GotFocus() {
    editField("EditFieldSearchTerm")->selectAll();
}

void ProductWindow::EditFieldSearchTerm_TextChange() {
    // No query runs on a keystroke; this only sets the timer's period to 800 ms and its mode.
    auto* timer = control<platform::Timer>("TimerStartSearch1");
    timer->setPeriod(800);
    timer->setMode(platform::Timer::ModeMultiple);
}

bool ProductWindow::EditFieldSearchTerm_KeyDown(const QString& key) {
    auto* list = listBox("ListBoxSearch");
    switch (listpaint::keyCode(key)) {
    case 13:
    case 3:
        list->setListIndex(0);
        list->setFocus();
        return false;
    case 27:
        // Escape moves to the list only when it holds at least two rows. With none or one it
        // empties the search field instead.
        if (list->rowCount() > 1) {
            list->setFocus();
        } else {
            editField("EditFieldSearchTerm")->setText(QString());
            editField("EditFieldSearchTerm")->setFocus();
        }
        return true;
    default:
        return false;
    }
}

bool ProductWindow::ListBoxSearch_CellBackgroundPaint(QPainter& g, int row, int column) {
    return listpaint::paintRow(g, listBox("ListBoxSearch"), row, column, QColor(0xFF, 0xD7, 0x14));
}

bool ProductWindow::ListBoxSearch_CellTextPaint(QPainter& g, int row, int column, int x, int y) {
    if (column != 5) {
        g.setPen(QColor(0, 0, 0));
        return false;
    }
    auto* list = listBox("ListBoxSearch");
    const int productID = static_cast<int>(list->cell(row, 0).toDouble());
    // This runs for each painted stock cell, so the badge shows the balance at painting time. The
    // sum covers all inventory rows of the product.
    auto rs = db().sqlSelect("select sum(balance) as num from inventory where productID = ?", {productID});
    QColor fill(0xEC, 0x7A, 0x41);
    QString text = "0";
    int inset = 10;
    // Red marks a failed query, so its "0" can be told from a real lack of stock. A sum of zero or
    // less keeps the orange "0"; only a positive sum turns green and shows its number.
    if (!rs) {
        fill = QColor(0xFF, 0, 0);
        inset = 6;
    } else if (!rs->eof() && rs->field("num").integerValue() > 0) {
        fill = QColor(0xB1, 0xD5, 0x64);
        text = rs->field("num").stringValue();
    }
    g.setPen(Qt::NoPen);
    g.setBrush(fill);
    g.drawRoundedRect(QRectF(x, y - 12, list->columnWidth(5) - 9, list->defaultRowHeight() - 4), 8, 8);
    QFont bold = g.font();
    bold.setBold(true);
    g.setFont(bold);
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    // The text is right-aligned by its bold width, so the font must be set before measuring. In a
    // column 100 wide, a text 20 wide with inset 10 starts at 70.
    const int width = g.fontMetrics().horizontalAdvance(text);
    g.drawText(list->columnWidth(5) - width - inset, y, text);
    return true;
}

namespace {
// A new product loaded from the ID in column 0 of the row; none when it does not load.
std::shared_ptr<Product> productOfRow(platform::ListBox* list, int row) {
    auto p = std::make_shared<Product>();
    if (!p->loadProduct(static_cast<int>(list->cell(row, 0).toDouble())))
        return nullptr;
    return p;
}

// Presets the line fields for the product just taken and enables Add.
void takePOProduct(ProductWindow& w) {
    // The caller must have set selectedPOProduct already, since the price is read from it.
    w.setControlEnabled("pbPOAddProduct", true);
    // A price the line reads back as typed: with Hide decimal on it keeps its cents.
    w.editField("efPOProductPrice")->setText(ModUtil::moneyText(w.selectedPOProduct->cost));
    // The quantity is emptied so that the previous product's number is not carried over to this
    // one.
    w.editField("efPOProductQty")->setText(QString());
}

// Loads each selected row afresh, lets the user choose a cell if the product has a matrix, then
// fills the line fields. With several rows selected, the last one that loads remains
// selectedPOProduct.
void pickPOProduct(ProductWindow& w, bool byKey) {
    auto* list = w.listBox("ListBoxSearch");
    for (int row = 0; row < list->rowCount(); ++row) {
        if (!list->selected(row))
            continue;
        auto p = productOfRow(list, row);
        if (!p)
            continue;
        // Set before the wait, because the matrix list's paint, click and key handlers work on
        // selectedPOProduct and do nothing useful without it.
        w.selectedPOProduct = p;
        sizecolorpick::reset(*p);
        w.searchedSCMatrix = std::make_shared<SizeColorMatrix>();
        auto* panel = w.control<platform::PagePanel>("ppSearchPanelPO");
        auto* matrixList = w.listBox("ListboxMatrixPO");
        panel->setValue(0);
        if (p->sizeColorMatrixEnabled) {
            w.searchedSCMatrix->drawSizeColorMatrix(matrixList, p->id);
            panel->setValue(1);
            if (sizecolorpick::waitsForChoice(matrixList, *p)) {
                matrixList->setFocus();
                // The window may be destroyed during the wait, leaving w dangling. The guard is
                // therefore tested before anything of the window is touched again; p stays valid
                // through its own shared pointer.
                const QPointer<ProductWindow> self(&w);
                sizecolorpick::waitForChoice(matrixList, p);
                if (!self)
                    return;
            }
            panel->setValue(0);
            if (p->sizeColorCancelled) {
                w.editField("EditFieldSearchTerm")->setFocus();
                w.editField("EditFieldSearchTerm")->selectAll();
            }
        }
        if (p->sizeColorSelected) {
            // When the matrix has no data at the chosen position, the product keeps the colour and
            // size it was loaded with.
            if (auto cell = w.searchedSCMatrix->getMatrixData(p->matrixX, p->matrixY)) {
                p->colour = cell->Color_;
                p->size = cell->Size;
                list->setCell(row, 3, cell->Size);
                list->setCell(row, 4, cell->Color_);
            }
        }
        takePOProduct(w);
        // After a cancel the focus has already gone back to the search field, so it must not be
        // moved on to the quantity. A double click never moves it there.
        if (byKey && !p->sizeColorCancelled)
            w.editField("efPOProductQty")->setFocus();
    }
}

// A click or a selection change takes the product without a cell choice.
void takeSelectedPOProduct(ProductWindow& w) {
    auto* list = w.listBox("ListBoxSearch");
    for (int row = 0; row < list->rowCount(); ++row) {
        if (!list->selected(row))
            continue;
        auto p = productOfRow(list, row);
        if (!p)
            continue;
        // Unlike pickPOProduct, this opens no matrix and moves no focus, so the user can go on
        // through the list.
        w.selectedPOProduct = p;
        takePOProduct(w);
    }
}
} // namespace

bool ProductWindow::ListBoxSearch_KeyDown(const QString& key) {
    switch (listpaint::keyCode(key)) {
    case 13:
    case 3:
        pickPOProduct(*this, true);
        return false;
    case 27:
        editField("EditFieldSearchTerm")->setFocus();
        editField("EditFieldSearchTerm")->selectAll();
        return true;
    case 8:
        editField("EditFieldSearchTerm")->setFocus();
        return false;
    default:
        return false;
    }
}

void ProductWindow::ListBoxSearch_DoubleClick() {
    pickPOProduct(*this, false);
}

// A row chosen by a click, the keys or Return in the search field takes its product.
void ProductWindow::ListBoxSearch_RowChosen(int) {
    takeSelectedPOProduct(*this);
}

// ---- the size/colour pick list of the entry page ----

bool ProductWindow::ListboxMatrixPO_CellBackgroundPaint(QPainter& g, int row, int column) {
    // The list can be painted before any product has been taken, so every handler that uses
    // selectedPOProduct tests it first.
    if (!selectedPOProduct)
        return false;
    return sizecolorpick::paintBackground(g, listBox("ListboxMatrixPO"), *selectedPOProduct, row, column);
}

bool ProductWindow::ListboxMatrixPO_CellClick(int row, int column, int, int) {
    if (selectedPOProduct)
        sizecolorpick::click(listBox("ListboxMatrixPO"), *selectedPOProduct, row, column);
    return false;
}

bool ProductWindow::ListboxMatrixPO_CellTextPaint(QPainter& g, int, int, int, int) {
    return sizecolorpick::paintText(g);
}

bool ProductWindow::ListboxMatrixPO_KeyDown(const QString& key) {
    return selectedPOProduct && sizecolorpick::key(listBox("ListboxMatrixPO"), *selectedPOProduct, key);
}

void ProductWindow::ListboxMatrixPO_DoubleClick() {
    if (selectedPOProduct)
        selectedPOProduct->sizeColorSelected = true;
}

bool ProductWindow::ListboxMatrixPO_SortColumn(int) {
    return true;
}
