// The size/colour cell pick list as New Stock and purchase-order entry open it, on the real
// database: a matrix whose cells hold nothing yet is waited for like a stocked one, a grid
// without a cell says why and picks nothing, and the chosen cell reaches the stored layer or line.
#include <QTest>
#include <QTimer>
#include <memory>

#include "ProductWindowFixture.h"
#include "products/StockDialogs.h"
#include "support/MatrixFixture.h"

namespace {

const QString kNoCell =
    "This product's size/color matrix has no cell to pick yet: add at least one size and one "
    "color on the product's Size/Color Matrix tab.";

enum class Opener { NewStock, OrderByReturn, OrderByDoubleClick };

struct PickCase {
    const char* name;
    Opener opener;
    int productID;       // 1: every cell 0, 2: RED/S holds 3, 3: sizes but no colour
    QList<Qt::Key> keys; // pressed on the pick list while it waits
    QString stored;      // layer: flag|x|y; order line: colour|size|flag|x|y
    QStringList cells;   // the product's cells afterwards, colour/size=count
    bool noCellMessage;
};

} // namespace

class SizeColorPickTest : public ProductWindowTest {
  protected:
    void SetUp() override {
        ProductWindowTest::SetUp();
        exec("delete from SupplierInfo");
        exec("insert into SupplierInfo (ID, SupplierName) values (1, 'Acme')");
        matrixProduct(1, "SOCK", {"S", "M"}, {"RED", "BLUE"}, 0);
        matrixProduct(2, "TEE", {"S", "M"}, {"RED", "BLUE"}, 3);
        matrixProduct(3, "CAP", {"S", "M"}, {}, 0);
        win().show();
        win().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&win()));
    }
    void TearDown() override {
        WindowStock::destroyInstance();
        ProductWindowTest::TearDown();
    }
    // A new size/colour product with the given sizes and colours; the first cell holds `first`.
    void matrixProduct(int id, const QString& code, const QStringList& sizes, const QStringList& colours,
                       int first) {
        addProduct(
            {.id = id, .code = code, .description = code + " wool", .color = "NA", .size = "NA", .cost = 2});
        exec("update Product set sizeColorMatrixEnabled = 1 where ID = ?", {id});
        SizeColorMatrix m = makeSizeColorMatrix(id, sizes, colours);
        if (first != 0)
            m.saveData(0, 1, first);
        db().commit();
    }
    QStringList cells(int productID) {
        return rows(
            "select c.Color || '/' || s.Size || '=' || d.Data from MatrixData d "
            "join MatrixColor c on c.id = d.ColorID join MatrixSize s on s.id = d.SizeID "
            "join MatrixProfile p on p.id = d.ProfileID where p.ProductID = ? order by c.id, s.Position",
            {productID});
    }
    // Presses the keys on the list once the opener waits with it shown, however the pick began
    // (a double click runs events of its own first); a list that is never shown gets nothing.
    // Without keys, a wait that should not happen ends with Escape instead of hanging.
    void pressWhenWaiting(platform::ListBox* list, const QList<Qt::Key>& keys) {
        presser_ = std::make_unique<QTimer>();
        presser_->setInterval(5);
        QTimer* timer = presser_.get();
        QObject::connect(timer, &QTimer::timeout, list, [list, keys, timer] {
            if (!list->isVisible())
                return;
            timer->stop();
            for (Qt::Key k : keys.isEmpty() ? QList<Qt::Key>{Qt::Key_Escape} : keys)
                QTest::keyClick(list->view(), k);
        });
        presser_->start();
    }
    std::unique_ptr<QTimer> presser_;
    // Receives 4 units in New Stock after the pick; the new layer's cell.
    QString receive(int productID, const QList<Qt::Key>& keys) {
        show(productID);
        win().PushButtonNewStock_Action();
        WindowStock& d = *WindowStock::instance();
        pressWhenWaiting(d.control<platform::ListBox>("ListboxMatrix"), keys);
        d.pbSelectSizeColor_Action();
        presser_.reset();
        d.control<platform::ComboBox>("ComboBoxSupplier")->setListIndex(0);
        d.control<platform::EditField>("textImportQty")->setText("4");
        d.PushButtonBuild_Action();
        EXPECT_EQ(shown().last(), "Inventory Saved");
        return rows("select sizeColorMatrixEnabled || '|' || sizeColorMatrixX || '|' || sizeColorMatrixY "
                    "from Inventory where ProductID = ?",
                    {productID})
            .join(',');
    }
    // Orders 2 units on a new order, picking the product by Return or a double click; the
    // stored line.
    QString order(int productID, bool doubleClick, const QList<Qt::Key>& keys) {
        win().cmdPurchaseOrder_MouseDown(0, 0);
        win().pbPONewPO_Action();
        field("EditFieldSearchTerm")
            ->setText(QString(productID == 1   ? "sock"
                              : productID == 2 ? "tee"
                                               : "cap"));
        win().searchProduct();
        auto* results = list("ListBoxSearch");
        EXPECT_EQ(results->rowCount(), 1);
        pressWhenWaiting(list("ListboxMatrixPO"), keys);
        if (doubleClick) {
            // As the system sends a double click: a click, then press, release, double click, release.
            const QPoint at = results->view()->visualRect(results->view()->model()->index(0, 2)).center();
            QTest::mouseClick(results->view()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(results->view()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(results->view()->viewport(), Qt::LeftButton, {}, at);
        } else {
            results->setListIndex(0);
            results->view()->setFocus();
            QTest::keyClick(results->view(), Qt::Key_Return);
        }
        presser_.reset();
        field("efPOProductQty")->setText("2");
        win().pbPOAddProduct_Action();
        combo("cbPOInfoSupplier")->setText("Acme");
        platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
        win().pbPOSave_Action();
        return rows("select productColor || '|' || productSize || '|' || sizeColorMatrixEnabled || '|' || "
                    "sizeColorMatrixX || '|' || sizeColorMatrixY from POItem where productID = ?",
                    {productID})
            .join(',');
    }
};

TEST_F(SizeColorPickTest, TheListWaitsWheneverTheGridHasACellAndTheChoiceIsStored) {
    const QStringList none{"RED/S=0", "RED/M=0", "BLUE/S=0", "BLUE/M=0"};
    const QStringList stocked{"RED/S=3", "RED/M=0", "BLUE/S=0", "BLUE/M=0"};
    const PickCase cases[] = {
        {"received, nothing in stock yet",
         Opener::NewStock,
         1,
         {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return},
         "1|1|2",
         {"RED/S=0", "RED/M=0", "BLUE/S=0", "BLUE/M=4"},
         false},
        {"received, stocked",
         Opener::NewStock,
         2,
         {Qt::Key_Right, Qt::Key_Enter},
         "1|0|2",
         {"RED/S=3", "RED/M=4", "BLUE/S=0", "BLUE/M=0"},
         false},
        {"received, cancelled", Opener::NewStock, 1, {Qt::Key_Down, Qt::Key_Escape}, "0|1|1", none, false},
        {"received, no colour", Opener::NewStock, 3, {}, "0|0|1", {}, true},
        {"ordered by double click, nothing in stock yet",
         Opener::OrderByDoubleClick,
         1,
         {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return},
         "BLUE|M|1|1|2",
         none,
         false},
        {"ordered by Return, nothing in stock yet",
         Opener::OrderByReturn,
         1,
         {Qt::Key_Return},
         "RED|S|1|0|1",
         none,
         false},
        {"ordered by Return, stocked",
         Opener::OrderByReturn,
         2,
         {Qt::Key_Down, Qt::Key_Return},
         "BLUE|S|1|1|1",
         stocked,
         false},
        {"ordered, cancelled", Opener::OrderByDoubleClick, 1, {Qt::Key_Escape}, "NA|NA|0|0|0", none, false},
        {"ordered, no colour", Opener::OrderByReturn, 3, {}, "NA|NA|0|0|0", {}, true},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from Inventory");
        exec("delete from POItem");
        exec("update MatrixData set Data = 0");
        SizeColorMatrix tee;
        tee.loadSizeColorMatrix(2);
        tee.saveData(0, 1, 3);
        db().commit();
        platform::MessageBoxSeam::clearShown();
        const QString stored = c.opener == Opener::NewStock
                                   ? receive(c.productID, c.keys)
                                   : order(c.productID, c.opener == Opener::OrderByDoubleClick, c.keys);
        EXPECT_EQ(stored, c.stored) << shown().join("\n").toStdString();
        EXPECT_EQ(cells(c.productID), c.cells);
        EXPECT_EQ(shown().contains(kNoCell), c.noCellMessage);
        EXPECT_EQ(shown().count(kNoCell), c.noCellMessage ? 1 : 0);
        WindowStock::destroyInstance();
    }
}
