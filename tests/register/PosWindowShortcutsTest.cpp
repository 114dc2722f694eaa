// Shortcut tiles and the shortcut list: captions with free stock, binding by drop, selling with
// one press, the list's limit and duplicates, and storing a reordered list.
#include <QMimeData>
#include <QTableView>

#include "platform/ImageWell.h"
#include "platform/PagePanel.h"
#include "register/PosCheckoutFixture.h"
#include "register/PosSaleFixture.h"

namespace {

class PosShortcutsTest : public PosSaleTest {
  protected:
    QWidget* tile(int i) { return ctl("ImageWellProductShortCut", i); }
    QString caption(int i) {
        return pos().control<platform::StaticText>("StaticTextProductShortCut", i)->text();
    }
    platform::ListBox& shortcutList() { return *pos().control<platform::ListBox>("ListBoxShortcutList"); }
    QStringList stored() { return rows("select ID, ProductID from ProductShortCutListView order by ID"); }
    void drop(const QString& text, bool picture) {
        QMimeData mime;
        mime.setText(text);
        if (picture) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::red);
            mime.setImageData(image);
        }
        platform::DragItem item{&mime};
        pos().ListBoxShortcutList_DropObject(item, 0);
    }
};

TEST_F(PosShortcutsTest, TilesShowTheirProductAndSellWithOnePress) {
    addProduct({1, "Coffee", 3.0});
    addLayer(1, 15, 1.0, 3);
    addProduct({2, "Old", 3.0, "", "", "", "", "", 1, Deleted});
    db().sqlExecute("update ProductShortCut set ProductID = 1 where ID = 1");
    db().sqlExecute("update ProductShortCut set ProductID = 2 where ID = 2");
    db().sqlExecute("update ProductShortCut set ProductID = 99 where ID = 3");
    db().commit();
    pos().loadProductShortCut();
    EXPECT_EQ(caption(0), "Coffee             (12)") << "padded to 18 columns, the stock after holds";
    EXPECT_EQ(caption(1), "Drop Here");
    EXPECT_EQ(caption(2), "Drop Here");
    EXPECT_EQ(caption(3), "Drop Here");
    pos().ImageWellProductShortCut_MouseDown(tile(1), 0, 0);
    pos().ImageWellProductShortCut_MouseDown(tile(2), 0, 0);
    EXPECT_EQ(lines().rowCount(), 0) << "a deleted or missing product sells nothing";
    pos().ImageWellProductShortCut_MouseDown(tile(0), 0, 0);
    EXPECT_EQ(line(0), "1||Coffee|1|3.00|0.00|3.00");

    // Dropping the search picture binds the searched product to the tile.
    pos().searchedProduct->loadProduct(1);
    QMimeData mime;
    mime.setText("PROD");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    mime.setImageData(image);
    platform::DragItem item{&mime};
    pos().ImageWellProductShortCut_DropObject(tile(14), item, 0);
    EXPECT_EQ(count("select ProductID from ProductShortCut where ID = 15"), 1);
    EXPECT_TRUE(caption(14).startsWith("Coffee"));
}

TEST_F(PosShortcutsTest, TheListTakesSearchedProductsUpToTwelveOnce) {
    for (int id = 1; id <= 13; ++id)
        addProduct({id, "P" + QString::number(id)});
    pos().isSearchedProduct = false;
    pos().searchedProduct->loadProduct(1);
    drop("PROD1", false);
    EXPECT_TRUE(stored().isEmpty()) << "not from the search";
    pos().isSearchedProduct = true;
    drop("PROD", false);
    EXPECT_TRUE(stored().isEmpty()) << "a picture drag without a picture";
    drop("PROD", true);
    drop("PROD1", false);
    EXPECT_EQ(stored(), QStringList{"1|1"}) << "a product is listed once";
    for (int id = 2; id <= 13; ++id) {
        pos().searchedProduct->loadProduct(id);
        drop("PROD1", false);
    }
    EXPECT_EQ(stored().size(), 12);
    EXPECT_EQ(platform::MessageBoxSeam::shown().last(), "Not more than 12 shortcuts");
    EXPECT_EQ(shortcutList().rowCount(), 12);

    // Return sells the selected row and keeps the focus on the list.
    shortcutList().setListIndex(1);
    pos().ListBoxShortcutList_KeyDown("\r");
    EXPECT_EQ(lines().cell(0, 2), "P2");
    // Remove takes the selected product out.
    shortcutList().setListIndex(0);
    if (pos().cmdRemoveShortcutList_MouseDown(0, 0))
        pos().cmdRemoveShortcutList_MouseUp(0, 0);
    EXPECT_EQ(stored().size(), 11);
    EXPECT_EQ(shortcutList().cell(0, 3), "P2");
}

TEST_F(PosShortcutsTest, AReorderStoresTheNewRowOrder) {
    for (int id = 1; id <= 3; ++id)
        addProduct({id, QString(QChar('A' + id - 1))});
    db().sqlExecute("insert into ProductShortCutListView values (1, 1), (2, 2), (5, 3)");
    db().commit();
    pos().setShortcutPanel(5);
    EXPECT_EQ(Prefs::Pref_ShortcutBasketIndex, 5);
    EXPECT_FALSE(ctl("stShortcutListHist")->isVisibleTo(&pos()));
    ASSERT_EQ(shortcutList().rowCount(), 3);
    // Row 0 (A) dragged to the end: B, C, A, and so it stays after a refill.
    shortcutList().setListIndex(0);
    pos().ListBoxShortcutList_DragReorderRows(0, 3);
    EXPECT_EQ(stored(), (QStringList{"1|2", "2|3", "5|1"}));
    pos().setShortcutPanel(0);
    EXPECT_EQ(shortcutList().cell(0, 3) + shortcutList().cell(1, 3) + shortcutList().cell(2, 3), "BCA");
    // A second reorder works from rows that match the table.
    pos().ListBoxShortcutList_DragReorderRows(2, 0);
    EXPECT_EQ(stored(), (QStringList{"1|1", "2|2", "5|3"}));
}

// After a sale or a dropped one the tiles' stock figures are read again, and a product edited in
// a back-office window shows on its tile once the window has closed.
class PosTileStockTest : public PosCheckoutTest {
  protected:
    QString caption(int i) { return pos().control<platform::StaticText>("StaticTextProductShortCut", i)->text(); }
};

TEST_F(PosTileStockTest, ATileFollowsItsStockThroughSalesAndItsProductThroughTheBackOffice) {
    db().sqlExecute("update ProductShortCut set ProductID = 1 where ID = 1");
    db().sqlExecute("update ProductShortCut set ProductID = 99 where ID = 2");
    db().commit();
    pos().loadProductShortCut();
    const auto shows = [&](const QString& name, const QString& figure) {
        return caption(0).startsWith(name + " ") && caption(0).endsWith(" (" + figure + ")");
    };
    EXPECT_TRUE(shows("SHIRT", "10")) << caption(0).toStdString();

    sellAndPay(1, "3");
    EXPECT_TRUE(shows("SHIRT", "7")) << caption(0).toStdString();
    EXPECT_EQ(caption(1), "Drop Here") << "a tile whose product is missing stays empty";

    // Two held by a line and four received meanwhile, then the sale dropped: all 11 are free.
    answerDialogs("", "2", "0");
    sell(1);
    addLayer(1, 4, 4.5);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    pos().startOver();
    EXPECT_EQ(count("select count(*) from Inventory where itemOnHold <> 0"), 0);
    EXPECT_TRUE(shows("SHIRT", "11")) << caption(0).toStdString();

    // Renamed in the back office: the tile shows it once the window closes.
    db().sqlExecute("update Product set Description = 'LINEN SHIRT' where ID = 1");
    db().commit();
    pos().cmdProduct_MouseUp(0, 0);
    EXPECT_TRUE(shows("LINEN SHIRT", "11")) << caption(0).toStdString();
}

// Three blue products listed, the shortcut list's page shown. A row dragged with the mouse carries
// the row pressed, whatever was selected before the press (Blue mug clicked first, then Blue bowl
// pressed and dragged: the bowl is added), and a press with nothing selected before starts a drag
// too. On a tile page no drag starts from the list.
TEST_F(PosShortcutsTest, ARowDraggedFromTheResultsIsTheRowPressed) {
    addProduct({11, "Blue mug", 3.0, {}, "MUG"});
    addProduct({12, "Blue bowl", 4.0, {}, "BOWL"});
    addProduct({13, "Blue plate", 5.0, {}, "PLATE"});
    pos().show();
    pos().setShortcutPanel(5);
    search("blue");
    ASSERT_EQ(results().rowCount(), 3);
    QTableView* view = results().view();
    const auto rowOf = [&](int id) {
        for (int r = 0; r < results().rowCount(); ++r)
            if (results().cell(r, 0).toInt() == id)
                return r;
        return -1;
    };
    const auto at = [&](int id) { return view->visualRect(view->model()->index(rowOf(id), 2)).center(); };
    // A press on the product's row and the mouse moved with the button held, as a drag begins.
    const auto dragFrom = [&](int id) {
        const QPoint from = at(id);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        const QPoint to = from + QPoint(0, 3 * QApplication::startDragDistance());
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    };
    const auto storedProducts = [&] {
        QStringList ids;
        for (const QString& row : stored())
            ids << row.section('|', 1);
        return ids;
    };

    // Nothing selected before the press.
    results().setListIndex(-1);
    dragFrom(13);
    EXPECT_EQ(platform::DragSeam::started(), QStringList{"PROD1"});
    drop("PROD1", false);
    EXPECT_EQ(storedProducts(), QStringList{"13"});

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(11));
    ASSERT_EQ(pos().searchedProduct->id, 11);
    dragFrom(12);
    EXPECT_EQ(platform::DragSeam::started(), (QStringList{"PROD1", "PROD1"}));
    EXPECT_TRUE(results().selected(rowOf(12)));
    drop("PROD1", false);
    EXPECT_EQ(storedProducts(), (QStringList{"13", "12"})) << "the bowl pressed, not the mug selected before";

    // On a tile page the list starts no drag.
    pos().setShortcutPanel(0);
    dragFrom(11);
    EXPECT_EQ(platform::DragSeam::started().size(), 2);
    pos().hide();
}

} // namespace
