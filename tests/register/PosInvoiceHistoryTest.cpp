// The find-invoice page: the finders' rows, order and refundable marks, the weighted customer
// search, loading a stored invoice into the sale lines, selection and resuming.
#include <QPainter>
#include <QTableView>

#include "common/ModUtil.h"
#include "platform/Clock.h"
#include "platform/Shapes.h"
#include "register/PosCheckoutFixture.h"

namespace {

class PosInvoiceHistoryTest : public PosCheckoutTest {
  protected:
    struct Stored {
        int id;
        int type;
        QString date = "2024-03-03 10:00:00";
        int customer = 0;
        int original = 0; // the chain's first invoice; 0: its own
        int previous = 0;
        double total = 10.0;
    };
    void store(const Stored& s) {
        db().sqlExecute("insert into Invoice (ID, InvoiceType, CreationDate, CustomerID, InvoiceTotal, "
                        "InvoiceSubTotal, TaxReceived, Tax2Received, PaymentType, UserID, memo) "
                        "values (?, ?, ?, ?, ?, ?, 0, 0, 0, 1, ?)",
                        {s.id, s.type, s.date, s.customer, s.total, s.total, QString("memo %1").arg(s.id)});
        const int original = s.original ? s.original : s.id;
        db().sqlExecute("insert into InvoiceRelation (OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) "
                        "values (?, ?, ?)",
                        {original, s.previous ? s.previous : original, s.id});
        db().commit();
        ASSERT_FALSE(db().error()) << db().errorMessage().toStdString();
    }
    void item(int invoice, int product, double qty, double price, const QString& discount = "0",
              double discountValue = 0, int type = 0) {
        db().sqlExecute(
            "insert into InvoiceItem (InvoiceID, InvoiceItemType, ProductID, SellingPrice, "
            "discountString, discountValue, qty, LineTotal, ProductCode, ProductDescription, Margin, "
            "SupplierCostSum) values (?, ?, ?, ?, ?, ?, ?, ?, 'C', 'Item', 1, 2)",
            {invoice, type, product, price, discount, discountValue, qty, qty * price - discountValue});
        db().commit();
    }
    void customer(int id, const QString& first, const QString& last, const QString& email = {},
                  bool deleted = false) {
        db().sqlExecute(
            "insert into Customers (ID, FirstName, LastName, Email, Phone, Company, MarkDelete, credit) "
            "values (?, ?, ?, ?, '', '', ?, 25)",
            {id, first, last, email, deleted ? 1 : 0});
        db().sqlExecute("insert into SearchCustomerTable (id, weight) values (?, 0)", {id});
        db().commit();
    }

    platform::ListBox& invoices() { return *pos().control<platform::ListBox>("ListBoxInvoice"); }
    // "ID:marker" of every listed row, in list order.
    QStringList listed() {
        QStringList out;
        for (int r = 0; r < invoices().rowCount(); ++r)
            out << invoices().cell(r, 0) + ":" + invoices().cell(r, 11);
        return out;
    }
    // Cells 2, 5, 6, 8 and 13 of a sale line.
    QString shown(int row) {
        QStringList cells;
        for (int c : {2, 5, 6, 8, 13})
            cells << lines().cell(row, c);
        return cells.join('|');
    }
    void openPage() { ASSERT_TRUE(pos().loadFindInvoicePanel()); }
    // The held badge lists the held and outstanding invoices; a real click on the first row and
    // on Resume brings it back as the sale.
    void resumeFirstFromBadge() {
        pos().stOnHoldItems_MouseDown(0, 0);
        ASSERT_GE(invoices().rowCount(), 1);
        QTableView* view = invoices().view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 0)).center());
        QTest::mouseClick(ctl("cmdResumeInvoice"), Qt::LeftButton);
        ASSERT_TRUE(pos().isResumingInvoice);
    }
    // The sale on screen paid by clicks on the Cash tile and Pay, confirmed and not printed.
    void payByCashTile() {
        pos().checkOutProcedure();
        QTest::mouseClick(ctl("StaticTextPaymentCash"), Qt::LeftButton);
        answers = {true, false};
        QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
    }
    // One unit of the product, held with a Yes to the question and no print, or paid short with
    // `partly` typed into Cash; returns the stored invoice.
    int holdOrPayShort(int product, const QString& partly) {
        sell(product);
        if (partly.isEmpty()) {
            platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
            platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
            if (pos().cmdSave_MouseDown(0, 0))
                pos().cmdSave_MouseUp(0, 0);
        } else {
            pos().checkOutProcedure();
            typeAmount("EditFieldPaymentTotalCash", partly);
            answers = {true, false};
            pay();
        }
        return pos().currentInvoiceID;
    }
    void select(int row) {
        invoices().setListIndex(row);
        pos().ListBoxInvoice_Change();
    }
};

TEST_F(PosInvoiceHistoryTest, RefundChainIsListedWholeAndOnlyItsNewestMayBeRefunded) {
    // Sale 10 refunded by 12, 12 refunded by 15; sale 20 alone; void 21, held 22, outstanding 23.
    store({.id = 10, .type = 0});
    store({.id = 12, .type = 3, .original = 10, .previous = 10});
    store({.id = 15, .type = 3, .original = 10, .previous = 12});
    store({.id = 20, .type = 6});
    store({.id = 21, .type = 1});
    store({.id = 22, .type = 4});
    store({.id = 23, .type = 5});
    openPage();
    for (int number : {10, 12, 15}) {
        pos().Refund_OriginalInvoiceID = -1;
        pos().findInvoice(number, true);
        EXPECT_EQ(listed(), (QStringList{"10:0", "12:0", "15:1"})) << number;
        EXPECT_EQ(pos().Refund_OriginalInvoiceID, 10);
        EXPECT_EQ(lines().rowCount(), 0) << "several rows: nothing loaded";
    }
    // Marks per invoice whatever the finder's order: today's list is newest first.
    platform::FixedClock clock(QDateTime(QDate(2024, 3, 3), QTime(18, 0)));
    pos().findInvoiceByDate(true, 1);
    EXPECT_EQ(listed(), (QStringList{"23:0", "22:0", "21:0", "20:1", "15:1", "12:0", "10:0"}));
    pos().findInvoiceByDate(false, 1);
    EXPECT_FALSE(listed().contains("22:0")) << "held left out";
    EXPECT_TRUE(listed().contains("23:0")) << "outstanding kept";

    // A single hit loads at once with its own mark.
    pos().isRefundableInvoice = true;
    pos().findInvoice(21, true);
    EXPECT_EQ(listed(), QStringList{"21:0"});
    EXPECT_FALSE(pos().isRefundableInvoice) << "a void is never refundable";
    EXPECT_EQ(pos().currentInvoiceID, 21);
    pos().findInvoice(20, true);
    EXPECT_TRUE(pos().isRefundableInvoice);
    EXPECT_EQ(pos().Refund_PreviousInvoiceID, 20);
    EXPECT_EQ(pos().Refund_OriginalInvoiceID, 20);
    pos().findInvoice(22, false);
    EXPECT_TRUE(listed().isEmpty()) << "held invoice not admitted";
    pos().findInvoice(999, true);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(label("StaticTextInvoiceCount"), "0 Items");
}

TEST_F(PosInvoiceHistoryTest, DateHeldAndCustomerListsKeepTheirWindowsAndOrder) {
    struct Case {
        int id, type, customer;
        const char* date;
    };
    // Today is 3 March 2024 (a leap year): 14 days back is 18 February, 720 days back 14 March 2022.
    const Case rows[] = {{1, 0, 7, "2024-03-03 09:00:00"}, {2, 4, 7, "2024-03-03 08:00:00"},
                         {3, 5, 0, "2024-03-02 23:59:59"}, {4, 0, 7, "2024-02-18 00:00:00"},
                         {5, 0, 7, "2024-02-17 23:59:59"}, {6, 0, 7, "2022-03-14 00:00:00"},
                         {7, 0, 7, "2022-03-13 23:59:59"}, {8, 4, 0, "2020-01-01 00:00:00"}};
    for (const Case& c : rows)
        store({.id = c.id, .type = c.type, .date = c.date, .customer = c.customer});
    platform::FixedClock clock(QDateTime(QDate(2024, 3, 3), QTime(12, 0)));
    openPage();
    pos().findInvoiceByDate(true, 1);
    EXPECT_EQ(listed(), (QStringList{"1:1", "2:0"}));
    pos().findInvoiceByDate(true, 2);
    EXPECT_EQ(listed(), (QStringList{"1:1", "2:0", "3:0", "4:1"}));
    pos().findSavedInvoice();
    EXPECT_EQ(listed(), (QStringList{"2:0", "3:0", "8:0"}));
    pos().findInvoiceByCustomerID(7);
    EXPECT_EQ(listed(), (QStringList{"1:1", "2:0", "4:1", "5:1", "6:1"}));

    // At most the 500 newest held or outstanding invoices.
    db().sqlExecute("with recursive n(i) as (select 100 union all select i + 1 from n where i < 699) "
                    "insert into Invoice (ID, InvoiceType, CreationDate) select i, 4 + i % 2, "
                    "'2023-01-01 00:00:' || substr('0' || (i % 60), -2) || '.' || i from n");
    db().commit();
    pos().findSavedInvoice();
    EXPECT_EQ(invoices().rowCount(), 500);
    EXPECT_EQ(invoices().cell(0, 0), "2");
    EXPECT_EQ(label("StaticTextInvoiceCount"), "500 Items");
}

TEST_F(PosInvoiceHistoryTest, CustomerNameSearchWeighsBoundWordsAndListsTheirInvoices) {
    customer(1, "Ann", "Smith");
    customer(2, "Bob", "Smithers", "bob_x@mail");
    customer(3, "Ann", "Smith", {}, true); // marked deleted: never found
    customer(4, "Cy", "O'Hara");
    store({.id = 30, .type = 0, .customer = 1});
    store({.id = 31, .type = 0, .customer = 2});
    store({.id = 32, .type = 0, .customer = 3});
    store({.id = 33, .type = 4, .customer = 1});
    store({.id = 34, .type = 0, .customer = 4});
    store({.id = 35, .type = 0}); // no customer
    openPage();

    pos().findInvoiceByCustomer("ann smith", true);
    EXPECT_EQ(listed(), (QStringList{"30:1", "31:1", "33:0"})) << "ascending numbers";
    pos().findInvoiceByCustomer(" smith,ann ", false);
    EXPECT_EQ(listed(), (QStringList{"30:1", "31:1"}));

    struct Case {
        const char* text;
        QStringList ids;
    };
    const Case cases[] = {
        {"all", {"30:1", "31:1", "33:0", "34:1"}},
        {"a LL", {"30:1", "31:1", "33:0", "34:1"}},
        {"", {}},
        {" , ,", {}},
        {"'OR/**/1=1--", {}},
        {"%", {}},
        {"_", {"31:1"}}, // only the e-mail that holds an underscore
        {"o'hara", {"34:1"}},
    };
    for (const Case& c : cases) {
        pos().findInvoiceByCustomer(c.text, true);
        EXPECT_EQ(listed(), c.ids) << c.text;
    }
    EXPECT_EQ(count("select count(*) from Customers"), 4) << "the quote did not reach the SQL";
    EXPECT_EQ(count("select count(*) from SearchCustomerTable where weight <> 0"), 0) << "a search writes nothing";

    // One invoice found: it is loaded at once, with its customer.
    pos().findInvoiceByCustomer("cy", true);
    EXPECT_EQ(pos().currentInvoiceID, 34);
    EXPECT_EQ(pos().currentCustomerID, 4);
    EXPECT_TRUE(pos().isRefundableInvoice);
}

TEST_F(PosInvoiceHistoryTest, CustomerNameSearchFindsNamesInAnyLetterCase) {
    customer(1, "Åsa", "Öberg");
    customer(2, "Éloïse", "Dupré", "dupre@exemple.fr");
    customer(3, "Ирина", "Петрова");
    customer(4, "Ελένη", "Σταύρου");
    store({.id = 40, .type = 0, .customer = 1});
    store({.id = 41, .type = 0, .customer = 2});
    store({.id = 42, .type = 0, .customer = 3});
    store({.id = 43, .type = 0, .customer = 4});
    store({.id = 44, .type = 0, .customer = 1});
    openPage();
    struct Case {
        const char* text;
        QStringList ids;
    };
    const Case cases[] = {
        {"ÖBERG", {"40:1", "44:1"}},
        {"åsa öberg", {"40:1", "44:1"}},
        {"DUPRÉ", {"41:1"}},
        {"DUPRE", {"41:1"}}, // in the e-mail only
        {"петрова", {"42:1"}},
        {"ΣΤΑΎΡΟΥ", {"43:1"}},
        {"oberg", {}},
    };
    for (const Case& c : cases) {
        pos().findInvoiceByCustomer(QString::fromUtf8(c.text), true);
        EXPECT_EQ(listed(), c.ids) << c.text;
    }
}

TEST_F(PosInvoiceHistoryTest, RefusedSelectsAreReportedNotShownAsNothingFound) {
    customer(1, "Ann", "Smith");
    store({.id = 80, .type = 0, .customer = 1});
    store({.id = 81, .type = 0, .customer = 1});
    item(80, 1, 1, 10.0);
    platform::FixedClock clock(QDateTime(QDate(2024, 3, 3), QTime(12, 0)));
    openPage();
    pos().findInvoiceByDate(true, 1);
    ASSERT_EQ(invoices().rowCount(), 2);
    const auto reported = [] {
        const bool shown = platform::MessageBoxSeam::shown().join('\n').contains("Database Error");
        platform::MessageBoxSeam::clearShown();
        return shown;
    };
    ASSERT_FALSE(reported());

    db().sqlExecute("alter table InvoiceRelation rename to Gone");
    db().commit();
    pos().findInvoiceByDate(true, 2);
    EXPECT_TRUE(reported());
    EXPECT_EQ(invoices().rowCount(), 2) << "the list keeps its rows";
    pos().findInvoice(80, true);
    EXPECT_TRUE(reported());
    EXPECT_EQ(invoices().rowCount(), 2);
    db().sqlExecute("alter table Gone rename to InvoiceRelation");
    db().sqlExecute("alter table SearchCustomerTable rename to Gone");
    db().commit();
    pos().findInvoiceByCustomer("ann", true);
    EXPECT_TRUE(reported());
    EXPECT_EQ(invoices().rowCount(), 0) << "no earlier search's rows under this one";

    pos().addInvoiceLine("80", "1");
    ASSERT_EQ(lines().rowCount(), 1);
    db().sqlExecute("alter table InvoiceItem rename to Gone2");
    db().commit();
    pos().addInvoiceLine("81", "1");
    EXPECT_TRUE(reported());
    EXPECT_EQ(lines().rowCount(), 0) << "invoice 80's lines do not stand for 81";
}

TEST_F(PosInvoiceHistoryTest, LoadingShowsLinesTotalsDiscountPaymentsAndCustomer) {
    addCustomer(9, 25.0);
    store({.id = 40, .type = 5, .customer = 9, .total = 100.0});
    item(40, 1, 2, 10.0, "15%", 3.0);
    item(40, 2, 2, 25.0, "3.00", 3.0);
    item(40, 1, 0, 10.0, "4.00", 4.0); // no quantity: no unit share
    item(40, 1, 1, 10.0);
    db().sqlExecute(
        "insert into Payment (InvoiceID, PaymentType, PaymentAmount) values (40, 0, 30), (40, 1, 20)");
    db().commit();
    pos().addInvoiceLine("40", "1");
    ASSERT_EQ(lines().rowCount(), 8);
    EXPECT_EQ(shown(0), "Item|15%|17.00|0|15");
    EXPECT_EQ(lines().cell(0, 12), "1");
    EXPECT_EQ(shown(1), "Item|3.00|47.00|0|1.50");
    EXPECT_EQ(lines().cell(1, 12), "0");
    EXPECT_EQ(shown(2), "Item|4.00|-4.00|0|0.00");
    EXPECT_EQ(shown(3), "Item|0.00|10.00|0|0.00");
    EXPECT_EQ(lines().cell(3, 10), "1");
    EXPECT_EQ(lines().cell(3, 9), "0");
    EXPECT_EQ(shown(4), "||||");
    EXPECT_EQ(shown(5), "Payment: Cash||30.00|12|");
    EXPECT_EQ(shown(6), "Payment: VISA||20.00|12|");
    EXPECT_EQ(shown(7), "Outstanding ||50.00|13|");
    EXPECT_EQ(label("StaticTextTotal"), "100.00");
    EXPECT_EQ(label("stPayment_Customer_Name"), "Ann Lee");
    EXPECT_EQ(label("stPayment_Customer_Credit"), "25.00") << "the credit shows as money";
    EXPECT_EQ(pos().currentCustomerID, 9);
    EXPECT_EQ(pos().currentInvoiceID, 40);

    // A sale that took 10 % off its lines' total, of a customer that is gone.
    store({.id = 41, .type = 6, .customer = 77, .total = 45.0});
    item(41, 1, 5, 10.0);
    db().sqlExecute("update Invoice set DiscountPresetValue = 10, DiscountValue = 5 where ID = 41");
    db().commit();
    pos().addInvoiceLine("41", "0");
    ASSERT_EQ(lines().rowCount(), 3);
    EXPECT_EQ(shown(2), "Discount|10%|- 5.00|15|");
    EXPECT_TRUE(ctl("stPayment_Customer_Name")->isHidden());
    EXPECT_EQ(label("stPayment_Customer_Name"), "");

    // Size/colour lines name their cell (colour and size by place); a cell gone from the matrix
    // leaves the description.
    db().sqlExecute("insert into MatrixProfile (id, ProductID, ProfileName) values (1, 1, 'P')");
    db().sqlExecute("insert into MatrixSize (id, ProfileID, Position, Size) values (2, 1, 0, 'M')");
    db().sqlExecute("insert into MatrixColor (id, ProfileID, Color) values (3, 1, 'Red')");
    db().sqlExecute("insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (1, 1, 2, 3, 4)");
    store({.id = 42, .type = 0});
    item(42, 1, 1, 10.0);
    item(42, 1, 1, 10.0);
    db().sqlExecute("update InvoiceItem set sizeColorMatrixEnabled = 1, sizeColorMatrixX = 0, "
                    "sizeColorMatrixY = 1 where InvoiceID = 42");
    db().sqlExecute(
        "update InvoiceItem set sizeColorMatrixX = 9 where ID = (select max(ID) from InvoiceItem)");
    db().commit();
    pos().addInvoiceLine("42", "1");
    ASSERT_EQ(lines().rowCount(), 2);
    EXPECT_EQ(lines().cell(0, 2), "Item (Red/M)");
    EXPECT_EQ(lines().cell(1, 2), "Item");
    EXPECT_EQ(lines().cell(1, 20), "1");
}

TEST_F(PosInvoiceHistoryTest, ResumingInRefundModeMakesASaleAndTheBadgeOpensOnce) {
    store({.id = 90, .type = 5, .total = 10.0});
    item(90, 1, 1, 10.0);
    store({.id = 91, .type = 4});
    item(91, 2, 1, 25.0, "0", 0, 6);
    openPage();
    // Numbers typed with a fraction or an exponent find the whole number; others find nothing.
    struct Case {
        const char* text;
        QStringList ids;
    };
    const Case cases[] = {{"90.7", {"90:0"}}, {"9.1e1", {"91:0"}}, {"-90", {}}, {"99999999999", {}}};
    auto& field = *pos().control<platform::EditField>("EditFieldSearchInvoice");
    for (const Case& c : cases) {
        field.setText(c.text);
        pos().EditFieldSearchInvoice_KeyDown("\r");
        EXPECT_EQ(listed(), c.ids) << c.text;
    }

    // The badge on the open page changes nothing.
    pos().findInvoice(90, true);
    pos().stOnHoldItems_MouseDown(0, 0);
    EXPECT_EQ(listed(), QStringList{"90:0"});

    pos().isRefunding = true;
    select(0);
    EXPECT_EQ(pos().control<platform::PagePanel>("ppInvoicePanelButtonPage")->value(), 1);
    pos().cmdResumeInvoice_MouseUp(0, 0);
    EXPECT_FALSE(pos().isRefunding);
    EXPECT_FALSE(pos().isFindingInvoice);
    EXPECT_TRUE(pos().isResumingInvoice);
    EXPECT_TRUE(ctl("RoundRectanglePOSService")->isHidden());
    EXPECT_EQ(pos().posOutstanding, platform::Currency(10));

    // A sale that is no held or outstanding invoice does not resume.
    openPage();
    store({.id = 92, .type = 0});
    pos().findInvoice(92, true);
    invoices().setListIndex(0);
    pos().cmdResumeInvoice_MouseUp(0, 0);
    EXPECT_TRUE(pos().isFindingInvoice);
    EXPECT_FALSE(pos().isResumingInvoice);
}

TEST_F(PosInvoiceHistoryTest, NoToCancellingKeepsTheSaleAndThePageShut) {
    sell(1);
    const QStringList held = holds();
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    pos().cmdFindInvoice_MouseUp(0, 0);
    EXPECT_TRUE(
        platform::MessageBoxSeam::shown().contains("Are you sure you want to cancel the transaction?"));
    EXPECT_FALSE(pos().isFindingInvoice);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(holds(), held);
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    pos().stOnHoldItems_MouseDown(0, 0);
    EXPECT_FALSE(pos().isFindingInvoice);
    EXPECT_EQ(lines().rowCount(), 1);

    // Yes: the page opens on a cleared sale; the button closes it again.
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    pos().cmdFindInvoice_MouseUp(0, 0);
    EXPECT_TRUE(pos().isFindingInvoice);
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_EQ(fieldText("EditFieldSearchInvoice"), "Type here to search for invoice");
    pos().cmdFindInvoice_MouseUp(0, 0);
    EXPECT_FALSE(pos().isFindingInvoice);
    EXPECT_EQ(page(), 1);
}

TEST_F(PosInvoiceHistoryTest, TypedNumberAndClickedRowLoadTheInvoice) {
    store({.id = 50, .type = 0});
    item(50, 1, 1, 10.0);
    store({.id = 51, .type = 3, .original = 50, .previous = 50});
    item(51, 1, 1, 10.0, "0", 0, 3);
    pos().cmdFindInvoice_MouseUp(0, 0);
    auto& field = *pos().control<platform::EditField>("EditFieldSearchInvoice");
    field.setText(QString());
    keyClicks(field.editor(), "50");
    returnKey(field.editor());
    EXPECT_EQ(listed(), (QStringList{"50:0", "51:1"}));

    // A real click on the refund's row loads it, refundable.
    pos().show();
    QTableView* view = invoices().view();
    const QRect cell = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(invoices().listIndex(), 1);
    EXPECT_EQ(pos().currentInvoiceID, 51);
    EXPECT_TRUE(pos().isRefundableInvoice);
    EXPECT_EQ(lines().cell(0, 10), "1");
    EXPECT_EQ(label("stMemoText"), "memo 51");
    EXPECT_EQ(pos().control<platform::PagePanel>("ppInvoicePanelButtonPage")->value(), 2);

    // Escape empties the field; text that is not a number searches customers. (The register's
    // key monitor, which would go on to close the page before the next key acts, is left out.)
    keyClick(field.editor(), Qt::Key_Escape, "\x1b");
    EXPECT_EQ(field.text(), "");
    platform::KeyboardState::forgetPresses();
    keyClicks(field.editor(), "X-0000050");
    returnKey(field.editor());
    EXPECT_TRUE(listed().isEmpty());

    // In refund mode the title names the invoice and a sale offers marking.
    pos().isRefunding = true;
    pos().findInvoice(50, false);
    select(0);
    EXPECT_EQ(label("StaticTextPOSServiceTitle"), "Refund Invoice: 50");
    EXPECT_EQ(pos().control<platform::PagePanel>("ppInvoicePanelButtonPage")->value(), 0);
    EXPECT_FALSE(pos().isRefundableInvoice);
    EXPECT_EQ(lines().cell(0, 10), "0");
}

TEST_F(PosInvoiceHistoryTest, NumbersTypedAsPrintedFindTheirInvoice) {
    Prefs::Pref_InvoicePrefix = "Inv";
    store({.id = 50, .type = 0});
    store({.id = 51, .type = 3, .original = 50, .previous = 50});
    store({.id = 60, .type = 4});
    customer(7, "Inv-0000050", "Label"); // a customer whose name looks like a number is not found by it
    store({.id = 70, .type = 0, .customer = 7});
    struct Case {
        const char* typed;
        QStringList normal, refunding; // "ID:marker" listed outside and in refund mode
    };
    const QStringList chain{"50:0", "51:1"};
    const Case cases[] = {
        {"50", chain, chain},
        {"0000050", chain, chain},
        {"Inv-0000050", chain, chain},
        {"INV-50", chain, chain},
        {"  inv-0000051 ", chain, chain},
        {"Inv-0000060", {"60:0"}, {}}, // held: listed outside refund mode only, never refundable
        {"60", {"60:0"}, {}},
        {"Inv-0000099", {}, {}},
        {"Inv-99999999999", {}, {}},
        {"I-0000050", {}, {}},
        {"Inv-", {"70:1"}, {"70:1"}}, // no number: the customer's name holds the text
        {"Inv-0000050x", {}, {}},
        {"Label", {"70:1"}, {"70:1"}},
    };
    pos().cmdFindInvoice_MouseUp(0, 0);
    auto& field = *pos().control<platform::EditField>("EditFieldSearchInvoice");
    for (const bool refunding : {false, true}) {
        pos().isRefunding = refunding;
        for (const Case& c : cases) {
            field.setText(QString());
            keyClicks(field.editor(), c.typed);
            returnKey(field.editor());
            EXPECT_EQ(listed(), refunding ? c.refunding : c.normal) << c.typed << " refunding " << refunding;
        }
    }
}

TEST_F(PosInvoiceHistoryTest, ResumedOutstandingInvoiceIsPaidOnceAndStoredWholeOrNotAtAll) {
    addCustomer(9, 40.0);
    // Outstanding sale 60 of 3 shirts at 10 (and a hat at 25... left out) paid 10 in cash.
    store({.id = 60, .type = 5, .customer = 9, .total = 30.0});
    item(60, 1, 3, 10.0);
    db().sqlExecute("insert into Payment (InvoiceID, PaymentType, PaymentAmount) values (60, 0, 10)");
    db().commit();
    const QStringList stockBefore = rows("select ID, Balance from Inventory order by ID");

    pos().stOnHoldItems_MouseDown(0, 0);
    ASSERT_TRUE(pos().isFindingInvoice);
    EXPECT_EQ(listed(), QStringList{"60:0"});
    select(0);
    EXPECT_EQ(pos().control<platform::PagePanel>("ppInvoicePanelButtonPage")->value(), 1);
    pos().cmdResumeInvoice_MouseUp(0, 0);
    EXPECT_FALSE(pos().isFindingInvoice);
    EXPECT_TRUE(pos().isResumingInvoice);
    EXPECT_EQ(pos().currentInvoiceResumeID, 60);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(pos().posPartialPayment, platform::Currency(10));
    EXPECT_EQ(pos().posOutstanding, platform::Currency(20));
    EXPECT_EQ(fieldText("EditFieldPaymentMemo"), "memo 60");

    // The first attempt fails at the second payment row: nothing of it stays.
    db().sqlExecute("create trigger failOnce before insert on Payment when new.PaymentType = 7 "
                    "begin select raise(abort, 'disk full'); end");
    db().commit();
    Prefs::Pref_AutoClearScreen = false;
    const auto payFiveCashFifteenCredit = [&] {
        pos().checkOutProcedure();
        tile("Cash");
        typeAmount("EditFieldPaymentTotalCash", "5");
        tile("Credit");
        typeAmount("EditFieldPaymentTotalCredits", "15");
        answers = {true, false};
        pay();
    };
    payFiveCashFifteenCredit();
    EXPECT_TRUE(platform::MessageBoxSeam::shown().join('\n').contains("disk full"));
    EXPECT_EQ(rows("select ID, InvoiceType, PaymentAmount from Invoice"), QStringList{"60|5|"});
    EXPECT_EQ(count("select count(*) from InvoiceItem where InvoiceID = 60"), 1);
    EXPECT_EQ(rows("select PaymentAmount from Payment"), QStringList{"10"});
    EXPECT_EQ(rows("select ID, Balance from Inventory order by ID"), stockBefore);
    EXPECT_DOUBLE_EQ(customerCredit(9), 40.0);

    // Mended, the same sale is stored once: stock and credit move once.
    db().sqlExecute("drop trigger failOnce");
    db().commit();
    pos().closeCheckoutWindow();
    payFiveCashFifteenCredit();
    EXPECT_EQ(rows("select ID, InvoiceType, PaymentAmount from Invoice"), QStringList{"60|0|30"});
    EXPECT_EQ(rows("select ProductID, qty, InvoiceItemType from InvoiceItem"), QStringList{"1|3|0"});
    EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment order by ID"),
              (QStringList{"0|10", "0|5", "7|15"}));
    EXPECT_DOUBLE_EQ(customerCredit(9), 25.0);
    EXPECT_EQ(count("select sum(Balance) from Inventory where ProductID = 1"), 7);
    EXPECT_EQ(count("select count(*) from InventoryMovement where MovementType = 2"), 1);
}

// A held or outstanding sale resumed and paid keeps its cents whether the display hides them or
// not: its lines, earlier payments and what is still owed are the exact amounts.
TEST_F(PosInvoiceHistoryTest, ResumedSalesKeepTheirCentsWithHideDecimalOnAndOff) {
    struct Case {
        bool hideDecimal;
        double price;
        QString paidBefore; // empty: held
        const char* cell;   // the resumed line's price and total
        double owed;
        QStringList payments;
    };
    const Case cases[] = {
        {false, 19.75, "", "19.75", 19.75, {"0|19.75"}},
        {true, 19.75, "", "19.75", 19.75, {"0|19.75"}},
        {false, 1234.5, "", "1,234.50", 1234.5, {"0|1234.5"}},
        {true, 1234.5, "", "1,234.50", 1234.5, {"0|1234.5"}},
        {true, 1234.5, "5.25", "1,234.50", 1229.25, {"0|5.25", "0|1229.25"}},
        {false, 19.75, "5.25", "19.75", 14.5, {"0|5.25", "0|14.5"}},
    };
    pos().show();
    int product = 20;
    for (const Case& c : cases) {
        const std::string what = QString("%1 paid %2, Hide decimal %3")
                                     .arg(c.price)
                                     .arg(c.paidBefore)
                                     .arg(c.hideDecimal)
                                     .toStdString();
        Prefs::Pref_HideDecimal = c.hideDecimal;
        addProduct({++product, "MUG", c.price, {}, "MUG" + QString::number(product), {}, {}, {}, 2.75, 0});
        const int id = holdOrPayShort(product, c.paidBefore);
        ASSERT_GT(id, 0) << what;

        resumeFirstFromBadge();
        ASSERT_EQ(pos().currentInvoiceResumeID, id) << what;
        EXPECT_EQ(lines().cell(0, RegisterLine::ColSellingPrice), c.cell) << what;
        EXPECT_EQ(lines().cell(0, RegisterLine::ColLineTotal), c.cell) << what;
        EXPECT_EQ(pos().posOutstanding, platform::Currency(c.owed)) << what;
        payByCashTile();
        const QString price = QString::number(c.price);
        const QString total = price;
        EXPECT_EQ(
            rows("select InvoiceType, InvoiceTotal, PaymentAmount, ChangeAmount from Invoice where ID = ?",
                 {id}),
            QStringList{"0|" + total + "|" + total + "|0"})
            << what;
        EXPECT_EQ(rows("select SellingPrice, LineTotal from InvoiceItem where InvoiceID = ?", {id}),
                  QStringList{price + "|" + price})
            << what;
        EXPECT_EQ(
            rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ? order by ID", {id}),
            c.payments)
            << what;
    }
    pos().hide();
}

// An invoice left outstanding keeps the rates it was issued at when it is finished after they
// changed; a held sale, never issued, takes today's. Either one made exempt from tax stays exempt.
TEST_F(PosInvoiceHistoryTest, AnOutstandingInvoiceKeepsItsRatesAndAHeldSaleTakesTodays) {
    addProduct({20, "MUG", 10.0, {}, "MUG", {}, {}, {}, 4.0, 0});
    struct Case {
        const char* what;
        bool withTax; // prices include the taxes
        bool tax2Then;
        double price;
        QString paidBefore; // empty: held
        const char* owed;   // the Outstanding row, for an outstanding invoice
        double due;
        const char* stored; // as storedTaxes gives them
        QStringList payments;
        bool exempt = false; // the register's tax exemption clicked on for the sale
        bool modeSwitched = false; // "Include tax in selling price" turned the other way after it
        bool older = false;        // its tax mode and lines' exemptions unrecorded, as a file of before
    };
    const Case cases[] = {
        {"outstanding, prices before tax",
         false,
         true,
         10.0,
         "5",
         "6.95",
         6.95,
         "11.95|10|0.75|1.2|1.075|1.12",
         {"0|5", "0|6.95"}},
        {"outstanding, prices with tax",
         true,
         true,
         11.95,
         "5",
         "6.95",
         6.95,
         "11.95|10|0.75|1.2|1.075|1.12",
         {"0|5", "0|6.95"}},
        {"outstanding, the second tax off then",
         false,
         false,
         10.0,
         "5",
         "5.75",
         5.75,
         "10.75|10|0.75|0|1.075|0",
         {"0|5", "0|5.75"}},
        {"held", false, true, 10.0, "", "", 11.5, "11.5|10|1|0.5|1.1|1.05", {"0|11.5"}},
        {"held exempt", false, true, 10.0, "", "", 10.0, "10|10|0|0|1|1", {"0|10"}, true},
        {"held exempt, prices with tax", true, true, 10.0, "", "", 10.0, "10|10|0|0|1|1", {"0|10"}, true},
        {"held exempt, the second tax off then",
         false,
         false,
         10.0,
         "",
         "",
         10.0,
         "10|10|0|0|1|1",
         {"0|10"},
         true},
        {"outstanding exempt", false, true, 10.0, "5", "5.00", 5.0, "10|10|0|0|1|1", {"0|5", "0|5"}, true},
        {"outstanding before tax, finished with prices including tax", false, true, 10.0, "5", "6.95", 6.95,
         "11.95|10|0.75|1.2|1.075|1.12", {"0|5", "0|6.95"}, false, true},
        {"outstanding including tax, finished before tax, older", true, true, 11.95, "5", "6.95", 6.95,
         "11.95|10|0.75|1.2|1.075|1.12", {"0|5", "0|6.95"}, false, true, true},
    };
    pos().show();
    for (const Case& c : cases) {
        ratesBefore(c.withTax, c.tax2Then);
        db().sqlExecute("update Product set SellingPrice = ? where ID = 20", {c.price});
        db().commit();
        if (c.exempt) {
            QTest::mouseClick(ctl("stTaxExempt"), Qt::LeftButton);
            ASSERT_EQ(label("stTaxExempt"), "Tax exemption on") << c.what;
        }
        const int id = holdOrPayShort(20, c.paidBefore);
        ASSERT_GT(id, 0) << c.what;
        ASSERT_EQ(label("stTaxExempt"), "<") << "the exemption ended with the sale";

        ratesChanged();
        if (c.modeSwitched)
            Prefs::Pref_TaxOption1 = !c.withTax;
        if (c.older) {
            db().sqlExecute("update Invoice set PricesWithTax = null where ID = ?", {id});
            db().sqlExecute("update InvoiceItem set TaxExempt1 = null, TaxExempt2 = null where InvoiceID = ?", {id});
            db().commit();
        }
        resumeFirstFromBadge();
        ASSERT_EQ(pos().currentInvoiceResumeID, id) << c.what;
        if (c.paidBefore.isEmpty()) {
            EXPECT_EQ(label("stTaxExempt"), c.exempt ? "Tax exemption on" : "<") << c.what;
        }
        if (!c.paidBefore.isEmpty()) {
            EXPECT_EQ(shown(lines().rowCount() - 1), QString("Outstanding ||%1|13|").arg(c.owed)) << c.what;
        }
        EXPECT_EQ(pos().posOutstanding, platform::Currency(c.due)) << c.what;
        payByCashTile();
        EXPECT_EQ(storedTaxes(id), QStringList{c.stored}) << c.what;
        EXPECT_EQ(
            rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ? order by ID", {id}),
            c.payments)
            << c.what;
    }
    pos().hide();
}

// An invoice left outstanding is finished at the total it was issued at, rounded to whole units
// or not, whatever "Round invoice total" says when it is finished: it owes what Find Invoice
// showed, and the rest paid makes the payments add up to that total. An invoice stored before the
// rounding was recorded (with its tax mode and lines' exemptions) is read from its amounts alike.
TEST_F(PosInvoiceHistoryTest, AnOutstandingInvoiceIsFinishedAtTheTotalItWasIssuedAt) {
    addProduct({20, "MUG", 10.0, {}, "MUG", {}, {}, {}, 4.0, 0});
    struct Case {
        const char* what;
        bool withTax;     // prices include the taxes
        bool roundedThen; // "Round invoice total" when it was issued; the other way when finished
        double price;
        bool older;       // its rounding, tax mode and exemptions unrecorded, as a file of before
        const char* owed; // the Outstanding row and what Pay takes
        const char* stored; // InvoiceTotal|InvoiceSubTotal|TaxReceived|Tax2Received|TotalRounded
    };
    // 8 % and 5 %: 10.00 before tax is 10.00 + 0.80 + 0.50 = 11.30; 10.75 including both taxes
    // holds 0.76 + 0.48, 10.74 holds 0.76 + 0.48 as well.
    const Case cases[] = {
        {"before tax, rounded, finished with rounding off", false, true, 10.0, false, "6.00", "11|9.7|0.8|0.5|1"},
        {"the same, older", false, true, 10.0, true, "6.00", "11|9.7|0.8|0.5|1"},
        {"before tax, unrounded, finished with rounding on", false, false, 10.0, false, "6.30", "11.3|10|0.8|0.5|0"},
        {"the same, older", false, false, 10.0, true, "6.30", "11.3|10|0.8|0.5|0"},
        {"with tax, rounded up, finished with rounding off", true, true, 10.75, false, "6.00", "11|9.76|0.76|0.48|1"},
        {"the same, older", true, true, 10.75, true, "6.00", "11|9.76|0.76|0.48|1"},
        {"with tax, unrounded, finished with rounding on", true, false, 10.74, false, "5.74",
         "10.74|9.5|0.76|0.48|0"},
        {"the same, older", true, false, 10.74, true, "5.74", "10.74|9.5|0.76|0.48|0"},
    };
    const QString amounts = "select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received, TotalRounded "
                            "from Invoice where ID = ?";
    pos().show();
    for (const Case& c : cases) {
        ratesEightAndFive(c.withTax);
        Prefs::Pref_RoundInvoiceTotal = c.roundedThen;
        db().sqlExecute("update Product set SellingPrice = ? where ID = 20", {c.price});
        db().commit();
        const int id = holdOrPayShort(20, "5");
        ASSERT_GT(id, 0) << c.what;
        const QString issued = QString(c.stored).section('|', 0, 0);
        ASSERT_EQ(rows("select InvoiceType, InvoiceTotal from Invoice where ID = ?", {id}),
                  QStringList{"5|" + issued})
            << c.what;

        Prefs::Pref_RoundInvoiceTotal = !c.roundedThen;
        if (c.older)
            asStoredBefore(id);
        resumeFirstFromBadge();
        ASSERT_EQ(pos().currentInvoiceResumeID, id) << c.what;
        EXPECT_EQ(shown(lines().rowCount() - 1), QString("Outstanding ||%1|13|").arg(c.owed)) << c.what;
        EXPECT_EQ(label("StaticTextTotal"), ModUtil::cFormat(issued.toDouble(), "-###,###,##0.00")) << c.what;
        EXPECT_EQ(pos().posOutstanding, platform::Currency(QString(c.owed).toDouble())) << c.what;
        payByCashTile();
        EXPECT_EQ(rows(amounts, {id}), QStringList{c.stored}) << c.what;
        EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ? order by ID", {id}),
                  (QStringList{"0|5", "0|" + QString::number(QString(c.owed).toDouble())}))
            << c.what;
    }
    pos().hide();
}

// An invoice left outstanding is finished on the terms it was issued with: its line keeps the
// taxes it paid and, where no stock layer costs its units, the cost it was issued at, so its
// margin and taxes are those it was issued with, whatever its product's exemptions, cost or the
// rates say when it is finished. JACKET 89.00 with both taxes in its price, exempt from the second:
// 14.83 of tax 1 and 31.00 of cost leave 43.17.
TEST_F(PosInvoiceHistoryTest, AnOutstandingInvoiceIsFinishedWithTheMarginItWasIssuedWith) {
    struct Case {
        const char* what;
        bool inventoried; // its units costed by a layer at 31.00, else at the product's cost
        bool flagsSwapped; // made exempt from tax 1 and not tax 2 before it is finished
        double costAfter;  // the product's cost when it is finished
        bool ratesAfter;   // the rates changed before it is finished
    };
    const Case cases[] = {
        {"exemptions swapped", false, true, 31.0, false},
        {"exemptions swapped and cost raised", false, true, 45.0, false},
        {"the same, its units from a layer", true, true, 45.0, false},
        {"rates changed alone", false, false, 31.0, true},
        {"everything changed", false, true, 45.0, true},
    };
    pos().show();
    int product = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::Pref_TaxOption1 = true;
        Prefs::Pref_TaxRate = 1.2;
        Prefs::Pref_Tax2Rate = 1.055;
        Prefs::Pref_UseTax2 = true;
        const int id = ++product;
        addProduct({id, "JACKA", 89.0, {}, QString("J%1").arg(id), {}, {}, {}, 31.0,
                    Exempt2 | (c.inventoried ? Inventoried : 0)});
        if (c.inventoried)
            addLayer(id, 3, 31.0);
        const int invoice = holdOrPayShort(id, "50");
        ASSERT_GT(invoice, 0);
        const QString issued = "5|43.17|89|74.17|14.83|0";
        ASSERT_EQ(rows("select InvoiceType, Margin, InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received "
                       "from Invoice where ID = ?",
                       {invoice}),
                  QStringList{issued});

        db().sqlExecute("update Product set TaxExempt1 = ?, TaxExempt2 = ?, Cost = ? where ID = ?",
                        {c.flagsSwapped ? 1 : 0, c.flagsSwapped ? 0 : 1, c.costAfter, id});
        db().commit();
        if (c.ratesAfter)
            ratesChanged();
        resumeFirstFromBadge();
        ASSERT_EQ(pos().currentInvoiceResumeID, invoice);
        EXPECT_EQ(pos().posOutstanding, platform::Currency(39.0));
        payByCashTile();
        EXPECT_EQ(rows("select InvoiceType, Margin, InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received "
                       "from Invoice where ID = ?",
                       {invoice}),
                  QStringList{"0|43.17|89|74.17|14.83|0"});
        EXPECT_EQ(rows("select printf('%.2f|%.2f', Margin, SupplierCostSum), TaxExempt1, TaxExempt2 "
                       "from InvoiceItem where InvoiceID = ?",
                       {invoice}),
                  QStringList{"43.17|31.00|0|1"});
        if (c.inventoried) {
            EXPECT_EQ(count("select Balance from Inventory where ProductID = ?", {id}), 2);
        }
    }
    pos().hide();
}

TEST_F(PosInvoiceHistoryTest, ListCellsPaintWordsNamesAndAlternatingRows) {
    addCustomer(9, 0);
    store({.id = 70, .type = 3, .customer = 9});
    store({.id = 71, .type = 9, .date = "2024-03-03 11:00:00"});
    platform::FixedClock clock(QDateTime(QDate(2024, 3, 3), QTime(12, 0)));
    openPage();
    pos().findInvoiceByDate(true, 1);
    ASSERT_EQ(listed(), (QStringList{"71:0", "70:1"}));
    invoices().setListIndex(1);

    // A cell painted by the handler, and the same cell with the expected text drawn plainly.
    const auto paint = [&](int row, int column, const QString& expected, bool* handled) {
        QImage got(200, 25, QImage::Format_RGB32), want(200, 25, QImage::Format_RGB32);
        got.fill(Qt::white);
        want.fill(Qt::white);
        QPainter g(&got), w(&want);
        *handled = pos().ListBoxInvoice_CellTextPaint(g, row, column, 2, 18);
        w.drawText(2, 18, expected);
        return got == want;
    };
    struct Case {
        int row, column;
        QString text;
        bool handled;
    };
    const Case cases[] = {
        {1, 0, "I-0000070", true}, {1, 1, "Refund", true}, {0, 1, "", true},  {1, 10, "Root access", true},
        {1, 13, "Ann Lee", true},  {0, 13, " ", true},     {1, 2, "", false},
    };
    Prefs::Pref_InvoicePrefix = "I";
    for (const Case& c : cases) {
        bool handled = false;
        EXPECT_TRUE(paint(c.row, c.column, c.text, &handled)) << c.row << "," << c.column;
        EXPECT_EQ(handled, c.handled) << c.row << "," << c.column;
    }

    // Backgrounds: white and blue by parity (rows below the last too), grey when selected.
    QStringList colours;
    for (int row : {0, 1, 2, 3}) {
        QImage image(20, 30, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter g(&image);
        EXPECT_TRUE(pos().ListBoxInvoice_CellBackgroundPaint(g, row, 0));
        g.end();
        colours << image.pixelColor(1, 1).name();
    }
    EXPECT_EQ(colours, (QStringList{"#ffffff", "#c8c8c8", "#ffffff", "#eef4fe"}));
}

} // namespace
