// The sales reports: invoices with payments and day totals, employees, and the product sold
// reports, each compared line for line on small sales in the real database.
#include <QLocale>
#include <QProgressBar>

#include "ReportFixture.h"
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"

namespace {

// Shared base of these tests. SetUp fixes the preferences, the period and the filter boxes; the
// helpers write users and products straight into the database and build the expected text. A test
// then stores its invoices, runs a report on the window and compares the lines shown with lines
// built from the same column widths as the report.
class SalesReportsTest : public ReportTest {
  protected:
    void SetUp() override {
        // The base class comes first, so that the values assigned below win over whatever it sets.
        ReportTest::SetUp();
        // These values belong to no single test, and some tests below change them:
        // SalesListsInvoicesWithPaymentsAndDayTotals turns HideDecimal on and sets an invoice
        // prefix. Giving them their starting values here keeps such a change out of the next test.
        // The names set here also appear in expected text: "Code" heads a column, "Cheque" is a
        // payment method and "Field1" labels a filter.
        Prefs::CompanyName = "Shop";
        Prefs::Pref_CurrencySign = "$";
        Prefs::Pref_NewProductCodeName = "Code";
        Prefs::Pref_NewDescriptionName = "Description";
        Prefs::Pref_ProductCustomizeField1 = "Field1";
        Prefs::Pref_ProductCustomizeField5 = "Field5";
        Prefs::Pref_HideDecimal = false;
        Prefs::Pref_InvoicePrefix = "";
        Prefs::Pref_CustomPaymentMethod = "Cheque";
        Prefs::Pref_CustomPaymentMethod2 = "Voucher";
        window().sign = "$";
        // Both days count whole: the Sales head prints this as 2008-03-01 00:00:00 to 2008-03-02
        // 23:59:59. Several tests place invoices exactly on these two edges, or one second outside
        // them.
        setPeriod(QDate(2008, 3, 1), QDate(2008, 3, 2));
        resetOptions();
    }
    // A ticked option box means no filter on that group, and the report's filter line then says
    // ALL. The supplier box is not handled here, so a test that filters by supplier has to set it
    // itself. The combo texts stay as they were, which does no harm, since a ticked box leaves its
    // combo unused.
    void resetOptions() {
        for (const char* box : {"CheckBoxOptionFamily", "CheckBoxOptionCategory",
                                "CheckBoxOptionCustomizeField", "CheckBoxOptionCustomizeField5"})
            tick(box, true);
        // With this box off, sold lines with a received amount of 0 are left out. The tax exempt
        // box works the other way round from the group boxes: ticking it narrows the report to
        // exempt products and adds a note to the title.
        tick("cbOptionIncludeFreeProduct", false);
        tick("cbOptionIncludeTaxExemptProduct", false);
    }
    void tick(const char* box, bool on) { window().control<platform::CheckBox>(box)->setValue(on); }
    // Unticks the group's box so that the combo's text counts as the filter. The choice takes
    // effect with the next run of a report and stays until resetOptions or another tick, so
    // filters set one after the other add up.
    void filter(const char* box, const char* combo, const QString& value) {
        tick(box, false);
        window().control<platform::ComboBox>(combo)->setText(value);
    }
    // The login is made from the ID, so user 7 has the login "u7".
    // UsersOfOneNameAreToldApartByTheirLogins relies on this when it looks for "Anna Berg (u7)".
    void user(int id, const QString& first, const QString& last, bool deleted = false) {
        exec("insert into User (ID, FirstName, LastName, Login, AccessLevel, deleted) values (?,?,?,?,1,?)",
             {id, first, last, "u" + QString::number(id), deleted ? 1 : 0});
    }
    // A test names just the fields that matter to it and takes the rest from these defaults. The
    // defaults do turn up in expected text: the "c5" and "c1" cells of the Product Sold (1.1) test
    // come from here.
    struct Prod {
        int id;
        QString description = "Item";
        QString family = "Fam";
        QString category = "Cat";
        QString cf1 = "c1";
        QString cf5 = "c5";
        bool exempt = false;
    };
    // The product code is derived from the ID, so product 2 is "P2". An invoice line stores a code
    // of its own, and the two can differ: the consignment test stores "C1" on its lines, yet the
    // report shows the product's "P1".
    void add(const Prod& p) {
        exec("insert into Product (ID, ProductCode, Description, Family, ProductCategory, customizeField1, "
             "customizeField5, TaxExempt1, TaxExempt2, MarkDelete) values (?,?,?,?,?,?,?,?,0,0)",
             {p.id, "P" + QString::number(p.id), p.description, p.family, p.category, p.cf1, p.cf5,
              p.exempt ? 1 : 0});
    }
    // The date cell of a stored time: the window's short date and the locale's short time.
    QString when(const QString& stored) {
        // The pattern has to match the stored text exactly. A text that doesn't parse gives an
        // invalid time, and the expected cell would lose its time. The short time format comes
        // from the system locale, so the expected text follows the machine that runs the tests
        // instead of assuming a 12 or 24 hour clock.
        const QDateTime t = QDateTime::fromString(stored, "yyyy-MM-dd HH:mm:ss");
        return window().dateToString(t) + " " +
               t.time().toString(QLocale::system().timeFormat(QLocale::ShortFormat));
    }
    // The first five lines of a report. The print date is a constant, so the comparison holds only
    // while the reports take their time from a fixed clock. The period line is passed in whole
    // because its wording differs: Sales prints times with the dates, Refund prints dates alone,
    // and Tax begins with "Date :".
    QStringList head(const QString& title, const QString& period) {
        return {title, "", "Company : Shop", "Print Date : 2008-03-30 14:30:05", period};
    }
    // The Sales report's head over the period, its column headings and their rule.
    QStringList salesHead(const QString& period) {
        return head("Sales Report", period) +
               QStringList{"",
                           L("#", 5) + L("Date", 25) + L("Invoice #", 15) + L("Employee", 20) + L("Pay by", 15) +
                               L("Card Number", 20) + L("Ref Code", 10) + R("Received", 15) + R("Profits", 17),
                           QString(142, '-')};
    }
};

// ---- sales ----

QString salesTotalLine(const QString& label, const QString& received, const QString& profit) {
    // The first three cells take 45 + 20 + 45 = 110 characters, as much as the seven columns
    // before Received. The two amounts therefore stand right under the Received and Profits
    // columns of the invoice rows.
    return L("", 45) + R(label, 20) + L("", 45) + R(received, 15) + R(profit, 17);
}

// Covers the choice of invoices, the text of the payment cells, the counter that starts again each
// day, and the sums. Day one gives 10 + 20 + 20 = 50 received and 4 - 2 + 5 = 7 profit; day two
// gives 1,234.50 + 7 = 1,241.50 and 2.
TEST_F(SalesReportsTest, SalesListsInvoicesWithPaymentsAndDayTotals) {
    user(5, "Ann", "Longname-of-twenty-plus");
    // Invoice 1 sits on the first second of the period and invoice 4 on the last; 11 and 12 lie
    // one second outside. Invoice 4 has a later time than 5 but is expected before it, so order
    // within a day goes by number and not by time. Invoice 3 has a card number starting with 5 and
    // still prints VISA, so the method's name follows the payment type and not the card.
    const struct {
        Inv inv;
        QList<std::pair<int, double>> payments;
    } sales[] = {
        {{.id = 1, .created = "2008-03-01 00:00:00", .total = 10, .margin = 4, .paymentType = 0}, {}},
        {{.id = 2,
          .created = "2008-03-01 12:00:00",
          .type = 6,
          .total = 20,
          .margin = -2,
          .card = "4111111111111234",
          .approval = "A1"},
         {{1, 20}}},
        {{.id = 3,
          .created = "2008-03-01 13:00:00",
          .total = 20,
          .margin = 5,
          .card = "5555444433332222",
          .approval = "Z9"},
         {{1, 15}, {0, 5}}},
        {{.id = 4, .created = "2008-03-02 23:59:59", .total = 1234.5, .margin = 1, .user = 5}, {}},
        {{.id = 5, .created = "2008-03-02 10:00:00", .total = 7, .margin = 1, .paymentType = 4}, {}},
        // never listed: other invoice types and times outside the period
        {{.id = 6, .created = "2008-03-01 10:00:00", .type = 1, .total = 99}, {}},
        {{.id = 7, .created = "2008-03-01 10:00:00", .type = 2, .total = 99}, {}},
        {{.id = 8, .created = "2008-03-01 10:00:00", .type = 3, .total = 99}, {}},
        {{.id = 9, .created = "2008-03-01 10:00:00", .type = 4, .total = 99}, {}},
        {{.id = 10, .created = "2008-03-01 10:00:00", .type = 5, .total = 99}, {}},
        {{.id = 11, .created = "2008-02-29 23:59:59", .total = 99}, {}},
        {{.id = 12, .created = "2008-03-03 00:00:00", .total = 99}, {}},
    };
    // The invoice is written first and then its payments in the order given, which is also the
    // order in which the report is expected to list them. Invoices without payment rows show the
    // method of their own payment type: 0 prints "Cash" and 4 prints the custom name "Cheque".
    for (const auto& s : sales) {
        invoice(s.inv);
        for (const auto& [type, amount] : s.payments)
            payment(s.inv.id, type, amount);
    }
    // The name expected for invoices that set no user.
    const QString root = "Root access";
    // The number n counts within a day, so invoice 4, the first of the second day, is row 1 again.
    // The cells have the widths of the headings in salesHead.
    auto row = [&](int n, const QString& created, const QString& number, const QString& employee,
                   const QString& payBy, const QString& card, const QString& ref, const QString& received,
                   const QString& profit) {
        return L(QString::number(n), 5) + L(when(created), 25) + L(number, 15) + L(employee, 20) +
               L(payBy, 15) + L(card, 20) + L(ref, 10) + R(received, 15) + R(profit, 17);
    };
    // An invoice with two payments shows "Payment By:" and then one bracketed line per payment.
    // These lines are indented by 65, the width of the columns before Pay by, and 15 + 5 make up
    // the 20 received. A sub total stands between blank lines after each day, and the grand total
    // is 50 + 1,241.50 = 1,291.50.
    const QStringList expected =
        salesHead("Period : 2008-03-01 00:00:00 to 2008-03-02 23:59:59") +
        QStringList{
            row(1, "2008-03-01 00:00:00", "0000001", root, "Cash", "", "", "$10.00", "$4.00"),
            // one payment row: its method, and only the card's last four digits
            row(2, "2008-03-01 12:00:00", "0000002", root, "VISA", "************1234", "A1", "$20.00",
                "$-2.00"),
            row(3, "2008-03-01 13:00:00", "0000003", root, "Payment By:", "", "", "$20.00", "$5.00"),
            L("", 65) + "(" + L("VISA", 15) + L("************2222", 20) + L("Z9", 10) + R("$15.00", 15) + ")",
            L("", 65) + "(" + L("Cash", 15) + L("", 30) + R("$5.00", 15) + ")",
            "",
            salesTotalLine("Sub Total", "$50.00", "$7.00"),
            "",
            "",
            row(1, "2008-03-02 23:59:59", "0000004", "Ann Longname-of-twe ", "", "", "", "$1,234.50",
                "$1.00"),
            row(2, "2008-03-02 10:00:00", "0000005", root, "Cheque", "", "", "$7.00", "$1.00"),
            "",
            salesTotalLine("Sub Total", "$1,241.50", "$2.00"),
            "",
            "",
            QString(142, '-'),
            salesTotalLine("Sales Total", "$1,291.50", "$9.00"),
        };
    select("Sales");
    EXPECT_TRUE(window().isLandscape);
    EXPECT_EQ(viewLines(), expected);
    EXPECT_EQ(window().viewFontSize, 10);
    EXPECT_EQ(window().printFontSize, 8);

    // Hidden decimals and an invoice prefix.
    Prefs::Pref_HideDecimal = true;
    // The prefix is joined to the seven digits with a dash, so number 4 becomes "S-0000004".
    Prefs::Pref_InvoicePrefix = "S";
    window().viewSalesReport();
    const QStringList l = viewLines();
    EXPECT_EQ(l[17],
              row(1, "2008-03-02 23:59:59", "S-0000004", "Ann Longname-of-twe ", "", "", "", "$1.235", "$1"));
    EXPECT_EQ(l.last(), salesTotalLine("Sales Total", "$1.292", "$9"));
}

// An outstanding invoice finished on a later day takes that day's date, so the invoice numbers
// no longer follow the days: each day is still listed once, its invoices in number order, with
// one sub total.
TEST_F(SalesReportsTest, EachDayOnceWhenAnInvoiceIsFinishedOnALaterDay) {
    // Day 1: invoices 1 to 4, number 3 left outstanding; day 2: number 3 finished, then 5.
    invoice({.id = 1, .created = "2008-12-07 09:00:00", .total = 10, .margin = 1, .paymentType = 0});
    // The invoices are stored in number order while their dates are not in order: 1, 2 and 4 fall
    // on the 7th, number 3 on the 8th. A report that read by number and began a new day at each
    // change of date would print the 7th twice, with two sub totals.
    invoice({.id = 2, .created = "2008-12-07 10:00:00", .total = 10, .margin = 1, .paymentType = 0});
    invoice({.id = 3, .created = "2008-12-08 09:30:00", .total = 10, .margin = 2, .card = "4111111111117777"});
    // The 4.00 paid on the first day is not counted there. The invoice belongs whole to the day of
    // its stored date, so the 7th sums to 10 + 10 + 20 = 40 and the 8th gets the full 10 of number
    // 3.
    payment(3, 0, 4); // paid in part on day 1
    payment(3, 1, 6); // the rest on day 2
    invoice({.id = 4, .created = "2008-12-07 16:00:00", .total = 20, .margin = 3, .paymentType = 0});
    invoice({.id = 5, .created = "2008-12-08 11:00:00", .total = 10, .margin = 1, .paymentType = 0});
    // Outstanding ones: number 7 paid in part again on day 2, so it carries day 2's date.
    invoice({.id = 6, .created = "2008-12-07 11:00:00", .type = 5, .total = 30, .paymentType = 0, .paid = 5});
    invoice({.id = 7, .created = "2008-12-08 12:00:00", .type = 5, .total = 40, .paymentType = 0, .paid = 10});
    // Invoices 6 to 8 are of type 5, which the Sales report leaves out; they are there for the
    // Outstanding Invoice report at the end. By date they come as 6, 8, 7.
    invoice({.id = 8, .created = "2008-12-07 17:00:00", .type = 5, .total = 50, .paymentType = 0, .paid = 20});
    // Replaces the fixture's two days in March, which hold none of these invoices.
    setPeriod(QDate(2008, 12, 1), QDate(2008, 12, 14));

    const QString root = "Root access";
    auto row = [&](int n, const QString& created, const QString& number, const QString& payBy,
                   const QString& received, const QString& profit) {
        // None of the invoice rows here shows a card or a reference, so those two cells, 20 and 10
        // wide, are written as one blank of 30. The card of number 3 appears on its payment line
        // instead.
        return L(QString::number(n), 5) + L(when(created), 25) + L(number, 15) + L(root, 20) + L(payBy, 15) +
               L("", 30) + R(received, 15) + R(profit, 17);
    };
    const QStringList expected =
        salesHead("Period : 2008-12-01 00:00:00 to 2008-12-14 23:59:59") +
        QStringList{
            row(1, "2008-12-07 09:00:00", "0000001", "Cash", "$10.00", "$1.00"),
            row(2, "2008-12-07 10:00:00", "0000002", "Cash", "$10.00", "$1.00"),
            row(3, "2008-12-07 16:00:00", "0000004", "Cash", "$20.00", "$3.00"),
            "",
            salesTotalLine("Sub Total", "$40.00", "$5.00"),
            "",
            "",
            row(1, "2008-12-08 09:30:00", "0000003", "Payment By:", "$10.00", "$2.00"),
            L("", 65) + "(" + L("Cash", 15) + L("", 30) + R("$4.00", 15) + ")",
            L("", 65) + "(" + L("VISA", 15) + L("************7777", 30) + R("$6.00", 15) + ")",
            row(2, "2008-12-08 11:00:00", "0000005", "Cash", "$10.00", "$1.00"),
            "",
            salesTotalLine("Sub Total", "$20.00", "$3.00"),
            "",
            "",
            QString(142, '-'),
            salesTotalLine("Sales Total", "$60.00", "$8.00"),
        };
    window().viewSalesReport();
    EXPECT_EQ(viewLines(), expected);

    // The outstanding invoices in the same order, numbered from 1 within each day.
    window().viewOutstandingInvoiceReport();
    // Picks the invoice rows out of the report by position. The counter takes 4 characters and the
    // date 24, so the number starts at 28; the heading has "Invoice" there and is passed over. A
    // row is cut down to counter, number and the ten characters of the date, as in "2 0000008
    // 2008-12-07".
    QStringList numbered;
    for (const QString& l : viewLines())
        if (l.mid(28, 7).startsWith("000000"))
            numbered << l.left(4).trimmed() + " " + l.mid(28, 7) + " " + l.mid(4, 10);
    EXPECT_EQ(numbered, (QStringList{"1 0000006 2008-12-07", "2 0000008 2008-12-07", "1 0000007 2008-12-08"}));
}

// Two cases that must not be confused: a period without sales gives a full report with zero
// totals, a failed query gives a message and no report.
TEST_F(SalesReportsTest, EmptyPeriodAndFailedSelect) {
    window().viewSalesReport();
    // With no invoices there is no day and so no sub total: the closing rule follows the head
    // directly.
    EXPECT_EQ(
        viewLines(),
        (salesHead("Period : 2008-03-01 00:00:00 to 2008-03-02 23:59:59") +
         QStringList{QString(142, '-'), salesTotalLine("Sales Total", "$0.00", "$0.00")}));

    // A select that fails shows the database error instead of a report of zero sales.
    exec("alter table Payment rename to PaymentGone");
    // Clears the messages recorded so far, so that the count of 1 below comes from this run alone.
    platform::MessageBoxSeam::clearShown();
    window().viewSalesReport();
    EXPECT_EQ(platform::MessageBoxSeam::shown().size(), 1);
    // The view still held the empty report from above, so this also shows that the old text is
    // removed when the query fails.
    EXPECT_EQ(viewText(), "");
}

// ---- employees ----

TEST_F(SalesReportsTest, EmployeesSummaryAndRanking) {
    // Bob is the seller whose sums are checked. The second user is marked deleted: his invoice of
    // 70 appears neither as a row nor in the totals.
    user(5, "Bob", "Seller");
    user(6, "Gone", "User", true);
    add({.id = 1, .description = "Shirt"});
    add({.id = 2, .description = "Socks"});
    // The report keeps two amounts apart: Received adds up the totals, 20 + 10 = 30, and Sales
    // adds up the sub totals, 18 + 9 = 27. Profit is 6 - 1 = 5.
    invoice({.id = 1, .created = "2008-03-01 00:00:00", .subTotal = 18, .total = 20, .margin = 6, .user = 5});
    item(1, 1, "P1", "Shirt", 1, 10, 3);
    item(1, 2, "P2", "Socks", 2, 8, 3);
    invoice({.id = 2,
             .created = "2008-03-02 23:59:59",
             .type = 6,
             .subTotal = 9,
             .total = 10,
             .margin = -1,
             .user = 5});
    item(2, 2, "P2", "Socks", 3, 9, -1);
    item(2, 1, "P1", "Shirt", 1, 5, 1, 3); // a refunded line: no sale
    // An invoice of type 4 is no sale. If it were counted, Bob would have 3 invoices and 80.00
    // received.
    invoice({.id = 3, .created = "2008-03-01 10:00:00", .type = 4, .subTotal = 50, .total = 50, .user = 5});
    item(3, 1, "P1", "Shirt", 5, 50, 5);
    invoice({.id = 4, .created = "2008-03-01 10:00:00", .subTotal = 70, .total = 70, .margin = 7, .user = 6});
    item(4, 1, "P1", "Shirt", 7, 70, 7);
    // Copies the user of each invoice onto its lines. It has to run after the last item() call, as
    // lines added later would not get the user of their invoice this way.
    exec("update InvoiceItem set UserID = (select UserID from Invoice where ID = InvoiceItem.InvoiceID)");

    const QString rule(100, '-');
    const QString rankHead =
        L("#", 10) + L("Code", 20) + L("Description", 30) + R("Received", 20) + R("Profits", 20);
    select("Employees");
    EXPECT_FALSE(window().isLandscape);
    // The summary comes first, then one ranking per employee, also for one who sold nothing. Bob's
    // ranking merges the lines of a product: P2 has 2 + 3 = 5 pieces, 8 + 9 = 17 received and 3 -
    // 1 = 2 profit. P1 stays at 1 piece because its refunded line is left out. P2 comes first
    // although P1 earned more, so the ranking is not by profit.
    EXPECT_EQ(
        viewLines(),
        (head("Employees Performance Report", "Period : 2008-03-01 00:00:00 to 2008-03-02 23:59:59") +
         QStringList{
             "",
             L("Employee", 20) + R("Invoices", 20) + R("Received", 20) + R("Sales", 20) + R("Profits", 20),
             rule,
             L("Root access", 20) + R("0", 20) + R("$0.00", 20) + R("$0.00", 20) + R("$0.00", 20),
             L("Bob Seller", 20) + R("2", 20) + R("$30.00", 20) + R("$27.00", 20) + R("$5.00", 20),
             rule,
             L("", 40) + R("$30.00", 20) + R("$27.00", 20) + R("$5.00", 20),
             "",
             "",
             "",
             L("Root access", 20),
             rankHead,
             rule,
             rule,
             L("", 60) + R("$0.00", 20) + R("$0.00", 20),
             "",
             L("Bob Seller", 20),
             rankHead,
             rule,
             L("5", 10) + L("P2", 20) + L("Socks", 30) + R("$17.00", 20) + R("$2.00", 20),
             L("1", 10) + L("P1", 20) + L("Shirt", 30) + R("$10.00", 20) + R("$3.00", 20),
             rule,
             L("", 60) + R("$27.00", 20) + R("$5.00", 20),
         }));
    EXPECT_EQ(window().viewFontSize, 13);
}

// Two users of one name (a blank at the end of one makes no other name) are told apart by their
// logins in the Employees and the Sales report, as in the Event Log.
TEST_F(SalesReportsTest, UsersOfOneNameAreToldApartByTheirLogins) {
    // The two names differ in letter case and in a blank at the end, and still count as one name.
    // Each is printed in its own spelling with the login added.
    user(7, "Anna", "Berg");
    user(8, "ANNA", "Berg ");
    invoice({.id = 1,
             .created = "2008-03-01 10:00:00",
             .subTotal = 10,
             .total = 10,
             .paymentType = 0,
             .user = 7});
    invoice({.id = 2,
             .created = "2008-03-01 11:00:00",
             .subTotal = 20,
             .total = 20,
             .paymentType = 0,
             .user = 8});
    // Counts the lines that contain the text. The search distinguishes upper and lower case, which
    // matters here: "Anna" must not find the lines of "ANNA".
    const auto linesWith = [](const QStringList& lines, const QString& text) {
        return lines.filter(text).size();
    };
    select("Employees");
    const QStringList employees = viewLines();
    EXPECT_TRUE(employees.contains(L("Anna Berg (u7)", 20) + R("1", 20) + R("$10.00", 20) + R("$10.00", 20) +
                                   R("$0.00", 20)));
    EXPECT_TRUE(employees.contains(L("ANNA Berg (u8)", 20) + R("1", 20) + R("$20.00", 20) + R("$20.00", 20) +
                                   R("$0.00", 20)));
    EXPECT_EQ(linesWith(employees, "Anna Berg (u7)"), 2) << "the summary and the ranking's heading";
    select("Sales");
    const QStringList sales = viewLines();
    // Searching for the employee cell together with the Cash cell behind it finds the name just
    // where it stands in its column, at full width, on an invoice row.
    EXPECT_EQ(linesWith(sales, L("Anna Berg (u7)", 20) + L("Cash", 15)), 1);
    EXPECT_EQ(linesWith(sales, L("ANNA Berg (u8)", 20) + L("Cash", 15)), 1);
}

// ---- outstanding, refund, tax ----

TEST_F(SalesReportsTest, OutstandingInvoicesWithPaymentsAndCustomers) {
    customer(3, "Cleo", "Buyer", "cleo@example.com");
    // The 60 paid is the sum of the two payment rows, 40 and 20, that follow. Having two rows, it
    // is expected to show "Payment By:" with a line for each.
    invoice({.id = 1,
             .created = "2008-03-01 09:00:00",
             .type = 5,
             .total = 100,
             .paymentType = 6,
             .paid = 60,
             .customer = 3,
             .card = "4111111111119876",
             .approval = "R7"});
    payment(1, 1, 40);
    payment(1, 0, 20);
    // Has neither payment rows nor a customer: the method comes from payment type 0, and the
    // customer line is made of dashes.
    invoice(
        {.id = 2, .created = "2008-03-01 10:00:00", .type = 5, .total = 50, .paymentType = 0, .paid = 10});
    // Has the same payment type as invoice 1 but a single payment row, so that row's method, Cash,
    // stands on the invoice's own line. Customer 99 is not on file and gives the same dashes as no
    // customer.
    invoice({.id = 3,
             .created = "2008-03-02 10:00:00",
             .type = 5,
             .total = 30,
             .paymentType = 6,
             .paid = 5,
             .customer = 99});
    payment(3, 0, 5);
    // A finished invoice inside the period. It must not be listed, though its total would look
    // like an amount still owed.
    invoice({.id = 4, .created = "2008-03-02 11:00:00", .type = 0, .total = 30});
    // The date is expected here as it is stored, with seconds, and not through when() as in the
    // Sales report. The ten columns add up to 150, the length of the rule.
    auto row = [](const QString& n, const QString& created, const QString& number, const QString& payBy,
                  const QString& card, const QString& ref, const QString& total, const QString& paid,
                  const QString& owed) {
        return L(n, 4) + L(created, 24) + L(number, 14) + L("Root access", 19) + L(payBy, 14) + L(card, 20) +
               L(ref, 10) + R(total, 15) + R(paid, 15) + R(owed, 15);
    };
    select("Outstanding Invoice");
    // Outstanding is the total less what was paid: 100 - 60, 50 - 10 and 30 - 5 give 40 + 40 + 25
    // = 105. The opening bracket of a payment line is part of its 14 wide cell, so the payment
    // amount ends exactly under Received and the closing bracket comes after it.
    EXPECT_EQ(
        viewLines(),
        (head("Outstanding Invoice Report", "Period : 2008-03-01 00:00:00 to 2008-03-02 23:59:59") +
         QStringList{
             "",
             L("#", 4) + L("Date", 24) + L("Invoice #", 14) + L("Employee", 19) + L("Pay by", 14) +
                 L("Card Number", 20) + L("Ref Code", 10) + R("Invoice Total", 15) + R("Received", 15) +
                 R("Outstanding", 15),
             L("", 4) + L("Customer's Name", 24) + L("Phone", 14) + L("Email", 30),
             QString(150, '-'),
             row("1", "2008-03-01 09:00:00", "0000001", "Payment By:", "", "", "$100.00", "$60.00", "$40.00"),
             L("", 61) + L("(VISA", 14) + L("************9876", 20) + L("R7", 10) + L("", 15) +
                 R("$40.00", 15) + ")",
             L("", 61) + L("(Cash", 14) + L("", 45) + R("$20.00", 15) + ")",
             L("", 4) + L("Cleo Buyer", 24) + L("555-0100", 14) + L("cleo@example.com", 50),
             "",
             row("2", "2008-03-01 10:00:00", "0000002", "Cash", "", "", "$50.00", "$10.00", "$40.00"),
             "     -  -  - ",
             "",
             row("1", "2008-03-02 10:00:00", "0000003", "Cash", "", "", "$30.00", "$5.00", "$25.00"),
             "     -  -  - ",
             "",
             QString(150, '-'),
             L("", 42) + R("Total", 19) + L("", 44) + R("$180.00", 15) + R("$75.00", 15) + R("$105.00", 15),
         }));
    EXPECT_EQ(window().viewFontSize, 8);
}

// Refund lines are merged by product and kind across invoices. Kind 3 and kind 5 stay apart, the
// latter marked as damaged.
TEST_F(SalesReportsTest, RefundsByProductAndKind) {
    invoice({.id = 1, .created = "2008-03-01 09:00:00", .type = 3});
    item(1, 7, "R-7", "Returned thing", 2, -20, 0, 3);
    item(1, 7, "R-7", "Returned thing", 1, -10, 0, 5);
    invoice({.id = 2, .created = "2008-03-02 23:59:59", .type = 3});
    // Lies on the last second of the period and joins the 2 pieces of invoice 1: 2 + 1000 = 1,002
    // pieces and -20 - 1000 = -1,020.00. The merged line is expected under the number of the first
    // invoice. The large quantity also brings the thousands comma into the row.
    item(2, 7, "R-7", "Returned thing", 1000, -1000, 0, 3);
    // An ordinary sold line on a refund invoice. The report goes by the kind of the line and
    // leaves it out.
    item(2, 8, "S-8", "Sold", 1, 10, 0, 0);
    // One second after the period; its 9 pieces must not reach the totals.
    invoice({.id = 3, .created = "2008-03-03 00:00:00", .type = 3});
    item(3, 7, "R-7", "Returned thing", 9, -90, 0, 3);
    select("Refund");
    // The last line sums both kinds, 1002 + 1 = 1003 pieces and -1,030.00. The total quantity is
    // expected without a thousands comma, unlike the quantity in the row above.
    EXPECT_EQ(viewLines(), (head("Refund Report", "Period : 2008-03-01 to 2008-03-02") +
                            QStringList{"", "", "",
                                        L("Invoice #", 20) + L("Code", 20) + L("Description", 35) +
                                            L("Damaged", 10) + R("Qty", 10) + R("Refund", 15),
                                        QString(110, '-'),
                                        L("0000001", 20) + L("R-7", 20) + L("Returned thing", 35) +
                                            L("", 10) + R("1,002", 10) + R("$-1,020.00", 15),
                                        L("0000001", 20) + L("R-7", 20) + L("Returned thing", 35) +
                                            L("   Y", 10) + R("1", 10) + R("$-10.00", 15),
                                        QString(110, '-'), L("", 85) + R("1003", 10) + R("$-1,030.00", 15)}));
}

// The same invoices are reported twice, with the second tax switched off and then on. The stored
// taxes don't change, just how they are divided among the columns.
TEST_F(SalesReportsTest, TaxWithOneAndTwoTaxes) {
    Prefs::Pref_TaxName = "GST";
    Prefs::Pref_Tax2Name = "PST";
    invoice({.id = 1, .created = "2008-03-01 00:00:00", .subTotal = 100, .tax1 = 5, .tax2 = 7, .total = 112});
    invoice(
        {.id = 2, .created = "2008-03-02 23:59:59", .type = 6, .subTotal = 10, .tax1 = 0.5, .total = 10.5});
    // An invoice of type 3 is not part of the income, so its 99 appears in no sum.
    invoice({.id = 3, .created = "2008-03-02 10:00:00", .type = 3, .subTotal = 99, .total = 99});
    const QStringList top = head("Tax Report", "Date : 2008-03-01 to 2008-03-02") +
                            QStringList{"", "", "", "", "Income Summary", ""};
    const QString rule(110, '-');
    // With one tax in use, the second tax that invoices have stored is still shown, added to the
    // first: 5 + 7 + 0.50 = 12.50. Sales less tax is 112 + 10.50 - 12.50 = 110.
    Prefs::Pref_UseTax2 = false;
    select("Tax");
    EXPECT_EQ(viewLines(),
              (top + QStringList{L("Total Sales", 22) + R("GST", 22) + R("Sales - Tax", 66), rule,
                                 L("$122.50", 22) + R("$12.50", 22) + R("$110.00", 66), rule, "", ""}));
    // Now the 12.50 splits into 5 + 0.50 = 5.50 and 7.00. The last column shrinks from 66 to 44 to
    // make room for the new one of 22, so the line stays 110 wide.
    Prefs::Pref_UseTax2 = true;
    window().viewTax();
    EXPECT_EQ(viewLines(),
              (top + QStringList{L("Total Sales", 22) + R("GST", 22) + R("PST", 22) + R("Sales - Tax", 44),
                                 rule, L("$122.50", 22) + R("$5.50", 22) + R("$7.00", 22) + R("$110.00", 44),
                                 rule, "", ""}));
}

// Invoices of an older file whose rounding of a total before tax sits in no column (10.75 and
// 2.69 of tax paid as 13.00; 99.00, 24.75 and 1.94 as 126.00): the day end and the Tax report give
// the taxes they stored, and what is not tax of what was received as their sales.
TEST_F(SalesReportsTest, OlderRoundedSalesBeforeTaxAreReportedByTheTaxesTheyStored) {
    Prefs::Pref_TaxName = "GST";
    Prefs::Pref_Tax2Name = "PST";
    // In both invoices sub total and tax do not add up to the total: 10.75 + 2.69 is 13.44 against
    // 13 received, and 99 + 24.75 + 1.94 is 125.69 against 126.
    invoice({.id = 1, .created = "2008-03-05 09:00:00", .subTotal = 10.75, .tax1 = 2.69, .total = 13});
    invoice({.id = 2, .created = "2008-03-05 10:00:00", .subTotal = 99, .tax1 = 24.75, .tax2 = 1.94, .total = 126});
    setPeriod(QDate(2008, 3, 5), QDate(2008, 3, 5));
    // Returns the line two below the first one that starts with the heading, since a rule stands
    // between a heading and its values. If the heading is missing it returns an empty string,
    // which fails the comparison instead of reading past the end.
    const auto lineAfter = [&](const QString& heading) {
        const QStringList lines = viewLines();
        for (int i = 0; i + 2 < lines.size(); ++i)
            if (lines[i].startsWith(heading))
                return lines[i + 2];
        return QString();
    };
    // The tax is the stored 2.69 + 24.75 + 1.94 = 29.38, and the sales are 139 - 29.38 = 109.62.
    // The sub totals would have given 109.75, so the two ways of reckoning can be told apart.
    Prefs::Pref_UseTax2 = false;
    window().viewTax();
    EXPECT_EQ(lineAfter("Total Sales"), L("$139.00", 22) + R("$29.38", 22) + R("$109.62", 66));
    // The day end must agree with the Tax report on the same figures. Its first cell is 0 because
    // the invoices have no item lines.
    window().viewDayEnd();
    EXPECT_EQ(lineAfter("Item Sold"),
              L("0", 22) + L("$139.00", 22) + R("$109.62", 22) + R("$29.38", 22) + R("$0.00", 22));
    // The first tax is 2.69 + 24.75 = 27.44 and the second 1.94. The sales stay at 109.62, as they
    // depend on the sum of the two.
    Prefs::Pref_UseTax2 = true;
    window().viewTax();
    EXPECT_EQ(lineAfter("Total Sales"), L("$139.00", 22) + R("$27.44", 22) + R("$1.94", 22) + R("$109.62", 44));
    window().viewDayEnd();
    EXPECT_EQ(lineAfter("Item Sold"), L("0", 18) + L("$139.00", 18) + R("$109.62", 18) + R("$27.44", 18) +
                                          R("$1.94", 18) + R("$0.00", 20));
}

// ---- product sold (1) ----

class ProductSold1Test : public SalesReportsTest {
  protected:
    // The sales that the Product Sold and Percent of Sales tests share. What counts with the
    // default options is 2 + 1 + 1 + 3 = 7 pieces, 20 + 1,234.50 + 5 + 30 = 1,289.50 received and
    // 8 + 100 + 1 + 12 = 121 profit; these figures return as grand totals below. Changing a line
    // here changes the expected text of several tests.
    void SetUp() override {
        SalesReportsTest::SetUp();
        add({.id = 1, .description = "Alpha", .family = "Bags", .category = "Big"});
        // The 46 letters are longer than the description column of most of these reports, which
        // shows whether a report wraps or cuts the text. The quote in the family checks that a
        // filter value reaches the query intact.
        add({.id = 2,
             .description = QString(46, 'b'),
             .family = "O'Neil",
             .category = "Cat",
             .exempt = true});
        add({.id = 3, .description = "Gone soon", .family = "Bags", .category = "Big"});
        invoice({.id = 1, .created = "2008-03-01 00:00:00"});
        item(1, 1, "P1", "Alpha", 2, 20, 8, 0, 10);
        item(1, 2, "P2", QString(46, 'b'), 1, 1234.5, 100, 0, 1234.5);
        // Counts just when free products are included. Alpha then goes from 5 pieces to 6 and from
        // 20 to 18 profit, while the received amount stays the same.
        item(1, 1, "P1", "Alpha", 1, 0, -2, 0, 0); // free
        item(1, 3, "P3", "Gone soon", 1, 5, 1, 0, 5);
        invoice({.id = 2, .created = "2008-03-02 23:59:59", .type = 6});
        item(2, 1, "P1", "Alpha", 3, 30, 12, 0, 10);
        // A line of kind 3 on an invoice that is otherwise a sale: its 10 received must stay out
        // of Alpha's 50.
        item(2, 1, "P1", "Alpha", 1, 10, 4, 3, 10); // refunded line
        // One invoice for each type that is no sale, with IDs 11 to 15. Their 100 pieces each are
        // far above the real quantities, so a type let in by mistake shows at once.
        for (int type : {1, 2, 3, 4, 5}) {
            invoice({.id = 10 + type, .created = "2008-03-01 10:00:00", .type = type});
            item(10 + type, 1, "P1", "Alpha", 100, 1000, 100, 0, 10);
        }
        // The removed product's sold line still counts, under the line's own description.
        exec("delete from Product where ID = 3");
    }
    // Builds the heading for the columns in use. Filtering by family or category drops that
    // column, as its value would be the same on each row, and the cells behind it move 20 to the
    // left. The rule keeps its 148 characters either way.
    QString heading(bool family, bool category) {
        return L("Date", 20) + (family ? L("Family", 20) : "") + (category ? L("Category", 20) : "") +
               L("Description", 50) + R("Qty", 10) + R("Received", 14) + R("Profits", 14);
    }
};

TEST_F(ProductSold1Test, LinesPerProductForEachFilterChoice) {
    // The report merges a product's lines over the whole period and gives the date of the first
    // sale, so Alpha's 2 + 3 pieces from two days stand under this time.
    const QString at1 = when("2008-03-01 00:00:00");
    const QString filtersAll =
        "Family : ALL              Category : ALL              Field1 : ALL              Field5 : ALL";
    const QString period = "Period : 2008-03-01 to 2008-03-02";
    const QString rule(148, '-');
    // Each case holds the options to set, as a function run on a freshly reset window, and the
    // whole report expected from them. In the first case the removed product has no family or
    // category left, and its row with blank cells comes before the others.
    const struct Case {
        const char* name;
        std::function<void()> set;
        QStringList expected;
    } cases[] = {
        {"all", [] {},
         head("Product Sold Report (1)", period) +
             QStringList{
                 filtersAll, "", "", heading(true, true), rule,
                 L(at1, 20) + L("", 40) + L("Gone soon", 50) + R("1", 10) + R("5.00", 14) + R("1.00", 14),
                 L(at1, 20) + L("Bags", 20) + L("Big", 20) + L("Alpha", 50) + R("5", 10) + R("50.00", 14) +
                     R("20.00", 14),
                 // 46 characters: the 46th continues on the next line
                 L(at1, 20) + L("O'Neil", 20) + L("Cat", 20) + L(QString(45, 'b'), 50) + R("1", 10) +
                     R("1,234.50", 14) + R("100.00", 14),
                 L("", 60) + L("b", 50) + L("", 38), rule,
                 L("", 60) + R("Grand Total", 50) + R("7", 10) + R("1,289.50", 14) + R("121.00", 14)}},
        {"family with a quote, free products, exempt only",
         [this] {
             // Product 2 is the one product of this family and also the one exempt product, so a
             // single row is left. Including free products changes nothing here, because its line
             // was paid for.
             filter("CheckBoxOptionFamily", "ComboBoxFamily", "O'Neil");
             tick("cbOptionIncludeFreeProduct", true);
             tick("cbOptionIncludeTaxExemptProduct", true);
         },
         head("Product Sold Report (1)  (Tax Exempted Product Only)", period) +
             QStringList{"Family : O'Neil              Category : ALL              Field1 : ALL              "
                         "Field5 : ALL",
                         "", "", heading(false, true), rule,
                         L(at1, 20) + L("Cat", 20) + L(QString(45, 'b'), 50) + R("1", 10) +
                             R("1,234.50", 14) + R("100.00", 14),
                         L("", 40) + L("b", 50) + L("", 38), rule,
                         L("", 40) + R("Grand Total", 50) + R("1", 10) + R("1,234.50", 14) +
                             R("100.00", 14)}},
        {"category chosen, free included",
         [this] {
             // Alpha now shows 2 + 1 + 3 = 6 pieces. The removed product was in this category too,
             // but with its product record gone there is no category to match, and it is not
             // listed.
             filter("CheckBoxOptionCategory", "ComboBoxCategory", "Big");
             tick("cbOptionIncludeFreeProduct", true);
         },
         head("Product Sold Report (1)", period) +
             QStringList{
                 "Family : ALL              Category : Big              Field1 : ALL              Field5 : "
                 "ALL",
                 "", "", heading(true, false), rule,
                 L(at1, 20) + L("Bags", 20) + L("Alpha", 50) + R("6", 10) + R("50.00", 14) + R("18.00", 14),
                 rule, L("", 40) + R("Grand Total", 50) + R("6", 10) + R("50.00", 14) + R("18.00", 14)}},
        {"custom fields chosen, nothing matches",
         [this] {
             // "c1" fits both products still on file and "zz" fits none. The empty result shows
             // that the filters must hold together. Filters on the custom fields leave the Family
             // and Category columns in place.
             filter("CheckBoxOptionCustomizeField", "ComboBoxCustomizeField", "c1");
             filter("CheckBoxOptionCustomizeField5", "ComboBoxCustomizeField5", "zz");
         },
         head("Product Sold Report (1)", period) +
             QStringList{
                 "Family : ALL              Category : ALL              Field1 : c1              Field5 : zz",
                 "", "", heading(true, true), rule, rule,
                 L("", 60) + R("Grand Total", 50) + R("0", 10) + R("0.00", 14) + R("0.00", 14)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is the same for all cases, so the filters of the case before would still
        // apply without this.
        resetOptions();
        c.set();
        window().viewProductSold();
        EXPECT_EQ(viewLines(), c.expected);
    }
}

} // namespace

namespace {

// ---- product sold (2) ----

TEST_F(ProductSold1Test, ProductSold2ListsEverySoldLineByCode) {
    const QString heading = L("Invoice #", 15) + L("Code", 20) + L("Description", 30) +
                            R("Selling Price", 15) + R("Qty", 15) + R("Total", 15);
    const QString rule(110, '-');
    select("Product Sold (2)");
    EXPECT_FALSE(window().isLandscape);
    // One row per sold line and no merging: Alpha appears twice, once per invoice. The rows go by
    // code first, which puts invoice 2's P1 before invoice 1's P2. The long description is cut to
    // 29 characters here and not continued on a second line. The free and the refunded line are
    // missing, as in report (1).
    EXPECT_EQ(
        viewLines(),
        (head("Product Sold Report (2)", "Period : 2008-03-01 to 2008-03-02") +
         QStringList{
             "Family : ALL              Category : ALL              Field1 : ALL              Field5 : ALL",
             "", "", heading, rule,
             L("0000001", 15) + L("P1", 20) + L("Alpha", 30) + R("10.00", 15) + R("2", 15) + R("20.00", 15),
             L("0000002", 15) + L("P1", 20) + L("Alpha", 30) + R("10.00", 15) + R("3", 15) + R("30.00", 15),
             L("0000001", 15) + L("P2", 20) + L(QString(29, 'b'), 30) + R("1,234.50", 15) + R("1", 15) +
                 R("1,234.50", 15),
             // the removed product's line, under its stored code
             L("0000001", 15) + L("P3", 20) + L("Gone soon", 30) + R("5.00", 15) + R("1", 15) + R("5.00", 15),
             rule, L("", 15) + R("Grand Total", 20) + L("", 45) + R("7", 15) + R("1,289.50", 15)}));

    filter("CheckBoxOptionFamily", "ComboBoxFamily", "O'Neil");
    tick("cbOptionIncludeTaxExemptProduct", true);
    // Runs the same report as the choice above, this time with the new filter settings.
    window().viewVarnholtReport();
    const QStringList l = viewLines();
    EXPECT_EQ(l[0], "Product Sold Report (2)  (Tax Exempted Product Only)");
    // Ten lines come before the first row: the five of the head, the filters, two blanks, the
    // heading and the rule.
    EXPECT_EQ(
        l.mid(10),
        (QStringList{L("0000001", 15) + L("P2", 20) + L(QString(29, 'b'), 30) + R("1,234.50", 15) +
                         R("1", 15) + R("1,234.50", 15),
                     rule, L("", 15) + R("Grand Total", 20) + L("", 45) + R("1", 15) + R("1,234.50", 15)}));
}

// ---- percent of sales ----

TEST_F(ProductSold1Test, PercentOfSalesAgainstListedAndPeriodTotals) {
    // The report prints two tables of the same rows. The first divides by the quantity listed, the
    // second by the quantity sold in the whole period, so they differ once a filter is set.
    const QString heading = L("Description", 60) + R("Qty", 25) + R("Percentage", 25);
    const QString rule(110, '-');
    auto row = [](const QString& d, const QString& q, const QString& p) {
        return L(d, 60) + R(q, 25) + R(p, 25);
    };
    // The head is written out here instead of taken from head(), because this report puts the
    // filter line before the period.
    auto expected = [&](const QString& filters, const QStringList& listed, const QStringList& ofTotal) {
        return QStringList{"Percent of Sales",
                           "",
                           "Company : Shop",
                           "Print Date : 2008-03-30 14:30:05",
                           filters,
                           "Period : 2008-03-01 to 2008-03-02",
                           "",
                           "",
                           heading,
                           rule} +
               listed + QStringList{rule, "", "", "", "Relatives to total product sold", "", heading, rule} +
               ofTotal + QStringList{rule};
    };
    select("Percent of Sales");
    // Without a filter the two bases are both 7 pieces: 5 / 7 is 71.43% and 1 / 7 is 14.29%. The
    // 46 letters fit into the 60 wide column uncut.
    EXPECT_EQ(viewLines(), expected("Family : ALL              Category : ALL              Field1 : ALL",
                                    {row("Alpha", "5", "71.43%"), row("Gone soon", "1", "14.29%"),
                                     row(QString(46, 'b'), "1", "14.29%")},
                                    {row("Alpha", "5", "71.43%"), row("Gone soon", "1", "14.29%"),
                                     row(QString(46, 'b'), "1", "14.29%")}));
    // Alpha is now the whole listed quantity, 5 / 5 = 100%, and still 5 / 7 = 71.43% of the
    // period. The removed product has no family any more, so the filter doesn't find it.
    filter("CheckBoxOptionFamily", "ComboBoxFamily", "Bags");
    window().viewPercentOfSales();
    EXPECT_EQ(viewLines(), expected("Family : Bags              Category : ALL              Field1 : ALL",
                                    {row("Alpha", "5", "100.00%")}, {row("Alpha", "5", "71.43%")}));
}

// One piece sold and one taken back make a period total of 1 - 1 = 0, by which the second table
// would have to divide.
TEST_F(SalesReportsTest, PercentOfSalesWithTotalsOfZeroOrLess) {
    add({.id = 1, .description = "Kept"});
    add({.id = 2, .description = "Returned more"});
    invoice({.id = 1, .created = "2008-03-01 10:00:00"});
    item(1, 1, "P1", "Kept", 1, 10, 1, 0, 10);
    item(1, 2, "P2", "Returned more", -1, -10, -1, 0, 10);
    window().viewPercentOfSales();
    const QStringList l = viewLines();
    // The unlisted row (a quantity below 1) stays out of the listed total; a period total of 0
    // gives a share of 0.00%.
    EXPECT_EQ(l[10], L("Kept", 60) + R("1", 25) + R("100.00%", 25));
    EXPECT_EQ(l[19], L("Kept", 60) + R("1", 25) + R("0.00%", 25));
    EXPECT_EQ(l.size(), 21);
}

} // namespace

namespace {

// ---- consignment ----

TEST_F(SalesReportsTest, ConsignmentEntriesBySupplierOfTheSaleMovements) {
    // A consigned product's stock comes from two suppliers, and each sale must be credited to the
    // supplier whose layer it drew on. The share is split by the product's percentage: 40% to the
    // consigner, the rest to the consignee.
    add({.id = 1, .description = "Consigned coat from a far away place"});
    add({.id = 2, .description = "Own stock"});
    exec("update Product set isConsignment = 1, consignerShare = 40 where ID = 1");
    exec("insert into Inventory (ID, ProductID, OriginalQty, Balance, SupplierName, Cost, CreationDate) "
         "values "
         "(1, 1, 5, 4, 'Acme', 10, '2008-01-01 10:00:00'), (2, 1, 5, 3, 'Bolt', 10, '2008-01-02 10:00:00')");
    // The parameter named when hides the fixture's function of that name inside this lambda. The
    // movement's quantity is fixed at 1 even for the sale of 2, and the report is still expected
    // to show 2, the quantity of the invoice line.
    auto movement = [&](int id, int layer, int type, const QString& when) {
        exec("insert into InventoryMovement (ID, InventoryID, ProductID, MovementType, MovementDate, qty) "
             "values (?,?,1,?,?,1)",
             {id, layer, type, when});
    };
    invoice({.id = 1, .created = "2008-03-01 10:00:00"});
    item(1, 1, "C1", "Consigned coat from a far away place", 2, 250, 0, 0, 125);
    // Type 2 is the movement of a sale, and its layer names the supplier. It is stored one second
    // after the invoice, so the two times need not be equal for the sale to find it.
    movement(1, 2, 2, "2008-03-01 10:00:01"); // the sale drew on Bolt's layer
    movement(2, 1, 3, "2008-03-05 10:00:00"); // a later return into Acme's layer
    invoice({.id = 2, .created = "2008-03-02 09:00:00", .type = 6});
    // Sold from the other layer, so the same product must now be listed under Acme.
    item(2, 1, "C1", "Consigned coat from a far away place", 1, 100, 0, 0, 100);
    movement(3, 1, 2, "2008-03-02 09:00:00");
    invoice({.id = 3, .created = "2008-03-02 10:00:00", .type = 4}); // held: not sold
    item(3, 1, "C1", "Consigned coat from a far away place", 5, 500, 0, 0, 100);
    // Own stock on an invoice that is listed: the product is not consigned, so its 10.00 is in no
    // total.
    item(2, 2, "O2", "Own stock", 1, 10, 0, 0, 10);

    const QString d1 = window().dateToString(QDateTime(QDate(2008, 3, 1), QTime(10, 0)));
    const QString d2 = window().dateToString(QDateTime(QDate(2008, 3, 2), QTime(9, 0)));
    // One character longer than the columns, which add up to 150.
    const QString rule(151, '-');
    // An entry takes two lines. The description breaks after 27 characters, even within a word,
    // and its rest shares the second line with the supplier, which stands under the code.
    auto entry = [](const QString& date, const QString& qty, const QString& price, const QString& amount,
                    const QString& consigner, const QString& consignee, const QString& supplier) {
        return QStringList{L(date, 14) + L("Consigned coat from a far a", 30) + L("P1", 20) + R(qty, 10) +
                               R(price, 14) + R(amount, 14) + R("40.00%", 18) + R(consigner, 15) +
                               R(consignee, 15),
                           L("", 14) + L("way place", 30) + L(supplier, 20) + L("", 86)};
    };
    const QStringList top{"Consignment Sales Report", "", "Company : Shop",
                          "Print Date : 2008-03-30 14:30:05", "Period : 2008-03-01 to 2008-03-02"};
    const QStringList headings{"", "",
                               L("Date", 14) + L("Description", 30) + L("Code", 20) + R("Qty", 10) +
                                   R("Sales Price", 14) + R("Amount", 14) + R("Consigner Share", 18) +
                                   R("Consigner", 15) + R("Consignee", 15),
                               L("", 44) + L("Supplier", 20), rule};
    select("Consignment Sales Report");
    // The first sale splits 250 into 100 and 150, the second 100 into 40 and 60, which gives the
    // totals 140 and 210.
    EXPECT_EQ(viewLines(), (top +
                            QStringList{"Family : ALL              Category : ALL              Field1 : ALL  "
                                        "            Supplier : ALL"} +
                            headings + entry(d1, "2", "125.00", "250.00", "100.00", "150.00", "Bolt") +
                            entry(d2, "1", "100.00", "100.00", "40.00", "60.00", "Acme") +
                            QStringList{rule, L("", 120) + R("140.00", 15) + R("210.00", 15)}));

    // The supplier filter works on the layer of each sale and not on the product: the product
    // stays the same, but just the sale from Bolt's layer is left, and the totals are its own.
    filter("CheckBoxOptionSupplier", "ComboBoxSupplier", "Bolt");
    window().viewConsignmentSalesReport();
    EXPECT_EQ(viewLines(), (top +
                            QStringList{"Family : ALL              Category : ALL              Field1 : ALL  "
                                        "            Supplier : Bolt"} +
                            headings + entry(d1, "2", "125.00", "250.00", "100.00", "150.00", "Bolt") +
                            QStringList{rule, L("", 120) + R("100.00", 15) + R("150.00", 15)}));
}

// A consignment layer keeps its supplier's ID: a supplier renamed since is listed, and found by
// the filter, under its name of today; a layer whose supplier is not on file keeps its own name.
TEST_F(SalesReportsTest, ConsignmentFindsARenamedSupplierByItsID) {
    add({.id = 1, .description = "Mug"});
    add({.id = 2, .description = "Plate"});
    // Both products are consigned, so there is no condition.
    exec("update Product set isConsignment = 1, consignerShare = 50");
    // Supplier 5 carries a new name, and supplier 6 now has the name that the first layer stored.
    // Looking suppliers up by the stored name would credit the sale to the wrong one.
    exec("insert into SupplierInfo (ID, SupplierName) values (5, 'Acme Ltd'), (6, 'Acme')");
    // The first layer keeps ID 5 beside the old name, so its name of today is found through the
    // ID. The second has ID 0, which is no supplier on file, and falls back on its own text.
    exec("insert into Inventory (ID, ProductID, OriginalQty, Balance, SupplierID, SupplierName, Cost, "
         "CreationDate) "
         "values (1, 1, 5, 4, 5, 'Acme', 1, '2008-01-01 10:00:00'), "
         "(2, 2, 5, 4, 0, 'Åkesson', 1, '2008-01-01 10:00:00')");
    exec("insert into InventoryMovement (ID, InventoryID, ProductID, MovementType, MovementDate, qty) values "
         "(1, 1, 1, 2, '2008-03-01 10:00:00', 1), (2, 2, 2, 2, '2008-03-01 10:00:00', 1)");
    invoice({.id = 1, .created = "2008-03-01 10:00:00"});
    item(1, 1, "P1", "Mug", 1, 10, 0, 0, 10);
    item(1, 2, "P2", "Plate", 1, 20, 0, 0, 20);
    // The supplier cell of each entry listed, in order.
    const auto suppliers = [this] {
        QStringList out;
        const QStringList l = viewLines();
        for (int i = 11; i + 1 < l.size() - 2; i += 2)
            out << l[i + 1].mid(44, 20).trimmed();
        return out;
    };
    // The names with Å matter: matching that ignores case for plain ASCII letters alone would find
    // "ACME LTD" but not "ÅKESSON".
    const struct {
        QString supplier; // "ALL" leaves the box ticked
        QStringList listed;
    } cases[] = {
        {"ALL", {"Acme Ltd", "Åkesson"}},
        {"Acme Ltd", {"Acme Ltd"}},
        {"Acme", {}}, // another supplier of today, never this layer's
        {"Åkesson", {"Åkesson"}},
        // Typed in another letter case or with blanks around it, a name is the same supplier,
        // as the list and the supplier page take it.
        {"acme ltd", {"Acme Ltd"}},
        {"ACME LTD", {"Acme Ltd"}},
        {" acme ltd ", {"Acme Ltd"}},
        {"ÅKESSON ", {"Åkesson"}},
        {"all", {"Acme Ltd", "Åkesson"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.supplier.toStdString());
        // The comparison is exact, so "ALL" ticks the box, while "all" unticks it and goes in as
        // typed text. That last case shows that the word itself, typed in small letters, also
        // means no filter.
        tick("CheckBoxOptionSupplier", c.supplier == "ALL");
        window().control<platform::ComboBox>("ComboBoxSupplier")->setText(c.supplier);
        window().viewConsignmentSalesReport();
        EXPECT_EQ(suppliers(), c.listed);
    }
}

// A group's value is one value in any letter case: the sales of products that an older file
// holds under two spellings are all listed by a filter on either.
TEST_F(SalesReportsTest, AGroupFilterListsTheSalesOfEverySpelling) {
    // Mug and Plate have the same family, category and first custom field in different letter
    // case. Bowl's values are close but different: "Äpple" is the start of "äpplen", so a filter
    // matching part of a value would let Bowl in.
    add({.id = 1, .description = "Mug", .family = "cups", .category = "äpplen", .cf1 = "κούπα"});
    add({.id = 2, .description = "Plate", .family = "Cups", .category = "ÄPPLEN", .cf1 = "ΚΟΎΠΑ"});
    add({.id = 3, .description = "Bowl", .family = "Bowls", .category = "Äpple", .cf1 = "κούπες"});
    // Makes the three products fit for the consignment report as well. They have no stock layers,
    // and their sales must be listed all the same.
    exec("update Product set isConsignment = 1, consignerShare = 50");
    invoice({.id = 1, .created = "2008-03-01 10:00:00"});
    item(1, 1, "P1", "Mug", 1, 10, 1, 0, 10);
    item(1, 2, "P2", "Plate", 1, 20, 2, 0, 20);
    item(1, 3, "P3", "Bowl", 1, 30, 3, 0, 30);
    // The values are typed in a way that neither product stores, so an exact match would find
    // nothing. The Swedish and Greek ones need letter case handled beyond ASCII.
    const struct {
        const char* box;
        const char* combo;
        QString value;
    } filters[] = {
        {"CheckBoxOptionFamily", "ComboBoxFamily", "CUPS"},
        {"CheckBoxOptionFamily", "ComboBoxFamily", " cups "},
        {"CheckBoxOptionCategory", "ComboBoxCategory", "Äpplen"},
        {"CheckBoxOptionCustomizeField", "ComboBoxCustomizeField", "Κούπα"},
    };
    // Pointers to the window's methods let the loop run each report with each filter, twelve runs
    // in all, through the same checks.
    const struct {
        const char* name;
        void (WindowReport::*run)();
    } reports[] = {{"Product Sold (1)", &WindowReport::viewProductSold},
                   {"Product Sold (2)", &WindowReport::viewProductSold4},
                   {"Consignment", &WindowReport::viewConsignmentSalesReport}};
    for (const auto& report : reports) {
        for (const auto& f : filters) {
            SCOPED_TRACE(std::string(report.name) + " / " + f.combo);
            resetOptions();
            // resetOptions leaves the supplier box alone. It has to be ticked, or a supplier
            // filter would narrow the consignment report.
            tick("CheckBoxOptionSupplier", true);
            filter(f.box, f.combo, f.value);
            (window().*report.run)();
            const QString text = viewText();
            EXPECT_TRUE(text.contains("Mug") && text.contains("Plate")) << text.toStdString();
            EXPECT_FALSE(text.contains("Bowl")) << text.toStdString();
        }
    }
}

} // namespace

namespace {

// ---- product sold (3) ----

TEST_F(ProductSold1Test, ProductSold3CostIsWhatTheSaleStored) {
    customer(4, "Dora", "Client");
    // Invoice 1 stays without a customer and shows "---"; this one shows the last name first,
    // "Client, Dora".
    exec("update Invoice set CustomerID = 4 where ID = 2");
    // The cost in the report is what was received less the profit stored with the line: 20 - 8 =
    // 12 for the first. Were it read from the product, the column would be full of 999.
    exec("update Product set Cost = 999"); // a later cost edit changes nothing
    const QString d1 = window().dateToString(QDateTime(QDate(2008, 3, 1), QTime(0, 0)));
    const QString d2 = window().dateToString(QDateTime(QDate(2008, 3, 2), QTime(0, 0)));
    auto row = [](const QString& date, const QString& inv, const QString& customer, const QString& code,
                  const QString& description, const QString& qty, const QString& received,
                  const QString& cost, const QString& profit) {
        return L(date, 12) + L(inv, 10) + L(customer, 26) + L(code, 15) + L(description, 35) + R(qty, 10) +
               R(received, 14) + R(cost, 14) + R(profit, 14);
    };
    select("Product Sold (3)");
    EXPECT_TRUE(window().isLandscape);
    // The progress bar counts the sold lines.
    EXPECT_EQ(window().control<QProgressBar>("ProgressBar1")->maximum(), 4);
    // Four lines were sold: three on invoice 1 and one on invoice 2. The free and the refunded
    // line are not counted, so the bar ends exactly at its maximum.
    EXPECT_EQ(window().control<QProgressBar>("ProgressBar1")->value(), 4);
    // Lines are not merged, so each keeps its date, invoice and customer. The 46 letters break
    // into 31 and 15, the rest going on at character 63, where the description column starts. The
    // costs add up to 12 + 1,134.50 + 4 + 18 = 1,168.50.
    EXPECT_EQ(
        viewLines(),
        (head("Product Sold Report (3)", "Period : 2008-03-01 to 2008-03-02") +
         QStringList{
             "Family : ALL              Category : ALL              Field1 : ALL              Field5 : ALL",
             "", "",
             L("Date", 12) + L("Inv #", 10) + L("Customer Name", 26) + L("Code", 15) + L("Description", 35) +
                 R("Qty", 10) + R("Received", 14) + R("Cost", 14) + R("Profits", 14),
             QString(150, '-'), row(d1, "1", "---", "P1", "Alpha", "2", "20.00", "12.00", "8.00"),
             row(d1, "1", "---", "P2", QString(31, 'b'), "1", "1,234.50", "1,134.50", "100.00"),
             L("", 63) + L(QString(15, 'b'), 35) + L("", 52),
             row(d1, "1", "---", "P3", "Gone soon", "1", "5.00", "4.00", "1.00"),
             row(d2, "2", "Client, Dora", "P1", "Alpha", "3", "30.00", "18.00", "12.00"), QString(150, '-'),
             L("", 63) + R("Grand Total", 35) + R("7", 10) + R("1,289.50", 14) + R("1,168.50", 14) +
                 R("121.00", 14)}));
}

} // namespace

namespace {

// ---- product sold (1.1) ----

TEST_F(ProductSold1Test, ProductSold11FindsMatrixCellsAsTheRegisterNumbersThem) {
    Prefs::Pref_NewColorName = "Color";
    Prefs::Pref_NewSizeName = "Size";
    Prefs::Pref_ProductCustomizeField2 = "Field2";
    // The product's own colour and size, shown for a line that is not tied to a matrix cell, such
    // as the one on invoice 1.
    exec("update Product set Color = 'Green', Size = 'XL' where ID = 1");
    // Colours stored out of ID order: the register numbers them by ID (Red 0, Blue 1).
    exec("insert into MatrixProfile (id, ProductID, ProfileName) values (1, 1, 'p')");
    // A size has a stored position, while the colours below have none and are numbered by their
    // IDs.
    exec("insert into MatrixSize (id, ProfileID, Position, Size) values (20, 1, 0, 'S'), (21, 1, 1, 'L')");
    exec("insert into MatrixColor (id, ProfileID, Color) values (11, 1, 'Blue'), (10, 1, 'Red')");
    exec("insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (1, 1, 20, 10, 1), "
         "(2, 1, 21, 10, 1), (3, 1, 20, 11, 1), (4, 1, 21, 11, 1)");
    // X is the colour counted from 0, and Y the size counted from 1. X 0 is therefore Red, and Y 2
    // is the size at position 1, "L". The condition on the type leaves the refunded line as it
    // was.
    exec("update InvoiceItem set sizeColorMatrixEnabled = 1, sizeColorMatrixX = 0, sizeColorMatrixY = 2 "
         "where InvoiceID = 2 and InvoiceItemType = 0");
    filter("CheckBoxOptionFamily", "ComboBoxFamily", "Bags");
    const QString d1 = window().dateToString(QDateTime(QDate(2008, 3, 1), QTime(0, 0)));
    const QString d2 = window().dateToString(QDateTime(QDate(2008, 3, 2), QTime(0, 0)));
    // The third line of each entry, in the order field 5, field 1, field 2. The first two are the
    // defaults of Prod; add() writes no second field, so "Default" is not a value set by this
    // test.
    const QString fields = L("c5", 25) + L("c1", 25) + L("Default", 50);
    // Each sold line takes three lines of text: the sale, its colour and size, and the custom
    // fields. Alpha is not merged over the two days as in report (1), because its lines may be
    // different cells.
    const QStringList expected =
        head("Product Sold Report (1.1)", "Period : 2008-03-01 to 2008-03-02") +
        QStringList{
            "Family : Bags              Category : ALL              Field1 : ALL              Field5 : ALL",
            "",
            "",
            L("Date", 20) + L("Category", 20) + L("Description", 50) + R("Qty", 10) + R("Received", 14) +
                R("Profits", 14),
            L("Color", 25) + L("Size", 25),
            L("Field5", 25) + L("Field1", 25) + L("Field2", 50),
            QString(148, '-'),
            L(d1, 20) + L("Big", 20) + L("Alpha", 50) + R("2", 10) + R("20.00", 14) + R("8.00", 14),
            L("Green", 25) + L("XL", 25),
            fields,
            L(d2, 20) + L("Big", 20) + L("Alpha", 50) + R("3", 10) + R("30.00", 14) + R("12.00", 14),
            L("Red", 25) + L("L", 25),
            fields,
            QString(148, '-'),
            L("", 40) + R("Grand Total", 50) + R("5", 10) + R("50.00", 14) + R("20.00", 14)};
    select("Product Sold (1.1)");
    EXPECT_EQ(viewLines(), expected);

    // A cell that is no longer in the matrix shows blank colour and size.
    exec("update InvoiceItem set sizeColorMatrixX = 5 where InvoiceID = 2");
    window().viewProductSold4();
    EXPECT_EQ(viewLines()[16], L("", 50));
}

// The lines are read a group at a time and the matrices of a group's products with it: a matrix
// read for an earlier group is neither read again nor lost, wherever the groups end.
TEST_F(ProductSold1Test, ProductSold11ReadsEachMatrixOnceWhateverTheGroups) {
    exec("insert into MatrixProfile (id, ProductID, ProfileName) values (1, 1, 'p'), (2, 2, 'q')");
    // The matrix of product 1 has two sizes and two colours, that of product 2 one of each. If a
    // line were looked up in the wrong matrix, it would show another name or a blank.
    exec("insert into MatrixSize (id, ProfileID, Position, Size) values (20, 1, 0, 'S'), (21, 1, 1, 'L'), "
         "(22, 2, 0, 'M')");
    exec("insert into MatrixColor (id, ProfileID, Color) values (10, 1, 'Röd'), (11, 1, 'Blå'), "
         "(12, 2, 'Чёрный')");
    exec("insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (1, 1, 20, 10, 1), "
         "(2, 1, 21, 10, 1), (3, 1, 20, 11, 1), (4, 1, 21, 11, 1), (5, 2, 22, 12, 1)");
    // In line order: Alpha at Blå/S, the b's at Чёрный/M, the removed product, and Alpha at a
    // colour past its matrix's two.
    exec("update InvoiceItem set sizeColorMatrixEnabled = 1, sizeColorMatrixX = 1, sizeColorMatrixY = 1 "
         "where InvoiceID = 1 and ProductID = 1");
    exec("update InvoiceItem set sizeColorMatrixEnabled = 1, sizeColorMatrixX = 0, sizeColorMatrixY = 1 "
         "where ProductID = 2");
    exec("update InvoiceItem set sizeColorMatrixEnabled = 1, sizeColorMatrixX = 2, sizeColorMatrixY = 1 "
         "where InvoiceID = 2");
    // The colour and size lines (and their heading) are the report's lines 50 characters long.
    const auto cellLines = [&] {
        QStringList cells;
        for (const QString& l : viewLines())
            if (l.size() == 50)
                cells << l;
        return cells;
    };
    window().viewProductSold4();
    // The report with the usual group size, kept as the measure for the runs below.
    const QStringList whole = viewLines();
    // The heading and four sold lines. The last two are blank for different reasons: the removed
    // product has no matrix, and colour 2 is past the last of Alpha's two, 0 and 1.
    EXPECT_EQ(cellLines(), (QStringList{L("Color", 25) + L("Size", 25), L("Blå", 25) + L("S", 25),
                                        L("Чёрный", 25) + L("M", 25), L("", 50), L("", 50)}));
    // The group size is shared by all windows and is changed through the reference returned, so it
    // is saved here and put back at the end. The checks in between are EXPECT, which go on after a
    // failure and so still reach that line.
    const int rows = WindowReport::rowsPerGroup();
    // With four lines, size 1 puts each in its own group, 2 splits them in the middle, and 3
    // leaves the last alone. In each case Alpha's second line falls into a later group than its
    // first, so its matrix has to outlast the group it was read for.
    for (const int groupRows : {1, 2, 3}) {
        SCOPED_TRACE(groupRows);
        WindowReport::rowsPerGroup() = groupRows;
        window().viewProductSold4();
        EXPECT_EQ(viewLines(), whole);
    }
    WindowReport::rowsPerGroup() = rows;
}

} // namespace
