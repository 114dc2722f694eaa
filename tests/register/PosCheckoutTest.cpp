// Checkout: the payment page and its proposals, the change, Pay through to the stored invoice
// with its payments, lines, stock and credit, the print questions and the refusals.
#include <QClipboard>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include "app/Secrets.h"
#include "common/ModUtil.h"
#include "platform/Clock.h"
#include "platform/TypedEdit.h"
#include "register/PosCheckoutFixture.h"
#include "reports/WindowReport.h"
#include "support/DayEndText.h"
#include "support/FileLock.h"
#include "support/LocalSettings.h"
#include "support/PasteRoads.h"

namespace {

TEST_F(PosCheckoutTest, CashSaleIsStoredWholeAndTheRegisterClears) {
    sell(1);
    sell(1);
    sell(3);
    EXPECT_EQ(pos().posTotal, platform::Currency(22.5));
    pos().checkOutProcedure();
    ASSERT_TRUE(pos().isPaymentBoxOn);
    EXPECT_EQ(page(), 4);
    EXPECT_EQ(label("StaticTextPaymentChangeRemains"), "(-22.50)");
    typeAmount("EditFieldPaymentTotalCash", "30");
    EXPECT_EQ(text("EditFieldPaymentTotalCash"), "30.00");
    EXPECT_EQ(label("StaticTextPaymentChange"), "7.50");
    answers = {true, false}; // confirm, no print
    pay();
    EXPECT_EQ(asked, (QStringList{"Confirm Transaction?", "Print Invoice?"}));
    EXPECT_EQ(printJobs(), 0);
    EXPECT_EQ(pos().currentInvoiceID, 1);
    EXPECT_EQ(rows("select ID, InvoiceType, PaymentType, InvoiceTotal, PaymentAmount, ChangeAmount, TaxApplied "
                   "from Invoice"),
              QStringList{"1|0|6|22.5|30|7.5|1"});
    EXPECT_EQ(rows("select OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID from InvoiceRelation"),
              QStringList{"1|1|1"});
    EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment"), QStringList{"0|30"});
    EXPECT_EQ(rows("select ProductID, InvoiceItemType, qty, LineTotal, ProductDescription from InvoiceItem "
                   "order by ID"),
              (QStringList{"1|0|2|20|SHIRT", "3|0|1|2.5|GIFT WRAP"}))
        << "identical lines merged; the product that keeps no stock is stored too";
    EXPECT_EQ(rows("select ID, Balance, itemOnHold from Inventory order by ID"),
              (QStringList{"1|3|0", "2|5|0", "3|3|0"}));
    EXPECT_EQ(count("select count(*) from InventoryMovement where ProductID = 1 and MovementType = 2"), 1);
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_FALSE(pos().isPaymentBoxOn);
}

// A product stored with more than cents by an earlier version (19.755) is sold at its cents,
// 19.76, as the register and the product window show it: the line dialog takes Done, and its
// limits, the line, the invoice and the payment agree to the cent.
TEST_F(PosCheckoutTest, AProductStoredWithMoreThanCentsIsSoldAtItsCents) {
    const struct {
        const char* what;
        bool dialog;
        int flags;
        double lowest;
        double highest;
    } cases[] = {
        {"line dialog, the price as stored", true, Inventoried, 0, 100},
        {"line dialog, limits stored with more than cents", true, Inventoried | MarkUpDown, 19.755, 19.755},
        {"no line dialog", false, Inventoried, 0, 100},
    };
    int id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        addProduct({id, "OLD MUG", 19.755, {}, "OM" + QString::number(id), {}, {}, {}, 4.255, c.flags});
        db().sqlExecute("update Product set MaxMarkDownValue = ?, MaxMarkUpValue = ? where ID = ?",
                        {c.lowest, c.highest, id});
        db().commit();
        addLayer(id, 5, 4.0);
        Prefs::Pref_DontShowProductWindowForSearch = !c.dialog;
        QStringList dialog;
        platform::ModalSeam::setDriver([&](QWidget* w) {
            auto* d = qobject_cast<StockLineDialog*>(w);
            if (!d) {
                confirm(w);
                return;
            }
            dialog << d->field("textAdjustedSellingPrice")->text() << d->label("StaticTextSellTotal")->text();
            QTest::mouseClick(d->doneButton(), Qt::LeftButton);
            dialog << d->label("StaticTextSellingPriceNote")->text();
        });
        sell(id);
        if (c.dialog) {
            EXPECT_EQ(dialog, (QStringList{"19.76", "$19.76", ""}));
        }
        ASSERT_EQ(lines().rowCount(), 1) << "Done took the line";
        EXPECT_EQ(lines().cell(0, 4) + "|" + lines().cell(0, 6), "19.76|19.76");
        pos().checkOutProcedure();
        typeAmount("EditFieldPaymentTotalCash", "20");
        EXPECT_EQ(label("StaticTextPaymentChange"), "0.24");
        answers = {true, false};
        pay();
        const int invoice = pos().currentInvoiceID;
        EXPECT_EQ(
            rows(
                "select InvoiceTotal, InvoiceSubTotal, PaymentAmount, ChangeAmount from Invoice where ID = ?",
                {invoice}),
            QStringList{"19.76|19.76|20|0.24"});
        EXPECT_EQ(rows("select SellingPrice, LineTotal, qty from InvoiceItem where InvoiceID = ?", {invoice}),
                  QStringList{"19.76|19.76|1"});
        EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ?", {invoice}),
                  QStringList{"0|20"});
        EXPECT_EQ(lines().rowCount(), 0);
        ++id;
    }
}

TEST_F(PosCheckoutTest, SaleTypesPaymentTypesAndStock) {
    struct Case {
        const char* what;
        const char* tile;     // method chosen after cash
        double cash;          // typed cash (before the tile)
        double discountValue; // invoice discount taken off
        QString invoice;      // InvoiceType|PaymentAmount|ChangeAmount
        QStringList payments; // PaymentType|PaymentAmount
        int movements;        // sold movements of product 2
    };
    const Case cases[] = {
        {"paid exactly by cash", "", 25, 0, "0|25|0", {"0|25"}, 1},
        {"a cent short", "", 24.99, 0, "5|24.99|0", {"0|24.99"}, 0},
        {"with an invoice discount", "", 25, 1, "6|25|0", {"0|25"}, 1},
        {"VISA for the rest", "VISA", 5, 0, "0|25|0", {"0|5", "1|20"}, 1},
        {"AMEX", "AMEX", 0, 0, "0|25|0", {"8|25"}, 1},
        {"Discover", "Discover", 0, 0, "0|25|0", {"9|25"}, 1},
        {"Master", "Master", 0, 0, "0|25|0", {"2|25"}, 1},
        {"first custom method", "Custom", 0, 0, "0|25|0", {"4|25"}, 1},
        {"second custom method", "Custom2", 0, 0, "0|25|0", {"5|25"}, 1},
    };
    Prefs::Pref_CustomPaymentMethod = "Voucher";
    Prefs::Pref_CustomPaymentMethod2 = "Cheque";
    pos().Event_Activate();
    Prefs::Pref_AutoConfirmPayment = true;
    Prefs::Pref_AutoPrintReceipt = false;
    answers.clear();
    for (const Case& c : cases) {
        db().sqlExecute("delete from Invoice");
        db().sqlExecute("delete from Payment");
        db().sqlExecute("delete from InventoryMovement");
        db().sqlExecute("update Inventory set Balance = 3 where ProductID = 2");
        db().commit();
        sell(2);
        pos().posInvoiceDiscountValue = c.discountValue;
        pos().checkOutProcedure();
        if (c.cash > 0)
            typeAmount("EditFieldPaymentTotalCash", QString::number(c.cash));
        tile(c.tile);
        answers = {false}; // no print
        pay();
        EXPECT_EQ(rows("select InvoiceType, PaymentAmount, ChangeAmount from Invoice"), QStringList{c.invoice})
            << c.what;
        EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment order by ID"), c.payments) << c.what;
        EXPECT_EQ(count("select count(*) from InventoryMovement where ProductID = 2 and MovementType = 2"),
                  c.movements)
            << c.what;
        EXPECT_EQ(rows("select InvoiceItemType from InvoiceItem where InvoiceID = (select max(ID) from Invoice)"),
                  QStringList{"0"})
            << c.what;
    }
}

TEST_F(PosCheckoutTest, ProposalsPerMethodAndPartlyPaid) {
    sell(2);
    sell(2); // 50.00
    pos().checkOutProcedure();
    typeAmount("EditFieldPaymentTotalCash", "15");
    tile("VISA");
    EXPECT_EQ(text("EditFieldPaymentTotal"), "35.00");
    EXPECT_EQ(label("StaticTextPaymentType"), "VISA");
    tile("Master");
    EXPECT_EQ(label("StaticTextPaymentType"), "Master") << "a second card replaces the first";
    tile("Master");
    EXPECT_EQ(text("EditFieldPaymentTotal"), "0.00") << "the same card again switches it off";
    EXPECT_TRUE(ctl("EditFieldPaymentTotal")->isHidden());
    EXPECT_EQ(label("StaticTextPaymentApprovalCode"), "Reference");
    typeAmount("EditFieldPaymentTotalCash", "60");
    tile("VISA");
    EXPECT_EQ(text("EditFieldPaymentTotal"), "0.00") << "never a negative card proposal";
    typeAmount("EditFieldPaymentTotal", "55");
    tile("Cash");
    EXPECT_EQ(text("EditFieldPaymentTotalCash"), "-5.00");

    // Partly paid before: what is due is the rest.
    pos().posPartialPayment = platform::Currency(20);
    pos().posOutstanding = platform::Currency(30);
    pos().showCheckOutWindow();
    tile("Cash");
    EXPECT_EQ(text("EditFieldPaymentTotalCash"), "30.00");
    EXPECT_EQ(label("StaticTextPaymentChange"), "0.00");
    EXPECT_TRUE(ctl("StaticTextPaymentChangeRemains")->isHidden());
}

TEST_F(PosCheckoutTest, StoreCreditComesFromTheCustomersRowAndIsCapped) {
    addCustomer(7, 30.0);
    sell(2);
    sell(2);
    sell(2);
    sell(1); // 85.00
    pos().currentCustomerID = 7;
    // A stale caption must not count: the row says 30.
    pos().control<platform::StaticText>("stPayment_Customer_Credit")->setText("999.00");
    pos().checkOutProcedure();
    typeAmount("EditFieldPaymentTotalCash", "70");
    tile("Credit");
    EXPECT_EQ(text("EditFieldPaymentTotalCredits"), "15.00") << "what remains due, below the customer's credit";
    tile("Credit");
    typeAmount("EditFieldPaymentTotalCash", "40");
    tile("Credit");
    EXPECT_EQ(text("EditFieldPaymentTotalCredits"), "30.00") << "no more than the customer holds";

    // More than the customer holds: Pay is refused with a beep, nothing is stored.
    typeAmount("EditFieldPaymentTotalCredits", "30.01");
    const int beeps = platform::MessageBoxSeam::beeps();
    platform::MessageBoxSeam::clearShown();
    pay();
    EXPECT_GT(platform::MessageBoxSeam::beeps(), beeps);
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              QStringList{"This customer has 30.00 of credit available. Lower the Customer's Credits amount to go on."});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(count("select count(*) from Invoice"), 0);

    typeAmount("EditFieldPaymentTotalCredits", "30");
    typeAmount("EditFieldPaymentTotalCash", "55");
    answers = {true, false};
    pay();
    EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment order by ID"), (QStringList{"0|55", "7|30"}));
    EXPECT_DOUBLE_EQ(customerCredit(7), 0.0);
}

TEST_F(PosCheckoutTest, CreditWithoutACustomerIsRefused) {
    sell(1);
    pos().checkOutProcedure();
    tile("Credit");
    EXPECT_EQ(text("EditFieldPaymentTotalCredits"), "0.00");
    typeAmount("EditFieldPaymentTotalCredits", "10");
    EXPECT_EQ(field("EditFieldPaymentTotalCredits").textColor(), QColor(0xD7, 0x51, 0x4C));
    platform::MessageBoxSeam::clearShown();
    pay();
    EXPECT_EQ(count("select count(*) from Invoice"), 0);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              QStringList{"No customer is attached, so there is no credit available. Attach a customer or lower "
                          "the Customer's Credits amount to 0.00."});
}

// Amount texts that reach the payment page by paste, by keys or set by the program (a paste the
// amount field's keys would refuse is refused at the paste, so such a text is set): what is no
// payment (negative, no finite number, past the largest amount) gets one message naming its
// field at Return and again at Pay, and nothing is stored; what is a payment written in another
// form is read as the cashier meant it. Every paid invoice stored holds the sum of its payments.
TEST_F(PosCheckoutTest, PaymentTextsAreReadByOneReaderAtReturnAndPay) {
    pos().show();
    const QString range = " must be between 0.00 and 99,999,999.99.";
    enum Entry { Paste, Type, Set };
    const struct Case {
        const char* what;
        const char* tile; // method chosen first ("" none)
        const char* field;
        QString text;
        Entry entry;
        bool pressReturn;
        QString message;  // empty: taken
        QString payments = {}; // taken: the stored Payment rows, PaymentType|PaymentAmount
        const char* cash = ""; // cash typed before the amount under test
    } cases[] = {
        {"negative cash", "", "EditFieldPaymentTotalCash", "-5", Paste, false, "Cash" + range},
        {"negative cash, Return", "", "EditFieldPaymentTotalCash", "-5", Paste, true, "Cash" + range},
        {"negative cash, minus sign", "", "EditFieldPaymentTotalCash", "\u22125,00", Paste, true, "Cash" + range},
        {"negative credit, no customer", "Credit", "EditFieldPaymentTotalCredits", "-5", Paste, false,
         "Credits" + range},
        {"cash 15 and credit -5", "Credit", "EditFieldPaymentTotalCredits", "-5", Paste, true, "Credits" + range,
         {}, "15"},
        {"negative card", "VISA", "EditFieldPaymentTotal", "-5", Paste, false, "VISA" + range},
        {"no card method chosen", "", "EditFieldPaymentTotal", "100000000", Set, false,
         "Card or custom method" + range},
        {"nan", "", "EditFieldPaymentTotalCash", "nan", Paste, true, "Cash \"nan\" is not a number."},
        {"inf", "", "EditFieldPaymentTotalCash", "inf", Paste, true, "Cash \"inf\" is not a number."},
        // An exponent is refused pasted as the key e is refused typed.
        {"1e3", "", "EditFieldPaymentTotalCash", "1e3", Paste, true, "Cash \"1e3\" is not a number."},
        {"1e3, Pay", "", "EditFieldPaymentTotalCash", "1e3", Paste, false, "Cash \"1e3\" is not a number."},
        {"1e999", "", "EditFieldPaymentTotalCash", "1e999", Paste, true, "Cash \"1e999\" is not a number."},
        {"1e999 in credit", "Credit", "EditFieldPaymentTotalCredits", "1e999", Paste, true,
         "Credits \"1e999\" is not a number."},
        // Money is paid in cents: more decimals are refused aloud before anything is stored.
        {"three decimals typed", "", "EditFieldPaymentTotalCash", "19.755", Type, true,
         "Cash \"19.755\" has more than two decimals."},
        {"three decimals, Pay", "", "EditFieldPaymentTotalCash", "19.755", Type, false,
         "Cash \"19.755\" has more than two decimals."},
        {"a lone comma pasted", "", "EditFieldPaymentTotalCash", "1,234", Paste, true,
         "Cash \"1,234\" has more than two decimals."},
        {"three decimals on a card", "VISA", "EditFieldPaymentTotal", "2,505", Paste, false,
         "VISA \"2,505\" has more than two decimals."},
        {"zeros past the cents", "", "EditFieldPaymentTotalCash", "19.7500", Type, true, {}, "0|19.75"},
        {"20 nines typed", "", "EditFieldPaymentTotalCash", "99999999999999999999", Type, true, "Cash" + range},
        {"one past the largest", "", "EditFieldPaymentTotalCash", "100000000", Type, true, "Cash" + range},
        {"a letter inside", "", "EditFieldPaymentTotalCash", "12O", Paste, true, "Cash \"12O\" is not a number."},
        {"Swedish decimal comma typed", "", "EditFieldPaymentTotalCash", "25,50", Type, true, {}, "0|25.5"},
        {"Swedish grouping pasted", "", "EditFieldPaymentTotalCash", "1\u00a0234,50", Paste, true, {}, "0|1234.5"},
        {"pasted with spaces", "", "EditFieldPaymentTotalCash", " \t30 \n", Paste, false, {}, "0|30"},
        {"other digits", "", "EditFieldPaymentTotalCash", "\u0662\u0665", Paste, true, {}, "0|25"},
        {"card pasted", "VISA", "EditFieldPaymentTotal", "2,50", Paste, false, {}, "1|2.5"},
        {"the largest amount", "", "EditFieldPaymentTotalCash", "99999999,99", Type, true, {}, "0|99999999.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!pos().isPaymentBoxOn) {
            sell(3); // 2.50
            pos().checkOutProcedure();
        }
        pos().closeCheckoutWindow();
        pos().showCheckOutWindow();
        if (*c.cash)
            typeAmount("EditFieldPaymentTotalCash", c.cash);
        tile(c.tile);
        const int invoices = count("select count(*) from Invoice");
        platform::MessageBoxSeam::clearShown();
        asked.clear();
        platform::EditField& f = field(c.field);
        if (c.entry == Set) {
            f.setText(c.text);
        } else {
            f.setText(QString());
            f.editor()->setFocus();
            if (c.entry == Paste) {
                QGuiApplication::clipboard()->setText(c.text);
                const int beeps = platform::MessageBoxSeam::beeps();
                QTest::keyClick(f.editor(), Qt::Key_V, Qt::ControlModifier);
                // The paste is typed: a text holding a key the amount field refuses is refused
                // whole, aloud. The program may still set such a text, and the reader names it.
                const QString typed = platform::oneLineText(c.text);
                if (!std::all_of(typed.begin(), typed.end(),
                                 [](QChar ch) { return ModUtil::isCurrencyValue(QString(ch)); })) {
                    EXPECT_EQ(f.text(), "") << "a paste with a refused key is refused whole";
                    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
                    f.setText(c.text);
                }
            } else {
                keyClicks(f.editor(), c.text);
            }
            ASSERT_EQ(f.text(), c.text) << "the text reached the field";
        }
        if (c.pressReturn)
            returnKey(f.editor());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(platform::MessageBoxSeam::shown(), c.pressReturn ? QStringList{c.message} : QStringList{});
            if (c.pressReturn) {
                EXPECT_EQ(f.text(), c.text) << "a refused text stays to be mended";
            }
        }
        answers = {true, false};
        QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());
            EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ?",
                           {pos().currentInvoiceID}),
                      QStringList{c.payments});
        } else {
            EXPECT_EQ(platform::MessageBoxSeam::shown(),
                      c.pressReturn ? (QStringList{c.message, c.message}) : QStringList{c.message});
            EXPECT_EQ(count("select count(*) from Invoice"), invoices);
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_TRUE(pos().isPaymentBoxOn);
        }
        EXPECT_EQ(count("select count(*) from Payment where PaymentAmount <= 0"), 0);
        EXPECT_EQ(count("select count(*) from Invoice i where InvoiceType in (0, 6) and abs(PaymentAmount - "
                        "(select coalesce(sum(PaymentAmount), 0) from Payment p where p.InvoiceID = i.ID)) > 1e-9"),
                  0)
            << "a paid invoice holds the sum of its payments";
    }

    // A tile pressed after a text that is no payment leaves the text for Pay to name.
    sell(3);
    pos().checkOutProcedure();
    platform::EditField& cash = field("EditFieldPaymentTotalCash");
    cash.editor()->setFocus();
    cash.setText("nan");
    QTest::mousePress(ctl("StaticTextPaymentVISA"), Qt::LeftButton);
    EXPECT_EQ(cash.text(), "nan");
    EXPECT_EQ(text("EditFieldPaymentTotal"), "2.50");
    platform::MessageBoxSeam::clearShown();
    QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"Cash \"nan\" is not a number."});

    // A card paid over the total: the cash proposal shows the surplus as a negative amount, which
    // Pay refuses; with no cash the surplus is the change.
    typeAmount("EditFieldPaymentTotal", "5");
    tile("Cash");
    EXPECT_EQ(text("EditFieldPaymentTotalCash"), "-2.50");
    platform::MessageBoxSeam::clearShown();
    QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"Cash" + range});
    typeAmount("EditFieldPaymentTotalCash", "0");
    answers = {true, false};
    QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
    EXPECT_EQ(rows("select PaymentAmount, ChangeAmount from Invoice where ID = ?", {pos().currentInvoiceID}),
              QStringList{"5|2.5"});
    EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ?", {pos().currentInvoiceID}),
              QStringList{"1|5"});
}

// What a tile proposes is taken at its exact amount, whatever the field's display rounds: with
// Hide decimal on a whole amount shows whole (1.235) and one with cents keeps them in the
// machine's number form (19.75, or 19,75 in Swedish), and Pay stores the cents either way. An
// amount the cashier types is read as typed. Tiles and Pay are pressed with the mouse, in the C
// and the Swedish locale.
TEST_F(PosCheckoutTest, ProposalsAreTakenAtTheirExactAmountWhateverTheDisplay) {
    addProduct({4, "KAPPA", 1234.5, {}, "KP", {}, {}, {}, 0.0, 0});
    addCustomer(7, 0.0);
    pos().show();
    const struct Case {
        const char* what;
        double credit;
        std::vector<int> sold;
        QStringList steps;    // a tile's caption, or FIELD=TEXT typed into a field with Return
        const char* shown;    // the field whose text is looked at after the steps
        QString shownPlain;   // its text with Hide decimal off
        QString shownHidden;  // and on, in the C locale
        QStringList payments; // PaymentType|PaymentAmount
        double creditLeft;
    } cases[] = {
        {"credit with cents below the total",
         19.75,
         {1, 1, 1},
         {"Credit", "Cash"},
         "EditFieldPaymentTotalCredits",
         "19.75",
         "19.75",
         {"0|10.25", "7|19.75"},
         0.0},
        {"the cash rest of a credit with cents",
         19.75,
         {1, 1, 1},
         {"Credit", "Cash"},
         "EditFieldPaymentTotalCash",
         "10.25",
         "10.25",
         {"0|10.25", "7|19.75"},
         0.0},
        {"the cash rest of a credit that no double subtracts exactly",
         19.81,
         {1, 1, 1},
         {"Credit", "Cash"},
         "EditFieldPaymentTotalCash",
         "10.19",
         "10.19",
         {"0|10.19", "7|19.81"},
         0.0},
        {"cash typed after a credit with cents",
         19.75,
         {1, 1, 1},
         {"Credit", "EditFieldPaymentTotalCash=11"},
         "EditFieldPaymentTotalCredits",
         "19.75",
         "19.75",
         {"0|11", "7|19.75"},
         0.0},
        {"credit above a total with cents",
         50.0,
         {1, 1, 1, 3},
         {"Credit"},
         "EditFieldPaymentTotalCredits",
         "32.50",
         "32.50",
         {"7|32.5"},
         17.5},
        {"a credit of thousands with cents",
         1234.5,
         {4, 1},
         {"Credit", "Cash"},
         "EditFieldPaymentTotalCredits",
         "1,234.50",
         "1234.50",
         {"0|10", "7|1234.5"},
         0.0},
        {"a whole credit of thousands",
         1235.0,
         {4, 1},
         {"Credit", "Cash"},
         "EditFieldPaymentTotalCredits",
         "1,235.00",
         "1.235",
         {"0|9.5", "7|1235"},
         0.0},
        {"a total of thousands with cents in cash",
         0.0,
         {4, 3},
         {"Cash"},
         "EditFieldPaymentTotalCash",
         "1,237.00",
         "1.237",
         {"0|1237"},
         0.0},
        {"a card for a total with cents",
         0.0,
         {4, 1},
         {"VISA"},
         "EditFieldPaymentTotal",
         "1,244.50",
         "1244.50",
         {"1|1244.5"},
         0.0},
        {"cents typed into the credit",
         19.75,
         {1, 1, 1},
         {"Credit", "EditFieldPaymentTotalCredits=19.75", "Cash"},
         "EditFieldPaymentTotalCredits",
         "19.75",
         "19.75",
         {"0|10.25", "7|19.75"},
         0.0},
        {"a whole amount typed over a proposal",
         19.75,
         {1, 1, 1},
         {"Credit", "EditFieldPaymentTotalCredits=19", "Cash"},
         "EditFieldPaymentTotalCash",
         "11.00",
         "11",
         {"0|11", "7|19"},
         0.75},
    };
    const std::map<QString, const char*> tiles = {{"Credit", "StaticTextPaymentCustomerCredit"},
                                                  {"Cash", "StaticTextPaymentCash"},
                                                  {"VISA", "StaticTextPaymentVISA"}};
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Swedish, QLocale::Sweden)}) {
        ScopedLocale inLocale(locale);
        for (const bool hide : {false, true}) {
            Prefs::Pref_HideDecimal = hide;
            for (const Case& c : cases) {
                SCOPED_TRACE(QString("%1, Hide decimal %2, %3")
                                 .arg(locale.name())
                                 .arg(hide)
                                 .arg(c.what)
                                 .toStdString());
                db().sqlExecute("update Customers set credit = ? where ID = 7", {c.credit});
                db().commit();
                for (int id : c.sold)
                    sell(id);
                pos().currentCustomerID = 7;
                pos().checkOutProcedure();
                ASSERT_TRUE(pos().isPaymentBoxOn);
                for (const QString& step : c.steps) {
                    if (step.contains('='))
                        typeAmount(step.section('=', 0, 0).toLatin1().constData(), step.section('=', 1));
                    else
                        QTest::mouseClick(ctl(tiles.at(step)), Qt::LeftButton);
                }
                // An amount with cents is written with the locale's decimal sign.
                QString hidden = c.shownHidden;
                if (hidden.contains(QRegularExpression("^\\d+\\.\\d\\d$")))
                    hidden.replace('.', locale.decimalPoint());
                EXPECT_EQ(text(c.shown), hide ? hidden : c.shownPlain);
                EXPECT_NE(field("EditFieldPaymentTotalCredits").textColor(), QColor(0xD7, 0x51, 0x4C));
                platform::MessageBoxSeam::clearShown();
                answers = {true, false};
                QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
                EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty())
                    << platform::MessageBoxSeam::shown().join('|').toStdString();
                EXPECT_EQ(
                    rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ? order by ID",
                         {pos().currentInvoiceID}),
                    c.payments);
                EXPECT_DOUBLE_EQ(customerCredit(7), c.creditLeft);
                if (pos().isPaymentBoxOn)
                    pos().startOver();
            }

            // More than the customer holds is refused, and the message names the exact credit.
            db().sqlExecute("update Customers set credit = 19.75 where ID = 7");
            db().commit();
            sell(1);
            sell(1);
            sell(1);
            pos().currentCustomerID = 7;
            pos().checkOutProcedure();
            QTest::mouseClick(ctl("StaticTextPaymentCustomerCredit"), Qt::LeftButton);
            typeAmount("EditFieldPaymentTotalCredits", "20");
            const int invoices = count("select count(*) from Invoice");
            platform::MessageBoxSeam::clearShown();
            QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
            EXPECT_EQ(platform::MessageBoxSeam::shown(),
                      QStringList{"This customer has " + QString(hide ? "19,75" : "19.75") +
                                  " of credit available. Lower the Customer's Credits amount to go on."});
            EXPECT_EQ(count("select count(*) from Invoice"), invoices);
            pos().startOver();
        }
    }
    Prefs::Pref_HideDecimal = false;
}

TEST_F(PosCheckoutTest, AmountFieldKeys) {
    // Return moves the focus only in the active window: a window an earlier test left active
    // must not take it.
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    sell(2);
    pos().checkOutProcedure();
    platform::EditField& cash = field("EditFieldPaymentTotalCash");
    typeAmount("EditFieldPaymentTotalCash", "1234.5");
    EXPECT_EQ(cash.text(), "1,234.50");
    EXPECT_EQ(cash.selStart(), cash.text().size());
    EXPECT_EQ(label("StaticTextPaymentChange"), "1,209.50");
    for (int key : {int(Qt::Key_Minus), int(Qt::Key_A), int(Qt::Key_Tab), int(Qt::Key_Left)}) {
        cash.setText("5");
        keyClick(cash.editor(), key, key == Qt::Key_Minus ? "-" : key == Qt::Key_A ? "a" : QString());
        EXPECT_EQ(cash.text(), "5") << key;
    }
    keyClick(cash.editor(), Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(cash.text(), "0");
    EXPECT_EQ(cash.selText(), "0");
    EXPECT_EQ(label("StaticTextPaymentChangeRemains"), "(-25.00)");
    typeAmount("EditFieldPaymentTotalCash", "abc");
    EXPECT_EQ(cash.text(), "0.00");
    // Return in the reference fields moves on to the card number.
    returnKey(field("EditFieldPaymentApprovalCode").editor());
    EXPECT_TRUE(field("EditFieldPaymentCardNumber").editor()->hasFocus() || QApplication::focusWidget() == nullptr);
}

// The cashier types 35 into an amount, sees the mistake, double-clicks the amount and types 7:
// the amount is 7, and 7 is what Pay stores, in each of the three amount fields. The single
// click keeps the caret where it is, and Ctrl+A after it selects the whole amount.
TEST_F(PosCheckoutTest, AnAmountDoubleClickedWhileItHasTheFocusIsRetypedWhole) {
    addProduct({10, "PIN", 7.0, {}, "PN", {}, {}, {}, 1.0, 0});
    const int customer = addCustomer(5, 50);
    pos().show();
    const struct {
        const char* tile;
        const char* field;
        const char* payment; // the stored Payment row, PaymentType|PaymentAmount
    } cases[] = {
        {"Cash", "EditFieldPaymentTotalCash", "0|7"},
        {"VISA", "EditFieldPaymentTotal", "1|7"},
        {"Credit", "EditFieldPaymentTotalCredits", "7|7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The register is active again once the last sale's questions are answered.
        pos().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
        sell(10);
        pos().currentCustomerID = customer;
        pos().checkOutProcedure();
        if (QString(c.tile) != "Cash")
            typeAmount("EditFieldPaymentTotalCash", "0");
        tile(c.tile);
        QWidget* ed = field(c.field).editor();
        QTest::mouseClick(ed, Qt::LeftButton, {}, QPoint(60, 12));
        ASSERT_TRUE(ed->hasFocus());
        QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ed, "35");
        QTest::mouseClick(ed, Qt::LeftButton, {}, QPoint(60, 12));
        EXPECT_EQ(field(c.field).selLength(), 0) << "a single click moves nothing";
        QTest::mouseDClick(ed, Qt::LeftButton, {}, QPoint(60, 12));
        QTest::keyClicks(ed, "7");
        EXPECT_EQ(field(c.field).text(), "7");
        QTest::mouseClick(ed, Qt::LeftButton, {}, QPoint(60, 12));
        QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(field(c.field).selText(), "7");
        answers = {true, false};
        QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
        EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty()) << platform::MessageBoxSeam::shown().join("|").toStdString();
        EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ?", {pos().currentInvoiceID}),
                  QStringList{c.payment});
        EXPECT_EQ(rows("select PaymentAmount, ChangeAmount from Invoice where ID = ?", {pos().currentInvoiceID}),
                  QStringList{"7|0"});
    }
}

// With manual adjustment off the card amount is greyed: a click on it beeps and says why, and
// what is typed or pasted next lands in no field (not in the approval code that had the focus).
TEST_F(PosCheckoutTest, AClickOnTheGreyedCardAmountSaysWhyAndTheKeysReachNoField) {
    Prefs::Pref_CashlessFieldEditable = false;
    ctl("EditFieldPaymentTotal")->setEnabled(false);
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    sell(1);
    pos().checkOutProcedure();
    tile("VISA");
    platform::EditField& card = field("EditFieldPaymentTotal");
    platform::EditField& approval = field("EditFieldPaymentApprovalCode");
    ASSERT_EQ(card.text(), "10.00");
    ASSERT_TRUE(approval.editor()->hasFocus());
    EXPECT_EQ(label("StaticTextPaymentNote"), "");
    const int beeps = platform::MessageBoxSeam::beeps();
    QTest::mouseClick(card.editor(), Qt::LeftButton, {}, QPoint(60, 12));
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_EQ(label("StaticTextPaymentNote"),
              "This amount follows the total: manual adjustment is off in Company Setup.");
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus, approval.editor());
    QGuiApplication::clipboard()->setText("5");
    QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(focus, "5");
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 3) << "the paste and the key are refused aloud";
    EXPECT_EQ(approval.text(), "");
    EXPECT_EQ(card.text(), "10.00");
    // Back in the approval code by a click, the note goes and typing lands there.
    QTest::mouseClick(approval.editor(), Qt::LeftButton);
    EXPECT_EQ(label("StaticTextPaymentNote"), "");
    QTest::keyClicks(approval.editor(), "A1");
    EXPECT_EQ(approval.text(), "A1");
    answers = {true, false};
    QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
    EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ?", {pos().currentInvoiceID}),
              QStringList{"1|10"});
}

// The change and the amount still due follow the amounts as they are typed, with no Return:
// by keys, by Tab out of a field and by a click on a tile.
TEST_F(PosCheckoutTest, ChangeFollowsTheAmountsAsTheyAreTyped) {
    addProduct({9, "COAT", 289.72, {}, "CT9", {}, {}, {}, 100.0, 0});
    sell(9);
    pos().show();
    pos().checkOutProcedure();
    platform::EditField& cash = field("EditFieldPaymentTotalCash");
    QTest::mouseClick(cash.editor(), Qt::LeftButton);
    cash.selectAll();
    struct Step {
        const char* typed; // keys typed into the cash field, "\b" for Backspace
        const char* change;
        const char* remains; // empty: hidden
    };
    const Step steps[] = {
        {"3", "0.00", "(-286.72)"},
        {"00", "10.28", ""},
        {"\b", "0.00", "(-259.72)"},
        {"0.5", "10.78", ""},
        // A third decimal is no amount Pay takes: until it goes, the cash counts for nothing.
        {"55", "0.00", "(-289.72)"},
        {"\b", "10.83", ""},
    };
    for (const Step& st : steps) {
        for (QChar c : QString(st.typed)) {
            if (c == '\b')
                QTest::keyClick(cash.editor(), Qt::Key_Backspace);
            else
                QTest::keyClicks(cash.editor(), QString(c));
        }
        SCOPED_TRACE(cash.text().toStdString());
        EXPECT_EQ(label("StaticTextPaymentChange"), st.change);
        EXPECT_EQ(ctl("StaticTextPaymentChangeRemains")->isVisibleTo(&pos()), QString(st.remains) != "");
        if (QString(st.remains) != "") {
            EXPECT_EQ(label("StaticTextPaymentChangeRemains"), st.remains);
        }
    }
    QTest::keyClick(cash.editor(), Qt::Key_Tab);
    EXPECT_EQ(label("StaticTextPaymentChange"), "10.83");

    // A click on the VISA tile proposes nothing more, since cash covers the sale; a card amount
    // typed after a smaller cash amount shows the change at once.
    QTest::mousePress(ctl("StaticTextPaymentVISA"), Qt::LeftButton);
    EXPECT_EQ(text("EditFieldPaymentTotal"), "0.00");
    cash.setText("200");
    EXPECT_EQ(label("StaticTextPaymentChangeRemains"), "(-89.72)");
    platform::EditField& card = field("EditFieldPaymentTotal");
    card.selectAll();
    QTest::keyClicks(card.editor(), "100");
    EXPECT_EQ(label("StaticTextPaymentChange"), "10.28");
    answers = {true, false};
    pay();
    EXPECT_EQ(rows("select PaymentAmount, ChangeAmount from Invoice"), QStringList{"300|10.28"});
}

TEST_F(PosCheckoutTest, FunctionKeyLabelsChooseTheirCaptionAsTheSecondCustomMethod) {
    for (const char* name : {"stFunctionF2", "stFunctionF10"}) {
        sell(2);
        pos().checkOutProcedure();
        tile("Custom");
        ASSERT_TRUE(pos().isCustomPaymentMethod1Selected);
        QTest::mousePress(ctl(name), Qt::LeftButton);
        EXPECT_FALSE(pos().isCustomPaymentMethod1Selected) << name;
        EXPECT_EQ(label("StaticTextPaymentType"), QString(name).mid(10)) << name;
        EXPECT_EQ(text("EditFieldPaymentTotal"), "25.00") << name;
        answers = {true, false};
        pay();
        EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ?", {pos().currentInvoiceID}),
                  QStringList{"5|25"})
            << name;
    }
}

// A custom method is its tile's, whatever it is called: named like a card, like cash or like the
// other custom method, a press of its tile chooses it and Pay stores its own payment type.
TEST_F(PosCheckoutTest, ACustomMethodNamedLikeAnotherIsStoredAsItsOwn) {
    const struct {
        const char* custom1;
        const char* custom2;
        const char* pressed; // the tiles pressed, in order
        const char* shown;   // the method the page shows after the last press
        QStringList payments;
    } cases[] = {
        {"VISA", "Cheque", "StaticTextPaymentCustom", "VISA", {"4|25"}},
        {"Voucher", "Cash", "StaticTextPaymentCustom2", "Cash", {"5|25"}},
        {"Gift", "Gift", "StaticTextPaymentCustom StaticTextPaymentCustom2", "Gift", {"5|25"}},
        {"Gift", "Gift", "StaticTextPaymentCustom2 StaticTextPaymentCustom", "Gift", {"4|25"}},
    };
    Prefs::Pref_AutoConfirmPayment = true;
    Prefs::Pref_AutoPrintReceipt = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.custom1) + " / " + c.custom2 + " / " + c.pressed);
        Prefs::Pref_CustomPaymentMethod = c.custom1;
        Prefs::Pref_CustomPaymentMethod2 = c.custom2;
        pos().Event_Activate();
        sell(2);
        pos().checkOutProcedure();
        for (const QString& name : QString(c.pressed).split(' '))
            QTest::mousePress(ctl(name.toLatin1().constData()), Qt::LeftButton);
        EXPECT_EQ(label("StaticTextPaymentType"), c.shown);
        EXPECT_EQ(text("EditFieldPaymentTotal"), "25.00") << "the other method replaced, not switched off";
        EXPECT_EQ(text("EditFieldPaymentTotalCash"), "0.00");
        answers = {false};
        pay();
        EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ?", {pos().currentInvoiceID}),
                  c.payments);
    }
}

TEST_F(PosCheckoutTest, CardNumberShortcutPaysThisSaleAndKeepsOnlyFourDigits) {
    sell(2);
    pos().checkOutProcedure();
    tile("VISA");
    typeAmount("EditFieldPaymentTotal", "24.99");
    platform::EditField& number = field("EditFieldPaymentCardNumber");
    number.setText("4111111111111111");
    keyClick(number.editor(), Qt::Key_P, "p");
    EXPECT_EQ(count("select count(*) from Invoice"), 0) << "a cent short beeps";
    EXPECT_EQ(number.text(), "4111111111111111") << "p is not typed";
    field("EditFieldPaymentTotal").setText("-25");
    platform::MessageBoxSeam::clearShown();
    keyClick(number.editor(), Qt::Key_P, "p");
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"VISA must be between 0.00 and 99,999,999.99."});
    EXPECT_EQ(count("select count(*) from Invoice"), 0);
    typeAmount("EditFieldPaymentTotal", "25");
    answers = {true, false};
    keyClick(number.editor(), Qt::Key_P, "p");
    EXPECT_EQ(rows("select CreditCardNumber, PaymentAmount from Invoice"), QStringList{"************1111|25"});
    EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment"), QStringList{"1|25"})
        << "the stored parts are this sale's";
}

// A card number pasted is typed, but its characters are text: a "p" among them settles nothing
// and is a letter the field refuses, so the paste is refused whole, aloud. The typed "p" still
// settles the sale.
TEST_F(PosCheckoutTest, APastedCardNumberIsTypedAndItsPSettlesNothing) {
    sell(2);
    pos().checkOutProcedure();
    tile("VISA");
    typeAmount("EditFieldPaymentTotal", "25");
    platform::EditField& number = field("EditFieldPaymentCardNumber");
    QWidget* editor = number.editor();
    answers = {true, false};
    for (const auto road : {pasteroads::Road::CtrlV, pasteroads::Road::ShiftInsert}) {
        SCOPED_TRACE(pasteroads::roadName(road));
        number.setText(QString());
        const int beeps = platform::MessageBoxSeam::beeps();
        pasteroads::pasteBy(road, editor, editor, "4111p");
        EXPECT_EQ(count("select count(*) from Invoice"), 0);
        EXPECT_EQ(number.text(), "");
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
        pasteroads::pasteBy(road, editor, editor, "4111111111111111\n");
        EXPECT_EQ(number.text(), "4111111111111111");
    }
    keyClick(editor, Qt::Key_P, "p");
    EXPECT_EQ(rows("select CreditCardNumber, PaymentAmount from Invoice"),
              QStringList{"************1111|25"});
}

TEST_F(PosCheckoutTest, QuestionsPrintingAndKeptScreen) {
    Prefs::Pref_AutoClearScreen = false;
    Prefs::Pref_PageSize = "RECEIPT";
    sell(1);
    pos().checkOutProcedure();
    tile("Cash");
    answers = {false};
    pay();
    EXPECT_EQ(count("select count(*) from Invoice"), 0) << "No to the confirmation stores nothing";
    EXPECT_TRUE(pos().isPaymentBoxOn);
    answers = {true, true, true};
    asked.clear();
    pay();
    EXPECT_EQ(asked, (QStringList{"Confirm Transaction?", "Print Invoice?", "Do you want to print another copy?"}));
    EXPECT_EQ(printJobs(), 2);
    EXPECT_TRUE(pos().justCheckedOut);
    EXPECT_FALSE(ctl("ListBoxLine")->isEnabled());
    EXPECT_FALSE(ctl("cmdCheckOut")->isEnabled());
    EXPECT_TRUE(pos().startOver());
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_FALSE(platform::MessageBoxSeam::shown().contains("Are you sure you want to cancel the transaction?"));

    // All automatic: no dialog and one copy; with a login at every sale, the login page.
    Prefs::Pref_AutoConfirmPayment = Prefs::Pref_AutoPrintReceipt = Prefs::Pref_DisableReprintMsg = true;
    Prefs::Pref_LoginEverySale = true;
    asked.clear();
    sell(1);
    pos().checkOutProcedure();
    tile("Cash");
    pay();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(printJobs(), 3);
    EXPECT_FALSE(Prefs::isPosLogin);
}

// Whatever ends a sale (a checkout that clears the screen, one that keeps it until Start Over, a
// hold, Resume of another held sale) ends all of its values: the next sale stores none of the
// discount preset, tax exemption, customer, memo or card fields of the one before. A resumed
// sale goes on with its own preset.
TEST_F(PosCheckoutTest, EverySaleStartsClean) {
    Prefs::Pref_TaxRate = 1.1;
    Prefs::Pref_DiscountPreset_1 = 15;
    auto* preset = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 0);
    preset->setText("15%");
    addCustomer(7, 0.0);
    pos().show();
    const auto hold = [this] {
        platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
        platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
        QTest::mouseClick(ctl("cmdSave"), Qt::LeftButton);
    };
    const auto resume = [this](int invoiceID) {
        QTest::mouseClick(ctl("cmdFindInvoice"), Qt::LeftButton);
        QTest::mouseClick(ctl("cmdShowSavedInvoice"), Qt::LeftButton);
        auto* held = pos().control<platform::ListBox>("ListBoxInvoice");
        for (int row = 0; row < held->rowCount(); ++row)
            if (held->cell(row, 0).toInt() == invoiceID)
                held->setListIndex(row);
        QTest::mouseClick(ctl("cmdResumeInvoice"), Qt::LeftButton);
        ASSERT_TRUE(pos().isResumingInvoice);
    };
    // A sale with a value of every kind: 15 % off, exempt from tax, a customer and a memo.
    const auto dressedSale = [&] {
        sell(1);
        pos().cmdInvoiceDiscount1_MouseUp(preset, 0, 0);
        pos().stTaxExempt_MouseDown(0, 0);
        pos().currentCustomerID = 7;
        field("EditFieldPaymentMemo").setText("gift wrap it");
        ASSERT_EQ(label("StaticTextTotal"), "8.50");
    };
    const auto payByCard = [this] {
        pos().checkOutProcedure();
        QTest::mouseClick(ctl("StaticTextPaymentVISA"), Qt::LeftButton);
        field("EditFieldPaymentApprovalCode").setText("A1");
        field("EditFieldPaymentCardNumber").setText("4111111111111111");
        answers = {true, false};
        QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
    };
    const auto payCash = [this] {
        pos().checkOutProcedure();
        QTest::mouseClick(ctl("StaticTextPaymentCash"), Qt::LeftButton);
        answers = {true, false};
        QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
    };
    const struct Case {
        const char* what;
        std::function<void()> end;
    } cases[] = {
        {"checkout clearing the screen",
         [&] {
             Prefs::Pref_AutoClearScreen = true;
             payByCard();
         }},
        {"checkout keeping the screen, then Start Over",
         [&] {
             Prefs::Pref_AutoClearScreen = false;
             payByCard();
             ASSERT_TRUE(pos().justCheckedOut);
             pos().cmdStartOver_MouseUp(0, 0);
         }},
        {"hold", hold},
        {"hold, then Resume of another held sale", [&] {
             const int other = count("select ID from Invoice where InvoiceType = 4 and DiscountPresetValue = 0");
             hold();
             resume(other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool resumes = QString(c.what).contains("Resume");
        if (resumes) {
            // The other held sale: plain, with nothing of its own.
            sell(2);
            hold();
        }
        dressedSale();
        c.end();
        if (!resumes)
            sell(2);
        payCash();
        EXPECT_EQ(rows("select DiscountPresetValue, DiscountValue, TaxApplied, TaxReceived, CustomerID, Memo, "
                       "CreditCardNumber, ApprovalCode, InvoiceType, InvoiceTotal from Invoice where ID = ?",
                       {pos().currentInvoiceID}),
                  QStringList{"0|0|1.1|2.5|0||||0|27.5"});
        pos().startOver();
    }

    // The sale held with its preset is resumed with it.
    dressedSale();
    hold();
    resume(count("select max(ID) from Invoice where InvoiceType = 4"));
    EXPECT_EQ(pos().posDiscountPreset, 15);
}

TEST_F(PosCheckoutTest, CheckOutEntryRefusals) {
    Prefs::Pref_RemindCustomerAttachment = true;
    pos().checkOutProcedure();
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"Attach customer please"});
    EXPECT_FALSE(pos().isPaymentBoxOn);
    Prefs::Pref_RemindCustomerAttachment = false;
    pos().checkOutProcedure();
    EXPECT_FALSE(pos().isPaymentBoxOn) << "no lines, no page";
    sell(1);
    pos().isFindingInvoice = true;
    const int beeps = platform::MessageBoxSeam::beeps();
    pos().checkOutProcedure();
    EXPECT_FALSE(pos().isPaymentBoxOn);
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps);
    pos().isFindingInvoice = false;
    checkOutButton();
    EXPECT_TRUE(pos().isPaymentBoxOn);
    checkOutButton();
    EXPECT_FALSE(pos().isPaymentBoxOn) << "the button toggles the page";
    EXPECT_EQ(page(), 1);
    pos().isRefunding = true;
    pos().checkOutProcedure();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1) << "refund mode without a refund total";
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(PosCheckoutTest, AFailedInsertLeavesNoRowOfTheSaleAndTheSaleOnScreen) {
    db().sqlExecute("create trigger refuseLine before insert on InvoiceItem when new.ProductID = 3 "
                    "begin select raise(abort, 'line refused'); end");
    db().commit();
    sell(1);
    sell(3);
    pos().checkOutProcedure();
    tile("Cash");
    answers = {true};
    platform::MessageBoxSeam::clearShown();
    pay();
    const QStringList shown = platform::MessageBoxSeam::shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().startsWith("Database Error: ")) << shown.front().toStdString();
    for (const char* table : {"Invoice", "InvoiceRelation", "Payment", "InvoiceItem", "InventoryMovement"})
        EXPECT_EQ(count(QString("select count(*) from ") + table), 0) << table;
    EXPECT_EQ(rows("select Balance from Inventory where ProductID = 1 order by ID"), (QStringList{"5", "5"}));
    EXPECT_EQ(pos().currentInvoiceID, -1);
    EXPECT_EQ(lines().rowCount(), 2) << "the sale stays on screen";
    EXPECT_EQ(printJobs(), 0);
    EXPECT_EQ(asked, QStringList{"Confirm Transaction?"});
}

// Counts the times the connection's statements found the file held and waited for it; each wait
// gives up after the connection's own busy timeout, as the engine's handler would.
class BusyWaits {
  public:
    BusyWaits(sqlite3* db, int timeoutMs) : db_(db), timeoutMs_(timeoutMs) {
        sqlite3_busy_handler(db, onBusy, this);
    }
    ~BusyWaits() { sqlite3_busy_timeout(db_, timeoutMs_); }
    int count() const { return waits_; }

  private:
    static int onBusy(void* self, int tries) {
        auto* b = static_cast<BusyWaits*>(self);
        if (tries == 0) {
            ++b->waits_;
            b->since_.start();
        }
        if (b->since_.elapsed() >= b->timeoutMs_)
            return 0;
        QThread::msleep(2);
        return 1;
    }
    sqlite3* db_;
    int timeoutMs_;
    int waits_ = 0;
    QElapsedTimer since_;
};

// Another process (a backup copy, the shell) holds the file while the cashier presses Pay: the
// save waits once, at its begin, and one that cannot begin runs nothing more, reports once and
// stores nothing; the next Pay stores the sale once.
TEST_F(PosCheckoutTest, PayWaitsOutAShortLockAndALongLockReportsOnceAndStoresNothing) {
    using namespace std::chrono_literals;
    const struct {
        const char* name;
        FileLock::Kind kind;
        std::chrono::milliseconds hold;
        int timeoutMs;
        bool stored;
    } cases[] = {
        {"short lock", FileLock::Write, 300ms, platform::Database::DefaultBusyTimeoutMs, true},
        {"long lock", FileLock::Write, 1500ms, 200, false},
        {"long lock that keeps reads out too", FileLock::Exclusive, 1500ms, 200, false},
    };
    for (const auto& c : cases) {
        db().setBusyTimeout(c.timeoutMs);
        for (const char* table : {"Invoice", "Payment", "InvoiceItem", "InvoiceRelation"})
            db().sqlExecute(QString("delete from ") + table);
        db().commit();
        sell(1);
        pos().checkOutProcedure();
        tile("Cash");
        answers = {true, false}; // confirm, no print
        platform::MessageBoxSeam::clearShown();
        {
            FileLock other(databasePath(), Secrets::dbKey(), c.kind, c.hold);
            ASSERT_TRUE(other.held()) << c.name;
            BusyWaits waits(db().handle(), c.timeoutMs);
            pay();
            EXPECT_EQ(waits.count(), 1) << c.name;
        }
        const QStringList shown = platform::MessageBoxSeam::shown();
        if (c.stored) {
            EXPECT_EQ(shown, QStringList()) << c.name;
            EXPECT_EQ(rows("select ID, InvoiceTotal from Invoice"), QStringList{"1|10"}) << c.name;
            EXPECT_EQ(lines().rowCount(), 0) << c.name;
            continue;
        }
        EXPECT_EQ(shown, QStringList{"Database Error: 5\n\ndatabase is locked"}) << c.name;
        for (const char* table : {"Invoice", "Payment", "InvoiceItem", "InvoiceRelation"})
            EXPECT_EQ(count(QString("select count(*) from ") + table), 0) << c.name << " " << table;
        EXPECT_EQ(lines().rowCount(), 1) << c.name << ": the sale stays on screen";
        platform::MessageBoxSeam::clearShown();
        answers = {true, false};
        pay();
        EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList()) << c.name;
        EXPECT_EQ(rows("select InvoiceTotal from Invoice"), QStringList{"10"}) << c.name;
        EXPECT_EQ(count("select count(*) from InvoiceItem"), 1) << c.name;
        EXPECT_EQ(lines().rowCount(), 0) << c.name;
    }
}

TEST_F(PosCheckoutTest, CustomNumberingSkipsTakenNumbersAndAnUnreadableCounterFails) {
    Prefs::Pref_UseCustomInvoiceNumber = true;
    Prefs::Pref_AutoConfirmPayment = true;
    db().sqlExecute("update InvoiceNumber set InvoiceID = 100");
    db().sqlExecute("insert into Invoice (ID, InvoiceType) values (100, 0)");
    db().commit();
    sell(1);
    pos().checkOutProcedure();
    tile("Cash");
    answers = {false};
    pay();
    EXPECT_EQ(pos().currentInvoiceID, 101);
    EXPECT_EQ(count("select InvoiceID from InvoiceNumber"), 102);

    db().sqlExecute("delete from InvoiceNumber");
    db().commit();
    sell(1);
    pos().checkOutProcedure();
    tile("Cash");
    answers = {false};
    platform::MessageBoxSeam::clearShown();
    pay();
    EXPECT_EQ(count("select count(*) from Invoice"), 2);
    EXPECT_EQ(lines().rowCount(), 1);
    ASSERT_EQ(platform::MessageBoxSeam::shown().size(), 1);
    EXPECT_TRUE(platform::MessageBoxSeam::shown()[0].startsWith("The invoice counter is missing"))
        << platform::MessageBoxSeam::shown()[0].toStdString();
}

// Prices including both taxes: each line's taxes come out of its price together, as they are
// put on a price before tax (12.19 = 10.20 + 7.5 % + 12 % of 10.20), each line's net and taxes
// add up to its price, and the sale stores the sums. Awkward prices show where the cent of
// rounding goes; a tax a product is exempt from, or the second tax off, leaves the other alone.
TEST_F(PosCheckoutTest, BothTaxesComeOutOfAPriceIncludingThemTogether) {
    // No cost: a line's margin is its net.
    addProduct({40, "MUG", 1.0, {}, "MUG", {}, {}, {}, 0.0, 0});
    addProduct({41, "BOOK", 1.0, {}, "BOOK", {}, {}, {}, 0.0, Exempt1});
    addProduct({42, "PEN", 1.0, {}, "PEN", {}, {}, {}, 0.0, Exempt2});
    addProduct({43, "CUP", 1.0, {}, "CUP", {}, {}, {}, 0.0, 0});
    struct Line {
        int product;
        double price;
    };
    struct Case {
        const char* what;
        bool tax2;
        std::vector<Line> lines;
        const char* invoice; // InvoiceTotal|InvoiceSubTotal|TaxReceived|Tax2Received|Margin
        QStringList items;   // LineTotal|Margin
    };
    const Case cases[] = {
        {"12.19", true, {{40, 12.19}}, "12.19|10.2|0.77|1.22|10.2", {"12.19|10.2"}},
        {"11.95", true, {{40, 11.95}}, "11.95|10|0.75|1.2|10", {"11.95|10"}},
        {"two lines, their taxes summed",
         true,
         {{40, 12.19}, {43, 11.95}},
         "24.14|20.2|1.52|2.42|20.2",
         {"12.19|10.2", "11.95|10"}},
        // 0.04: tax 2 takes the cent both taxes round away from; 0.22: tax 1 does.
        {"cents rounded away", true, {{40, 0.04}, {43, 0.22}}, "0.26|0.21|0.02|0.03|0.21", {"0.04|0.03", "0.22|0.18"}},
        // 0.08: tax 1 gives back the cent both taxes round up to; 0.15: tax 2 does.
        {"cents rounded up", true, {{40, 0.08}, {43, 0.15}}, "0.23|0.2|0.01|0.02|0.2", {"0.08|0.07", "0.15|0.13"}},
        {"a large price", true, {{40, 1234.56}}, "1234.56|1033.1|77.49|123.97|1033.1", {"1234.56|1033.1"}},
        {"the second tax off", false, {{40, 12.19}}, "12.19|11.34|0.85|0|11.34", {"12.19|11.34"}},
        {"exempt from tax 1", true, {{41, 12.19}}, "12.19|10.88|0|1.31|10.88", {"12.19|10.88"}},
        {"exempt from tax 2", true, {{42, 12.19}}, "12.19|11.34|0.85|0|11.34", {"12.19|11.34"}},
        {"an exempt line beside a taxed one",
         true,
         {{41, 11.95}, {40, 11.95}},
         "23.9|20.67|0.75|2.48|20.67",
         {"11.95|10.67", "11.95|10"}},
    };
    for (const Case& c : cases) {
        ratesBefore(true, c.tax2);
        for (const Line& l : c.lines) {
            db().sqlExecute("update Product set SellingPrice = ? where ID = ?", {l.price, l.product});
            db().commit();
            sell(l.product);
        }
        payInCash();
        const int id = pos().currentInvoiceID;
        EXPECT_EQ(rows("select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received, Margin from Invoice "
                       "where ID = ?",
                       {id}),
                  QStringList{c.invoice})
            << c.what;
        EXPECT_EQ(rows("select LineTotal, Margin from InvoiceItem where InvoiceID = ? order by ID", {id}), c.items)
            << c.what;
        EXPECT_EQ(rows("select PaymentAmount from Payment where InvoiceID = ?", {id}),
                  QStringList{QString(c.invoice).section('|', 0, 0)})
            << c.what;
    }
}

// A day of register sales: a card amount and a store-credit amount above the total are let
// through and their surplus is paid out of the drawer, so the day end takes it off the Cash line
// and its break down adds up to what was received.
TEST_F(PosCheckoutTest, TheDayEndTakesChangeOfCardAndCreditSalesOffTheCashLine) {
    const platform::FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(11, 0)));
    const int customer = addCustomer(9, 50);
    const auto checkOut = [&](int product, const char* tileName, const char* field, const char* amount) {
        sell(product);
        if (QString(tileName) == "Credit")
            pos().currentCustomerID = customer;
        pos().checkOutProcedure();
        typeAmount("EditFieldPaymentTotalCash", "0");
        tile(tileName);
        typeAmount(field, amount);
        answers = {true, false}; // confirm, no print
        pay();
    };
    checkOut(2, "VISA", "EditFieldPaymentTotal", "30");          // HAT 25: 5 change
    checkOut(1, "Credit", "EditFieldPaymentTotalCredits", "12"); // SHIRT 10: 2 change
    checkOut(1, "Cash", "EditFieldPaymentTotalCash", "20");      // SHIRT 10: 10 change
    EXPECT_EQ(rows("select i.InvoiceTotal, i.ChangeAmount, p.PaymentType, p.PaymentAmount from Invoice i "
                   "join Payment p on p.InvoiceID = i.ID order by i.ID"),
              (QStringList{"25|5|1|30", "10|2|7|12", "10|10|0|20"}));
    EXPECT_DOUBLE_EQ(customerCredit(customer), 38.0);

    WindowReport& report = *WindowReport::instance();
    report.sign = "$";
    report.fromDate = QDateTime(QDate(2026, 12, 15), QTime(9, 0));
    report.viewDayEnd();
    const DayEndFigures f = readDayEnd(report.control<platform::EditField>("EditFieldView")->text().split('\n'));
    WindowReport::destroyInstance();
    EXPECT_EQ(f.received, "$45.00");
    EXPECT_EQ(f.breakDown.value("Cash").count, "1");
    EXPECT_EQ(f.breakDown.value("Cash").received, "$3.00"); // 20 taken, 17 paid out as change
    EXPECT_EQ(f.breakDown.value("Visa").received, "$30.00");
    EXPECT_EQ(f.breakDown.value("Customer's Credit").received, "$12.00");
    EXPECT_NEAR(f.breakDownSum(), 45.0, 1e-9);
}

// A discounted line opened again by a click and Return shows the discount it was given and
// keeps its price: Done unchanged stores what the line held, a new quantity is discounted alike.
// A preset's line shows the preset's percent. A held sale's lines (stored as every version stores
// them: the discount as shown, the amount taken off as the discount value) come back the same.
// Taxes 7.5 % and 12 % on prices before tax.
TEST_F(PosCheckoutTest, ADiscountedLineOpenedAgainKeepsItsDiscountAndItsPrice) {
    struct Case {
        const char* what;
        double price;
        int qty;
        double preset;      // 0: the discount typed into the add-line dialog
        const char* typed;  // that discount
        bool perItem;       // and its "Per Item" box
        bool held;          // held and resumed before the line is opened again
        const char* newQty; // typed into the quantity with real keys; empty leaves it
        const char* shown;  // discount and total in the dialog when it opens
        const char* total;  // the dialog's total when Done is clicked
        const char* stored; // LineTotal, subtotal, taxes, total and payment
    };
    const Case cases[] = {
        {"7 x 1.99 at preset 12.5 %, unchanged", 1.99, 7, 12.5, "", false, false, "", "12.5%|$12.19", "$12.19",
         "12.19|12.19|0.91|1.46|14.56|14.56"},
        {"7 x 1.99 at preset 12.5 %, made 3", 1.99, 7, 12.5, "", false, false, "3", "12.5%|$12.19", "$5.22",
         "5.22|5.22|0.39|0.63|6.24|6.24"},
        {"3 x 0.33 at preset 15 %, unchanged", 0.33, 3, 15, "", false, false, "", "15%|$0.84", "$0.84",
         "0.84|0.84|0.06|0.10|1.00|1.00"},
        {"1 x 0.05 at preset 33 %, unchanged", 0.05, 1, 33, "", false, false, "", "33%|$0.03", "$0.03",
         "0.03|0.03|0.00|0.00|0.03|0.03"},
        {"7 x 1.99 at preset 12.5 %, held, resumed, unchanged", 1.99, 7, 12.5, "", false, true, "",
         "12.5%|$12.19", "$12.19", "12.19|12.19|0.91|1.46|14.56|14.56"},
        {"7 x 1.99 at preset 12.5 %, held, resumed, made 3", 1.99, 7, 12.5, "", false, true, "3", "12.5%|$12.19",
         "$5.22", "5.22|5.22|0.39|0.63|6.24|6.24"},
        {"7 x 1.99 less 0.50 a unit, made 3", 1.99, 7, 0, "0.50", true, false, "3", "0.5|$10.43", "$4.47",
         "4.47|4.47|0.34|0.54|5.35|5.35"},
        {"7 x 1.99 less 0.50 a unit, held, resumed, unchanged", 1.99, 7, 0, "0.50", true, true, "",
         "0.5|$10.43", "$10.43", "10.43|10.43|0.78|1.25|12.46|12.46"},
        {"7 x 1.99 less 0.50 a unit, held, resumed, made 3", 1.99, 7, 0, "0.50", true, true, "3",
         "0.5|$10.43", "$4.47", "4.47|4.47|0.34|0.54|5.35|5.35"},
        {"3 x 1.99 less 1.00 on the line, held, resumed, unchanged", 1.99, 3, 0, "1", false, true, "",
         "1|$4.97", "$4.97", "4.97|4.97|0.37|0.60|5.94|5.94"},
    };
    ratesBefore(false, true);
    Prefs::Pref_DontShowProductWindowForSearch = false;
    addProduct({40, "PEN", 1.99, {}, "PEN40", {}, {}, {}, 0.5, Discountable});
    auto* preset = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 0);
    pos().show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().sqlExecute("update Product set SellingPrice = ? where ID = 40", {c.price});
        db().commit();
        platform::ModalSeam::setDriver([&](QWidget* w) {
            auto* d = qobject_cast<WindowStockLinePreparation*>(w);
            if (!d)
                return confirm(w);
            d->field("textQty")->setText(QString::number(c.qty));
            d->field("textDiscount")->setText(c.typed);
            d->perItemBox()->setChecked(c.perItem);
            d->PushButtonDone_Action();
        });
        sell(40);
        ASSERT_EQ(lines().rowCount(), 1);
        if (c.preset > 0) {
            Prefs::Pref_DiscountPreset_1 = c.preset;
            preset->setText(QString::number(c.preset) + "%");
            pos().cmdInvoiceDiscount1_MouseUp(preset, 0, 0);
        }
        const QString before = lines().cell(0, RegisterLine::ColLineTotal);
        const QString discount = rl().getDiscountString(0);
        if (c.held) {
            platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
            platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
            QTest::mouseClick(ctl("cmdSave"), Qt::LeftButton);
            EXPECT_EQ(rows("select discountString || '|' || printf('%.2f|%.2f', discountValue, LineTotal) "
                           "from InvoiceItem where InvoiceID = ?",
                           {pos().currentInvoiceID}),
                      QStringList{discount + "|" +
                                  QString::number(c.price * c.qty - before.toDouble(), 'f', 2) + "|" + before});
            pos().stOnHoldItems_MouseDown(0, 0);
            auto& held = *pos().control<platform::ListBox>("ListBoxInvoice");
            ASSERT_EQ(held.rowCount(), 1);
            QTest::mouseClick(held.view()->viewport(), Qt::LeftButton, {},
                              held.view()->visualRect(held.view()->model()->index(0, 0)).center());
            QTest::mouseClick(ctl("cmdResumeInvoice"), Qt::LeftButton);
            ASSERT_TRUE(pos().isResumingInvoice);
        }

        // The line opened again by the cashier: a click on it and Return.
        QString shown, total;
        platform::ModalSeam::setDriver([&](QWidget* w) {
            auto* d = qobject_cast<WindowStockLineUpdate*>(w);
            if (!d)
                return confirm(w);
            shown = d->field("textDiscount")->text() + "|" + d->label("StaticTextSellTotal")->text();
            if (QString(c.newQty).size()) {
                QWidget* qty = d->field("textQty")->editor();
                QTest::mouseClick(qty, Qt::LeftButton);
                QTest::keyClick(qty, Qt::Key_A, Qt::ControlModifier);
                keyClicks(qty, c.newQty);
                returnKey(qty);
            }
            total = d->label("StaticTextSellTotal")->text();
            QTest::mouseClick(d->doneButton(), Qt::LeftButton);
        });
        QTableView* view = lines().view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 2)).center());
        returnKey(view);
        platform::ModalSeam::setDriver([this](QWidget* w) { confirm(w); });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(total, c.total);
        if (!QString(c.newQty).size()) {
            EXPECT_EQ(lines().cell(0, RegisterLine::ColLineTotal), before) << "Done unchanged keeps the line";
        }
        if (c.preset > 0 || !QString(c.newQty).size()) {
            EXPECT_EQ(rl().getDiscountString(0), discount) << "the discount as the line showed it";
        }

        payInCash();
        const int id = pos().currentInvoiceID;
        ASSERT_GT(id, 0);
        EXPECT_EQ(rows("select printf('%.2f|%.2f|%.2f|%.2f|%.2f', i.LineTotal, v.InvoiceSubTotal, v.TaxReceived, "
                       "v.Tax2Received, v.InvoiceTotal) from InvoiceItem i join Invoice v on v.ID = i.InvoiceID "
                       "where v.ID = ?",
                       {id})
                          .join("") +
                      "|" +
                      rows("select printf('%.2f', sum(PaymentAmount)) from Payment where InvoiceID = ?", {id})
                          .join(""),
                  c.stored);
        EXPECT_EQ(rows("select DiscountPresetValue from Invoice where ID = ?", {id}),
                  QStringList{QString::number(c.preset)});
        pos().startOver();
    }
    pos().hide();
}

} // namespace
