// Size/colour lines at the checkout: a sale draws the cell's layers and lowers its count, a
// refund back to stock raises it, a hold or an unpaid sale leaves both alone, every save ends
// the line's reservations only when it is stored, a line is costed on its own cell's stock, and
// a code typed while the sale waits never swaps the product sold.
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "register/PosCheckoutFixture.h"
#include "reports/WindowReport.h"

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

// The cashier sells TEE (Return in the search field), and while its grid waits for a cell or
// its line dialog is open, types another code into the search field; the delayed search finds
// that product alone. The cell picked with keys, Done and payment still store TEE in that cell,
// and the typed code stays with its result for the cashier.
TEST_F(PosCheckoutMatrixTest, ACodeTypedWhileTheSaleWaitsLeavesTheProductBeingSold) {
    Prefs::Pref_AutoSearchStart = true;
    Prefs::Pref_DontShowProductWindowForSearch = false;
    addProduct({20, "MUG", 6.0, {}, "MUG20", {}, {}, {}, 2.0, Inventoried});
    addMatrixProduct(11, 2, Inventoried);
    db().sqlExecute("update Product set Description = 'CAP', ProductCode = 'CAP11' where ID = 11");
    db().commit();
    struct Case {
        const char* name;
        const char* typed;
        const char* listed;
        bool searchInDialog; // the delayed search runs while the line dialog is open
    };
    const Case cases[] = {
        {"a plain product typed while the grid waits", "MUG20", "20", false},
        {"a size/colour product typed while the grid waits", "CAP11", "11", false},
        {"a size/colour product found while the dialog is open", "CAP11", "11", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* field = searchField().editor();
        const auto typeCode = [&] {
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            keyClicks(field, c.typed);
        };
        const auto delayedSearch = [&] {
            EXPECT_TRUE(pos().control<platform::Timer>("TimerStartSearch")->running());
            pos().TimerStartSearch_Action();
            EXPECT_EQ(listedIDs(), QStringList{c.listed});
        };
        platform::EventLoopPauseSeam::setHook([&] {
            platform::EventLoopPauseSeam::clear();
            typeCode();
            if (!c.searchInDialog)
                delayedSearch();
            gridKey(Qt::Key_Down);
            gridKey(Qt::Key_Right);
            gridKey(Qt::Key_Return, "\r");
        });
        QStringList titles;
        platform::ModalSeam::setDriver([&](QWidget* w) {
            auto* d = qobject_cast<StockLineDialog*>(w);
            if (!d)
                return confirm(w);
            if (c.searchInDialog)
                delayedSearch();
            titles << d->windowTitle();
            QTest::mouseClick(d->doneButton(), Qt::LeftButton);
        });
        typeAndReturn("TEE");
        EXPECT_EQ(titles, QStringList{"TEE"});
        ASSERT_EQ(lines().rowCount(), 1);
        EXPECT_EQ(lines().cell(0, 0) + "|" + lines().cell(0, 2), "10|TEE (BLUE/M)");
        EXPECT_EQ(searchField().text(), c.typed) << "what was typed stays for the cashier";
        EXPECT_EQ(listedIDs(), QStringList{c.listed});

        pos().checkOutProcedure();
        tile("Cash");
        answers = {true, false};
        pay();
        EXPECT_EQ(rows("select ProductID, ProductDescription, sizeColorMatrixEnabled, sizeColorMatrixX, "
                       "sizeColorMatrixY from InvoiceItem where InvoiceID = ?",
                       {pos().currentInvoiceID}),
                  QStringList{"10|TEE|1|1|2"});
    }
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

// The cost of a size/colour line: its own cell's layers, oldest first, as the sale takes them.
struct CellCostCase {
    const char* name;
    int product; // 20 is the size/colour POLO, 1 the plain SHIRT
    int x, y;    // the cell picked in the grid
    int qty;
    QStringList holds; // layer|itemOnHold of the layers held, before payment
    double supplierCost, margin;
    QString profit; // the Sales report's profit of the sale
};

void PrintTo(const CellCostCase& c, std::ostream* os) {
    *os << c.name;
}

class PosCellCostFixture : public PosCheckoutTest {
  protected:
    // POLO (20, price 20.00) beside the fixture's SHIRT (layers 1 and 2) and HAT (layer 3):
    // RED/S 5 at 1.00 (4, the product's oldest), a plain 5 at 3.00 (5), BLUE/S sold out at 7.00
    // (6), BLUE/M 2 at 9.00 (7) and 5 at 10.00 (8).
    void SetUp() override {
        PosCheckoutTest::SetUp();
        addMatrixProduct(20, 5, Inventoried);
        db().sqlExecute("update Product set Description = 'POLO', SellingPrice = 20 where ID = 20");
        db().commit();
        addCellLayer(20, 0, 1, 5, 1.0);
        addLayer(20, 5, 3.0);
        addCellLayer(20, 1, 1, 0, 7.0);
        addCellLayer(20, 1, 2, 2, 9.0);
        addCellLayer(20, 1, 2, 5, 10.0);
        // The line dialog takes the quantity; confirmations answer from the queue.
        Prefs::Pref_DontShowProductWindowForSearch = false;
        platform::ModalSeam::setDriver([this](QWidget* w) {
            if (auto* d = qobject_cast<StockLineDialog*>(w)) {
                d->field("textQty")->setText(QString::number(qty));
                d->PushButtonDone_Action();
            } else if (auto* c = qobject_cast<WindowConfirmation*>(w)) {
                const bool yes = answers.empty() || answers.front();
                if (!answers.empty())
                    answers.pop_front();
                yes ? c->pbYes_Action() : c->pbNo_Action();
            }
        });
    }
    // Sells the product, its cell picked in the register's grid with real keys.
    void sellCell(int id, int x, int y) {
        platform::EventLoopPauseSeam::setHook([=, this] {
            for (int i = 0; i < x; ++i)
                gridKey(Qt::Key_Down);
            for (int i = 1; i < y; ++i)
                gridKey(Qt::Key_Right);
            gridKey(Qt::Key_Return, "\r");
        });
        sell(id);
        platform::EventLoopPauseSeam::clear();
    }
    // The Sales report's profit over the day of the sale.
    QString salesReportProfit(const QDate& day) {
        WindowReport& report = *WindowReport::instance();
        report.sign = "$";
        report.fromDate = QDateTime(day, QTime(0, 0));
        report.toDate = QDateTime(day, QTime(23, 0));
        report.viewSalesReport();
        const QStringList text = report.control<platform::EditField>("EditFieldView")->text().split('\n');
        WindowReport::destroyInstance();
        for (const QString& l : text)
            if (l.contains("Sales Total"))
                return l.split(' ', Qt::SkipEmptyParts).last();
        return {};
    }
    int qty = 1;
};

class PosCellCostTest : public PosCellCostFixture, public ::testing::WithParamInterface<CellCostCase> {};

TEST_P(PosCellCostTest, TheLineIsCostedOnTheStockItsSaleTakes) {
    const CellCostCase& c = GetParam();
    const QDate day(2026, 12, 15);
    const platform::FixedClock clock(QDateTime(day, QTime(11, 0)));
    qty = c.qty;
    c.product == 20 ? sellCell(20, c.x, c.y) : sell(c.product);
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(rows("select ID, itemOnHold from Inventory where itemOnHold <> 0 order by ID"), c.holds);
    EXPECT_DOUBLE_EQ(rl().getSupplierCost(0), c.supplierCost);

    pos().checkOutProcedure();
    tile("Cash");
    answers = {true, false};
    pay();
    ASSERT_EQ(pos().currentInvoiceID, 1);
    auto item = db().sqlSelect("select SupplierCostSum, Margin from InvoiceItem where InvoiceID = 1");
    ASSERT_TRUE(item && !item->eof());
    EXPECT_DOUBLE_EQ(item->field("SupplierCostSum").doubleValue(), c.supplierCost);
    EXPECT_DOUBLE_EQ(item->field("Margin").doubleValue(), c.margin);
    // What the line says it cost is what the units it took cost.
    auto taken =
        db().sqlSelect("select sum(-qty * Cost) as cost from InventoryMovement where MovementType = 2");
    ASSERT_TRUE(taken && !taken->eof());
    EXPECT_DOUBLE_EQ(taken->field("cost").doubleValue(), c.supplierCost);
    EXPECT_EQ(salesReportProfit(day), c.profit);
}

// A line's holds follow its edited quantity on its own cell's layers, and deleting the line
// releases them there.
TEST_F(PosCellCostFixture, AnEditedQuantityHoldsAndReleasesOnTheCellsOwnLayers) {
    sellCell(20, 1, 2);
    const auto held = [this] {
        return rows("select ID, itemOnHold from Inventory where itemOnHold <> 0 order by ID");
    };
    ASSERT_EQ(held(), QStringList{"7|1"});
    lines().setListIndex(0);
    qty = 3;
    pos().ListBoxLine_DoubleClick();
    EXPECT_EQ(rl().getQty(0), 3);
    EXPECT_EQ(held(), (QStringList{"7|2", "8|1"}));
    qty = 2;
    pos().ListBoxLine_DoubleClick();
    EXPECT_EQ(held(), QStringList{"7|2"});
    lines().setListIndex(0);
    keyClick(lines().view(), Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_EQ(held(), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Cells, PosCellCostTest,
    ::testing::Values(
        CellCostCase{
            "AnOlderCheaperLayerOfAnotherCellIsLeftAlone", 20, 1, 2, 1, {"7|1"}, 9.0, 11.0, "$11.00"},
        CellCostCase{"TheCellsOwnLayersOldestFirst", 20, 1, 2, 3, {"7|2", "8|1"}, 28.0, 32.0, "$32.00"},
        CellCostCase{"ASoldOutCellFallsBackToThePlainLayers", 20, 1, 1, 1, {"5|1"}, 3.0, 17.0, "$17.00"},
        CellCostCase{
            "AProductWithoutMatrixIsCostedAsBefore", 1, 0, 0, 6, {"1|5", "2|1"}, 25.0, 35.0, "$35.00"}),
    [](const ::testing::TestParamInfo<CellCostCase>& c) { return std::string(c.param.name); });

} // namespace
