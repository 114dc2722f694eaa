// Holds, resumed invoices and refunds as the save stores them, the drawer at a checkout, and a
// day's drawer openings as the event log lists them.
#include "platform/Clock.h"
#include "platform/ComboBox.h"
#include "platform/PseudoTerminal.h"
#include "platform/SerialPort.h"
#include "register/PosCheckoutFixture.h"

namespace {

class PosHoldRefundTest : public PosCheckoutTest {
  protected:
    void hold() {
        if (pos().cmdSave_MouseDown(0, 0))
            pos().cmdSave_MouseUp(0, 0);
    }
    // A stored invoice of the given type with one line of product 1 (qty 2 at 10).
    void storeInvoice(int id, int type, int customerID, int paymentType = 0) {
        db().sqlExecute("insert into Invoice (ID, InvoiceType, CustomerID, PaymentType, TaxApplied, Tax2Applied, "
                        "CreditCardNumber) values (?, ?, ?, ?, 1, 0, '****1234')",
                        {id, type, customerID, paymentType});
        db().commit();
    }
};

TEST_F(PosHoldRefundTest, HoldStoresTheSaleAndClearsTheRegister) {
    hold();
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty()) << "no lines: a beep, no question";
    sell(1);
    sell(2);
    pos().posInvoiceDiscountValue = 1.5;
    pos().posDiscountPreset = 5;
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes); // print
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes); // another
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes); // another
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes); // another
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    hold();
    EXPECT_EQ(printJobs(), 4);
    EXPECT_EQ(rows("select InvoiceType, PaymentType, PaymentAmount, DiscountValue, DiscountPresetValue from Invoice"),
              QStringList{"4|-1|0|1.5|5"});
    EXPECT_EQ(rows("select ProductID, InvoiceItemType from InvoiceItem order by ID"), (QStringList{"1|6", "2|6"}));
    EXPECT_EQ(count("select count(*) from Payment"), 0);
    EXPECT_EQ(count("select count(*) from InventoryMovement"), 0);
    EXPECT_EQ(count("select sum(itemOnHold) from Inventory"), 0);
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_EQ(label("stOnHoldItems"), "1");
    EXPECT_FALSE(ctl("stOnHoldItems")->isHidden());

    // Refused while paying.
    sell(1);
    pos().checkOutProcedure();
    platform::MessageBoxSeam::clearShown();
    const int beeps = platform::MessageBoxSeam::beeps();
    pos().executeSaveInvoice();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());
}

TEST_F(PosHoldRefundTest, ResumedInvoicesKeepTheirNumberAndPayments) {
    // An outstanding invoice 5 with 20 paid before, resumed: the register shows its lines and
    // the display rows without a product.
    storeInvoice(5, 5, 0);
    db().sqlExecute("insert into Payment (ID, InvoiceID, PaymentType, PaymentAmount) values (1, 5, 0, 20)");
    db().commit();
    sell(2);
    sell(1); // 35.00
    lines().addRow(QStringList{});
    rl().setProductID(lines().rowCount() - 1, 0);
    rl().setInvoiceItemType(lines().rowCount() - 1, 12);
    pos().isResumingInvoice = true;
    pos().currentInvoiceResumeID = 5;
    pos().posPartialPayment = platform::Currency(20);
    pos().posOutstanding = platform::Currency(15);

    // Put on hold again: it stays outstanding with its payments; the display row is not stored.
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    pos().executeSaveInvoice();
    EXPECT_EQ(rows("select ID, InvoiceType, PaymentAmount from Invoice"), QStringList{"5|5|20"});
    EXPECT_EQ(count("select count(*) from InvoiceItem where InvoiceID = 5"), 2);
    EXPECT_EQ(count("select count(*) from Payment where InvoiceID = 5"), 1);

    // Resumed once more and paid: it keeps its number and counts the earlier payment.
    sell(2);
    sell(1);
    pos().isResumingInvoice = true;
    pos().currentInvoiceResumeID = 5;
    pos().posPartialPayment = platform::Currency(20);
    pos().posOutstanding = platform::Currency(15);
    pos().checkOutProcedure();
    tile("Cash");
    EXPECT_EQ(text("EditFieldPaymentTotalCash"), "15.00");
    answers = {true, false};
    pay();
    EXPECT_EQ(rows("select ID, InvoiceType, PaymentAmount from Invoice"), QStringList{"5|0|35"});
    EXPECT_EQ(rows("select PaymentAmount from Payment where InvoiceID = 5 order by ID"), (QStringList{"20", "15"}));
    EXPECT_EQ(count("select count(*) from InventoryMovement where MovementType = 2"), 2);
}

TEST_F(PosHoldRefundTest, RefundsPerReturnLocationAndCreditQuestion) {
    addCustomer(4, 10.0);
    struct Case {
        const char* what;
        int customer;
        bool toCredit;
        int paymentType;
        double credit;
    };
    const Case cases[] = {
        {"credited to the customer", 4, true, 7, 30.0},
        {"paid back as paid", 4, false, 2, 30.0},
        {"no customer to ask", 0, false, 0, 30.0},
    };
    int previous = 100;
    for (const Case& c : cases) {
        storeInvoice(previous, 0, c.customer, 2);
        // Lines: returned to stock, to damage, marked without a place, and one kept (whose
        // location, not being taken back now, moves nothing).
        const struct {
            int product, mark, location, type;
        } refundLines[] = {{1, 1, 1, 0}, {2, 1, 2, 0}, {1, 1, 0, 0}, {1, 0, 1, 3}};
        lines().deleteAllRows();
        for (const auto& l : refundLines) {
            lines().addRow(QStringList{});
            const int r = lines().rowCount() - 1;
            rl().setProductID(r, l.product);
            rl().setQty(r, 1);
            rl().setSellingPrice(r, 10);
            rl().setLineTotal(r, 10);
            rl().setMarkRefund(r, l.mark);
            rl().setReturnLocation(r, l.location);
            rl().setInvoiceItemType(r, l.type);
        }
        pos().isRefunding = true;
        pos().isRefundableInvoice = true;
        pos().Refund_OriginalInvoiceID = 40;
        pos().Refund_PreviousInvoiceID = previous;
        pos().posRefundTotal = platform::Currency(20);
        pos().posRefundValue = platform::Currency(20);
        asked.clear();
        answers = {true, c.toCredit, false};
        const int before = count("select count(*) from InventoryMovement");
        pos().checkOutProcedure();
        const int id = pos().currentInvoiceID;
        EXPECT_EQ(asked.contains("Save credit to customer's account?"), c.customer > 0) << c.what;
        EXPECT_EQ(rows("select InvoiceType, PaymentType, ReturnTotal, CustomerID, CreditCardNumber from Invoice "
                       "where ID = ?",
                       {id}),
                  QStringList{QString("3|%1|20|%2|****1234").arg(c.paymentType).arg(c.customer)})
            << c.what;
        EXPECT_EQ(rows("select InvoiceItemType from InvoiceItem where InvoiceID = ? order by ID", {id}),
                  (QStringList{"3", "5", "3", "10"}))
            << c.what;
        EXPECT_EQ(rows("select OriginalInvoiceID, PreviousInvoiceID from InvoiceRelation where NewInvoiceID = ?",
                       {id}),
                  QStringList{QString("40|%1").arg(previous)});
        EXPECT_EQ(count("select count(*) from InventoryMovement") - before, 2) << "one return, one damage";
        EXPECT_FALSE(pos().isRefunding);
        if (c.customer > 0) {
            EXPECT_DOUBLE_EQ(customerCredit(4), c.credit) << c.what;
        }
        previous += 10;
    }
    EXPECT_EQ(rows("select Balance from Inventory where ID = 1"), QStringList{"8"}) << "three returns to stock";
}

TEST_F(PosHoldRefundTest, DrawerOpensBeforeTheSaveAndLogsItsEvent) {
    PseudoTerminal drawer;
    ASSERT_TRUE(drawer.ok());
    platform::SerialPort::addExtraPort("CashDrawer", drawer.slavePath());
    Prefs::Pref_UseCashdrawer = true;
    Prefs::Pref_drawerDeviceName = "CashDrawer";
    ASSERT_TRUE(pos().initCashDrawerSerial());
    Prefs::cashDrawerStatus = true;
    // The invoice row is refused unless the drawer's event is already there.
    db().sqlExecute("create trigger drawerFirst before insert on Invoice when "
                    "(select count(*) from UserEvent where EventType = 9) = 0 "
                    "begin select raise(abort, 'drawer event missing'); end");
    db().commit();
    sell(1);
    payInCash();
    EXPECT_EQ(drawer.readAll(200), QByteArray("77"));
    EXPECT_EQ(events(9), 1);
    EXPECT_EQ(count("select count(*) from Invoice"), 1);

    // With a login at every sale the opening still names the cashier, who is then logged out.
    Prefs::Pref_LoginEverySale = true;
    sell(1);
    payInCash();
    EXPECT_EQ(drawer.readAll(200), QByteArray("77"));
    EXPECT_FALSE(Prefs::isPosLogin);
    EXPECT_EQ(events(9, 1), 2);
}

// A cashier's day with the drawer on, from the start to the quit: the Event Log lists every
// stored row once, the drawer's openings (the sale's and the logout's) under the cashier, and
// the start and the quit with an empty user cell, under "ALL" and under their own event.
TEST_F(PosHoldRefundTest, EventLogListsEveryEventOfTheDayOnce) {
    PseudoTerminal drawer;
    ASSERT_TRUE(drawer.ok());
    const QDate firstDay = platform::currentDate();
    pos().logout(); // the fixture's manager
    const int cashier = addUser("cashier", "pw", 0, 0, "Ann", "Lee");
    platform::SerialPort::addExtraPort("CashDrawer", drawer.slavePath());
    Prefs::Pref_UseCashdrawer = true;
    Prefs::Pref_drawerDeviceName = "CashDrawer";
    login("cashier", "pw");
    ASSERT_EQ(Prefs::UserID, cashier);
    ASSERT_TRUE(Prefs::cashDrawerStatus);
    sell(1);
    payInCash();
    if (pos().cmdLogout_MouseDown(0, 0))
        pos().cmdLogout_MouseUp(0, 0);
    EXPECT_EQ(drawer.readAll(200), QByteArray("7777"));
    ASSERT_TRUE(restartApp()); // the quit, then the next start

    auto& report = *WindowReport::instance();
    report.fromDate = QDateTime(firstDay, QTime(0, 0));
    report.toDate = QDateTime(platform::currentDate(), QTime(0, 0));
    // The user, event and data cells of each listed row (the date cell follows the locale).
    const auto listed = [&](const QString& user, const QString& event) {
        report.control<platform::ComboBox>("cbEventUser")->setText(user);
        report.control<platform::ComboBox>("cbEvent")->setText(event);
        report.viewUserEvent();
        const QStringList l = report.control<platform::EditField>("EditFieldView")->text().split('\n');
        const qsizetype first = l.indexOf(QString(150, '-')) + 1, last = l.lastIndexOf(QString(150, '-'));
        QStringList out;
        for (qsizetype i = first; i < last; ++i)
            out << (l[i].mid(22, 30).trimmed() + "|" + l[i].mid(52).trimmed());
        return out;
    };
    const QStringList day{"|Starting Tillvik",
                          "Root access|Login",
                          "Root access|Logout",
                          "Ann Lee|Login",
                          "Ann Lee|Open Drawer (Auto)",
                          "Ann Lee|Logout",
                          "Ann Lee|Open Drawer (Auto)",
                          "|Quitting Tillvik",
                          "|Starting Tillvik"};
    EXPECT_EQ(listed("ALL", "ALL"), day);
    EXPECT_EQ(listed("ALL", "ALL").size(), count("select count(*) from UserEvent")) << "each stored row once";
    EXPECT_EQ(listed("ALL", "Open Drawer (Auto)"), QStringList(2, "Ann Lee|Open Drawer (Auto)"));
    EXPECT_EQ(listed("Ann Lee", "Open Drawer (Auto)"), QStringList(2, "Ann Lee|Open Drawer (Auto)"));
    EXPECT_EQ(listed("ALL", "Starting Tillvik"), QStringList(2, "|Starting Tillvik"));
    EXPECT_EQ(listed("ALL", "Quitting Tillvik"), QStringList{"|Quitting Tillvik"});
    EXPECT_EQ(listed("Ann Lee", "ALL"), day.mid(3, 4));
}

} // namespace
