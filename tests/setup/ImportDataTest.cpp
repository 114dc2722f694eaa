// Tests of what an import stores, column by column with each value's stored type, for rows in
// several alphabets and with numbers at their limits.
#include <gtest/gtest.h>

#include "app/ModAppProperties.h"
#include "platform/Clock.h"
#include "setup/ImportData.h"
#include "support/AppFixture.h"

namespace {

class ImportDataTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ModAppProperties::UserID = 7;
    }

    // Every column of every row of a table, in rowid order, each as the engine quotes it, so a
    // number stored as text or a blob stored as NULL shows.
    QStringList storedRows(const QString& table, const QString& where = "1") {
        QStringList quoted;
        auto columns = db().sqlSelect("PRAGMA table_info(" + table + ")");
        for (; columns && !columns->eof(); columns->moveNext())
            quoted << "quote(\"" + columns->field("name").stringValue() + "\")";
        return rows("select " + quoted.join(" || '|' || ") + " from " + table + " where " + where + " order by rowid");
    }
};

// The clock's moment in UTC, so it reads alike in every zone: as local time it would not exist
// where the clocks skip that hour (Stockholm on that night).
const QDateTime kMoment(QDate(2026, 3, 29), QTime(2, 30, 5), Qt::UTC);

TEST_F(ImportDataTest, ProductsStoreEveryColumnOfProductSearchRowLayerAndMovement) {
    platform::FixedClock clock(kMoment);
    const std::vector<QStringList> lines = {
        {"Kläder", "Ylle", "7310000000017", "SÅ-1", "Halsduk, ull – röd", "Röd", "Stor", "å", "ä", "ö",
         "99999999.99", "1,234.50", "Åhléns", "999999", "Y", "100%", "Y", "0", "N", "99999999.99", "Y", "0", "Y",
         "N", "Y", "N"},
        {"Ρούχα", "Κασκόλ", "0", "ΕΛ-2", "Μάλλινο κασκόλ", "Μπλε", "", "", "", "", "0.01", "0", "Αθηνά ΑΕ", "3",
         "y", "12,5", "", "", "Y", "", "", "100", "", "Y", "", "Y"},
        {"ملابس", "", "", "", "وشاح صوف", "", "", "", "", "", "", "", "", "-999999"},
        {"Кофты", "", "7310000000017", "dup", "Шарф", "", "", "", "", "", "1", "1", "Åhléns", "1"},
        {"Left", "out", "", "", "", "", "", "", "", "", "", "", "Never", "1"},
        {"Kläder", "YLLE", "", "FR-3", "Écharpe", "RÖD", "Stor", "å", "Ä", "ö", "12", "24", "ÅHLÉNS", "1"},
    };

    const ImportData::Outcome out = ImportData::importProducts(lines, {4});
    EXPECT_TRUE(out.ok) << out.errorMessage.toStdString();
    EXPECT_EQ(out.imported, 4);
    EXPECT_EQ(out.skipped, 2) << "the repeated barcode and the row left out";

    // The last row's group values in another letter case are stored as their lists spell them.
    // ID, version, Barcode, ProductCode, Description, Cost, SellingPrice, Image, Color, Size, Family,
    // ProductCategory, AllowMarkUp, AllowMarkDown, Discountable, Inventoried, Discontinued, MarkDelete,
    // UserID, MaxMarkDownValue, MaxMarkUpValue, MaxDiscountRate, TaxExempt1, TaxExempt2, isConsignment,
    // consignerShare, customizeField1, 2 and 5, then the columns an import leaves at their defaults.
    EXPECT_EQ(storedRows("Product"),
              (QStringList{
                  "1|1|'7310000000017'|'SÅ-1'|'Halsduk, ull – röd'|99999999.99|1234.5|X''|'Röd'|'Stor'|'Kläder'|'Ylle'|"
                  "0|1|1|1|0|0|NULL|0.0|99999999.99|100.0|1|0|1|0.0|'å'|'ä'|'ö'|0|0|0",
                  "2|1|''|'ΕΛ-2'|'Μάλλινο κασκόλ'|0.01|0.0|X''|'Μπλε'|''|'Ρούχα'|'Κασκόλ'|"
                  "1|0|0|0|1|0|NULL|0.0|0.0|12.5|0|1|0|100.0|''|''|''|0|0|0",
                  "3|1|''|''|'وشاح صوف'|0.0|0.0|X''|''|''|'ملابس'|''|"
                  "0|0|0|0|0|0|NULL|0.0|0.0|0.0|0|0|0|0.0|''|''|''|0|0|0",
                  "4|1|''|'FR-3'|'Écharpe'|12.0|24.0|X''|'Röd'|'Stor'|'Kläder'|'Ylle'|"
                  "0|0|0|0|0|0|NULL|0.0|0.0|0.0|0|0|0|0.0|'å'|'ä'|'ö'|0|0|0"}));
    EXPECT_EQ(storedRows("SearchTable"), (QStringList{"1|0", "2|0", "3|0", "4|0"}));
    EXPECT_EQ(storedRows("Inventory"),
              (QStringList{"1|1|999999|999999|2|'Åhléns'|99999999.99|'2026-03-29 02:30:05'|7|0|0|0|0",
                           "2|2|3|3|3|'Αθηνά ΑΕ'|0.01|'2026-03-29 02:30:05'|7|0|0|0|0",
                           "3|4|1|1|2|'Åhléns'|12.0|'2026-03-29 02:30:05'|7|0|0|0|0"}));
    EXPECT_EQ(storedRows("InventoryMovement"),
              (QStringList{"1|1|1|1|'2026-03-29 02:30:05'|999999|999999|99999999.99|0.0|7|0|0|0|0|0",
                           "2|2|2|1|'2026-03-29 02:30:05'|3|3|0.01|0.0|7|0|0|0|0|0",
                           "3|3|4|1|'2026-03-29 02:30:05'|1|1|12.0|0.0|7|0|0|0|0|0"}))
        << "a receipt names no sale";
    EXPECT_EQ(storedRows("SupplierInfo", "ID > 1"),
              (QStringList{"2|'Åhléns'|''|''|''|''|''|''|''|'2026-03-29 02:30:05'|0",
                           "3|'Αθηνά ΑΕ'|''|''|''|''|''|''|''|'2026-03-29 02:30:05'|0",
                           "4|''|''|''|''|''|''|''|''|'2026-03-29 02:30:05'|0"}))
        << "created once each, a name in any letter case one supplier; none for a skipped row";
    // After each list's seed row: new values once, compared in any letter case; an empty cell
    // adds no empty value.
    EXPECT_EQ(rows("select item from Family order by rowid"), (QStringList{"Default", "Kläder", "Ρούχα", "ملابس"}));
    EXPECT_EQ(rows("select item from ProductCategory order by rowid"), (QStringList{"Default", "Ylle", "Κασκόλ"}));
    EXPECT_EQ(rows("select item from Color order by rowid"), (QStringList{"NA", "Röd", "Μπλε"}));
    EXPECT_EQ(rows("select item from Size order by rowid"), (QStringList{"NA", "S", "M", "L", "Stor"}));
    for (const char* list : {"CustomizeField1", "CustomizeField2", "CustomizeField5"})
        EXPECT_EQ(count(QString("select count(*) from %1 where item = ''").arg(list)), 0) << list;
    EXPECT_EQ(rows("select item from CustomizeField2 order by rowid"), (QStringList{"ä"}));
}

// A row's names written decomposed (as files from some systems and text from PDFs come), in
// another letter case, with the Greek final sigma or the Turkish dotted capital, are the listed
// names: stored as the list spells them, composed, once in each list; a barcode so written is
// the catalogue's and skips its row, and a supplier so written is the stored one.
TEST_F(ImportDataTest, NamesWrittenAnotherWayAreTheListedOnes) {
    db().sqlExecute("insert into Family (item) values ('Café')");
    db().sqlExecute("insert into Color (item) values ('κούπας')");
    db().sqlExecute("insert into CustomizeField5 (item) values ('istanbul')");
    db().sqlExecute("insert into SupplierInfo (ID, SupplierName) values (5, 'Åhléns')");
    db().sqlExecute("insert into Product (ID, Barcode, ProductCode, MarkDelete) values (1, 'ÅÄÖ1', 'A', 0)");
    db().commit();
    const auto row = [](const QString& name, const QString& barcode, const QString& code) {
        QStringList cells(26);
        cells[0] = cells[5] = cells[9] = cells[12] = name; // family, colour, custom field 5, supplier
        cells[2] = barcode;
        cells[3] = code;
        cells[13] = "1";
        return cells;
    };
    const std::vector<QStringList> lines = {
        row("Cafe\u0301", "A\u030Aa\u0308o\u0308" "1", "SKIPPED"),
        row("CAFE\u0301", "", "B"),
        row("ΚΟΎΠΑΣ", "", "C"),
        row("İSTANBUL", "", "D"),
        row("A\u030Ahle\u0301ns", "E\u0301-1", "E"),
    };
    const ImportData::Outcome out = ImportData::importProducts(lines);
    ASSERT_TRUE(out.ok) << out.errorMessage.toStdString();
    EXPECT_EQ(out.imported, 4);
    EXPECT_EQ(out.skipped, 1);
    EXPECT_EQ(rows("select ProductCode || '|' || Barcode || '|' || Family || '|' || Color || '|' || customizeField5 "
                   "from Product where ID > 1 order by ID"),
              (QStringList{"B||Café|CAFÉ|CAFÉ", "C||ΚΟΎΠΑΣ|κούπας|ΚΟΎΠΑΣ", "D||İSTANBUL|İSTANBUL|istanbul",
                           "E|É-1|Åhléns|Åhléns|Åhléns"}));
    EXPECT_EQ(rows("select item from Family where item <> 'Default' order by rowid"),
              (QStringList{"Café", "ΚΟΎΠΑΣ", "İSTANBUL", "Åhléns"}));
    EXPECT_EQ(rows("select item from Color where item <> 'NA' order by rowid"),
              (QStringList{"κούπας", "CAFÉ", "İSTANBUL", "Åhléns"}));
    EXPECT_EQ(rows("select SupplierName from SupplierInfo where ID > 1 order by ID"),
              (QStringList{"Åhléns", "CAFÉ", "ΚΟΎΠΑΣ", "İSTANBUL"}));
}

// A row's group values join the listed spelling whatever their letter case, whether the list
// held the value before the import or an earlier row brought it; a barcode the catalogue holds in
// any letter case (a deleted product's too), or an earlier row, skips the row, as the register's
// scan would otherwise find two products.
TEST_F(ImportDataTest, GroupValuesTakeTheListedSpellingAndBarcodesClashInAnyCase) {
    db().sqlExecute("insert into Family (item) values ('cups')");
    db().sqlExecute("insert into CustomizeField1 (item) values ('κούπα')");
    db().sqlExecute("insert into Product (ID, Barcode, ProductCode, MarkDelete) values "
                    "(1, 'MUG1', 'MUG', 0), (2, 'ÅÄÖ1', 'GONE', 1)");
    db().commit();
    const auto row = [](const QString& family, const QString& custom1, const QString& barcode,
                        const QString& code) {
        QStringList cells(26);
        cells[0] = family;
        cells[1] = "Äpplen";
        cells[2] = barcode;
        cells[3] = code;
        cells[7] = custom1;
        return cells;
    };
    const std::vector<QStringList> lines = {
        row("Cups", "ΚΟΎΠΑ", "mug1", "A"),  // a live product's barcode
        row("CUPS", "κούπα", "åäö1", "B"),  // a deleted product's
        row("Cups", "ΚΟΎΠΑ", "Nytt1", "C"), //
        row("GLAS", "Ö", "NYTT1", "D"),     // an earlier row's
        row("GLAS", "Ö", "", "E"),          //
        row("glas", "ö", "", "F"),
    };
    const ImportData::Outcome out = ImportData::importProducts(lines);
    ASSERT_TRUE(out.ok) << out.errorMessage.toStdString();
    EXPECT_EQ(out.imported, 3);
    EXPECT_EQ(out.skipped, 3);
    EXPECT_EQ(
        rows("select ProductCode || '|' || Barcode || '|' || Family || '|' || ProductCategory || '|' || "
             "customizeField1 from Product where ID > 2 order by ID"),
        (QStringList{"C|Nytt1|cups|Äpplen|κούπα", "E||GLAS|Äpplen|Ö", "F||GLAS|Äpplen|Ö"}));
    EXPECT_EQ(rows("select item from Family order by rowid"), (QStringList{"Default", "cups", "GLAS"}));
}

TEST_F(ImportDataTest, NewIDsFollowTheHighestInUse) {
    // A movement names a product and a layer above the highest rows of their own tables.
    db().sqlExecute("insert into Product (ID, Barcode) values (20, 'A')");
    db().sqlExecute("insert into Inventory (ID, ProductID) values (9, 20)");
    db().sqlExecute("insert into InventoryMovement (ID, InventoryID, ProductID) values (40, 12, 30)");
    db().sqlExecute("insert into Customers (ID) values (5)");
    db().sqlExecute("insert into SearchCustomerTable values (8, 0)");
    db().commit();
    QStringList cells(26);
    cells[13] = "2";
    EXPECT_EQ(ImportData::importProducts({cells, cells}).imported, 2);
    EXPECT_EQ(rows("select p.ID, i.ID, m.ID from Product p join Inventory i on i.ProductID = p.ID "
                   "join InventoryMovement m on m.InventoryID = i.ID order by p.ID"),
              (QStringList{"31|13|41", "32|14|42"}));
    EXPECT_EQ(ImportData::importCustomers({{"Åsa"}}).imported, 1);
    EXPECT_EQ(rows("select ID, FirstName from Customers where ID > 5"), QStringList{"9|Åsa"});
}

TEST_F(ImportDataTest, CustomersStoreEveryColumnAndSearchRow) {
    platform::FixedClock clock(kMoment);
    const std::vector<QStringList> lines = {
        {"Åsa", "Öberg", "asa@exempel.se", "+46 70-123 45 67", "ÅÄÖ-1", "2020-01-01", "2030-12-31",
         "Storgatan 1, 111 22 Stockholm, Sverige"},
        {"Γιώργος", "Παπαδόπουλος", "", "", "", "", "", "Οδός Αθηνάς 5"},
        {"محمد", "العربي"},
        {"", "", "", "", "", "", "", ""},
    };
    const ImportData::Outcome out = ImportData::importCustomers(lines);
    EXPECT_TRUE(out.ok) << out.errorMessage.toStdString();
    EXPECT_EQ(out.imported, 4);
    // FirstName, LastName, Address, Email, Company, Phone, Fax, City, State, PostalCode, ID, CreationDate,
    // MarkDelete, credit, idNumber, issuedDate, expiresDate, note.
    EXPECT_EQ(storedRows("Customers"),
              (QStringList{"'Åsa'|'Öberg'|'Storgatan 1,\n 111 22 Stockholm,\n Sverige'|'asa@exempel.se'|NULL|"
                           "'+46 70-123 45 67'|NULL|NULL|NULL|NULL|1|'2026-03-29 02:30:05'|0|0.0|'ÅÄÖ-1'|"
                           "'2020-01-01'|'2030-12-31'|''",
                           "'Γιώργος'|'Παπαδόπουλος'|'Οδός Αθηνάς 5'|''|NULL|''|NULL|NULL|NULL|NULL|2|"
                           "'2026-03-29 02:30:05'|0|0.0|''|''|''|''",
                           "'محمد'|'العربي'|''|''|NULL|''|NULL|NULL|NULL|NULL|3|'2026-03-29 02:30:05'|0|0.0|''|''|''|''",
                           "''|''|''|''|NULL|''|NULL|NULL|NULL|NULL|4|'2026-03-29 02:30:05'|0|0.0|''|''|''|''"}));
    EXPECT_EQ(storedRows("SearchCustomerTable"), (QStringList{"1|0", "2|0", "3|0", "4|0"}));
}

} // namespace
