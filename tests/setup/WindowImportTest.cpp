// Tests of the import window on the real database: files read into the previews (a table of
// file cases), the product and customer imports with their questions and closing message, and
// that a failure at the last row changes no table.
#include <QFile>
#include <QTabBar>
#include <gtest/gtest.h>

#include "app/ModAppProperties.h"
#include "platform/FileDialog.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "setup/RealInput.h"
#include "setup/Screenshot.h"
#include "setup/WindowImport.h"
#include "support/AppFixture.h"
#include "support/LocalSettings.h"

namespace {

const QByteArray kProductHeading = "Family,Category,Barcode,Product Code,Description,Color,Size,CF1,CF2,CF5,Cost,"
                                   "Selling Price,Supplier Name,Inventory Count,Discountable,Discount Rate,"
                                   "Allow Mark Down,Lowest price,Allow Mark Up,Highest price,Is Consignment,"
                                   "Consignment Share,Inventorized,Discontinue,Tax 1,Tax 2\n";
// Address is the eighth and last column. In a customer row it takes whatever follows the seventh
// separator, so an address with unquoted commas still reads as one cell.
const QByteArray kCustomerHeading = "First Name,Last Name,Email,Phone,ID Number,Issued,Expires,Address\n";

// The first cells of every preview row, joined by "|"; trailing empty cells are left out.
QStringList previewRows(const platform::ListBox& list) {
    QStringList out;
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells << list.cell(r, c);
        // Just the tail is trimmed; an empty cell between filled ones stays as a gap, so family
        // Rope with barcode 222 reads "Rope||222". A row of nothing but empty cells becomes an
        // empty string and still counts as a row in the result.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out << cells.join('|');
    }
    return out;
}

// A product line from its first cells; the rest of the 26 fields are empty.
QByteArray productLine(const QStringList& cells) {
    // Cells are joined with bare commas and get no quoting here. A cell that holds a comma must
    // bring its own quotes, as "1,234.50" does in the cases below; without them the line would
    // split into 27 fields. A list of more than 26 cells is passed through uncut.
    QStringList all = cells;
    while (all.size() < 26)
        all << QString();
    return all.join(',').toUtf8() + "\n";
}

// A line whose first fields (fields of them) are written out, ended with commas up to the
// layout's columns.
QByteArray padded(const QByteArray& start, int fields, int columns = 26, const QByteArray& end = "\n") {
    // The start already holds the separators between its own fields, so columns - fields more
    // complete the line: "A,,1" has 3 fields and 2 commas, and 23 more make 25 commas, hence 26
    // fields. Count a quoted field with commas in it as one, and keep fields at or below columns.
    return start + QByteArray(columns - fields, ',') + end;
}

// The tests drive the real window on the fixture's database, while file dialogs and message boxes
// take their answers from queues filled beforehand. Where a test queues nothing, a Yes/No question
// counts as Yes, as the imports that go through without an answer show, and the file dialog counts
// as cancelled.
class WindowImportTest : public AppFixture {
  protected:
    // UserID 1 is what the stock movements are later expected to carry as their user. The window
    // is shown here because tests check that a finished import hides it and that a refused or
    // failed one leaves it open.
    void SetUp() override {
        AppFixture::SetUp();
        platform::FileDialogSeam::activate();
        ModAppProperties::UserID = 1;
        window().show();
    }
    // Undoes SetUp in reverse: the window goes first, while the dialog seam is still active and
    // the base fixture still stands, so nothing it does while being destroyed finds them gone.
    void TearDown() override {
        WindowImport::destroyInstance();
        platform::FileDialogSeam::deactivate();
        AppFixture::TearDown();
    }

    WindowImport& window() { return *WindowImport::instance(); }
    platform::ListBox& products() { return *window().control<platform::ListBox>("ListboxProduct"); }
    platform::ListBox& customers() { return *window().control<platform::ListBox>("ListboxCustomer"); }
    QString label(const char* name) { return window().control<platform::StaticText>(name)->text(); }

    // The QFile closes in its destructor on return, so the bytes are on disk before the caller
    // opens the path. A second call with the same name overwrites the earlier file. The check is
    // an EXPECT because googletest's ASSERT macros cannot be used in a function that returns a
    // value.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    void readProducts(const QByteArray& lines) {
        ASSERT_TRUE(window().readProductFile(writeFile("products.csv", kProductHeading + lines)));
    }
    // Like readProducts, this calls the window's reader directly and passes by the Open button and
    // its dialog; the tests of those queue a path and then press the button.
    void readCustomers(const QByteArray& lines) {
        ASSERT_TRUE(window().readCustomerFile(writeFile("customers.csv", kCustomerHeading + lines)));
    }

    // Row counts of every table an import writes.
    QStringList tableCounts() {
        // The lists are compared whole, so a failure prints table names with both counts. Counts
        // show rows added or removed, not values changed in place. UserEvent is included, so an
        // event logged by a refused or undone import would show as well.
        QStringList out;
        for (const char* t : {"Family", "ProductCategory", "Color", "Size", "CustomizeField1", "CustomizeField2",
                              "CustomizeField5", "SupplierInfo", "Product", "SearchTable", "Inventory",
                              "InventoryMovement", "Customers", "SearchCustomerTable", "UserEvent"})
            out << QString("%1 %2").arg(t).arg(count(QString("select count(*) from %1").arg(t)));
        return out;
    }
};

// One shape serves both layouts: customers picks the heading, the reader, the list and the label,
// and the size of rows is also the number the label must show.
struct FileCase {
    const char* name;
    bool customers;
    QByteArray lines; // after the heading line
    QStringList rows;
};

// Googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// FileCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class WindowImportFileTest : public WindowImportTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(WindowImportFileTest, ReadsThePreviewRows) {
    const FileCase& c = GetParam();
    if (c.customers)
        readCustomers(c.lines);
    else
        readProducts(c.lines);
    EXPECT_EQ(previewRows(c.customers ? customers() : products()), c.rows);
    // The noun does not follow the number: one row reads "1 items" or "1 customers". A line that
    // was left out is not counted, so the case with a row of 27 fields expects "0 items".
    if (c.customers)
        EXPECT_EQ(label("stCountCustomer"), QString("%1 customers").arg(c.rows.size()));
    else
        EXPECT_EQ(label("stCount"), QString("%1 items").arg(c.rows.size()));
}

// Product cells are trimmed, customer cells keep their blanks. A product row with a field too many
// is dropped, while a customer row's surplus goes into its address. In quotes, "Rope 12"" x 3"""
// reads as Rope 12" x 3"; the unquoted 5" keeps its mark as it is. The case names become part of
// the test names, so they must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowImportFileTest,
    ::testing::Values(
        FileCase{"HeadingOnly", false, "", {}},
        FileCase{"QuotedAmountKeepsItsDigits", false, padded("Tea,Loose,111,T1,\"Green, Sencha\",,,,,,\"1,234.50\",$9", 12),
                 {"Tea|Loose|111|T1|Green, Sencha||||||1,234.50|$9"}},
        FileCase{"DoubledQuotesAndInchSignsStay", false,
                 padded("Rope,,222,R1,\"Rope 12\"\" x 3\"\"\",,5\",,,,2", 11), {"Rope||222|R1|Rope 12\" x 3\"||5\"||||2"}},
        FileCase{"LineEndInQuotesStaysInTheField", false, padded("Mug,,333,M1,\"Two\nlines\",Red", 6),
                 {"Mug||333|M1|Two\nlines|Red"}},
        FileCase{"CellsAreTrimmed", false, padded("  Hat , Caps ,444", 3), {"Hat|Caps|444"}},
        FileCase{"ARowOfMoreFieldsIsLeftOut", false, productLine(QStringList(26, "x")).replace("\n", ",extra\n"), {}},
        FileCase{"CrLfAndBlankLines", false, padded("A,,1", 3, 26, "\r\n\r\n") + padded("B,,2", 3, 26, "\r\n"), {"A||1", "B||2"}},
        FileCase{"NoLineEndAtTheEnd", false, padded("A,,1", 3) + padded("B,,2", 3, 26, ""), {"A||1", "B||2"}},
        FileCase{"CustomerFieldsKeepBlanks", true, padded(" Ann , Lee ,a@b.c", 3, 8), {" Ann | Lee |a@b.c"}},
        FileCase{"CustomerAddressTakesTheRest", true, "Ann,Lee,a@b.c,555,X1,2020,2030,1 Main St, Apt 2, Town\n",
                 {"Ann|Lee|a@b.c|555|X1|2020|2030|1 Main St, Apt 2, Town"}},
        FileCase{"CustomerQuotedFieldKeepsItsComma", true, "\"Lee, Jr\",Bo,,,,,,\"Box 1, Town\"\n",
                 {"Lee, Jr|Bo||||||Box 1, Town"}}),
    [](const ::testing::TestParamInfo<FileCase>& p) { return p.param.name; });

TEST_F(WindowImportTest, ByteOrderMarkIsSkipped) {
    // The three bytes EF BB BF stand before the heading's first name, and the accented letter is
    // written as its two UTF-8 bytes. The file must be read as if the mark were not there: one
    // row, é intact, Import enabled.
    ASSERT_TRUE(window().readProductFile(writeFile("a.csv", "\xEF\xBB\xBF" + kProductHeading + padded("Caf\xC3\xA9,,1", 3))));
    EXPECT_EQ(previewRows(products()), (QStringList{QString::fromUtf8("Café||1")}));
    EXPECT_EQ(label("stCount"), "1 items");
    EXPECT_TRUE(window().controlWidget("pbImport")->isEnabled());
}

TEST_F(WindowImportTest, EachOpenedFileReplacesThePreviewAndOneNotReadChangesNothing) {
    // Files opened one after the other through the tab's Open button, with what the tab then shows.
    struct Step {
        const char* file;
        QByteArray bytes; // after the heading line; a null array: no such file
        bool refused;     // a message says why the file was not read
        QStringList rows;
        const char* count;
        // Follows the preview and not the outcome of the latest open: after gone.csv is refused,
        // the rows of second.csv are still listed and Import stays enabled.
        bool importEnabled;
    };
    struct Tab {
        int page;
        const char* open;
        const char* import;
        const char* countLabel;
        platform::ListBox& list;
        QByteArray heading;
        std::vector<Step> steps;
    };
    // The steps of a tab run on one window, so their order matters. Refused files come first,
    // while the label still reads "Empty". Then come two good files, where the second must replace
    // the rows of the first and not add to them (2, then 1). Last comes a missing file, which must
    // leave the rows, count and button of the second as they were.
    const Tab tabs[] = {
        {0,
         "pbOpenFile",
         "pbImport",
         "stCount",
         products(),
         kProductHeading,
         {{"missing.csv", QByteArray(), true, {}, "Empty", false},
          {"latin1.csv", "Caf\xE9,,1\n", true, {}, "Empty", false},
          {"first.csv", padded("Tea,,1", 3) + padded("Mug,,2", 3), false, {"Tea||1", "Mug||2"}, "2 items", true},
          {"second.csv", padded("J\xC3\xB6nk\xC3\xB6ping,,3", 3), false, {QString::fromUtf8("Jönköping||3")}, "1 items", true},
          {"gone.csv", QByteArray(), true, {QString::fromUtf8("Jönköping||3")}, "1 items", true}}},
        {1,
         "pbOpenCustomerInfo",
         "pbImportCustomer",
         "stCountCustomer",
         customers(),
         kCustomerHeading,
         {{"latin1.csv", "Andr\xE9,Lee\n", true, {}, "Empty", false},
          {"first.csv", padded("Ann,Lee", 2, 8) + padded("Bo,Ng", 2, 8), false, {"Ann|Lee", "Bo|Ng"}, "2 customers", true},
          {"second.csv", padded("\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7,\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xB0", 2, 8),
           false, {QString::fromUtf8("Ελένη|Иванова")}, "1 customers", true},
          {"gone.csv", QByteArray(), true, {QString::fromUtf8("Ελένη|Иванова")}, "1 customers", true}}},
    };
    for (const Tab& tab : tabs) {
        window().control<platform::TabPanel>("TabPanel1")->setValue(tab.page);
        for (const Step& step : tab.steps) {
            // The page number goes into the file name so that the two tabs do not overwrite each
            // other's files: 0first.csv and 1first.csv. The test is isNull() and not isEmpty(),
            // which tells a file that is not written at all from one that would hold just its
            // heading.
            const QString path = step.bytes.isNull()
                                     ? folder() + "/" + step.file
                                     : writeFile(QString::number(tab.page) + step.file, tab.heading + step.bytes);
            // The answer has to be waiting before the click, since the dialog asks for it while
            // the click is being handled.
            platform::FileDialogSeam::queueAnswer(path);
            // Messages pile up in the seam; emptying it here lets the size checked below count
            // this step's messages alone.
            platform::MessageBoxSeam::clearShown();
            realinput::click(window().control<platform::PushButton>(tab.open));
            EXPECT_EQ(previewRows(tab.list), step.rows) << tab.open << " " << step.file;
            EXPECT_EQ(label(tab.countLabel), step.count) << tab.open << " " << step.file;
            EXPECT_EQ(window().controlWidget(tab.import)->isEnabled(), step.importEnabled)
                << tab.open << " " << step.file;
            EXPECT_EQ(platform::MessageBoxSeam::shown().size(), step.refused ? 1u : 0u)
                << tab.open << " " << step.file;
        }
    }
    // Only the last file read is imported.
    window().pbImportCustomer_Action();
    // Ann and Bo of first.csv were once in this preview and must not reach the table. One customer
    // stored proves that the import works from the rows now listed and not from everything read
    // since the window opened.
    EXPECT_EQ(rows("select FirstName, LastName from Customers order by ID"), QStringList{QString::fromUtf8("Ελένη|Иванова")});
}

TEST_F(WindowImportTest, TheWholeFileIsRead) {
    // Each row carries its index as its barcode, so the last of the 10050 rows must be row 10049
    // with barcode 10049. A lost or doubled line shows in the count, and a shifted one in that
    // cell.
    QByteArray lines;
    for (int i = 0; i < 10050; ++i)
        lines += padded("Tea,," + QByteArray::number(i), 3);
    readProducts(lines);
    EXPECT_EQ(products().rowCount(), 10050);
    EXPECT_EQ(products().cell(10049, 2), "10049");
}

TEST_F(WindowImportTest, UnreadableFileIsReportedAndChangesNothing) {
    // The preview is filled first so that there is something to lose: both refused reads below
    // must leave its one row in place.
    readProducts(padded("Tea,,1", 3));
    EXPECT_FALSE(window().readProductFile(folder() + "/missing.csv"));
    ASSERT_EQ(platform::MessageBoxSeam::shown().size(), 1);
    EXPECT_TRUE(platform::MessageBoxSeam::shown()[0].contains("cannot be read"));
    EXPECT_EQ(products().rowCount(), 1);
    EXPECT_EQ(label("stCount"), "1 items");

    // In UTF-8 the byte E9 opens a three-byte character, and the comma after it cannot continue
    // one. The text is therefore invalid, and the file is refused whole instead of being read with
    // a damaged letter.
    EXPECT_FALSE(window().readProductFile(writeFile("latin1.csv", kProductHeading + "Caf\xE9,,1\n")));
    // The seam still holds the message about the missing file, so the new one is taken from the
    // end.
    EXPECT_TRUE(platform::MessageBoxSeam::shown().last().contains("is not UTF-8 text"));
    EXPECT_EQ(products().rowCount(), 1);
}

TEST_F(WindowImportTest, ProductImportStoresEveryTableAndCloses) {
    // Two seeds shape the result. The listed RED replaces the "red" of the first row, and product
    // 50, although marked deleted, blocks the barcode OLD of the fifth row and makes the new IDs
    // start at 51.
    db().sqlExecute("insert into Color (item) values ('RED')");
    db().sqlExecute("insert into Product (ID, Barcode, MarkDelete) values (50, 'OLD', 1)");
    db().commit();
    // Of six rows four are stored: T4 repeats the barcode 100 of T1, and T5 uses the seeded OLD.
    // The barcode "0" of T2 counts as none and is stored empty, and T2, T3 and T6, all without a
    // barcode, do not clash with one another.
    readProducts(productLine({"Tea", "Loose", "100", "T1", "Sencha", "red", "S", "c1", "c2", "c5", "\"1,234.50\"",
                              "$9.99", "Acme", "3", "Y", "15%", "N", "1", "Yes", "2", "y", "3.5", "Y", "", "Y",
                              "N"}) +
                 productLine({"Tea", "Bags", "0", "T2", "", "", "", "", "", "", "2", "4", "Acme", "3.00"}) +
                 productLine({"Tea", "Bags", "", "T3", "", "", "", "", "", "", "", "", "acme", "0"}) +
                 productLine({"Tea", "Bags", "100", "T4", "", "", "", "", "", "", "", "", "Other", "1"}) +
                 productLine({"Skip", "Skip", "OLD", "T5", "", "", "", "", "", "", "", "", "Skip", "1"}) +
                 productLine({"Tea", "Bags", "", "T6", "", "", "", "", "", "", "", "", "", "-1"}));
    // Taken before the import because a finished import closes the window; the visibility check
    // afterwards then looks at this same window. A QPointer turns null if its widget is deleted.
    QPointer<WindowImport> w(&window());
    w->pbImport_Action();

    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              (QStringList{"Click Yes to import product data", "Import Done\n\n4 imported, 2 skipped"}));
    EXPECT_FALSE(w->isVisible()) << "a finished import closes the window";
    // Traced for T1: "1,234.50" gives 1234.5, "$9.99" gives 9.99 and "15%" gives 15. Of its flags,
    // "Y" is stored as 1, while "Yes" in Allow Mark Up and the lower-case "y" in Is Consignment
    // are stored as 0. The amounts beside those two, 2 and 3.5, are kept all the same.
    EXPECT_EQ(rows("select ID, Family, ProductCategory, Barcode, ProductCode, Color, Cost, SellingPrice, "
                   "Discountable, MaxDiscountRate, AllowMarkDown, MaxMarkDownValue, AllowMarkUp, MaxMarkUpValue, "
                   "isConsignment, consignerShare, Inventoried, Discontinued, TaxExempt1, TaxExempt2, MarkDelete, "
                   "version from Product where ID > 50 order by ID"),
              // "red" is the listed "RED": a group's value is stored as its list spells it.
              (QStringList{"51|Tea|Loose|100|T1|RED|1234.5|9.99|1|15|0|1|0|2|0|3.5|1|0|1|0|0|1",
                           "52|Tea|Bags||T2||2|4|0|0|0|0|0|0|0|0|0|0|0|0|0|1",
                           "53|Tea|Bags||T3||0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1",
                           "54|Tea|Bags||T6||0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1"}));
    // Each stored product gets one search row under its own ID with weight 0; a skipped row leaves
    // none.
    EXPECT_EQ(rows("select id, weight from SearchTable order by id"), (QStringList{"51|0", "52|0", "53|0", "54|0"}));
    // After the new file's seed rows: the lookup values and suppliers the import added.
    EXPECT_EQ(rows("select item from Color order by rowid"), (QStringList{"NA", "RED"}))
        << "case-blind, once; an empty cell adds no value";
    // Bags stands in four rows and is added once. T5's category Skip is absent: a row skipped for
    // its barcode adds no lookup value.
    EXPECT_EQ(rows("select item from ProductCategory order by rowid"), (QStringList{"Default", "Loose", "Bags"}));
    // Supplier 3 has an empty name because the supplier cell of T6 is empty; unlike the lookup
    // lists, the supplier table does take a row for an empty cell.
    EXPECT_EQ(rows("select ID, SupplierName from SupplierInfo order by ID"),
              (QStringList{"1|Default", "2|Acme", "3|"}))
        << "\"acme\" is Acme: a name in any letter case is one supplier; a skipped row adds no supplier";
    // Counts 3 and 3.00 give layers at the row's cost; 0 and -1 give none.
    EXPECT_EQ(rows("select ID, ProductID, OriginalQty, Balance, SupplierID, SupplierName, Cost from Inventory "
                   "order by ID"),
              (QStringList{"1|51|3|3|2|Acme|1234.5", "2|52|3|3|2|Acme|2"}));
    // Each stock layer comes with one movement for its full quantity and cost. Products 53 and 54,
    // whose counts are 0 and -1, got no layer and so have no movement either.
    EXPECT_EQ(rows("select InventoryID, ProductID, MovementType, qty, balance, Cost, UserID from InventoryMovement "
                   "order by ID"),
              (QStringList{"1|51|1|3|3|1234.5|1", "2|52|1|3|3|2|1"}));
}

TEST_F(WindowImportTest, BadNumbersAreListedBeforeAnythingIsWritten) {
    // Each row puts one cell on the list, and they are named by their lines in the file, 2 to 4.
    // The price cell "2,5%" of the third row draws no message.
    readProducts(productLine({"Tea", "", "1", "", "", "", "", "", "", "", "abc", "2"}) +
                 productLine({"Tea", "", "2", "", "", "", "", "", "", "", "1", "2", "", "many"}) +
                 productLine({"Tea", "", "3", "", "", "", "", "", "", "", "\"€1,50\"", "\"2,5%\"", "", "4"}));
    const QStringList before = tableCounts();
    // Answers are used in the order they are queued: Yes to the opening question, then No to the
    // list of bad rows.
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    window().pbImport_Action();
    ASSERT_EQ(platform::MessageBoxSeam::shown().size(), 2);
    EXPECT_EQ(platform::MessageBoxSeam::shown()[1],
              QString::fromUtf8(
                  "These rows cannot be imported:\n\nLine 2: Cost \"abc\" is not a number.\n"
                  "Line 3: Inventory Count \"many\" is not a number.\nLine 4: Cost \"€1,50\" is not a "
                  "number.\n\nClick Yes to import the other rows, No to import nothing."));
    EXPECT_EQ(tableCounts(), before) << "cancelled";
    EXPECT_TRUE(window().isVisible());

    platform::MessageBoxSeam::clearShown();
    // This time no answer is queued, so both questions count as Yes. The listed rows are left out
    // and counted as skipped, and since all three were listed the import ends normally with
    // nothing stored.
    window().pbImport_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown().last(), "Import Done\n\n0 imported, 3 skipped");
}

TEST_F(WindowImportTest, NumbersPastWhatTheirFieldsHoldAreListedAndTheirRowsLeftOut) {
    // Column (from 0) and cell of each bad row; the barcode tells the rows apart.
    const QString money = " must be between 0.00 and 99,999,999.99.";
    // Each case puts one bad cell into an otherwise plain row. The limits in columns 17 and 19 and
    // the share in column 21 are checked although the flags beside them are empty, so an amount
    // out of range is listed even where its flag is off.
    const struct {
        int column;
        const char* cell;
        QString message;
    } cases[] = {
        {11, "999999999999", "Selling Price" + money},
        {11, "nan", "Selling Price \"nan\" is not a number."},
        {10, "1e3", "Cost \"1e3\" is not a number."},
        {10, "-3.20", "Cost" + money},
        // Prices and costs are kept in cents, as the product window stores them.
        {11, "19.755", "Selling Price \"19.755\" has more than two decimals."},
        {10, "4.255", "Cost \"4.255\" has more than two decimals."},
        {17, "9.995", "Lowest price \"9.995\" has more than two decimals."},
        {19, "29.9999", "Highest price \"29.9999\" has more than two decimals."},
        {17, "inf", "Lowest price \"inf\" is not a number."},
        {19, "100000000", "Highest price" + money},
        {15, "-5", "Discount Rate must be between 0 and 100."},
        {15, "250%", "Discount Rate must be between 0 and 100."},
        {21, "101", "Consignment Share must be between 0 and 100."},
        {13, "3000000000", "Inventory Count must be between -999,999 and 999,999."},
    };
    QByteArray lines;
    QStringList expected;
    int line = 2;
    for (const auto& c : cases) {
        QStringList cells(26);
        cells[0] = "Tea";
        cells[2] = QString::number(line);
        cells[c.column] = c.cell;
        lines += productLine(cells);
        expected << QString("Line %1: %2").arg(line++).arg(c.message);
    }
    // Sits on the limits from the inside: 99999999.99 is the highest price allowed and 999999 the
    // highest count. "1,25" and "12,5" are quoted so that the file's separator does not cut them,
    // and they are stored as 1.25 and 12.5.
    lines += productLine({"Te", "", "ok", "", "Smörgås", "", "", "", "", "", "\"1,25\"", "99999999.99", "", "999999",
                          "", "\"12,5\""});
    readProducts(lines);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    window().pbImport_Action();
    // Fatal on purpose of the index below: with fewer than two messages, reading element 1 would
    // run past the end of the list.
    ASSERT_GE(platform::MessageBoxSeam::shown().size(), 2);
    EXPECT_EQ(platform::MessageBoxSeam::shown()[1],
              "These rows cannot be imported:\n\n" + expected.join('\n') +
                  "\n\nClick Yes to import the other rows, No to import nothing.");
    // The bad rows use their line numbers as barcodes, so one that slipped through would appear
    // here beside "ok".
    EXPECT_EQ(rows("select Barcode, Description, Cost, SellingPrice, MaxDiscountRate from Product where Barcode <> ''"),
              QStringList{QString::fromUtf8("ok|Smörgås|1.25|99999999.99|12.5")});
    EXPECT_EQ(rows("select Balance from Inventory"), QStringList{"999999"});
}

TEST_F(WindowImportTest, RowsWhoseLimitsLeaveOutTheirOwnPriceAreListedAndLeftOut) {
    // A decimal comma reads alike in any locale; the shop's own is Swedish.
    ScopedLocale swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
    // Each row sells at its price with these limits and flags (columns 11, 16 to 19, 20 and 21);
    // the barcode tells the rows apart, and the message is what the list says of the row.
    const struct {
        const char* barcode;
        const char* price;
        const char* allowDown;
        const char* lowest;
        const char* allowUp;
        const char* highest;
        const char* share;
        QStringList messages; // empty: the row is imported
    } cases[] = {
        // clang-format off
        {"up-empty", "12.00", "", "", "Y", "", "",
         {"Allow Mark Up is Y, but the Highest price is empty (0.00) and so below the Selling Price 12.00."}},
        {"down-above", "12.00", "Y", "15", "", "", "",
         {"Allow Mark Down is Y, but the Lowest price 15.00 is above the Selling Price 12.00."}},
        {"up-below", "12.00", "", "", "Y", "10", "",
         {"Allow Mark Up is Y, but the Highest price 10.00 is below the Selling Price 12.00."}},
        {"both-wrong", "$12.00", "Y", "12.01", "Y", "11.99", "",
         {"Allow Mark Down is Y, but the Lowest price 12.01 is above the Selling Price 12.00.",
          "Allow Mark Up is Y, but the Highest price 11.99 is below the Selling Price 12.00."}},
        {"comma-below", "\"12,00\"", "", "", "Y", "\"11,99\"", "",
         {"Allow Mark Up is Y, but the Highest price 11.99 is below the Selling Price 12.00."}},
        {"share-150", "12.00", "", "", "", "", "150", {"Consignment Share must be between 0 and 100."}},
        // A price that is no number is listed for itself, not for limits compared with it.
        {"bad-price", "tolv", "", "", "Y", "", "", {"Selling Price \"tolv\" is not a number."}},
        {"equal", "19.99", "Y", "19.99", "Y", "19.99", "100", {}},
        {"comma-equal", "\"12,00\"", "Y", "\"12,00\"", "Y", "12", "0", {}},
        {"flags-off", "12.00", "N", "99999999.99", "y", "0.01", "", {}},
        {"within", "0.30", "Y", "0.10", "Y", "\"1 000,00\"", "", {}},
        // clang-format on
    };
    QByteArray lines;
    QStringList listed;
    int line = 2;
    for (const auto& c : cases) {
        QStringList cells(26);
        cells[0] = QString::fromUtf8("Kläder");
        cells[2] = c.barcode;
        cells[4] = QString::fromUtf8("Шарф Ωμέγα");
        cells[11] = c.price;
        cells[16] = c.allowDown;
        cells[17] = c.lowest;
        cells[18] = c.allowUp;
        cells[19] = c.highest;
        // A share given in the case, "0" included, also sets Is Consignment to Y, so the 0 and 100
        // that pass and the 150 that is refused are all tried in rows that really are consignment
        // rows.
        cells[20] = QString(c.share).isEmpty() ? "" : "Y";
        cells[21] = c.share;
        lines += productLine(cells);
        // A row can bring more than one message, as both-wrong does, and both then name the same
        // line. The counter moves once per row, for good rows too, so the numbers stay those of
        // the file.
        for (const QString& message : c.messages)
            listed << QString("Line %1: %2").arg(line).arg(message);
        ++line;
    }
    readProducts(lines);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    window().pbImport_Action();

    // Eleven rows: seven are left out with eight messages between them, since both-wrong gives
    // two, and four are stored. The list is compared whole, so a message about a good row, or a
    // second one about bad-price, would fail here.
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              (QStringList{"Click Yes to import product data",
                           "These rows cannot be imported:\n\n" + listed.join('\n') +
                               "\n\nClick Yes to import the other rows, No to import nothing.",
                           "Import Done\n\n4 imported, 7 skipped"}));
    // A limit equal to the price passes: "equal" sells at 19.99 with both limits at 19.99.
    // "flags-off" has a lowest price far above 12.00 and a highest of 0.01, yet is stored, because
    // N and the lower-case y both count as off and its limits are then not compared; the amounts
    // are kept as given. In "within", "1 000,00" becomes 1000.
    EXPECT_EQ(
        rows("select Barcode, SellingPrice, AllowMarkDown, MaxMarkDownValue, AllowMarkUp, MaxMarkUpValue, "
             "isConsignment, consignerShare from Product order by ID"),
        (QStringList{"equal|19.99|1|19.99|1|19.99|1|100", "comma-equal|12|1|12|1|12|1|0",
                     "flags-off|12|0|99999999.99|0|0.01|0|0", "within|0.3|1|0.1|1|1000|0|0"}));
}

TEST_F(WindowImportTest, AnswerNoOrEmptyPreviewWritesNothing) {
    // Counted once for both halves of the test, the empty previews and the answers No, since
    // neither may write a row.
    const QStringList before = tableCounts();
    window().pbImport_Action();
    window().pbImportCustomer_Action();
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty()) << "an empty preview asks nothing";

    readProducts(padded("Tea,,1", 3));
    readCustomers(padded("Ann,Lee", 2, 8));
    // One No for the question of each import. Nothing is asked after it, and the rows stay listed
    // for another attempt.
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    window().pbImport_Action();
    window().pbImportCustomer_Action();
    EXPECT_EQ(tableCounts(), before);
    EXPECT_TRUE(window().isVisible());
    // Catches an import that shows the busy wheel and then leaves by the No without hiding it
    // again.
    EXPECT_FALSE(window().controlWidget("ProgressWheelBusy")->isVisible());
    EXPECT_EQ(products().rowCount(), 1);
}

// A row with neither a first nor a last name is what the customer form's Save refuses: the
// import lists it by its line and, on Yes, stores the others.
TEST_F(WindowImportTest, CustomerImportStoresAddressLinesAndSearchRows) {
    // The highest ID in use is 7, so the imported customers are expected from 8 on, and the
    // queries can leave this one out with ID > 7.
    db().sqlExecute("insert into Customers (ID, FirstName) values (7, 'Old')");
    db().commit();
    readCustomers("Ann,Lee,a@b.c,555,X1,renewed,2030,1 Main St, Apt 2, Town\n,,,,,,,\n"
                  " , ,no.name@x.se,070-9,,,,\n,Åkesson,,,,,,\nBo,Ng,,,,,,Box 9\n");
    window().pbImportCustomer_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              (QStringList{"Click Yes to import customer data",
                           "These rows cannot be imported:\n\nLine 3: A customer needs a first or last name.\n"
                           "Line 4: A customer needs a first or last name.\n\n"
                           "Click Yes to import the other rows, No to import nothing.",
                           "Import Done\n\n3 imported, 2 skipped"}));
    // The comparison CreationDate <> '' gives 1 for whatever date was stored, so the test needs no
    // fixed clock. In the address each comma ends a line and the blank after it starts the next
    // one: "1 Main St, Apt 2, Town" is stored as three lines.
    EXPECT_EQ(rows("select ID, FirstName, LastName, Email, Phone, idNumber, issuedDate, expiresDate, Address, "
                   "MarkDelete, credit, CreationDate <> '' from Customers where ID > 7 order by ID"),
              (QStringList{"8|Ann|Lee|a@b.c|555|X1|renewed|2030|1 Main St,\n Apt 2,\n Town|0|0|1",
                           "9||Åkesson|||||||0|0|1", "10|Bo|Ng||||||Box 9|0|0|1"}));
    EXPECT_EQ(rows("select id, weight from SearchCustomerTable order by id"), (QStringList{"8|0", "9|0", "10|0"}));

    // No to the list imports nothing and keeps the preview.
    readCustomers(",,x@y.z,,,,,\nCarl,,,,,,,\n");
    platform::MessageBoxSeam::clearShown();
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    window().pbImportCustomer_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown().size(), 2);
    // Four are the seeded customer and the three of the first import. Carl's row is good, but No
    // refuses the whole import and not just the rows listed.
    EXPECT_EQ(rows("select count(*) from Customers"), QStringList{"4"});
}

// Quote characters that a field holds are stored: a doubled quote inside quotes as one, an inch
// mark in a field without quotes as it stands, in products and their lookup lists as in customers.
struct QuoteCase {
    // Each case brings its own query because the quote lands in a different place: a product's
    // text, a lookup list or a customer's fields.
    const char* name;
    bool customers;
    QByteArray lines; // after the heading line
    const char* query;
    QStringList stored;
};

// Shows the case by its name in googletest's output in place of the struct's bytes.
void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }

class WindowImportQuoteTest : public WindowImportTest, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(WindowImportQuoteTest, QuoteCharactersAreStored) {
    const QuoteCase& c = GetParam();
    if (c.customers) {
        readCustomers(c.lines);
        window().pbImportCustomer_Action();
    } else {
        readProducts(c.lines);
        window().pbImport_Action();
    }
    // The seam holds the opening question too, so the result is taken from the end. It is checked
    // before the stored rows, which tells an import that stopped from one that stored the quote
    // wrongly.
    EXPECT_TRUE(platform::MessageBoxSeam::shown().last().startsWith("Import Done"));
    EXPECT_EQ(rows(c.query), c.stored);
}

// Traced: "Plate 12"" round, white" is one cell, since its comma is inside the quotes, and is
// stored as Plate 12" round, white. The pattern '%"' picks sizes that end in an inch mark and so
// passes over those a new database already lists. In the first customer case the comma after Flat
// 2" starts a new address line although the field was quoted.
INSTANTIATE_TEST_SUITE_P(
    Quotes, WindowImportQuoteTest,
    ::testing::Values(
        QuoteCase{"ProductDoubledQuoteInAQuotedField", false,
                  productLine({"Kitchen", "", "", "PL-12", "\"Plate 12\"\" round, white\"", "", "", "", "", "", "2",
                               "5"}),
                  "select ProductCode, Description from Product", {"PL-12|Plate 12\" round, white"}},
        QuoteCase{"ProductInchMarksInAPlainField", false,
                  productLine({"Frames", "", "", "FR-57", "Frame 5\"x7\" oak", "", "8\"", "", "", "", "3", "9"}),
                  "select Description, Size from Product", {"Frame 5\"x7\" oak|8\""}},
        QuoteCase{"ProductInchMarkInALookupValue", false,
                  productLine({"Frames", "", "", "FR-810", "Frame", "", "\"10\"\"\"", "", "", "", "3", "9"}),
                  "select item from Size where item like '%\"'", {"10\""}},
        QuoteCase{"CustomerDoubledQuotesInQuotedFields", true,
                  "Ann,\"Lee \"\"Red\"\"\",,,,,,\"Flat 2\"\", 5 Main St\"\n",
                  "select FirstName, LastName, Address from Customers", {"Ann|Lee \"Red\"|Flat 2\",\n 5 Main St"}},
        QuoteCase{"CustomerQuotesInPlainFields", true, "Robert \"Bob\",Ng,,555 \"home\",,,,Unit 5\" rear\n",
                  "select FirstName, Phone, Address from Customers", {"Robert \"Bob\"|555 \"home\"|Unit 5\" rear"}}),
    [](const ::testing::TestParamInfo<QuoteCase>& p) { return p.param.name; });

// A quote that never closes takes no line after it: the quote is an ordinary character, its
// row ends with its line, the window names that line, and Import says what it stored. Quotes
// that close keep their commas and line ends. Files are opened and imported with real clicks.
struct UnclosedCase {
    // The stored list serves twice: its size is the count the label must show after opening, and
    // its rows are what the query must return after the import. A case can therefore not hold a
    // row that is previewed and then skipped.
    const char* name;
    bool customers;
    QByteArray lines;          // after the heading line
    QStringList unclosedLines; // the lines the message on opening names
    const char* query;
    QStringList stored;
    const char* done;
    // Comes last and defaults to null, so a case without such lines can end at its closing
    // message.
    const char* leftOut = nullptr; // the lines the message on a row of other fields names
};

void PrintTo(const UnclosedCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowImportUnclosedTest : public WindowImportTest,
                                 public ::testing::WithParamInterface<UnclosedCase> {};

// Runs the whole path of a user: choose the tab, open the file by its button, read the messages,
// press Import. The result then depends on the buttons being wired to their actions as well as on
// the reader.
TEST_P(WindowImportUnclosedTest, StoresEveryLineAndSaysWhatItStored) {
    const UnclosedCase& c = GetParam();
    QPointer<WindowImport> w(&window());
    w->control<platform::TabPanel>("TabPanel1")->setValue(c.customers ? 1 : 0);
    platform::FileDialogSeam::queueAnswer(
        writeFile("import.csv", (c.customers ? kCustomerHeading : kProductHeading) + c.lines));
    realinput::click(w->control<platform::PushButton>(c.customers ? "pbOpenCustomerInfo" : "pbOpenFile"));
    // Grows along with the seam's list, which is not cleared in this test: first what opening
    // says, with the unclosed quotes before the lines left out, then the import's question and its
    // closing message. A message too many or out of order fails the comparison.
    QStringList expected;
    if (!c.unclosedLines.isEmpty())
        expected
            << "A quote in these lines never closes:\n\n" + c.unclosedLines.join('\n') +
                   "\n\nEach such quote was read as an ordinary character: its row ends with its line, and "
                   "the lines after it are rows of their own. Check those rows before you import.";
    if (c.leftOut)
        expected << "These lines do not split into the heading's 26 columns at its commas, so they were left out "
                    "and nothing of them will be imported:\n\n" +
                        QString::fromUtf8(c.leftOut) + "\n\nMend them in the file and open it again to import them.";
    EXPECT_EQ(platform::MessageBoxSeam::shown(), expected);
    // Counts rows and not lines: a line end inside closed quotes joins two lines into one row, and
    // a line that was left out adds nothing.
    EXPECT_EQ(label(c.customers ? "stCountCustomer" : "stCount"),
              QString("%1 %2").arg(c.stored.size()).arg(c.customers ? "customers" : "items"));

    realinput::click(w->control<platform::PushButton>(c.customers ? "pbImportCustomer" : "pbImport"));
    expected << (c.customers ? "Click Yes to import customer data" : "Click Yes to import product data")
             << QString::fromUtf8(c.done);
    EXPECT_EQ(platform::MessageBoxSeam::shown(), expected);
    EXPECT_EQ(rows(c.query), c.stored);
}

// Whole rows that stand beside the faulty ones, so a quote that swallowed its neighbours would
// show as a missing row. They are defined above the table that uses them, since the globals of a
// source file are initialised in the order they are written.
const QByteArray kGood2 =
                     productLine({"Kläder", "Ylle", "8002", "GOOD2", "Mössa", "", "", "", "", "", "3", "7"}),
                 kGood3 = productLine(
                     {"Ρούχα", "Κασκόλ", "8003", "GOOD3", "Μάλλινο", "", "", "", "", "", "4", "9"}),
                 kBo = "Björn,Åkesson,bjorn@x.se,070-1,,,,Storgatan 1\n",
                 kCy = "Ελένη,Παπαδοπούλου,eleni@x.gr,210-2,,,,Αθήνα\n";

INSTANTIATE_TEST_SUITE_P(
    Quotes, WindowImportUnclosedTest,
    ::testing::Values(
        UnclosedCase{
            "ProductUnclosedOnAMiddleLine",
            false,
            productLine({"Kläder", "Ylle", "8001", "BAD1", "\"Halsduk röd", "NA", "", "", "", "", "2", "5"}) +
                kGood2 + kGood3,
            {"Line 2"},
            "select ProductCode, Description, Color, SellingPrice from Product order by ID",
            {"BAD1|\"Halsduk röd|NA|5", "GOOD2|Mössa||7", "GOOD3|Μάλλινο||9"},
            "Import Done\n\n3 imported, 0 skipped"},
        UnclosedCase{"ProductTwoUnclosedQuotesTakeNothingBetweenThem",
                     false,
                     productLine({"Kläder", "", "8001", "BAD1", "\"Halsduk", "", "", "", "", "", "2", "5"}) +
                         kGood2 +
                         productLine({"Ρούχα", "", "8004", "BAD4", "\"Κασκόλ", "", "", "", "", "", "4", "9"}),
                     {"Line 2", "Line 4"},
                     "select ProductCode, Description, SellingPrice from Product order by ID",
                     {"BAD1|\"Halsduk|5", "GOOD2|Mössa|7", "BAD4|\"Κασκόλ|9"},
                     "Import Done\n\n3 imported, 0 skipped"},
        UnclosedCase{"ProductUnclosedOnTheLastLine",
                     false,
                     kGood2 + productLine({"Ρούχα", "", "8004", "BAD4", "\"Κασκόλ, μπλε", "", "", "", "", "",
                                           "4", "9"})
                                  .chopped(1),
                     {"Line 3"},
                     "select ProductCode, Description, Color, SellingPrice from Product order by ID",
                     // Read as an ordinary character, the quote leaves the comma after it a
                     // separator: the row has a field too many, and is left out.
                     {"GOOD2|Mössa||7"},
                     "Import Done\n\n1 imported, 0 skipped",
                     "Line 3: 27 cells"},
        UnclosedCase{"ProductQuotedFieldsWithACommaAndALineEnd",
                     false,
                     padded("Kläder,,8001,Q1,\"Halsduk, ull – röd\",,,,,,2,5", 12) +
                         padded("Kläder,,8002,Q2,\"Två\nrader\",\"Röd, blå\",,,,,\"1,234.50\",9", 12) +
                         kGood3,
                     {},
                     "select ProductCode, Description, Color, Cost, SellingPrice from Product order by ID",
                     {"Q1|Halsduk, ull – röd||2|5", "Q2|Två\nrader|Röd, blå|1234.5|9", "GOOD3|Μάλλινο||4|9"},
                     "Import Done\n\n3 imported, 0 skipped"},
        UnclosedCase{"CustomerUnclosedOnAMiddleLine",
                     true,
                     "Anna,\"Berg,anna@x.se,070-0,,,,Lund\n" + kBo + kCy,
                     {"Line 2"},
                     "select FirstName, LastName, Email, Address from Customers order by ID",
                     {"Anna|\"Berg|anna@x.se|Lund", "Björn|Åkesson|bjorn@x.se|Storgatan 1",
                      "Ελένη|Παπαδοπούλου|eleni@x.gr|Αθήνα"},
                     "Import Done\n\n3 imported"},
        UnclosedCase{"CustomerUnclosedOnTheLastLine",
                     true,
                     kBo + padded("Ελένη,Παπαδοπούλου,\"eleni@x.gr,210-2", 4, 8, ""),
                     {"Line 3"},
                     "select FirstName, LastName, Email, Phone from Customers order by ID",
                     {"Björn|Åkesson|bjorn@x.se|070-1", "Ελένη|Παπαδοπούλου|\"eleni@x.gr|210-2"},
                     "Import Done\n\n2 imported"},
        UnclosedCase{"CustomerQuotedFieldsWithACommaAndALineEnd",
                     true,
                     "Åsa,\"Lind, Jr\",asa@x.se,,,,,\"Storgatan 1\n211 34 Malmö\"\n" + kCy,
                     {},
                     "select FirstName, LastName, Address from Customers order by ID",
                     {"Åsa|Lind, Jr|Storgatan 1\n211 34 Malmö", "Ελένη|Παπαδοπούλου|Αθήνα"},
                     "Import Done\n\n2 imported"}),
    [](const ::testing::TestParamInfo<UnclosedCase>& p) { return p.param.name; });

// The trigger is SQL that makes one insert for the last row fail. Its text, "forced failure", is
// what the error message must repeat.
struct FailureCase {
    const char* name;
    bool customers;
    const char* trigger;
};

// Lets a failure report name the table case instead of dumping its pointers.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class WindowImportFailureTest : public WindowImportTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WindowImportFailureTest, FailureAtTheLastRowChangesNoTable) {
    const FailureCase& c = GetParam();
    db().sqlExecute(c.trigger);
    // Commits the trigger before the import starts, so that it is not part of the work the failing
    // import undoes.
    db().commit();
    // The third row carries what the triggers look for: barcode LAST, colour Gold or first name
    // LAST. The product rows bring new lookup values, suppliers and stock of their own, so the
    // import has writes in many tables to undo.
    if (c.customers)
        readCustomers(padded("Ann,Lee", 2, 8) + padded("Bo,Ng", 2, 8) + padded("LAST,Row", 2, 8));
    else
        readProducts(productLine({"Tea", "Loose", "1", "", "", "Red", "", "", "", "", "1", "2", "Acme", "4"}) +
                     productLine({"Cake", "Sweet", "2", "", "", "Blue", "", "", "", "", "1", "2", "Birch", "4"}) +
                     productLine({"Pie", "Sweet", "LAST", "", "", "Gold", "", "", "", "", "1", "2", "Cedar", "4"}));
    // Taken with the trigger in place and the file already read, so just the import lies between
    // the two counts.
    const QStringList before = tableCounts();
    if (c.customers)
        window().pbImportCustomer_Action();
    else
        window().pbImport_Action();

    EXPECT_EQ(tableCounts(), before);
    ASSERT_FALSE(platform::MessageBoxSeam::shown().isEmpty());
    // In a trigger, raise(abort, ...) makes SQLite report a constraint error, code 19, with the
    // trigger's own text. The closing sentence tells the user that the import was undone, which
    // the counts above confirm.
    EXPECT_EQ(platform::MessageBoxSeam::shown().last(),
              "Database Error: 19\n\nforced failure\n\nThe import was undone: nothing was imported.");
    EXPECT_EQ(platform::MessageBoxSeam::shown().size(), 2) << "the question and one error message";
    EXPECT_TRUE(window().isVisible()) << "the preview stays for another attempt";
    EXPECT_EQ((c.customers ? customers() : products()).rowCount(), 3);
}

// Each case stops the import at another write. The triggers on InventoryMovement, SearchTable and
// Inventory find the last product through its barcode, so they fire only if its Product row is
// already there; the one on SearchCustomerTable needs the Customers row in the same way. Were the
// order of writes turned round, the subquery would give NULL, no error would come, and the case
// would fail.
INSTANTIATE_TEST_SUITE_P(
    Imports, WindowImportFailureTest,
    ::testing::Values(FailureCase{"Products", false,
                                  "create trigger failLast before insert on Product when new.Barcode = 'LAST' "
                                  "begin select raise(abort, 'forced failure'); end"},
                      FailureCase{"LastStockMovement", false,
                                  "create trigger failLast before insert on InventoryMovement when "
                                  "new.ProductID = (select ID from Product where Barcode = 'LAST') "
                                  "begin select raise(abort, 'forced failure'); end"},
                      FailureCase{"LastSearchRow", false,
                                  "create trigger failLast before insert on SearchTable when "
                                  "new.id = (select ID from Product where Barcode = 'LAST') "
                                  "begin select raise(abort, 'forced failure'); end"},
                      FailureCase{"LastStockLayer", false,
                                  "create trigger failLast before insert on Inventory when "
                                  "new.ProductID = (select ID from Product where Barcode = 'LAST') "
                                  "begin select raise(abort, 'forced failure'); end"},
                      FailureCase{"LastLookupValue", false,
                                  "create trigger failLast before insert on Color when new.item = 'Gold' "
                                  "begin select raise(abort, 'forced failure'); end"},
                      FailureCase{"Customers", true,
                                  "create trigger failLast before insert on Customers when new.FirstName = 'LAST' "
                                  "begin select raise(abort, 'forced failure'); end"},
                      FailureCase{"CustomerSearchRow", true,
                                  "create trigger failLast before insert on SearchCustomerTable when "
                                  "new.id = (select ID from Customers where FirstName = 'LAST') "
                                  "begin select raise(abort, 'forced failure'); end"}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return p.param.name; });

TEST_F(WindowImportTest, ScreenshotOfTheProductPreview) {
    readProducts(productLine({"Tea", "Loose", "100", "T1", "Sencha", "Green", "S", "", "", "", "4.50", "9.99",
                              "Acme", "3", "Y", "15%"}) +
                 productLine({"Tea", "Bags", "101", "T2", "Earl Grey", "Black", "M", "", "", "", "2.00", "4.99",
                              "Acme", "12", "N", "0"}) +
                 productLine({"Rope", "Tools", "102", "R1", "Rope 12\" x 3\"", "", "", "", "", "", "\"1,234.50\"",
                              "$2,000.00", "Birch", "1"}));
    // A picture is kept only if the artifacts variable names a folder; the size below is checked
    // either way.
    const QImage image = screenshot::grab(window(), "import-preview");
    // The image is measured in device pixels and the window in logical ones. At a ratio of 2, a
    // window of 913 by 545 gives an image of 1826 by 1090, so the expected size is scaled before
    // comparing.
    EXPECT_EQ(image.size(), QSize(913, 545) * image.devicePixelRatio());
}

TEST_F(WindowImportTest, OpenAsksForAFileAndACancelOnlyRecounts) {
    const QString path = writeFile("p.csv", kProductHeading + padded("Tea,,1", 3));
    platform::FileDialogSeam::queueAnswer(path);
    window().pbOpenFile_Action();
    // No second path is queued, so the dialog gives no file. The row from the first open and its
    // count must survive.
    window().pbOpenFile_Action(); // cancelled
    EXPECT_EQ(platform::FileDialogSeam::shown().size(), 2);
    EXPECT_EQ(products().rowCount(), 1);
    EXPECT_EQ(label("stCount"), "1 items");

    window().pbOpenCustomerInfo_Action(); // cancelled
    // A cancel counts the empty list again and writes "0 customers", whereas a refused file leaves
    // the label of a fresh window at "Empty". Import stays disabled, since there is still no row
    // to import.
    EXPECT_EQ(label("stCountCustomer"), "0 customers");
    EXPECT_FALSE(window().controlWidget("pbImportCustomer")->isEnabled());
    platform::FileDialogSeam::queueAnswer(writeFile("c.csv", kCustomerHeading + padded("Ann,Lee", 2, 8)));
    window().pbOpenCustomerInfo_Action();
    EXPECT_EQ(label("stCountCustomer"), "1 customers");
    EXPECT_TRUE(window().controlWidget("pbImportCustomer")->isEnabled());
}

TEST_F(WindowImportTest, TabsAndExitWithRealClicks) {
    readProducts(padded("Tea,,1", 3));
    auto* tabs = window().control<platform::TabPanel>("TabPanel1");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->value(), 0) << "Product Info is in front";
    // tabRect() is given in the tab bar's own coordinates, so the click is sent to the bar and not
    // to the panel around it.
    realinput::click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(tabs->value(), 1);
    EXPECT_TRUE(customers().isVisible());
    EXPECT_FALSE(products().isVisible());

    // The tab panel fetched above is used again after this, so the checks that follow rely on Exit
    // hiding the window and not deleting its controls. Showing it again must bring the first tab
    // forward, empty the preview and disable Import.
    realinput::click(window().control<platform::PushButton>("pbExit"));
    EXPECT_FALSE(window().isVisible());
    window().show();
    EXPECT_EQ(tabs->value(), 0);
    EXPECT_EQ(products().rowCount(), 0) << "a new opening starts empty";
    EXPECT_EQ(label("stCount"), "Empty");
    EXPECT_FALSE(window().controlWidget("pbImport")->isEnabled());
}

} // namespace

namespace {

// A line of cells joined by the separator, with empty cells up to the layout's count.
QByteArray separated(QStringList cells, const QString& separator, int columns = 26) {
    // Pads a short row and leaves a longer one uncut. Nothing is quoted here, so a cell that holds
    // the separator must bring its own quotes.
    while (cells.size() < columns)
        cells << QString();
    return cells.join(separator).toUtf8() + "\n";
}

// The same 26 columns in the same order under other names: files with this heading are accepted by
// their number of columns, not by the words in it.
const QStringList kFrenchHeading =
    QString::fromUtf8("Famille;Catégorie;Code-barres;Référence;Description;Couleur;Taille;C1;C2;C5;Coût;"
                      "Prix de vente;Fournisseur;Stock;Remise;Taux;Baisse;Prix bas;Hausse;Prix haut;Dépôt;Part;"
                      "Inventorié;Arrêté;Taxe 1;Taxe 2")
        .split(';');

// Here the file includes its heading, unlike the cases that hold just the lines after it, because
// the heading decides the separator. For a refused file, products and families stay empty and are
// not looked at.
struct SeparatorCase {
    const char* name;
    QByteArray file;
    bool read;            // the file is read, not refused
    QString message;      // a text the message shown at Open holds; empty: none is shown
    QStringList products; // Family|Category|Barcode|Description|Cost|SellingPrice of what Import stores
    QStringList families; // what the Family list holds afterwards
};

// Keeps the bytes of a whole file out of the test output; the case name is enough to find it.
void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << c.name; }

class WindowImportSeparatorTest : public WindowImportTest, public ::testing::WithParamInterface<SeparatorCase> {};

// Each file is read at the separator its heading shows, or refused whole; a row that does not
// split into the heading's columns is named and left out; nothing of a row not read reaches a
// table or a list.
TEST_P(WindowImportSeparatorTest, ReadsAtTheHeadingsSeparatorOrRefuses) {
    const SeparatorCase& c = GetParam();
    const QStringList before = tableCounts();
    EXPECT_EQ(window().readProductFile(writeFile("products.csv", c.file)), c.read);
    const QStringList shown = platform::MessageBoxSeam::shown();
    // The message and the result of the read are separate expectations: a file can be read and
    // still show a message, when some of its rows were left out.
    if (c.message.isEmpty()) {
        EXPECT_EQ(shown, QStringList());
    } else {
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(c.message)) << shown[0].toStdString();
    }
    // A refused file leaves the window as it was when opened, with no rows and Import disabled,
    // and no table changed. The test ends here because there is nothing to import.
    if (!c.read) {
        EXPECT_EQ(products().rowCount(), 0);
        EXPECT_FALSE(window().controlWidget("pbImport")->isEnabled());
        EXPECT_EQ(tableCounts(), before);
        return;
    }
    // Lines left out at reading are in none of the counts: the file of four data lines with two
    // misfits shows "2 items" and ends with 2 imported, 0 skipped.
    EXPECT_EQ(label("stCount"), QString("%1 items").arg(c.products.size()));
    window().pbImport_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown().last(),
              QString("Import Done\n\n%1 imported, 0 skipped").arg(c.products.size()));
    EXPECT_EQ(rows("select Family, ProductCategory, Barcode, Description, Cost, SellingPrice from Product order by ID"),
              c.products);
    // Compared in full, so a family taken from a row that was left out, such as Bad or Short,
    // would show here even though no product uses it.
    EXPECT_EQ(rows("select item from Family order by rowid"), c.families);
    // The stored rows of these cases all name a supplier, so an empty name in the table would have
    // to come from a row read at the wrong columns.
    EXPECT_EQ(count("select count(*) from SupplierInfo where SupplierName = ''"), 0);
}

// In the semicolon file 12,50 needs no quotes and gives 12.5, and "1 234,50", with a blank between
// thousands, gives 1234.5. Two empty columns after the layout's 26 are accepted, a blank in one of
// them still counting as empty. In the last case the unquoted 1,25 becomes two cells, so its row
// has 27 and is named together with the short row of 3.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowImportSeparatorTest,
    ::testing::Values(
        SeparatorCase{"Comma",
                      kProductHeading + productLine({"Tea", "Loose", "11", "T1", "Sencha", "", "", "", "", "",
                                                     "1.25", "3.50", "Acme"}),
                      true,
                      {},
                      {"Tea|Loose|11|Sencha|1.25|3.5"},
                      {"Default", "Tea"}},
        SeparatorCase{"SemicolonsWithDecimalCommasAndAByteOrderMark",
                      "\xEF\xBB\xBF" + separated(kFrenchHeading, ";") +
                          separated(QString::fromUtf8("Robe;Femme;3760001000001;ROB-BL-XS;Robe d'été bleue;Bleu;XS;;;;"
                                                      "12,50;39,90;Élégance;3")
                                        .split(';'),
                                    ";") +
                          separated(QString::fromUtf8("Jupe;Femme;3760001000002;JUP-1;Jupe plissée;;;;;;"
                                                      "1 234,50;\"2 469,00\";Élégance;0")
                                        .split(';'),
                                    ";"),
                      true,
                      {},
                      {QString::fromUtf8("Robe|Femme|3760001000001|Robe d'été bleue|12.5|39.9"),
                       QString::fromUtf8("Jupe|Femme|3760001000002|Jupe plissée|1234.5|2469")},
                      {"Default", "Robe", "Jupe"}},
        SeparatorCase{"Tabs",
                      separated(kFrenchHeading, "\t") +
                          separated(QString::fromUtf8("Mössa\tYlle\t8002\tM2\tUllmössa\t\t\t\t\t\t7,25\t19,90\tAcme")
                                        .split('\t'),
                                    "\t"),
                      true,
                      {},
                      {QString::fromUtf8("Mössa|Ylle|8002|Ullmössa|7.25|19.9")},
                      {"Default", QString::fromUtf8("Mössa")}},
        SeparatorCase{"EmptyColumnsPastTheLayoutOnEveryLine",
                      kProductHeading.chopped(1) + ",,\n" +
                          productLine({"Tea", "Loose", "11", "T1", "Sencha", "", "", "", "", "", "1.25", "3.50",
                                       "Acme"})
                              .chopped(1) +
                          ", ,\n",
                      true,
                      {},
                      {"Tea|Loose|11|Sencha|1.25|3.5"},
                      {"Default", "Tea"}},
        SeparatorCase{"AHeadingWithNoSeparator",
                      "Family|Category|Barcode|Product Code\nTea|Loose|11|T1\n",
                      false,
                      "holds no comma, semicolon or tab",
                      {},
                      {}},
        SeparatorCase{"AHeadingOfOtherColumns",
                      separated(kFrenchHeading.mid(0, 20), ",", 20) + productLine({"Tea", "Loose", "11"}),
                      false,
                      "splits into 20 columns at its commas; a product file has 26",
                      {},
                      {}},
        // A decimal comma in a comma-separated file cuts its cell in two: the row has one cell
        // too many and would put its supplier in the count and so on.
        SeparatorCase{"ARowOfOtherCellsAmidGoodRows",
                      kProductHeading +
                          productLine({"Tea", "Loose", "11", "T1", "Sencha", "", "", "", "", "", "1.25", "3.50",
                                       "Acme"}) +
                          productLine({"Bad", "Cat", "12", "B1", "Split", "", "", "", "", "", "1,25", "3.50"}) +
                          "Short,Row,13\n" +
                          productLine({"Tea", "Bags", "14", "T2", "Assam", "", "", "", "", "", "2", "4", "Acme"}),
                      true,
                      "Line 3: 27 cells\nLine 4: 3 cells\n",
                      {"Tea|Loose|11|Sencha|1.25|3.5", "Tea|Bags|14|Assam|2|4"},
                      {"Default", "Tea"}}),
    [](const ::testing::TestParamInfo<SeparatorCase>& p) { return p.param.name; });

// A file as a spreadsheet writes it: its separator, the locale's decimal sign, counts with
// thousands marks, and empty columns after the layout's on the heading, on the rows or on both.
struct WrittenCase {
    // Two kinds of refusal are kept apart: leftOut holds rows that split correctly but have a
    // value the import cannot take, and readRefusal is the whole message shown at reading for rows
    // with a wrong number of cells.
    const char* name;
    bool customers;
    QByteArray file;
    QStringList stored;      // products: "barcode|stock" ("-" for no layer); customers: "name|address"
    QStringList leftOut;     // the lines the import lists and leaves out, as its message says them
    QString readRefusal = {}; // what the read says of rows that do not split into the layout
};

// Prints the name for the same reason as the other cases: the file's bytes would bury it.
void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

const QString kNbsp = QString(QChar(0x00A0));

// A file's line of cells at its separator, with `empty` more separators at its end.
QByteArray writtenLine(const QStringList& cells, const QString& separator, int empty = 0) {
    // The extra separators follow the last cell, so 26 cells with one more separator split into
    // 27, the last one empty. Unlike separated(), this does not pad a short row, which lets a case
    // write one of 25 cells.
    return (cells.join(separator) + separator.repeated(empty) + "\n").toUtf8();
}
// chopped(1) drops the heading's line end; left in, it would stay on the last name and break the
// line before the extra separators.
QByteArray productHeading(const QString& separator, int empty) {
    return writtenLine(QString::fromUtf8(kProductHeading.chopped(1)).split(','), separator, empty);
}
// A product row of 26 cells that sells the barcode with the count.
QByteArray countRow(const QString& barcode, const QString& count, const QString& separator, int empty = 0) {
    // Cost 1 and price 2 read alike in each number form tried here, so a row that is listed is
    // listed for its count. In a comma-separated file a count with a comma in it has to be passed
    // with its quotes.
    QStringList cells(26);
    cells[0] = "Tea";
    cells[2] = barcode;
    cells[10] = "1";
    cells[11] = "2";
    cells[13] = count;
    return writtenLine(cells, separator, empty);
}
QByteArray customerRow(const QString& name, const QString& address, const QString& separator, int empty) {
    // Address is the last of the eight cells, so the extra separators follow right after it. Since
    // the address takes the rest of the row, they must be recognised as empty columns and not end
    // up in it as trailing commas.
    return writtenLine({name, "Berg", "", "", "", "", "", address}, separator, empty);
}

class WindowImportWrittenTest : public WindowImportTest, public ::testing::WithParamInterface<WrittenCase> {};

TEST_P(WindowImportWrittenTest, StoresEachValueAsWrittenOrListsItsRow) {
    const WrittenCase& c = GetParam();
    // A tab-separated file writes the locale's decimal sign; a Swedish shop's groups thousands
    // with no-break spaces.
    ScopedLocale swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
    const QString path = writeFile("written.csv", c.file);
    ASSERT_TRUE(c.customers ? window().readCustomerFile(path) : window().readProductFile(path));
    // value(0) gives an empty string when no message was shown, which equals the default
    // readRefusal. A case that expects silence is therefore checked by the same line as one that
    // expects a message.
    EXPECT_EQ(platform::MessageBoxSeam::shown().value(0), c.readRefusal);
    // Drops what the read said, so that the first message below is the import's question and the
    // second is the list of refused rows or, when there are none, the closing message.
    platform::MessageBoxSeam::clearShown();
    if (c.customers)
        window().pbImportCustomer_Action();
    else
        window().pbImport_Action();
    const QStringList& shown = platform::MessageBoxSeam::shown();
    if (c.leftOut.isEmpty())
        EXPECT_EQ(shown.size(), 2) << shown.join("\n---\n").toStdString();
    else
        EXPECT_EQ(shown.value(1), "These rows cannot be imported:\n\n" + c.leftOut.join('\n') +
                                      "\n\nClick Yes to import the other rows, No to import nothing.");
    // The left join keeps a product that got no stock layer and shows it as "-", so a lost count
    // can be told from a product that was not stored.
    EXPECT_EQ(rows(c.customers ? "select FirstName, Address from Customers order by ID"
                               : "select p.Barcode, ifnull(i.Balance, '-') from Product p left join Inventory i "
                                 "on i.ProductID = p.ID order by p.ID"),
              c.stored);
}

// The same text means different numbers in different files. With commas as separator "1,200" is
// 1200, while "1.200" is not whole and its row is listed; with semicolons it is the other way
// round, and "3,0" is whole and gives 3. In the tab file, under the Swedish locale, "1.200" is
// 1200. "12,000,000" is understood as a number and refused for its size, not its form.
INSTANTIATE_TEST_SUITE_P(
    Written, WindowImportWrittenTest,
    ::testing::Values(
        WrittenCase{"CommasWithQuotedThousands", false,
                    productHeading(",", 0) + countRow("A", "\"1,200\"", ",") + countRow("B", "1200", ",") +
                        countRow("C", "\"1" + kNbsp + "200\"", ",") + countRow("D", "\"2,5\"", ",") +
                        countRow("E", "1.200", ",") + countRow("F", "\"12,000,000\"", ","),
                    {"A|1200", "B|1200", "C|1200"},
                    {"Line 5: Inventory Count \"2,5\" is not a whole number.",
                     "Line 6: Inventory Count \"1.200\" is not a whole number.",
                     "Line 7: Inventory Count must be between -999,999 and 999,999."}},
        WrittenCase{"SemicolonsWithDecimalCommas", false,
                    productHeading(";", 0) + countRow("A", "1.200", ";") + countRow("B", "1" + kNbsp + "200", ";") +
                        countRow("C", "2,5", ";") + countRow("D", "3,0", ";") + countRow("E", "1,200", ";"),
                    {"A|1200", "B|1200", "D|3"},
                    {"Line 4: Inventory Count \"2,5\" is not a whole number.",
                     "Line 6: Inventory Count \"1,200\" is not a whole number."}},
        WrittenCase{"TabsInTheLocalesForm", false,
                    productHeading("\t", 0) + countRow("A", "1" + kNbsp + "200", "\t") +
                        countRow("B", "2,5", "\t") + countRow("C", "1.200", "\t"),
                    {"A|1200", "C|1200"},
                    {"Line 3: Inventory Count \"2,5\" is not a whole number."}},
        WrittenCase{"AHeadingEndingInAnEmptyColumn", false,
                    productHeading(",", 1) + countRow("A", "4", ",") + countRow("B", "5", ",", 1) +
                        writtenLine(QStringList(25, "x"), ","),
                    {"A|4", "B|5"},
                    {},
                    "These lines do not split into the heading's 26 columns at its commas, so they were left out "
                    "and nothing of them will be imported:\n\nLine 4: 25 cells\n\nMend them in the file and open "
                    "it again to import them."},
        WrittenCase{"EveryLineEndingInEmptyColumns", false,
                    productHeading(";", 2) + countRow("A", "4", ";", 2) + countRow("B", "5", ";", 1),
                    {"A|4", "B|5"},
                    {}},
        WrittenCase{"CustomerRowsEndingInAnEmptyColumn", true,
                    writtenLine(QString::fromUtf8(kCustomerHeading.chopped(1)).split(','), ",", 0) +
                        customerRow("Ann", "Torget 3", ",", 1) + customerRow("Bo", "Box 1, Town", ",", 2) +
                        customerRow("Cy", "", ",", 1),
                    {"Ann|Torget 3", "Bo|Box 1,\n Town", "Cy|"},
                    {}},
        WrittenCase{"CustomerHeadingAndRowsEndingInEmptyColumns", true,
                    writtenLine(QString::fromUtf8(kCustomerHeading.chopped(1)).split(','), ";", 1) +
                        customerRow("Ann", "Torget 3", ";", 0) + customerRow("Bo", "Torget 4", ";", 1),
                    {"Ann|Torget 3", "Bo|Torget 4"},
                    {}}),
    [](const ::testing::TestParamInfo<WrittenCase>& p) { return p.param.name; });

// A money cell is read in the file's number form as the count is: a spreadsheet's thousands
// marks are not taken for a decimal sign, and a cell written in the file's decimal form keeps it.
TEST_F(WindowImportTest, MoneyCellsAreReadInTheFilesNumberForm) {
    // Leaves the count empty, so these rows bring no stock and the test turns on the two money
    // cells alone.
    const auto priced = [](const QString& barcode, const QString& cost, const QString& price, const QString& sep) {
        QStringList cells(26);
        cells[0] = "Tea";
        cells[2] = barcode;
        cells[10] = cost;
        cells[11] = price;
        return writtenLine(cells, sep);
    };
    struct File {
        QString separator;
        QByteArray rows;
    };
    // In the comma file "1,200" is 1200 and "1,250.50" is 1250.5, but "12,50" has two digits after
    // its comma, so it is no thousands group and gives 12.5. In the semicolon file "1.200" is 1200
    // and "1,25" is 1.25. Both files must end in the same amounts.
    const File files[] = {
        {",", priced("A", "\"1,200\"", "\"1,250.50\"", ",") + priced("B", "1.25", "\"12,50\"", ",")},
        {";", priced("C", "1.200", "1.250,50", ";") + priced("D", "1,25", "12,5", ";")},
    };
    // Both files go into the same database one after the other, so the four barcodes have to
    // differ: a repeated one would be skipped. The second read overwrites money.csv and replaces
    // the preview of the first.
    for (const File& f : files) {
        ASSERT_TRUE(window().readProductFile(writeFile("money.csv", productHeading(f.separator, 0) + f.rows)));
        window().pbImport_Action();
    }
    EXPECT_EQ(rows("select Barcode, Cost, SellingPrice from Product order by ID"),
              (QStringList{"A|1200|1250.5", "B|1.25|12.5", "C|1200|1250.5", "D|1.25|12.5"}));
}

// A customer file is read at its heading's separator as well; a row short of the heading's
// columns is left out, and the address still takes whatever follows its column.
TEST_F(WindowImportTest, CustomerFilesAreReadAtTheirHeadingsSeparator) {
    const QByteArray file = "\xEF\xBB\xBF" +
                            QString::fromUtf8("Prénom;Nom;Courriel;Téléphone;Pièce;Délivrée;Expire;Adresse\n"
                                              "Élodie;Lefèvre;e@x.fr;01 23;;;;3 rue de l'Église; Lyon\n"
                                              "Sans;adresse\n"
                                              "Zoë;Åkesson;z@x.se;070;;;;Storgatan 1\n")
                                .toUtf8();
    ASSERT_TRUE(window().readCustomerFile(writeFile("c.csv", file)));
    ASSERT_EQ(platform::MessageBoxSeam::shown().size(), 1);
    EXPECT_TRUE(platform::MessageBoxSeam::shown()[0].contains("Line 3: 2 cells"));
    window().pbImportCustomer_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown().last(), "Import Done\n\n2 imported");
    // The semicolon inside the address is stored as a comma and a line end, the same form a comma
    // takes in a comma-separated file, so "3 rue de l'Église; Lyon" becomes two lines.
    EXPECT_EQ(rows("select FirstName, LastName, Phone, Address from Customers order by ID"),
              (QStringList{QString::fromUtf8("Élodie|Lefèvre|01 23|3 rue de l'Église,\n Lyon"),
                           QString::fromUtf8("Zoë|Åkesson|070|Storgatan 1")}));

    platform::MessageBoxSeam::clearShown();
    // Three columns where eight are needed: the file is refused on its heading, before its row
    // matters. The two customers stored above stay as they are.
    EXPECT_FALSE(window().readCustomerFile(writeFile("d.csv", "First Name,Last Name,Email\nAnn,Lee,a@b.c\n")));
    EXPECT_TRUE(platform::MessageBoxSeam::shown().value(0).contains("splits into 3 columns at its commas"));
    EXPECT_EQ(count("select count(*) from Customers"), 2);
}

} // namespace
