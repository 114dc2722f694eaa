// The day-end report, line for line, for one seeded day: sales paid by cash, a mixed cash and
// card sale, invoice-level payment types, an outstanding and a held invoice, refunds (one voided
// later, one to damage) and a sale on the next day that must not count.
#include "ReportFixture.h"
#include "support/DayEndText.h"

namespace {

// Fixture for the tests below. googletest builds a new fixture object for each TEST_F, so the day
// is seeded again each time and a test may change preferences or drop a table after SetUp. A
// change to a seeded amount moves the literal figures in both TwoTaxesLineForLine and
// OneTaxHiddenDecimalsAndPrefix.
class DayEndTest : public ReportTest {
  protected:
    // The texts set here end up in the expected lines as headings, labels and the currency sign.
    // Assigning the prefix each time keeps the "I" of one test out of the next. Pref_UseTax2 is
    // left to the tests that check the layout, because it decides how many tax columns there are.
    void SetUp() override {
        ReportTest::SetUp();
        Prefs::CompanyName = "Tillvik Test Shop";
        Prefs::Pref_CurrencySign = "$";
        Prefs::Pref_TaxName = "GST";
        Prefs::Pref_Tax2Name = "PST";
        Prefs::Pref_NewProductCodeName = "Product Code";
        Prefs::Pref_NewDescriptionName = "Description";
        Prefs::Pref_CustomPaymentMethod = "Voucher";
        Prefs::Pref_CustomPaymentMethod2 = "";
        Prefs::Pref_InvoicePrefix = "";
        seedDay();
    }

    // The amounts are chosen to be traced by hand. Invoices 101, 102, 103, 104 and 110 make up the
    // sales: 100 + 50 + 20 + 10 + 7 = 187 before tax, with 8.50 and 11.90 in the two taxes and a
    // profit of 68. Their item rows add up to 18 units.
    void seedDay() {
        const QString d = "2008-03-05 ";
        // Cash sale: 120 tendered, 8 change.
        invoice({.id = 101, .created = d + "09:00:00", .subTotal = 100, .tax1 = 5, .tax2 = 7, .total = 112,
                 .margin = 40, .paid = 120, .change = 8});
        // The payment row holds the 120 tendered, not the 112 due. The Cash line has to take the 8
        // change off again: 120 - 8 here and 30 - 4 on invoice 102 give the expected $138.00.
        payment(101, 0, 120);
        item(101, 1, "A-1", "Alpha", 3, 60, 24);
        item(101, 2, "B-2", "Beta", 2, 40, 16);
        // Mixed sale: 30 cash (4 of it given back as change) and 30 on a VISA card.
        invoice({.id = 102, .created = d + "10:30:00", .subTotal = 50, .tax1 = 2.5, .tax2 = 3.5, .total = 56,
                 .margin = 20, .paid = 60, .change = 4});
        payment(102, 0, 30);
        payment(102, 1, 30);
        item(102, 2, "B-2", "Beta", 2, 20, 8);
        item(102, 3, "C-3", "Gamma", 6, 30, 12);
        // Invoice-level payment types: AMEX (8) and its old code 3, which adds to it.
        invoice({.id = 103, .created = d + "11:00:00", .type = 6, .subTotal = 20, .tax1 = 1, .tax2 = 1.4,
                 .total = 22.4, .margin = 5, .paymentType = 8, .paid = 22.4});
        // The AMEX line takes this sale from the payment row and from the type on the invoice row.
        // With invoice 104 treated alike, that makes a count of 4 and 2 x 22.40 + 2 x 10 = 64.80.
        payment(103, 8, 22.4);
        item(103, 4, "D-4", "Delta", 2, 20, 5);
        invoice({.id = 104, .created = d + "12:00:00", .subTotal = 10, .total = 10, .margin = 2, .paymentType = 3,
                 .paid = 10});
        payment(104, 8, 10);
        item(104, 5, "E-5", "Epsilon", 1, 10, 2);
        // Outstanding and held invoices.
        invoice({.id = 105, .created = d + "13:00:00", .type = 5, .subTotal = 75, .tax1 = 5, .total = 80,
                 .margin = 30, .paid = 30});
        // This 30 in cash belongs to an outstanding invoice, so it shows as Received in the
        // outstanding summary (80 - 30 = 50 still due) and stays out of the Cash line of the break
        // down.
        payment(105, 0, 30);
        // Nine more units of A-1 would put it at the top of the product list. The expected list
        // shows 5 for A-1, from invoices 101 and 110 alone, so this row proves that outstanding
        // items are not counted as sold.
        item(105, 1, "A-1", "Alpha", 9, 75, 30);
        invoice({.id = 106, .created = d + "14:00:00", .type = 4, .subTotal = 5, .total = 5, .paymentType = -1});
        // Refund back to stock, a refund voided later, a refund to damage.
        invoice({.id = 107, .created = d + "15:00:00", .type = 3, .subTotal = 10, .tax1 = 0.5, .tax2 = 0.7,
                 .total = 11.2, .margin = 4});
        // The last argument tells the item rows of a refund apart. This row, with 3, appears among
        // the returned items without a damage mark. The next one, with 4, must not appear at all,
        // and its 20 is not part of the invoice's subtotal of 10 either.
        item(107, 1, "A-1", "Alpha", 1, 10, 4, 3);
        item(107, 2, "B-2", "Beta", 1, 20, 8, 4);
        invoice({.id = 108, .created = d + "16:00:00", .type = 1, .subTotal = 5, .total = 5, .margin = 1});
        // The row still carries 3 like a live refund, so only the type of its invoice, 1, can keep
        // its 5 out of the refund figures and the returned list.
        item(108, 2, "B-2", "Beta", 2, 5, 1, 3);
        invoice({.id = 109, .created = d + "17:00:00", .type = 3, .subTotal = 20, .total = 20, .margin = 6});
        // The 5 on this row is what prints the Y in the Damaged column. Its 20 and the 10 of
        // invoice 107 make the refunded amount of $30.00, and the losses 6 and 4 make $10.00.
        item(109, 3, "C-3", "Gamma", 1, 20, 6, 5);
        // The last second of the day counts; the first of the next does not.
        invoice({.id = 110, .created = d + "23:59:59", .subTotal = 7, .total = 7, .margin = 1, .paid = 7});
        payment(110, 7, 7);
        item(110, 1, "A-1", "Alpha", 2, 7, 1);
        // The amounts are far larger than the rest of the data, so a wrong day boundary shows at
        // once in almost every section. Its date also lies inside the period that dayEnd() sets,
        // which checks that the end date is ignored.
        invoice({.id = 111, .created = "2008-03-06 00:00:00", .subTotal = 1000, .total = 1000, .margin = 500,
                 .paid = 1000});
        payment(111, 0, 1000);
        item(111, 3, "C-3", "Gamma", 50, 1000, 500);
    }

    // Runs the report on the seeded day and returns the shown text line by line. The sign and the
    // period have to be in place before viewDayEnd(), which builds the text from them.
    QStringList dayEnd() {
        window().sign = "$";
        setPeriod(QDate(2008, 3, 5), QDate(2008, 3, 9)); // the report covers the first day only
        window().viewDayEnd();
        return viewLines();
    }
};

// The report is 110 characters wide, and the full-width rows are checked against the same number.
const QString kRule = QString(110, '-');

// Pins the whole text with both tax columns, spacing included. The net row is sales less refunds:
// 207.40 - 31.20 = 176.20, 8.50 - 0.50 = 8.00, 11.90 - 0.70 = 11.20 and 68 - 10 = 58.
TEST_F(DayEndTest, TwoTaxesLineForLine) {
    Prefs::Pref_UseTax2 = true;
    // The print date is compared literally, so the clock the report reads must stand at that
    // moment. Products are ranked by units sold, not by money: C-3 leads with 6 units and $30.00,
    // ahead of A-1 with 5 units and $67.00. The refund summary expects 1 item while the returned
    // list totals 2, and both show $30.00.
    const QStringList expected{
        "Day End Report",
        "",
        "Company : Tillvik Test Shop",
        "Print Date : 2008-03-30 14:30:05",
        "Date : 2008-03-05",
        "",
        "",
        "First Invoice: 0000101",
        "Last Invoice:  0000110",
        "",
        "",
        "Income Summary",
        "",
        "                  (a+b+c)                          (a)               (b)               (c)            (a-cost)",
        "Item Sold         Received                       Sales               GST               PST             Profits",
        kRule,
        "18                $207.40                      $187.00             $8.50            $11.90              $68.00",
        "",
        "",
        "                  (a+b+c)                          (a)               (b)               (c)",
        "Item Refunded     Returned Total                Amount               GST               PST                Loss",
        kRule,
        "1                 $31.20                        $30.00             $0.50             $0.70              $10.00",
        "",
        "",
        kRule,
        "Net               176.20                                            8.00             11.20               58.00",
        "",
        "",
        "",
        "Payment Break Down",
        "",
        "Type                                                                               Count              Received",
        kRule,
        "Cash                                                                                   2               $138.00",
        "Visa                                                                                   1                $30.00",
        "Master                                                                                 -                     -",
        "AMEX                                                                                   4                $64.80",
        "Discover                                                                               -                     -",
        "Voucher                                                                                -                     -",
        "Customer's Credit                                                                      1                 $7.00",
        kRule,
        "",
        "",
        "Outstanding Invoice Summary",
        "",
        "Invoices              Total                               Received                                 Outstanding",
        kRule,
        "1                     $80.00                                $30.00                                      $50.00",
        "",
        "",
        "Top Five Products",
        "",
        "#         Product Code        Description                                          Sales               Profits",
        kRule,
        "6         C-3                 Gamma                                               $30.00                $12.00",
        "5         A-1                 Alpha                                               $67.00                $25.00",
        "4         B-2                 Beta                                                $60.00                $24.00",
        "2         D-4                 Delta                                               $20.00                 $5.00",
        "1         E-5                 Epsilon                                             $10.00                 $2.00",
        kRule,
        "                                                                                 $187.00                $68.00",
        "",
        "",
        "Returned Items",
        "",
        "Invoice #           Product Code        Description                        Damaged          Qty         Amount",
        kRule,
        "0000107             A-1                 Alpha                                                 1         $10.00",
        "0000109             C-3                 Gamma                                 Y               1         $20.00",
        kRule,
        "                                                                                              2         $30.00",
    };
    const QStringList actual = dayEnd();
    // The size check does not stop the test, and the loop runs to the shorter list. An added or
    // lost line is therefore reported together with the first lines that differ, without reading
    // past either end.
    EXPECT_EQ(actual.size(), expected.size());
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(window().viewFontSize, 13);
    EXPECT_EQ(window().printFontSize, 8);
}

// With the second tax off, the amounts stored for it are not lost but join the single tax column:
// 8.50 + 11.90 = 20.40, shown as $20, and 0.50 + 0.70 = 1.20, shown as $1. The prefix is joined to
// the seven-digit number with a dash.
TEST_F(DayEndTest, OneTaxHiddenDecimalsAndPrefix) {
    Prefs::Pref_UseTax2 = false;
    Prefs::Pref_HideDecimal = true;
    Prefs::Pref_InvoicePrefix = "I";
    const QStringList l = dayEnd();
    ASSERT_GT(l.size(), 30);
    EXPECT_EQ(l[7], "First Invoice: I-0000101");
    EXPECT_EQ(l[8], "Last Invoice:  I-0000110");
    EXPECT_EQ(l[13], "                      (a+b)                                    (a)                   (b)              (a-cost)");
    EXPECT_EQ(l[14], "Item Sold             Received                               Sales                   GST               Profits");
    EXPECT_EQ(l[16], "18                    $207                                    $187                   $20                   $68");
    EXPECT_EQ(l[19], "                      (a+b)                                    (a)                   (b)");
    EXPECT_EQ(l[22], "1                     $31                                      $30                    $1                   $10");
    // The net takes each figure as shown: 207 - 31, 20 - 1, 68 - 10.
    EXPECT_EQ(l[26], "Net                   176                                                             19                    58");
    EXPECT_TRUE(l.contains("I-0000109           C-3                 Gamma                                 Y               1            $20"));
    // The heading in l[19] is left out because it has nothing above the last column and so ends
    // before the full width.
    for (const QString& line : {l[13], l[14], l[16], l[22], l[26]})
        EXPECT_EQ(line.size(), 110);
}

// Summary rows print zeros for a day without invoices, while an unused payment method prints
// dashes. The number after "First Invoice: " stays empty, but the trailing space remains.
TEST_F(DayEndTest, EmptyDayPrintsDashesAndZeros) {
    Prefs::Pref_UseTax2 = false;
    window().sign = "$";
    // The period is set here rather than through dayEnd(), which would always choose the seeded 5
    // March.
    setPeriod(QDate(2008, 3, 1), QDate(2008, 3, 1));
    window().viewDayEnd();
    const QStringList l = viewLines();
    EXPECT_EQ(l[7], "First Invoice: ");
    EXPECT_EQ(l[16], "0                     $0.00                                  $0.00                 $0.00                 $0.00");
    EXPECT_TRUE(l.contains("Cash                                                                                   -                     -"));
    EXPECT_TRUE(l.contains("0                     $0.00                                  $0.00                                       $0.00"));
    EXPECT_EQ(l.last(), "                                                                                              0          $0.00");
}

// Change leaves the drawer whichever methods paid the sale: a card or store-credit amount above
// the total is paid out in cash, so the Cash line takes it off and the break down adds up to
// Received. Each day is seeded apart from the fixture's day.
TEST_F(DayEndTest, ChangeOfASaleWithoutCashIsTakenOffTheCashLine) {
    Prefs::Pref_UseTax2 = false;
    // The payments of a sale less its change must equal its total, as in 77 - 44.25 = 32.75. The
    // break down is built from the first two and Received from the last, so a new case that breaks
    // this fails the sum check below.
    struct Sale {
        double total, change;
        std::vector<std::pair<int, double>> payments; // PaymentType, PaymentAmount
    };
    const Sale card{32.75, 44.25, {{1, 77}}};          // VISA 77 on 32.75
    const Sale credit{10, 2, {{7, 12}}};               // store credit 12 on 10
    const Sale cash{20, 0, {{0, 20}}};                 // cash, exactly
    const Sale mixed{10, 10, {{0, 5}, {1, 15}}};       // a card part above the total beside cash
    // The change belongs to the invoice, not to each cash row: 5 + 10 - 1 = 14. Taking it off once
    // per row would give 13.
    const Sale resumed{14, 1, {{0, 5}, {0, 10}}};      // an outstanding invoice finished in cash
    const struct Case {
        const char* what;
        std::vector<Sale> sales;
        QString cash, visa, credit; // count and received, as printed
        QString received;
    } cases[] = {
        {"card, credit and cash", {card, credit, cash}, "1 $-26.25", "1 $77.00", "1 $12.00", "$62.75"},
        {"the card sale alone", {card}, "0 $-44.25", "1 $77.00", "- -", "$32.75"},
        {"cash and card on one sale", {mixed}, "1 $-5.00", "1 $15.00", "- -", "$10.00"},
        {"two cash rows on one invoice, its change once", {resumed}, "2 $14.00", "- -", "- -", "$14.00"},
        {"the credit sale alone", {credit}, "0 $-2.00", "- -", "1 $12.00", "$10.00"},
    };
    // Each case gets a day of its own, from 10 March on, and the invoice numbers start at 501.
    // Neither meets the seeded day or another case, so a one-day period isolates the sales of one
    // case.
    int id = 500, day = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QDate date(2008, 3, day++);
        for (const Sale& s : c.sales) {
            ++id;
            double paid = 0;
            for (const auto& p : s.payments)
                paid += p.second;
            invoice({.id = id, .created = date.toString("yyyy-MM-dd") + " 12:00:00", .subTotal = s.total,
                     .total = s.total, .paid = paid, .change = s.change});
            for (const auto& [type, amount] : s.payments)
                payment(id, type, amount);
        }
        window().sign = "$";
        setPeriod(date, date);
        window().viewDayEnd();
        const DayEndFigures f = readDayEnd(viewLines());
        const auto printed = [&](const QString& label) {
            return f.breakDown.value(label).count + " " + f.breakDown.value(label).received;
        };
        EXPECT_EQ(printed("Cash"), c.cash);
        EXPECT_EQ(printed("Visa"), c.visa);
        EXPECT_EQ(printed("Customer's Credit"), c.credit);
        EXPECT_EQ(f.received, c.received);
        EXPECT_NEAR(f.breakDownSum(), ModUtil::MoneyToDouble(f.received), 1e-9);
        // The parsed figures say nothing about spacing, so the Cash line is rebuilt and looked up
        // whole. The widths 66, 22 and 22 add up to the 110 of the rule.
        EXPECT_TRUE(viewLines().contains(L("Cash", 66) + R(f.breakDown.value("Cash").count, 22) +
                                         R(f.breakDown.value("Cash").received, 22)));
    }
}

// An older file's invoice that carries cash on the invoice row alone adds its total as it
// stands (its change set off inside it) beside the change a card sale of the same day paid out.
TEST_F(DayEndTest, InvoiceLevelCashAddsItsTotalBesideTheChangeOfACardSale) {
    Prefs::Pref_UseTax2 = false;
    // This invoice gets no payment row, so its cash can only come from the invoice row. It must
    // count as 20: taking the 5 change off once more would leave 15.
    invoice({.id = 601, .created = "2008-03-20 09:00:00", .subTotal = 20, .total = 20, .paymentType = 0,
             .paid = 25, .change = 5});
    invoice({.id = 602, .created = "2008-03-20 10:00:00", .subTotal = 32.75, .total = 32.75, .paid = 77,
             .change = 44.25});
    payment(602, 1, 77);
    window().sign = "$";
    setPeriod(QDate(2008, 3, 20), QDate(2008, 3, 20));
    window().viewDayEnd();
    const DayEndFigures f = readDayEnd(viewLines());
    EXPECT_EQ(f.breakDown.value("Cash").count, "1");
    EXPECT_EQ(f.breakDown.value("Cash").received, "$-24.25"); // 20 kept of the old sale, 44.25 paid out
    EXPECT_EQ(f.breakDown.value("Visa").received, "$77.00");
    EXPECT_EQ(f.received, "$52.75");
    EXPECT_NEAR(f.breakDownSum(), 52.75, 1e-9);
}

// The table goes after the day is seeded, so the failure comes from the report's own query. The
// view must stay empty rather than show the part of the report built so far.
TEST_F(DayEndTest, FailedQueryShowsTheDatabaseErrorAndNoReport) {
    exec("drop table Payment");
    // Forgets earlier messages, so that the count of one below covers this report alone.
    platform::MessageBoxSeam::clearShown();
    dayEnd();
    EXPECT_EQ(viewText(), "");
    // Has to be an ASSERT, because the next checks read the first message and there may be none.
    ASSERT_EQ(platform::MessageBoxSeam::shown().size(), 1);
    EXPECT_TRUE(platform::MessageBoxSeam::shown()[0].startsWith("Database Error: "));
    // This wording is SQLite's own, so the check also shows that the database's text reaches the
    // user.
    EXPECT_TRUE(platform::MessageBoxSeam::shown()[0].contains("no such table"));
}

} // namespace
