// The purchase order report and the inventory creation report: period ends, order and item
// states, cuts and totals, compared line for line.
#include <QProgressBar>

#include "ReportFixture.h"
#include "platform/RadioButton.h"

namespace {

// Fills orders, items and inventory layers by direct inserts and compares the whole report text,
// so a change in a width, a cut or a total shows up in these tests.
class PurchasingReportsTest : public ReportTest {
  protected:
    // The headings, the decimals and the period all go into the expected lines, so they are fixed
    // here. A test that changes one of them has to build its expected lines to match.
    void SetUp() override {
        ReportTest::SetUp();
        Prefs::CompanyName = "Shop";
        Prefs::Pref_NewProductCodeName = "Code";
        Prefs::Pref_NewDescriptionName = "Description";
        Prefs::Pref_HideDecimal = false;
        setPeriod(QDate(2008, 3, 1), QDate(2008, 3, 31));
    }
    // By the expected lines, status 0 is listed under Pending, 1 under Completed, and 2 is a void
    // order.
    void order(int id, const QString& created, int status, const QString& supplier = "Acme") {
        exec("insert into PO (ID, creationDate, supplierName, status) values (?,?,?,?)",
             {id, created, supplier, status});
    }
    // deliveredQty < 0 leaves the column without a value, as a new order stores it.
    void item(int po, const QString& code, const QString& description, double price, int delivered,
              int status) {
        // The ordered quantity is always 10, while the expected lines show the delivered one: 3
        // pieces at 2.50 make 7.50. A report that used the ordered quantity would fail.
        exec("insert into POItem (poID, productCode, productDescription, price, quantity, deliveredQty, "
             "status) "
             "values (?,?,?,?,10,?,?)",
             {po, code, description, price, delivered < 0 ? QVariant() : QVariant(delivered), status});
    }
    // Formats the date through the window's own method, so the expected lines use the same date
    // format as the report.
    QString day(int d, int m = 3) { return window().dateToString(QDateTime(QDate(2008, m, d), QTime(0, 0))); }
    // The tests set the button first and then call viewMonthlyPurchase to build the text for the
    // new state.
    void choose(const char* radio) { window().control<platform::RadioButton>(radio)->setValue(true); }
};

TEST_F(PurchasingReportsTest, PurchaseOrdersByStateLineForLine) {
    // Both texts are longer than the 27 characters that are printed. The description has exactly
    // 30, the width of its column, and is still cut, so three blanks remain before the next
    // column.
    const QString longSupplier = "Supplier With A Very Long Name Ltd";
    const QString longDescription = "Bolts and nuts assortment box!";
    // The first second of the period. With order 13 at the last second and orders 15 and 16 one
    // second beyond either end, both limits are tested.
    order(12, "2008-03-01 00:00:00", 0, longSupplier);
    // Without a delivered value the quantity is left blank and the amount is 0.00.
    item(12, "W-1", "Widget", 1.25, -1, 0);
    item(12, "B-2", longDescription, 2.5, 3, 1);
    // Item state 3 is left out of the report and of the totals, although 9 pieces were delivered.
    // The states 0, 1, 2 and 4 used for other items are all listed.
    item(12, "V-3", "Void item", 9, 9, 3);
    order(13, "2008-03-31 23:59:59", 1);
    item(13, "P-4", "Partly", 4, 2, 0);
    item(13, "S-5", "Stocked", 10, 1, 2);
    // The price takes 12 characters, the full width of its column. The expected line has a blank
    // in front of it all the same, which keeps it apart from the quantity and makes the line one
    // character longer.
    item(13, "X-6", "Dear", 1234567, 0, 4);
    order(14, "2008-03-15 10:00:00", 2); // void order
    item(14, "Z-7", "Of a void order", 1, 1, 1);
    order(15, "2008-04-01 00:00:00", 0); // the day after
    item(15, "Z-8", "Too late", 1, 1, 1);
    order(16, "2008-02-29 23:59:59", 1); // the day before
    item(16, "Z-9", "Too early", 1, 1, 1);

    // The columns add up to 146 characters, while the line of dashes below them is 151 long.
    const QString heading = L("Date", 14) + L("PO", 14) + L("Supplier", 30) + L("Description", 30) +
                            L("Code", 20) + R("Qty", 12) + R("Price", 12) + R("Amount", 14);
    // Nine lines in all, with the state as the one part that changes. The check on the empty
    // period relies on this number when it skips the first nine lines.
    auto head = [&](const QString& state) {
        return QStringList{"Purchase Order Report",
                           "",
                           "Company : Shop",
                           "Print Date : 2008-03-30 14:30:05",
                           "Period : 2008-03-01 to 2008-03-31",
                           "PO State: " + state,
                           "",
                           heading,
                           QString(151, '-')};
    };
    select("Purchase Order"); // "Pending" as the window opens
    EXPECT_TRUE(window().isLandscape);
    // The totals line begins with 108 blanks, the width of the five columns before the quantity.
    // The item without a delivered value adds nothing, so the totals are 3 and 7.50.
    EXPECT_EQ(
        viewLines(),
        (head("Pending") +
         QStringList{
             L(day(1), 14) + L("PO-0000012", 14) + L(longSupplier.left(27), 30) + L("Widget", 30) +
                 L("W-1", 20) + R("", 12) + R("1.25", 12) + R("0.00", 14),
             L(day(1), 14) + L("PO-0000012", 14) + L(longSupplier.left(27), 30) +
                 L(longDescription.left(27), 30) + L("B-2", 20) + R("3", 12) + R("2.50", 12) + R("7.50", 14),
             QString(151, '-'),
             L("", 108) + R("3", 12) + L("", 12) + R("7.50", 14),
         }));

    choose("rbPOCompleted");
    window().viewMonthlyPurchase();
    // The start shared by all lines of order 13. Its totals are 2 + 1 + 0 = 3 pieces and 8 + 10 +
    // 0 = 18.
    const QString po13 = L(day(31), 14) + L("PO-0000013", 14) + L("Acme", 30);
    EXPECT_EQ(viewLines(),
              (head("Completed") +
               QStringList{
                   po13 + L("Partly", 30) + L("P-4", 20) + R("2", 12) + R("4.00", 12) + R("8.00", 14),
                   po13 + L("Stocked", 30) + L("S-5", 20) + R("1", 12) + R("10.00", 12) + R("10.00", 14),
                   po13 + L("Dear", 30) + L("X-6", 20) + R("0", 12) + " 1,234,567.00" + R("0.00", 14),
                   QString(151, '-'),
                   L("", 108) + R("3", 12) + L("", 12) + R("18.00", 14),
               }));

    Prefs::Pref_HideDecimal = true;
    window().viewMonthlyPurchase();
    // The same orders with decimals hidden: the total reads 18 instead of 18.00.
    EXPECT_EQ(viewLines().last(), L("", 108) + R("3", 12) + L("", 12) + R("18", 14));

    setPeriod(QDate(2008, 4, 2), QDate(2008, 3, 1)); // first day after the last: nothing
    Prefs::Pref_HideDecimal = false;
    window().viewMonthlyPurchase();
    // After the heading come just the dashes and a totals line with zeros, so a reversed period
    // gives an empty report and not an error.
    EXPECT_EQ(viewLines().mid(9),
              (QStringList{QString(151, '-'), L("", 108) + R("0", 12) + L("", 12) + R("0.00", 14)}));
}

TEST_F(PurchasingReportsTest, InventoryCreationLineForLine) {
    // The second product is marked as deleted, yet its layer is expected in the report: what was
    // taken into stock in the period still counts.
    exec("insert into Product (ID, ProductCode, Description, MarkDelete) values (1, 'A-1', 'Alpha', 0), "
         "(2, 'D-2', 'A description longer than twenty-seven', 1)");
    // Original quantity and balance get the same value, as for a layer from which nothing has been
    // sold yet.
    auto layer = [&](int product, int qty, double cost, const QString& created, const QString& supplier) {
        exec("insert into Inventory (ProductID, OriginalQty, Balance, Cost, SupplierName, CreationDate) "
             "values (?,?,?,?,?,?)",
             {product, qty, qty, cost, supplier, created});
    };
    layer(1, 3, 2.5, "2008-02-29 23:59:59", "Early");
    layer(1, 3, 2.5, "2008-03-01 00:00:00", "First");
    layer(2, 4, 1000000, "2008-03-10 12:00:00", "A supplier name over 27 characters");
    // No product has the number 9, so this layer must be missing from the lines, the totals and
    // the progress bar.
    layer(9, 5, 1, "2008-03-11 12:00:00", "No product");
    // A negative quantity is listed like any other and lowers the totals by 2 pieces and 3.00.
    layer(1, -2, 1.5, "2008-03-31 23:59:59", "Last");
    layer(1, 1, 1, "2008-04-01 00:00:00", "Late");
    select("Inventory Creation");
    EXPECT_TRUE(window().isLandscape);
    // Supplier and description are cut to 27 characters. The totals follow from the three lines: 3
    // + 4 - 2 = 5 pieces, and 7.50 + 4,000,000.00 - 3.00 = 4,000,004.50. They start after 94
    // blanks, the width of the first four columns.
    EXPECT_EQ(viewLines(), (QStringList{
                               "Inventory Creation",
                               "",
                               "Company : Shop",
                               "Print Date : 2008-03-30 14:30:05",
                               "Period : 2008-03-01 to 2008-03-31",
                               "",
                               "",
                               L("Date", 14) + L("Supplier", 30) + L("Description", 30) + L("Code", 20) +
                                   R("Qty", 12) + R("Price", 12) + R("Amount", 14),
                               QString(140, '-'),
                               L(day(1), 14) + L("First", 30) + L("Alpha", 30) + L("A-1", 20) + R("3", 12) +
                                   R("2.50", 12) + R("7.50", 14),
                               L(day(10), 14) + L("A supplier name over 27 cha", 30) +
                                   L("A description longer than t", 30) + L("D-2", 20) + R("4", 12) +
                                   " 1,000,000.00" + R("4,000,000.00", 14),
                               L(day(31), 14) + L("Last", 30) + L("Alpha", 30) + L("A-1", 20) + R("-2", 12) +
                                   R("1.50", 12) + R("-3.00", 14),
                               QString(140, '-'),
                               L("", 94) + R("5", 12) + L("", 12) + R("4,000,004.50", 14),
                           }));
    // The layers are counted as they are read; the bar is full at the end.
    EXPECT_EQ(window().control<QProgressBar>("ProgressBar1")->maximum(), 3);
    // Three of the six layers count: two lie outside the period and one has no product.
    EXPECT_EQ(window().control<QProgressBar>("ProgressBar1")->value(), 3);
}

} // namespace
