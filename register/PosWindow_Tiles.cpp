// The shortcut box: the 60 tiles and their basket pages, and the ordered shortcut list.
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTableView>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/InventoryManager.h"
#include "model/ModDatabase.h"
#include "model/Product.h"
#include "model/RegisterLine.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/PagePanel.h"
#include "platform/StaticText.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_Sale.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {

// Tiles are indexed 0 to 59. The query in loadProductShortCut repeats the number as "limit 60", so
// the two have to change together.
constexpr int kTiles = 60;
// The message in addShortCutList spells the number out, so it must be changed along with this
// constant.
constexpr int kMostShortcuts = 12;

// The pointer is borrowed from App, which keeps ownership. It is null without an App or a posDB;
// whether the connection is open is not tested here.
platform::Database* database() {
    return App::instance() && App::instance()->posDB ? App::instance()->posDB.get() : nullptr;
}

// Gives -1 for a sender that is neither a tile nor a page selector. The tile handlers ignore that
// value, and setShortcutPanel turns it into page 0.
int indexOf(QWidget* sender) {
    if (auto* tile = dynamic_cast<PosWindow::ImageWellProductShortCut*>(sender))
        return tile->Index;
    if (auto* selector = dynamic_cast<PosWindow::stShortcutBasketPage*>(sender))
        return selector->Index;
    return -1;
}

// Relies on column 0 holding the product ID, the first column selected in fillShortcutList.
int productIDAt(const platform::ListBox& list, int row) {
    return static_cast<int>(list.cell(row, 0).toDouble());
}

// A tile's caption: the description fitted to the width its stock figure leaves, then the
// figure in brackets.
QString tileCaption(const QString& description, double freeStock) {
    // The figure shortens the description, not the other way round: a figure of two characters
    // leaves a width of 18. The blank and the brackets are added on top of the 20.
    const QString figure = RegisterLine::numberText(freeStock);
    return ModUtil::space(description, 20 - static_cast<int>(figure.size()), 0) + " (" + figure + ")";
}

} // namespace

// ---- tiles ----

void PosWindow::loadProductShortCut() {
    // Rows are matched to tiles by position: tile k takes the k-th row in ID order, whatever its
    // ID is. The drop handler addresses tile i as i + 1, so both agree only while the IDs run from
    // 1 without gaps.
    platform::Database* db = database();
    if (!db || !App::instance()->im)
        return;
    auto rs = db->sqlSelect("Select * from ProductShortCut order by ID limit 60");
    showControl(*this, "ProgressWheelBusy", true);
    // Makes room before the loop indexes the vector, so slots 0 to 59 exist even on the first
    // load.
    if (productShortCut.size() < kTiles + 1)
        productShortCut.resize(kTiles + 1);
    const QString dropPicture = QDir(App::instance()->appFolder()).filePath("Data/Image/DropProduct.gif");
    // A failed query gives a null rs and the loop does not run. The continue statements below
    // still pass through moveNext and ++k, so an empty tile does not shift the ones after it.
    for (int k = 0; rs && !rs->eof() && k < kTiles; rs->moveNext(), ++k) {
        auto* tile = control<platform::ImageWell>("ImageWellProductShortCut", k);
        auto* caption = control<platform::StaticText>("StaticTextProductShortCut", k);
        const int productID = rs->field("ProductID").integerValue();
        const auto empty = [&](const QImage& picture) {
            if (tile)
                tile->setImage(picture);
            if (caption)
                caption->setText("Drop Here");
        };
        // A product ID of 0 marks a tile with nothing on it; its slot is cleared so that a click
        // sells nothing.
        if (productID == 0) {
            productShortCut[k].reset();
            empty(QImage());
            continue;
        }
        auto product = std::make_shared<Product>();
        // The slot is filled before the load, so a failed load leaves a Product object there and
        // not null. This is why refreshTileStock tests the id as well as the pointer.
        productShortCut[k] = product;
        if (!product->loadProduct(productID)) {
            empty(QFileInfo::exists(dropPicture) ? ModUtil::GetThumbnailForProduct(QImage(dropPicture), 5)
                                                 : QImage());
            continue;
        }
        // A product marked as deleted empties the tile, but its row in ProductShortCut is left as
        // it is.
        if (product->MarkDelete) {
            productShortCut[k].reset();
            empty(QImage());
            continue;
        }
        if (tile)
            tile->setImage(ModUtil::GetThumbnailForProduct(product->image, 5));
        if (caption)
            caption->setText(tileCaption(product->description,
                                         App::instance()->im->getProductInventoryBalance(productID)));
    }
    showControl(*this, "ProgressWheelBusy", false);
}

// Works from the products already held in productShortCut: it gathers their ids, reads all the
// sums at once, then rewrites the captions. Pictures and slots are not touched.
void PosWindow::refreshTileStock() {
    platform::Database* db = database();
    if (!db || !App::instance()->im)
        return;
    // A sale, a hold or a start over changes the tiles' free stock and nothing else: products,
    // pictures and descriptions change in the windows that edit them, which load the tiles anew
    // when they close. So the figures are read in one statement, not each tile's product and
    // picture again after every sale.
    QStringList ids;
    for (size_t k = 0; k < productShortCut.size() && k < static_cast<size_t>(kTiles); ++k)
        if (productShortCut[k] && productShortCut[k]->id > 0)
            ids << QString::number(productShortCut[k]->id);
    // With no ids there is no caption to rewrite, and the statement would carry an empty "in ()".
    if (ids.isEmpty())
        return;
    QHash<qint64, double> freeStock;
    // The ids are numbers turned into text, so products 7 and 9 give "in (7,9)". The same product
    // on two tiles still yields one group, and both tiles read it from the hash. If the statement
    // fails, the captions stay as they were.
    if (!db->sqlSelectEach("select productid, sum(balance-itemOnHold) from Inventory where productid in (" +
                               ids.join(',') + ") group by productid",
                           {}, [&](const platform::Database::SteppedRow& row) {
                               freeStock.insert(row.integer(0), row.real(1));
                           }))
        return;
    for (int k = 0; k < kTiles && k < static_cast<int>(productShortCut.size()); ++k) {
        // A tile whose product could not be read keeps its empty caption.
        const std::shared_ptr<Product>& product = productShortCut[k];
        if (!product || product->id <= 0)
            continue;
        // A product without Inventory rows gets no group in the result, so the default of 0.0
        // becomes its figure.
        if (auto* caption = control<platform::StaticText>("StaticTextProductShortCut", k))
            caption->setText(tileCaption(product->description, freeStock.value(product->id, 0.0)));
    }
}

void PosWindow::setShortcutEnable(bool enable) {
    for (int n = 0; n < 12; ++n)
        if (QWidget* tile = controlWidget("ImageWellProductShortCut", n))
            tile->setEnabled(enable);
}

bool PosWindow::stShortcutBasketPage_MouseDown(QWidget* sender, int, int) {
    setShortcutPanel(indexOf(sender));
    return false;
}

void PosWindow::ImageWellProductShortCut_Open(QWidget*) {}

void PosWindow::ImageWellProductShortCut_DropObject(QWidget* sender, platform::DragItem& obj, int) {
    const int i = indexOf(sender);
    QImage picture;
    if (!obj.files().isEmpty())
        picture = QImage(obj.files().first());
    else if (obj.hasPicture())
        picture = obj.picture();
    // A drop without a readable picture ends here, before the product it names is looked at.
    if (picture.isNull() || i < 0 || i >= kTiles)
        return;
    // The product the drag names; the product last picked in the search for one that names none.
    std::shared_ptr<Product> dropped = searchedProduct;
    // The search's product is reused when the drag names the same id, which saves a load. If the
    // named product cannot be loaded, dropped is cleared, so the search's product is not stored in
    // its place.
    if (const int id = draggedProduct(obj.mime); id > 0 && (!dropped || dropped->id != id)) {
        dropped = std::make_shared<Product>();
        if (!dropped->loadProduct(id))
            dropped.reset();
    }
    if (obj.text() == "PROD" && dropped && dropped->id > 0) {
        if (auto* tile = control<platform::ImageWell>("ImageWellProductShortCut", i))
            tile->setImage(ModUtil::GetThumbnailForProduct(picture, 5));
        if (auto* caption = control<platform::StaticText>("StaticTextProductShortCut", i))
            caption->setText(ModUtil::space(dropped->description, 18, 0) + " (" +
                             RegisterLine::numberText(
                                 App::instance()->im->getProductInventoryBalance(dropped->id)) +
                             ")");
        if (productShortCut.size() < kTiles + 1)
            productShortCut.resize(kTiles + 1);
        // The slot gets a Product object of its own instead of sharing the one searchedProduct may
        // point to.
        auto copy = std::make_shared<Product>(*dropped);
        productShortCut[i] = copy;
        // Tiles count from 0 and the stored IDs from 1: tile 0 is passed as 1 and tile 59 as 60.
        ModDatabase::setProductShortCutProductID(i + 1, dropped->id);
    }
    // Reads all tiles back from the table, so what is finally shown is the stored state and not
    // the dragged picture set above.
    loadProductShortCut();
}

bool PosWindow::ImageWellProductShortCut_MouseDown(QWidget* sender, int, int) {
    const int i = indexOf(sender);
    // Guards against a sender without an index, a click before the tiles are loaded, and an empty
    // slot.
    if (i >= 0 && i < static_cast<int>(productShortCut.size()) && productShortCut[i]) {
        isShortCutProduct = true;
        sellProduct(productShortCut[i]->id);
    }
    return false;
}

// ---- basket pages and the shortcut list ----

void PosWindow::setShortcutPanel(int index) {
    // A stored page outside the six is shown as the first.
    const int n = index >= 0 && index <= 5 ? index : 0;
    setPanelPage(*this, "ppShortcuts", n);
    // Kept in memory only; savePOSSetting later writes it to PosSetting as ShortcutPanelIndex.
    Prefs::Pref_ShortcutBasketIndex = n;
    for (int i = 0; i <= 5; ++i)
        if (auto* selector = control<platform::StaticText>("stShortcutBasketPage", i))
            selector->setUnderline(i == n);
    // Must come before the row count is read below, since that count decides whether
    // stShortcutListHist stays visible.
    fillShortcutList();
    showControl(*this, "stShortcutListHist", true);
    if (auto* list = control<platform::ListBox>("ListBoxShortcutList"); list && list->rowCount() >= 1)
        showControl(*this, "stShortcutListHist", false);
}

void PosWindow::fillShortcutList() {
    platform::Database* db = database();
    if (!db)
        return;
    // The column order is relied on elsewhere: productIDAt reads the product ID from column 0, and
    // the reordering reads the entry ID from column 1 and the product ID from column 2. The join
    // drops entries whose product row no longer exists.
    auto rs = db->sqlSelect("Select a.ID, b.id, b.productid, a.Description, a.Color, a.Size  from product a, "
                            "ProductShortCutListView b where a.id = b.ProductID order by b.id asc");
    if (rs)
        ModUtil::PopulateListBox(control<platform::ListBox>("ListBoxShortcutList"),
                                 control<platform::StaticText>("StaticText32"), rs.get());
}

// Adds nothing unless isSearchedProduct is set, even when the caller has a valid ID from the drag.
void PosWindow::addShortCutList(int productID) {
    platform::Database* db = database();
    if (!db || !isSearchedProduct || productID <= 0)
        return;
    // Counts the table's entries, not the rows on show, so an entry that the join in
    // fillShortcutList leaves out still uses up one of the places.
    auto all = db->sqlSelect("select count(*) as num from ProductShortCutListView");
    if (!all || all->eof())
        return;
    // With 11 entries a twelfth is accepted; with 12 the message appears. The limit is tested
    // before duplicates, so a full list gives the message even for a product it already holds.
    if (all->field("num").integerValue() >= kMostShortcuts) {
        platform::msgBox("Not more than 12 shortcuts");
        return;
    }
    // The list is sorted by entry ID, so the highest ID plus one puts the new entry last: after 7
    // comes 8.
    const int id = ModDatabase::getMaxTableID("ProductShortCutListView") + 1;
    auto same =
        db->sqlSelect("Select count(*) as num from ProductShortCutListView where ProductID = ?", {productID});
    // A product may stand in the list only once; a repeated one is turned away without a message.
    if (!same || same->eof() || same->field("num").integerValue() != 0)
        return;
    platform::Database::SaveScope scope(*db);
    db->sqlExecute("insert into ProductShortCutListView values (?, ?)", {id, productID});
    scope.finish();
    fillShortcutList();
}

bool PosWindow::cmdRemoveShortcutList_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdRemoveShortcutList_MouseUp(int, int) {
    auto* list = control<platform::ListBox>("ListBoxShortcutList");
    platform::Database* db = database();
    if (!list || !db)
        return;
    // The row count is read anew on every pass, so the index stays in range after the refill below
    // has shortened the list.
    for (int i = 0; i <= list->rowCount() - 1; ++i) {
        if (!list->selected(i))
            continue;
        platform::Database::SaveScope scope(*db);
        // Deletes by product, not by entry ID. The other entries keep their IDs, and the gap this
        // leaves does no harm to the order.
        db->sqlExecute("delete from ProductShortCutListView where ProductID = ?", {productIDAt(*list, i)});
        scope.finish();
        fillShortcutList();
    }
}

bool PosWindow::ListBoxShortcutList_CellBackgroundPaint(QPainter& g, int row, int column) {
    auto* list = control<platform::ListBox>("ListBoxShortcutList");
    if (!list)
        return false;
    QColor colour = row % 2 == 0 ? QColor("#575757") : QColor("#535353");
    // Selection overrides the striping, whichever stripe the row has.
    if (list->selected(row))
        colour = QColor("#FFD714");
    g.fillRect(0, 0, list->columnWidth(column), list->defaultRowHeight(), colour);
    return true;
}

bool PosWindow::ListBoxShortcutList_CellTextPaint(QPainter& g, int row, int column, int x, int y) {
    auto* list = control<platform::ListBox>("ListBoxShortcutList");
    if (!list)
        return false;
    // Set before the column test, so the pen is also changed for the columns that return false.
    g.setPen(list->selected(row) ? QColor("#000000") : QColor("#DCDCDC"));
    if (column != 5)
        return false;
    possale::paintStockBadge(g, *list, row, column, x, y, 13, 17, QColor("#53BC1D"));
    return true;
}

void PosWindow::ListBoxShortcutList_DoubleClick() {
    auto* list = control<platform::ListBox>("ListBoxShortcutList");
    if (!list)
        return;
    for (int i = 0; i <= list->rowCount() - 1; ++i) {
        if (!list->selected(i))
            continue;
        isShortCutProduct = true;
        sellProduct(productIDAt(*list, i));
    }
}

bool PosWindow::ListBoxShortcutList_KeyDown(const QString& key) {
    auto* list = control<platform::ListBox>("ListBoxShortcutList");
    const ushort c = key.isEmpty() ? 0 : key.at(0).unicode();
    // Only character codes 13 (carriage return) and 3 go on; an empty key counts as 0 and is
    // turned away.
    if (!list || (c != 13 && c != 3))
        return false;
    for (int i = 0; i <= list->rowCount() - 1; ++i) {
        if (!list->selected(i))
            continue;
        isShortCutProduct = true;
        const int id = productIDAt(*list, i);
        // Loaded only to find out whether the product can still be read; sellProduct is given the
        // ID, not this object.
        Product probe;
        if (probe.loadProduct(id)) {
            sellProduct(id);
            // Gives the focus back to the list after the sale, so the next key press reaches it
            // again.
            list->setFocus();
            list->view()->setFocus();
        }
    }
    return false;
}

void PosWindow::ListBoxShortcutList_Open() {}

void PosWindow::ListBoxShortcutList_DropObject(platform::DragItem& obj, int) {
    const QString text = obj.text();
    // The product the drag names, pressed where it began; the product last picked in the search
    // only for a drag that names none.
    int id = draggedProduct(obj.mime);
    if (id <= 0 && searchedProduct)
        id = searchedProduct->id;
    // "PROD" counts only with a file or picture attached, while "PROD1" needs neither. An id of 0
    // may be passed on, as addShortCutList rejects it.
    if ((text == "PROD" && (!obj.files().isEmpty() || obj.hasPicture())) || text == "PROD1")
        addShortCutList(id);
}

bool PosWindow::ListBoxShortcutList_DragReorderRows(int fromRow, int toRow) {
    auto* list = control<platform::ListBox>("ListBoxShortcutList");
    platform::Database* db = database();
    if (!list || !db)
        return false;
    // The list's order is stored whole: the entry IDs, in ascending order, take the products
    // of the rows in their new order.
    list->moveRow(fromRow, toRow);
    std::vector<int> entries;
    for (int i = 0; i < list->rowCount(); ++i)
        entries.push_back(RegisterLine::integerValue(list->cell(i, 1)));
    // After the move the IDs stand in the order of the rows and must be sorted again. With entries
    // 3, 5, 8 holding products 10, 20, 30, moving the last row to the top gives rows 30, 10, 20;
    // sorted IDs then pair 3 with 30, 5 with 10 and 8 with 20.
    std::sort(entries.begin(), entries.end());
    platform::Database::SaveScope scope(*db);
    for (int i = 0; i < list->rowCount(); ++i) {
        db->sqlExecute("update ProductShortCutListView set productid = ? where id = ?",
                       {RegisterLine::integerValue(list->cell(i, 2)), entries[i]});
        // One failed update undoes the earlier ones; a half-written order could hold one product
        // twice and lose another.
        if (db->error()) {
            db->rollback();
            break;
        }
    }
    if (!scope.finish())
        App::instance()->DisplayDatabaseError(false);
    // Runs after a failure as well, so the list shows the order the table holds and not the one
    // moved on screen.
    fillShortcutList();
    return true;
}
