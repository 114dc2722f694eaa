// The inventory tab's stock buttons and the New Stock, Void Stock and Stock Adjustment dialogs
// on the real database: what each stores, its messages, a failed movement that leaves nothing
// behind, and where the product window's boxes open.
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "model/ClassSizeColorData.h"
#include "model/SizeColorMatrix.h"
#include "platform/ComboBox.h"
#include "platform/PushButton.h"
#include "products/StockDialogs.h"
#include "ProductWindowFixture.h"

// Drives the New Stock, Void Stock and Stock Adjustment dialogs through the product window and
// their single shared instances. A test fills a dialog's fields, calls the button's action
// directly or sends keys, then compares the recorded message boxes with the rows the database
// holds. Most tests start from stockFixture(), whose layers, hold and supplier IDs determine the
// expected numbers. Because instance() hands back the same dialog until it is destroyed, a test
// that opens one repeatedly has to let the previous one go first.
class StockDialogTest : public ProductWindowTest {
  protected:
    // The dialogs are shared by the whole process, so one left open would carry its fields into
    // the next test. They go before the base fixture is torn down, while the product window and
    // database they were opened on are still there.
    void TearDown() override {
        WindowStock::destroyInstance();
        WindowStockVoid::destroyInstance();
        WindowStockAdjust::destroyInstance();
        ProductWindowTest::TearDown();
    }
    // Suppliers Zeta (ID 1) and Alpha (ID 2), and product 7 with layers of 4 and 6 units,
    // the second with 3 held by an open sale.
    void stockFixture() {
        exec("delete from SupplierInfo");
        // The IDs run against the alphabetical order of the supplier box: Alpha is row 0 with ID
        // 2, Zeta is row 1 with ID 1. A row number mistaken for an ID therefore stores the wrong
        // supplier and shows up.
        exec("insert into SupplierInfo (ID, SupplierName) values (1, 'Zeta'), (2, 'Alpha')");
        addProduct({.id = 7, .code = "BS", .description = "Blue Shirt", .cost = 2.5});
        addLayer(1, 7, 4, 2.0, "Zeta");
        addLayer(2, 7, 6, 2.0, "Alpha");
        // Of the 4 + 6 units on the shelf 3 are held, which leaves 7 free. The balances expected
        // in InventoryMovement count from these 7, not from 10.
        exec("update Inventory set itemOnHold = 3 where ID = 2");
        win().show();
        show(7);
    }
    WindowStock& openNewStock() {
        win().PushButtonNewStock_Action();
        return *WindowStock::instance();
    }
    void failMovements() {
        // The abort fails the statement that writes the movement, so whatever the dialog stored
        // earlier in the same step has to be undone. The trigger stays for the rest of the test,
        // hence the calls come after the cases that must succeed.
        exec("create trigger no_moves before insert on InventoryMovement begin select raise(abort, 'disk full'); end");
    }
    // The window is passed in because control names repeat between dialogs: New Stock and Void
    // Stock both have a textImportQty.
    template <class T> T* in(platform::Window& w, const char* name) { return w.control<T>(name); }
};

TEST_F(StockDialogTest, ReceiptStoresLayerCellMovementAndEventWithTheChosenSuppliersOwnID) {
    stockFixture();
    WindowStock& d = openNewStock();
    auto* names = in<platform::ComboBox>(d, "ComboBoxSupplier");
    EXPECT_EQ(names->list(0), "Alpha");
    EXPECT_EQ(names->currentText(), "Alpha"); // the latest receipt's supplier
    // The proposed cost is the product's own 2.5, not the 2.0 of the existing layers.
    EXPECT_EQ(in<platform::EditField>(d, "textImportCost")->text(), "2.50");
    // Choosing against the proposed supplier shows that the layer takes the selection: row 1 must
    // store ID 1.
    names->setListIndex(1); // Zeta
    in<platform::EditField>(d, "textImportQty")->setText("10");
    // 10 units at 2.50; setting the text is enough to refresh the total.
    EXPECT_EQ(in<platform::StaticText>(d, "StaticTextInventoryCost")->text(), "25.00");
    d.PushButtonBuild_Action();
    EXPECT_EQ(shown().last(), "Inventory Saved");
    EXPECT_EQ(rows("select SupplierID, SupplierName, OriginalQty, Balance, Cost from Inventory where ID = 3"),
              QStringList{"1|Zeta|10|10|2.5"});
    // The movement's balance is the free stock after the receipt: 4 + 6 - 3 held + 10 = 17.
    EXPECT_EQ(rows("select InventoryID, MovementType, qty, balance from InventoryMovement"),
              QStringList{"3|1|10|17"});
    EXPECT_EQ(eventTexts(32), QStringList{"Creating 10 items of Blue Shirt"});
    // Two fixture layers and the new one: saving refreshes the product window's list without a
    // call from here.
    EXPECT_EQ(list("ListBoxInventoryList")->rowCount(), 3);
}

// A file from before names had to differ: the box tells two suppliers of one name apart, and
// the layer takes the picked one's ID with its stored name.
TEST_F(StockDialogTest, AReceiptFromOneOfTwoSameNamedSuppliersTakesThePickedOne) {
    stockFixture();
    // The two names differ in letter case alone and still count as the same name. Such entries get
    // the contact number and ID added to their text, while Alpha and Zeta stay plain.
    exec("insert into SupplierInfo (ID, SupplierName, ContactNumber1) values (3, 'ACME', '111'), (4, 'Acme', '222')");
    WindowStock& d = openNewStock();
    auto* names = in<platform::ComboBox>(d, "ComboBoxSupplier");
    QStringList texts;
    for (int r = 0; r < names->listCount(); ++r)
        texts << names->list(r);
    EXPECT_EQ(texts, (QStringList{"ACME (111, #3)", "Acme (222, #4)", "Alpha", "Zeta"}));
    names->setListIndex(1);
    in<platform::EditField>(d, "textImportQty")->setText("2");
    d.PushButtonBuild_Action();
    EXPECT_EQ(shown().last(), "Inventory Saved");
    // The stored name is the bare "Acme"; the addition that tells the entries apart belongs to the
    // box and must not reach the layer.
    EXPECT_EQ(rows("select SupplierID, SupplierName, OriginalQty from Inventory where ID = 3"),
              QStringList{"4|Acme|2"});
}

TEST_F(StockDialogTest, ReceiptRefusalsAndAFailedMovementLeaveNothing) {
    stockFixture();
    WindowStock& d = openNewStock();
    auto* names = in<platform::ComboBox>(d, "ComboBoxSupplier");
    auto* qty = in<platform::EditField>(d, "textImportQty");
    qty->setText("5");
    names->setText("");
    d.PushButtonBuild_Action();
    EXPECT_EQ(shown().last(), "Please select a supplier");
    // The quotes would change the meaning of a query that had the text pasted into it. Taken as a
    // plain name it matches no supplier, so the answer is the same as for an empty box.
    names->setText("Nobody' or '1'='1");
    d.PushButtonBuild_Action();
    EXPECT_EQ(shown().last(), "Please select a supplier");
    names->setListIndex(0);
    qty->setText("0");
    d.PushButtonBuild_Action();
    EXPECT_EQ(shown().last(), "Please enter a whole number of at least 1 for Qty.");
    failMovements();
    qty->setText("5");
    d.PushButtonBuild_Action();
    // Stops the test here if fewer than two messages came, since the next check indexes the last
    // but one.
    ASSERT_GE(shown().size(), 2);
    EXPECT_TRUE(shown()[shown().size() - 2].startsWith("Database Error: ")) << shown().join("|").toStdString();
    EXPECT_EQ(shown().last(), "Error saving inventory");
    // The count is still the fixture's two layers, so the new layer was undone together with its
    // failed movement; no creation event remains either.
    EXPECT_EQ(count("select count(*) from Inventory"), 2);
    EXPECT_EQ(events(32), 0);
    // After a failed save the dialog stays open with the entry in it.
    EXPECT_TRUE(d.isVisible());
}

TEST_F(StockDialogTest, ReceiptQuantityAndCostAreReadAsTypedAndRefusalsNameTheField) {
    stockFixture();
    WindowStock& d = openNewStock();
    d.show();
    auto* qty = in<platform::EditField>(d, "textImportQty");
    auto* cost = in<platform::EditField>(d, "textImportCost");
    // A row must give exactly its one message and store no layer. 3000000000 is above the 32-bit
    // signed maximum of 2147483647, so it must be reported as out of range and not wrap to another
    // number. "1e3" must be refused, not read as 1000. The -4 is pasted because the quantity field
    // refuses a minus sign as a key.
    const struct {
        const char* qty;
        const char* cost;
        bool typed; // the quantity through real keys over the whole selected text, else pasted
        const char* message;
    } cases[] = {
        {"", "2.50", true, "Please enter a whole number of at least 1 for Qty."},
        {"0", "2.50", true, "Please enter a whole number of at least 1 for Qty."},
        {"3000000000", "2.50", true, "Qty must be between -999,999 and 999,999."},
        {"2,5", "2.50", false, "Please enter a whole number of at least 1 for Qty."},
        {"-4", "2.50", false, "Please enter a whole number of at least 1 for Qty."},
        {"5", "100000000", true, "Cost must be between 0.00 and 99,999,999.99."},
        {"5", "-1", true, "Cost must be between 0.00 and 99,999,999.99."},
        {"5", "1e3", true, "Cost \"1e3\" is not a number."},
        {"5", "2.555", true, "Cost \"2.555\" has more than two decimals."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.qty) + " at " + c.cost);
        // Emptied for each row so that comparing with a list of one also proves that no second
        // message followed.
        platform::MessageBoxSeam::clearShown();
        cost->setText(c.cost);
        if (c.typed) {
            qty->setText("0");
            qty->selectAll();
            // An empty entry has no characters to type and would leave the selected "0" in place;
            // Backspace deletes the selection and empties the field.
            if (*c.qty)
                QTest::keyClicks(qty->editor(), c.qty);
            else
                QTest::keyClick(qty->editor(), Qt::Key_Backspace);
            EXPECT_EQ(qty->text(), c.qty) << "typing over the selection replaces it";
        } else {
            qty->setText(c.qty);
        }
        d.PushButtonBuild_Action();
        EXPECT_EQ(shown(), QStringList{c.message});
        EXPECT_EQ(count("select count(*) from Inventory"), 2);
    }
    // In the cost a comma is a decimal separator, so 1,25 is stored as 1.25, whereas the quantity
    // 2,5 above is refused.
    cost->setText("1,25");
    qty->setText("0");
    qty->selectAll();
    QTest::keyClicks(qty->editor(), "12");
    EXPECT_EQ(qty->text(), "12");
    d.PushButtonBuild_Action();
    EXPECT_EQ(shown().last(), "Inventory Saved");
    EXPECT_EQ(rows("select OriginalQty, Cost from Inventory where ID = 3"), QStringList{"12|1.25"});
}

// New Stock's quantity and cost retyped with real clicks and keys: the receipt holds the typed
// numbers (35 retyped as 7 is 7, not 357), and a key the field refuses beeps.
TEST_F(StockDialogTest, RetypedQuantityAndCostAreReceivedAsTyped) {
    stockFixture();
    // Three ways to get the old content selected before typing. Tab starts in the cost field and
    // lands in the quantity, so it suits quantity rows alone.
    enum Way { ClickCtrlA, DoubleClick, Tab };
    const struct {
        Way way;
        const char* name;
        const char* typed; // a refused letter inside beeps and is left out
        const char* receipt;
    } cases[] = {
        {ClickCtrlA, "textImportQty", "7", "7|2.5"},   {DoubleClick, "textImportQty", "8", "8|2.5"},
        {Tab, "textImportQty", "9x", "9|2.5"},         {ClickCtrlA, "textImportCost", "3e1.5", "35|31.5"},
        {DoubleClick, "textImportCost", "4,5", "35|4.5"},
    };
    // The fixture holds layers 1 and 2, and each row stores one receipt, so the IDs continue from
    // 3.
    int id = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.typed);
        WindowStock& d = openNewStock();
        d.activateWindow();
        // Focus changes and the Tab key work on the active window, so the keys must wait until the
        // dialog is it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* qty = in<platform::EditField>(d, "textImportQty");
        auto* cost = in<platform::EditField>(d, "textImportCost");
        // Both fields get known values, so the one left alone is predictable: a quantity row ends
        // with cost 2.5, a cost row with quantity 35.
        qty->setText("35");
        cost->setText("2.50");
        QWidget* ed = in<platform::EditField>(d, c.name)->editor();
        switch (c.way) {
        case ClickCtrlA:
            QTest::mouseClick(ed, Qt::LeftButton, {}, QPoint(20, 10));
            // End puts the cursor behind the old text without a selection, so Ctrl+A alone must
            // make the typing replace it; otherwise 35 followed by 7 would read 357.
            QTest::keyClick(ed, Qt::Key_End);
            QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
            break;
        case DoubleClick:
            QTest::mouseDClick(ed, Qt::LeftButton, {}, QPoint(20, 10));
            break;
        case Tab:
            // No selection is made here: the field has to select its content itself when Tab
            // enters it, so that "9x" leaves 9 and not 359.
            cost->editor()->setFocus();
            QTest::keyClick(cost->editor(), Qt::Key_Tab);
            break;
        }
        const int beeps = platform::MessageBoxSeam::beeps();
        QTest::keyClicks(ed, c.typed);
        // The beep counter runs on across rows, so the difference is compared. "9x" and "3e1.5"
        // hold one letter each and beep once; the comma in "4,5" is accepted silently.
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + (QString(c.typed).contains(QRegularExpression("[a-z]")) ? 1 : 0));
        d.PushButtonBuild_Action();
        EXPECT_EQ(shown().last(), "Inventory Saved");
        EXPECT_EQ(rows(QString("select OriginalQty, Cost from Inventory where ID = %1").arg(id++)),
                  QStringList{c.receipt});
        WindowStock::destroyInstance();
    }
}

TEST_F(StockDialogTest, CellPickedWithKeysReceivesTheStock) {
    stockFixture();
    exec("update Product set sizeColorMatrixEnabled = 1 where ID = 7");
    SizeColorMatrix m;
    m.loadSizeColorMatrix(7); // the product window may have made the profile already
    if (m.ProfileID == 0)
        m.createSizeColorMatrix(nullptr, 7, QString());
    m.addSize("S");
    m.addSize("M");
    m.addColor("Red");
    m.addColor("Blue");
    // Loads the grid again with the new sizes and colors in place before a cell is written by its
    // position.
    m.loadSizeColorMatrix(7);
    // A cell is addressed by a color row from 0 and a size column from 1, so (0, 1) is Red in S
    // and the Blue M picked below is (1, 2).
    m.saveData(0, 1, 1);
    db().commit();
    // Confirms that the write reached a real cell, since the later checks build on this grid.
    ASSERT_EQ(rows("select sum(Data) from MatrixData"), QStringList{"1"});
    WindowStock& d = openNewStock();
    auto* list = in<platform::ListBox>(d, "ListboxMatrix");
    // Selecting a cell waits until the list is answered, so the keys must be queued beforehand;
    // the zero timer fires inside that wait. Starting on Red/S, Down goes to Blue and Right to M.
    QTimer::singleShot(0, list, [list] {
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Right);
        QTest::keyClick(list->view(), Qt::Key_Right); // already on the last size: stays
        QTest::keyClick(list->view(), Qt::Key_Return);
    });
    d.pbSelectSizeColor_Action();
    EXPECT_TRUE(d.useSCMatrix);
    EXPECT_EQ(in<platform::StaticText>(d, "textColor")->text(), "Blue");
    EXPECT_EQ(in<platform::StaticText>(d, "textSize")->text(), "M");
    in<platform::EditField>(d, "textImportQty")->setText("4");
    d.PushButtonBuild_Action();
    EXPECT_EQ(rows("select sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY from Inventory where ID = 3"),
              QStringList{"1|1|2"});
    SizeColorMatrix after;
    after.loadSizeColorMatrix(7);
    // Blue/M held 0, so the 4 received units are its whole content.
    EXPECT_EQ(after.getMatrixData(1, 2)->Data, 4);

    // Escape cancels: the next receipt has no cell.
    WindowStock& again = openNewStock();
    auto* list2 = in<platform::ListBox>(again, "ListboxMatrix");
    QTimer::singleShot(0, list2, [list2] { QTest::keyClick(list2->view(), Qt::Key_Escape); });
    again.pbSelectSizeColor_Action();
    EXPECT_FALSE(again.useSCMatrix);
    // Closing the dialog while the list waits ends the wait as a cancel.
    QTimer::singleShot(0, &again, [&again] { again.close(); });
    again.pbSelectSizeColor_Action();
    flushDeletes();
    EXPECT_FALSE(WindowStock::exists());
}

TEST_F(StockDialogTest, VoidTakesOnlyWhatTheLayerHoldsNowLessHolds) {
    stockFixture();
    // The list shows 6 on layer 2; since then a sale took 2 (4 left) and 3 are on hold.
    list("ListBoxInventoryList")->setListIndex(0);
    ASSERT_EQ(list("ListBoxInventoryList")->cell(0, 0), "2");
    // Changes the row behind the window's back. The list is not refreshed, so the dialog still
    // opens with 6 while the stored balance is 4.
    exec("update Inventory set Balance = 4 where ID = 2");
    win().PushButtonNewStock1_Action();
    WindowStockVoid& d = *WindowStockVoid::instance();
    EXPECT_EQ(in<platform::StaticText>(d, "textBalance")->text(), "6");
    auto* qty = in<platform::EditField>(d, "textImportQty");
    // The quantity has not been touched yet and counts as zero.
    d.PushButton2_Action();
    EXPECT_EQ(shown().mid(shown().size() - 2), (QStringList{"Zero is not allowed", "Error saving inventory"}));
    // Asking for more than is free is cut down, not refused: 4 stored less 3 held leaves 1, so 1
    // of the 8 is voided and the balance becomes 3.
    qty->setText("8");
    d.PushButton2_Action();
    EXPECT_EQ(shown().last(), "Inventory updated");
    EXPECT_EQ(rows("select Balance from Inventory where ID = 2"), QStringList{"3"});
    // The movement records the 1 unit really taken, not the 8 typed. Free stock was 4 + 4 - 3 = 5
    // and is 4 afterwards.
    EXPECT_EQ(rows("select MovementType, qty, balance from InventoryMovement"), QStringList{"5|-1|4"});
    EXPECT_EQ(eventTexts(31), QStringList{"Voiding 1: Blue Shirt"});

    // Everything left is held: nothing can be voided.
    WindowStockVoid& next = *WindowStockVoid::instance();
    // The balance of 6 handed over is out of date on purpose; the layer's stored 3, all held, must
    // decide.
    next.setStockInfo(2, 7, 6, 2.0);
    in<platform::EditField>(next, "textImportQty")->setText("1");
    EXPECT_FALSE(next.voidInventory());
    EXPECT_EQ(shown().last(), "This stock has no items left to void.");
    EXPECT_EQ(rows("select Balance from Inventory where ID = 2"), QStringList{"3"});
}

TEST_F(StockDialogTest, AdjustmentChangesTheStoredBalanceBySignedWholeNumbers) {
    stockFixture();
    exec("update Inventory set Balance = 2 where ID = 1");
    struct Case {
        const char* entry;
        bool stored;
        const char* balance;
    };
    // The rows build on one another from a stored 2: -3 gives -1, as a balance may go below zero;
    // 2.9 is cut to 2 and gives 1; 0 is accepted and changes nothing; 1,5 reads as 1.5, is cut to
    // 1 and gives 2. Text, nan and values beyond the integer range are refused and leave the
    // balance alone.
    for (const Case& c : {Case{"-3", true, "-1"}, Case{"2.9", true, "1"}, Case{"abc", false, "1"},
                          Case{"0", true, "1"}, Case{"3000000000", false, "1"}, Case{"nan", false, "1"},
                          Case{"-1e26", false, "1"}, Case{"1,5", true, "2"}}) {
        WindowStockAdjust& d = *WindowStockAdjust::instance();
        // The same balance of 2 is handed over each time although the stored one moves, so a sum
        // based on the dialog's figure would give wrong results from the second row on.
        d.setStockInfo(1, 7, 2, 2.0);
        in<platform::EditField>(d, "textAdjustment")->setText(c.entry);
        d.pbAdjustStock_Action();
        EXPECT_EQ(shown().last(), c.stored ? "Inventory updated" : "Error saving inventory") << c.entry;
        EXPECT_EQ(rows("select Balance from Inventory where ID = 1"), QStringList{c.balance}) << c.entry;
        // Lets a dialog that has closed finish its deferred deletion, so the next instance() does
        // not return it.
        flushDeletes();
    }
    // One event per accepted entry, the zero included, with the whole number used and not the text
    // typed.
    EXPECT_EQ(eventTexts(30), (QStringList{"Inventory adjustment -3: Blue Shirt", "Inventory adjustment 2: Blue Shirt",
                                           "Inventory adjustment 0: Blue Shirt", "Inventory adjustment 1: Blue Shirt"}));
    failMovements();
    WindowStockAdjust& d = *WindowStockAdjust::instance();
    d.setStockInfo(1, 7, 2, 2.0);
    in<platform::EditField>(d, "textAdjustment")->setText("5");
    d.pbAdjustStock_Action();
    EXPECT_EQ(shown().last(), "Error saving inventory");
    // Adding 5 would have made 7; the stored 2 shows that the balance change was undone with its
    // movement.
    EXPECT_EQ(rows("select Balance from Inventory where ID = 1"), QStringList{"2"});
}

TEST_F(StockDialogTest, InventoryTabButtonsCheckBeforeOpening) {
    stockFixture();
    const int beeps = platform::MessageBoxSeam::beeps();
    // With no layer selected both buttons beep, which accounts for the two beeps expected.
    list("ListBoxInventoryList")->setListIndex(-1);
    win().PushButtonNewStock1_Action();
    win().pbAdjustment_Action();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 2);
    exec("update Inventory set Balance = 0 where ID = 1");
    win().updateInventoryList();
    // The newest layer comes first, so row 1 is layer 1, now empty. Voiding it beeps and opens
    // nothing, while an adjustment still opens because it can also raise a balance.
    list("ListBoxInventoryList")->setListIndex(1);
    win().PushButtonNewStock1_Action();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 3);
    EXPECT_FALSE(WindowStockVoid::exists());
    win().pbAdjustment_Action();
    EXPECT_TRUE(WindowStockAdjust::instance()->isVisible());
    win().cmdNewProduct_Action();
    win().PushButtonNewStock_Action();
    EXPECT_EQ(shown().last(), "Please save the product before you build inventory for it.");
    EXPECT_FALSE(WindowStock::exists());
}

TEST_F(StockDialogTest, KeysMoveFromCostToQuantityRefuseLettersAndArmBuild) {
    stockFixture();
    WindowStock& d = openNewStock();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto* cost = in<platform::EditField>(d, "textImportCost");
    auto* qty = in<platform::EditField>(d, "textImportQty");
    cost->setText("3");
    cost->lineEdit()->setFocus();
    QTest::keyClick(cost->lineEdit(), Qt::Key_Tab);
    // Leaving the field by Tab formats the cost to two decimals.
    EXPECT_EQ(cost->text(), "3.00");
    EXPECT_TRUE(qty->lineEdit()->hasFocus());
    // A true result means the key is swallowed: letters, the minus sign and control characters
    // never reach the text, while a digit gives false and passes.
    for (const char* refused : {"a", "-", "\x1e"})
        EXPECT_TRUE(d.textImportQty_KeyDown(refused)) << refused;
    EXPECT_FALSE(d.textImportQty_KeyDown("7"));
    qty->setText("7");
    EXPECT_EQ(in<platform::StaticText>(d, "StaticTextInventoryCost")->text(), "21.00");
    auto* build = in<platform::PushButton>(d, "PushButtonBuild");
    QTest::keyClick(qty->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(build->isDefaultButton());
    // Return alone leaves Build as an ordinary button; the timer's action makes it the default. It
    // is called directly so that the test need not wait for the timer.
    d.Timer1_Action();
    EXPECT_TRUE(build->isDefaultButton());
}

// A box the product window opens is centred over the product window wherever the user put it,
// not over the register behind it: its messages and New Stock. The register's own boxes stay
// over the register.
TEST_F(StockDialogTest, TheProductWindowsBoxesOpenOverItAndTheRegistersOverTheRegister) {
    addProduct({.id = 7, .code = "BS", .description = "Blue Shirt"});
    PosWindow& pos = *PosWindow::instance();
    // The register sits at the corner and the product window is moved to 860, 300 later, so that
    // their centres differ and a box over the wrong window is noticed.
    pos.move(0, 0);
    pos.show();
    Prefs::isPosLogin = true;
    Prefs::UserLevel = 1;
    // Real message boxes: the one in front is measured and closed.
    platform::MessageBoxSeam::deactivate();
    QRect message;
    const auto measureMessage = [&message] {
        // A real message box blocks the code that opens it, so the measuring must be queued first.
        // It runs in the box's own event loop, takes the frame while it is visible and closes it,
        // which lets the caller go on.
        QTimer::singleShot(0, [&message] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            message = box->frameGeometry();
            box->close();
        });
    };
    QRect productWindow, newStock, saved;
    // The driver acts while the product window is open modally, so its body runs inside the mouse
    // click on cmdProduct below. Other modal windows are passed over.
    platform::ModalSeam::setDriver([&](QWidget* w) {
        if (w != &win())
            return;
        w->move(860, 300);
        productWindow = w->frameGeometry();
        show(7);
        win().PushButtonNewStock_Action();
        newStock = WindowStock::instance()->frameGeometry();
        WindowStock::instance()->close();
        win().cmdNewProduct_Action();
        measureMessage();
        win().cmdConfirm_Action();
        // Copied at once because the same variable is used again for the register's message.
        saved = message;
    });
    QTest::mouseClick(pos.controlWidget("cmdProduct"), Qt::LeftButton);
    ASSERT_EQ(productWindow.topLeft(), QPoint(860, 300));
    EXPECT_EQ(newStock.center(), productWindow.center());
    ASSERT_TRUE(saved.isValid()) << "the save's message showed";
    EXPECT_EQ(saved.center(), productWindow.center());
    // A message of the register, the product window closed: over the register.
    Prefs::Pref_UseCashdrawer = true;
    Prefs::cashDrawerStatus = false;
    // An empty rectangle is invalid, so the check after the click fails if no new box was measured
    // instead of reusing the old position.
    message = {};
    measureMessage();
    pos.cmdOpenDrawer_MouseUp(0, 0);
    ASSERT_TRUE(message.isValid());
    EXPECT_EQ(message.center(), pos.frameGeometry().center());
    // Returns to recorded messages, which the other tests read through shown().
    platform::MessageBoxSeam::activate();
    pos.hide();
}
