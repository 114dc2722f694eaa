// Size/colour lines at the checkout: a sale draws the cell's layers and lowers its count, a
// refund back to stock raises it, a hold or an unpaid sale leaves both alone, and every save
// ends the line's reservations only when it is stored.
#include "register/PosCheckoutFixture.h"

namespace {

class PosCheckoutMatrixTest : public PosCheckoutTest {
  protected:
    // Product 10, 2 units in every cell, with a plain layer (4), a BLUE/M layer (5) and a
    // RED/S layer (6).
    void SetUp() override {
        PosCheckoutTest::SetUp();
        addMatrixProduct(10, 2, Inventoried);
        addLayer(10, 8, 1.0);
        addCellLayer(10, 1, 2, 3, 2.0);
        addCellLayer(10, 0, 1, 5, 3.0);
    }
    QStringList layers() { return rows("select ID, Balance, itemOnHold from Inventory where ProductID = 10 order by ID"); }
    void payCash() {
        pos().checkOutProcedure();
        tile("Cash");
        answers = {true, false};
        pay();
    }
    void hold() {
        platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
        platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
        if (pos().cmdSave_MouseDown(0, 0))
            pos().cmdSave_MouseUp(0, 0);
    }
    const QStringList untouchedCells{"RED/S=2", "RED/M=2", "BLUE/S=2", "BLUE/M=2"};
    const QStringList untouchedLayers{"4|8|0", "5|3|0", "6|5|0"};
};

TEST_F(PosCheckoutMatrixTest, ASaleDrawsTheCellsLayerAndLowersTheCell) {
    sellBlueM(10);
    sellBlueM(10);
    ASSERT_EQ(lines().rowCount(), 1) << "the same cell merges";
    EXPECT_EQ(count("select sum(itemOnHold) from Inventory where ProductID = 10"), 2);
    payCash();
    ASSERT_EQ(pos().currentInvoiceID, 1);
    EXPECT_EQ(rows("select qty, sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY from InvoiceItem"),
              QStringList{"2|1|1|2"});
    EXPECT_EQ(layers(), (QStringList{"4|8|0", "5|1|0", "6|5|0"})) << "drawn from the cell's own layer";
    EXPECT_EQ(rows("select InventoryID, MovementType, qty, sizeColorMatrixEnabled, sizeColorMatrixX, "
                   "sizeColorMatrixY from InventoryMovement"),
              QStringList{"5|2|-2|1|1|2"});
    EXPECT_EQ(cells(10), (QStringList{"RED/S=2", "RED/M=2", "BLUE/S=2", "BLUE/M=0"}));
}

TEST_F(PosCheckoutMatrixTest, AHoldOrAnUnpaidSaleKeepsStockAndCellsAndEndsTheReservations) {
    sellBlueM(10);
    hold();
    EXPECT_EQ(rows("select InvoiceType from Invoice"), QStringList{"4"});
    EXPECT_EQ(rows("select InvoiceItemType, sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY "
                   "from InvoiceItem"),
              QStringList{"6|1|1|2"});
    EXPECT_EQ(layers(), untouchedLayers);
    EXPECT_EQ(cells(10), untouchedCells);

    // Paid a cent short: outstanding, its line stored, nothing drawn.
    sellBlueM(10);
    pos().checkOutProcedure();
    typeAmount("EditFieldPaymentTotalCash", "7.99");
    answers = {true, false};
    pay();
    EXPECT_EQ(rows("select InvoiceType from Invoice where ID = 2"), QStringList{"5"});
    EXPECT_EQ(count("select count(*) from InventoryMovement"), 0);
    EXPECT_EQ(layers(), untouchedLayers);
    EXPECT_EQ(cells(10), untouchedCells);
}

TEST_F(PosCheckoutMatrixTest, AFailedSaveKeepsTheReservationsAndTheCell) {
    db().sqlExecute("create trigger refuseMove before insert on InventoryMovement "
                    "begin select raise(abort, 'no movement'); end");
    db().commit();
    sellBlueM(10);
    const QStringList reserved = holds();
    payCash();
    EXPECT_EQ(pos().currentInvoiceID, -1);
    EXPECT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(holds(), reserved) << "the line on screen still holds its unit";
    EXPECT_EQ(cells(10), untouchedCells);
    EXPECT_EQ(count("select count(*) from InvoiceItem"), 0);

    // Once it can be stored, the same sale goes through whole.
    db().sqlExecute("drop trigger refuseMove");
    db().commit();
    tile("Cash");
    answers = {true, false};
    pay();
    EXPECT_GT(pos().currentInvoiceID, 0);
    EXPECT_EQ(layers(), (QStringList{"4|8|0", "5|2|0", "6|5|0"}));
    EXPECT_EQ(cells(10), (QStringList{"RED/S=2", "RED/M=2", "BLUE/S=2", "BLUE/M=1"}));
}

TEST_F(PosCheckoutMatrixTest, ARefundToStockRaisesTheCellAndOneToDamageDoesNot) {
    db().sqlExecute("insert into Invoice (ID, InvoiceType, CustomerID, PaymentType, TaxApplied) "
                    "values (50, 0, 0, 0, 1)");
    db().commit();
    // BLUE/M 3 back to stock, RED/S 1 to damage.
    const struct {
        int x, y, qty, location;
    } refundLines[] = {{1, 2, 3, 1}, {0, 1, 1, 2}};
    for (const auto& l : refundLines) {
        lines().addRow(QStringList{});
        const int r = lines().rowCount() - 1;
        rl().setProductID(r, 10);
        rl().setQty(r, l.qty);
        rl().setSellingPrice(r, 8);
        rl().setLineTotal(r, 8 * l.qty);
        rl().setMarkRefund(r, 1);
        rl().setReturnLocation(r, l.location);
        lines().setCell(r, RegisterLine::ColSCMatrixX, QString::number(l.x));
        lines().setCell(r, RegisterLine::ColSCMatrixY, QString::number(l.y));
        lines().setCell(r, RegisterLine::ColSCMatrixEnable, "1");
    }
    pos().isRefunding = true;
    pos().isRefundableInvoice = true;
    pos().Refund_OriginalInvoiceID = 50;
    pos().Refund_PreviousInvoiceID = 50;
    pos().posRefundTotal = platform::Currency(32);
    pos().posRefundValue = platform::Currency(32);
    answers = {true, false};
    pos().checkOutProcedure();
    ASSERT_GT(pos().currentInvoiceID, 50);
    EXPECT_EQ(rows("select InvoiceItemType, sizeColorMatrixX, sizeColorMatrixY from InvoiceItem order by ID"),
              (QStringList{"3|1|2", "5|0|1"}));
    EXPECT_EQ(layers(), (QStringList{"4|8|0", "5|6|0", "6|5|0"})) << "back onto the cell's layer";
    EXPECT_EQ(rows("select InventoryID, MovementType, qty from InventoryMovement order by ID"),
              (QStringList{"5|3|3", "4|4|1"}));
    EXPECT_EQ(cells(10), (QStringList{"RED/S=2", "RED/M=2", "BLUE/S=2", "BLUE/M=5"}));
}

} // namespace
