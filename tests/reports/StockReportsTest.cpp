// The stock reports: stock per cost and per product, count sheets, watch list, product
// collection and the size/colour cells, compared line for line on small stocks.
#include <QProgressBar>

#include "ReportFixture.h"
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/RadioButton.h"

namespace {

// The filter line expected when all four filter boxes are ticked. Field1 and Field5 are the custom
// field names given to Prefs in SetUp, so a change there must be made here too. The runs of blanks
// are compared as well.
const QString kFilterAll =
    "Family : ALL              Category : ALL              Field1 : ALL              Field5 : ALL";

// The tests fill an otherwise small database with add, layer and matrix, set the window's controls
// with tick, choose and filter, run a report, and compare the lines it leaves in the view. The
// helpers body and codes cut out the part between the rules for tests that care about which
// products are listed rather than how a line looks.
class StockReportsTest : public ReportTest {
  protected:
    // The base fixture goes first, since tick needs the window. Every preference that a test here
    // changes, such as the tax settings and Pref_HideDecimal, is set again for each test, so no
    // value carries over from the one before. Both stock boxes start unticked: one line per cost,
    // and no stock limit.
    void SetUp() override {
        ReportTest::SetUp();
        Prefs::CompanyName = "Shop";
        Prefs::Pref_CurrencySign = "$";
        Prefs::Pref_NewProductCodeName = "Code";
        Prefs::Pref_NewDescriptionName = "Description";
        Prefs::Pref_NewColorName = "Color";
        Prefs::Pref_NewSizeName = "Size";
        Prefs::Pref_ProductCustomizeField1 = "Field1";
        Prefs::Pref_ProductCustomizeField5 = "Field5";
        Prefs::Pref_HideDecimal = false;
        Prefs::Pref_TaxOption1 = false;
        // Rates are kept as factors, not percentages: 1.075 makes 10.00 into 10.75.
        Prefs::Pref_TaxRate = 1.075;
        Prefs::Pref_UseTax2 = false;
        Prefs::Pref_Tax2Rate = 1.05;
        tick("CheckBoxOptionStockCount", false);
        tick("CheckBoxOptionStockCombineItem", false);
    }

    // A product row with usable defaults, so a test names just the fields it is about. Designated
    // initializers must follow the order of declaration, so moving a field here can stop the calls
    // of add from compiling.
    struct Prod {
        int id;
        QString code;
        QString description = "Item";
        QString family = "Fam";
        QString category = "Cat";
        QString color = "Red";
        QString size = "M";
        // This goes to the product row, while the stock report takes its value from the layers:
        // A-1 has cost 1 here, yet its lines show the layer costs $2.00 and $3.00.
        double cost = 1;
        double price = 10;
        bool discontinued = false;
        bool deleted = false;
        QString cf1 = "c1";
        QString cf5 = "c5";
        bool watched = false;
        int level = 0;
        bool matrix = false;
        bool exempt1 = false;
        bool exempt2 = false;
    };
    // The bound list must keep the order of the column names, 18 of each, because the values are
    // matched by position alone. Flags are written as 1 or 0.
    void add(const Prod& p) {
        exec("insert into Product (ID, ProductCode, Description, Family, ProductCategory, Color, Size, Cost, "
             "SellingPrice, Discontinued, MarkDelete, customizeField1, customizeField5, InventoryWatchList, "
             "InventoryWatchListLevel, sizeColorMatrixEnabled, TaxExempt1, TaxExempt2) "
             "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {p.id, p.code, p.description, p.family, p.category, p.color, p.size, p.cost, p.price,
              p.discontinued ? 1 : 0, p.deleted ? 1 : 0, p.cf1, p.cf5, p.watched ? 1 : 0, p.level,
              p.matrix ? 1 : 0, p.exempt1 ? 1 : 0, p.exempt2 ? 1 : 0});
    }
    // Adds one stock layer. Calls for the same product add up to its whole stock, and a balance
    // may be zero or negative. Supplier and date are the same in all layers, so layers of one
    // product differ just in quantity and cost.
    void layer(int product, int balance, double cost) {
        exec("insert into Inventory (ProductID, OriginalQty, Balance, SupplierName, Cost, CreationDate) "
             "values (?,?,?,'Supp',?,'2008-03-01 10:00:00')",
             {product, balance, balance, cost});
    }
    // A matrix profile for the product: data holds the cells colour by colour, sizes in order.
    void matrix(int product, const QStringList& colors, const QStringList& sizes, const QList<int>& data) {
        // The next free ID, which is 1 in an empty table because coalesce turns the null maximum
        // into 0. A second call for the same product therefore adds a second profile with a higher
        // ID.
        const int profile = count("select coalesce(max(id), 0) + 1 from MatrixProfile");
        exec("insert into MatrixProfile (id, ProductID, ProfileName) values (?,?,'p')", {profile, product});
        QList<int> sizeIDs, colorIDs;
        // Position stores the place in the list, which fixes the order of the sizes. Colours have
        // no such column here, just rising IDs.
        for (int i = 0; i < sizes.size(); ++i) {
            const int id = count("select coalesce(max(id), 0) + 1 from MatrixSize");
            exec("insert into MatrixSize (id, ProfileID, Position, Size) values (?,?,?,?)",
                 {id, profile, i, sizes[i]});
            sizeIDs << id;
        }
        for (const QString& c : colors) {
            const int id = count("select coalesce(max(id), 0) + 1 from MatrixColor");
            exec("insert into MatrixColor (id, ProfileID, Color) values (?,?,?)", {id, profile, c});
            colorIDs << id;
        }
        // The cell of colour c and size s is at c * sizes + s, so data needs colours times sizes
        // entries. With Red, Blue, sizes S, L and data 4, 0, -1, 2, the cell Blue - L is at 1 * 2
        // + 1 = 3 and holds 2.
        for (int c = 0; c < colors.size(); ++c)
            for (int s = 0; s < sizes.size(); ++s)
                exec("insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values "
                     "((select coalesce(max(id), 0) + 1 from MatrixData),?,?,?,?)",
                     {profile, sizeIDs[s], colorIDs[c], data[c * sizes.size() + s]});
    }

    // For the filter boxes, ticked means ALL: the combo box beside it is then not used.
    void tick(const char* box, bool on) { window().control<platform::CheckBox>(box)->setValue(on); }
    void choose(const char* radio) { window().control<platform::RadioButton>(radio)->setValue(true); }
    // Clears all three sort buttons. Qt does not let the checked button of an exclusive group be
    // unchecked directly, so exclusiveness is lifted for the change and then restored.
    void noSort() {
        for (const char* name : {"rbSortByCode", "rbSortByDescription", "rbSortByFamily"}) {
            auto* b = window().control<platform::RadioButton>(name);
            b->setAutoExclusive(false);
            b->setValue(false);
            b->setAutoExclusive(true);
        }
    }
    // Unticks the ALL box and puts the value in its combo box. The box stays unticked afterwards,
    // so a test that goes on to another filter has to tick it again.
    void filter(const char* box, const char* combo, const QString& value) {
        tick(box, false);
        window().control<platform::ComboBox>(combo)->setText(value);
    }
    // The text is set even when the box is unticked, which lets a case show that an unused limit
    // has no effect.
    void setStockCount(bool ticked, const QString& text) {
        tick("CheckBoxOptionStockCount", ticked);
        window().control<platform::EditField>("EditFieldStockCount")->setText(text);
    }
    // The lines between the heading rule and the closing rule.
    QStringList body(int headerLines) {
        QStringList l = viewLines();
        const int closing = static_cast<int>(l.lastIndexOf(QRegularExpression("^-+$")));
        return l.mid(headerLines, closing - headerLines);
    }
    // The first cell (code) of every line of the body that has one.
    QStringList codes(int headerLines, int codeWidth = 20, int codeStart = 0) {
        // Order and repeats are kept, so a product listed once per cost appears once per cost
        // here. The second line of a wrapped description has a blank code cell and is skipped.
        // Reports that print family and category first need codeStart: 50 in the count sheet, 46
        // in the one by cell.
        QStringList out;
        for (const QString& l : body(headerLines))
            if (const QString c = l.mid(codeStart, codeWidth).trimmed(); !c.isEmpty())
                out << c;
        return out;
    }
    // The Value column exists just in the per cost layout. Without it the price cell starts at 20
    // + 47 + 25 + 7 + 15 = 114. The reports by cell have a colour cell of 24, one narrower.
    static QString stockHeading(bool perCost, const QString& price = "Price", int colorWidth = 25) {
        return L("Code", 20) + L("Description", 47) + L("Color/Size", colorWidth) + R("Stock", 7) +
               (perCost ? R("Value", 12) : QString()) + R("Stock*Value", 15) + R(price, 17);
    }
};

// ---- stock ----

TEST_F(StockReportsTest, StockPerCostAndCombinedLineForLine) {
    // The description cell takes 45 characters of text, so the last 5 of these 50 go to a
    // continuation line.
    const QString longDescription = "Bravo " + QString(44, 'x'); // 50 characters
    add({.id = 1, .code = "A-1", .description = "Alpha"});
    // Empty colour and size still print the separator, which gives the cell \" - \".
    add({.id = 2, .code = "B-2", .description = longDescription, .color = "", .size = "", .price = 5.5});
    // Has a layer of 9 below, so its absence from the lines and totals shows that deletion alone
    // keeps it out.
    add({.id = 3, .code = "C-3", .deleted = true});
    add({.id = 4, .code = "D-4"}); // never received stock
    layer(1, 3, 2);
    layer(1, 4, 3);
    layer(2, 5, 1.5);
    layer(3, 9, 1);
    const QString continuation = L("", 20) + L(longDescription.mid(45), 47) + L("", 73);
    // Six lines come before the column heading. The print date is compared as a literal, so the
    // test depends on the clock being held at that time.
    const QStringList head{"Stock", "", "Company : Shop", "Print Date : 2008-03-30 14:30:05", kFilterAll, ""};

    // Per cost, A-1 gives two lines: 3 * 2 = 6 and 4 * 3 = 12. The totals are 3 + 4 + 5 = 12 in
    // stock, 2 + 3 + 1.5 = 6.50 in value and 6 + 12 + 7.50 = 25.50 in stock value. The price
    // total, 10 + 10 + 5.50, counts A-1 twice and comes to the same 25.50 by chance.
    window().viewStock_1();
    EXPECT_EQ(viewLines(),
              (head + QStringList{
                          stockHeading(true),
                          QString(142, '-'),
                          L("A-1", 20) + L("Alpha", 47) + L("Red - M", 25) + R("3", 7) + R("$2.00", 12) +
                              R("$6.00", 15) + R("$10.00", 17),
                          L("A-1", 20) + L("Alpha", 47) + L("Red - M", 25) + R("4", 7) + R("$3.00", 12) +
                              R("$12.00", 15) + R("$10.00", 17),
                          L("B-2", 20) + L(longDescription.left(45), 47) + L(" - ", 25) + R("5", 7) +
                              R("$1.50", 12) + R("$7.50", 15) + R("$5.50", 17),
                          continuation,
                          QString(143, '-'),
                          L("", 92) + R("12", 7) + R("$6.50", 12) + R("$25.50", 15) + R("$25.50", 17),
                      }));
    EXPECT_EQ(window().viewFontSize, 10);
    EXPECT_EQ(window().printFontSize, 8);
    // The progress bar counts the rows of the select.
    EXPECT_EQ(window().control<QProgressBar>("ProgressBar1")->maximum(), 3);
    // The three rows are two for A-1 and one for B-2; the continuation line is no step of its own.
    EXPECT_EQ(window().control<QProgressBar>("ProgressBar1")->value(), 3);

    // Combined, the layers of A-1 become one line of 7 worth 6 + 12 = 18. Its price now counts
    // once, so the price total falls from 25.50 to 10 + 5.50 = 15.50 while stock and stock value
    // stay the same.
    tick("CheckBoxOptionStockCombineItem", true);
    window().viewStock_1();
    EXPECT_EQ(viewLines(), (head + QStringList{
                                       stockHeading(false),
                                       QString(142, '-'),
                                       L("A-1", 20) + L("Alpha", 47) + L("Red - M", 25) + R("7", 7) +
                                           R("$18.00", 15) + R("$10.00", 17),
                                       L("B-2", 20) + L(longDescription.left(45), 47) + L(" - ", 25) +
                                           R("5", 7) + R("$7.50", 15) + R("$5.50", 17),
                                       continuation,
                                       QString(143, '-'),
                                       L("", 92) + R("12", 7) + R("$25.50", 15) + R("$15.50", 17),
                                   }));
}

// Goes through the report list, the way a user starts it, instead of calling viewStock_1. With no
// products the ten lines are six of head, the heading, two rules in a row and the totals, where
// each sum is printed as zero rather than left blank.
TEST_F(StockReportsTest, StockRunFromTheListIsLandscapeAndEmptyStockGivesZeroTotals) {
    select("Stock");
    EXPECT_TRUE(window().isLandscape);
    const QStringList l = viewLines();
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[0], "Stock");
    EXPECT_EQ(l[7], QString(142, '-'));
    EXPECT_EQ(l[8], QString(143, '-'));
    EXPECT_EQ(l[9], L("", 92) + R("0", 7) + R("$0.00", 12) + R("$0.00", 15) + R("$0.00", 17));
}

// The limit judges a product by its whole stock, in both groupings; unticked, each group
// must hold stock.
TEST_F(StockReportsTest, StockCountLimitCases) {
    add({.id = 1, .code = "A-seven"}); // 3 at one cost, 4 at another
    add({.id = 2, .code = "B-two"});
    add({.id = 3, .code = "C-zero"});
    add({.id = 4, .code = "D-minus"});
    add({.id = 5, .code = "E-mixed"}); // 6 at one cost, -6 at another: 0 in all
    layer(1, 3, 2);
    layer(1, 4, 3);
    layer(2, 2, 1);
    layer(3, 0, 1);
    layer(4, -2, 1);
    layer(5, 6, 1);
    layer(5, -6, 2);
    // The whole stock is 7, 2, 0, -2 and 0. Below 5, A-seven is out although each of its layers is
    // below 5, and E-mixed is in with both layers. Unticked, the text 5 is ignored: per cost
    // E-mixed shows its layer of 6 and not the one of -6, and combined its sum of 0 drops it.
    struct Case {
        const char* name;
        bool combine, ticked;
        QString text;
        QStringList codes;
    } cases[] = {
        {"unticked, per cost", false, false, "5", {"A-seven", "A-seven", "B-two", "E-mixed"}},
        {"unticked, combined", true, false, "5", {"A-seven", "B-two"}},
        {"below 5, per cost", false, true, "5", {"B-two", "C-zero", "D-minus", "E-mixed", "E-mixed"}},
        {"below 5, combined", true, true, "5", {"B-two", "C-zero", "D-minus", "E-mixed"}},
        {"below 8, per cost",
         false,
         true,
         "8",
         {"A-seven", "A-seven", "B-two", "C-zero", "D-minus", "E-mixed", "E-mixed"}},
        {"empty field is 1", true, true, "", {"C-zero", "D-minus", "E-mixed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both options are set for every case, so the order of the cases does not change what each
        // one lists.
        tick("CheckBoxOptionStockCombineItem", c.combine);
        setStockCount(c.ticked, c.text);
        window().viewStock_1();
        EXPECT_EQ(codes(8), c.codes);
    }
    // Reads what the last case left: the report wrote the 1 it used into the empty field. The case
    // with the empty field must therefore stay at the end of the table.
    EXPECT_EQ(window().control<platform::EditField>("EditFieldStockCount")->text(), "1");
}

// The text begins with a valid number, so this shows that the whole text is judged and not just
// its leading digits. The view stays fully empty, without even the report's head.
TEST_F(StockReportsTest, StockCountThatIsNoNumberIsRefusedWithAMessage) {
    add({.id = 1, .code = "A"});
    layer(1, 1, 1);
    setStockCount(true, "5 or 1=1");
    // Drops messages from earlier steps, so the comparison below sees just those of this run.
    platform::MessageBoxSeam::clearShown();
    window().viewStock_1();
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              QStringList{"The stock count \"5 or 1=1\" is not a whole number."});
    EXPECT_EQ(viewText(), "");
}

// P pays both taxes, Q just the second and R neither. Each tax is taken on the plain price and
// then added: 10 + 0.75 + 0.50 = 11.25, where one on top of the other would give 11.29. With
// Pref_TaxOption1 set the price already includes tax and stays 10.00, though the heading still
// changes.
TEST_F(StockReportsTest, TaxInclusivePriceHonoursSettingsAndExemptions) {
    add({.id = 1, .code = "P", .price = 10});
    add({.id = 2, .code = "Q", .price = 10, .exempt1 = true});
    add({.id = 3, .code = "R", .price = 10, .exempt1 = true, .exempt2 = true});
    for (int id : {1, 2, 3})
        layer(id, 1, 1);
    tick("CheckBoxOptionStockCombineItem", true);
    struct Case {
        const char* name;
        bool ticked, option1, useTax2;
        QString heading;
        QStringList prices; // P, Q, R, total
    } cases[] = {
        {"plain price", false, false, true, "Price", {"$10.00", "$10.00", "$10.00", "$30.00"}},
        {"tax 1 only", true, false, false, "Price Tax Incl", {"$10.75", "$10.00", "$10.00", "$30.75"}},
        {"two taxes", true, false, true, "Price Tax Incl", {"$11.25", "$10.50", "$10.00", "$31.75"}},
        {"prices include tax", true, true, true, "Price Tax Incl", {"$10.00", "$10.00", "$10.00", "$30.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tick("CheckBoxOptionStockShowTaxedPrice", c.ticked);
        Prefs::Pref_TaxOption1 = c.option1;
        Prefs::Pref_UseTax2 = c.useTax2;
        window().viewStock_1();
        const QStringList l = viewLines();
        // Eight header lines, three products, the closing rule and the totals. The assertion also
        // guards the fixed indexes used below.
        ASSERT_EQ(l.size(), 13);
        EXPECT_EQ(l[6], stockHeading(false, c.heading));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(l[8 + i].mid(114), R(c.prices[i], 17));
        EXPECT_EQ(l[12].mid(114), R(c.prices[3], 17));
    }
}

// A figure that fills or exceeds its cell gets one blank before it and pushes the rest of the line
// to the right, so no digit is lost and it does not touch its neighbour. 2500000 has 7 digits in a
// cell of 7, and $2,500,000,000.00 has 17 characters in a cell of 15.
TEST_F(StockReportsTest, FiguresTooWideForTheirCellAreShownWhole) {
    add({.id = 1, .code = "BIG", .price = 1234567.5});
    layer(1, 2500000, 1000);
    tick("CheckBoxOptionStockCombineItem", true);
    window().viewStock_1();
    const QStringList l = viewLines();
    ASSERT_EQ(l.size(), 11);
    EXPECT_EQ(l[8], L("BIG", 20) + L("Item", 47) + L("Red - M", 25) + " 2500000" + " $2,500,000,000.00" +
                        R("$1,234,567.50", 17));
    EXPECT_EQ(l[10], L("", 92) + " 2500000" + " $2,500,000,000.00" + R("$1,234,567.50", 17));
}

// ---- filters and sorts (shared by the product reports) ----

TEST_F(StockReportsTest, FiltersAreBoundAndSortsOrderTheCountSheet) {
    // The rows are chosen so that each sort gives its own order: A, B, C by code; C, B, A by
    // description; A, C, B by family. Within O'Neil, both category and code put A before C. The
    // apostrophe in the family would end a quoted SQL text if it were not bound.
    add({.id = 1, .code = "C", .description = "apple", .family = "O'Neil", .category = "Z"});
    add({.id = 2, .code = "A", .description = "cherry", .family = "O'Neil", .category = "Y", .cf5 = "x"});
    add({.id = 3, .code = "B", .description = "banana", .family = "Other", .category = "A", .cf1 = "k"});
    for (int id : {1, 2, 3})
        layer(id, 1, 1);
    struct Case {
        const char* name;
        const char* sort;
        QStringList filter; // family, category, field1, field5; "ALL" leaves the box ticked
        QString filterLine;
        QStringList codes;
    } cases[] = {
        {"by code", "rbSortByCode", {"ALL", "ALL", "ALL", "ALL"}, kFilterAll, {"A", "B", "C"}},
        {"by description", "rbSortByDescription", {"ALL", "ALL", "ALL", "ALL"}, kFilterAll, {"C", "B", "A"}},
        {"by family", "rbSortByFamily", {"ALL", "ALL", "ALL", "ALL"}, kFilterAll, {"A", "C", "B"}},
        {"a quoted family",
         "rbSortByCode",
         {"O'Neil", "ALL", "ALL", "ALL"},
         "Family : O'Neil              Category : ALL              Field1 : ALL              Field5 : ALL",
         {"A", "C"}},
        {"every filter",
         "rbSortByCode",
         {"O'Neil", "Y", "c1", "x"},
         "Family : O'Neil              Category : Y              Field1 : c1              Field5 : x",
         {"A"}},
        {"custom field 1",
         "rbSortByCode",
         {"ALL", "ALL", "k", "ALL"},
         "Family : ALL              Category : ALL              Field1 : k              Field5 : ALL",
         {"B"}},
        {"an injection is only a value",
         "rbSortByCode",
         {"x' or '1'='1", "ALL", "ALL", "ALL"},
         "Family : x' or '1'='1              Category : ALL              Field1 : ALL              Field5 : "
         "ALL",
         {}},
    };
    // Same order as Case::filter, as the loop uses one index for both.
    const char* boxes[][2] = {{"CheckBoxOptionFamily", "ComboBoxFamily"},
                              {"CheckBoxOptionCategory", "ComboBoxCategory"},
                              {"CheckBoxOptionCustomizeField", "ComboBoxCustomizeField"},
                              {"CheckBoxOptionCustomizeField5", "ComboBoxCustomizeField5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.sort);
        // All four boxes are set in every case, ticked or not, so no filter of the previous case
        // stays active.
        for (int i = 0; i < 4; ++i)
            if (c.filter[i] == "ALL")
                tick(boxes[i][0], true);
            else
                filter(boxes[i][0], boxes[i][1], c.filter[i]);
        window().viewCountSheet_1();
        // The filter line repeats each value as it was entered, even one that matches no product.
        EXPECT_EQ(viewLines()[4], c.filterLine);
        // The code cell comes after family and category, 25 characters each.
        EXPECT_EQ(codes(8, 20, 50), c.codes);
    }
    // With no sort chosen the order of the lines is not part of the test, so the codes are sorted
    // before they are compared. What counts is that the report still runs and lists every product.
    noSort();
    for (int i = 0; i < 4; ++i)
        tick(boxes[i][0], true);
    window().viewCountSheet_1();
    QStringList unsorted = codes(8, 20, 50);
    unsorted.sort();
    EXPECT_EQ(unsorted, (QStringList{"A", "B", "C"}));
}

// A group's value is one value by its name key, as its list keeps it: an older file may hold two
// spellings on its products (another letter case, a blank at the end, an accent written
// decomposed), and a filter by either lists the stock of both.
TEST_F(StockReportsTest, AGroupFilterListsTheStockOfEverySpelling) {
    // MUG and PLATE hold two spellings of the same name in each of the four groups. BOWL holds a
    // similar but different name in each, so a match by prefix or with too loose a comparison
    // would list it as well.
    add({.id = 1, .code = "MUG", .family = "cups", .category = "äpplen", .cf1 = "κούπα", .cf5 = "öl"});
    add({.id = 2, .code = "PLATE", .family = "Cups ", .category = "A\u0308PPLEN", .cf1 = "ΚΟΎΠΑ", .cf5 = "Öl"});
    add({.id = 3, .code = "BOWL", .family = "Bowls", .category = "Äpple", .cf1 = "κούπες", .cf5 = "öls"});
    layer(1, 10, 1);
    layer(2, 20, 1);
    layer(3, 5, 1);
    choose("rbSortByCode");
    const struct {
        const char* box;
        const char* combo;
        // Some values, such as CUPS and ÖL, equal neither spelling stored on the products, so an
        // exact comparison with either would find nothing.
        QString value;
    } filters[] = {
        {"CheckBoxOptionFamily", "ComboBoxFamily", "cups"},
        {"CheckBoxOptionFamily", "ComboBoxFamily", "CUPS"},
        {"CheckBoxOptionFamily", "ComboBoxFamily", "Cups "},
        {"CheckBoxOptionCategory", "ComboBoxCategory", "Äpplen"},
        {"CheckBoxOptionCategory", "ComboBoxCategory", "a\u0308pplen"},
        {"CheckBoxOptionCustomizeField", "ComboBoxCustomizeField", "κούπα"},
        {"CheckBoxOptionCustomizeField5", "ComboBoxCustomizeField5", "ÖL"},
    };
    // Both reports must apply the same rule for names. The code start differs because the count
    // sheet prints family and category first.
    const struct {
        const char* name;
        void (WindowReport::*run)();
        int codeStart;
    } reports[] = {{"Stock", &WindowReport::viewStock_1, 0},
                   {"Count Sheet", &WindowReport::viewCountSheet_1, 50}};
    for (const auto& report : reports) {
        for (const auto& f : filters) {
            SCOPED_TRACE(std::string(report.name) + " / " + f.combo + " " + f.value.toStdString());
            // All boxes are ticked first, so just the one filter under test is active.
            for (const char* box : {"CheckBoxOptionFamily", "CheckBoxOptionCategory",
                                    "CheckBoxOptionCustomizeField", "CheckBoxOptionCustomizeField5"})
                tick(box, true);
            filter(f.box, f.combo, f.value);
            (window().*report.run)();
            EXPECT_EQ(codes(8, 20, report.codeStart), (QStringList{"MUG", "PLATE"}));
        }
    }
    // The total counts both products' stock.
    filter("CheckBoxOptionFamily", "ComboBoxFamily", "cups");
    // The last pass of the loop left the Field5 filter on. These boxes are ticked again so that
    // the family alone decides the total.
    tick("CheckBoxOptionCategory", true);
    tick("CheckBoxOptionCustomizeField", true);
    tick("CheckBoxOptionCustomizeField5", true);
    window().viewStock_1();
    // The stock total starts after the cells of 20, 47 and 25, at 92. It is 10 + 20 = 30, without
    // the 5 of BOWL.
    EXPECT_EQ(viewLines().last().mid(92, 7), R("30", 7));
}

// ---- count sheet ----

TEST_F(StockReportsTest, CountSheetLineForLine) {
    // Text wraps after 40 characters in this report, not 45 as in the stock report, so five of the
    // letters go to the next line.
    const QString longDescription = QString("Long ") + QString(40, 'y'); // 45 characters
    add({.id = 1, .code = "K1", .description = longDescription});
    add({.id = 2, .code = "K2", .description = "Zero", .color = "Blue", .size = "XL"});
    // Zero and negative stock are listed on a count sheet, unlike in the stock report with no
    // limit set. Discontinued, deleted and never stocked products are left out, the first two
    // although they have a layer.
    add({.id = 3, .code = "K3", .description = "Minus"});
    add({.id = 4, .code = "K4", .description = "Huge"});
    add({.id = 5, .code = "K5", .discontinued = true});
    add({.id = 6, .code = "K6", .deleted = true});
    add({.id = 7, .code = "K7"}); // no layer
    layer(1, 2, 1);
    layer(1, 3, 1);
    layer(2, 0, 1);
    // With its sign this takes all 6 characters of the stock cell, as 250000 does, so both are
    // expected with an extra blank before them.
    layer(3, -10000, 1);
    layer(4, 250000, 1);
    layer(5, 1, 1);
    layer(6, 1, 1);
    window().viewCountSheet_1();
    // The stock comes in already laid out, because the wide figures do not keep to the cell width
    // of 6.
    auto row = [](const QString& code, const QString& description, const QString& color, const QString& size,
                  const QString& stock) {
        return L("Fam", 25) + L("Cat", 25) + L(code, 20) + L(description, 42) + L(color, 17) + L(size, 7) +
               stock;
    };
    EXPECT_EQ(viewLines(), (QStringList{
                               "Count Sheet",
                               "",
                               "Company : Shop",
                               "Print Date : 2008-03-30 14:30:05",
                               kFilterAll,
                               "",
                               L("Family", 25) + L("Category", 25) + L("Code", 20) + L("Description", 42) +
                                   L("Color", 17) + L("Size", 7) + R("Stock", 6),
                               QString(143, '-'),
                               row("K1", longDescription.left(40), "Red", "M", R("5", 6)),
                               L("", 70) + L("yyyyy", 42) + L("", 30),
                               "",
                               row("K2", "Zero", "Blue", "XL", R("0", 6)),
                               "",
                               row("K3", "Minus", "Red", "M", " -10000"),
                               "",
                               row("K4", "Huge", "Red", "M", " 250000"),
                               "",
                               QString(143, '-'),
                           }));
}

// ---- watch list ----

TEST_F(StockReportsTest, WatchListLineForLineIncludingNeverStockedProducts) {
    // A watched product is listed when its whole stock is below its level. W1 has 3 + 5 = 8
    // against 9 and is in; W2 has 8 against 8 and is out. With no layer the stock counts as 0, so
    // W3 is in at level 3 and W4 is out at level 0. Being discontinued does not take W7 off the
    // list; being deleted does so for W6.
    add({.id = 1, .code = "W1", .description = "Two layers", .price = 4, .watched = true, .level = 9});
    add({.id = 2, .code = "W2", .description = "At level", .watched = true, .level = 8});
    add({.id = 3, .code = "W3", .description = "Never stocked", .price = 2.5, .watched = true, .level = 3});
    add({.id = 4, .code = "W4", .description = "Never stocked, level 0", .watched = true});
    add({.id = 5, .code = "W5", .description = "Not watched", .level = 100});
    add({.id = 6, .code = "W6", .description = "Deleted", .deleted = true, .watched = true, .level = 100});
    add({.id = 7,
         .code = "W7",
         .description = "Discontinued",
         .price = 1,
         .discontinued = true,
         .watched = true,
         .level = 1});
    layer(1, 3, 2);
    layer(1, 5, 4);
    layer(2, 8, 1);
    layer(5, 1, 1);
    layer(6, 1, 1);
    layer(7, -1, 3);
    // W1 is worth 3 * 2 + 5 * 4 = 26 and W7 is worth -1 * 3 = -3, with the minus sign after the
    // currency sign. The totals are 8 + 0 - 1 = 7 in stock, 26 - 3 = 23 in value and 4 + 2.50 + 1
    // = 7.50 in price.
    window().viewInventoryWatchList();
    auto row = [](const QString& code, const QString& description, const QString& stock, const QString& value,
                  const QString& price) {
        return L(code, 20) + L(description, 47) + L("Red - M", 25) + L(stock, 7) + R(value, 17) +
               R(price, 14);
    };
    EXPECT_EQ(viewLines(), (QStringList{
                               "Inventory Watch List",
                               "",
                               "Company : Shop",
                               "Print Date : 2008-03-30 14:30:05",
                               kFilterAll,
                               "",
                               L("Code", 20) + L("Description", 47) + L("Color/Size", 25) + L("Stock", 7) +
                                   R("Stock*Value", 17) + R("Price", 14),
                               QString(142, '-'),
                               row("W1", "Two layers", "8", "$26.00", "$4.00"),
                               row("W3", "Never stocked", "0", "$0.00", "$2.50"),
                               row("W7", "Discontinued", "-1", "$-3.00", "$1.00"),
                               QString(143, '-'),
                               L("", 92) + L("7", 7) + R("$23.00", 17) + R("$7.50", 14),
                           }));
}

// ---- product collection ----

TEST_F(StockReportsTest, ProductCollectionLineForLine) {
    const QString longDescription = "Coat " + QString(95, 'z'); // 100 characters
    add({.id = 1, .code = "PC1", .description = "Refund voucher", .price = -5});
    add({.id = 2, .code = "PC2", .description = longDescription, .price = 100000, .discontinued = true});
    add({.id = 3, .code = "PC3", .deleted = true});
    // Added last but first by family, so its place at the top comes from the sort. Its different
    // cf5 would drop it if the Field5 filter were applied.
    add({.id = 4,
         .code = "PC0",
         .description = "First of family",
         .family = "Aaa",
         .price = 1.5,
         .cf5 = "other"});
    choose("rbSortByFamily");
    filter("CheckBoxOptionCustomizeField5", "ComboBoxCustomizeField5", "c5"); // not read by this list
    // No product here has a layer: the list is made without any stock. Discontinued products are
    // kept and deleted ones are not. Prices carry no currency sign, and the filter line has no
    // Field5 part.
    window().viewProductionCollection();
    auto row = [](const QString& family, const QString& code, const QString& description,
                  const QString& price) {
        return L(family, 25) + L("Cat", 25) + L(code, 20) + L(description, 48) + L("Red", 17) + L("M", 7) +
               price;
    };
    EXPECT_EQ(viewLines(), (QStringList{
                               "Product Category",
                               "",
                               "Company : Shop",
                               "Print Date : 2008-03-30 14:30:05",
                               "Family : ALL              Category : ALL              Field1 : ALL",
                               "",
                               L("Family", 25) + L("Category", 25) + L("Code", 20) + L("Description", 48) +
                                   L("Color", 17) + L("Size", 7) + R("Price", 10),
                               QString(153, '-'),
                               row("Aaa", "PC0", "First of family", R("1.50", 10)),
                               "",
                               row("Fam", "PC1", "Refund voucher", R("-5.00", 10)),
                               "",
                               row("Fam", "PC2", longDescription.left(40), " 100,000.00"),
                               L("", 70) + L(longDescription.mid(40, 40), 48) + L("", 34),
                               "",
                               QString(153, '-'),
                           }));
    Prefs::Pref_HideDecimal = true;
    window().viewProductionCollection();
    EXPECT_EQ(viewLines()[12], row("Fam", "PC2", longDescription.left(40), R("100.000", 10)));
}

// ---- size/colour cells ----

class MatrixReportsTest : public StockReportsTest {
  protected:
    void SetUp() override {
        StockReportsTest::SetUp();
        // Two costs: per cost the product comes twice from the stock select.
        add({.id = 1,
             .code = "M1",
             .description = "Shirt",
             .family = "Tops",
             .cost = 2,
             .price = 10,
             .matrix = true});
        // Red has S 4 and L 0, Blue has S -1 and L 2, so one product covers a positive, a zero and
        // a negative cell.
        matrix(1, {"Red", "Blue"}, {"S", "L"}, {4, 0, -1, 2});
        layer(1, 3, 2);
        layer(1, 2, 2.5);
        const QString longDescription = "Trousers " + QString(41, 'q'); // 50 characters
        add({.id = 2, .code = "M2", .description = longDescription, .cost = 1, .price = 20, .matrix = true});
        matrix(2, {"Black"}, {"32"}, {7});
        // The layer holds 1 while the cell holds 7. The cell reports print 7, which shows that
        // their quantities come from the matrix and not from the layers.
        layer(2, 1, 1);
        add({.id = 3, .code = "M3", .cost = 1, .matrix = false}); // flag off, but has cells
        // Left out of the stock report by cell because of the flag, but listed in the count sheet
        // by cell.
        matrix(3, {"Green"}, {"One"}, {5});
        layer(3, 1, 1);
        add({.id = 4, .code = "M4", .matrix = true}); // cells, but no layer
        matrix(4, {"Grey"}, {"S"}, {9});
    }
};

// Every cell repeats the price and value of its product, and the totals add them per line: price 4
// * 10 + 20 = 60 and value 4 * 2 + 1 = 9. Stock is 4 + 0 - 1 + 2 + 7 = 12, and stock value is 8 +
// 0 - 2 + 4 + 7 = 17.
TEST_F(MatrixReportsTest, StockByCellListsEachProductsCellsOnceInBothLayouts) {
    const QString desc2 = "Trousers " + QString(41, 'q');
    const QString cont = L("", 20) + L(desc2.mid(45), 47) + L("", 75);
    // An empty value leaves the whole Value column out, as the combined layout does, so one helper
    // serves both.
    auto cellRow = [](const QString& code, const QString& description, const QString& cell, int data,
                      const QString& value, const QString& stockValue, const QString& price) {
        return L(code, 20) + L(description, 47) + L(cell, 24) + R(QString::number(data), 7) +
               (value.isEmpty() ? QString() : R(value, 12)) + R(stockValue, 15) + R(price, 17);
    };
    const QStringList head{"Stock - Size/Color Matrix Enabled Product", "",         "Company : Shop",
                           "Print Date : 2008-03-30 14:30:05",          kFilterAll, ""};
    window().viewStock_2();
    EXPECT_EQ(viewLines(),
              (head + QStringList{
                          stockHeading(true, "Price", 24),
                          QString(142, '-'),
                          cellRow("M1", "Shirt", "Red - S", 4, "$2.00", "$8.00", "$10.00"),
                          cellRow("M1", "Shirt", "Red - L", 0, "$2.00", "$0.00", "$10.00"),
                          cellRow("M1", "Shirt", "Blue - S", -1, "$2.00", "$-2.00", "$10.00"),
                          cellRow("M1", "Shirt", "Blue - L", 2, "$2.00", "$4.00", "$10.00"),
                          cellRow("M2", desc2.left(45), "Black - 32", 7, "$1.00", "$7.00", "$20.00"),
                          cont,
                          QString(143, '-'),
                          L("", 91) + R("12", 7) + R("$9.00", 12) + R("$17.00", 15) + R("$60.00", 17),
                      }));

    tick("CheckBoxOptionStockCombineItem", true);
    // Hiding zero also hides negative cells: Red - L with 0 and Blue - S with -1 both go. Stock
    // therefore rises from 12 to 4 + 2 + 7 = 13 and stock value from 17 to 19.
    tick("CheckBoxOptionStockHideZero", true);
    tick("CheckBoxOptionStockShowTaxedPrice", true);
    // The second tax is off in SetUp, so 10 becomes 11 and 20 becomes 22, and the price total is
    // 11 + 11 + 22 = 44.
    Prefs::Pref_TaxRate = 1.1;
    window().viewStock_2();
    EXPECT_EQ(viewLines(), (head + QStringList{
                                       stockHeading(false, "Price Tax Incl", 24),
                                       QString(142, '-'),
                                       cellRow("M1", "Shirt", "Red - S", 4, "", "$8.00", "$11.00"),
                                       cellRow("M1", "Shirt", "Blue - L", 2, "", "$4.00", "$11.00"),
                                       cellRow("M2", desc2.left(45), "Black - 32", 7, "", "$7.00", "$22.00"),
                                       cont,
                                       QString(143, '-'),
                                       L("", 91) + R("13", 7) + R("$19.00", 15) + R("$44.00", 17),
                                   }));
}

TEST_F(MatrixReportsTest, StockByCellLimitJudgesTheProductsWholeStock) {
    // A stock equal to the limit is not below it, so M1 is out. M2 is in because of its layer of
    // 1, even though its cell holds 7; M3 stays out because its flag is off.
    setStockCount(true, "5"); // M1 holds 5 in all (3 + 2), M2 and M3 hold 1
    window().viewStock_2();
    EXPECT_EQ(codes(8), (QStringList{"M2"}));
}

TEST_F(MatrixReportsTest, CountSheetByCellLineForLine) {
    const QString desc2 = "Trousers " + QString(41, 'q');
    // Has the flag, a cell and a layer, so being discontinued is the one reason it is not on the
    // sheet.
    add({.id = 5, .code = "M5", .discontinued = true, .matrix = true});
    matrix(5, {"Red"}, {"S"}, {1});
    layer(5, 1, 1);
    auto cellRow = [](const QString& family, const QString& code, const QString& description,
                      const QString& color, const QString& size, int data) {
        return L(family, 23) + L("Cat", 23) + L(code, 20) + L(description, 42) + L(color, 17) + L(size, 11) +
               R(QString::number(data), 6);
    };
    const QStringList head{"Count Sheet - Size/Color Matrix Enabled Product",
                           "",
                           "Company : Shop",
                           "Print Date : 2008-03-30 14:30:05",
                           kFilterAll,
                           "",
                           L("Family", 23) + L("Category", 23) + L("Code", 20) + L("Description", 42) +
                               L("Color", 17) + L("Size", 11) + R("Stock", 6),
                           QString(143, '-')};
    // Family, category and code take 23 + 23 + 20 = 66 characters before the description, which
    // wraps after 40.
    const QString cont = L("", 66) + L(desc2.mid(40), 42) + L("", 34);
    // M1 has two layers, yet each of its cells is listed once. M4 has cells but no layer and does
    // not appear.
    window().viewCountSheet_2();
    EXPECT_EQ(viewLines(), (head + QStringList{
                                       cellRow("Tops", "M1", "Shirt", "Red", "S", 4),
                                       cellRow("Tops", "M1", "Shirt", "Red", "L", 0),
                                       cellRow("Tops", "M1", "Shirt", "Blue", "S", -1),
                                       cellRow("Tops", "M1", "Shirt", "Blue", "L", 2),
                                       cellRow("Fam", "M2", desc2.left(40), "Black", "32", 7),
                                       cont,
                                       cellRow("Fam", "M3", "Item", "Green", "One", 5),
                                       QString(143, '-'),
                                   }));
    tick("CheckBoxOptionStockHideZero", true);
    window().viewCountSheet_2();
    // Of the four cells of M1, those with 4 and 2 remain. The code starts at 23 + 23 = 46 in this
    // layout.
    EXPECT_EQ(codes(8, 20, 46), (QStringList{"M1", "M1", "M2", "M3"}));
}

TEST_F(MatrixReportsTest, BothCellReportsKeepEachProductsFirstProfileAndFindEveryProductsCells) {
    // A second profile of M1 (made after its first) is left out, as loading the matrix leaves it;
    // products with cells from 10 up, their IDs made in no order, are each found.
    matrix(1, {"Pink"}, {"XL"}, {3});
    // Size and quantity repeat the ID, so a cell printed under the wrong product would show at
    // once in the output.
    for (int id : {30, 12, 21, 10}) {
        const QString code = "N" + QString::number(id);
        add({.id = id, .code = code, .cost = 1, .matrix = true});
        matrix(id, {"Teal"}, {QString::number(id)}, {id});
        layer(id, 1, 1);
    }
    for (auto run : {&WindowReport::viewStock_2, &WindowReport::viewCountSheet_2}) {
        (window().*run)();
        const QString text = viewText();
        EXPECT_FALSE(text.contains("Pink")) << text.toStdString();
        // The dot does not match a line break, so a code and Teal must be on the same line. A
        // count of exactly 1 fails both when a product's cell is lost and when it is listed twice.
        for (int id : {10, 12, 21, 30})
            EXPECT_EQ(text.count(QRegularExpression("N" + QString::number(id) + " .*Teal")), 1) << id;
    }
}

TEST_F(MatrixReportsTest, AFailedSelectShowsTheDatabaseError) {
    // Done after SetUp has filled the tables, so the window is ready and just the selects of the
    // reports fail.
    exec("drop table Inventory");
    for (auto run : {&WindowReport::viewStock_1, &WindowReport::viewStock_2, &WindowReport::viewCountSheet_1,
                     &WindowReport::viewCountSheet_2, &WindowReport::viewInventoryWatchList,
                     &WindowReport::viewInventory}) {
        // Cleared for every report, so the size of 1 below means one message from this run alone.
        // The size is asserted before the first entry is read.
        platform::MessageBoxSeam::clearShown();
        (window().*run)();
        ASSERT_EQ(platform::MessageBoxSeam::shown().size(), 1);
        EXPECT_TRUE(platform::MessageBoxSeam::shown()[0].contains("no such table"));
        // A failed report leaves the view empty, not with a head or the lines of an earlier
        // report.
        EXPECT_EQ(viewText(), "");
    }
}

} // namespace
