// Size/colour lines at the checkout: a sale draws the cell's layers and lowers its count, a
// refund back to stock raises it, a hold or an unpaid sale leaves both alone, every save ends
// the line's reservations only when it is stored, a line costs what its sale takes (added,
// merged, edited or deleted, within or beyond the stock), and a code typed while the sale
// waits never swaps the product sold.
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
        payInCash();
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

// A size/colour sale drawn on two of its cell's layers, voided: each unit goes back onto the
// cell layer it came from, at that layer's cost, and the cell gets its count back.
TEST_F(PosCheckoutMatrixTest, AVoidGivesTheCellsUnitsBackToTheirOwnLayers) {
    addCellLayer(10, 1, 2, 5, 6.0); // layer 7: BLUE/M, newer and dearer
    for (int unit = 0; unit < 4; ++unit)
        sellBlueM(10);
    ASSERT_EQ(lines().rowCount(), 1);
    payCash();
    const int sale = pos().currentInvoiceID;
    ASSERT_GT(sale, 0);
    EXPECT_EQ(rows("select SupplierCostSum from InvoiceItem where InvoiceID = ?", {sale}), QStringList{"12"});
    EXPECT_EQ(layers(), (QStringList{"4|8|0", "5|0|0", "6|5|0", "7|4|0"}));

    auto& invoices = *pos().control<platform::ListBox>("ListBoxInvoice");
    invoices.deleteAllRows();
    QStringList row(14);
    row[0] = QString::number(sale);
    row[1] = "0";
    invoices.addRow(row);
    invoices.setSelected(0, true);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    if (pos().cmdVoidInvoice_MouseDown(0, 0))
        pos().cmdVoidInvoice_MouseUp(0, 0);
    EXPECT_EQ(layers(), (QStringList{"4|8|0", "5|3|0", "6|5|0", "7|5|0"}));
    EXPECT_EQ(rows("select InventoryID, qty, Cost, sizeColorMatrixX, sizeColorMatrixY from InventoryMovement "
                   "where MovementType = 3 order by ID"),
              (QStringList{"7|1|6|1|2", "5|3|2|1|2"}));
    EXPECT_EQ(cells(10), untouchedCells);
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

        payInCash();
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
              (QStringList{"5|3|3", "6|4|1"}))
        << "the damaged unit logged on its own cell's layer";
    EXPECT_EQ(cells(10), (QStringList{"RED/S=2", "RED/M=2", "BLUE/S=2", "BLUE/M=5"}));
}

// What a sale line costs: the units its sale takes, from the layers and at the costs the
// checkout takes them, after the product's lines above it, whatever was added, merged, edited
// or deleted before payment.
struct LineStep {
    enum Kind { Sell, Edit, Delete } kind;
    int product = 0; // Sell: 20 POLO and 21 SOCK pick their cell in the grid
    int x = 0, y = 0;
    int qty = 1;        // Sell and Edit: typed into the line dialog
    QString price = {}; // Sell and Edit: typed into the line dialog, empty keeps it
    int row = 0;        // Edit and Delete: the line, by Return or Backspace on it
};
LineStep sellStep(int product, int qty, QString price = {}, int x = 0, int y = 0) {
    return {LineStep::Sell, product, x, y, qty, price};
}
LineStep editStep(int row, int qty) {
    return {LineStep::Edit, 0, 0, 0, qty, {}, row};
}
LineStep deleteStep(int row) {
    return {LineStep::Delete, 0, 0, 0, 0, {}, row};
}

struct CellCostCase {
    const char* name;
    std::vector<LineStep> steps;
    QStringList holds;    // layer|itemOnHold of the layers held, before payment
    QStringList stored;   // SupplierCostSum|Margin of each stored line
    QString profit;       // the Sales report's profit of the sale
    double taxRate = 1.0; // above 1: prices include this tax
};

void PrintTo(const CellCostCase& c, std::ostream* os) {
    *os << c.name;
}

class PosCellCostFixture : public PosCheckoutTest {
  protected:
    // Beside the fixture's SHIRT (layers 1: 5 at 4.00, 2: 5 at 5.00) and HAT (3: 3 at 9.00):
    // POLO (20, price 20.00): RED/S 5 at 1.00 (4, the product's oldest), a plain 5 at 3.00 (5),
    // BLUE/S sold out at 7.00 (6), BLUE/M 2 at 9.00 (7) and 5 at 10.00 (8);
    // SOCK (21, price 20.00, no plain stock): RED/M 2 at 7.00 (9), BLUE/M 4 at 10.00 (10),
    // BLUE/S sold out at 9.00 (11);
    // MUG (30, price 10.00): 2 at 3.00 (12), 3 at 5.00 (13), 5 at 6.00 (14);
    // CUP (31, price 7.00): 2 at 2.00 (15), 4 at 3.50 (16).
    void SetUp() override {
        PosCheckoutTest::SetUp();
        addMatrixProduct(20, 5, Inventoried);
        addMatrixProduct(21, 5, Inventoried);
        db().sqlExecute("update Product set Description = 'POLO', SellingPrice = 20 where ID = 20");
        db().sqlExecute("update Product set Description = 'SOCK', SellingPrice = 20 where ID = 21");
        // A second line at another price: the price may be marked up.
        db().sqlExecute("update Product set AllowMarkUp = 1 where ID in (1, 21)");
        db().commit();
        addCellLayer(20, 0, 1, 5, 1.0);
        addLayer(20, 5, 3.0);
        addCellLayer(20, 1, 1, 0, 7.0);
        addCellLayer(20, 1, 2, 2, 9.0);
        addCellLayer(20, 1, 2, 5, 10.0);
        addCellLayer(21, 0, 2, 2, 7.0);
        addCellLayer(21, 1, 2, 4, 10.0);
        addCellLayer(21, 1, 1, 0, 9.0);
        addProduct({30, "MUG", 10.0, {}, "MUG30", {}, {}, {}, 2.0, Inventoried});
        addProduct({31, "CUP", 7.0, {}, "CUP31", {}, {}, {}, 2.0, Inventoried});
        const struct {
            int product, balance;
            double cost;
        } plainLayers[] = {{30, 2, 3.0}, {30, 3, 5.0}, {30, 5, 6.0}, {31, 2, 2.0}, {31, 4, 3.5}};
        for (const auto& l : plainLayers)
            addLayer(l.product, l.balance, l.cost);
        // The line dialog takes the quantity and the price; confirmations answer from the queue.
        Prefs::Pref_DontShowProductWindowForSearch = false;
        platform::ModalSeam::setDriver([this](QWidget* w) {
            if (auto* d = qobject_cast<StockLineDialog*>(w)) {
                d->field("textQty")->setText(QString::number(qty));
                if (!price.isEmpty())
                    d->field("textAdjustedSellingPrice")->setText(price);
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
    // Return or Backspace on a line of the list, as the cashier presses them.
    void keyOnLine(int row, int qtKey, const QString& text) {
        lines().setListIndex(row);
        keyClick(lines().view(), qtKey, text);
    }
    void run(const LineStep& step) {
        qty = step.qty;
        price = step.price;
        switch (step.kind) {
        case LineStep::Sell:
            step.product == 20 || step.product == 21 ? sellCell(step.product, step.x, step.y)
                                                     : sell(step.product);
            break;
        case LineStep::Edit:
            keyOnLine(step.row, Qt::Key_Return, "\r");
            break;
        case LineStep::Delete:
            keyOnLine(step.row, Qt::Key_Backspace, QString(QChar(8)));
            break;
        }
    }
    // What the units of each stored line of the invoice cost as its sale took them: the Sold
    // rows in the order they were written, each line's quantity at a time.
    QStringList takenPerLine(int invoiceID) {
        QStringList out;
        auto items =
            db().sqlSelect("select qty from InvoiceItem where InvoiceID = ? order by ID", {invoiceID});
        auto moves = db().sqlSelect(
            "select -qty as units, Cost from InventoryMovement where MovementType = 2 order by ID");
        for (; items && !items->eof(); items->moveNext()) {
            double left = items->field("qty").doubleValue();
            double cost = 0;
            for (; moves && !moves->eof() && left > 1e-9; moves->moveNext()) {
                left -= moves->field("units").doubleValue();
                cost += moves->field("units").doubleValue() * moves->field("Cost").doubleValue();
            }
            out << QString::number(cost, 'f', 2);
        }
        return out;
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
    QString price;
};

class PosCellCostTest : public PosCellCostFixture, public ::testing::WithParamInterface<CellCostCase> {};

TEST_P(PosCellCostTest, TheLineIsCostedOnTheStockItsSaleTakes) {
    const CellCostCase& c = GetParam();
    const QDate day(2026, 12, 15);
    const platform::FixedClock clock(QDateTime(day, QTime(11, 0)));
    if (c.taxRate > 1) {
        Prefs::Pref_TaxOption1 = true;
        Prefs::Pref_TaxRate = c.taxRate;
    }
    for (const LineStep& step : c.steps)
        run(step);
    ASSERT_EQ(lines().rowCount(), c.stored.size());
    EXPECT_EQ(rows("select ID, itemOnHold from Inventory where itemOnHold <> 0 order by ID"), c.holds);
    QStringList costs;
    for (const QString& line : c.stored)
        costs << line.section('|', 0, 0);
    QStringList onScreen;
    for (int r = 0; r < lines().rowCount(); ++r)
        onScreen << QString::number(rl().getSupplierCost(r), 'f', 2);
    EXPECT_EQ(onScreen, costs) << "the lines cost before payment what they will take";

    payInCash();
    ASSERT_EQ(pos().currentInvoiceID, 1);
    EXPECT_EQ(rows("select printf('%.2f|%.2f', SupplierCostSum, Margin) from InvoiceItem where InvoiceID = 1 "
                   "order by ID"),
              c.stored);
    // What each line says it cost is what the units it took cost.
    EXPECT_EQ(takenPerLine(1), costs);
    EXPECT_EQ(rows("select printf('%.2f', Margin) from Invoice where ID = 1"),
              rows("select printf('%.2f', sum(Margin)) from InvoiceItem where InvoiceID = 1"));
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

// A held sale keeps what its lines cost when it was put away; resumed and paid after another
// sale took those units, it stores what it then took.
TEST_F(PosCellCostFixture, AHeldSaleResumedAfterItsStockWasSoldCostsWhatItThenTakes) {
    const auto payCash = [this] {
        payInCash();
    };
    qty = 2;
    sell(30);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    if (pos().cmdSave_MouseDown(0, 0))
        pos().cmdSave_MouseUp(0, 0);
    ASSERT_EQ(rows("select InvoiceType from Invoice"), QStringList{"4"});
    const QString stored =
        "select printf('%.2f|%.2f', SupplierCostSum, Margin) from InvoiceItem where InvoiceID = 1";
    EXPECT_EQ(rows(stored), QStringList{"6.00|14.00"}) << "2 at 3.00";
    // Another sale takes the 2 at 3.00 and one at 5.00.
    qty = 3;
    sell(30);
    payCash();
    ASSERT_EQ(pos().currentInvoiceID, 2);

    resumeTheOneHeld();
    ASSERT_TRUE(pos().isResumingInvoice);
    const int before = count("select max(ID) from InventoryMovement");
    payCash();
    ASSERT_EQ(pos().currentInvoiceID, 1);
    EXPECT_EQ(rows(stored), QStringList{"10.00|10.00"}) << "2 at 5.00";
    EXPECT_EQ(rows("select printf('%.2f', sum(-qty * Cost)) from InventoryMovement where MovementType = 2 "
                   "and ID > ?",
                   {before}),
              QStringList{"10.00"});
    EXPECT_EQ(rows("select printf('%.2f', Margin) from Invoice where ID = 1"), QStringList{"10.00"});
}

INSTANTIATE_TEST_SUITE_P(
    Cells, PosCellCostTest,
    ::testing::Values(
        CellCostCase{"AnOlderCheaperLayerOfAnotherCellIsLeftAlone",
                     {sellStep(20, 1, {}, 1, 2)},
                     {"7|1"},
                     {"9.00|11.00"},
                     "$11.00"},
        CellCostCase{"TheCellsOwnLayersOldestFirst",
                     {sellStep(20, 3, {}, 1, 2)},
                     {"7|2", "8|1"},
                     {"28.00|32.00"},
                     "$32.00"},
        CellCostCase{"ASoldOutCellFallsBackToThePlainLayers",
                     {sellStep(20, 1, {}, 1, 1)},
                     {"5|1"},
                     {"3.00|17.00"},
                     "$17.00"},
        CellCostCase{"AProductWithoutMatrixIsCostedAsBefore",
                     {sellStep(1, 6)},
                     {"1|5", "2|1"},
                     {"25.00|35.00"},
                     "$35.00"},
        // MUG 1 made 4 takes 2 at 3.00 and 2 at 5.00; CUP 5 made 2 takes 2 at 2.00.
        CellCostCase{"QuantitiesEditedUpAndDownAcrossLayers",
                     {sellStep(30, 1), editStep(0, 4), sellStep(31, 5), editStep(1, 2)},
                     {"12|2", "13|2", "15|2"},
                     {"16.00|24.00", "4.00|10.00"},
                     "$34.00"},
        // 40.00 includes 8.00 of tax at 25 %.
        CellCostCase{"AnEditedQuantityWithPricesIncludingTax",
                     {sellStep(30, 1), editStep(0, 4)},
                     {"12|2", "13|2"},
                     {"16.00|16.00"},
                     "$16.00",
                     1.25},
        // The fifth unit comes from the cell's one layer, at its 10.00.
        CellCostCase{
            "UnitsBeyondTheCellsStock", {sellStep(21, 5, {}, 1, 2)}, {"10|4"}, {"50.00|50.00"}, "$50.00"},
        // The second line's unit comes from the layer the first line emptied, at its 7.00.
        CellCostCase{"ASecondLineOfTheCellBeyondItsStock",
                     {sellStep(21, 2, {}, 0, 2), sellStep(21, 1, "25", 0, 2)},
                     {"9|2"},
                     {"14.00|26.00", "7.00|18.00"},
                     "$44.00"},
        CellCostCase{
            "ASoldOutCellCostsItsNewestLayer", {sellStep(21, 1, {}, 1, 1)}, {}, {"9.00|11.00"}, "$11.00"},
        // Two lines of 2 merge into 4, one beyond the 3 in stock, at the layer's 9.00.
        CellCostCase{"APlainProductMergedBeyondItsStock",
                     {sellStep(2, 2), sellStep(2, 2)},
                     {"3|3"},
                     {"36.00|64.00"},
                     "$64.00"},
        // The first line made 6 takes 5 at 4.00 and 1 at 5.00; the line below it now takes 5.00s.
        CellCostCase{"AnEarlierLineEditedMovesTheLinesBelow",
                     {sellStep(1, 2), sellStep(1, 3, "11"), editStep(0, 6)},
                     {"1|5", "2|4"},
                     {"25.00|35.00", "15.00|18.00"},
                     "$53.00"},
        // Once the first line is gone the second one takes the oldest layer's units.
        CellCostCase{"AnEarlierLineDeletedHandsItsUnitsToTheNext",
                     {sellStep(1, 3), sellStep(1, 4, "11"), deleteStep(0)},
                     {"1|2", "2|2"},
                     {"16.00|28.00"},
                     "$28.00"}),
    [](const ::testing::TestParamInfo<CellCostCase>& c) { return std::string(c.param.name); });

} // namespace
