// The register's customer form: loading and clearing, the keyboard ring with real keys, the
// duplicate-name mark, saving new and edited customers with their credit, the buttons, and a
// customer being added or edited kept through a search and a picked row.
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include "platform/Clock.h"
#include "register/PosCustomerFixture.h"
#include "register/PosWindow_Behaviour.h"
#include "support/ListKeyWalk.h"

namespace {

class PosCustomerFormTest : public PosCustomerTest {
  protected:
    void SetUp() override {
        PosCustomerTest::SetUp();
        Prefs::Pref_HideDecimal = false;
        openPanel();
    }
    void newCustomer(const QString& first, const QString& last) {
        click(&PosWindow::cmdCustomerNewCustomer_MouseDown, &PosWindow::cmdCustomerNewCustomer_MouseUp);
        edit("EditFieldCustomerFirstName").setText(first);
        edit("EditFieldCustomerLastName").setText(last);
    }
    // Finds the customer by name and opens it for editing.
    void editCustomer(const QString& name) {
        searchCustomers(name);
        customers().setListIndex(0);
        click(&PosWindow::cmdCustomerEdit_MouseDown, &PosWindow::cmdCustomerEdit_MouseUp);
        ASSERT_TRUE(pos().isCustomerUpdating);
    }
    void save() { click(&PosWindow::cmdCustomerAdd_MouseDown, &PosWindow::cmdCustomerAdd_MouseUp); }
    // Finds the customer by name and attaches it to the sale.
    void attach(const QString& name) {
        searchCustomers(name);
        customers().setListIndex(0);
        pos().selectCustomer();
    }
    void deleteAnswering(platform::MsgAnswer answer) {
        platform::MessageBoxSeam::queueAnswer(answer);
        click(&PosWindow::cmdCustomerDelete_MouseDown, &PosWindow::cmdCustomerDelete_MouseUp);
    }
    QStringList creditEvents() {
        return rows("select Event from UserEvent where EventType = 40 order by ID");
    }
    QStringList shown() { return platform::MessageBoxSeam::shown(); }
};

TEST_F(PosCustomerFormTest, LoadingFormatsTheCreditAndClearingEmptiesTheForm) {
    addCustomer({1, "Ann", "Lee", "Lee & Co", "555-1", "ann@lee.test"});
    // The credit shows as money, as the payment page shows it; one that drifted below a cent
    // shows as its cents.
    const std::pair<double, const char*> credits[] = {
        {1234.5, "1,234.50"}, {-20, "-20.00"}, {0.5, "0.50"}, {0, "0.00"}, {80.0599999999999, "80.06"}};
    for (const auto& [credit, shownText] : credits) {
        db().sqlExecute("update Customers set credit = ? where ID = 1", {credit});
        db().commit();
        pos().fillCustomerInfo(1);
        EXPECT_EQ(fieldText("EditFieldCustomerCredit"), shownText) << credit;
    }
    EXPECT_EQ(label("stCustomerID"), "1");
    EXPECT_EQ(fieldText("EditFieldCustomerCompany"), "Lee & Co");
    EXPECT_EQ(fieldText("EditFieldCustomerEmail"), "ann@lee.test");

    pos().clearCustomerInformation();
    for (const char* name :
         {"EditFieldCustomerFirstName", "EditFieldCustomerLastName", "EditFieldCustomerPhone",
          "EditFieldCustomerEmail", "EditFieldCustomerCompany", "EditFieldCustomerIssuedExpires"})
        EXPECT_EQ(fieldText(name), "") << name;
    EXPECT_EQ(fieldText("EditFieldCustomerCredit"), "0");
    EXPECT_EQ(label("stCustomerID"), "0");

    // A customer gone meanwhile leaves an empty form with no id.
    pos().fillCustomerInfo(1);
    pos().fillCustomerInfo(99);
    EXPECT_EQ(fieldText("EditFieldCustomerFirstName"), "");
    EXPECT_EQ(label("stCustomerID"), "0");
}

TEST_F(PosCustomerFormTest, ReturnEnterAndTabGoRoundTheFieldsAndShiftGoesBack) {
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    click(&PosWindow::cmdCustomerNewCustomer_MouseDown, &PosWindow::cmdCustomerNewCustomer_MouseUp);
    const auto editor = [&](const char* name) { return edit(name).editor(); };
    ASSERT_EQ(QApplication::focusWidget(), editor("EditFieldCustomerFirstName"));

    const char* ring[] = {
        "EditFieldCustomerFirstName", "EditFieldCustomerLastName",      "EditFieldCustomerPhone",
        "EditFieldCustomerIDNumber",  "EditFieldCustomerIssuedRenewed", "EditFieldCustomerIssuedExpires",
        "EditFieldCustomerCompany",   "EditFieldCustomerEmail",         "EditFieldCustomerAddress",
        "EditFieldCustomerNote",      "EditFieldCustomerCredit",        "EditFieldCustomerFirstName"};
    for (size_t i = 0; i + 1 < std::size(ring); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), editor(ring[i + 1])) << "Tab from " << ring[i];
    }
    // Return and Enter move on in the one-line fields; typing goes after the text.
    QTest::keyClicks(editor("EditFieldCustomerFirstName"), "Ann");
    QTest::keyClick(editor("EditFieldCustomerFirstName"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor("EditFieldCustomerLastName"));
    QTest::keyClick(editor("EditFieldCustomerLastName"), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), editor("EditFieldCustomerPhone"));
    EXPECT_EQ(fieldText("EditFieldCustomerFirstName"), "Ann");

    // Shift goes back: from the first name to the address, where it stays; from the credit to
    // the notes.
    QTest::keyClick(editor("EditFieldCustomerPhone"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), editor("EditFieldCustomerLastName"));
    QTest::keyClick(editor("EditFieldCustomerLastName"), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(editor("EditFieldCustomerFirstName"), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), editor("EditFieldCustomerAddress"));
    QTest::keyClick(editor("EditFieldCustomerAddress"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), editor("EditFieldCustomerAddress"));
    EXPECT_EQ(fieldText("EditFieldCustomerAddress"), "");
    // Return in the address and notes starts a new line.
    QTest::keyClicks(editor("EditFieldCustomerAddress"), "Main St");
    QTest::keyClick(editor("EditFieldCustomerAddress"), Qt::Key_Return);
    QTest::keyClicks(editor("EditFieldCustomerAddress"), "Town");
    EXPECT_EQ(fieldText("EditFieldCustomerAddress"), "Main St\nTown");
    EXPECT_EQ(QApplication::focusWidget(), editor("EditFieldCustomerAddress"));
    // Return in the credit field is left to the field.
    posbehaviour::focusField(pos(), "EditFieldCustomerCredit", false);
    QTest::keyClick(editor("EditFieldCustomerCredit"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor("EditFieldCustomerCredit"));
    QTest::keyClick(editor("EditFieldCustomerCredit"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), editor("EditFieldCustomerNote"));

    // Below manager level the credit field is hidden and the ring closes without it.
    pos().unloadCustomerPanel();
    Prefs::UserLevel = 0;
    openPanel();
    click(&PosWindow::cmdCustomerNewCustomer_MouseDown, &PosWindow::cmdCustomerNewCustomer_MouseUp);
    posbehaviour::focusField(pos(), "EditFieldCustomerNote", false);
    QTest::keyClick(editor("EditFieldCustomerNote"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), editor("EditFieldCustomerFirstName"));
    pos().hide();
}

TEST_F(PosCustomerFormTest, TheNameMarkShowsAnotherCustomerWithBothNames) {
    addCustomer({1, "Ann", "Lee"});
    addCustomer({2, "Old", "Name", "", "", "", 0, 1});
    addCustomer({3, "O'Neil", "Sean"});
    struct Case {
        const char* first;
        const char* last;
        int ownID;
        bool exists;
    };
    const Case cases[] = {
        {"Ann", "Lee", 0, true},   {"Ann", "Lee", 1, false},       {"Ann", "Le", 0, false},
        {"Ann", "Lee ", 0, false}, {"Old", "Name", 0, true},       {"O'Neil", "Sean", 0, true},
        {"%", "%", 0, false},      {"' or 1=1 --", "x", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pos().isCustomerNameExist(c.first, c.last, c.ownID), c.exists) << c.first << "/" << c.last;

    // The mark follows the checks of the two name fields.
    newCustomer("Ann", "Lee");
    pos().EditFieldCustomerLastName_LostFocus();
    EXPECT_TRUE(visible("stCustomerNameError"));
    edit("EditFieldCustomerLastName").setText("   ");
    pos().EditFieldCustomerLastName_LostFocus();
    EXPECT_FALSE(visible("stCustomerNameError"));
    edit("EditFieldCustomerLastName").setText("Lee");
    pos().EditFieldCustomerFirstName_KeyDown(QString(QChar(13)));
    EXPECT_TRUE(visible("stCustomerNameError"));
    // Editing the customer itself: its own row does not count, and a load hides the mark.
    editCustomer("ann lee");
    EXPECT_FALSE(visible("stCustomerNameError"));
    pos().EditFieldCustomerFirstName_LostFocus();
    EXPECT_FALSE(visible("stCustomerNameError"));
}

TEST_F(PosCustomerFormTest, ANewCustomerGetsTheNextIDItsSearchRowAndAManagersCredit) {
    ASSERT_EQ(count("select count(*) from Customers"), 0);
    // The new file's report setting names customer 1 as its choice; that is no customer yet.
    ASSERT_EQ(rows("select customerID from ReportSetting"), QStringList{"1"});
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 30, 0));
    platform::FixedClock clock(now);
    newCustomer("Ann", "Lee");
    edit("EditFieldCustomerPhone").setText("555-1");
    edit("EditFieldCustomerCredit").setText("25");
    save();
    EXPECT_EQ(rows("select ID, FirstName, LastName, Phone, MarkDelete, credit, CreationDate from Customers"),
              (QStringList{"1|Ann|Lee|555-1|0|25|2026-03-04 10:30:00"}));
    EXPECT_EQ(rows("select id, weight from SearchCustomerTable"), (QStringList{"1|0"}));
    EXPECT_EQ(creditEvents(), (QStringList{"Customer: Ann Lee, From: 0.00 to 25"}));
    // The form closes on the stored customer's name, listed.
    EXPECT_EQ(searchCustomerField().text(), "Ann Lee");
    EXPECT_EQ(listedCustomers(), (QStringList{"1"}));
    EXPECT_FALSE(formEnabled());
    EXPECT_EQ(fieldText("EditFieldCustomerFirstName"), "");
    EXPECT_EQ(label("stCustomerID"), "0");
    EXPECT_FALSE(pos().isCustomerAdd);
    EXPECT_FALSE(pos().isCustomerUpdating);

    // A sales clerk cannot see the credit: whatever the field holds, the customer starts at 0.
    Prefs::UserLevel = 0;
    newCustomer("Ann", "Lee");
    edit("EditFieldCustomerCredit").setText("500");
    save();
    EXPECT_EQ(rows("select ID, credit from Customers where ID = 2"), (QStringList{"2|0"}));
    EXPECT_EQ(creditEvents().size(), 1);

    // A customer without a name is sent back, the form kept in its mode.
    newCustomer(" ", "");
    edit("EditFieldCustomerPhone").setText("555-9");
    save();
    EXPECT_EQ(shown().last(), "Please enter the customer's first or last name.");
    EXPECT_EQ(count("select count(*) from Customers"), 2);
    EXPECT_TRUE(pos().isCustomerAdd);
    click(&PosWindow::cmdCustomerCancel_MouseDown, &PosWindow::cmdCustomerCancel_MouseUp);

    // Save with the form in neither mode does nothing.
    edit("EditFieldCustomerFirstName").setText("Nobody");
    save();
    EXPECT_EQ(count("select count(*) from Customers"), 2);
}

TEST_F(PosCustomerFormTest, AnEditWritesTheCreditOnlyWhenAManagerChangedIt) {
    addCustomer({1, "Ann", "Lee", "", "555-1", "", 10});
    // A changed credit is stored and logged: the old value formatted, the new one as typed.
    editCustomer("ann");
    EXPECT_EQ(fieldText("EditFieldCustomerCredit"), "10.00");
    edit("EditFieldCustomerCredit").setText("25");
    save();
    EXPECT_EQ(count("select credit from Customers where ID = 1"), 25);
    EXPECT_EQ(creditEvents(), (QStringList{"Customer: Ann Lee, From: 10.00 to 25"}));
    EXPECT_EQ(searchCustomerField().text(), "Ann Lee");
    EXPECT_FALSE(pos().isCustomerUpdating);

    // With decimals hidden the form shows 1.234,50 for 1234.5, its cents kept as the payment page
    // keeps them; a phone change keeps the credit.
    db().sqlExecute("update Customers set credit = 1234.5 where ID = 1");
    db().commit();
    Prefs::Pref_HideDecimal = true;
    editCustomer("ann");
    EXPECT_EQ(fieldText("EditFieldCustomerCredit"), "1.234,50");
    edit("EditFieldCustomerPhone").setText("555-2");
    save();
    EXPECT_EQ(rows("select Phone, credit from Customers where ID = 1"), (QStringList{"555-2|1234.5"}));
    EXPECT_EQ(creditEvents().size(), 1);
    Prefs::Pref_HideDecimal = false;

    // A sales clerk's edit never writes the credit, even when the hidden field changed.
    Prefs::UserLevel = 0;
    editCustomer("ann");
    edit("EditFieldCustomerCredit").setText("0");
    edit("EditFieldCustomerNote").setText("regular");
    save();
    EXPECT_EQ(rows("select note, credit from Customers where ID = 1"), (QStringList{"regular|1234.5"}));
    Prefs::UserLevel = 2;

    // A credit that is no amount is sent back; nothing is written and the edit goes on.
    editCustomer("ann");
    edit("EditFieldCustomerCredit").setText("lots");
    edit("EditFieldCustomerPhone").setText("555-3");
    save();
    EXPECT_EQ(shown().last(), "The credit \"lots\" is not an amount. Please enter a number.");
    EXPECT_EQ(rows("select Phone, credit from Customers where ID = 1"), (QStringList{"555-2|1234.5"}));
    EXPECT_TRUE(pos().isCustomerUpdating);
    EXPECT_TRUE(formEnabled());
}

TEST_F(PosCustomerFormTest, CreditsOutsideWhatTheFieldHoldsAreSentBack) {
    addCustomer({1, "Ann", "Lee", "", "", "", 10});
    const QString range = "Credit must be between 0.00 and 99,999,999.99.";
    const std::pair<const char*, QString> cases[] = {
        {"-5", range},
        {"100000000", range},
        {"nan", "The credit \"nan\" is not an amount. Please enter a number."},
        {"1e3", "The credit \"1e3\" is not an amount. Please enter a number."},
        {"12.345", "Credit \"12.345\" has more than two decimals."},
    };
    editCustomer("ann");
    for (const auto& [pasted, message] : cases) {
        SCOPED_TRACE(pasted);
        edit("EditFieldCustomerCredit").setText(pasted);
        save();
        EXPECT_EQ(shown().last(), message);
        EXPECT_EQ(rows("select credit from Customers where ID = 1"), QStringList{"10"});
        EXPECT_TRUE(pos().isCustomerUpdating);
    }
    edit("EditFieldCustomerCredit").setText("12,5");
    save();
    EXPECT_EQ(rows("select credit from Customers where ID = 1"), QStringList{"12.5"});
}

TEST_F(PosCustomerFormTest, FailedWritesAreReportedOnceAndLeaveNothingHalfStored) {
    addCustomer({1, "Ann", "Lee", "", "", "", 10});
    // The credit event cannot be logged: the credit change goes back with it.
    db().sqlExecute(
        "create trigger noEvent before insert on UserEvent begin select raise(abort, 'log full'); end");
    db().commit();
    editCustomer("ann");
    edit("EditFieldCustomerCredit").setText("99");
    platform::MessageBoxSeam::clearShown();
    save();
    EXPECT_EQ(count("select credit from Customers where ID = 1"), 10);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().startsWith("Database Error: ")) << shown().first().toStdString();
    EXPECT_TRUE(formEnabled());
    EXPECT_EQ(fieldText("EditFieldCustomerCredit"), "99");
    db().sqlExecute("drop trigger noEvent");

    // A new customer that cannot be inserted: no row, no search row, the form keeps the text.
    db().sqlExecute(
        "create trigger noCustomer before insert on Customers begin select raise(abort, 'full'); end");
    db().commit();
    newCustomer("Bo", "Ek");
    platform::MessageBoxSeam::clearShown();
    save();
    EXPECT_EQ(count("select count(*) from Customers"), 1);
    EXPECT_EQ(count("select count(*) from SearchCustomerTable"), 1);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().startsWith("Database Error: "));
    EXPECT_EQ(fieldText("EditFieldCustomerFirstName"), "Bo");
    EXPECT_FALSE(visible("ProgressWheelBusy"));
    // The form stays a new customer, so Save tries again once the cause is gone.
    EXPECT_TRUE(pos().isCustomerAdd);
    EXPECT_TRUE(formEnabled());
    db().sqlExecute("drop trigger noCustomer");
    db().commit();
    save();
    EXPECT_EQ(rows("select ID, FirstName, LastName, credit from Customers where ID = 2"),
              QStringList{"2|Bo|Ek|0"});
    EXPECT_FALSE(pos().isCustomerAdd);

    // The edited customer removed meanwhile: nothing is written and the user is told.
    editCustomer("ann");
    db().sqlExecute("delete from Customers where ID = 1");
    db().commit();
    save();
    EXPECT_EQ(shown().last(), "This customer no longer exists. Nothing was saved.");
    EXPECT_EQ(count("select count(*) from Customers"), 1);

    // Edit on a row whose customer went after the list was filled: the form is empty and Save
    // says why it writes nothing.
    searchCustomers("bo");
    customers().setListIndex(0);
    db().sqlExecute("delete from Customers where ID = 2");
    db().commit();
    click(&PosWindow::cmdCustomerEdit_MouseDown, &PosWindow::cmdCustomerEdit_MouseUp);
    EXPECT_EQ(label("stCustomerID"), "0");
    edit("EditFieldCustomerFirstName").setText("Bo");
    platform::MessageBoxSeam::clearShown();
    save();
    EXPECT_EQ(shown(), QStringList{"This customer no longer exists. Nothing was saved."});
    EXPECT_EQ(count("select count(*) from Customers"), 0);
}

TEST_F(PosCustomerFormTest, NewEditCancelAndDeleteSetTheFormsMode) {
    addCustomer({1, "Ann", "Lee"});
    addCustomer({2, "Bo", "Ek"});
    // Edit with nothing highlighted does nothing.
    searchCustomers("zzz");
    click(&PosWindow::cmdCustomerEdit_MouseDown, &PosWindow::cmdCustomerEdit_MouseUp);
    EXPECT_FALSE(formEnabled());
    EXPECT_FALSE(pos().isCustomerUpdating);
    // New while editing drops the edits.
    editCustomer("ann");
    edit("EditFieldCustomerPhone").setText("typed");
    click(&PosWindow::cmdCustomerNewCustomer_MouseDown, &PosWindow::cmdCustomerNewCustomer_MouseUp);
    EXPECT_TRUE(pos().isCustomerAdd);
    EXPECT_FALSE(pos().isCustomerUpdating);
    EXPECT_EQ(fieldText("EditFieldCustomerPhone"), "");
    EXPECT_EQ(label("stCustomerID"), "0");
    // Cancel: idle, both flags down, the search kept.
    click(&PosWindow::cmdCustomerCancel_MouseDown, &PosWindow::cmdCustomerCancel_MouseUp);
    EXPECT_FALSE(formEnabled());
    EXPECT_FALSE(pos().isCustomerAdd);
    EXPECT_EQ(listedCustomers(), (QStringList{"1"}));

    // Delete answered No changes nothing; Yes marks the customer, and takes it off the sale only
    // when it is the one attached: Bo attached, Ann deleted, the paid sale is Bo's.
    addCustomer({3, "Cy", "Öst"});
    attach("bo");
    ASSERT_EQ(pos().currentCustomerID, 2);
    editCustomer("ann");
    deleteAnswering(platform::MsgNo);
    EXPECT_EQ(count("select MarkDelete from Customers where ID = 1"), 0);
    EXPECT_EQ(pos().currentCustomerID, 2);
    deleteAnswering(platform::MsgYes);
    EXPECT_EQ(shown().last(), "Are you sure you want to delete this record?");
    EXPECT_EQ(rows("select ID, MarkDelete from Customers where ID = 1"), (QStringList{"1|1"}));
    EXPECT_EQ(pos().currentCustomerID, 2);
    EXPECT_TRUE(visible("stPayment_Customer_Name"));
    EXPECT_EQ(label("stInvoiceCustomer"), "Bo Ek");
    EXPECT_EQ(label("StaticTextSelectedCustomer"), "Selected: Bo Ek");
    EXPECT_EQ(searchCustomerField().text(), "");
    EXPECT_TRUE(listedCustomers().isEmpty());
    EXPECT_FALSE(formEnabled());
    EXPECT_EQ(label("stCustomerID"), "0");
    searchCustomers("ann");
    EXPECT_TRUE(listedCustomers().isEmpty());
    const int sale = sellAndPay(1, "1");
    EXPECT_EQ(rows("select CustomerID from Invoice where ID = ?", {sale}), QStringList{"2"});

    // The attached customer deleted leaves the sale with it.
    attach("bo");
    ASSERT_EQ(pos().currentCustomerID, 2);
    editCustomer("bo");
    deleteAnswering(platform::MsgYes);
    EXPECT_EQ(rows("select MarkDelete from Customers where ID = 2"), QStringList{"1"});
    EXPECT_EQ(pos().currentCustomerID, 0);
    EXPECT_FALSE(visible("stPayment_Customer_Name"));
    EXPECT_EQ(label("stInvoiceCustomer"), "");
    EXPECT_EQ(label("StaticTextSelectedCustomer"), "");

    // A delete that cannot be written is reported and changes nothing else.
    db().sqlExecute(
        "create trigger noDelete before update on Customers begin select raise(abort, 'no'); end");
    db().commit();
    attach("cy");
    editCustomer("cy");
    deleteAnswering(platform::MsgYes);
    EXPECT_TRUE(shown().last().startsWith("Database Error: "));
    EXPECT_EQ(count("select MarkDelete from Customers where ID = 3"), 0);
    EXPECT_EQ(pos().currentCustomerID, 3);
    EXPECT_TRUE(formEnabled());
}

TEST_F(PosCustomerFormTest, ASearchKeepsTheCustomerBeingEditedOrAddedForSave) {
    addCustomer({1, "Anna", "Berg", "", "555-1", "", 50});
    addCustomer({2, "Bo", "Ek"});
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    QWidget* search = searchCustomerField().editor();
    const auto typeSearch = [&](const char* typed) {
        searchCustomerField().setFocus();
        searchCustomerField().selectAll();
        QTest::keyClicks(search, typed);
    };
    // Anna in edit, a search for "Bo": the form still holds her, and Save updates her.
    editCustomer("anna");
    edit("EditFieldCustomerPhone").setText("999");
    typeSearch("Bo");
    EXPECT_EQ(listedCustomers(), QStringList{"2"});
    EXPECT_EQ(label("stCustomerID"), "1");
    EXPECT_EQ(fieldText("EditFieldCustomerFirstName"), "Anna");
    EXPECT_EQ(fieldText("EditFieldCustomerPhone"), "999");
    EXPECT_TRUE(pos().isCustomerUpdating);
    EXPECT_TRUE(formEnabled());
    save();
    EXPECT_EQ(rows("select ID, FirstName, LastName, Phone, credit from Customers order by ID"),
              (QStringList{"1|Anna|Berg|999|50", "2|Bo|Ek||0"}));
    EXPECT_EQ(searchCustomerField().text(), "Anna Berg");

    // A new customer typed, then a search: it is stored once, with no credit.
    newCustomer("Åsa", "Öberg");
    edit("EditFieldCustomerPhone").setText("070-1");
    typeSearch("anna");
    EXPECT_EQ(listedCustomers(), QStringList{"1"});
    EXPECT_EQ(fieldText("EditFieldCustomerFirstName"), "Åsa");
    EXPECT_TRUE(pos().isCustomerAdd);
    save();
    EXPECT_EQ(rows("select ID, FirstName, LastName, Phone, credit from Customers where ID > 2"),
              QStringList{"3|Åsa|Öberg|070-1|0"});
    EXPECT_EQ(rows("select id from SearchCustomerTable where id = 3"), QStringList{"3"});
    EXPECT_EQ(searchCustomerField().text(), "Åsa Öberg");
    EXPECT_EQ(listedCustomers(), QStringList{"3"});
    EXPECT_TRUE(creditEvents().isEmpty());

    // Only an open form holds input: viewing, a search empties the form as before.
    customers().setListIndex(0);
    EXPECT_EQ(label("stCustomerID"), "3");
    typeSearch("bo");
    EXPECT_EQ(label("stCustomerID"), "0");
    EXPECT_EQ(fieldText("EditFieldCustomerFirstName"), "");
    pos().hide();
}

TEST_F(PosCustomerFormTest, ARowPickedWhileAddingIsEditedAndItsCreditNeverCopied) {
    addCustomer({1, "Anna", "Berg", "", "555-1", "", 50});
    addCustomer({2, "Åsa", "Öberg", "", "", "", 12.5});
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    const auto clickRow = [this](int row) {
        QTest::mouseClick(customers().view()->viewport(), Qt::LeftButton, {},
                          QPoint(100, customers().view()->rowViewportPosition(row) + 5));
    };
    const QStringList stored{"1|Anna|Berg|999|50", "2|Åsa|Öberg||12.5"};
    // "Anna" searched, New customer, a click on her row: the form is Anna, open for editing.
    searchCustomers("Anna");
    ASSERT_EQ(listedCustomers(), QStringList{"1"});
    click(&PosWindow::cmdCustomerNewCustomer_MouseDown, &PosWindow::cmdCustomerNewCustomer_MouseUp);
    clickRow(0);
    EXPECT_EQ(label("stCustomerID"), "1");
    EXPECT_EQ(fieldText("EditFieldCustomerCredit"), "50.00");
    EXPECT_FALSE(pos().isCustomerAdd);
    EXPECT_TRUE(pos().isCustomerUpdating);
    EXPECT_TRUE(formEnabled());
    edit("EditFieldCustomerPhone").setText("999");
    save();
    EXPECT_EQ(rows("select ID, FirstName, LastName, Phone, credit from Customers order by ID"), stored);

    // New customer, then "a" and Return in the search field: the best match, Anna, is loaded
    // the same way; a Save changes her and adds nobody.
    click(&PosWindow::cmdCustomerNewCustomer_MouseDown, &PosWindow::cmdCustomerNewCustomer_MouseUp);
    searchCustomerField().setFocus();
    searchCustomerField().selectAll();
    QTest::keyClicks(searchCustomerField().editor(), "a");
    EXPECT_EQ(listedCustomers(), (QStringList{"1", "2"}));
    QTest::keyClick(searchCustomerField().editor(), Qt::Key_Return);
    EXPECT_EQ(label("stCustomerID"), "1");
    EXPECT_TRUE(pos().isCustomerUpdating);
    save();
    EXPECT_EQ(rows("select ID, FirstName, LastName, Phone, credit from Customers order by ID"), stored);
    EXPECT_EQ(count("select sum(credit) * 100 from Customers"), 6250);
    EXPECT_TRUE(creditEvents().isEmpty());

    // A new customer's credit is only what a manager types for it.
    newCustomer("Carl", "Ek");
    edit("EditFieldCustomerCredit").setText("5");
    save();
    EXPECT_EQ(rows("select FirstName, credit from Customers where ID = 3"), QStringList{"Carl|5"});
    EXPECT_EQ(creditEvents(), QStringList{"Customer: Carl Ek, From: 0.00 to 5"});
    pos().hide();
}

} // namespace

namespace {

// Cancel, Delete and New leave an emptied form: keys typed into it and a click on its Save (real
// events) are no edit and store nothing over a stored customer, whatever mode the form was in.
TEST_F(PosCustomerFormTest, AnEmptiedFormTakesNoEditAndStoresNothing) {
    addCustomer({1, "Anna", "Berg", "", "555-1", "", 50});
    addCustomer({2, "Bo", "Ek"});
    addCustomer({3, "Åsa", "Öberg"});
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    const auto press = [this](const char* button) { QTest::mouseClick(ctl(button), Qt::LeftButton); };
    struct Case {
        const char* what;
        std::function<void()> empty; // empties the form from edit mode
        QStringList messages;        // what the keys and the Save then show
        bool adds;                   // New: the name typed is a new customer's
    };
    const Case cases[] = {
        {"Cancel", [&] { press("cmdCustomerCancel"); }, {}, false},
        {"New customer", [&] { press("cmdCustomerNewCustomer"); }, {}, true},
        {"Delete",
         [&] {
             platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
             press("cmdCustomerDelete");
         },
         {"Are you sure you want to delete this record?"}, false},
    };
    const QString stored = "select ID, FirstName, LastName, Phone, credit from Customers where ID <= 3 order by ID";
    const QStringList before = rows(stored);
    int added = 0;
    for (const Case& c : cases) {
        editCustomer("anna");
        edit("EditFieldCustomerPhone").setText("999");
        platform::MessageBoxSeam::clearShown();
        c.empty();
        // Viewing after Cancel or Delete: a row clicked loads into the idle form.
        if (!c.adds) {
            searchCustomers("åsa");
            QTest::mouseClick(customers().view()->viewport(), Qt::LeftButton, {},
                              QPoint(100, customers().view()->rowViewportPosition(0) + 5));
            EXPECT_EQ(label("stCustomerID"), "3") << c.what;
        }
        QWidget* first = edit("EditFieldCustomerFirstName").editor();
        QTest::mouseClick(first, Qt::LeftButton);
        QTest::keyClicks(first, "Zed");
        press("cmdCustomerAdd");
        EXPECT_EQ(platform::MessageBoxSeam::shown(), c.messages) << c.what;
        EXPECT_EQ(rows(stored), before) << c.what;
        added += c.adds ? 1 : 0;
        EXPECT_EQ(rows("select FirstName from Customers where ID > 3"), QStringList(added, "Zed")) << c.what;
        EXPECT_FALSE(formEnabled()) << c.what;
    }
    pos().hide();
}

} // namespace

namespace {

// The customer list beside the form, walked with real keys after Return in the search field:
// each row reached is the customer the form shows, the focus stays in the list so the next key
// moves it on, and a letter lands in no field. After Cancel no row stays chosen beside the
// emptied form, and a click on the row shown before shows it again.
TEST_F(PosCustomerFormTest, TheListShowsEachRowItsKeysReachAndKeepsTheFocus) {
    const char* const names[] = {"Anna", "Ansgar", "Antonia", "Anders", "Anja"};
    for (int id = 1; id <= 5; ++id)
        addCustomer({id, names[id - 1], "Berg", "", "", "", 0});
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    searchCustomerField().setFocus();
    QTest::keyClicks(searchCustomerField().editor(), "an");
    ASSERT_EQ(customers().rowCount(), 5);
    QTest::keyClick(searchCustomerField().editor(), Qt::Key_Return);
    QTableView* view = customers().view();
    const auto reached = [&](int row, const char* how) {
        EXPECT_EQ(customers().listIndex(), row) << how;
        EXPECT_EQ(label("stCustomerID"), customers().cell(row, 0)) << how << ": the form shows the row reached";
        EXPECT_EQ(fieldText("EditFieldCustomerFirstName"),
                  rows("select FirstName from Customers where ID = ?", {customers().cell(row, 0)}).value(0))
            << how;
    };
    reached(0, "Return in the search");
    EXPECT_TRUE(view->hasFocus());
    walkListKeys(view, 4, reached);
    EXPECT_EQ(searchCustomerField().text(), "an") << "the letter lands in no field";

    QTest::keyClick(view, Qt::Key_Down);
    click(&PosWindow::cmdCustomerCancel_MouseDown, &PosWindow::cmdCustomerCancel_MouseUp);
    EXPECT_EQ(customers().listIndex(), -1) << "no row stays chosen beside the emptied form";
    EXPECT_EQ(fieldText("EditFieldCustomerFirstName"), "");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(100, view->rowViewportPosition(1) + 5));
    reached(1, "a click after Cancel");
    pos().hide();
}

} // namespace
