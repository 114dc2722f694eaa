// The invoice service page's actions on the selected invoice: voiding it (stock, cells and store
// credit given back once, in one save), giving it another date through the back-date dialog and
// the date picker, and printing it again to real PDF output.
#include <QScreen>
#include <QTemporaryDir>

#include "platform/Clock.h"
#include "platform/PushButton.h"
#include "register/PosCheckoutFixture.h"
#include "register/WindowCalendar.h"
#include "register/WindowInvoiceBackDate.h"
#include "support/LocalSettings.h"
#include "support/PdfText.h"

namespace {

class PosInvoiceActionsTest : public PosCheckoutTest {
  protected:
    void SetUp() override {
        PosCheckoutTest::SetUp();
        Prefs::Pref_InvoicePrefix = "";
        addCustomer(4, 10.0);
        platform::ModalSeam::setDriver([this](QWidget* w) {
            if (auto* d = qobject_cast<WindowInvoiceBackDate*>(w); d && backDate)
                backDate(*d);
            else if (auto* c = qobject_cast<Calendar*>(w); c && picker)
                picker(*c);
        });
    }
    void TearDown() override {
        WindowInvoiceBackDate::destroyInstance();
        Calendar::destroyInstance();
        PosCheckoutTest::TearDown();
    }

    // A stored invoice of the type, created 2026-03-05 14:30, for customer 4.
    void storeInvoice(int id, int type) {
        db().sqlExecute("insert into Invoice (ID, InvoiceType, CustomerID, CreationDate, InvoiceSubTotal, "
                        "InvoiceTotal, ReturnTotal, TaxApplied) values (?, ?, 4, '2026-03-05 14:30:00', 40, 40, 40, 1)",
                        {id, type});
        db().sqlExecute("insert into InvoiceRelation (OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) "
                        "values (?, ?, ?)",
                        {id, id, id});
        db().commit();
    }
    void addItem(int invoiceID, int product, double qty, int type = 0, int cellX = 0, int cellY = 0,
                 const char* date = "2026-03-05 14:30:00") {
        const int id = count("select coalesce(max(ID), 0) from InvoiceItem") + 1;
        db().sqlExecute("insert into InvoiceItem (ID, InvoiceID, InvoiceItemType, ProductID, SellingPrice, qty, "
                        "LineTotal, ProductDescription, CreationDate, sizeColorMatrixEnabled, sizeColorMatrixX, "
                        "sizeColorMatrixY) values (?, ?, ?, ?, 10, ?, ?, 'Goods', ?, ?, ?, ?)",
                        {id, invoiceID, type, product, qty, qty * 10, date, cellY > 0 ? 1 : 0, cellX, cellY});
        db().commit();
    }
    void addPayment(int invoiceID, int type, double amount) {
        db().sqlExecute("insert into Payment (ID, InvoiceID, PaymentType, PaymentAmount) values "
                        "((select coalesce(max(ID), 0) + 1 from Payment), ?, ?, ?)",
                        {invoiceID, type, amount});
        db().commit();
    }
    // One selected row of the invoice list, as the finders write it.
    void listInvoice(int id, int type, int customer = 4) {
        platform::ListBox& list = invoices();
        list.deleteAllRows();
        QStringList cells(14);
        cells[0] = QString::number(id);
        cells[1] = QString::number(type);
        cells[2] = "2026-03-05 14:30:00";
        cells[12] = QString::number(customer);
        list.addRow(cells);
        list.setSelected(0, true);
    }
    platform::ListBox& invoices() { return *pos().control<platform::ListBox>("ListBoxInvoice"); }
    void press(bool (PosWindow::*down)(int, int), void (PosWindow::*up)(int, int)) {
        if ((pos().*down)(0, 0))
            (pos().*up)(0, 0);
    }
    void voidButton() { press(&PosWindow::cmdVoidInvoice_MouseDown, &PosWindow::cmdVoidInvoice_MouseUp); }
    void backDateButton() { press(&PosWindow::cmdBackDate_MouseDown, &PosWindow::cmdBackDate_MouseUp); }
    void printButton() { press(&PosWindow::cmdPrintInvoice_MouseDown, &PosWindow::cmdPrintInvoice_MouseUp); }
    int stock(int product) { return count("select coalesce(sum(Balance), 0) from Inventory where ProductID = ?", {product}); }
    QStringList dates(int invoiceID) {
        return rows("select CreationDate from Invoice where ID = ? union all select CreationDate from InvoiceItem "
                    "where InvoiceID = ?",
                    {invoiceID, invoiceID});
    }

    std::function<void(WindowInvoiceBackDate&)> backDate;
    std::function<void(Calendar&)> picker;
};

TEST_F(PosInvoiceActionsTest, VoidGivesBackWhatTheSaleTookOnce) {
    // A scarf sold by size and colour, from a matrix with 4 in Red/S.
    addProduct({5, "SCARF", 10.0, {}, "SC", {}, {}, {}, 3.0, Inventoried});
    for (const char* sql : {"insert into MatrixProfile (id, ProductID, ProfileName) values (1, 5, 'Scarf')",
                            "insert into MatrixSize (id, ProfileID, Size, Position) values (10, 1, 'S', 1)",
                            "insert into MatrixColor (id, ProfileID, Color) values (20, 1, 'Red')",
                            "insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (1, 1, 10, 20, 4)"})
        db().sqlExecute(sql);
    db().commit();
    addLayer(5, 4, 3.0);
    // The sale: two shirts, gift wrap (keeps no stock), one Red/S scarf, a display row;
    // paid 10 in cash and 15 from the customer's store credit.
    storeInvoice(101, 0);
    addItem(101, 1, 2);
    addItem(101, 3, 1);
    addItem(101, 5, 1, 0, 0, 1);
    addItem(101, 0, 0, 15);
    addPayment(101, 0, 10);
    addPayment(101, 7, 15);
    listInvoice(101, 0);
    const int movements = count("select count(*) from InventoryMovement");

    // No: a beep and nothing written.
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    int beeps = platform::MessageBoxSeam::beeps();
    voidButton();
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"Are you sure you want to void 0000101?"});
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_EQ(rows("select InvoiceType from Invoice where ID = 101"), QStringList{"0"});

    platform::MessageBoxSeam::clearShown();
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    voidButton();
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"Are you sure you want to void 0000101?"});
    EXPECT_EQ(rows("select InvoiceType from Invoice where ID = 101"), QStringList{"1"});
    EXPECT_EQ(invoices().cell(0, 1), "1");
    EXPECT_EQ(stock(1), 12);
    EXPECT_EQ(stock(3), 0);
    EXPECT_EQ(stock(5), 5);
    EXPECT_EQ(rows("select Data from MatrixData where id = 1"), QStringList{"5"});
    EXPECT_EQ(count("select count(*) from InventoryMovement") - movements, 2) << "shirts and scarf only";
    EXPECT_DOUBLE_EQ(customerCredit(4), 25.0);
    EXPECT_EQ(rows("select Event from UserEvent where EventType = 21"), QStringList{"0000101"});
    EXPECT_EQ(count("select count(*) from Payment where InvoiceID = 101"), 2) << "payments stay on record";

    // Once only: a second void is refused with its reason and changes nothing.
    platform::MessageBoxSeam::clearShown();
    voidButton();
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"This invoice is already void."});
    EXPECT_EQ(stock(1), 12);
    EXPECT_DOUBLE_EQ(customerCredit(4), 25.0);
    EXPECT_EQ(events(21), 1);
}

// A void gives each unit back to the layer its sale took it from, at that layer's cost: the
// stock is worth what it was before the sale, and the next sale takes and costs those units.
TEST_F(PosInvoiceActionsTest, VoidGivesUnitsBackToTheLayersTheSaleTook) {
    addProduct({7, "MUG", 10.0, {}, "MUG", {}, {}, {}, 4.0, Inventoried});
    const int older = addLayer(7, 2, 4.0);
    const int newer = addLayer(7, 5, 5.0);
    const int first = sellAndPay(7, "2");
    const double worth = stockValue(7);
    const int second = sellAndPay(7, "2");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    EXPECT_EQ(rows("select SupplierCostSum, Margin from InvoiceItem where InvoiceID in (?, ?) order by ID",
                   {first, second}),
              (QStringList{"8|12", "10|10"}));

    listInvoice(second, 0);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    voidButton();
    EXPECT_EQ(rows("select InvoiceType from Invoice where ID = ?", {second}), QStringList{"1"});
    EXPECT_EQ(rows("select Balance from Inventory where ID in (?, ?) order by ID", {older, newer}),
              (QStringList{"0", "5"}));
    EXPECT_DOUBLE_EQ(stockValue(7), worth);
    // The rows that give units back name the sale's line, as its "Sold" rows do.
    const int line = count("select ID from InvoiceItem where InvoiceID = ?", {second});
    EXPECT_EQ(rows("select InventoryID, qty, Cost, SaleInvoiceID, SaleItemID from InventoryMovement where "
                   "MovementType = 3"),
              QStringList{QString("%1|2|5|%2|%3").arg(newer).arg(second).arg(line)});

    // The list shows the voided sale; the cashier starts over before the next sale.
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    pos().startOver();
    const int third = sellAndPay(7, "2");
    EXPECT_EQ(rows("select SupplierCostSum, Margin from InvoiceItem where InvoiceID = ?", {third}),
              QStringList{"10|10"});
    EXPECT_EQ(rows("select Margin from Invoice where ID = ?", {third}), QStringList{"10"});
    // Bought 33.00: the two sales kept cost 18.00, the 3 units left are worth 15.00.
    EXPECT_DOUBLE_EQ(stockValue(7), 15.0);
}

// Two lines of one product in one sale (a second one at another price) each give back the units
// they took, on rows that name them; a sale stored before its rows named its lines is given back
// product by product, on rows that name none.
TEST_F(PosInvoiceActionsTest, VoidRowsNameTheLineTheyGiveBack) {
    addProduct({7, "MUG", 10.0, {}, "MUG", {}, {}, {}, 4.0, Inventoried | MarkUpDown});
    const int older = addLayer(7, 2, 4.0);
    const int newer = addLayer(7, 5, 5.0);
    for (const bool namedLines : {true, false}) {
        SCOPED_TRACE(namedLines ? "rows naming their lines" : "rows stored before they named them");
        answerDialogs("", "2", "0");
        sell(7);
        answerDialogs("12", "1", "0");
        sell(7);
        platform::ModalSeam::setDriver([this](QWidget* w) { confirm(w); });
        payInCash();
        const int sale = pos().currentInvoiceID;
        const QStringList items = rows("select ID from InvoiceItem where InvoiceID = ? order by ID", {sale});
        ASSERT_EQ(items.size(), 2);
        if (!namedLines) {
            db().sqlExecute("update InventoryMovement set SaleItemID = 0 where SaleInvoiceID = ?", {sale});
            db().commit();
        }
        listInvoice(sale, 0);
        platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
        voidButton();
        // Named, each line gives back its own units: the first the two it took from the older
        // layer, the second the one from the newer. Unnamed, the units the sale took last go back
        // first, whichever line took them.
        const QStringList back = namedLines
                                     ? QStringList{QString("%1|2|%2").arg(older).arg(items[0]),
                                                   QString("%1|1|%2").arg(newer).arg(items[1])}
                                     : QStringList{QString("%1|1|0").arg(newer), QString("%1|1|0").arg(older),
                                                   QString("%1|1|0").arg(older)};
        EXPECT_EQ(
            rows("select InventoryID, qty, SaleItemID from InventoryMovement where MovementType = 3 and "
                 "SaleInvoiceID = ? order by ID",
                 {sale}),
            back);
        EXPECT_EQ(rows("select Balance from Inventory where ID in (?, ?) order by ID", {older, newer}),
                  (QStringList{"2", "5"}));
        pos().justCheckedOut = true;
        pos().startOver();
    }
}

TEST_F(PosInvoiceActionsTest, VoidRefusalsHeldInvoicesAndAFailedSave) {
    struct Refused {
        int type;
        bool refunded;
        const char* message;
    };
    const Refused refused[] = {
        {3, false, "Only a sale, a held sale or an outstanding invoice can be voided."},
        {2, false, "Only a sale, a held sale or an outstanding invoice can be voided."},
        {0, true, "This invoice has been refunded, so it cannot be voided."},
    };
    int id = 200;
    for (const Refused& r : refused) {
        storeInvoice(++id, r.type);
        addItem(id, 1, 1);
        if (r.refunded) {
            db().sqlExecute("insert into InvoiceRelation (OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) "
                            "values (?, ?, 999)",
                            {id, id});
            db().commit();
        }
        listInvoice(id, r.type);
        platform::MessageBoxSeam::clearShown();
        voidButton();
        EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{r.message}) << r.type;
        EXPECT_EQ(rows("select InvoiceType from Invoice where ID = ?", {id}), QStringList{QString::number(r.type)});
    }
    listInvoice(998, 0);
    platform::MessageBoxSeam::clearShown();
    voidButton();
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"This invoice could not be read, so it was not voided."});

    // A held invoice took no stock: voiding it returns none and the badge goes.
    storeInvoice(300, 4);
    addItem(300, 1, 2, 6);
    pos().updateInvoiceOnHoldLabel();
    EXPECT_FALSE(ctl("stOnHoldItems")->isHidden());
    listInvoice(300, 4);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    voidButton();
    EXPECT_EQ(rows("select InvoiceType from Invoice where ID = 300"), QStringList{"1"});
    EXPECT_EQ(stock(1), 10);
    EXPECT_TRUE(ctl("stOnHoldItems")->isHidden());

    // The event cannot be written: everything is taken back and the error shown once.
    storeInvoice(301, 5);
    addItem(301, 1, 1);
    addPayment(301, 7, 5);
    db().sqlExecute("create trigger noEvent before insert on UserEvent when new.EventType = 21 "
                    "begin select raise(abort, 'event log full'); end");
    db().commit();
    listInvoice(301, 5);
    platform::MessageBoxSeam::clearShown();
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    voidButton();
    const QStringList shown = platform::MessageBoxSeam::shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith("Database Error: ") && shown[1].contains("event log full")) << shown[1].toStdString();
    EXPECT_EQ(rows("select InvoiceType from Invoice where ID = 301"), QStringList{"5"});
    EXPECT_EQ(invoices().cell(0, 1), "5");
    EXPECT_DOUBLE_EQ(customerCredit(4), 10.0);
    EXPECT_FALSE(db().inSaveScope());
}

TEST_F(PosInvoiceActionsTest, BackDateThroughThePickerSavesInvoiceAndLines) {
    storeInvoice(101, 0);
    addItem(101, 1, 1);
    addItem(101, 2, 1, 0, 0, 0, "2026-03-06 09:00:00");
    listInvoice(101, 0);
    int showings = 0;
    const int events = count("select count(*) from UserEvent");
    backDate = [&](WindowInvoiceBackDate& d) {
        ++showings;
        EXPECT_EQ(d.control<platform::StaticText>("stInvoice")->text(), "0000101");
        auto* field = d.control<platform::EditField>("EditFieldFromDate");
        EXPECT_EQ(field->text(), QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat));
        d.show();
        QTest::mouseClick(field->editor(), Qt::LeftButton);
        EXPECT_EQ(field->text(), QLocale().toString(QDate(2026, 2, 10), QLocale::ShortFormat));
        QTest::mouseClick(d.controlWidget("PushButton1"), Qt::LeftButton);
    };
    picker = [](Calendar& c) {
        c.show();
        QTest::mouseClick(c.controlWidget("PushButton2"), Qt::LeftButton); // previous month
        for (QWidget* day : c.controlArray("BevelButton1"))
            if (!day->isHidden() && qobject_cast<platform::PushButton*>(day)->caption() == "10") {
                QTest::mouseClick(day, Qt::LeftButton);
                break;
            }
    };
    backDateButton();
    EXPECT_EQ(showings, 1);
    EXPECT_EQ(dates(101), QStringList(3, "2026-02-10 14:30:00")) << "the time of day is kept";
    EXPECT_EQ(invoices().cell(0, 2), "2026-02-10 14:30:00");
    EXPECT_EQ(count("select count(*) from UserEvent"), events) << "a back-date logs no event";

    // A picker closed without a day is a cancel; Save then gives the lines the invoice's date.
    db().sqlExecute("update InvoiceItem set CreationDate = '2026-01-01 08:00:00' where ID = 1");
    db().commit();
    picker = [](Calendar& c) {
        c.PushButton1_Action();
        c.close();
    };
    backDate = [](WindowInvoiceBackDate& d) {
        d.EditFieldFromDate_MouseDown(0, 0);
        d.PushButton1_Action();
    };
    backDateButton();
    EXPECT_EQ(dates(101), QStringList(3, "2026-02-10 14:30:00"));

    // Cancel writes nothing; the row shows what is stored.
    invoices().setCell(0, 2, "stale");
    picker = [](Calendar& c) { c.PushButton3_Action(); };
    backDate = [](WindowInvoiceBackDate& d) {
        d.EditFieldFromDate_MouseDown(0, 0);
        d.PushButton2_Action();
    };
    backDateButton();
    EXPECT_EQ(dates(101), QStringList(3, "2026-02-10 14:30:00"));
    EXPECT_EQ(invoices().cell(0, 2), "2026-02-10 14:30:00");
}

// The back-date box is hidden after Save and shown again, not made anew: every showing opens it
// centred over the register wherever the register now lies, as a new box would open, and its
// picker beside the date field where the user sees it.
TEST_F(PosInvoiceActionsTest, TheReusedBackDateBoxOpensCentredOverTheMovedRegister) {
    storeInvoice(101, 0);
    addItem(101, 1, 1);
    listInvoice(101, 0);
    QRect box, picked;
    QPoint besideField;
    backDate = [&](WindowInvoiceBackDate& d) {
        box = d.frameGeometry();
        auto* field = d.control<platform::EditField>("EditFieldFromDate");
        besideField = field->mapToGlobal(QPoint(-100, 100));
        QTest::mouseClick(field->editor(), Qt::LeftButton);
        QTest::mouseClick(d.controlWidget("PushButton1"), Qt::LeftButton);
    };
    picker = [&](Calendar& c) {
        picked = c.frameGeometry();
        c.close();
    };
    // The register's places, the last its first again; at the third the picker reaches down to
    // the screen's bottom edge.
    const QPoint places[] = {{60, 40}, {880, 20}, {300, 330}, {60, 40}};
    for (const QPoint& place : places) {
        SCOPED_TRACE(place.x());
        pos().move(place);
        pos().show();
        ASSERT_EQ(pos().frameGeometry().topLeft(), place);
        box = picked = {};
        backDateButton();
        ASSERT_TRUE(WindowInvoiceBackDate::exists()) << "Save keeps the box for the next showing";
        EXPECT_EQ(box.center(), pos().frameGeometry().center());
        EXPECT_EQ(picked.topLeft(), besideField);
        EXPECT_TRUE(pos().screen()->availableGeometry().contains(picked));
    }
    pos().hide();
}

TEST_F(PosInvoiceActionsTest, BackDateKeepsAStoredTimeThatTheLocalZoneSkips) {
    // Stockholm's clocks go from 02:00 to 03:00 on 29 March 2026; another machine stored 02:30.
    ScopedTimeZone zone("Europe/Stockholm");
    struct Case {
        const char* name;
        const char* stored;
        int pickDay; // a day of the month before; 0: the picker is closed without a day
        const char* saved;
    };
    const Case cases[] = {
        {"saved unchanged", "2026-03-29 02:30:00", 0, "2026-03-29 02:30:00"},
        {"another day", "2026-03-29 02:30:00", 10, "2026-02-10 02:30:00"},
        {"the hour that is there", "2026-04-05 02:30:00", 10, "2026-03-10 02:30:00"},
    };
    int id = 300;
    for (const Case& c : cases) {
        storeInvoice(++id, 0);
        addItem(id, 1, 1, 0, 0, 0, c.stored);
        db().sqlExecute("update Invoice set CreationDate = ? where ID = ?", {c.stored, id});
        db().commit();
        listInvoice(id, 0);
        backDate = [&](WindowInvoiceBackDate& d) {
            auto* field = d.control<platform::EditField>("EditFieldFromDate");
            EXPECT_EQ(field->text(), QLocale().toString(QDate::fromString(QString(c.stored).left(10), Qt::ISODate),
                                                        QLocale::ShortFormat))
                << c.name;
            d.show();
            QTest::mouseClick(field->editor(), Qt::LeftButton);
            QTest::mouseClick(d.controlWidget("PushButton1"), Qt::LeftButton);
        };
        picker = [&](Calendar& c2) {
            c2.show();
            if (c.pickDay == 0) {
                c2.PushButton1_Action();
                c2.close();
                return;
            }
            QTest::mouseClick(c2.controlWidget("PushButton2"), Qt::LeftButton); // previous month
            for (QWidget* day : c2.controlArray("BevelButton1"))
                if (!day->isHidden() &&
                    qobject_cast<platform::PushButton*>(day)->caption() == QString::number(c.pickDay)) {
                    QTest::mouseClick(day, Qt::LeftButton);
                    break;
                }
        };
        backDateButton();
        EXPECT_EQ(dates(id), QStringList(2, c.saved)) << c.name;
        EXPECT_EQ(invoices().cell(0, 2), c.saved) << c.name;
    }
}

TEST_F(PosInvoiceActionsTest, BackDateStopsAtTheFirstErrorAndRefusesAnUnreadInvoice) {
    platform::FixedClock clock(QDateTime(QDate(2026, 4, 1), QTime(11, 0)));
    storeInvoice(101, 3);
    addItem(101, 1, 1, 3);
    db().sqlExecute("create trigger noItemDates before update on InvoiceItem "
                    "begin select raise(abort, 'lines locked'); end");
    db().commit();
    listInvoice(101, 3);
    backDate = [](WindowInvoiceBackDate& d) {
        d.invoiceDate = QDateTime(QDate(2025, 12, 24), QTime(10, 0));
        d.PushButton1_Action();
    };
    platform::MessageBoxSeam::clearShown();
    backDateButton();
    const QStringList shown = platform::MessageBoxSeam::shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Database Error: ") && shown[0].contains("lines locked"));
    EXPECT_EQ(dates(101), QStringList(2, "2026-03-05 14:30:00")) << "the invoice row was taken back too";
    EXPECT_EQ(invoices().cell(0, 2), "2026-03-05 14:30:00");

    // An invoice that is no longer stored opens no dialog.
    int showings = 0;
    backDate = [&](WindowInvoiceBackDate&) { ++showings; };
    listInvoice(555, 0);
    platform::MessageBoxSeam::clearShown();
    backDateButton();
    EXPECT_EQ(showings, 0);
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              QStringList{"This invoice could not be read, so its date cannot be changed."});
    // The dialog itself refuses a save without a date read from an invoice.
    WindowInvoiceBackDate* d = WindowInvoiceBackDate::instance();
    d->invoiceID = 101;
    d->invoiceDate = QDateTime();
    platform::MessageBoxSeam::clearShown();
    EXPECT_FALSE(d->saveInvoiceDate());
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              QStringList{"The invoice could not be read, so its date was not changed."});
    // An invoice stored without a date starts from today.
    db().sqlExecute("update Invoice set CreationDate = null where ID = 101");
    db().commit();
    listInvoice(101, 3);
    backDate = [&](WindowInvoiceBackDate& dialog) {
        ++showings;
        EXPECT_EQ(dialog.invoiceDate, platform::currentDateTime());
    };
    backDateButton();
    EXPECT_EQ(showings, 1);
}

TEST_F(PosInvoiceActionsTest, ReprintPerInvoiceTypeToPdf) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    platform::PrintSeam::sendToPdf(out.path());
    Prefs::Pref_ShowPrintDialog = false;
    enum Kind { None, PageSale, PageRefund, ReceiptSale, ReceiptRefund };
    struct Case {
        int type;
        const char* pageSize;
        Kind kind;
    };
    const Case cases[] = {
        {0, "A4", PageSale},         {4, "A5", PageSale},         {5, "", PageSale},
        {6, "A4", PageSale},         {0, "RECEIPT", ReceiptSale}, {5, "receipt", ReceiptSale},
        {3, "A4", PageRefund},       {3, "Receipt", ReceiptRefund}, {1, "A4", None},
        {2, "RECEIPT", None},
    };
    int id = 500;
    for (const Case& c : cases) {
        storeInvoice(++id, c.type);
        addItem(id, 1, 1, c.type == 3 ? 3 : 0);
        Prefs::Pref_PageSize = c.pageSize;
        listInvoice(id, c.type);
        const int files = static_cast<int>(platform::PrintSeam::pdfFiles().size());
        printButton();
        const QStringList printed = platform::PrintSeam::pdfFiles();
        const QString what = QString("type %1 on %2").arg(c.type).arg(c.pageSize);
        ASSERT_EQ(printed.size(), files + (c.kind == None ? 0 : 1)) << what.toStdString();
        if (c.kind == None)
            continue;
        const QString text = pdfText(printed.back());
        EXPECT_TRUE(text.contains(QString("%1").arg(id, 7, 10, QChar('0')))) << what.toStdString();
        EXPECT_EQ(text.contains("Page 1"), c.kind == PageSale || c.kind == PageRefund) << what.toStdString();
        EXPECT_EQ(text.contains("Refund"), c.kind == PageRefund || c.kind == ReceiptRefund) << what.toStdString();
        EXPECT_EQ(text.contains("Ann Lee"), c.kind == PageSale) << "the row's customer heads a page invoice";
    }

    // In refund mode the print is followed by leaving it.
    Prefs::Pref_PageSize = "A4";
    pos().loadRefundPanel();
    ASSERT_TRUE(pos().isRefunding);
    listInvoice(501, 0);
    printButton();
    EXPECT_FALSE(pos().isRefunding);
    EXPECT_EQ(pos().control<platform::PagePanel>("PagePanelRight")->value(), 1);
    // Nothing selected: nothing printed.
    const int files = static_cast<int>(platform::PrintSeam::pdfFiles().size());
    invoices().deleteAllRows();
    printButton();
    EXPECT_EQ(static_cast<int>(platform::PrintSeam::pdfFiles().size()), files);
}

} // namespace
