// The register's customer panel: opening and closing, the weighted search with literal words,
// the result list's keys and colours, attaching to the sale and linking to a stored invoice.
#include <QTableView>
#include <QTest>
#include <cmath>

#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardState.h"
#include "register/PosCustomerFixture.h"

namespace {

class PosCustomerPanelTest : public PosCustomerTest {
  protected:
    void SetUp() override {
        PosCustomerTest::SetUp();
        addCustomer({1, "Anna", "Berg"});
        addCustomer({2, "Bergit", "Olsen", "Berg AB"});
    }
};

TEST_F(PosCustomerPanelTest, SearchRanksByWeightAndTakesTypedTextLiterally) {
    addCustomer({3, "Allan", "Smith", "", "555-100", "allan@shop.test"});
    addCustomer({4, "Gone", "Berg", "", "", "", 0, 1});
    addCustomer({5, "Nosearch", "Berg", "", "", "", 0, 0, false});
    addCustomer({6, "Per%Cent", "Under_Score"});
    addCustomer({7, "O'Brien", "Back\\Slash"});
    struct Case {
        const char* text;
        QStringList listed;
    };
    const Case cases[] = {
        // berg: Anna 9 (last name); Bergit 14 (first name 9, company 5).
        {"berg", {"2", "1"}},
        // anna berg: Anna 18 (9 + 9), Bergit 14.
        {"  anna berg  ", {"1", "2"}},
        {"berg,anna", {"1", "2"}},
        // Empty words count for nothing.
        {",,berg  ,", {"2", "1"}},
        // all: every live customer with 5; Allan also holds ALL in two columns.
        {"all", {"3", "1", "2", "6", "7"}},
        // a l l: the 5 as well, then each letter where it stands (Allan 29, O'Brien Back\Slash
        // 23, Bergit Olsen of Berg AB 19, Anna Berg 11, the others 5).
        {"a l l", {"3", "7", "2", "1", "6"}},
        {"", {}},
        {"   ", {}},
        // Typed quotes, comments, wildcards and the escape character are plain text.
        {"'OR/**/1=1--", {}},
        {"%", {"6"}},
        {"_", {"6"}},
        {"\\", {"7"}},
        {"o'brien", {"7"}},
        {"555-1", {"3"}},
    };
    for (const Case& c : cases) {
        searchCustomers(c.text);
        EXPECT_EQ(listedCustomers(), c.listed) << c.text;
        EXPECT_EQ(label("StaticText32"), QString::number(c.listed.size()) + " Items") << c.text;
        EXPECT_FALSE(db().error()) << c.text;
    }
    // A row carries ID, names, phone, e-mail, address and the credit, shown as money.
    db().sqlExecute("update Customers set credit = 12.5, Address = 'Main St' where ID = 3");
    db().commit();
    searchCustomers("allan");
    EXPECT_EQ((QStringList{customers().cell(0, 0), customers().cell(0, 1), customers().cell(0, 2),
                           customers().cell(0, 3), customers().cell(0, 4), customers().cell(0, 5),
                           customers().cell(0, 6)}),
              (QStringList{"3", "Allan", "Smith", "555-100", "allan@shop.test", "Main St", "12.50"}));
}

// Typed with real keys, names, companies and e-mails are found in any letter case of any
// alphabet; a letter with a mark stays another letter.
TEST_F(PosCustomerPanelTest, TypedNamesAreFoundInAnyLetterCaseOfAnyAlphabet) {
    addCustomer({3, "Åsa", "Öberg", "Café Ångström"});
    addCustomer({4, "Éloïse", "Dupré", "", "", "eloise@exemple.fr"});
    addCustomer({5, "Ирина", "Петрова"});
    addCustomer({6, "Ελένη", "Παπαδοπούλου"});
    addCustomer({7, "فاطمة", "الزهراء"});
    struct Case {
        const char* typed;
        QStringList listed;
    };
    const Case cases[] = {
        {"ÅSA", {"3"}},
        {"öBERG", {"3"}},
        {"ÅNGSTRÖM", {"3"}},
        {"ÉLOÏSE DUPRÉ", {"4"}},
        {"ELOISE", {"4"}}, // the e-mail holds it without marks
        {"ПЕТРОВА ирина", {"5"}},
        {"ΠΑΠΑΔΟΠΟΎΛΟΥ", {"6"}},
        {"فاطمة", {"7"}},
        {"oberg", {}},
    };
    openPanel();
    for (const Case& c : cases) {
        searchCustomerField().setText(QString());
        keyClicks(searchCustomerField().editor(), QString::fromUtf8(c.typed));
        ASSERT_EQ(searchCustomerField().text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(listedCustomers(), c.listed) << c.typed;
    }
}

TEST_F(PosCustomerPanelTest, OpeningShowsTheCreditFieldToManagersAndKeepsTheLastSearch) {
    openPanel();
    EXPECT_EQ(page(), 3);
    EXPECT_FALSE(formEnabled());
    EXPECT_TRUE(visible("EditFieldCustomerCredit"));
    EXPECT_TRUE(visible("StaticTextCustomerPanelNote1"));
    EXPECT_EQ(searchCustomerField().text(), "Type here to search");
    EXPECT_EQ(searchCustomerField().selText(), "Type here to search");

    searchCustomers("berg");
    customers().setListIndex(0);
    EXPECT_EQ(fieldText("EditFieldCustomerFirstName"), "Bergit");
    click(&PosWindow::ssQuitInvoicePanel1_MouseDown, &PosWindow::ssQuitInvoicePanel1_MouseUp);
    EXPECT_FALSE(pos().isCustomerInfoEntering);
    EXPECT_EQ(page(), 1);

    // A sales clerk: the credit field and its label are hidden; the search is as it was left,
    // the form empty.
    Prefs::UserLevel = 0;
    openPanel();
    EXPECT_FALSE(visible("EditFieldCustomerCredit"));
    EXPECT_FALSE(visible("StaticTextCustomerPanelNote1"));
    EXPECT_EQ(searchCustomerField().selText(), "berg");
    EXPECT_EQ(listedCustomers(), (QStringList{"2", "1"}));
    EXPECT_EQ(fieldText("EditFieldCustomerFirstName"), "");
    EXPECT_EQ(label("stCustomerID"), "0");

    // The Customer button toggles; nobody logged in gets a beep.
    click(&PosWindow::cmdCustomer_MouseDown, &PosWindow::cmdCustomer_MouseUp);
    EXPECT_FALSE(pos().isCustomerInfoEntering);
    click(&PosWindow::cmdCustomer_MouseDown, &PosWindow::cmdCustomer_MouseUp);
    EXPECT_TRUE(pos().isCustomerInfoEntering);
    Prefs::isPosLogin = false;
    const int beeps = platform::MessageBoxSeam::beeps();
    click(&PosWindow::cmdCustomer_MouseDown, &PosWindow::cmdCustomer_MouseUp);
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_TRUE(pos().isCustomerInfoEntering);
    Prefs::isPosLogin = true;

    // F2 opens the panel through the key monitor.
    pos().unloadCustomerPanel();
    platform::KeyboardState::setKeyDown(platform::KeyCodes::F2, true);
    pos().TimerKeyboardMonitor_Action();
    platform::KeyboardState::setKeyDown(platform::KeyCodes::F2, false);
    EXPECT_TRUE(pos().isCustomerInfoEntering);
    EXPECT_EQ(page(), 3);
}

TEST_F(PosCustomerPanelTest, ReturnReturnAttachesTheBestMatchAndAgainDetaches) {
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    openPanel();
    QWidget* field = searchCustomerField().editor();
    QTest::keyClicks(field, "berg");
    EXPECT_EQ(listedCustomers(), (QStringList{"2", "1"}));
    // The first Return highlights the best match, loads it and moves to the list.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(customers().listIndex(), 0);
    EXPECT_EQ(fieldText("EditFieldCustomerLastName"), "Olsen");
    EXPECT_EQ(label("stCustomerID"), "2");
    EXPECT_EQ(QApplication::focusWidget(), customers().view());
    EXPECT_EQ(pos().currentCustomerID, 0);

    // The second attaches it, with the name and credit as stored now.
    db().sqlExecute("update Customers set credit = 7.25 where ID = 2");
    db().commit();
    QTest::keyClick(customers().view(), Qt::Key_Return);
    EXPECT_EQ(pos().currentCustomerID, 2);
    EXPECT_EQ(label("stInvoiceCustomer"), "Bergit Olsen");
    EXPECT_EQ(label("stPayment_Customer_Name"), "Bergit Olsen");
    EXPECT_EQ(label("stPayment_Customer_Credit"), "7.25");
    EXPECT_EQ(label("StaticTextSelectedCustomer"), "Selected: Bergit Olsen");
    for (const char* name : {"stPayment_Customer_Name_Label", "stPayment_Customer_Name",
                             "stPayment_Customer_Credit_Label", "stPayment_Customer_Credit"})
        EXPECT_TRUE(visible(name)) << name;

    // Return on the attached customer's row detaches it.
    QTest::keyClick(customers().view(), Qt::Key_Return);
    EXPECT_EQ(pos().currentCustomerID, 0);
    EXPECT_EQ(label("stInvoiceCustomer"), "");
    EXPECT_EQ(label("stPayment_Customer_Credit"), "");
    for (const char* name : {"stPayment_Customer_Name_Label", "stPayment_Customer_Name",
                             "stPayment_Customer_Credit_Label", "stPayment_Customer_Credit"})
        EXPECT_FALSE(visible(name)) << name;

    // A single match is attached by the first Return.
    searchCustomerField().setText(QString());
    QTest::keyClicks(field, "anna");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(pos().currentCustomerID, 1);

    // While the find page is in use Return does nothing.
    pos().isFindingInvoice = true;
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(pos().currentCustomerID, 1);
    pos().isFindingInvoice = false;

    // A customer deleted since the search is not attached.
    searchCustomers("berg");
    db().sqlExecute("update Customers set MarkDelete = 1 where ID = 2");
    db().commit();
    customers().setListIndex(0);
    pos().selectCustomer();
    EXPECT_EQ(pos().currentCustomerID, 1);
    EXPECT_EQ(platform::MessageBoxSeam::shown().last(),
              "This customer no longer exists. Please search again.");
    pos().hide();
}

TEST_F(PosCustomerPanelTest, RowsAreStripedHighlightedGreyAndTheAttachedCustomerRed) {
    openPanel();
    searchCustomers("berg"); // rows: 2, 1
    EXPECT_EQ(paintedColour(0, 1), QColor("#FFFFFF"));
    EXPECT_EQ(paintedColour(1, 1), QColor("#EEF4FE"));
    customers().setListIndex(1);
    EXPECT_EQ(paintedColour(1, 1), QColor("#969696"));
    pos().selectCustomer(); // attaches customer 1, the highlighted row
    EXPECT_EQ(pos().currentCustomerID, 1);
    EXPECT_EQ(paintedColour(1, 0), QColor("#DF3321"));
    EXPECT_EQ(paintedColour(1, 6), QColor("#DF3321"));
    EXPECT_EQ(paintedColour(0, 0), QColor("#FFFFFF"));
}

// A store credit is money kept in cents: spent in two sales down to exactly 0, and shown with its
// cents in the result list, the customer form and on the payment page, with Hide decimal off and
// on. A credit that drifted below a cent (stored so before) shows as its cents and is spent to
// exactly 0 too.
TEST_F(PosCustomerPanelTest, AStoreCreditIsKeptInCentsAndShownAsMoney) {
    addProduct({4, "KAPPA", 1234.5, {}, "KP", {}, {}, {}, 0.0, 0});
    addCustomer({3, "Cara", "Credit"});
    pos().show();
    // The credit as the list, the form and the payment page show it once the customer is attached.
    const auto attachAndShow = [this] {
        pos().loadCustomerPanel();
        searchCustomers("cara");
        customers().setListIndex(0);
        QStringList shown{customers().cell(0, 6), fieldText("EditFieldCustomerCredit")};
        pos().selectCustomer();
        shown << label("stPayment_Customer_Credit");
        pos().unloadCustomerPanel();
        return shown;
    };
    const auto payWith = [this](std::initializer_list<const char*> tiles) {
        sell(4); // 1,234.50
        pos().checkOutProcedure();
        for (const char* tile : tiles)
            QTest::mouseClick(ctl(tile), Qt::LeftButton);
        answers = {true, false};
        QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
    };
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "Hide decimal on" : "Hide decimal off");
        Prefs::Pref_HideDecimal = hide;
        const auto shownAs = [hide](const char* plain, const char* hidden) {
            return QStringList(3, hide ? hidden : plain);
        };
        db().sqlExecute("update Customers set credit = 1234.56 where ID = 3");
        db().commit();
        EXPECT_EQ(attachAndShow(), shownAs("1,234.56", "1.234,56"));
        // 100 in cash, the rest (1,134.50) from the credit.
        sell(4);
        pos().checkOutProcedure();
        typeAmount("EditFieldPaymentTotalCash", "100");
        QTest::mouseClick(ctl("StaticTextPaymentCustomerCredit"), Qt::LeftButton);
        answers = {true, false};
        QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
        EXPECT_EQ(customerCredit(3), 100.06);
        EXPECT_EQ(attachAndShow(), shownAs("100.06", "100,06"));
        // The whole rest of the credit, then cash.
        payWith({"StaticTextPaymentCustomerCredit", "StaticTextPaymentCash"});
        EXPECT_EQ(customerCredit(3), 0.0);
        EXPECT_FALSE(std::signbit(customerCredit(3)));
        EXPECT_EQ(attachAndShow(), shownAs("0.00", "0"));
        pos().startOver();

        db().sqlExecute("update Customers set credit = 80.0599999999999 where ID = 3");
        db().commit();
        EXPECT_EQ(attachAndShow(), shownAs("80.06", "80,06"));
        payWith({"StaticTextPaymentCustomerCredit", "StaticTextPaymentCash"});
        EXPECT_EQ(customerCredit(3), 0.0);
        EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ? order by ID",
                       {pos().currentInvoiceID}),
                  (QStringList{"0|1154.44", "7|80.06"}));
    }
    Prefs::Pref_HideDecimal = false;
    pos().hide();
}

// ---- linking to a stored invoice ----

class PosCustomerLinkTest : public PosCustomerPanelTest {
  protected:
    void SetUp() override {
        PosCustomerPanelTest::SetUp();
        Prefs::Pref_InvoicePrefix.clear();
        addInvoice(5, 0);
        addInvoice(6, 1);
        addInvoice(7, 2);
        openPanel();
        searchCustomers("berg"); // rows: 2 Bergit Olsen, 1 Anna Berg
    }
    void addInvoice(int id, int customerID) {
        db().sqlExecute(
            "insert into Invoice (ID, InvoiceType, CustomerID, InvoiceTotal, CreationDate, UserID) "
            "values (?, 0, ?, 10, ?, 1)",
            {id, customerID, platform::sqlDateTime(platform::currentDateTime().addDays(-id))});
        db().commit();
    }
    // The state the find page leaves when the cashier chose this invoice in its list.
    void chooseOnFindPage(int invoiceID) {
        pos().isFindingInvoice = true;
        auto* invoices = pos().control<platform::ListBox>("ListBoxInvoice");
        invoices->deleteAllRows();
        for (int id : {5, 6, 7})
            invoices->addRow(QString::number(id));
        invoices->setListIndex(invoiceID - 5);
        pos().currentInvoiceID = invoiceID;
    }
    int storedCustomer(int invoiceID) {
        return count("select CustomerID from Invoice where ID = ?", {invoiceID});
    }
    void attach() {
        click(&PosWindow::cmdCustomerAttachToInvoice_MouseDown,
              &PosWindow::cmdCustomerAttachToInvoice_MouseUp);
    }
    QString lastMessage() {
        const QStringList shown = platform::MessageBoxSeam::shown();
        return shown.isEmpty() ? QString() : shown.last();
    }
};

TEST_F(PosCustomerLinkTest, TheThreeCasesOfTheStoredCustomer) {
    customers().setListIndex(0); // Bergit Olsen, 2

    // No customer yet: asked, and Yes links it.
    chooseOnFindPage(5);
    attach();
    EXPECT_EQ(asked, (QStringList{"Click Yes to link Bergit Olsen to Invoice 0000005"}));
    EXPECT_EQ(storedCustomer(5), 2);
    EXPECT_EQ(lastMessage(), "Bergit Olsen is now attached to Invoice 0000005");
    EXPECT_EQ(pos().currentCustomerID, 2);
    EXPECT_EQ(label("stPayment_Customer_Name"), "Bergit Olsen");
    EXPECT_TRUE(visible("stPayment_Customer_Credit"));

    // Another customer: the replace question names the stored one; No keeps it.
    asked.clear();
    answers = {false};
    chooseOnFindPage(6);
    attach();
    EXPECT_EQ(asked, (QStringList{"This invoice is currently linked to customer: Anna Berg. Do you want to "
                                  "replace it with Bergit Olsen"}));
    EXPECT_EQ(storedCustomer(6), 1);

    // The same customer: only told so, nothing written or changed.
    asked.clear();
    Prefs::Pref_InvoicePrefix = "AB";
    chooseOnFindPage(7);
    pos().currentCustomerID = 0;
    attach();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(lastMessage(), "Bergit Olsen is already attached to Invoice AB-0000007");
    EXPECT_EQ(pos().currentCustomerID, 0);
}

TEST_F(PosCustomerLinkTest, LinkNeedsACustomerAndAChosenInvoiceAndReportsAFailedWrite) {
    // No customer highlighted.
    chooseOnFindPage(5);
    attach();
    EXPECT_EQ(lastMessage(), "Please select a customer to link to the invoice.");
    EXPECT_TRUE(asked.isEmpty());

    // The find page open but no invoice chosen there (the ID of an earlier sale still held).
    customers().setListIndex(1);
    pos().control<platform::ListBox>("ListBoxInvoice")->deleteAllRows();
    attach();
    EXPECT_EQ(lastMessage(), "Please choose an invoice on the find invoice page first.");
    EXPECT_EQ(storedCustomer(5), 0);

    // Outside the find page the button attaches to the sale and writes no invoice.
    pos().isFindingInvoice = false;
    attach();
    EXPECT_EQ(pos().currentCustomerID, 1);
    EXPECT_EQ(storedCustomer(5), 0);

    // A write that fails shows the error, not the success message.
    pos().currentCustomerID = 0;
    db().sqlExecute(
        "create trigger noLink before update on Invoice begin select raise(abort, 'locked'); end");
    db().commit();
    chooseOnFindPage(5);
    attach();
    EXPECT_EQ(storedCustomer(5), 0);
    EXPECT_TRUE(lastMessage().startsWith("Database Error: ")) << lastMessage().toStdString();
    EXPECT_FALSE(platform::MessageBoxSeam::shown().join('|').contains("is now attached"));
    EXPECT_EQ(pos().currentCustomerID, 0);
}

TEST_F(PosCustomerLinkTest, ShowInvoicesListsTheCustomersInvoicesAndTheOneChosenThereTakesTheLink) {
    // Nothing highlighted: nothing happens.
    click(&PosWindow::cmdCustomerShowRelatedInvoices_MouseDown,
          &PosWindow::cmdCustomerShowRelatedInvoices_MouseUp);
    EXPECT_EQ(page(), 3);
    EXPECT_FALSE(pos().isFindingInvoice);

    // Anna Berg's one invoice is listed on the find page and loaded.
    customers().setListIndex(1);
    click(&PosWindow::cmdCustomerShowRelatedInvoices_MouseDown,
          &PosWindow::cmdCustomerShowRelatedInvoices_MouseUp);
    EXPECT_TRUE(pos().isFindingInvoice);
    EXPECT_FALSE(pos().isCustomerInfoEntering);
    EXPECT_EQ(page(), 2);
    auto* invoices = pos().control<platform::ListBox>("ListBoxInvoice");
    ASSERT_EQ(invoices->rowCount(), 1);
    EXPECT_EQ(invoices->cell(0, 0), "6");
    EXPECT_EQ(pos().currentInvoiceID, 6);

    // Back on the customer page, Bergit Olsen replaces her on that invoice.
    openPanel();
    customers().setListIndex(0);
    attach();
    EXPECT_EQ(asked, (QStringList{"This invoice is currently linked to customer: Anna Berg. Do you want to "
                                  "replace it with Bergit Olsen"}));
    EXPECT_EQ(storedCustomer(6), 2);
    EXPECT_EQ(pos().currentCustomerID, 2);
}

} // namespace
